// The mine popup and the video gifts refresh every frame: a steady frame of
// either (no label's text changed) allocates nothing.
#include "ShopWorld.h"
#include "support/AllocationCounter.h"
#include "game/shop/ads/RewardVideoScene.h"
#include "game/shop/mine/CrystalMineScene.h"

namespace {

class ShopAllocationTest : public ShopWorld {
 protected:
  ShopAllocationTest() {
    SetMine({{100, 60, 0, 0}, {200, 120, 50, 7200}});
    Boot();
    Run(1.1);
  }
  // Allocations over `frames` engine frames (the stand-ins' queue is not pumped: nothing is due), starting just
  // after a second turned: the countdowns' labels and the shell's once-a-second timer change then, not within.
  long Steady(int frames) {
    const int64_t second = TimeManager::Instance().NowInSeconds();
    while (TimeManager::Instance().NowInSeconds() == second) Frame();
    Frame();
    alloctest::Count count;
    for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    return count.made();
  }
};

TEST_F(ShopAllocationTest, ASteadyFrameOfTheMinePopupAllocatesNothing) {
  CollectedAgo(30 * 60);
  Open("ButtonMine", CrystalMineScene::kName);
  Run(1);
  EXPECT_EQ(Steady(20), 0);
  // Upgrading, with its countdown: frames within one second change no label.
  Money().SetGem(100);
  Tap(CrystalMineScene::kName, "Panel/ButtonUpgrade");
  Answer(true);
  ASSERT_TRUE(User().CrystalMine().IsUpgrading());
  Run(1.3);
  EXPECT_EQ(Steady(20), 0);
}

TEST_F(ShopAllocationTest, ASteadyFrameOfTheVideoGiftsAllocatesNothing) {
  Open("ButtonVideo", RewardVideoScene::kName);
  Run(0.5);
  ASSERT_TRUE(Controller<RewardVideoScene>(RewardVideoScene::kName)->ItemsUI[0]->isCanUpdate);
  EXPECT_EQ(Steady(20), 0);
}

}  // namespace
