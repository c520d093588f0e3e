// The shipped meta tables (shop, VIP, invest, videos, calendar, quests, events,
// modes, social, languages, server messages) read through the manifest and the
// real loaders, checked against each other, against the game's constants and
// against the English texts in data/texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedDataFixture.h"
#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "game/config/tables/BaseData.h"
#include "game/config/ConfigStatics.h"
#include "game/config/names/GameConstants.h"
#include "game/config/loading/Loaders.h"
#include "game/config/meta/QuestData.h"
#include "game/config/meta/ShopData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/text/LanguageType.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/Log.h"

namespace {

using namespace LocalData;
namespace fs = std::filesystem;

using shipped::kDataRoot;
using shipped::ReadFile;

// key -> text of one .lang file (comments and blank lines skipped).
std::map<std::string, std::string> ReadLangFile(const fs::path& path) {
  // Returns an empty map when the file cannot be read, so a caller has to check for that before
  // looping over it. A key written twice keeps its last text.
  std::map<std::string, std::string> texts;
  std::istringstream lines(ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    // The file is read in binary and getline splits at the line feed only, so a Windows line
    // ending would otherwise leave a carriage return at the end of the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    // Splits at the first equals sign, so a text may contain more of them: "a=b=c" gives key "a"
    // and text "b=c". Nothing is trimmed, and a line without the sign is dropped.
    if (eq != std::string::npos) texts[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return texts;
}

// Every key written in game/config/names/LocalizeKey.h, in file order.
std::vector<std::string> LocalizeKeys() {
  // The keys are taken from the header's source text, found relative to the data folder. The test
  // therefore needs the source tree beside the data, and a new key is picked up without touching
  // this file.
  const std::string header = ReadFile(kDataRoot / ".." / "game" / "config" / "names" / "LocalizeKey.h");
  std::vector<std::string> keys;
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) {
    // Relies on the header declaring one key per line, with the type, the equals sign and the
    // opening quote on that same line.
    if (line.find("string_view") == std::string::npos) continue;
    const size_t open = line.find("= \"");
    // The search for the closing quote starts after the three characters of the opening mark. In x
    // = "ab/c" the mark is at 2 and the closing quote at 9, so the key starts at 5 and has 9 - 2 -
    // 3 = 4 characters. A line without the mark passes npos on and is skipped.
    const size_t close = open == std::string::npos ? open : line.find('"', open + 3);
    if (close != std::string::npos) keys.push_back(line.substr(open + 3, close - open - 3));
  }
  return keys;
}

// Keys of the unit half of the texts (units.lang), which this data set does not write.
bool IsUnitKey(std::string_view key) {
  // The rune entry is narrower than the others: only rune names belong to the unit half, while
  // keys such as "rune/rune_setof" stay in the meta half and are checked here.
  for (std::string_view prefix : {"enemy/", "hero/", "tower/", "upgrade/", "power_up_upgrade/", "rune/runename_"}) {
    if (key.starts_with(prefix)) return true;
  }
  return false;
}

// LocalizeKey entries that the code completes with an id or a number before the
// lookup (besides the unit keys); their composed keys are checked one by one.
const std::set<std::string> kMetaPrefixes = {
    "map/map_name",      "map/map_details",   "map/challenge_condition_type_", "map/map_tournament_name_",
    "map/map_tournament_details_", "shop/item_name", "shop/item_details", "shop/crystal_name_", "tutorial/dialog_",
    "quest/quest_content_", "quest/claim_state_", "social/tournament_rank_", "social/share_", "tips/loading_",
    "tips/tip_name_", "tips/tip_description_",
};

// Keys looked up with arguments, and how many arguments they get.
const std::map<std::string, int> kFormattedKeys = {
    {"map/challenge_condition_type_4", 1}, {"map/challenge_condition_type_5", 1},
    {"default/guide_unlock_enemy", 1}, {"default/commentlike_not_send", 1},
    {"popup/notify_require_level", 1}, {"popup/crystal_mine_upgrade_confirm", 1},
    {"popup/crystal_mine_speed_up_confirm", 1}, {"popup/backup_condition", 1}, {"popup/account_change", 2},
    {"mainmenu/profile_unreadable", 2},
    {"popup/require_buy_gem", 1}, {"worldmap/invest_allday_details", 1},
    {"shop/bonus_name", 1}, {"shop/rune_details_bonus", 1}, {"shop/rune_name_1", 2},
    {"quest/kill_enemy", 1}, {"quest/play_game", 1}, {"quest/use_power_item", 1}, {"quest/buy_power_item", 1},
    {"quest/case_ulti_hero", 1}, {"quest/complete_map", 2}, {"quest/complete_map_nirghtmare", 2},
    {"quest/buy_hero", 1}, {"quest/kill_enemy_with_", 2}, {"quest/use_power_item_", 2}, {"quest/kill_enemy_", 2},
    {"quest/trialhero_bonus_within_minutes", 1}, {"quest/equip_rune_star_any_hero", 2},
    {"quest/get_random_rune_star", 2}, {"quest/get_gift_number", 2}, {"quest/complete_campaign_any_map", 1},
    {"quest/summon_any_rune", 1}, {"quest/compose_any_rune", 1}, {"quest/play_tournament", 1},
    {"quest/enhance_any_rune", 1}, {"social/require_setname", 2}, {"social/require_pass_map", 1},
    {"rune/rune_setof", 1}, {"rune/rune_compose_details", 1}, {"rune/require_expand_bag_full", 3},
    {"rune/require_expand_bag", 3}, {"rune/rune_enhance_rate", 2},
    {"mainmenu/vip_charge_for", 1}, {"mainmenu/vip_reach_to_unlock", 1}, {"mainmenu/vip_bonus_crystal_mine", 1},
    {"mainmenu/new_vip_details", 1},
    {"mainmenu/vip_redure_upgrade_hero", 2}, {"mainmenu/vip_free_tournament", 2},
    {"mainmenu/vip_bonnus_gem_campaign", 2}, {"mainmenu/vip_bonus_gem_dailygift", 2},
    {"mainmenu/vip_bonus_crystal_dailygift", 2}, {"mainmenu/vip_redure_time_revive_hero", 2},
    {"mainmenu/vip_redure_price_buy_poweritem", 2}, {"mainmenu/vip_bonus_crystal_buyshop", 2},
    {"mainmenu/vip_bonus_gem_buyshop", 2}, {"mainmenu/vip_reduce_price_buy_rune", 2},
};

// The text of each VIP bonus kind on the VIP screen (the screen's own mapping:
// kinds 7 and 8 show the crystal and the gem key).
const std::vector<std::string> kVipBuffKeys = {
    "mainmenu/vip_redure_upgrade_hero",        "mainmenu/vip_free_tournament",
    "mainmenu/vip_bonnus_gem_campaign",        "mainmenu/vip_bonus_gem_dailygift",
    "mainmenu/vip_bonus_crystal_dailygift",    "mainmenu/vip_redure_time_revive_hero",
    "mainmenu/vip_redure_price_buy_poweritem", "mainmenu/vip_bonus_crystal_buyshop",
    "mainmenu/vip_bonus_gem_buyshop",          "mainmenu/vip_reduce_price_buy_rune",
};

// Indexed by the numeric value of TrialHeroConditionType, so the order must follow the enum. A new
// condition needs its key inserted at the same position, or later conditions would be checked
// against the wrong text.
const std::vector<std::string> kTrialConditionKeys = {
    "quest/trialhero_bonus_without_build_barrack", "quest/trialhero_bonus_without_losing_single_life",
    "quest/trialhero_bonus_without_build_archer",  "quest/trialhero_bonus_without_using_powerup",
    "quest/trialhero_bonus_without_build_golem",   "quest/trialhero_bonus_within_minutes",
    "quest/trialhero_bonus_without_build_mage",
};

// Bounds the ids 0 to 4 in the shop names, the item rewards and the quests that target an item, so
// a new power item means raising it here.
constexpr int kPowerItemCount = 5;      // meteor, frost, healing ward, guardian, land mine
constexpr int kTutorialDialogs = 10;    // the first map's lesson
constexpr int kGameplayTips = 8;        // the encyclopedia's tip page
constexpr int kRankTiers = 9;           // Bronze .. King, and None
constexpr int kRewardVideoKinds = 5;    // CampaignBonus .. WorldMapReward2
constexpr int kActivityDays = 8;        // seven days and the VIP day
// The lowest hero id that a trial day or a hero reward may name.
constexpr int kFirstBuyableHero = 2;    // hero 0 is owned from the start, hero 1 is the guardian

// Loads the meta tables anew for each test and keeps what each loader logged under its name. The
// tests then read the filled store, so they depend on the loads in the constructor having run
// first.
class ShippedMetaDataTest : public shipped::ShippedDataFixture {
 protected:
  // These calls go to the Run below, which files the lines by loader. The map loader at the end is
  // reloaded directly, with no recording on, so its warnings are not held against the meta tables.
  ShippedMetaDataTest() {
    // Only the lines of a meta loader at work are recorded: the manifest also
    // names the unit loaders, which other tests check.
    Run<ShopDataLoader>();
    Run<VipDataLoader>();
    Run<InvestBundleDataLoader>();
    Run<SocialDataLoader>();
    Run<LanguageDataLoader>();
    Run<DailyGiftDataLoader>();
    Run<QuestDataLoader>();
    Run<CrystalMineDataLoader>();
    Run<TrialHeroDataLoader>();
    Run<ChallengeDataLoader>();
    Run<GiftCodeEventDataLoader>();
    Run<EventDataLoader>();
    Run<ServerMessageLoader>();
    Run<EnvironmentDataLoader>();
    // The wave files belong to the unit tables; only the list sizes matter here.
    storage_.ReloadData<MapDataLoader>();
  }

  // Hides the fixture's Run, which takes the target list as an argument. A temporary loader is
  // built just to ask for its name.
  template <class T>
  void Run() {
    // Indexing the map creates the entry even when the loader logs nothing, which is why a test
    // can count the loaders that ran. Two loaders sharing a name would share one entry.
    ShippedDataFixture::Run<T>(problems_[std::string(T().Name())]);
  }

  // The English text of a key; the key itself (and a failure) when it has none.
  std::string Text(const std::string& key) {
    // A non-fatal check, so a loop over many keys reports every one without a text instead of
    // stopping at the first.
    EXPECT_TRUE(Texts().HasTextIn("en", key)) << "no English text for " << key;
    return Texts().GetTextIn("en", key);
  }

  // The campaign's length is taken from the list of enemies per map, and the map texts, quests,
  // trial days and challenge rules are all measured against it.
  int CampaignMapCount() const { return static_cast<int>(ConfigStatics::ENEMY_IN_MAP.size()); }

  // Warnings, errors and quest parse failures, by loader.
  std::map<std::string, std::vector<std::string>> problems_;
};

// Every reward record of the meta tables, labelled with its table for messages.
struct Reward {
  // The records are filled by position in braces, so the order of these fields matters: where, id,
  // quantity, type, flag.
  std::string where;
  int id, quantity, type;
  bool givenAsPlainItem;  // applied by RewardUtils as it is, not turned into runes first
};

TEST_F(ShippedMetaDataTest, EveryMetaLoaderReadsItsTablesWithoutAComplaint) {
  // One entry for each Run call in the constructor. A loader added there changes this number.
  ASSERT_EQ(problems_.size(), 14u);
  for (const auto& [loader, lines] : problems_) {
    EXPECT_TRUE(lines.empty()) << loader << " logged: " << (lines.empty() ? "" : lines.front());
  }
  // Silence is not enough, because a loader may have nothing to complain about in a table without
  // rows. Each list must therefore hold at least one record. Later tests lean on this, since their
  // loops would pass over an empty table without checking anything.
  for (LocalDataType kind :
       {LocalDataType::ShopGem, LocalDataType::ShopCrystal, LocalDataType::ShopItem, LocalDataType::ShopSaleBundle,
        LocalDataType::VipBuffItem, LocalDataType::VipItem, LocalDataType::VipCrystalMine, LocalDataType::GiftInvest,
        LocalDataType::ShopInvest, LocalDataType::Facebook, LocalDataType::Language, LocalDataType::DailyGift,
        LocalDataType::AdsRewardVideo, LocalDataType::QuestNormal, LocalDataType::QuestAchievement,
        LocalDataType::CrystalMine, LocalDataType::TrialHero, LocalDataType::ChallengeMode,
        LocalDataType::TRIPLE_EVENT_GIFT, LocalDataType::TRIPLE_EVENT_QUEST, LocalDataType::TRIPLE_EVENT_GIFTCODE0,
        LocalDataType::TRIPLE_EVENT_GIFTCODE1, LocalDataType::TRIPLE_EVENT_GIFTCODE2,
        LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT, LocalDataType::CHALLENGE_SEVEN_QUEST,
        LocalDataType::ONLINE_EVENT_GIFT, LocalDataType::ONLINE_EVENT_QUEST, LocalDataType::ACTIVITY_EVENT_GIFT,
        LocalDataType::ACTIVITY_EVENT_QUEST}) {
    EXPECT_GT(Store().GetNumberFromMap(kind), 0) << ToString(kind) << " is empty";
  }
  EXPECT_FALSE(Store().GetCountries().empty());
  EXPECT_FALSE(Store().ServerMessages().empty());
  // The environment values are read from the loader itself rather than from the store, so the
  // loader must be found before its item is used.
  auto* environment = storage_.GetDataLoader<EnvironmentDataLoader>();
  ASSERT_NE(environment, nullptr);
  EXPECT_GT(environment->PinealExplodeItem()->Damage, 0.0f);
  EXPECT_GT(environment->PinealExplodeItem()->Cooldown, 0.0f);
}

TEST_F(ShippedMetaDataTest, EveryLocalizeKeyOfTheMetaHalfHasAnEnglishText) {
  const std::vector<std::string> keys = LocalizeKeys();
  // Guards against a header that was not found or changed its layout; with no keys the loop below
  // would pass without checking anything.
  ASSERT_GT(keys.size(), 200u) << "LocalizeKey.h was not read";
  for (const std::string& key : keys) {
    // Prefixes have no text of their own. The next test appends the ids and looks up the finished
    // keys.
    if (IsUnitKey(key) || kMetaPrefixes.contains(key)) continue;
    // These four end in an underscore like a prefix but are complete keys, so they are looked up
    // as written.
    const bool fullKey = key == "quest/kill_enemy_with_" || key == "quest/use_power_item_" ||
                         key == "quest/kill_enemy_" || key == "quest/kill_boss_";
    // Makes a new key with a trailing underscore fail with a clear message until it is added
    // either to kMetaPrefixes or to the exceptions above.
    EXPECT_TRUE(!key.ends_with("_") || fullKey) << key << " looks like a prefix the test does not know";
    Text(key);
  }
}

TEST_F(ShippedMetaDataTest, ComposedKeysResolveForEveryIdTheTablesAndConstantsUse) {
  // All keys are gathered first and looked up in one loop further down. The same key may be added
  // twice, from a constant and from a table, which costs no more than a second lookup.
  std::vector<std::string> keys = {"crystal"};
  // The range excludes its end: the claim state call with 0 and 2 adds the keys ending in 0 and 1.
  auto add = [&keys](const std::string& prefix, int from, int to) {
    for (int i = from; i < to; ++i) keys.push_back(prefix + std::to_string(i));
  };
  add("map/map_name", 0, CampaignMapCount());
  add("map/map_details", 0, CampaignMapCount());
  add("map/map_tournament_name_", 0, static_cast<int>(Store().tournament_map_data.size()));
  add("map/map_tournament_details_", 0, static_cast<int>(Store().tournament_map_data.size()));
  // The extra one includes NONE itself, which needs a text like the real conditions.
  add("map/challenge_condition_type_", 0, static_cast<int>(ChallengeConditionType::NONE) + 1);
  add("shop/item_name", 0, kPowerItemCount);
  add("shop/item_details", 0, kPowerItemCount);
  add("shop/crystal_name_", 0, Store().GetNumberFromMap(LocalDataType::ShopCrystal));
  add("quest/claim_state_", 0, 2);
  add("social/tournament_rank_", 0, kRankTiers);
  // The share texts are numbered from 1, so both ends are shifted by one to cover the last
  // permitted view.
  add("social/share_", 1, ConfigStatics::REWARD_VIDEO_MAX_VIEW + 1);
  add("tips/loading_", 0, ConfigStatics::NUMBER_TIPS_LOADING);
  add("tips/tip_name_", 0, kGameplayTips);
  add("tips/tip_description_", 0, kGameplayTips);
  add("tutorial/dialog_0_", 0, kTutorialDialogs);
  // Online quests get their text by id, so the ids come from the table and not from a fixed range.
  for (const auto& quest : All<QuestItemData>(LocalDataType::ONLINE_EVENT_QUEST)) {
    keys.push_back("quest/quest_content_" + std::to_string(quest->Id()));
  }
  // The constant above covers the five power items; this loop adds whatever ids the shop sells, so
  // an offer outside that range still needs a name.
  for (const auto& item : All<ShopItemData>(LocalDataType::ShopItem)) {
    keys.push_back("shop/item_name" + std::to_string(item->Id()));
  }
  for (const auto& buff : All<VipBuffItemData>(LocalDataType::VipBuffItem)) {
    // Has to stop the test, because the value is used as an index on the next line. A new bonus
    // kind fails here until kVipBuffKeys has its text.
    ASSERT_LT(buff->buffType, static_cast<int>(kVipBuffKeys.size()));
    keys.push_back(kVipBuffKeys[static_cast<size_t>(buff->buffType)]);
  }
  for (const auto& day : All<TrialHeroData>(LocalDataType::TrialHero)) {
    // The same guard for the trial conditions: the seven keys allow values up to 6, and a larger
    // one ends the test before the lookup.
    ASSERT_LT(static_cast<int>(day->conditionType), static_cast<int>(kTrialConditionKeys.size()));
    keys.push_back(kTrialConditionKeys[static_cast<size_t>(day->conditionType)]);
  }
  for (const std::string& key : keys) Text(key);

  // A lesson line is "character_side_text", lines joined by "@".
  for (int dialog = 0; dialog < kTutorialDialogs; ++dialog) {
    // For example, "1_0_Hello@0_1_Hi" splits into two lines of three fields each.
    const std::string text = Text("tutorial/dialog_0_" + std::to_string(dialog));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line, '@');) {
      std::vector<std::string> fields;
      std::istringstream parts(line);
      for (std::string field; std::getline(parts, field, '_');) fields.push_back(field);
      // An underscore inside the spoken text would make a fourth field and fail here. An empty
      // text fails here too: "1_0_" yields only two fields, because getline gives nothing after
      // the last separator. The test must stop, since fields 1 and 2 are read next.
      ASSERT_EQ(fields.size(), 3u) << "dialog 0_" << dialog << ": " << line;
      EXPECT_TRUE(fields[1] == "0" || fields[1] == "1") << line;
      EXPECT_FALSE(fields[2].empty()) << line;
    }
  }
}

TEST_F(ShippedMetaDataTest, MetaTextsFormatWithTheArgumentsTheGameGivesAndLeaveTheUnitKeysAlone) {
  // Reads the meta file directly instead of asking the text store, which has the whole texts
  // folder loaded and could not tell which file a key came from.
  const auto texts = ReadLangFile(kDataRoot / "texts" / "en" / "meta.lang");
  ASSERT_FALSE(texts.empty());
  for (const auto& [key, text] : texts) {
    EXPECT_FALSE(IsUnitKey(key)) << key << " belongs in units.lang";
    auto formatted = kFormattedKeys.find(key);
    // A text that is not in kFormattedKeys is taken to be shown as it stands, so an opening brace
    // would appear on screen.
    if (formatted == kFormattedKeys.end()) {
      EXPECT_EQ(text.find('{'), std::string::npos) << key << " is shown unformatted but has a placeholder";
      continue;
    }
    std::vector<engine::FormatArg> args;
    // Gives the numbers 10, 11 and so on; a key listed with three arguments gets 10, 11 and 12.
    // Only the success of the formatting is checked, not the resulting sentence.
    for (int i = 0; i < formatted->second; ++i) args.emplace_back(10 + i);
    EXPECT_TRUE(engine::TryFormat(text, args).ok()) << key << ": " << text;
  }
  // The other direction: the loop above walks the file, so a key listed in kFormattedKeys but no
  // longer in the file would go unnoticed without this.
  for (const auto& [key, count] : kFormattedKeys) EXPECT_TRUE(texts.contains(key)) << key;
}

TEST_F(ShippedMetaDataTest, RecordsSitAtThePositionTheirIdsName) {
  // Takes any list whose records have an Id. The ASSERT leaves only the lambda, so a null row ends
  // the check of its own table and the remaining tables are still examined. An empty list passes
  // here and is caught by the first test instead.
  auto expectIdsArePositions = [](const auto& rows, const char* table) {
    for (size_t i = 0; i < rows.size(); ++i) {
      ASSERT_NE(rows[i], nullptr) << table << " row " << i;
      EXPECT_EQ(rows[i]->Id(), static_cast<int>(i)) << table << " row " << i;
    }
  };
  expectIdsArePositions(All<VipItemData>(LocalDataType::VipItem), "VIP levels");
  expectIdsArePositions(All<VipBuffItemData>(LocalDataType::VipBuffItem), "VIP bonuses");
  expectIdsArePositions(All<SaleBundleItemData>(LocalDataType::ShopSaleBundle), "sale bundles");
  expectIdsArePositions(All<FBItemData>(LocalDataType::Facebook), "social rewards");
  expectIdsArePositions(All<LanguageData>(LocalDataType::Language), "languages");
  expectIdsArePositions(All<QuestItemData>(LocalDataType::QuestNormal), "quests");
  expectIdsArePositions(All<QuestItemData>(LocalDataType::QuestAchievement), "achievements");
  expectIdsArePositions(All<QuestItemData>(LocalDataType::TRIPLE_EVENT_QUEST), "triple-event quests");
  expectIdsArePositions(All<QuestItemData>(LocalDataType::CHALLENGE_SEVEN_QUEST), "seven-day quests");
  expectIdsArePositions(All<QuestItemData>(LocalDataType::ONLINE_EVENT_QUEST), "online quests");
  for (LocalDataType gifts : {LocalDataType::TRIPLE_EVENT_GIFT, LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT,
                              LocalDataType::ONLINE_EVENT_GIFT, LocalDataType::ACTIVITY_EVENT_GIFT}) {
    // The temporary string lives until the call returns, so passing its character pointer is valid
    // here.
    expectIdsArePositions(All<GiftItemData>(gifts), ToString(gifts).c_str());
  }

  const auto videos = All<RewardVideoData>(LocalDataType::AdsRewardVideo);
  // Must hold before the loop, which ties row i to reward id i and asks each kind for at least one
  // gift.
  ASSERT_EQ(videos.size(), static_cast<size_t>(kRewardVideoKinds));
  for (size_t i = 0; i < videos.size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(videos[i]->rewardId), i);
    EXPECT_FALSE(videos[i]->Gifts().empty()) << "video " << i;
  }

  const auto languages = All<LanguageData>(LocalDataType::Language);
  // The rows must follow the order of LanguageType, because row i is compared with the code of the
  // enum value i. A new language needs its enum value, its row and its country together.
  ASSERT_EQ(languages.size(), static_cast<size_t>(Language::kLanguageCount));
  for (size_t i = 0; i < languages.size(); ++i) {
    EXPECT_EQ(languages[i]->code, Language::LanguageCode(static_cast<Language::LanguageType>(i)));
    EXPECT_FALSE(CountryConstants::CountryOf(languages[i]->code).empty()) << languages[i]->code;
    EXPECT_FALSE(languages[i]->language.empty());
  }

  // Activity quests are numbered over the whole table: the saved records are ids 0 .. rows - 1.
  int nextQuest = 0;
  for (const auto& day : All<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST)) {
    ASSERT_NE(day, nullptr);
    EXPECT_FALSE(day->Quests().empty());
    // The counter runs on from one day to the next: if the first day has four quests, the second
    // day must begin at id 4.
    for (const auto& quest : day->Quests()) EXPECT_EQ(quest->Id(), nextQuest++);
  }
  // After the loop the counter equals the number of quests over all days, which is the figure the
  // configuration must carry.
  EXPECT_EQ(Store().configQuest.MaxNumberActivityGiftQuest, nextQuest);

  const auto triple = All<GiftItemData>(LocalDataType::TRIPLE_EVENT_GIFT);
  // NONE is the last value of the enum, so it doubles as the number of real events. Row i must
  // then describe event i.
  ASSERT_EQ(triple.size(), static_cast<size_t>(TripleEventType::NONE));
  for (size_t i = 0; i < triple.size(); ++i) EXPECT_EQ(static_cast<size_t>(triple[i]->GetTripleEventType()), i);
}

TEST_F(ShippedMetaDataTest, CalendarAndPlansHaveOneEntryPerDay) {
  const auto calendar = All<DailyGiftLocalData>(LocalDataType::DailyGift);
  ASSERT_EQ(calendar.size(), static_cast<size_t>(ConfigStatics::DAILY_GIFT_NUMBER_DAY));
  // The calendar must consist of whole weeks; a length that leaves a remainder would give a last
  // week with too few days.
  EXPECT_EQ(calendar.size() % ConfigStatics::DAILY_GIFT_PER_WEEK, 0u);

  const auto invest = All<InvestItemData>(LocalDataType::GiftInvest);
  // The gift list and the length of the plans sold below are held to the same constant, so a plan
  // cannot promise more days than there are gifts.
  ASSERT_EQ(invest.size(), static_cast<size_t>(ConfigStatics::INVEST_MAX_NUMBER_DAY));
  for (size_t day = 0; day < invest.size(); ++day) EXPECT_FALSE(invest[day]->Gifts().empty()) << "invest day " << day;
  const auto plans = All<ShopItemData>(LocalDataType::ShopInvest);
  ASSERT_FALSE(plans.empty());
  for (const auto& plan : plans) {
    EXPECT_EQ(plan->GetItemType(), ItemType::Invest);
    // For an invest plan the quantity is its number of days, not an amount of some item.
    EXPECT_EQ(plan->Quantity(), ConfigStatics::INVEST_MAX_NUMBER_DAY);
    EXPECT_FALSE(plan->productID.empty());
  }

  const auto trial = All<TrialHeroData>(LocalDataType::TrialHero);
  ASSERT_EQ(trial.size(), static_cast<size_t>(ConfigStatics::TRIALHERO_MAXDAY));
  for (size_t day = 0; day < trial.size(); ++day) {
    EXPECT_FALSE(trial[day]->listRewards.empty()) << "trial day " << day;
    // Together with the next line this keeps the hero between the first buyable one and the
    // release build's hero limit, which is itself excluded.
    EXPECT_GE(trial[day]->heroId, kFirstBuyableHero);
    EXPECT_LT(trial[day]->heroId, build_.LimitNumberHero);
    // The map id and the map data id are separate: the first must lie within the campaign, the
    // second within the trial mode's own list of maps.
    EXPECT_LT(trial[day]->mapId, CampaignMapCount());
    EXPECT_LT(trial[day]->mapDataId, static_cast<int>(Store().trialhero_map_data.size()));
    EXPECT_LT(trial[day]->conditionType, TrialHeroConditionType::NONE);
    // Only this condition is checked for a value. It is a time limit in minutes, so it has to be
    // above zero.
    if (trial[day]->conditionType == TrialHeroConditionType::WITHIN_MINUTE) {
      EXPECT_GT(trial[day]->conditionValue, 0);
    }
  }
}

TEST_F(ShippedMetaDataTest, EveryRewardNamesAGivableItem) {
  std::vector<Reward> rewards;
  // Reduces every kind of reward to the same few numbers, so one set of rules further down can
  // judge them all. The last argument says whether the reward is handed out without being turned
  // into runes first.
  auto add = [&rewards](std::string where, const BaseItemData& item, bool plain) {
    rewards.push_back({std::move(where), item.Id(), item.Quantity(), item.Type(), plain});
  };
  for (LocalDataType shop : {LocalDataType::ShopGem, LocalDataType::ShopCrystal, LocalDataType::ShopItem}) {
    for (const auto& offer : All<ShopItemData>(shop)) add(ToString(shop), *offer, true);
  }
  for (const auto& bundle : All<SaleBundleItemData>(LocalDataType::ShopSaleBundle)) {
    for (const auto& content : bundle->itemList) add("sale bundle " + std::to_string(bundle->Id()), *content, true);
  }
  for (const auto& day : All<InvestItemData>(LocalDataType::GiftInvest)) {
    for (const auto& gift : day->Gifts()) add("invest", *gift, true);
  }
  for (const auto& video : All<RewardVideoData>(LocalDataType::AdsRewardVideo)) {
    for (const auto& gift : video->Gifts()) add("reward video", *gift, true);
  }
  // The daily, trial and event gifts pass false, which lets them contain special items.
  for (const auto& day : All<DailyGiftLocalData>(LocalDataType::DailyGift)) add("daily gift", *day, false);
  for (const auto& day : All<TrialHeroData>(LocalDataType::TrialHero)) {
    for (const auto& gift : day->listRewards) add("trial hero", *gift, false);
  }
  for (LocalDataType kind : {LocalDataType::TRIPLE_EVENT_GIFT, LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT,
                             LocalDataType::ONLINE_EVENT_GIFT, LocalDataType::ACTIVITY_EVENT_GIFT}) {
    for (const auto& gift : All<GiftItemData>(kind)) {
      EXPECT_FALSE(gift->ItemsData.empty()) << ToString(kind) << " " << gift->Id();
      for (const auto& item : gift->ItemsData) add(ToString(kind), *item, false);
    }
  }
  for (LocalDataType kind : {LocalDataType::QuestNormal, LocalDataType::QuestAchievement}) {
    for (const auto& quest : All<QuestItemData>(kind)) {
      // The lists run in parallel, with one reward for each goal count of the quest. A shorter
      // list would leave a goal without a reward.
      EXPECT_EQ(quest->rewards.size(), quest->counts.size()) << ToString(kind) << " quest " << quest->Id();
      for (const auto& reward : quest->rewards) add(ToString(kind), *reward, true);
    }
  }
  for (const auto& social : All<FBItemData>(LocalDataType::Facebook)) {
    EXPECT_FALSE(social->Gifts().empty());
    // A social reward is a bare quantity whose type comes from its row. It has no item id, so 0 is
    // filled in.
    for (int gift : social->Gifts()) rewards.push_back({"social", 0, gift, social->Type(), true});
  }

  // Without any rewards the loop below would pass while checking nothing.
  ASSERT_FALSE(rewards.empty());
  for (const Reward& r : rewards) {
    const std::string what = r.where + " item " + std::to_string(r.id) + " type " + std::to_string(r.type);
    EXPECT_GE(r.type, 0) << what;
    // None closes the enum, so a valid type lies below it.
    EXPECT_LT(r.type, static_cast<int>(ItemType::None)) << what;
    EXPECT_GT(r.quantity, 0) << what;
    // Runes reach the bag only through the rune gift of a special item.
    EXPECT_NE(r.type, static_cast<int>(ItemType::Rune)) << what;
    // A special item is excluded wherever the reward is applied directly, since nothing on that
    // path would turn it into runes.
    if (r.givenAsPlainItem) { EXPECT_NE(r.type, static_cast<int>(ItemType::SpecialItem)) << what; }
    // What counts as a valid id depends on the type. Types that reach the default branch have no
    // id check here.
    switch (static_cast<ItemType>(r.type)) {
      case ItemType::Power:
        EXPECT_LT(r.id, kPowerItemCount) << what;
        break;
      case ItemType::Hero:
        EXPECT_GE(r.id, kFirstBuyableHero) << what;
        EXPECT_LT(r.id, build_.LimitNumberHero) << what;
        break;
      case ItemType::SpecialItem:
        EXPECT_LT(r.id, static_cast<int>(SpecialItemType::None)) << what;
        break;
      default:
        break;
    }
  }
}

TEST_F(ShippedMetaDataTest, VipLevelsGrowSteadilyAndNeverTakeABonusAway) {
  const auto levels = All<VipItemData>(LocalDataType::VipItem);
  // One row more than the VIP limit, because row 0 stands for a player with no VIP points. The
  // next two lines hold that row to zero points and no bonuses.
  ASSERT_EQ(levels.size(), static_cast<size_t>(build_.LimitNumberVip + 1));
  EXPECT_EQ(levels[0]->VipPoint(), 0.0f);
  EXPECT_TRUE(levels[0]->GetBuffsItem().empty());
  // Starts empty, so the first paid level has nothing to be compared with and sets the standard
  // for the second.
  std::map<int, float> previous;  // buff kind -> value at the level below
  for (size_t level = 1; level < levels.size(); ++level) {
    ASSERT_TRUE(levels[level]->HasPrice()) << "VIP " << level;
    EXPECT_GT(levels[level]->VipPoint(), levels[level - 1]->VipPoint()) << "VIP " << level;
    std::map<int, float> current;
    for (const auto& buff : levels[level]->GetBuffsItem()) {
      // The insertion reports false when the kind is already there, which exposes a level that
      // lists the same bonus twice.
      EXPECT_TRUE(current.emplace(buff->buffType, buff->value).second) << "VIP " << level << " repeats a bonus";
      EXPECT_GT(buff->value, 0.0f);
      // A percentage taken off must stay below 100, or the price or waiting time it reduces would
      // drop to nothing.
      if (buff->IsRatio() && buff->IsReduce()) { EXPECT_LT(buff->value, 100.0f); }
    }
    // The level names its bonuses by id. Equal counts show that each listed id led to a bonus
    // record.
    EXPECT_EQ(levels[level]->GetBuffsItem().size(), levels[level]->BuffsId().size()) << "VIP " << level;
    for (const auto& [kind, value] : previous) {
      // Must stop the test before the next line, because indexing the map with an absent kind
      // would insert it with the value 0.
      ASSERT_TRUE(current.contains(kind)) << "VIP " << level << " loses bonus kind " << kind;
      // A bonus may stay level or grow: if VIP 2 gives 10 for a kind, VIP 3 may give 10 or 15 but
      // not 5.
      EXPECT_GE(current[kind], value) << "VIP " << level << " bonus kind " << kind;
    }
    previous = current;
  }

  // This list holds plain numbers rather than shared records, so it is read from the store
  // directly instead of through All. It has one value fewer than the VIP table has rows.
  const auto mineBonus = Store().GetAllLocalData<float>(LocalDataType::VipCrystalMine).value_or(std::vector<float>{});
  ASSERT_EQ(mineBonus.size(), static_cast<size_t>(build_.LimitNumberVip));
  for (size_t i = 1; i < mineBonus.size(); ++i) EXPECT_GT(mineBonus[i], mineBonus[i - 1]);
}

TEST_F(ShippedMetaDataTest, ShopPricesMineLevelsAndBundlesAreConsistent) {
  // A bigger pack never gives less per unit of price.
  for (LocalDataType shop : {LocalDataType::ShopGem, LocalDataType::ShopCrystal}) {
    const auto packs = All<ShopItemData>(shop);
    // With fewer than two packs the comparison below would have nothing to compare.
    ASSERT_GE(packs.size(), 2u);
    for (size_t i = 1; i < packs.size(); ++i) {
      EXPECT_GT(packs[i]->price, packs[i - 1]->price) << ToString(shop) << " pack " << i;
      // Going from 100 units for 1 to 550 for 5 raises the value from 100 to 110 and passes; 450
      // for 5 would lower it to 90 and fail. An equal value is accepted.
      EXPECT_GE(packs[i]->Quantity() / packs[i]->price, packs[i - 1]->Quantity() / packs[i - 1]->price)
          << ToString(shop) << " pack " << i;
    }
  }
  for (const auto& pack : All<ShopItemData>(LocalDataType::ShopGem)) {
    EXPECT_FALSE(pack->productID.empty());
    EXPECT_GT(pack->vipPoint, 0.0f);
  }
  for (const auto& offer : All<ShopItemData>(LocalDataType::ShopItem)) {
    // Power items are priced in gems, so the price is an amount of gems and not of money.
    EXPECT_EQ(offer->ItemBuyType(), static_cast<int>(ItemType::Gem));
    EXPECT_GT(offer->price, 0.0f);
  }

  const auto mine = All<ResourcesMine::CrystalMineData>(LocalDataType::CrystalMine);
  ASSERT_GE(mine.size(), 2u);
  for (size_t i = 0; i < mine.size(); ++i) {
    // Mine levels count from 1 while rows count from 0, so row 0 is level 1.
    EXPECT_EQ(mine[i]->level, static_cast<int>(i) + 1);
    // The first level has no predecessor. From the second on, storage, output, cost and building
    // time must all rise strictly.
    if (i == 0) continue;
    EXPECT_GT(mine[i]->storage, mine[i - 1]->storage);
    EXPECT_GT(mine[i]->productionRate, mine[i - 1]->productionRate);
    EXPECT_GT(mine[i]->gemCost, mine[i - 1]->gemCost);
    EXPECT_GT(mine[i]->time, mine[i - 1]->time);
  }

  const auto bundles = All<SaleBundleItemData>(LocalDataType::ShopSaleBundle);
  ASSERT_FALSE(bundles.empty());
  // Each bundle card reads the colours at its id.
  EXPECT_EQ(storage_.saleBundleColor.size(), bundles.size()) << "one manifest colour set per sale bundle";
  for (const auto& bundle : bundles) {
    // Works on a copy, because UpdatePrice overwrites the prices with the sum of the contents and
    // the stored bundle is still needed as the expected value.
    SaleBundleItemData summed = *bundle;
    summed.UpdatePrice();
    // The tolerance absorbs float rounding but still catches a difference of one cent.
    EXPECT_NEAR(summed.price, bundle->price, 0.005f) << "bundle " << bundle->Id() << " contents";
    EXPECT_NEAR(summed.price_previous, bundle->price_previous, 0.005f) << "bundle " << bundle->Id() << " contents";
    EXPECT_LT(bundle->price, bundle->price_previous);
    EXPECT_FALSE(bundle->productID.empty());
    // A bundle of one item would be an ordinary offer.
    EXPECT_GE(bundle->NumberItem(), 2);
  }
  // Hero offers (ids 6 to 10) sell hero id - 1; champion offers are rows 2 to 5.
  for (const auto& bundle : bundles) {
    if (bundle->Id() >= 6) {
      // Stops the test before the first hero is read from the list.
      ASSERT_EQ(bundle->GetHeros().size(), 1u) << "bundle " << bundle->Id();
      // Bundle 6 must sell hero 5, and bundle 10 hero 9.
      EXPECT_EQ(bundle->GetHeros()[0]->Id(), bundle->Id() - 1);
    }
    // Compares both ways: rows 2 to 5 must carry the mark, and rows 0, 1 and from 6 on must not.
    EXPECT_EQ(bundle->isChampion, bundle->Id() >= 2 && bundle->Id() <= 5) << "bundle " << bundle->Id();
  }
}

TEST_F(ShippedMetaDataTest, QuestsNameTargetsThatExist) {
  // Merges the enemies of all campaign maps, so a quest may name an enemy that appears on any of
  // them.
  std::set<int> campaignEnemies;
  for (const auto& map : ConfigStatics::ENEMY_IN_MAP) campaignEnemies.insert(map.begin(), map.end());
  for (LocalDataType kind : {LocalDataType::QuestNormal, LocalDataType::QuestAchievement, LocalDataType::TRIPLE_EVENT_QUEST,
                             LocalDataType::CHALLENGE_SEVEN_QUEST, LocalDataType::ONLINE_EVENT_QUEST}) {
    for (const auto& quest : All<QuestItemData>(kind)) {
      const std::string what = ToString(kind) + " quest " + std::to_string(quest->Id());
      ASSERT_NE(quest->QuestType(), Quest::QUEST_TYPE::NONE) << what;
      // Stops here because a quest without a goal count could never be judged complete, and the
      // event tests read the first count directly.
      ASSERT_FALSE(quest->Counts().empty()) << what;
      for (int count : quest->Counts()) EXPECT_GT(count, 0) << what;
      // A quest that names no victim is given -1, and each case below decides whether that is
      // acceptable.
      const int victim = quest->Victims().empty() ? -1 : quest->Victims().front();
      switch (quest->TargetType()) {
        case Quest::TARGET_TYPE::ENEMY:
          // The enemy may be left open; only a named one has to appear somewhere in the campaign.
          if (victim >= 0) { EXPECT_TRUE(campaignEnemies.contains(victim)) << what; }
          break;
        case Quest::TARGET_TYPE::MAP:
        case Quest::TARGET_TYPE::MAP_NIGHTMARE:
          // A map quest must name its map, so the -1 of an empty list fails here.
          EXPECT_GE(victim, 0) << what;
          EXPECT_LT(victim, CampaignMapCount()) << what;
          break;
        case Quest::TARGET_TYPE::ITEM:
          // Only the upper end is checked, so an item quest without a particular item passes.
          EXPECT_LT(victim, kPowerItemCount) << what;
          break;
        default:
          break;
      }
      // This rule and the next depend on the kind of quest rather than on its target, so they
      // stand outside the switch. Both require a victim.
      if (quest->QuestType() == Quest::QUEST_TYPE::KILL_BY) { EXPECT_TRUE(victim >= 0 && victim <= 3) << what; }
      if (quest->QuestType() == Quest::QUEST_TYPE::EQUIP_RUNE) {
        // Here the victim is a number of rune stars, so the build's star limit itself is still
        // allowed.
        EXPECT_TRUE(victim >= 0 && victim <= build_.LimitMaxStarRune) << what;
      }
    }
  }
  // Achievement ids are the platform's: one quest each.
  std::set<std::string> achievementIds;
  for (const auto& quest : All<QuestItemData>(LocalDataType::QuestAchievement)) {
    // For achievements the description field holds the platform's id, and a failed insertion shows
    // that two quests share one.
    EXPECT_TRUE(achievementIds.insert(quest->Description()).second) << quest->Description();
  }
  // The store's quest number covers the normal quests alone, without achievements or event quests.
  EXPECT_EQ(Store().GetNumberQuest(), Store().GetNumberFromMap(LocalDataType::QuestNormal));
}

TEST_F(ShippedMetaDataTest, EventSetsHaveAGiftPerQuestAndTheirCountersAddUp) {
  for (auto [quests, gifts] : {std::pair{LocalDataType::TRIPLE_EVENT_QUEST, LocalDataType::TRIPLE_EVENT_GIFT},
                               std::pair{LocalDataType::CHALLENGE_SEVEN_QUEST, LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT},
                               std::pair{LocalDataType::ONLINE_EVENT_QUEST, LocalDataType::ONLINE_EVENT_GIFT},
                               std::pair{LocalDataType::ACTIVITY_EVENT_QUEST, LocalDataType::ACTIVITY_EVENT_GIFT}}) {
    // Spare gifts are allowed, but no quest may be left without one. For the activity event the
    // compared rows are days, not single quests.
    EXPECT_GE(Store().GetNumberFromMap(gifts), Store().GetNumberFromMap(quests)) << ToString(gifts);
  }
  EXPECT_EQ(Store().configQuest.MaxNumberTripleEventQuest, static_cast<int>(TripleEventType::NONE));
  EXPECT_EQ(Store().configQuest.MaxNumberChallengeSevenQuest,
            Store().GetNumberFromMap(LocalDataType::CHALLENGE_SEVEN_QUEST));

  // Seven-day challenge: both spending ladders, each rising.
  for (Quest::TARGET_TYPE currency : {Quest::TARGET_TYPE::GEM, Quest::TARGET_TYPE::CRYSTAL}) {
    // Each currency starts again from 0, so its first goal must be positive. Rows of the two
    // currencies may alternate: gem 100, crystal 500, gem 300 is a valid gem ladder from 100 to
    // 300.
    int last = 0, steps = 0;
    for (const auto& quest : All<QuestItemData>(LocalDataType::CHALLENGE_SEVEN_QUEST)) {
      if (quest->TargetType() != currency) continue;
      EXPECT_EQ(quest->QuestType(), Quest::QUEST_TYPE::SPENT);
      EXPECT_GT(quest->Counts().front(), last);
      last = quest->Counts().front();
      ++steps;
    }
    // A currency with no quest at all would otherwise pass unchecked.
    EXPECT_GT(steps, 0);
  }

  // Online event: consecutive timed steps, then the counter of finished steps.
  int steps = 0;
  const auto online = All<QuestItemData>(LocalDataType::ONLINE_EVENT_QUEST);
  for (const auto& quest : online) {
    EXPECT_EQ(quest->QuestType(), Quest::QUEST_TYPE::ONLINE);
    if (quest->TargetType() == Quest::TARGET_TYPE::QUEST) {
      // With timed steps 0, 1 and 2 in front of it, the counter must ask for 3. Placed earlier in
      // the table it would see a smaller number and fail.
      EXPECT_EQ(quest->Counts().front(), steps) << "the counter waits for every step";
    } else {
      // The number of steps so far is also the expected id. A timed step after the counter fails,
      // because the counter has used up an id without raising the number.
      EXPECT_EQ(quest->Id(), steps++) << "steps come before the counter";
    }
  }
  EXPECT_GT(steps, 0);

  // Activity gifts: seven days and the VIP day, whose day-to-day quest needs every day.
  const auto days = All<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST);
  ASSERT_EQ(days.size(), static_cast<size_t>(kActivityDays));
  bool dayToDay = false;
  // The VIP day is the last row. Its other quests are skipped, and the flag proves that the
  // day-to-day quest was really found.
  for (const auto& quest : days.back()->Quests()) {
    if (quest->TargetType() != Quest::TARGET_TYPE::EVENT_ACTIVITY_QUEST) continue;
    dayToDay = true;
    // The goal is eight, so the VIP day itself counts along with the seven ordinary days.
    EXPECT_EQ(quest->Counts().front(), kActivityDays);
  }
  EXPECT_TRUE(dayToDay);

  // Gift codes: one list per goal, codes of a valid length, none repeated.
  std::set<std::string> codes;
  for (LocalDataType list : {LocalDataType::TRIPLE_EVENT_GIFTCODE0, LocalDataType::TRIPLE_EVENT_GIFTCODE1,
                             LocalDataType::TRIPLE_EVENT_GIFTCODE2}) {
    const auto entries = Store().GetAllLocalData<std::string>(list).value_or(std::vector<std::string>{});
    EXPECT_FALSE(entries.empty()) << ToString(list);
    for (const std::string& code : entries) {
      EXPECT_GE(code.size(), static_cast<size_t>(ConfigStatics::GIFT_CODE_MIN_LENGTH)) << code;
      EXPECT_LE(code.size(), static_cast<size_t>(ConfigStatics::GIFT_CODE_MAX_LENGTH)) << code;
      EXPECT_TRUE(codes.insert(code).second) << code;
    }
  }
}

TEST_F(ShippedMetaDataTest, ChallengeRulesCoverEveryCampaignMap) {
  const auto maps = All<ChallengeData>(LocalDataType::ChallengeMode);
  // Together with the uniqueness and the upper bound below, this leaves no campaign map without a
  // row, given ids that count from 0.
  ASSERT_EQ(maps.size(), static_cast<size_t>(CampaignMapCount()));
  // The list of challenge maps may be longer than the campaign but not shorter.
  EXPECT_GE(static_cast<int>(Store().chanllenge_map_data.size()), CampaignMapCount());
  std::set<int> seen;
  for (const auto& map : maps) {
    EXPECT_TRUE(seen.insert(map->MapId()).second);
    EXPECT_LT(map->MapId(), CampaignMapCount());
    EXPECT_FALSE(map->Conditions().empty());
    for (const auto& rule : map->Conditions()) {
      // NONE itself is accepted here, unlike in the trial table, where a real condition is
      // required.
      EXPECT_LE(rule.ConditionType(), ChallengeConditionType::NONE) << "map " << map->MapId();
      EXPECT_GE(rule.ConditionValue, 0) << "map " << map->MapId();
    }
  }
}

TEST_F(ShippedMetaDataTest, ServerMessagesCoverTheStatusesAndKeysTheClientShows) {
  // The store answers with this text when it has no message for a status or key, so a reply equal
  // to it is treated below as a gap in the table.
  const std::string fallback = Data::BaseData::DefaultMessage();
  EXPECT_EQ(fallback, Text("social/error"));
  for (int status : {HttpCode::BAD_REQUEST, HttpCode::FORBIDDEN, HttpCode::NOT_FOUND,
                     HttpCode::INTERNAL_SERVER_ERROR}) {
    EXPECT_NE(Store().GetServerMessage(status), fallback) << status;
  }
  EXPECT_NE(Store().GetServerMessage(ServerMessageKey::NETWORK_UNAVAILABLE), fallback);
  std::set<ServerMessageKey> keys;
  for (const ServerMessageModel& row : Store().ServerMessages()) {
    EXPECT_FALSE(row.message.empty()) << row.code;
    // Several rows may share a key, for instance under different codes; the set counts such a key
    // once.
    keys.insert(row.key);
  }
  // UNKNOW_ERROR is the last key and needs a message as well, hence the extra one.
  EXPECT_EQ(keys.size(), static_cast<size_t>(ServerMessageKey::UNKNOW_ERROR) + 1) << "a key without a message";
}

TEST_F(ShippedMetaDataTest, CountriesIncludeEveryLanguageFlag) {
  std::set<std::string> codes;
  for (const auto& [code, name] : Store().GetCountries()) {
    EXPECT_EQ(code.size(), static_cast<size_t>(ConfigStatics::COUNTRY_CODE_LENGTH)) << code;
    // Compares with the plain letters a to z, so upper case, digits and accented letters fail
    // whatever the locale.
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << code;
    EXPECT_FALSE(name.empty()) << code;
    codes.insert(code);
  }
  // Walks the language table rather than the countries, since a country without a language is fine
  // but a language whose flag country is not listed is not.
  for (const auto& [language, country] : CountryConstants::LanguageCountryCodes) {
    EXPECT_TRUE(codes.contains(country)) << language << " shows the flag of " << country;
  }
}

}  // namespace
