// The video prompt through the real video gifts screen by taps, with the real
// rating service: its panel shows right after the day's third gift and only
// then, and the screen closed with it unanswered starts that count again.
#include <gtest/gtest.h>

#include "game/quests/events/EventRecords.h"
#include "game/shop/ShopWorld.h"
#include "game/shop/ads/RewardVideoScene.h"
#include "game/social/rating/RatingController.h"
#include "game/social/rating/RatingService.h"
#include "game/social/rewards/SocialScreens.h"

namespace {

class VideoRatingTest : public ShopWorld {
 protected:
  static constexpr const char* kScene = RewardVideoScene::kName;

  VideoRatingTest() {
    ProfileHooks::events = &events_;
    Data::BaseUser::ResetInstance();
    Load();
    RatingService::Reset();
    SocialScreens::Install(engine_);
    Boot();
    Run(1.1);  // the gap after start
    RatingService::Instance().Init();
  }
  ~VideoRatingTest() override {
    SocialScreens::Uninstall();
    RatingService::Reset();
    ProfileHooks::events = nullptr;
  }
  bool PanelShown() { return Shown(kScene, "RatingPrompt/RatingPanel"); }
  // Taps the tier's claim, lets its video play and closes the gift popup.
  void Watch(int k) {
    Tap(kScene, "Panel/Tier" + std::to_string(k) + "/ButtonClaim");
    Run(1.5);
    CloseNotices();
    Run(1.1);
  }

  Data::GameEventDataFactory events_;
};

TEST_F(VideoRatingTest, ThePanelShowsOnceRightAfterTheThirdGift) {
  Open("ButtonVideo", kScene);
  EXPECT_FALSE(PanelShown());
  Watch(0);
  Watch(1);
  EXPECT_FALSE(PanelShown()) << "two gifts";
  Watch(2);
  ASSERT_TRUE(PanelShown()) << "the day's third";
  EXPECT_FALSE(RatingService::Instance().IsShowPopupGiftRewardVideo()) << "cleared by the check";
  Stack().Close();  // unanswered
  Run(0.5);
  EXPECT_EQ(RatingService::Instance().rewardNumberVideo, 0);
  Open("ButtonVideo", kScene);
  Run(0.5);
  EXPECT_FALSE(PanelShown()) << "not again";
}

}  // namespace
