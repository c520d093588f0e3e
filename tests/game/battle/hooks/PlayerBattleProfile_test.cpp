// The end of a battle written into the player's real profile and read back
// after a restart.
#include <gtest/gtest.h>

#include "game/battle/flow/GamePlayUtils.h"
#include "game/battle/hooks/PlayerBattleProfile.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "support/battle/FakeModes.h"

namespace {

using Gameplay::StartGameData;

// Puts this fixture's own profile_ into the static BattleProfile::profile for one test, so
// GamePlayUtils::SetData writes through it into the profile that Load() brings up. The destructor
// clears the pointer before profile_ is destroyed, so no later test finds a dangling one.
class PlayerBattleProfileTest : public ProfileTest {
 protected:
  PlayerBattleProfileTest() { Gameplay::BattleProfile::profile = &profile_; }
  ~PlayerBattleProfileTest() override { Gameplay::BattleProfile::profile = nullptr; }
  Gameplay::PlayerBattleProfile profile_;
};

TEST_F(PlayerBattleProfileTest, ACampaignVictoryIsSavedWithItsStarsGemsAndHeroes) {
  Load();
  ASSERT_GT(User().InfoData().Maps.size(), 2u);
  User().InfoData().Maps[2].Star = 2;
  // Balances are read before the result is written and the checks are relative to them, so the
  // test does not depend on what a fresh profile holds.
  const float gems = User().MoneyData().Gem();
  const int nightmare = User().MoneyData().NightmareStar();
  StartGameData::SetSelectedMode(Gameplay::GameMode::CAMPAIGN);
  StartGameData::SetSelectedMapId(2);
  Gameplay::RewardGamePlayData result;
  result.isVictory = true;
  result.numberStar = 5;
  result.mapId = 2;
  result.gem = 7;
  Gameplay::GamePlayUtils::SetData(&result);
  EXPECT_EQ(User().InfoData().Maps[2].Star, 5);
  // The map held 2 stars and the result brings 5, so the balance rises by the difference, 5 - 2 =
  // 3, and not by 5.
  EXPECT_EQ(User().MoneyData().NightmareStar(), nightmare + 3);
  EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + 7);

  // Dropping the instance and loading again makes the checks below read what was saved, not what
  // was still in memory.
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(User().InfoData().Maps[2].Star, 5);
  EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + 7);
}

TEST_F(PlayerBattleProfileTest, AMapOrHeroTheProfileLacksIsSkipped) {
  Load();
  float exp = 0;
  int level = 0;
  EXPECT_FALSE(profile_.GetHero(99, exp, level));
  EXPECT_EQ(profile_.MapStar(99), -1);
  // The setters return nothing to check: the test passes if an id outside the profile's lists does
  // no harm.
  profile_.SetMapStar(99, 3);
  profile_.SetHero(99, 10, 2);
}

TEST_F(PlayerBattleProfileTest, AHeroTrialGivesTheDaysGiftsAndMovesTheTrialDayOn) {
  Load();
  const float gems = User().MoneyData().Gem();
  StartGameData::SetSelectedMode(Gameplay::GameMode::HERO_TRIAL);
  StartGameData::SetSelectedMapId(1);
  Gameplay::RewardGamePlayData result;
  result.isVictory = true;
  result.gem = 2;
  {
    // No trial service: gems only, the day stays.
    Gameplay::GamePlayUtils::SetData(&result);
    EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + 2);
    EXPECT_EQ(User().Daily().TrialHero().DayIndex(), 0);
    EXPECT_FALSE(profile_.HasReceivedTrialGifts());
  }
  battle_fakes::FakeTrialGifts trial;
  trial.today = {std::make_shared<Data::BaseItem>(0, 5, static_cast<int>(ItemType::Gem))};
  // SetData takes the result by pointer, so the gems are set again before the same object is
  // reused.
  result.gem = 2;
  Gameplay::GamePlayUtils::SetData(&result);
  // 2 from the first call, 2 from the second and 5 from the day's gift: 9 in all, the sum read
  // back after the restart.
  EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + 2 + 2 + 5);
  EXPECT_EQ(User().Daily().TrialHero().DayIndex(), 1);
  EXPECT_TRUE(User().Daily().TrialHero().IsReceived());
  EXPECT_TRUE(profile_.HasReceivedTrialGifts());
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(User().Daily().TrialHero().DayIndex(), 1);
  EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + 9);
  // Shown (here without a screen stack) and then forgotten; the player goes on.
  bool closed = false;
  // The callback has to run inside this call, since closed is checked on the next line with no
  // frame in between.
  profile_.ShowTrialGifts([&closed] { closed = true; });
  EXPECT_TRUE(closed);
  EXPECT_FALSE(profile_.HasReceivedTrialGifts());
}

TEST_F(PlayerBattleProfileTest, ATournamentReplayAsksTheTournamentAndSpendsItsEnergy) {
  std::vector<Gameplay::PopupCallbackType> answers;
  auto answer = [&answers](Gameplay::PopupCallbackType a) { answers.push_back(a); };
  profile_.CheckPlayTournament(answer);  // no tournament service
  battle_fakes::FakeTournamentPlay tournament;
  tournament.energy = 1;
  // Asking spends nothing: the single energy point is still there for SpendTournamentEnergy, and
  // only the question after it gets Quit.
  profile_.CheckPlayTournament(answer);
  profile_.SpendTournamentEnergy();
  profile_.CheckPlayTournament(answer);
  EXPECT_EQ(answers, (std::vector<Gameplay::PopupCallbackType>{Gameplay::PopupCallbackType::Exit,
                                                               Gameplay::PopupCallbackType::Play,
                                                               Gameplay::PopupCallbackType::Quit}));
  EXPECT_EQ(tournament.energy, 0);
}

}  // namespace
