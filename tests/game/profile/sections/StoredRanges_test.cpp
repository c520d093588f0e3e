// Every number the profile stores, at the edges of its type: the section
// loads it into the range the game reads it in, the profile's own readers
// and operations run on it without overflow, and what is saved reads back.
// The section contract test covers the types; this one the ranges. A stored
// number without an entry in the range table fails the test, so a new field
// must say what range it holds.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "ProfileTestSupport.h"
#include "engine/json/Json.h"
#include "game/config/ConfigStatics.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ItemType.h"
#include "game/config/meta/ModeData.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/RuneType.h"
#include "game/foundation/text/LanguageType.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/DataVersion.h"
#include "game/profile/sections/Guide.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/MineData.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/sections/ShopData.h"
#include "game/profile/sections/SocialData.h"
#include "game/profile/sections/TutorialData.h"
#include "game/profile/sections/UserInfo.h"

namespace {

using engine::Json;

// The sections the profile owns; the timed events belong to the quests,
// which read their own records.
const char* const kKeys[] = {"info",
                             "skin_hero_data",
                             "guide",
                             "quest",
                             "money",
                             "crystal_mine",
                             "user_info",
                             "shop_data",
                             "assetsory_data",
                             "analytics_data",
                             "social_data",
                             "daily_data",
                             "version_update_data",
                             "tutorial_data",
                             "setting"};

// A stored number: its section and its path, "*" standing for any element
// of a list or member of a map.
struct Field {
  std::string key;
  std::string path;
  bool operator<(const Field& o) const { return std::tie(key, path) < std::tie(o.key, o.path); }
};

// The stored maps (keyed by id or name), whose members are entries, not fields.
const std::set<Field> kMaps = {
    {"analytics_data", "/8"},
    {"assetsory_data", "/0/0"},
    {"assetsory_data", "/0/3"},
    {"assetsory_data", "/0/7"},
    {"assetsory_data", "/0/8"},
    {"assetsory_data", "/0/9"},
    {"assetsory_data", "/0/10"},
    {"quest", "/li"},
    {"shop_data", "/0"},
    {"version_update_data", "/v"},
    {"version_update_data", "/v/*"},
};

using Visit = std::function<void(const std::string& path, const std::string& pattern, const Json& value)>;

// Every number below `json`: its JSON pointer and its field pattern.
void Leaves(const std::string& key, const Json& json, const std::string& path, const std::string& pattern,
            const Visit& visit) {
  if (json.is_number()) return visit(path, pattern, json);
  const bool map = kMaps.contains({key, pattern});
  if (json.is_array()) {
    for (size_t i = 0; i < json.size(); ++i)
      Leaves(key, json[i], path + "/" + std::to_string(i), pattern + "/*", visit);
  } else if (json.is_object()) {
    for (auto it = json.begin(); it != json.end(); ++it)
      Leaves(key, *it, path + "/" + it.key(), pattern + "/" + (map ? std::string("*") : it.key()), visit);
  }
}

class StoredRangesTest : public ProfileTest {
 protected:
  StoredRangesTest() { ProfileServices::Install(); }

  // A profile in which every stored list and map holds something, older
  // rune records included, as the store holds it.
  std::map<std::string, Json> RichProfile() {
    Load();
    User().RefreshData();
    Data::BaseUser& user = User();
    Data::RuneData& bag = user.Accessories().RuneData();
    std::vector<Data::RuneItemRef> runes;
    for (int kind : {0, 1, 2}) {
      runes.push_back(std::make_shared<Data::RuneItem>(kind, 1, static_cast<int>(ItemType::Rune), 2, 3));
      bag.AddRune(runes.back());
    }
    bag.EquipRune(runes[0], 0, 1);
    bag.SetUnlockSet(2);
    bag.SetSetsIndex(2);
    bag.EquipRune(runes[1], 1, 0);
    for (int set : {1, 3, 4}) {
      bag.SetUnlockSet(set);
      bag.SetSetsIndex(set);
      bag.EquipRune(runes[2], 2, 5);
    }
    bag.SetSetsIndex(0);
    runes[2]->Enhance(false);
    user.ShopData().AddItemPurchase("com.lanedefence.gem1");
    user.ShopData().SetTimeFreeOpenRune(kNow);
    user.ShopData().SetNumberInvestRemain(3);
    user.ShopData().SetTimeRemainSalebundleChampion(kNow + 60);
    user.AnalyticData().SetSession(1, 2.5, Data::SessionType::HeroScene);
    user.AnalyticData().SetSession(1, 1.0, TowerType::Archer, 1);
    user.DataVersion().Versions()[1]["units.csv"] = 4;
    user.Daily().Facebook().invite = 1;
    user.SocialData().Facebook().like = 1;
    user.CrystalMine().lastCollect = kNow - 100;
    user.CrystalMine().currentStorage = 5;
    user.SaveData();
    user.InfoData().GetHeroSkin().SaveData();
    std::map<std::string, Json> texts;
    for (const char* key : kKeys) {
      std::string error;
      std::optional<Json> json = engine::ParseJson(store_.GetString(key), error);
      EXPECT_TRUE(json) << key << ": " << error;
      if (json) texts[key] = *json;
    }
    // Older saves kept runes in a list of their own and worn runes by slot.
    Json& inventory = texts["assetsory_data"]["0"];
    const Json rune = inventory["4"][0];
    inventory["1"] = Json::array({rune});
    inventory["0"] = {{"3", {{"i", 3}, {"q", 0}, {"t", 0}, {"0", Json::array({rune})}, {"1", Json::array()}}}};
    return texts;
  }
};

constexpr long double kI32Min = INT32_MIN, kI32Max = INT32_MAX;
constexpr long double kI64Min = INT64_MIN, kI64Max = INT64_MAX;
// The largest float as its shortest text holds it (a little above FLT_MAX).
constexpr long double kF32Max = 3.4028235e38L, kF64Max = DBL_MAX;

// The range a stored number holds once loaded; `position` instead: the
// record's id is its place in its list (or its key in its map).
struct Range {
  long double lo = 0, hi = 0;
  bool position = false;
};
constexpr Range kAny32{kI32Min, kI32Max}, kAny64{kI64Min, kI64Max}, kCount{0, kI32Max}, kTime{0, kI64Max};
constexpr Range kAnyFloat{-kF32Max, kF32Max}, kAmount{0, kF32Max}, kPosition{0, 0, true};

std::map<Field, Range> Ranges() {
  const Data::BaseData& data = Data::BaseData::Instance();
  const long double heroes = data.configHero.MaxNumberHero, stars = data.configMap.MaxNumberStarChallenge;
  const long double runeKinds = kRuneKindCount, lastSet = Data::RuneData::kSetCount - 1;
  const long double lastSlot = Data::RuneData::kSlotCount - 1, upgradeLevels = ConfigStatics::UPGRADE_MAX_LEVEL;
  // The small test build's limits (ProfileTest).
  const Range level{1, 30}, skill{0, 5}, runeStar{0, 5}, runeLevel{0, 10}, bagLimit{1, 100};
  const Range rune[] = {runeStar, runeLevel, kAmount, kAny64, {0, runeKinds - 1}, kAny32, kAny32};
  const char* const runeMembers[] = {"0", "1", "4", "5", "i", "q", "t"};
  std::map<Field, Range> ranges = {
      {{"analytics_data", "/0"}, kAmount},  // gems earned and spent
      {{"analytics_data", "/1"}, kAmount},
      {{"analytics_data", "/4"}, kCount},
      {{"analytics_data", "/5"}, kCount},
      {{"analytics_data", "/7/*"}, kCount},  // failed plays per map
      {{"analytics_data", "/8/*/n"}, kCount},
      {{"analytics_data", "/8/*/o/*"}, kCount},
      {{"analytics_data", "/8/*/t"}, {0, kF64Max}},
      {{"analytics_data", "/9"}, kCount},
      {{"analytics_data", "/10"}, kAmount},  // hours online
      {{"analytics_data", "/11"}, kAny32},
      {{"assetsory_data", "/0/2"}, bagLimit},
      {{"assetsory_data", "/0/5"}, kTime},  // the next unique id
      {{"assetsory_data", "/0/6"}, {0, lastSet}},
      {{"assetsory_data", "/0/11/*"}, {0, lastSet}},
      {{"crystal_mine", "/c"}, kAny64},        // last collection, read without overflow
      {{"crystal_mine", "/l"}, {1, kI32Max}},  // above the table reads its last row
      {{"crystal_mine", "/s"}, kCount},        // crystals banked
      {{"crystal_mine", "/u"}, kTime},         // end of the upgrade, 0 for none
      {{"daily_data", "/0/0"}, kCount},        // videos left today
      {{"daily_data", "/2"}, kCount},
      {{"daily_data", "/3/0"}, {0, Data::DailyTrialHero::kLastDay}},
      {{"daily_data", "/3/1"}, kCount},
      {{"daily_data", "/4"}, kAny64},
      {{"daily_data", "/b/b"}, kCount},
      {{"daily_data", "/b/r"}, kCount},
      {{"daily_data", "/f/i"}, kCount},
      {{"daily_data", "/f/s"}, kCount},
      {{"daily_data", "/r/0"}, {-1, runeKinds - 1}},  // -1: not drawn yet
      {{"daily_data", "/r/d"}, {0, Data::RollupData::kLastDay + 1}},
      {{"info", "/he/*/ex"}, kAmount},
      {{"info", "/he/*/le"}, level},
      {{"info", "/he/*/sk/*"}, kAny32},   // owned skins, looked up only
      {{"info", "/he/*/un"}, kAnyFloat},  // owned when above 0
      {{"info", "/it/*/q"}, kCount},      // power items owned
      {{"info", "/ma/*/r"}, kAny32},      // set from the map's place, not read
      {{"info", "/ma/*/s"}, {0, stars}},
      {{"info", "/po/*/l"}, {0, upgradeLevels}},
      {{"info", "/up/*/l"}, {0, upgradeLevels}},
      {{"money", "/0"}, kAmount},
      {{"money", "/1"}, kAmount},
      {{"money", "/3"}, kAmount},  // the VIP level, read through VipCurrent
      {{"money", "/4"}, kAmount},
      {{"money", "/g"}, kAmount},
      {{"quest", "/li/*/c"}, kCount},
      {{"quest", "/li/*/i"}, kPosition},
      {{"quest", "/li/*/l"}, kCount},
      {{"quest", "/li/*/r"}, kAny32},  // received when above 0
      {{"setting", "/b"}, kAny32},     // switches: on when 1 or above 0
      {{"setting", "/m"}, kAny32},
      {{"setting", "/s"}, kAny32},
      {{"setting", "/sh"}, kAny32},
      {{"setting", "/h0"}, {-1, heroes - 1}},
      {{"setting", "/h1"}, {-1, heroes - 1}},
      {{"setting", "/h2"}, {-1, heroes - 1}},
      {{"setting", "/l"}, {0, Language::kLanguageCount - 1}},
      {{"setting", "/q"}, {0, 2}},
      {{"shop_data", "/0/*"}, kCount},  // purchases per product
      {{"shop_data", "/1"}, kCount},
      {{"shop_data", "/2"}, kAny64},  // times, compared only
      {{"shop_data", "/3"}, kAny64},
      {{"shop_data", "/4"}, kCount},
      {{"shop_data", "/5"}, kAny32},
      {{"skin_hero_data", "/li/*"}, kAny32},  // selected skins, used only when owned
      {{"social_data", "/f/j"}, kCount},
      {{"social_data", "/f/l"}, kCount},
      {{"tutorial_data", "/0"}, kAny32},  // flags: done when above 0
      {{"tutorial_data", "/1"}, kAny32},
      {{"tutorial_data", "/2"}, kAny32},
      {{"tutorial_data", "/3"}, kAny32},
      {{"user_info", "/a"}, kAny32},  // the login provider, checked by the server
      {{"version_update_data", "/v/*/*"}, kAny32},
  };
  // Records in lists: the id is the place, the quantity and type are not read
  // (only power items count their quantity).
  for (const char* list : {"/he/*", "/he/*/ac/*", "/he/*/pa/*", "/it/*", "/ma/*", "/po/*", "/up/*"}) {
    ranges.insert({{"info", std::string(list) + "/i"}, kPosition});
    ranges.insert({{"info", std::string(list) + "/q"}, kAny32});
    ranges.insert({{"info", std::string(list) + "/t"}, kAny32});
  }
  ranges[{"info", "/he/*/ac/*/level"}] = skill;
  ranges[{"info", "/he/*/pa/*/level"}] = skill;
  for (const char* list : {"/en/*", "/to/*"}) {
    ranges[{"guide", std::string(list) + "/i"}] = kPosition;
    ranges[{"guide", std::string(list) + "/q"}] = kAny32;
    ranges[{"guide", std::string(list) + "/t"}] = kAny32;
    ranges[{"guide", std::string(list) + "/u"}] = kAny32;  // met when above 0
  }
  ranges[{"quest", "/li/*/q"}] = kAny32;
  ranges[{"quest", "/li/*/t"}] = kAny32;
  // The rune bag, the older bag and older worn runes, and the five sets.
  for (const char* runes : {"/0/4/*", "/0/1/*", "/0/0/*/0/*"})
    for (size_t m = 0; m < std::size(runeMembers); ++m)
      ranges[{"assetsory_data", std::string(runes) + "/" + runeMembers[m]}] = rune[m];
  for (const char* set : {"/0/0/*", "/0/3/*", "/0/7/*", "/0/8/*", "/0/9/*", "/0/10/*"}) {
    for (const char* member : {"/i", "/q", "/t"}) ranges[{"assetsory_data", std::string(set) + member}] = kAny32;
    ranges[{"assetsory_data", std::string(set) + "/1/*/0"}] = kAny64;
    ranges[{"assetsory_data", std::string(set) + "/1/*/1"}] = {0, lastSlot};
  }
  return ranges;
}

// The values a stored number is tried with: the edges of the types it may be
// read into, and just outside the ranges the game reads.
std::vector<Json> Edges(const Json& stored) {
  if (stored.is_number_float())
    return {Json(-DBL_MAX), Json(-FLT_MAX), Json(-1.5), Json(FLT_MAX), Json(DBL_MAX), Json(INT64_MAX)};
  return {Json(INT64_MIN), Json(INT32_MIN), Json(-1), Json(INT32_MAX), Json(INT64_MAX)};
}

// What the profile does with its stored numbers: every reader and operation
// of its sections that computes from them, and a cloud round trip.
void Exercise(Data::BaseUser& user) {
  Data::Info& info = user.InfoData();
  (void)info.GetStarNormal(), (void)info.GetStarHard(), (void)info.GetMapIdCurrent();
  (void)info.GetNumberUnlockHero(), (void)info.CheckCanUpgrade();
  for (Data::HeroItem& hero : info.Heroes) (void)hero.UpdatePointSkill(), (void)hero.GetPointSkill();
  for (int type = 0; type < Data::Info::kUpgradeCount; ++type)
    (void)info.GetTowerUpgradeLevel(type), (void)info.GetPowerUpUpgradeLevel(type);

  Data::Money& money = user.MoneyData();
  money.UpdateStar();
  (void)money.VipCurrent(), (void)money.GetBadgeVip();
  for (ItemType type : {ItemType::Gem, ItemType::Crystal, ItemType::RuneKeyOpen}) {
    (void)money.CheckCanBuyItem(Data::BaseItem(0, -1, static_cast<int>(type)));
    (void)money.CheckCanBuyItem(Data::BaseItem(0, INT32_MIN, static_cast<int>(type)));
    // Rewards as large as a table row can hold, then a price.
    for (int quantity : {INT32_MAX, -1}) {
      const LocalData::RewardItemData reward(0, quantity, type);
      RewardUtils::AddData(&reward, false);
    }
  }
  for (ItemType type : {ItemType::Power, ItemType::UpLevelHero, ItemType::VipPoint}) {
    const LocalData::RewardItemData reward(0, INT32_MAX, type);
    RewardUtils::AddData(&reward, false);
  }

  Data::MineData& mine = user.CrystalMine();
  // What the mine offers lies between nothing and its storage.
  if (const auto row = mine.GetDataByLevel()) {
    EXPECT_GE(mine.GetCrystalToCollect(), 0);
    EXPECT_LE(mine.GetCrystalToCollect(), row->storage);
    EXPECT_GE(mine.GetRawCrystalToCollect(), 0);
  }
  (void)mine.GetSecondsToFullMineStorage();
  (void)mine.IsMineStorageFull(), (void)mine.IsUpgrading(), (void)mine.GetRemainingUpgradeTime();
  (void)mine.IsMaxLevel();
  mine.DecreaseUpgradeTime();

  Data::RuneData& bag = user.Accessories().RuneData();
  (void)bag.GetRunes(), (void)bag.CheckLimitNumber(INT32_MAX), (void)bag.CheckMaxNumber(), (void)bag.CheckMaxLimit();
  (void)bag.GetSetIndexUnlockCurrent(), (void)bag.GetMaxNumberRunesAllSetAnyHero(3);
  for (int hero = 0; hero < 2; ++hero) {
    (void)bag.GetMaxNumberRuneSetCurren(3, hero);
    for (int slot = 0; slot < Data::RuneData::kSlotCount; ++slot) (void)bag.GetHeroRune(hero, slot);
    (void)Data::RuneData::GetRunesBonus(bag.GetHeroRunes(hero));
  }
  if (!bag.Runes().empty()) {
    const Data::RuneItemRef first = bag.Runes().front();
    (void)bag.IsSetBonus(first.get(), 2, 0);
    first->Enhance(false);
    first->Enhance(true);
    bag.ComposeRune(first, bag.GetListCompose(first));
  }
  bag.AddRune(std::make_shared<Data::RuneItem>(1, 1, static_cast<int>(ItemType::Rune), 1, 1));
  std::set<int64_t> ids;
  for (const Data::RuneItemRef& rune : bag.Runes())
    EXPECT_TRUE(ids.insert(rune->UId()).second) << "repeated id " << rune->UId();

  Data::Daily& daily = user.Daily();
  (void)daily.CheckNewDay();
  daily.RefreshFreeTournamentVip();
  daily.TrialHero().SetIncrementDay();
  daily.Ads().SetNumberRewardVideo(1);
  (void)daily.Rollup().RuneRandomId(), (void)daily.Rollup().CheckReceived(3);
  daily.BackupRestore().IncreaseRestoreNumber(daily.BackupRestore().number_restore);
  (void)user.GetCountNotifyFacebook(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);

  Data::ShopData& shop = user.ShopData();
  shop.AddItemPurchase("com.lanedefence.gem1");
  (void)shop.CheckOpenSalebundleChampion(), (void)shop.CheckCanFreeOpenRune(), (void)shop.CheckCanReceiveInvest();

  user.AnalyticData().SetSession(1, 1.0, TowerType::Archer, 1);
  user.AnalyticData().AddTimeOnlineGame(1);
  for (int slot = 0; slot < Data::Setting::kSlotCount; ++slot) (void)user.SettingData().GetSelectedHero(slot);

  const std::string cloud = user.GetDataCloud();
  EXPECT_TRUE(user.SetDataFromCloud(cloud));
}

std::string Text(const Json& json, const std::string& pointer, const Json& value) {
  Json copy = json;
  copy[Json::json_pointer(pointer)] = value;
  return engine::DumpJson(copy);
}

TEST_F(StoredRangesTest, EveryStoredNumberAtTheEdgesOfItsTypeLoadsIntoRangeAndReadsWithoutOverflow) {
  DataStorage storage;
  ASSERT_TRUE(storage.ConfigureFromData());
  ASSERT_TRUE(storage.LoadData());
  const std::map<std::string, Json> rich = RichProfile();
  const std::map<Field, Range> ranges = Ranges();

  // One leaf per field is tried; every leaf's range is checked afterwards.
  std::map<Field, std::pair<std::string, Json>> tried;
  for (const auto& [key, json] : rich)
    Leaves(key, json, "", "", [&](const std::string& path, const std::string& pattern, const Json& value) {
      tried.emplace(Field{key, pattern}, std::pair{path, value});
    });
  for (const auto& [field, leaf] : tried)
    EXPECT_TRUE(ranges.contains(field)) << "no range for " << field.key << " " << field.path;

  const auto checkRanges = [&](const char* when) {
    for (const char* key : kKeys) {
      std::string error;
      std::optional<Json> json = engine::ParseJson(store_.GetString(key), error);
      if (!json) continue;  // a section never saved
      Leaves(key, *json, "", "", [&](const std::string& path, const std::string& pattern, const Json& value) {
        auto range = ranges.find({key, pattern});
        if (range == ranges.end()) return;
        const long double number = value.is_number_integer() ? static_cast<long double>(value.get<int64_t>())
                                                             : static_cast<long double>(value.get<double>());
        if (range->second.position) {
          const std::string parent = path.substr(0, path.rfind('/'));
          EXPECT_EQ(std::to_string(value.get<int64_t>()), parent.substr(parent.rfind('/') + 1))
              << when << ": " << key << path;
        } else {
          EXPECT_TRUE(number >= range->second.lo && number <= range->second.hi)
              << when << ": " << key << path << " = " << value.dump();
        }
      });
    }
  };

  // The skins are saved apart from the other sections.
  const auto saveAll = [&] {
    User().SaveData();
    User().InfoData().GetHeroSkin().SaveData();
  };
  for (const auto& [field, leaf] : tried) {
    for (const Json& edge : Edges(leaf.second)) {
      SCOPED_TRACE(field.key + leaf.first + " = " + edge.dump());
      store_.DeleteAll();
      for (const auto& [key, json] : rich) store_.SetString(key, engine::DumpJson(json));
      store_.SetString(field.key, Text(rich.at(field.key), leaf.first, edge));
      Data::BaseUser::ResetInstance();
      Load();
      User().RefreshData();
      saveAll();
      checkRanges("loaded");

      Exercise(User());
      saveAll();
      checkRanges("after use");
      // What was saved reads back whole.
      std::map<std::string, std::string> saved;
      for (const char* key : kKeys) saved[key] = store_.GetString(key);
      store_.DeleteAll();
      for (const auto& [key, text] : saved) store_.SetString(key, text);
      Data::BaseUser::ResetInstance();
      Load();
      for (const char* key : kKeys)
        EXPECT_FALSE(store_.Has(Data::IData::UnreadableKeyOf(key))) << key << " " << saved[key];
    }
  }
}

}  // namespace
