// The game's fixed names and numbers: HTTP codes, screen names, stored-settings
// keys, notification names, layers, tags, sorting layers, animator ids,
// skill-table columns, enemy, bullet and effect ids and unit sizes. They must
// match the scenes, object templates, animation controllers and the stored
// profile, so they are part of the game's data and formats.
#pragma once

#include <string_view>

#include "engine/anim/AnimatorController.h"


// Status values to compare a reply with. The five are exact codes, not ranges: 201 is not SUCCESS
// and 502 is not INTERNAL_SERVER_ERROR, so a caller that wants a whole class of codes has to test
// the range itself.
struct HttpCode {
  static constexpr int SUCCESS = 200;
  static constexpr int BAD_REQUEST = 400;
  static constexpr int FORBIDDEN = 403;
  static constexpr int NOT_FOUND = 404;
  static constexpr int INTERNAL_SERVER_ERROR = 500;
};

// Screen and popup scene names, opened by name through the screen stack.
struct SceneNameConstants {
  // The names follow no single pattern: this one has no "Scene" ending while LOADING has one. A
  // string_view compares letter by letter, capitals included, so take a name from here and don't
  // build it from a screen's title.
  static constexpr std::string_view MAIN_MENU = "MainMenu";
  static constexpr std::string_view WORLD_MAP = "WorldMap";
  static constexpr std::string_view LOADING = "LoadingScene";
  static constexpr std::string_view GAME_PLAY = "GamePlay";
  static constexpr std::string_view SELECT_HERO = "SelectHeroScene";
  static constexpr std::string_view SELECT_LANGUAGE = "SelectLanguageScene";
  // The hero room is "HeroScene", without "Room" in the text, and is a different scene from
  // SELECT_HERO.
  static constexpr std::string_view HERO_ROOM = "HeroScene";
  static constexpr std::string_view ENCYCLOPEDIA = "EncyclopediaScene";
  static constexpr std::string_view UPGRADE = "UpgradeScene";
  static constexpr std::string_view SHOP = "ShopScene";
  static constexpr std::string_view QUEST = "QuestScene";
  static constexpr std::string_view WORLD_MAP_SETTING = "WorldMapSettingScene";
  // Ends in "PopUp" with a capital U, while the later names write "Popup", so a case-sensitive
  // search for "Popup" misses it.
  static constexpr std::string_view CRYSTAL_MINE = "CrystalMinePopUp";
  static constexpr std::string_view GIFTCODE = "GiftCodeScene";
  static constexpr std::string_view RUNE = "RuneScene";
  static constexpr std::string_view SELECT_COUNTRY = "SelectCountryScene";
  static constexpr std::string_view REWARD_VIDEO = "RewardVideoScene";
  static constexpr std::string_view INVEST = "InvestScene";
  static constexpr std::string_view REQUIRE_BUY_INVEST = "RequireBuyInvestScene";
  static constexpr std::string_view VIP = "VipScene";
  static constexpr std::string_view FACEBOOK = "FacebookScene";
  static constexpr std::string_view BLOCK_PANEL_SCENE = "BlockPanelScene";
  static constexpr std::string_view TUTORIAL_POINT_SCENE = "TutorialPointScene";
  static constexpr std::string_view DIALOG_POPUP_SCENE = "DialogPopupScene";
  static constexpr std::string_view REWARD_POPUP = "RewardPopupScene";
  static constexpr std::string_view PAUSE_POPUP = "PausePopupScene";
  // REQUIRE_POPUP, REQUIRE_QUIT_POPUP, REQUIRE_CHOICE_POPUP and NOTIFY_REQUIRE_POPUP are four
  // different scenes with close names.
  static constexpr std::string_view REQUIRE_POPUP = "RequirePopupScene";
  static constexpr std::string_view REQUIRE_QUIT_POPUP = "RequireQuitPopupScene";
  static constexpr std::string_view NOTIFY_POPUP = "NotifyPopupScene";
  // The constant says popup but the scene name doesn't, and the same goes for NEWS_FEED_POPUP and
  // CREDIT_POPUP. The text alone therefore can't tell a popup from a full screen.
  static constexpr std::string_view FEEDBACK_POPUP = "FeedbackBetaScene";
  static constexpr std::string_view NEWS_FEED_POPUP = "NewsFeedScene";
  static constexpr std::string_view NOTIFY_REQUIRE_POPUP = "NotifyRequirePopupScene";
  static constexpr std::string_view REQUIRE_BUY_ITEM_POPUP = "RequireBuyItemScene";
  static constexpr std::string_view REWARD_GIFT_POPUP = "RewardGiftPopupScene";
  static constexpr std::string_view BACKUP_RESTORE_POPUP = "BackupRestorePopupScene";
  // This text is also the tail of "BackupRestorePopupScene", so match the whole name, not its
  // ending.
  static constexpr std::string_view RESTORE_POPUP = "RestorePopupScene";
  static constexpr std::string_view ROLLUP_POPUP = "RollupScene";
  static constexpr std::string_view CREDIT_POPUP = "CreditScene";
  static constexpr std::string_view REQUIRE_CHOICE_POPUP = "RequireChoicePopupScene";
  static constexpr std::string_view TOURNAMENT = "TournamentScene";
  // The scene name has the plural "Rewards", the constant the singular.
  static constexpr std::string_view TOURNAMENT_REWARD = "TournamentRewardsScene";
  static constexpr std::string_view TOURNAMENT_SET_NAME = "TournamentSetNameScene";
  // The text shares no word with the constant, so a search of the scenes for "Tactics" won't lead
  // here.
  static constexpr std::string_view TACTICS_ROOM = "CommentLikeScene";
  static constexpr std::string_view TOURNAMENT_RESULT = "TournamentResultScene";
  // No "Scene" ending here, unlike the other tournament names.
  static constexpr std::string_view TOURNAMENT_GUIDE = "TournamentRules";
  // "Salebundle" has a small b in this and the next two names. All three begin with
  // "ShopSalebundle", so a prefix test takes the plain, not-hero and multi-hero scenes together.
  static constexpr std::string_view SHOP_SALE_BUNDLE = "ShopSalebundleScene";
  static constexpr std::string_view SHOP_SALE_BUNDLE_NOT_HERO = "ShopSalebundleNotHeroScene";
  static constexpr std::string_view SHOP_SALE_BUNDLE_MULTI_HERO = "ShopSalebundleMultiHeroScene";
  static constexpr std::string_view TRIAL_HERO = "TrialHeroScene";
  static constexpr std::string_view CHALLENGE_RULE_SCENE = "ChallengeRuleScene";
  static constexpr std::string_view NEW_ENEMY_SCENE = "NewEnemyScene";
  // The text contains "Popup" while NEW_ENEMY_SCENE's does not, so one name can't be had from the
  // other by swapping the word "Enemy" for "Tower".
  static constexpr std::string_view NEW_TOWER_SCENE = "NewTowerPopupScene";
  // This constant and the next are spelled exactly like their values, not in upper case like the
  // rest.
  static constexpr std::string_view EventScene = "EventScene";
  static constexpr std::string_view HeroLevelUpScene = "HeroLevelUpScene";
};

// Keys of the key-value store.
struct PlayerPrefsConstants {
  // The text, not the constant's name, decides where a value lives in the profile. Renaming a
  // constant leaves saved data reachable, but changing its text leaves the old value behind under
  // the old key. A new key must differ from all the texts below, or two kinds of data would share
  // one entry.
  static constexpr std::string_view USER_ACCOUNT = "user_account";
  static constexpr std::string_view TIME_BACKUP = "time_backup";
  static constexpr std::string_view ANALYTICS_DATA = "analytics_data";
  static constexpr std::string_view SOCIAL_DATA = "social_data";
  static constexpr std::string_view DAILY_DATA = "daily_data";
  static constexpr std::string_view DAILY_NETWORK_DATA = "daily_network_data";
  static constexpr std::string_view FEEDBACK_BETA_DATA = "feedback_beta_data";
  static constexpr std::string_view SKIN_HERO_DATA = "skin_hero_data";
  static constexpr std::string_view CLEAR_UPGRADE_DATA = "clear_upgrade_data";
  static constexpr std::string_view TOURNAMENT_CONFIG_DATA = "tournament_config_data";
  // Differs from TOURNAMENT_CONFIG_DATA only in the ending, "_local" against "_data". They are two
  // entries, so neither may take the other's text.
  static constexpr std::string_view TOURNAMENT_USER_DATA = "tournament_config_local";
  static constexpr std::string_view VERSION_UPDATE_DATA = "version_update_data";
  static constexpr std::string_view LANGUAGE_LOCAL = "language_local";
  // The stored key speaks of a first login while the constant speaks of a count; look for
  // "first_login_check" when reading a profile.
  static constexpr std::string_view COUNT_LOGIN_CHECK = "first_login_check";
  static constexpr std::string_view COUNT_NEWSFEED_CHECK = "count_newsfeed_check";
  // A separate entry from "user_info" below, although its text is the tail of that key.
  static constexpr std::string_view INFO = "info";
  static constexpr std::string_view USER_INFO = "user_info";
  static constexpr std::string_view SETTING = "setting";
  static constexpr std::string_view GUIDE = "guide";
  static constexpr std::string_view MONEY = "money";
  static constexpr std::string_view QUEST = "quest";
  static constexpr std::string_view SHOP_DATA = "shop_data";
  static constexpr std::string_view GEM = "gem";
  static constexpr std::string_view STAR = "star";
  static constexpr std::string_view CRYSTAL = "crystal";
  // SceneNameConstants has a CRYSTAL_MINE too, and a QUEST, with scene names as values. Both sets
  // are string_view, so the compiler won't notice a key passed where a scene name belongs.
  static constexpr std::string_view CRYSTAL_MINE = "crystal_mine";
  static constexpr std::string_view CHALLENGE = "challenge";
  static constexpr std::string_view HARD = "hard";
  static constexpr std::string_view NORMAL = "normal";
  static constexpr std::string_view ENDLESS = "endless";
  // This key and the next have no underscores, so a key derived from the constant's name would
  // miss the stored value.
  static constexpr std::string_view HERO_EQUIPPED_RUNE = "heroequiprune";
  static constexpr std::string_view RUNE_IN_CHEST = "runeinchest";
  // Stored under exactly these letters; a lookup with any other spelling doesn't find a profile's
  // saved value.
  static constexpr std::string_view ACCESSORIES_DATA = "assetsory_data";
  static constexpr std::string_view TOURNAMENT_FIRST_OPEN_DATA = "tournament_firstopen_data";
  static constexpr std::string_view VERIFY_CLIENT_CODE = "verify_client_code";
  static constexpr std::string_view CHECK_FORCE_UPDATE_VIP = "check_force_update_vip";
  // The two hero tutorial keys begin with "tut_" while TUTORIAL_DATA is "tutorial_data", so no
  // search for "tutorial" finds all three.
  static constexpr std::string_view TUTORIAL_HERO_ROOM = "tut_hero_room";
  static constexpr std::string_view TUTORIAL_HERO_SELECT = "tut_hero_select";
  static constexpr std::string_view COMMENT_LIKE_DATA = "comment_like_data";
  static constexpr std::string_view ADS_DATA = "ads_data";
  static constexpr std::string_view TUTORIAL_DATA = "tutorial_data";
  static constexpr std::string_view PLAYER_VIP_CURRENT = "player_vip_current";
  // The stored key has a "game_" in front that the constant leaves out.
  static constexpr std::string_view EVENT_DATA = "game_event_data";
  // The key ends in "index" while the constant ends in "Type".
  static constexpr std::string_view WorldmapSelectType = "worldmap_select_index";
};

// Notification names of the notification centre.
struct PushKeyConstants {
  // Poster and observer meet through the text alone. Use the constant on both sides: a mistyped
  // literal compiles and then matches nothing.
  static constexpr std::string_view UPDATE_DATA = "UpdateData";
  static constexpr std::string_view NOTIFY_READY_STARTGAME = "NotifyReadyStartgame";
  static constexpr std::string_view UPDATE_BADGE = "UpdateBadge";
};

// Physics and render layer numbers.
struct LayerConstants {
  // These are layer numbers, not bit masks. Where a mask is needed the number has to be shifted
  // first: ENEMY, layer 8, becomes 1 << 8 = 256. The named layers are 0 to 2 and 8 to 21.
  static constexpr int DEFAULT = 0;
  static constexpr int TRANSPARENT_FX = 1;
  static constexpr int IGNORE_RAYCAST = 2;
  static constexpr int ENEMY = 8;
  static constexpr int TOWER = 9;
  static constexpr int ALLY = 10;
  // The "_ONLY" layers are numbers of their own. An object on ENEMY_ONLY (11) does not compare
  // equal to ENEMY (8), so code that means either one must test both.
  static constexpr int ENEMY_ONLY = 11;
  static constexpr int TOWER_ONLY = 12;
  static constexpr int ALLY_ONLY = 13;
  // A layer in its own right, not a combination of two: ENEMY | ALLY is 8 | 10 = 10, which is just
  // ALLY.
  static constexpr int ALLY_AND_ENEMY = 14;
  static constexpr int ALLY_BODY = 15;
  static constexpr int ENEMY_BODY = 16;
  static constexpr int ALLY_BODY_ONLY = 17;
  static constexpr int ENEMY_BODY_ONLY = 18;
  // Equality with ALLY_BODY (15) or ENEMY_BODY (16) fails for an object on this layer, so a check
  // for either side's bodies has to name ALL_BODY as well if it should count.
  static constexpr int ALL_BODY = 19;
  static constexpr int INDOOR = 20;
  // Again a separate number: TOWER | ALLY is 9 | 10 = 11, which is ENEMY_ONLY.
  static constexpr int ALLY_AND_TOWER = 21;
};

// Object tags. Compare them as whole texts: "tower" also begins "tower_point" and "hero" begins
// "hero_point", so a prefix test would mix the two up.
struct TagConstants {
  static constexpr std::string_view ENEMY = "enemy";
  static constexpr std::string_view TOWER = "tower";
  static constexpr std::string_view BULLET = "bullet";
  static constexpr std::string_view TOWER_POINT = "tower_point";
  static constexpr std::string_view HERO = "hero";
  static constexpr std::string_view HERO_POINT = "hero_point";
  // "map" and "bullet" are sorting-layer names too, but the tag and the layer are unrelated
  // settings that only share a text.
  static constexpr std::string_view MAP = "map";
  static constexpr std::string_view SOLDIER = "soldier";
  static constexpr std::string_view DRAGON = "dragon";
  static constexpr std::string_view ALLY = "ally";
  static constexpr std::string_view PINEAL_EXPLODE = "pineal_explode";
  static constexpr std::string_view FROZEN_FLOWER = "frozen_flower";
};

// Sorting-layer ids, looked up by name once.
struct SortingLayerConstants {
  // The values are not in the header, so other source files can't use these ids as case labels or
  // in constexpr code. Don't read them from another file's static initialiser either: the order
  // between files is not fixed, and an id not yet set reads as 0.
  static const int MAP;      // "map"
  static const int UNIT;     // "unit"
  static const int BULLET;   // "bullet"
  static const int DEFAULT;  // "default"
  // This name and "Effect" carry capitals while the four before are all lower case; the lookup is
  // given exactly these spellings.
  static const int UI;       // "UI"
  static const int EFFECT;   // "Effect"
};

// Animator parameter and state ids: the animator hash of each name.
struct AnimationConstants {
  // The hash of the text "none", not a built-in zero, so compare with NONE and not with 0. The ids
  // in this struct are worked out at compile time, which lets them serve as case labels and
  // requires AnimatorHash to stay constexpr.
  static constexpr int NONE = engine::AnimatorHash("none");
  static constexpr int NEW = engine::AnimatorHash("new");
  static constexpr int FINISH = engine::AnimatorHash("finish");
  static constexpr int SWITCH = engine::AnimatorHash("switch");
  static constexpr int BUFF = engine::AnimatorHash("buff");
  static constexpr int INIT = engine::AnimatorHash("init");
  // Numbered variants are hashes of different texts and have no arithmetic relation: INIT_IDLE1 is
  // not INIT_IDLE0 + 1. Choose a variant with a table or a switch, not by adding an index.
  static constexpr int INIT_IDLE = engine::AnimatorHash("init_idle");
  static constexpr int INIT_IDLE0 = engine::AnimatorHash("init_idle0");
  static constexpr int INIT_IDLE1 = engine::AnimatorHash("init_idle1");
  static constexpr int RECALL = engine::AnimatorHash("recall");
  static constexpr int LEFT = engine::AnimatorHash("left");
  static constexpr int DOWN = engine::AnimatorHash("down");
  static constexpr int SHOW = engine::AnimatorHash("show");
  static constexpr int HIDE = engine::AnimatorHash("hide");
  static constexpr int IDLE = engine::AnimatorHash("idle");
  static constexpr int IDLE0 = engine::AnimatorHash("idle0");
  static constexpr int IDLE1 = engine::AnimatorHash("idle1");
  static constexpr int IDLE_LEFT = engine::AnimatorHash("idle_left");
  static constexpr int INIT_MOVE = engine::AnimatorHash("init_move");
  static constexpr int MOVE = engine::AnimatorHash("move");
  static constexpr int MOVE_FLY = engine::AnimatorHash("move_fly");
  static constexpr int MOVE0 = engine::AnimatorHash("move0");
  static constexpr int MOVE1 = engine::AnimatorHash("move1");
  // MOVE0, MOVE1 and MOVE2 each have an "_end" partner; plain MOVE and MOVE_FLY have none here.
  static constexpr int MOVE0_END = engine::AnimatorHash("move0_end");
  static constexpr int MOVE1_END = engine::AnimatorHash("move1_end");
  static constexpr int MOVE2 = engine::AnimatorHash("move2");
  static constexpr int MOVE2_END = engine::AnimatorHash("move2_end");
  static constexpr int MOVE_UP = engine::AnimatorHash("move_up");
  static constexpr int MOVE_DOWN = engine::AnimatorHash("move_down");
  static constexpr int DURATION = engine::AnimatorHash("duration");
  // Hashed from the same text as NameConstants::COOLDOWN. This one is the int for an animator,
  // that one the text of a table column.
  static constexpr int COOLDOWN = engine::AnimatorHash("cooldown");
  static constexpr int COOLDOWN_ACTIVE = engine::AnimatorHash("cooldown_active");
  static constexpr int COOLDOWN_FINISH = engine::AnimatorHash("cooldown_finish");
  static constexpr int PASSIVE0 = engine::AnimatorHash("passive0");
  static constexpr int PASSIVE1 = engine::AnimatorHash("passive1");
  static constexpr int PASSIVE2 = engine::AnimatorHash("passive2");
  // "attack" is a name beside "attack0" to "attack3", not a group name for them. An id stands for
  // one exact text, so ATTACK doesn't reach a controller's numbered attacks. SKILL and its
  // numbered forms work the same way.
  static constexpr int ATTACK = engine::AnimatorHash("attack");
  static constexpr int ATTACK_RANGE = engine::AnimatorHash("attack_range");
  static constexpr int ATTACK0 = engine::AnimatorHash("attack0");
  static constexpr int ATTACK1 = engine::AnimatorHash("attack1");
  static constexpr int ANGLE = engine::AnimatorHash("angle");
  static constexpr int ATTACK2 = engine::AnimatorHash("attack2");
  static constexpr int ATTACK3 = engine::AnimatorHash("attack3");
  static constexpr int SKILL = engine::AnimatorHash("skill");
  static constexpr int SKILL0 = engine::AnimatorHash("skill0");
  static constexpr int SKILL1 = engine::AnimatorHash("skill1");
  static constexpr int SKILL2 = engine::AnimatorHash("skill2");
  static constexpr int SKILL3 = engine::AnimatorHash("skill3");
  // Of the numbered skills only the first has "_left" and "_end" forms here.
  static constexpr int SKILL0_LEFT = engine::AnimatorHash("skill0_left");
  static constexpr int SKILL0_END = engine::AnimatorHash("skill0_end");
  static constexpr int CAST = engine::AnimatorHash("cast");
  static constexpr int SUMMON = engine::AnimatorHash("summon");
  // One word in the hashed text; "time_gate" would be a different text and so a different name to
  // the animator.
  static constexpr int TIME_GATE = engine::AnimatorHash("timegate");
  static constexpr int DIE = engine::AnimatorHash("die");
  static constexpr int DIE_LEFT = engine::AnimatorHash("die_left");
  static constexpr int DIE0 = engine::AnimatorHash("die0");
  static constexpr int VARNISH = engine::AnimatorHash("varnish");
  static constexpr int BORN = engine::AnimatorHash("born");
  static constexpr int PREBORN = engine::AnimatorHash("preborn");
  // "b_move" and "move" are two names, so BOOL_MOVE can't replace MOVE. Parameters and states are
  // both plain ints in this struct, and the compiler doesn't check that an id goes to the right
  // kind of animator call.
  static constexpr int BOOL_MOVE = engine::AnimatorHash("b_move");
  static constexpr int BOOL_IS_TINY = engine::AnimatorHash("is_tiny");
  static constexpr int ATTACK_SPEED = engine::AnimatorHash("attack_speed");
  static constexpr int MOVE_SPEED = engine::AnimatorHash("move_speed");
  // The EFFECT_ prefix is not part of the hashed text: this is "fade", not "effect_fade". The
  // SOLDIER_ and DIALOG_ prefixes below are left out in the same way.
  static constexpr int EFFECT_FADE = engine::AnimatorHash("fade");
  static constexpr int EFFECT_STOP = engine::AnimatorHash("stop");
  static constexpr int EFFECT_OPEN = engine::AnimatorHash("open");
  static constexpr int EFFECT_CLOSE = engine::AnimatorHash("close");
  static constexpr int EFFECT_BERSERK = engine::AnimatorHash("berserk");
  static constexpr int EFFECT_DIRECTION = engine::AnimatorHash("direction");
  // The same text as DOWN, hence the same number. A switch with both as case labels doesn't
  // compile.
  static constexpr int SOLDIER_DOWN = engine::AnimatorHash("down");
  static constexpr int SOLDIER_SLEEP = engine::AnimatorHash("sleep");
  // A different text from DIE's "die", so the two are not interchangeable.
  static constexpr int SOLDIER_DEAD = engine::AnimatorHash("dead");
  static constexpr int SOLDIER_TURN = engine::AnimatorHash("turn");
  static constexpr int LOOP = engine::AnimatorHash("loop");
  static constexpr int DIALOG_DISAPPEAR = engine::AnimatorHash("disappear");
  static constexpr int DIALOG_APPEAR = engine::AnimatorHash("appear");
  static constexpr int DIALOG_SAY = engine::AnimatorHash("say");
  static constexpr int DIALOG_LISTEN = engine::AnimatorHash("listen");
  static constexpr int DIALOG_POS = engine::AnimatorHash("pos");
  // Written with a capital B and no underscore, unlike BOOL_IS_TINY's "is_tiny"; the hash is taken
  // from exactly these letters.
  static constexpr int IS_BOSS = engine::AnimatorHash("isBoss");
};

// Column names of the skill tables.
struct NameConstants {
  static constexpr std::string_view COOLDOWN = "cooldown";
  static constexpr std::string_view VALUE = "value";
  // The second column of a kind ends in 1 and the first has no number: "value", then "value1",
  // with no "value0". Time, region and ratio follow the same pattern, so code that builds a column
  // name from an index must treat index 0 apart.
  static constexpr std::string_view VALUE1 = "value1";
  static constexpr std::string_view MAX_VALUE = "max_value";
  static constexpr std::string_view VALUE_PER_TIME = "value_per_time";
  static constexpr std::string_view TIME_PER_TIME = "time_per_time";
  static constexpr std::string_view RANGE = "range";
  static constexpr std::string_view TIME = "time";
  static constexpr std::string_view TIME1 = "time1";
  static constexpr std::string_view REGION = "region";
  static constexpr std::string_view REGION1 = "region1";
  static constexpr std::string_view RATIO = "ratio";
  static constexpr std::string_view RATIO1 = "ratio1";
  static constexpr std::string_view STACK = "stack";
  // A column of its own, separate from both "time" and "stack".
  static constexpr std::string_view TIME_STACK = "time_stack";
  static constexpr std::string_view ACTIVE = "active";
  static constexpr std::string_view DAMAGE_TYPE = "damage_type";
};

// Ids of three spider enemies, running without a gap from 17 to 19.
struct EnemyIdConstants {
  static constexpr int RED_SPIDER = 17;
  static constexpr int GREEN_SPIDER = 18;
  static constexpr int BABY_SPIDER = 19;
};

// Bullet pool ids.
struct BulletIdConstants {
  // Zero is a real bullet here, so 0 can't stand for "no bullet"; that needs a negative number or
  // an optional.
  static constexpr int ARROW = 0;
  // The named ids have gaps, with none for 1 or for 6 to 20, so don't loop from the first constant
  // to the last as if each number between had a name.
  static constexpr int ROCK_THROW = 2;
  static constexpr int METEOR = 3;
  static constexpr int FROST_NOVA = 4;
  static constexpr int HEALING_WARD = 5;
  static constexpr int ARROW_SLEEP = 21;
  static constexpr int ARROW_QUICK = 23;
  static constexpr int ARROW_EXPLOSION = 28;
  // Effects have a SNOW_BALL as well, with number 62. BLOW_UP is bullet 30 and effect 68,
  // BUFF_DAMAGE 31 and 26, ICE_AGE 32 and 65. Both sets are plain ints, so a mix-up compiles and
  // picks another entry.
  static constexpr int SNOW_BALL = 29;
  static constexpr int BLOW_UP = 30;
  static constexpr int BUFF_DAMAGE = 31;
  static constexpr int ICE_AGE = 32;
  static constexpr int DAMAGE_CIRCLE = 37;
  static constexpr int REMOVE_BUFF = 39;
  static constexpr int ARROW_IGNORE_ARMOR = 41;
  static constexpr int STUN_CIRCLE = 42;
  static constexpr int REDURE_ARMOR_RESISTANCE = 45;
  // Bullet 49; the effect of the same name is 102.
  static constexpr int ENEMY_SILK_STUN = 49;
  static constexpr int ENEMY_EGG_SPIDER = 50;
  static constexpr int AARENDEL_SKILL = 51;
  static constexpr int AARENDEL_RANGE_BULLET = 52;
  static constexpr int CIRCLE_COLLIDER = 53;
  static constexpr int LYNA_BULLET = 54;
  static constexpr int PARABOL_BALL_BULLET = 55;
};

// Effect pool ids.
struct EffectIdConstants {
  // An id means something only together with its pool: 2 is SELECT_HERO here but ROCK_THROW among
  // the bullets.
  static constexpr int SELECT_HERO = 2;
  static constexpr int FROZEN = 4;
  static constexpr int DEAL_DAMAGE = 5;
  static constexpr int BUILD_TOWER = 7;
  static constexpr int STUN = 12;
  static constexpr int DEAD_VOICE_EFFECT = 14;
  static constexpr int GEM = 18;
  static constexpr int SLOW = 19;
  static constexpr int POISON = 21;
  static constexpr int BUFF_DAMAGE = 26;
  static constexpr int SILENT = 32;
  static constexpr int BLEED = 36;
  static constexpr int SLEEP = 38;
  static constexpr int FATAL_SHOT = 44;
  // REGEN_2 is 55, not the next number: REGEN_1 + 1 is 51, which is ARMOR_REDUCE.
  static constexpr int REGEN_1 = 50;
  static constexpr int ARMOR_REDUCE = 51;
  static constexpr int GRIFFIN = 54;
  static constexpr int REGEN_2 = 55;
  static constexpr int FROZEN_SPLASH = 59;
  static constexpr int FROZEN_FLOWER = 60;
  static constexpr int SNOW_BALL = 62;
  static constexpr int ROAR = 63;
  static constexpr int BLOW_UP_SPLASH = 64;
  static constexpr int ICE_AGE = 65;
  static constexpr int YETI_CHARGE_1 = 66;
  static constexpr int YETI_CHARGE_2 = 67;
  static constexpr int BLOW_UP = 68;
  static constexpr int ENEMY_DEAD_EXPLODE = 69;
  // The ground effect comes one before its partner here, 71 and 72, but the laser's comes four
  // after, 73 and 77. No fixed offset leads from an effect to its ground version.
  static constexpr int NOTARIA_SOUL_BIND_GROUND = 71;
  static constexpr int NOTARIA_SOUL_BIND = 72;
  static constexpr int NOTARIA_LASER = 73;
  static constexpr int NOTARIA_LASER_GROUND = 77;
  static constexpr int NOTARIA_DIALOG = 78;
  static constexpr int MIRIA_ATTACK_EFFECt = 84;
  static constexpr int YELLOW_REGION = 87;
  static constexpr int FINAL_WAVE = 94;
  static constexpr int ENEMY_CORRUPTED_SKILL = 99;
  static constexpr int ENEMY_HEALDING = 100;
  static constexpr int ENMY_CORRUPTER_SKILL_HIDE = 101;
  static constexpr int ENEMY_SILK_STUN = 102;
  static constexpr int ENEMY_SILK_STUN_END = 103;
  static constexpr int EGGING_INIT = 104;
  static constexpr int EGGING_END = 105;
  static constexpr int AARENDEL_ATTACK_NORMAL_EXPLODE = 106;
  static constexpr int AARENDEL_ATTACK_RANGE_EXPLODE = 107;
  // Skill 3 has the lower number, 108, and skill 2 has 109, so the ids don't follow the skill
  // order.
  static constexpr int AARENDEL_SKILL3_EXPLODE = 108;
  static constexpr int AARENDEL_SKILL2_IMMORTAL = 109;
  static constexpr int LYNA_ABOUT_UNDER_IMMORTAL_EFFECT = 110;
  static constexpr int LYNA_ANGEL = 111;
  // "NONE" doesn't mean a missing id: 112 here and 113 below are ordinary numbers like the others.
  static constexpr int IMMORTAL_EFFECT_NONE_EFFECT = 112;
  static constexpr int AFFECT_STAT_NONE_EFFECT = 113;
  static constexpr int LYNA_EFFECT_HEAL = 114;
  static constexpr int LYNA_EFFECT_SLOW = 115;
  // The highest effect id named here. A new constant needs a number that none of the effects above
  // has.
  static constexpr int LYNA_EFFECT_AURA_SKILL2 = 116;
};

// A unit's size class.
enum class UnitSize { TINY, HERO, MINIBOSS, BOSS };

// The display scale of a unit by size class.
struct UnitSizeConstants {
  // A scale, not a size class: UnitSize::TINY is the enum value and this is the 1.4 that
  // GetUnitSize gives for it. The scoped enum keeps the two names apart.
  static constexpr float TINY = 1.4f;
  static constexpr float HERO_SIZE = 2.0f;
  // Goes with UnitSize::MINIBOSS, which has no underscore.
  static constexpr float MINI_BOSS = 2.5f;
  static constexpr float BOSS = 3.0f;
  // TINY 1.4, HERO 2.0, MINIBOSS 2.5, BOSS 3.0; any other value 1.0.
  static float GetUnitSize(UnitSize size);
};
