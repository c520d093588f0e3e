// The rune inventory: unique ids, equipping across sets, the bag view and
// HasEquip, limits, composing, enhancing, set bonuses and older saves.
#include <limits>

#include "ProfileTestSupport.h"
#include "game/config/meta/ItemType.h"
#include "game/profile/runes/Accessory.h"

namespace {

using Data::RuneItem;
using Data::RuneItemRef;

// Drives the rune inventory through its own interface and through stored JSON that is loaded back.
// Add() puts a rune in the bag and hands out the same shared object, so a test can watch its id,
// star and worn mark change after later calls. Worn state belongs to a set, a hero and a slot, and
// SetSetsIndex selects the set that equipping, the bag view and the limit refer to. Tests of
// stored data write the JSON first, then reset the profile instance and load again.
class RuneTest : public ProfileTest {
 protected:
  RuneTest() { Load(); }
  Data::RuneData& Bag() { return User().Accessories().RuneData(); }
  // AddRune assigns the unique id, so the id is valid only after this call. Caller and bag share
  // ownership, which keeps a rune readable after it has left the bag.
  RuneItemRef Add(int kind, int star = 0, int level = 0) {
    auto rune = std::make_shared<RuneItem>(kind, 1, static_cast<int>(ItemType::Rune), star, level);
    Bag().AddRune(rune);
    return rune;
  }
  std::vector<int64_t> ViewIds() {
    std::vector<int64_t> ids;
    // GetRunes does more than read: it rebuilds the view without the runes worn in the current set
    // and refreshes each HasEquip mark. Calling ViewIds() therefore changes what a later HasEquip
    // returns.
    for (const auto& rune : Bag().GetRunes()) ids.push_back(rune->UId());
    return ids;
  }
};

TEST_F(RuneTest, UniqueIdsAreNeverReused) {
  RuneItemRef a = Add(0), b = Add(1), c = Add(2);
  EXPECT_EQ(a->UId(), 0);
  EXPECT_EQ(c->UId(), 2);
  EXPECT_EQ(Bag().RuneUId(), 3);
  // Leaves a gap at id 1. The next rune must take 3, since a reused id could make it pass for the
  // removed one.
  Bag().RemoveRune(b.get());
  EXPECT_EQ(Add(3)->UId(), 3);
}

TEST_F(RuneTest, StoredNextIdBelowTheBagIsRaised) {
  // The stored next id is 3, yet a rune already holds 41. Loading has to raise the counter to 41 +
  // 1 = 42, or new runes would run into ids in use.
  store_.SetString("assetsory_data", R"({"0":{"4":[{"i":1,"5":41},{"i":2,"5":7}],"5":3}})");
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(Bag().RuneUId(), 42);
  EXPECT_EQ(Add(0)->UId(), 42);
}

TEST_F(RuneTest, AtTheTopOfTheIdRangeNewRunesTakeIdsNoRuneHolds) {
  // A worn id (1) counts as held even when its rune is missing from the bag.
  store_.SetString(
      "assetsory_data",
      R"({"0":{"4":[{"i":1,"5":0},{"i":2,"5":9223372036854775807}],"5":3,"3":{"4":{"1":[{"0":1,"1":2}]}}}})");
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(Bag().RuneUId(), std::numeric_limits<int64_t>::max());
  // The counter can't go past the largest int64, so the lowest free id is searched instead: 0 is
  // in the bag and 1 is worn, which leaves 2, and then 3 for the next rune.
  EXPECT_EQ(Add(0)->UId(), 2);
  EXPECT_EQ(Add(0)->UId(), 3);
  EXPECT_EQ(Bag().RuneUId(), std::numeric_limits<int64_t>::max());
}

TEST_F(RuneTest, EquipReplacesTheSlotAndHasEquipFollowsTheBagView) {
  RuneItemRef a = Add(0), b = Add(1);
  Bag().EquipRune(a, 4, 2);
  // The same hero and slot, so b pushes a out.
  Bag().EquipRune(b, 4, 2);
  EXPECT_EQ(Bag().GetHeroRune(4, 2), b);
  EXPECT_TRUE(a->HasEquip());  // until the view is rebuilt
  EXPECT_EQ(ViewIds(), (std::vector<int64_t>{a->UId()}));
  EXPECT_FALSE(a->HasEquip());
  EXPECT_TRUE(b->HasEquip());
}

TEST_F(RuneTest, RuneWornInAnotherSetStaysMarked) {
  RuneItemRef a = Add(0);
  Bag().EquipRune(a, 4, 0);
  // Set 1 has nothing equipped, so a shows up in its view, while the mark still tells that set 0
  // wears it.
  Bag().SetSetsIndex(1);
  EXPECT_EQ(ViewIds(), (std::vector<int64_t>{a->UId()}));
  EXPECT_TRUE(a->HasEquip());
  EXPECT_EQ(Bag().GetSetsRuneEquip(a.get()), (std::vector<int>{0}));
  EXPECT_TRUE(store_.Has("assetsory_data"));
  Bag().UnEquipRuneAllSet(a.get());
  EXPECT_TRUE(Bag().GetSetsRuneEquip(a.get()).empty());
}

TEST_F(RuneTest, LimitCountsOnlyRunesNotWornInTheCurrentSet) {
  Bag().SetLimitNumber(30);
  std::vector<RuneItemRef> runes;
  for (int i = 0; i < 30; ++i) runes.push_back(Add(i % 10));
  // True means there is no room: 30 loose runes plus 1 exceed 30. Wearing six leaves 24 + 1, which
  // fits, though the bag still holds all 30.
  EXPECT_TRUE(Bag().CheckLimitNumber(1));
  for (int slot = 0; slot < 6; ++slot) Bag().EquipRune(runes[slot], 2, slot);
  EXPECT_FALSE(Bag().CheckLimitNumber(1));
  EXPECT_EQ(Bag().NumberBagCurrent(), 30);
}

TEST_F(RuneTest, ComposeTakesUnwornRunesOfTheKindAndStar) {
  // Three runes qualify as material; worn has the right kind and star but is equipped, and other
  // has the wrong star.
  RuneItemRef first = Add(3, 2, 4), worn = Add(3, 2), second = Add(3, 2), other = Add(3, 1), third = Add(3, 2);
  Bag().EquipRune(worn, 1, 0);
  first->EnhanceRatioBonus = 1.5f;
  const auto material = Bag().GetListCompose(first);
  EXPECT_EQ(material, (std::vector<RuneItemRef>{first, second, third}));
  // The first rune is raised in place and the other two materials are used up, so 5 runes become
  // 3. Level and enhance bonus start again from 0.
  RuneItemRef result = Bag().ComposeRune(first, material);
  EXPECT_EQ(result, first);
  EXPECT_EQ(first->Star, 3);
  EXPECT_EQ(first->Level, 0);
  EXPECT_EQ(first->EnhanceRatioBonus, 0);
  EXPECT_EQ(Bag().NumberBagCurrent(), 3);

  RuneItemRef top = Add(5, 5), top2 = Add(5, 5);
  // Five stars is the top, so composing must not lift the rune to six.
  Bag().ComposeRune(top, {top, top2});
  EXPECT_EQ(top->Star, 5);
  EXPECT_EQ(Bag().GetListCompose(other).size(), 1u);
}

TEST_F(RuneTest, Enhance) {
  // Level 10 is the limit. A failed try adds 0.5 to the bonus; a success clears the bonus but
  // can't raise the level further.
  RuneItem rune(0, 1, 12, 1, 10);
  rune.Enhance(false);
  EXPECT_EQ(rune.EnhanceRatioBonus, 0.5f);
  rune.Enhance(true);
  EXPECT_EQ(rune.Level, 10);
  EXPECT_EQ(rune.EnhanceRatioBonus, 0);
}

TEST_F(RuneTest, SetBonusGroupsFollowTheOrderPutOn) {
  // Slots deliberately disagree with the order of equipping. Put on as a, b, c, the first pair is
  // a and b, and c is left over; by slot number it would be b and c.
  RuneItemRef a = Add(2), b = Add(2), c = Add(2), other = Add(5);
  Bag().EquipRune(a, 0, 3);
  Bag().EquipRune(other, 0, 0);
  Bag().EquipRune(b, 0, 1);
  Bag().EquipRune(c, 0, 2);
  EXPECT_TRUE(Bag().IsSetBonus(a.get(), 2, 0));
  EXPECT_TRUE(Bag().IsSetBonus(b.get(), 2, 0));
  EXPECT_FALSE(Bag().IsSetBonus(c.get(), 2, 0));
  EXPECT_FALSE(Bag().IsSetBonus(a.get(), 2, 1));
}

TEST_F(RuneTest, CountsForQuests) {
  Bag().SetSetsIndex(3);
  // Three four-star runes on hero 2 and one on hero 5, all in set 3. The result is the best single
  // hero, 3, not the sum of 4.
  for (int slot = 0; slot < 3; ++slot) Bag().EquipRune(Add(slot, 4), 2, slot);
  Bag().EquipRune(Add(0, 4), 5, 0);
  // Back in set 0, where nothing is worn, the count for the current set is 0 while the count over
  // all sets still finds 3.
  Bag().SetSetsIndex(0);
  EXPECT_EQ(Bag().GetMaxNumberRunesAllSetAnyHero(4), 3);
  EXPECT_EQ(Bag().GetMaxNumberRuneSetCurren(4, 2), 0);
}

TEST_F(RuneTest, OlderLayoutIsConvertedAndLimitsApplied) {
  store_.SetString("assetsory_data", R"({"0":{"0":{"4":{"0":[{"i":1,"0":2},{"i":6,"0":9}]}},)"
                                     R"("1":[{"i":3,"0":1,"1":20}],"2":500,"11":[3]}})");
  Data::BaseUser::ResetInstance();
  Load();
  // Two worn runes and one loose one end up in a single bag of 3. The stored limit of 500 comes
  // down to 100.
  User().Accessories().RefreshData();
  EXPECT_EQ(Bag().NumberBagCurrent(), 3);
  EXPECT_EQ(Bag().GetHeroRune(4, 0)->Id, 1);
  EXPECT_EQ(Bag().GetHeroRune(4, 1)->Star, 5);  // clamped when added
  EXPECT_EQ(Bag().LimitNumber(), 100);
  EXPECT_EQ(Bag().GetSetIndexUnlockCurrent(), 3);
  EXPECT_TRUE(Bag().CheckUnlockRuneSet(0));
  EXPECT_TRUE(Bag().CheckUnlockRuneSet(1));
  User().Accessories().SaveData();
  EXPECT_EQ(store_.GetString("assetsory_data").find(R"("0":{"4")"), std::string::npos);
}

TEST_F(RuneTest, StoredStarAboveTheLimitIsLowered) {
  store_.SetString("assetsory_data", R"({"0":{"4":[{"i":1,"0":9,"1":40,"5":0}],"5":1}})");
  Data::BaseUser::ResetInstance();
  Load();
  // Refreshing is the step after which the limits must hold: star 9 becomes 5 and level 40 becomes
  // 10, each with a log line.
  User().Accessories().RefreshData();
  EXPECT_TRUE(Logged("Rune star is exceed max star, star=9"));
  EXPECT_TRUE(Logged("Rune level is exceed max level, level=40"));
  EXPECT_EQ(Bag().Runes()[0]->Star, 5);
  EXPECT_EQ(Bag().Runes()[0]->Level, 10);
}

TEST_F(RuneTest, ClearAllEmptiesTheViewButKeepsIds) {
  Bag().EquipRune(Add(0), 1, 0);
  Add(1);
  // Worn runes go too, but the id counter stays at 2, so ids from before the clearing are not
  // given out again.
  Bag().ClearAllRune();
  EXPECT_TRUE(Bag().GetRunes().empty());
  EXPECT_EQ(Bag().RuneUId(), 2);
  EXPECT_TRUE(Bag().GetHeroRunes(1).empty());
}

}  // namespace
