// The profile's answers to the configuration and the shell: the hero stat
// cache built from a real profile and the shipped tables, sale-bundle
// conditions, rune gifts, sound switches and shop visits.
#include "ProfileTestSupport.h"
#include "game/config/loading/DataLoader.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ItemType.h"
#include "game/config/units/HeroData.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Setting.h"

namespace {

// Asks the hooks that configuration and shell code use, and checks that their answers come from
// the player's profile. The fixture installs the profile's services first; the tests then change
// sections and read through the hooks, or through rows and conditions that depend on them. Worn
// runes and research levels are seen by the hooks at once. The damage of a hero row is cached, so
// it needs UpdateCacheHero after a rune change.
class ProfileServicesTest : public ProfileTest {
 protected:
  ProfileServicesTest() { ProfileServices::Install(); }
};

TEST_F(ProfileServicesTest, WornRuneChangesTheHeroStatCache) {
  DataStorage storage;
  ASSERT_TRUE(storage.ConfigureFromData());
  // The last log line serves as the failure text, with a check because the log may be empty.
  ASSERT_TRUE(storage.LoadData()) << (lines_.empty() ? "" : lines_.back().text);
  Load();
  User().RefreshData();
  auto hero = Data::BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, 0);
  ASSERT_TRUE(hero);
  // Taken while the hero wears no rune, as the base for the comparison below.
  const float before = hero->GetTotalMaxDamage(0, 0);

  auto rune = std::make_shared<Data::RuneItem>(static_cast<int>(RuneType::Power), 1, static_cast<int>(ItemType::Rune), 3, 2);
  Data::RuneData& bag = User().Accessories().RuneData();
  // The rune enters the bag before it is put on hero 0 in slot 5.
  bag.AddRune(rune);
  bag.EquipRune(rune, 0, 5);
  EXPECT_EQ(ConfigHooks::heroStats->HeroRunes(0).size(), 1u);
  // The hook already reports the rune, but the row keeps its old layers until this rebuild.
  Data::BaseData::Instance().UpdateCacheHero(0);
  EXPECT_GT(hero->GetTotalMaxDamage(0, 0), before);

  // Upgrades are indexed by their type, and the hook reads the level directly, with no rebuild in
  // between.
  User().InfoData().TowerUpgrades[static_cast<int>(UpgradeType::Hero)].Level = 3;
  EXPECT_EQ(ConfigHooks::heroStats->HeroResearchLevel(), 3);
}

TEST_F(ProfileServicesTest, HeroRunesComeInTheOrderPutOn) {
  Load();
  Data::RuneData& bag = User().Accessories().RuneData();
  // The pairs are kind and slot, chosen so that no sorting gives the expected result: by slot it
  // would be 1, 7, 4 and by kind 1, 4, 7. Only the order of equipping gives 4, 1, 7.
  for (auto [kind, slot] : {std::pair{4, 5}, std::pair{1, 0}, std::pair{7, 3}}) {
    auto rune = std::make_shared<Data::RuneItem>(kind, 1, static_cast<int>(ItemType::Rune), 0, 0);
    bag.AddRune(rune);
    bag.EquipRune(rune, 3, slot);
  }
  std::vector<int> kinds;
  for (const WornRune& worn : ConfigHooks::heroStats->HeroRunes(3)) kinds.push_back(worn.Id);
  EXPECT_EQ(kinds, (std::vector<int>{4, 1, 7}));
  // An id without a hero gives nullopt, which a caller can tell apart from a real level.
  EXPECT_EQ(ConfigHooks::heroStats->HeroLevel(kHeroes), std::nullopt);
  EXPECT_EQ(ConfigHooks::heroStats->SkillLevel(0, 0), 1);
  EXPECT_EQ(ConfigHooks::heroStats->RespawnTimeBonusFromVip(), 0);
}

TEST_F(ProfileServicesTest, BundleConditionsReadThePlayersRecords) {
  Load();
  // The three share one type, and conditionType decides what the quantity means: map 2, hero 6 or
  // VIP 1.
  LocalData::SaleBundleConditionData map, hero, vip;
  map.conditionType = SaleBundleConditionType::PassMap;
  map.SetQuantity(2);
  hero.conditionType = SaleBundleConditionType::HeroOwner;
  hero.SetQuantity(6);
  vip.conditionType = SaleBundleConditionType::RequireVip;
  vip.SetQuantity(1);
  EXPECT_FALSE(map.IsPassCondition());
  EXPECT_FALSE(hero.IsPassCondition());
  EXPECT_FALSE(vip.IsPassCondition());
  User().InfoData().Maps[2].Star = 1;
  User().InfoData().Heroes[6].Unlock = 1;
  // VIP is set through the stored text, so the section has to load again before the condition can
  // see it.
  store_.SetString("money", R"({"3":1.0})");
  User().MoneyData().LoadAndInsertData();
  EXPECT_TRUE(map.IsPassCondition());
  EXPECT_TRUE(hero.IsPassCondition());
  EXPECT_TRUE(vip.IsPassCondition());
}

TEST_F(ProfileServicesTest, RuneGiftsAreProfileRunes) {
  Data::BaseItemRef gift = SpecialItem::GetGift(SpecialItemType::RandomRune4Star, 2);
  // The cast shows that the gift is the profile's own rune type and not just a general item.
  auto* rune = dynamic_cast<Data::RuneItem*>(gift.get());
  ASSERT_NE(rune, nullptr);
  EXPECT_EQ(rune->Type, static_cast<int>(ItemType::Rune));
  EXPECT_EQ(rune->Star, 4);
}

TEST_F(ProfileServicesTest, SoundSwitchesAndShopVisits) {
  Load();
  User().SettingData().SetOnMusic(0);
  EXPECT_FALSE(ServiceHooks::soundSettings->IsMusicOn());
  // Music and sound are separate switches: turning one off leaves the other on.
  EXPECT_TRUE(ServiceHooks::soundSettings->IsSoundOn());
  ShellHooks::shopVisits->AddShopVisit(12);
  const Data::AnalyticsSessionData* visits = User().AnalyticData().GetSession(Data::SessionType::ShopScene);
  ASSERT_NE(visits, nullptr);
  // One visit of length 12 counts as number 1 with time 12.
  EXPECT_EQ(visits->number(), 1);
  EXPECT_EQ(visits->time(), 12);
  // The test never calls SaveData, so the visit was stored by AddShopVisit itself.
  EXPECT_NE(store_.GetString("analytics_data").find("Data.SessionTypeShopScene"), std::string::npos);
}

}  // namespace
