// The rune rules: bonus and set texts, the random star at its boundaries,
// summoning from the chest rows, bag room, the bag expansion offer and its
// price, and the two rune orders.
#include <algorithm>

#include "RuneRulesWorld.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/profile/runes/RuneSort.h"
#include "game/profile/runes/RuneUtils.h"

namespace {

using Data::RuneItem;

// Checks the rune rules in RuneUtils and the two sort orders against worked values. Text, star and
// sorting tests compare tables of inputs with exact results. Summoning tests swap in their own
// chest rows and seed the random numbers. The expansion tests boot the scenes, answer the buy
// question by tapping, and then compare callback, gems and bag limit, because an offer must change
// all of them or none.
class RuneUtilsTest : public RuneRulesWorld {
 protected:
  RuneUtilsTest() {
    // Limits the tests below calculate with: summoned stars end at 4, and expansion steps are
    // counted from 40 slots up to 200.
    build_.LimitMaxStarRune = 4;
    build_.LimitMaxEnhanceRune = 15;
    build_.InitialInventory = 40;
    build_.LimitMaxInventory = 200;
  }
  static std::string Name(RuneValueType type) { return LocalizeUtils::GetRuneValueName(static_cast<int>(type)); }
};

TEST_F(RuneUtilsTest, BonusTextsSignTheirUnitsAndColourOnlyTheNumber) {
  const struct {
    RuneValueItem value;
    const char* color;
    std::string text;
  } cases[] = {
      {{0.05f, true, RuneValueType::ATTACK_DAMAGE}, "", Name(RuneValueType::ATTACK_DAMAGE) + " +5.00%"},
      {{12.5f, false, RuneValueType::HP}, "", Name(RuneValueType::HP) + " +12.50"},
      {{1.5f, false, RuneValueType::RESPAWN_TIME}, "", Name(RuneValueType::RESPAWN_TIME) + " -1.50s"},
      {{0.1f, true, RuneValueType::SKILL_COOLDOWN}, "", Name(RuneValueType::SKILL_COOLDOWN) + " -10.00%"},
      {{0.05f, true, RuneValueType::CRIT_RATE}, "#00FF00FF",
       Name(RuneValueType::CRIT_RATE) + "<color=#00FF00FF> +5.00%</color>"},
      {{2, false, RuneValueType::RESPAWN_TIME}, "#00FF00FF",
       Name(RuneValueType::RESPAWN_TIME) + "<color=#00FF00FF> -2.00</color>s"},
      {{0.2f, true, RuneValueType::SKILL_COOLDOWN}, "red", Name(RuneValueType::SKILL_COOLDOWN) + "<color=red> -20.00%</color>"},
      {{3, false, RuneValueType::NONE}, "", " +3.00"},
  };
  // Percent values are multiplied by 100, so 0.05 reads 5.00%. Respawn time and cooldown take a
  // minus because the bonus shortens them. With a colour, the percent sign lies inside the tag but
  // the "s" of seconds outside it.
  for (const auto& c : cases) EXPECT_EQ(RuneUtils::GetDetails(c.value, c.color), c.text);
  // Expected texts use the same name lookup, so empty names on both sides would match unnoticed
  // without this check.
  EXPECT_FALSE(Name(RuneValueType::ATTACK_DAMAGE).empty());
}

TEST_F(RuneUtilsTest, SetTextsUseTheShortestNumberAndTheBaseWordWhereItFits) {
  const std::string base = LocalizeUtils::GetText("rune/base_name");
  const struct {
    RuneValueItem value;
    std::string text;
  } cases[] = {
      {{0.1f, true, RuneValueType::ATTACK_DAMAGE}, "+10% " + base + " " + Name(RuneValueType::ATTACK_DAMAGE)},
      {{2.5f, false, RuneValueType::DEFENSE}, "+2.5% " + base + " " + Name(RuneValueType::DEFENSE)},
      {{0.03f, true, RuneValueType::CRIT_RATE}, "+3%  " + Name(RuneValueType::CRIT_RATE)},
      {{0.03f, true, RuneValueType::LIFE_STEAL}, "+3%  " + Name(RuneValueType::LIFE_STEAL)},
      {{0.05f, true, RuneValueType::SKILL_COOLDOWN}, "-5%  " + Name(RuneValueType::SKILL_COOLDOWN)},
      {{1, false, RuneValueType::RESPAWN_TIME}, "-1s  " + Name(RuneValueType::RESPAWN_TIME)},
  };
  // Whole numbers lose their decimals: 0.1 reads +10%. The flat defense value still gets a percent
  // sign but is not multiplied, so 2.5 reads +2.5%. Where the base word doesn't fit, its place
  // stays empty and two spaces remain.
  for (const auto& c : cases) EXPECT_EQ(RuneUtils::GetDetailsSet(c.value), c.text);
  // Shows that the lookup found a real text and did not hand back the key itself.
  EXPECT_NE(base, "rune/base_name");
}

TEST_F(RuneUtilsTest, RandomStarAtEachBoundary) {
  // The last rate belongs to the highest star allowed, so this limit decides which star every rate
  // stands for.
  build_.LimitMaxStarRune = 5;
  // Rates are added up from the back: up to 5 gives star 5, up to 5 + 15 = 20 star 4, up to 50
  // star 3 and up to 100 star 2. A draw equal to a sum still belongs to the higher star.
  const std::vector<float> rates{50, 30, 15, 5};
  const struct {
    float r;
    int star;
  } cases[] = {{0, 5}, {5, 5}, {5.01f, 4}, {20, 4}, {20.01f, 3}, {50, 3}, {50.01f, 2}, {99.99f, 2}};
  for (const auto& c : cases) EXPECT_EQ(RuneUtils::RandomRuneStar(rates, c.r), c.star) << "r " << c.r;
  // Rates short of 100: a draw above their sum gives star 0.
  EXPECT_EQ(RuneUtils::RandomRuneStar({10, 10}, 15), 4);
  EXPECT_EQ(RuneUtils::RandomRuneStar({10, 10}, 30), 0);
  // More rates than stars: the first ones map below star 0, which reads as 0.
  const std::vector<float> seven(7, 10.0f);
  // Seven rates of 10 count down from star 5: a draw of 45 falls in the fifth step, star 1, and 55
  // in the sixth, star 0. 65 falls in the seventh, which would be star -1 and is returned as 0.
  EXPECT_EQ(RuneUtils::RandomRuneStar(seven, 55), 0);
  EXPECT_EQ(RuneUtils::RandomRuneStar(seven, 65), 0);
  EXPECT_EQ(RuneUtils::RandomRuneStar(seven, 45), 1);
  EXPECT_EQ(RuneUtils::RandomRuneStar(nullptr), 0);
  EXPECT_EQ(RuneUtils::RandomRuneStar(std::vector<float>{}, 0), 0);
}

TEST_F(RuneUtilsTest, SummonDrawsFromRowZeroForOneRuneAndRowOneForMore) {
  // A fixed seed makes the draws repeat from run to run.
  RandomUtils::Seed(41);
  // Row 0 always gives the top star, row 1 the one below it.
  SetSummonRows("id;quantity;price;spent_type;rate\n0;1;100;0;100\n1;10;900;0;100@0\n");
  // A single rate belongs to the top star, which the fixture sets to 4.
  const auto one = RuneUtils::SummonRune(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]->Star, 4);
  // Row 1 has two rates, for stars 3 and 4 in that order, and the whole 100 is on star 3.
  const auto ten = RuneUtils::SummonRune(10);
  ASSERT_EQ(ten.size(), 10u);
  std::vector<int> kinds;
  for (const auto& rune : ten) {
    EXPECT_EQ(rune->Star, 3);
    EXPECT_EQ(rune->Type, 12);
    EXPECT_EQ(rune->Quantity, 1);
    EXPECT_EQ(rune->Level, 0);
    // Summoning only creates the runes. A unique id is assigned when a rune is added to the bag.
    EXPECT_EQ(rune->UId(), 0);
    EXPECT_GE(rune->Id, 0);
    EXPECT_LE(rune->Id, 9);
    kinds.push_back(rune->Id);
  }
  EXPECT_GT(std::set<int>(kinds.begin(), kinds.end()).size(), 1u) << "kinds are drawn per rune";
  // A star passed in replaces the draw but still obeys the limit, so 9 comes down to 4.
  for (const auto& rune : RuneUtils::SummonRune(3, 9)) EXPECT_EQ(rune->Star, 4) << "a given star is kept in range";
  EXPECT_TRUE(RuneUtils::SummonRune(0).empty());
  EXPECT_EQ(Bag().NumberBagCurrent(), 0) << "summoned runes are not in the bag";

  SetSummonRows("id;quantity;price;spent_type;rate\n0;1;100;0;100\n");
  EXPECT_TRUE(RuneUtils::SummonRune(10).empty()) << "no row 1";
}

TEST_F(RuneUtilsTest, RandomKindsCoverAllTenAndNothingElse) {
  RandomUtils::Seed(7);
  std::set<int> seen;
  // With ten equal kinds, 500 draws miss a given one with a chance of about 0.9^500, so a kind
  // that doesn't appear points to the range and not to bad luck.
  for (int i = 0; i < 500; ++i) seen.insert(static_cast<int>(RuneUtils::RandomRuneType()));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(RuneUtilsTest, BagRoomCountsOnlyRunesOutsideTheSetInUse) {
  Bag().SetLimitNumber(3);
  Add(0);
  auto worn = Add(1);
  Add(2);
  // True means there is room, the reverse of RuneData::CheckLimitNumber. Three loose runes fill
  // the limit of 3.
  EXPECT_FALSE(RuneUtils::CheckInventoryLimit(1));
  Bag().EquipRune(worn, 0, 0);
  // With one rune worn, 2 loose ones plus 1 fit exactly, while 2 plus 2 do not.
  EXPECT_TRUE(RuneUtils::CheckInventoryLimit(1));
  EXPECT_FALSE(RuneUtils::CheckInventoryLimit(2));
  Bag().SetSetsIndex(1);
  EXPECT_FALSE(RuneUtils::CheckInventoryLimit(1)) << "worn only in another set";
}

TEST_F(RuneUtilsTest, ExpansionPriceGrowsPerBoughtStepAndNeverPassesTheLargestBag) {
  // The shipped row 0: 50 gems for 5 slots, 10 gems more per bought step.
  Boot();
  Money().SetGem(10000);
  const struct {
    int limit, price, after;
  } cases[] = {{40, 50, 45}, {30, 50, 35}, {45, 60, 50}, {60, 90, 65}, {197, 360, 200}};
  // Steps are the whole fives above 40: 60 slots are 4 steps, 50 + 4 * 10 = 90 gems. 197 is 31
  // steps, 360 gems, and the bag stops at 200 instead of 202 at the full price. Below 40, as with
  // 30, no step counts.
  for (const auto& c : cases) {
    Bag().SetLimitNumber(c.limit);
    const float before = Money().Gem();
    int calls = 0;
    bool bought = false;
    RuneUtils::ExpandRuneBag([&](bool ok) { ++calls, bought = ok; }, false);
    // The question has to be open before its text can be searched for the price.
    Run(0.4);
    EXPECT_NE(AllText("RequireBuyItemScene").find(std::to_string(c.price) + " gems for 5"), std::string::npos)
        << AllText("RequireBuyItemScene");
    AnswerBuy(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(bought);
    EXPECT_EQ(Bag().LimitNumber(), c.after) << "from " << c.limit;
    EXPECT_FLOAT_EQ(before - Money().Gem(), static_cast<float>(c.price)) << "from " << c.limit;
  }
  EXPECT_TRUE(store_.Has("assetsory_data"));
}

TEST_F(RuneUtilsTest, TwoOpenOffersAnsweredYesTestTheLargestBagAgain) {
  Boot();
  Money().SetGem(10000);
  Bag().SetLimitNumber(195);
  std::vector<bool> answers;
  // Both offers open at 195 slots, before either is answered, so each is made while there is still
  // room for 5 more.
  RuneUtils::ExpandRuneBag([&](bool ok) { answers.push_back(ok); }, true);
  RuneUtils::ExpandRuneBag([&](bool ok) { answers.push_back(ok); }, true);
  AnswerBuy(true);
  AnswerBuy(true);
  // The first yes reaches 200. The second must test the limit again on the answer, report false
  // and take no gems, so only one price of 360 is paid.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(Bag().LimitNumber(), 200);
  EXPECT_FLOAT_EQ(Money().Gem(), 10000.0f - (50 + 31 * 10));
}

TEST_F(RuneUtilsTest, RefusedOffersChargeNothing) {
  Boot();
  int calls = 0;
  // Starts as true, so the first false can only come from the callback.
  bool bought = true;
  auto record = [&](bool ok) { ++calls, bought = ok; };

  Bag().SetLimitNumber(200);  // at the largest bag, even with few runes
  RuneUtils::ExpandRuneBag(record, false);
  Run(0.3);
  EXPECT_TRUE(Showing("NotifyPopupScene"));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(bought);
  // Closes the notice, so that the next question is the topmost popup and gets the tap.
  Stack().CloseAllPopUp();
  Run(0.3);

  Bag().SetLimitNumber(40);
  Money().SetGem(10);  // short: the shop prompt, nothing taken
  RuneUtils::ExpandRuneBag(record, false);
  // Even a yes can't buy here: 10 gems don't cover the 50, so the callback reports false and the
  // shop prompt opens.
  AnswerBuy(true);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(bought);
  EXPECT_TRUE(Showing("RequirePopupScene"));
  EXPECT_EQ(Bag().LimitNumber(), 40);
  EXPECT_FLOAT_EQ(Money().Gem(), 10.0f);
  Stack().CloseAllPopUp();
  Run(0.3);

  Money().SetGem(1000);
  RuneUtils::ExpandRuneBag(record, false);
  AnswerBuy(false);
  // Callers can't rely on the callback to learn that the player declined.
  EXPECT_EQ(calls, 2) << "a no answer calls nothing back";
  EXPECT_EQ(Bag().LimitNumber(), 40);

  // Slots without a price are not offered.
  SetSummonRows("id;quantity;price;spent_type;rate;expand;expand_number;item_chance;expand_increment\n"
                "0;1;100;0;100;0@0@0;0@5@12;;10\n");
  RuneUtils::ExpandRuneBag(record, false);
  Run(0.4);
  EXPECT_FALSE(Showing("RequireBuyItemScene"));
  // The callback runs a third time without a question. The count matters here, since bought was
  // already false.
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(bought);
  EXPECT_TRUE(Logged("expansion has no price"));
  EXPECT_FLOAT_EQ(Money().Gem(), 1000.0f);
}

TEST_F(RuneUtilsTest, BothOrders) {
  auto rune = [](int kind, int star, int level) { return RuneItem(kind, 1, 12, star, level); };
  const struct {
    RuneItem a, b;
    int bag, stored;
  } cases[] = {
      {rune(0, 3, 0), rune(9, 2, 9), -1, -1},  // the higher star first in both
      {rune(5, 2, 0), rune(3, 2, 9), -1, 1},   // bag: kind before level; stored: level before kind
      {rune(3, 2, 4), rune(3, 2, 1), -1, -1},
      {rune(3, 2, 1), rune(3, 2, 1), 0, 0},
  };
  // In the second row the bag puts the higher kind 5 before 3, giving -1, whereas the stored order
  // looks at level first and puts level 9 before 0, giving 1. The bag order is also compared with
  // its sides swapped, where the sign must flip.
  for (const auto& c : cases) {
    EXPECT_EQ(RuneSort::Compare(&c.a, &c.b), c.bag);
    EXPECT_EQ(RuneSort::Compare(&c.b, &c.a), -c.bag);
    EXPECT_EQ(RuneSortInData::Compare(&c.a, &c.b), c.stored);
  }
  const RuneItem one = rune(0, 0, 0);
  // A null on either side gives 1, so these results do not mirror each other as those for real
  // runes do.
  EXPECT_EQ(RuneSort::Compare(nullptr, &one), 1);
  EXPECT_EQ(RuneSort::Compare(&one, nullptr), 1);
  EXPECT_EQ(RuneSortInData::Compare(nullptr, nullptr), 1);
}

}  // namespace
