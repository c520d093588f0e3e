// Rewards by item type: each type's effect and the sections it saves, with
// the save flag on and off; runes; the support tools; the currency bar.
#include <functional>
#include <set>

#include "ProfileTestSupport.h"
#include "engine/ui/Text.h"
#include "game/config/meta/BaseItemData.h"
#include "game/profile/rewards/GameData.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Guide.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/MineData.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"
#include "game/profile/sections/ShopData.h"

namespace {

// Puts reward rows and rune items through RewardUtils::AddData and checks two results: the change
// in the loaded profile and the section keys that turn up in the store. Saved() deletes the keys
// listed here, runs a block and reports which came back, so a save shows as presence, not as a
// changed value. The table test rebuilds the profile for every row and flag. The tests after it
// work on the profile that the fixture loads once, so their steps build on one another. The last
// one follows a currency change on to the texts of a currency bar.
const std::vector<std::string> kKeys = {"info", "quest", "money", "shop_data", "daily_data", "assetsory_data",
                                        "guide", "crystal_mine"};

class RewardTest : public ProfileTest {
 protected:
  RewardTest() { Load(); }
  // The keys written by the block.
  std::set<std::string> Saved(const std::function<void()>& block) {
    // Clearing first is what lets presence mean "written by the block". The loaded sections stay
    // in memory, so the block still works on full data. A write to a key missing from kKeys goes
    // unnoticed.
    for (const std::string& key : kKeys) store_.Delete(key);
    block();
    std::set<std::string> saved;
    for (const std::string& key : kKeys)
      if (store_.Has(key)) saved.insert(key);
    return saved;
  }
  // Takes the type first for readable calls, while the braces fill the struct as id, quantity,
  // type. Swapping id and quantity would still compile.
  static LocalData::RewardItemData Row(ItemType type, int id, int quantity) { return {id, quantity, type}; }
};

TEST_F(RewardTest, EachTypeChangesItsSectionAndSavesWhatItSays) {
  struct Case {
    ItemType type;
    int id, quantity;
    std::set<std::string> saved;          // with the flag on
    std::set<std::string> savedAlways;    // with the flag off
    // Checked with the flag on and off alike: the flag decides about saving, while the change in
    // memory is due either way.
    std::function<bool(Data::BaseUser&)> effect;
  };
  // Expected values are totals on a fresh profile: gems start at 100, so -30 gives 70, and 5
  // crystals on top of 20 give 25. Map stars asked as 9 end at 6. UnlockMap touches just the map
  // named, UnlockMapTo also the first one, and map 40 changes and saves nothing. Rows whose effect
  // returns true check the saved keys alone, among them the undefined type 77.
  const std::vector<Case> cases = {
      {ItemType::Gem, 0, -30, {"money"}, {}, [](auto& u) { return u.MoneyData().Gem() == 70; }},
      {ItemType::Power, 2, 3, {"info", "quest"}, {}, [](auto& u) { return u.InfoData().Items[2].Quantity == 5; }},
      {ItemType::CrystalMineLevel, 0, 2, {"crystal_mine"}, {"crystal_mine"}, [](auto& u) { return u.CrystalMine().level == 1; }},
      {ItemType::Hero, 5, 1, {"info", "quest"}, {}, [](auto& u) { return u.InfoData().CheckUnlockHero(5); }},
      {ItemType::Crystal, 0, 5, {"money"}, {}, [](auto& u) { return u.MoneyData().Crystal() == 25; }},
      {ItemType::UnlockEncylopedia, 0, 1, {"guide"}, {"guide"}, [](auto& u) { return u.GuideData().CheckUnlockEnemy(21); }},
      {ItemType::UnlockMap, 3, 9, {"info"}, {}, [](auto& u) { return u.InfoData().Maps[3].Star == 6 && u.InfoData().Maps[2].Star == 0; }},
      {ItemType::UnlockMapTo, 4, 9, {"info"}, {}, [](auto& u) { return u.InfoData().Maps[0].Star == 6 && u.InfoData().Maps[4].Star == 6; }},
      {ItemType::UnlockMap, 40, 3, {}, {}, [](auto& u) { return u.InfoData().GetMapIdCurrent() == -1; }},
      {ItemType::RuneKeyOpen, 0, 2, {"money"}, {}, [](auto& u) { return u.MoneyData().RuneKeyNumber() == 5; }},
      {ItemType::RuneResetTimeFree, 0, 0, {"shop_data"}, {}, [](auto& u) { return u.ShopData().TimeFreeOpenRune() == ProfileTest::kNow; }},
      {ItemType::Invest, 0, 30, {"shop_data"}, {}, [](auto& u) { return u.ShopData().NumberInvestRemain() == 30; }},
      {ItemType::Vip, 0, 3, {"money"}, {}, [](auto& u) { return u.MoneyData().VipCurrent() == 3; }},
      {ItemType::ResetNewDay, 0, 0, {"daily_data"}, {}, [](auto& u) { return u.Daily().IsCanReceiveInvest(); }},
      {ItemType::CrystalMineStorage, 0, 40, {"crystal_mine"}, {"crystal_mine"}, [](auto& u) { return u.CrystalMine().currentStorage == 40; }},
      {ItemType::TimeEndSalebundleChampion, 0, 99, {"shop_data"}, {}, [](auto& u) { return u.ShopData().TimeRemainSalebundleChampion() == 99; }},
      {ItemType::ResetBackupRestore, 0, 0, {"daily_data"}, {"daily_data"}, [](auto& u) { return u.Daily().BackupRestore().number_restore == 0; }},
      {ItemType::SaleBundle, 0, 5, {}, {}, [](auto&) { return true; }},
      {ItemType::RewardVideo, 0, 5, {}, {}, [](auto&) { return true; }},
      {ItemType::None, 0, 5, {}, {}, [](auto&) { return true; }},
      {static_cast<ItemType>(77), 0, 5, {}, {}, [](auto&) { return true; }},
  };
  for (bool flag : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (flag ? " saving" : " not saving"));
      // Each case needs the starting profile, because the effects compare totals: without the
      // reset the second Gem pass would end at 40 instead of 70. The store is emptied before
      // Load() so that nothing from the previous case is read back.
      Data::BaseUser::ResetInstance();
      store_.DeleteAll();
      Load();
      const auto row = Row(c.type, c.id, c.quantity);
      // With the flag off, four types still write their section: the two mine rewards, the
      // encyclopedia unlock and the backup reset. The comparison covers the whole set, so an extra
      // save fails as well as a missing one.
      EXPECT_EQ(Saved([&] { RewardUtils::AddData(&row, flag); }), flag ? c.saved : c.savedAlways);
      EXPECT_TRUE(c.effect(User()));
    }
  }
}

TEST_F(RewardTest, HugeQuantitiesNeverWrap) {
  // The largest int plus any count already held would overflow, so the sum has to stop at the
  // maximum.
  const auto row = Row(ItemType::Power, 0, std::numeric_limits<int>::max());
  RewardUtils::AddData(&row, true);
  EXPECT_EQ(User().InfoData().Items[0].Quantity, std::numeric_limits<int>::max());
  // Levels stop at 30 long before the int range matters, but adding the quantity to the level
  // first would already overflow.
  const auto levels = Row(ItemType::UpLevelHero, 0, std::numeric_limits<int>::max());
  RewardUtils::AddData(&levels, true);
  EXPECT_EQ(User().InfoData().Heroes[0].Level, 30);
}

TEST_F(RewardTest, LevelRewardSetsTheExperienceOfTheStepAndStopsAtTheLimit) {
  class Experience final : public IHeroRules {
   public:
    // Grows steeply enough that neighbouring levels can't be confused: level 29 gives 2 * 30^4 =
    // 1,620,000, level 30 gives 1,847,042. Both are whole numbers a float holds exactly, so the
    // test can compare with EXPECT_EQ.
    float GetExpHeroUpLevel(int level) const override { return 2.0f * (level + 1) * (level + 1) * (level + 1) * (level + 1); }
    int RuneSortInData(const Data::RuneItem*, const Data::RuneItem*) const override { return 0; }
  } rules;
  Data::HeroItem& hero = User().InfoData().Heroes[0];
  // One step below the limit with a reward of three levels: 29 + 3 would be 32, and the hero must
  // stop at 30.
  hero.Level = 29;
  hero.Exp = 5;
  const auto row = Row(ItemType::UpLevelHero, 0, 3);
  RewardUtils::AddData(&row, false);
  EXPECT_EQ(hero.Level, 30);
  EXPECT_EQ(hero.Exp, 5);  // no rules registered: experience unchanged
  hero.Level = 29;
  // The same reward again, now with rules to ask. The expected experience is the value for level
  // 29, the step that leads to 30, not the value for the level reached.
  ProfileHooks::heroes = &rules;
  RewardUtils::AddData(&row, false);
  EXPECT_EQ(hero.Exp, 2.0f * 30 * 30 * 30 * 30);
}

TEST_F(RewardTest, RuneItemsBecomeRunesAndAreCappedByTheBagMaximum) {
  // Kind -1 asks for a random kind for each rune, and the quantity 3 becomes three separate runes
  // in the bag.
  Data::RuneItem random(-1, 3, static_cast<int>(ItemType::Rune), 2, 0);
  RewardUtils::AddData(&random, false, false);
  // A reference, so the size checks further down see the runes added later.
  const auto& bag = User().Accessories().RuneData().Runes();
  ASSERT_EQ(bag.size(), 3u);
  for (const auto& rune : bag) {
    EXPECT_GE(rune->Id, 0);
    EXPECT_LT(rune->Id, kRuneKindCount);
    EXPECT_EQ(rune->Star, 2);
  }
  // Stored although the flag was off: a rune gift saves the bag by itself.
  EXPECT_TRUE(store_.Has("assetsory_data"));

  // One reward adds at most 100 runes, so a million on top of the 3 already held gives 103.
  Data::RuneItem flood(1, 1000000, static_cast<int>(ItemType::Rune), 0, 0);
  RewardUtils::AddData(&flood, false, true);
  EXPECT_EQ(bag.size(), 103u);
  EXPECT_TRUE(Logged("runes is cut to 100"));

  // The type number says rune but the object is a plain BaseItem without star or level, so it must
  // be turned down with a log line instead of being read as a RuneItem.
  Data::BaseItem notRune(1, 1, static_cast<int>(ItemType::Rune));
  RewardUtils::AddData(&notRune, false, true);
  EXPECT_TRUE(Logged("[Data] Info AddData type rune type fail"));
  RewardUtils::AddData(static_cast<const Data::BaseItem*>(nullptr), false, true);
  EXPECT_TRUE(Logged("Reward is null"));
}

TEST_F(RewardTest, SpecialItemGivesItsRuneGift) {
  ProfileServices::Install();
  // For this item the quantity selects the kind and is not a count: 4 gives a single rune of kind
  // 4 with five stars.
  const auto row = Row(ItemType::SpecialItem, static_cast<int>(SpecialItemType::Rune5Star), 4);
  RewardUtils::AddData(&row, false);
  const auto& bag = User().Accessories().RuneData().Runes();
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag[0]->Id, 4);
  EXPECT_EQ(bag[0]->Star, 5);
  EXPECT_TRUE(store_.Has("assetsory_data"));
}

TEST_F(RewardTest, ClearDataRebuildsTheProfileFromTheEmptiedStore) {
  // The 900 gems are saved first, so the wipe has to remove them from the store as well as from
  // memory.
  User().MoneyData().SetGem(900);
  User().MoneyData().SaveData();
  store_.SetString("tournament_config_local", "{}");
  const auto row = Row(ItemType::ClearData, 0, 0);
  RewardUtils::AddData(&row, true);
  EXPECT_FALSE(store_.Has("tournament_config_local"));
  EXPECT_EQ(User().MoneyData().Gem(), 100);
  // Saving after the wipe shows that no old section is left to write its 900 gems back. User() is
  // asked again each time because the profile has been rebuilt.
  User().SaveData();
  EXPECT_EQ(store_.GetString("money").find("900"), std::string::npos);
}

TEST_F(RewardTest, TournamentEnergyNeedsALogin) {
  const auto row = Row(ItemType::TournamentEnergy, 0, 2);
  RewardUtils::AddData(&row, true);
  EXPECT_TRUE(Logged("social/require_login"));
}

TEST_F(RewardTest, CurrencyBarsFollowUpdateData) {
  engine::GameObject& bar = engine_.CreateObject("bar");
  // Kept inactive while the labels are assigned, so the component first becomes active with both
  // of them in place.
  bar.SetActive(false);
  engine::Text& gems = engine_.CreateObject("gems", &bar).AddComponent<engine::Text>();
  engine::Text& stars = engine_.CreateObject("stars", &bar).AddComponent<engine::Text>();
  Data::GameData& view = bar.AddComponent<Data::GameData>();
  view.lbGem = &gems;
  view.lbStar = &stars;
  // Becoming active fills the labels at once, before any currency has changed.
  bar.SetActive(true);
  EXPECT_EQ(gems.text(), "100");
  EXPECT_EQ(stars.text(), "0/0");
  const auto row = Row(ItemType::Gem, 0, -30);
  // The bar follows the value in memory, so it moves even though the flag leaves the money
  // unsaved.
  RewardUtils::AddData(&row, false);
  EXPECT_EQ(gems.text(), "70");
  User().MoneyData().SetGem(12.5f);
  EXPECT_EQ(gems.text(), "12.5");
  // An inactive bar stops listening: the gems drop to 1 while the label keeps 12.5.
  bar.SetActive(false);
  User().MoneyData().SetGem(1);
  EXPECT_EQ(gems.text(), "12.5");
}

}  // namespace
