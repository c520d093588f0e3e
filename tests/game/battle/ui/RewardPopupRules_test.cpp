// The result popup's rules: star layouts, gem counts, the reports measured
// against the map's stars from before the result, and the video bonus paid
// at most once.
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "game/battle/ui/RewardPopupRules.h"
#include "support/battle/FakeProfile.h"

namespace {

using Gameplay::DifficultyType;
using Gameplay::RewardGamePlayData;
using Gameplay::RewardPopupRules;
using Gameplay::RewardVideoBonus;
using Outcome = RewardVideoBonus::Outcome;

// Checks the result popup's rules by plain calls, without a scene, apart from the last test, which
// plays a battle to see what the controller records. The limits 3 and 6 passed to the rules split
// a map's stars by difficulty: 1 to 3 normal, 4 to 6 nightmare, 7 to 9 hell. RewardVideoBonus is a
// small state machine in which each answer needs a press before it.
TEST(RewardPopupRulesTest, StarLayoutForOneToNine) {
  struct Case {
    int stars;
    bool fake;
    int shown, star, background;
  } cases[] = {{1, false, 1, 0, 0}, {3, false, 3, 0, 0}, {4, true, 1, 1, 0}, {5, true, 2, 1, 0},
               {6, true, 3, 1, 0},  {7, true, 1, 2, 1},  {8, true, 2, 2, 1},  {9, true, 3, 2, 1},
               {0, false, 0, 0, 0}, {-2, false, 0, 0, 0}};
  for (const Case& c : cases) {
    // The stars shown are those above the limit passed: 5 gives 5 - 3 = 2 with picture 1, and 8
    // gives 8 - 6 = 2 with picture 2 on background 1. Zero and negative counts show none.
    const Gameplay::StarLayout l = RewardPopupRules::LayOutStars(c.stars, 3, 6);
    EXPECT_EQ(l.showFake, c.fake) << c.stars;
    EXPECT_EQ(l.shown, c.shown) << c.stars;
    EXPECT_EQ(l.starPicture, c.star) << c.stars;
    EXPECT_EQ(l.backgroundPicture, c.background) << c.stars;
  }
}

TEST(RewardPopupRulesTest, GemCounts) {
  EXPECT_EQ(RewardPopupRules::GemCountSteps(0), std::vector<std::string>{"+0"});
  const auto seven = RewardPopupRules::GemCountSteps(7);
  // Ten steps of a tenth, cut to whole gems, and then the exact amount. For 7 the step is 7 / 10 =
  // 0, so the text stays at "+0" until the last; for 150 it is 15.
  ASSERT_EQ(seven.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(seven[static_cast<size_t>(i)], "+0");
  EXPECT_EQ(seven.back(), "+7");
  const auto many = RewardPopupRules::GemCountSteps(150);
  ASSERT_EQ(many.size(), 11u);
  EXPECT_EQ(many[1], "+15");
  EXPECT_EQ(many[9], "+135");
  EXPECT_EQ(many.back(), "+150");
}

TEST(RewardPopupRulesTest, ReportsCompareTheStarsFromBeforeTheResult) {
  RewardGamePlayData won;
  won.isVictory = true;
  won.mapId = 0;
  won.numberStar = 3;
  won.previousStar = 0;  // the profile already holds 3 by now
  EXPECT_TRUE(RewardPopupRules::IsFirstVictory(won, DifficultyType::NORMAL, 3, 6));
  EXPECT_TRUE(RewardPopupRules::IsTutorialComplete(won));
  won.previousStar = 2;
  EXPECT_FALSE(RewardPopupRules::IsFirstVictory(won, DifficultyType::NORMAL, 3, 6));
  EXPECT_FALSE(RewardPopupRules::IsTutorialComplete(won));
  // First victories count per difficulty: 2 earlier stars are a normal win already, but none on
  // nightmare. In the same way, the 5 below rules out nightmare and leaves hell open.
  EXPECT_TRUE(RewardPopupRules::IsFirstVictory(won, DifficultyType::NIGHTMARE, 3, 6));
  won.previousStar = 5;
  EXPECT_FALSE(RewardPopupRules::IsFirstVictory(won, DifficultyType::NIGHTMARE, 3, 6));
  EXPECT_TRUE(RewardPopupRules::IsFirstVictory(won, DifficultyType::HELL, 3, 6));
  won.previousStar = -1;  // a record from elsewhere
  EXPECT_FALSE(RewardPopupRules::IsFirstVictory(won, DifficultyType::NORMAL, 3, 6));

  EXPECT_TRUE(RewardPopupRules::CountsAsFailedPlay(DifficultyType::NORMAL, 0, 3));
  EXPECT_FALSE(RewardPopupRules::CountsAsFailedPlay(DifficultyType::NORMAL, 2, 3));
  // A nightmare play counts as failed when the map stands at exactly 3 stars, all normal ones and
  // none from nightmare; 0 and 5 do not count.
  EXPECT_TRUE(RewardPopupRules::CountsAsFailedPlay(DifficultyType::NIGHTMARE, 3, 3));
  EXPECT_FALSE(RewardPopupRules::CountsAsFailedPlay(DifficultyType::NIGHTMARE, 0, 3));
  EXPECT_FALSE(RewardPopupRules::CountsAsFailedPlay(DifficultyType::NIGHTMARE, 5, 3));
}

TEST(RewardVideoBonusTest, PaysAtMostOnceAndOnlyAfterAPress) {
  RewardVideoBonus bonus;
  EXPECT_EQ(bonus.Answer(2), Outcome::Nothing);  // nobody asked
  ASSERT_TRUE(bonus.Press());
  EXPECT_FALSE(bonus.CanPress());
  EXPECT_FALSE(bonus.Press());  // a second press before the answer shows no second video
  // Answers 0 and 1 pay nothing and make the bonus pressable again, which the next Press relies
  // on.
  EXPECT_EQ(bonus.Answer(0), Outcome::NoVideo);
  ASSERT_TRUE(bonus.Press());
  EXPECT_EQ(bonus.Answer(1), Outcome::Skipped);
  ASSERT_TRUE(bonus.Press());
  EXPECT_EQ(bonus.Answer(7), Outcome::Nothing);
  EXPECT_TRUE(bonus.CanPress());  // an unknown answer leaves it pressable
  ASSERT_TRUE(bonus.Press());
  EXPECT_EQ(bonus.Answer(2), Outcome::Grant);
  // Granting is final: a repeated answer pays nothing and no further press is accepted.
  EXPECT_EQ(bonus.Answer(2), Outcome::Nothing);
  EXPECT_FALSE(bonus.Press());
  EXPECT_TRUE(bonus.granted());
}

class ResultRecordTest : public BattleWorld {
 protected:
  battle_fakes::FakeProfile profile;
};

TEST_F(ResultRecordTest, CarriesTheMapsStarsFromBeforeTheProfileUpdate) {
  // Map 0 starts with one star, a value that differs from both 0 and the new 3.
  profile.mapStars = {{0, 1}};
  Play(0);
  ASSERT_TRUE(Controller()->IsSetUp());
  Controller()->SetLastEnemy();
  Seconds(3);
  ASSERT_EQ(screens.Count("PopUp RewardPopupScene"), 1);
  // The profile is already updated while the result still says 1, so the old count was taken
  // before the update.
  EXPECT_EQ(profile.mapStars[0], 3);
  const auto* result = Controller()->Result();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->previousStar, 1);
}

}  // namespace
