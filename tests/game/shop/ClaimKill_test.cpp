// Each claim of the shop's screens, by taps over a real SQLite file, in a
// child process killed (SIGKILL) just before each store write in turn; the
// parent then reads the file back, claims again what was cut off, and finds
// the reward held exactly once and nothing else lost.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "ShopWorld.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/shop/ads/RewardVideoScene.h"
#include "game/shop/daily/RollupScene.h"
#include "game/shop/mine/CrystalMineScene.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/runes/RuneData.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/ShopData.h"
#include "game/shop/shop/ShopScene.h"
#include "support/StoreWrites.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

class ClaimKillTest : public ShopWorld {
 protected:
  ClaimKillTest() {
    SetMine({{100, 60, 0, 0}, {200, 120, 50, 7200}});
    Boot();
    Run(1.1);
  }
  ~ClaimKillTest() override { PlayerPrefs::Bind(&store_); }

  std::filesystem::path File() const { return folder_.path() / "prefs.sqlite"; }

  // A fresh file holding the profile `prepare` makes.
  void PrepareFile(const std::function<void()>& prepare) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(File().string() + suffix, ignored);
    engine::SqliteKeyValueStore file(File(), engine_.log());
    PlayerPrefs::Bind(&file);
    Reload();
    prepare();
    User().SaveData();
    Manager().Data().SaveData();
    PlayerPrefs::Bind(&store_);
  }
  // The profile and the videos' state as the store holds them.
  void Reload() {
    Data::BaseUser::ResetInstance();
    Load();
    Manager().Data().LoadAndInsertData();
  }
  // Back on the world map, every screen and popup closed.
  void BackToMap() {
    Stack().CloseAllPopUp();
    Run(0.3);
    Stack().BackToScreen();
    Run(0.5);
  }

  // Runs the flow in a child over the file, killed just before store write `at` (1 the first); true when it
  // was killed there, false when the flow ended before making that many writes.
  bool KilledAt(int at, const std::function<void()>& flow) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(60);
      const int partsBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      {
        engine::SqliteKeyValueStore file(File(), engine_.log());
        test_support::StoreWrites writes(file);
        writes.killAt = at;
        PlayerPrefs::Bind(&writes);
        Reload();
        flow();
        PlayerPrefs::Bind(&store_);
      }
      // A failure of the child's own is a new part of the test's result.
      const int parts = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      ::_exit(parts > partsBefore ? 2 : 0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed at write " << at;
    return false;
  }

  // Every kill point of the flow: prepare, run killed, read back, recover, check. The number of kill points.
  int Sweep(const std::function<void()>& prepare, const std::function<void()>& flow,
            const std::function<void()>& recover, const std::function<void(int)>& check) {
    for (int at = 1; at < 20; ++at) {
      SCOPED_TRACE("killed before write " + std::to_string(at));
      PrepareFile(prepare);
      const bool killed = KilledAt(at, flow);
      engine::SqliteKeyValueStore file(File(), engine_.log());
      EXPECT_TRUE(file.MovedAsideFile().empty());
      PlayerPrefs::Bind(&file);
      Reload();
      recover();
      check(at);
      BackToMap();
      PlayerPrefs::Bind(&store_);
      if (!killed) return at - 1;
    }
    ADD_FAILURE() << "the flow never ended";
    return 0;
  }

  engine::TempFolder folder_;
};

TEST_F(ClaimKillTest, TheCalendarGiftIsHeldOnceWhereverTheGameDies) {
  float base = 0;
  const int writes = Sweep([&] { base = Money().Crystal(); },
                           [&] {
                             Open("ButtonRollup", RollupScene::kName);
                             Tap(RollupScene::kName, "Panel/Content/Gift0");
                           },
                           [&] {
                             if (!Daily().Rollup().received) {
                               Open("ButtonRollup", RollupScene::kName);
                               Tap(RollupScene::kName, "Panel/Content/Gift0");
                             }
                           },
                           [&](int) {
                             EXPECT_EQ(Money().Crystal(), base + 500);
                             EXPECT_TRUE(Daily().Rollup().received);
                             EXPECT_EQ(Daily().Rollup().day_rollup, 1);
                           });
  EXPECT_EQ(writes, 1);  // the mark and the gift: one write
}

TEST_F(ClaimKillTest, TheMinesCollectionIsHeldOnceWhereverTheGameDies) {
  float base = 0;
  auto collect = [&] {
    Open("ButtonMine", CrystalMineScene::kName);
    Tap(CrystalMineScene::kName, "Panel/ButtonCollect");
  };
  const int writes = Sweep(
      [&] {
        base = Money().Crystal();
        CollectedAgo(30 * 60);
      },
      collect,
      [&] {
        if (User().CrystalMine().GetCrystalToCollect() > 0) collect();
      },
      [&](int) {
        EXPECT_EQ(Money().Crystal(), base + 30);
        EXPECT_EQ(User().CrystalMine().GetCrystalToCollect(), 0);
      });
  EXPECT_EQ(writes, 1);
}

TEST_F(ClaimKillTest, TheMinesUpgradeIsPaidOnceWhereverTheGameDies) {
  auto upgrade = [&] {
    Open("ButtonMine", CrystalMineScene::kName);
    Tap(CrystalMineScene::kName, "Panel/ButtonUpgrade");
    Answer(true);
  };
  const int writes = Sweep([&] { Money().SetGem(120); }, upgrade,
                           [&] {
                             if (!User().CrystalMine().IsUpgrading()) upgrade();
                           },
                           [&](int) {
                             EXPECT_EQ(Money().Gem(), 70);
                             EXPECT_TRUE(User().CrystalMine().IsUpgrading());
                           });
  EXPECT_EQ(writes, 1);
}

TEST_F(ClaimKillTest, APowerItemAndTheLandMinesUnlockArePaidOnceWhereverTheGameDies) {
  const std::string cells = "Content3/Viewport/Content/";
  auto owned = [&](int item) {
    const Data::PowerItem* record = User().InfoData().GetItem(item);
    return record ? record->Quantity : 0;
  };
  int meteors = 0;
  auto buy = [&] {
    EventManager::RestoreData();
    Open("ButtonShop", ShopScene::kName);
    Tap(ShopScene::kName, "Tabbar/Tab3");
    Tap(ShopScene::kName, cells + "PowerCell0/Body/ButtonBuy");
  };
  const int writes = Sweep(
      [&] {
        Money().SetGem(45);
        meteors = owned(0);
      },
      buy,
      [&] {
        if (Money().Gem() > 0) buy();
      },
      [&](int) {
        EXPECT_EQ(Money().Gem(), 0);
        EXPECT_EQ(owned(0), meteors + 3);
      });
  EXPECT_EQ(writes, 1);  // the pack and its price: one write

  auto unlock = [&] {
    EventManager::RestoreData();  // the profile was read back from the file, as a restore does
    Open("ButtonShop", ShopScene::kName);
    Tap(ShopScene::kName, "Tabbar/Tab3");
    Tap(ShopScene::kName, cells + "PowerCell4/Body/ButtonUnlock");
  };
  const int unlockWrites = Sweep(
      [&] {
        User().InfoData().isUnlockLandMine = false;
        Money().SetCrystal(5000);
      },
      unlock,
      [&] {
        if (!User().InfoData().isUnlockLandMine) unlock();
      },
      [&](int) {
        EXPECT_TRUE(User().InfoData().isUnlockLandMine);
        EXPECT_EQ(Money().Crystal(), 0);
      });
  EXPECT_EQ(unlockWrites, 1);
}

TEST_F(ClaimKillTest, ARuneChestIsPaidOnceWhereverTheGameDies) {
  int runes = 0;
  auto bag = [&] { return User().Accessories().RuneData().NumberBagCurrent(); };
  auto open = [&] {
    Open("ButtonShop", ShopScene::kName);
    Tap(ShopScene::kName, "Tabbar/Tab2");
    Run(0.3);
    Tap(ShopScene::kName, "Content2/ChestMulti/ButtonOpen");
  };
  const int writes = Sweep(
      [&] {
        Money().SetRuneKeyNumber(0);
        Money().SetGem(950);
        runes = bag();
      },
      open,
      [&] {
        if (Money().Gem() > 900) open();
      },
      [&](int) {
        EXPECT_EQ(Money().Gem(), 50);
        EXPECT_EQ(bag(), runes + 11);
      });
  EXPECT_EQ(writes, 1);  // the runes and their price: one write
}

TEST_F(ClaimKillTest, TheVideoGiftIsHeldOnceWhereverTheGameDies) {
  float gems = 0, crystals = 0;
  // Taps the tier that can be claimed now.
  auto claim = [&] {
    Open("ButtonVideo", RewardVideoScene::kName);
    const int tier = 3 - Daily().Ads().NumberRewardVideo();
    Tap(RewardVideoScene::kName, "Panel/Tier" + std::to_string(tier) + "/ButtonClaim");
    Run(1.5);
  };
  const int writes = Sweep(
      [&] {
        gems = Money().Gem();
        crystals = Money().Crystal();
      },
      claim,
      [&] {
        // Killed before the waiting mark: the video did not count, watch it again; after it: the next tap grants.
        AdsRewardVideoData& waiting = Manager().Data().RewardVideo();
        if (waiting.IsCanReceive() || Daily().Ads().NumberRewardVideo() == 3) {
          if (waiting.IsCanReceive()) {
            EXPECT_EQ(Daily().Ads().NumberRewardVideo(), 2);
            EXPECT_EQ(Money().Gem(), gems);  // waiting, not given yet
          }
          claim();
        }
      },
      [&](int) {
        EXPECT_EQ(Money().Gem(), gems + 10);
        EXPECT_EQ(Money().Crystal(), crystals + 500);
        EXPECT_EQ(Daily().Ads().NumberRewardVideo(), 2);
        EXPECT_FALSE(Manager().Data().RewardVideo().IsCanReceive());
      });
  EXPECT_EQ(writes, 2);  // the waiting mark with the day's count, then the gift with the mark cleared
}

}  // namespace
