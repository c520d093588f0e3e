// The names of the analytics events and their parameters, lower snake case.
// A name ending in "_" is a prefix completed at run time (an item id, a day,
// a difficulty).
#pragma once

#include <string_view>

// Gathers the text of analytics events and parameters as compile-time constants, so callers share
// one spelling and no object is needed. Static constexpr members are implicitly inline, which lets
// many source files include them without duplicate definitions. The views point at string literals
// and stay valid for the whole run. Events and parameters have the same type, so the compiler does
// not notice when one is passed for the other. The identifier often differs from the text, so look
// up a reported name by its value.
struct AnalyticsConstants {
  static constexpr std::string_view ANALYTICS_EVENT_MAP = "map";
  static constexpr std::string_view ANALYTICS_EVENT_MAP_CAMPAIGN = "map_campaign";
  static constexpr std::string_view ANALYTICS_EVENT_MAP_CHALLENGE = "map_challenge";
  static constexpr std::string_view ANALYTICS_EVENT_MAP_TRIALHERO = "map_trialhero";
  static constexpr std::string_view ANALYTICS_EVENT_MAP_TOURNAMENT = "map_tournament";
  static constexpr std::string_view ANALYTICS_EVENT_MAP_SOMETHING = "map_something";
  static constexpr std::string_view ANALYTICS_EVENT_SHOP_SESSION = "shop_session";
  static constexpr std::string_view ANALYTICS_EVENT_ENCYCLOPEDIA_SESSION = "encyclopedia_session";
  static constexpr std::string_view ANALYTICS_EVENT_UPGRADE_SESSION = "upgrade_session";
  static constexpr std::string_view ANALYTICS_EVENT_HERO_SESSION = "hero_session";
  static constexpr std::string_view ANALYTICS_EVENT_QUEST_SESSION = "quest_session";
  // The text names the button by its x1 and x2 labels; a search of reports for "speed" does not
  // find it.
  static constexpr std::string_view ANALYTICS_EVENT_CLICK_BTN_SPEED = "btn_x1_x2";
  static constexpr std::string_view ANALYTICS_EVENT_CLICK_BTN_PAUSE = "btn_pause";
  static constexpr std::string_view ANALYTICS_EVENT_USE_TOWER = "use_tower";
  static constexpr std::string_view ANALYTICS_EVENT_USE_POWER = "use_power";
  // To complete a prefix, build a std::string from it first and then append: item id 12 gives
  // "buy_item_12". The view itself cannot be extended, and data() with a separate length is needed
  // where the text is not copied.
  static constexpr std::string_view ANALYTICS_EVENT_BUY_ITEM = "buy_item_";
  static constexpr std::string_view ANALYTICS_EVENT_CLICK_ITEM = "click_item_";
  static constexpr std::string_view ANALYTICS_EVENT_SELECT_HERO = "select_hero";
  static constexpr std::string_view ANALYTICS_EVENT_FLOW_GEM = "flow_gem";
  static constexpr std::string_view ANALYTICS_EVENT_USE_GEM = "use_gem";
  static constexpr std::string_view ANALYTICS_EVENT_START_TUTORIAL = "tutorial_start";
  static constexpr std::string_view ANALYTICS_EVENT_COMPLETE_TUTORIAL = "tutorial_complete";
  // The identifier does not say whether this is an event or a parameter, unlike its neighbours.
  static constexpr std::string_view ANALYTICS_VIP = "vip";
  // The word "first" exists only in the identifier. Nothing in the text limits the event to one
  // report, so any such limit has to come from the caller.
  static constexpr std::string_view ANALYTICS_EVENT_FIRST_OPEN_TOURNAMENT = "tournament_open";
  // The identifier speaks of the game, the reported text of a level.
  static constexpr std::string_view ANALYTICS_EVENT_TIME_PLAY_GAME = "time_play_level";
  static constexpr std::string_view ANALYTICS_EVENT_VIEW_TOURNAMENT = "tournament_view";
  static constexpr std::string_view ANALYTICS_EVENT_TOURNAMENT_PLAY = "tournament_play";
  static constexpr std::string_view ANALYTICS_EVENT_CAMPAIGN_PLAY = "campaign_play";
  static constexpr std::string_view ANALYTICS_EVENT_SCORE_MAP_TOURNAMENT = "tournament_score_map";
  // The use of gems appears only in the identifier; the text mentions just the hero's first
  // level-up.
  static constexpr std::string_view ANALYTICS_EVENT_FIRST_USE_GEM_UP_LEVEL_HERO = "hero_first_up_level";
  static constexpr std::string_view ANALYTICS_EVENT_FACEBOOK_CLICK_LIKE = "facebook_like_click";
  static constexpr std::string_view ANALYTICS_EVENT_FACEBOOK_CLICK_SHARE = "facebook_like_share";
  static constexpr std::string_view ANALYTICS_EVENT_FACEBOOK_CLICK_INVITE = "facebook_like_invite";
  static constexpr std::string_view ANALYTICS_EVENT_FACEBOOK_CLICK_JOIN = "facebook_like_join";
  // Ends in a digit and not in "_", so it is a complete name; appending a map number 3 would give
  // "tutorial_skip_map_03".
  static constexpr std::string_view ANALYTICS_EVENT_TUTORIAL_SKIP_MAP = "tutorial_skip_map_0";
  // This text is also the beginning of "crystal_mine_collect_double" below. Compare whole names,
  // because a starts-with filter counts both events.
  static constexpr std::string_view ANALYTICS_EVENT_CRYSTAL_MINE_COLLECT = "crystal_mine_collect";
  static constexpr std::string_view ANALYTICS_EVENT_CRYSTAL_MINE_UPGRADE = "crystal_mine_upgrade";
  static constexpr std::string_view ANALYTICS_EVENT_CRYSTAL_MINE_SPEED_UP = "crystal_mine_speed_up";
  static constexpr std::string_view ANALYTICS_EVENT_CRYSTAL_MINE_COLLECT_DOUBLE = "crystal_mine_collect_double";
  // Day 3 gives "trialhero_play_day_3", and the victory event gives
  // "trialhero_play_day_victory_3". Both start with this prefix, so code that sorts names by
  // prefix must test the victory one first.
  static constexpr std::string_view ANALYTICS_EVENT_PLAY_TRIALHERO_DAY = "trialhero_play_day_";
  static constexpr std::string_view ANALYTICS_EVENT_PLAY_TRIALHERO_DAY_VICTORY = "trialhero_play_day_victory_";
  static constexpr std::string_view EVENT_TRIPLE_RECEIVE = "event_triple_receive_";
  // Gem and crystal have separate prefixes, so a total over both needs two lookups;
  // "event_challenge_" is the part they share.
  static constexpr std::string_view EVENT_CHALLENGE_RECEIVE_GEM = "event_challenge_gem_";
  static constexpr std::string_view EVENT_CHALLENGE_RECEIVE_CRYSTAL = "event_challenge_crystal_";
  // A complete name standing among prefixes; nothing is appended to it.
  static constexpr std::string_view EVENT_CLICK_EVENT_BTN = "click_event_btn";
  // The word "gift" is missing from the text: day 5 is reported as "event_activity_receive_day_5".
  static constexpr std::string_view EVENT_ACTIVITY_GIFT_RECEIVE_DAY = "event_activity_receive_day_";
  // Parameter names start here and run to "quit". Several are plain words such as "time" or
  // "level", which say little without the event they are sent with.
  static constexpr std::string_view ANALYTICS_PARAMETER_GEM_PLAY_MAP = "gem_play_map";
  // The text spells out the shortened identifier; "mode" is not part of it.
  static constexpr std::string_view ANALYTICS_PARAMETER_MODE_WIN_PER = "win_percentage";
  static constexpr std::string_view ANALYTICS_PARAMETER_TIME = "time";
  static constexpr std::string_view ANALYTICS_PARAMETER_COUNT = "count";
  static constexpr std::string_view ANALYTICS_PARAMETER_GEM = "gem";
  static constexpr std::string_view ANALYTICS_PARAMETER_ID = "id";
  static constexpr std::string_view ANALYTICS_PARAMETER_NAME = "name";
  // The numbering starts at 0, and both branch names are complete, not prefixes.
  static constexpr std::string_view ANALYTICS_PARAMETER_BRANCH_COUNT_0 = "branch_0";
  static constexpr std::string_view ANALYTICS_PARAMETER_BRANCH_COUNT_1 = "branch_1";
  static constexpr std::string_view ANALYTICS_PARAMETER_ITEM = "item";
  static constexpr std::string_view ANALYTICS_PARAMETER_SCORE = "score";
  static constexpr std::string_view ANALYTICS_PARAMETER_LEVEL = "level";
  static constexpr std::string_view ANALYTICS_PARAMETER_NORMAL = "normal";
  static constexpr std::string_view ANALYTICS_PARAMETER_NIGHMARE = "nighmare";
  static constexpr std::string_view ANALYTICS_PARAMETER_HELL = "hell";
  static constexpr std::string_view ANALYTICS_PARAMETER_SOMETHING = "something";
  static constexpr std::string_view ANALYTICS_PARAMETER_START = "start";
  static constexpr std::string_view ANALYTICS_PARAMETER_FAIL = "fail";
  static constexpr std::string_view ANALYTICS_PARAMETER_VICTORY = "victory";
  static constexpr std::string_view ANALYTICS_PARAMETER_QUIT = "quit";
  // Like its neighbour below, this lacks the EVENT part in its identifier, so a search for
  // ANALYTICS_EVENT_ misses both, as it does ANALYTICS_VIP and the names that begin with EVENT_.
  static constexpr std::string_view ANALYTICS_OPEN_DAILY_GIFT = "daily_gift_open";
  static constexpr std::string_view ANALYTICS_RECEIVE_DAILY_GIFT = "daily_gift_receive";
};
