// A battle's result written into the real profile over a SQLite file, in a
// child killed (SIGKILL) just before each store write in turn: the file holds
// the whole result or none of it (stars with their gems, the trial's gifts
// with the day mark that stops them being paid twice).
#include <gtest/gtest.h>

#include "game/battle/flow/GamePlayUtils.h"
#include "game/battle/hooks/PlayerBattleProfile.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "support/ChildKill.h"
#include "support/battle/FakeModes.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using Gameplay::StartGameData;

class ResultKillTest : public ProfileTest {
 protected:
  ResultKillTest() { Gameplay::BattleProfile::profile = &profile_; }
  ~ResultKillTest() override {
    Gameplay::BattleProfile::profile = nullptr;
    PlayerPrefs::Bind(&store_);
  }
  // Each kill point in turn: a fresh file from `prepare`, the result written
  // in a child killed there, `check` on the file read back.
  void Sweep(const std::function<void()>& prepare, const std::function<void()>& write,
             const std::function<void()>& check) {
    const test_support::KillSweep sweep{folder_.path() / "prefs.sqlite", engine_.log(), store_, [this] {
      Data::BaseUser::ResetInstance();
      Load();
    }};
    sweep.Run(prepare, write, [&](bool) { check(); });
  }

  Gameplay::PlayerBattleProfile profile_;
  engine::TempFolder folder_;
};

TEST_F(ResultKillTest, ACampaignVictoryKeepsItsStarsAndGemsTogether) {
  float gems = 0;
  Sweep(
      [&] {
        User().InfoData().Maps[2].Star = 2;
        gems = User().MoneyData().Gem();
      },
      [&] {
        StartGameData::SetSelectedMode(Gameplay::GameMode::CAMPAIGN);
        StartGameData::SetSelectedMapId(2);
        Gameplay::RewardGamePlayData result;
        result.isVictory = true;
        result.numberStar = 3;
        result.mapId = 2;
        result.gem = 7;
        Gameplay::GamePlayUtils::SetData(&result);
      },
      [&] {
        const bool won = User().InfoData().Maps[2].Star == 3;
        EXPECT_EQ(User().InfoData().Maps[2].Star, won ? 3 : 2);
        EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + (won ? 7 : 0));
      });
  EXPECT_EQ(User().InfoData().Maps[2].Star, 3);
}

TEST_F(ResultKillTest, AHeroTrialsGiftsAreKeptExactlyWithTheDayMark) {
  battle_fakes::FakeTrialGifts trial;
  trial.today = {std::make_shared<Data::BaseItem>(0, 5, static_cast<int>(ItemType::Gem)),
                 std::make_shared<Data::BaseItem>(0, 40, static_cast<int>(ItemType::Crystal))};
  float gems = 0;
  float crystals = 0;
  Sweep(
      [&] {
        gems = User().MoneyData().Gem();
        crystals = User().MoneyData().Crystal();
      },
      [&] {
        StartGameData::SetSelectedMode(Gameplay::GameMode::HERO_TRIAL);
        StartGameData::SetSelectedMapId(1);
        Gameplay::RewardGamePlayData result;
        result.isVictory = true;
        result.gem = 2;
        Gameplay::GamePlayUtils::SetData(&result);
      },
      [&] {
        // The day's mark is what stops the next trial paying these gifts again.
        const bool marked = User().Daily().TrialHero().IsReceived();
        EXPECT_EQ(User().Daily().TrialHero().DayIndex(), marked ? 1 : 0);
        EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + (marked ? 7 : 0));
        EXPECT_FLOAT_EQ(User().MoneyData().Crystal(), crystals + (marked ? 40 : 0));
      });
  EXPECT_TRUE(User().Daily().TrialHero().IsReceived());
}

}  // namespace
