// The hero room's purchases by taps over a real SQLite file, in a child killed
// (SIGKILL) just before each store write in turn: the parent reads the file
// back, buys again what was cut off, and finds the purchase held once and
// paid once.
#include <gtest/gtest.h>

#include "HeroRoomWorld.h"
#include "game/heroroom/upgrades/UpgradeScene.h"
#include "support/ChildKill.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

class HeroRoomKillTest : public HeroRoomWorld {
 protected:
  static constexpr const char* kSkills = "Panels/Body/Skills/";

  HeroRoomKillTest() { Boot(); }
  ~HeroRoomKillTest() override { PlayerPrefs::Bind(&store_); }

  void BackToMap() {
    Stack().CloseAllPopUp();
    Run(0.3);
    Stack().BackToScreen();
    Run(0.5);
  }
  // Every kill point of the flow: on the file read back, `recover` buys again
  // what was cut off before `check`. Returns the number of writes the flow makes.
  int Sweep(const std::function<void()>& prepare, const std::function<void()>& flow,
            const std::function<void()>& recover, const std::function<void()>& check) {
    const test_support::KillSweep sweep{folder_.path() / "prefs.sqlite", engine_.log(), store_, [this] {
      Data::BaseUser::ResetInstance();
      Load();
      Data::BaseData::Instance().UpdateCacheHero(-1);
    }};
    return sweep.Run(prepare, flow, [&](bool) {
      recover();
      check();
      BackToMap();
    });
  }
  void OpenOn(int hero) {
    OpenRoom();
    Room().Select(hero);
    Run(0.2);
  }

  engine::TempFolder folder_;
};

TEST_F(HeroRoomKillTest, AHeroBoughtIsHeldAndPaidOnceWhereverTheGameDies) {
  auto buy = [&] {
    OpenOn(2);
    Tap("HeroScene", "Header/ButtonUnlock");
    Answer(true);
  };
  const int writes = Sweep([&] { Money().SetGem(1000); }, buy,
                           [&] {
                             if (!Hero(2).IsUnlocked()) buy();
                           },
                           [&] {
                             EXPECT_TRUE(Hero(2).IsUnlocked());
                             EXPECT_EQ(Money().Gem(), 700);
                           });
  EXPECT_EQ(writes, 1);
}

TEST_F(HeroRoomKillTest, AHeroLevelIsHeldAndPaidOnceWhereverTheGameDies) {
  auto prepare = [&] {
    Money().SetGem(5000);
    SetHero(2, 1, 0);
  };
  // The price the room asks, read here: the child's reading stays in the child.
  prepare();
  OpenOn(2);
  const int price = std::stoi(TextOf("HeroScene", "Header/ButtonLevelUp/Price"));
  ASSERT_GT(price, 0);
  BackToMap();
  auto level = [&] {
    OpenOn(2);
    Tap("HeroScene", "Header/ButtonLevelUp");
    Answer(true);
  };
  Sweep(
      prepare,
      level,
      [&] {
        if (Hero(2).Level == 1) level();
      },
      [&] {
        EXPECT_EQ(Hero(2).Level, 2);
        EXPECT_EQ(Money().Gem(), 5000 - price);
      });
}

TEST_F(HeroRoomKillTest, ASkillResetIsHeldAndPaidOnceWhereverTheGameDies) {
  auto reset = [&] {
    OpenOn(0);
    Tap("HeroScene", "Panels/Tabs/TabSkill");
    Tap("HeroScene", std::string(kSkills) + "ButtonReset");
  };
  Sweep(
      [&] {
        Money().SetGem(120);
        SetHero(0, 7, 0);
        int i = 0;
        for (int skill : {2, 1, 2, 1}) Hero(0).GetSkill(i++)->level = skill;
        Hero(0).UpdatePointSkill();
      },
      reset,
      [&] {
        if (Hero(0).GetSkill(2)->level != 0) reset();
      },
      [&] {
        EXPECT_EQ(Hero(0).GetSkill(2)->level, 0);
        EXPECT_EQ(Money().Gem(), 70);
      });
}

TEST_F(HeroRoomKillTest, APowerUpLineUnlockIsHeldAndPaidOnceWhereverTheGameDies) {
  auto unlock = [&] {
    Tap("WorldMap", "ButtonUpgrade");
    Run(0.5);
    Tap("UpgradeScene", "TabPowerUp");
    Tap("UpgradeScene", "Board/PowerUps/Level1_0");
    Tap("UpgradeScene", "Details/ButtonUnlock");
  };
  const int writes = Sweep(
      [&] {
        Data::Info& info = User().InfoData();
        for (int m = 0; m < 4; ++m) info.Maps[static_cast<size_t>(m)].Star = 6;
        info.unlockPowerUpUpgrade.assign(5, false);
        info.unlockPowerUpUpgrade[0] = true;
        Money().RefreshData();
        Money().SetCrystal(1000);
      },
      unlock,
      [&] {
        if (!User().InfoData().unlockPowerUpUpgrade[1]) unlock();
      },
      [&] {
        EXPECT_TRUE(User().InfoData().unlockPowerUpUpgrade[1]);
        EXPECT_EQ(Money().Crystal(), 700);
      });
  EXPECT_EQ(writes, 1);
}

}  // namespace
