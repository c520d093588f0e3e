// The video gifts by taps: the three tiers of a day, a gift left waiting, each
// answer a video can give, the countdown of the gap, a tier without its row,
// and an answer that comes after the screen closed.
#include "ShopWorld.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/shop/ads/RewardVideoScene.h"

namespace {

class VideoGiftsTest : public ShopWorld {
 protected:
  VideoGiftsTest() {
    Boot();
    Run(1.1);  // the gap after start
  }
  RewardVideoScene& Screen() { return *Controller<RewardVideoScene>(RewardVideoScene::kName); }
  RewardVideoItemUI& Tier(int k) { return *Screen().ItemsUI.at(static_cast<size_t>(k)).Get(); }
  void OpenGifts() { Open("ButtonVideo", RewardVideoScene::kName); }
  std::string Claim(int k) { return "Panel/Tier" + std::to_string(k) + "/ButtonClaim"; }
  // Taps the claimable tier and lets the video play and the gift popup show; the gems and crystals it gave.
  std::pair<float, float> Watch(int k) {
    const float gems = Money().Gem(), crystals = Money().Crystal();
    Tap(RewardVideoScene::kName, Claim(k));
    Run(1.5);
    const std::pair<float, float> given{Money().Gem() - gems, Money().Crystal() - crystals};
    CloseNotices();
    Run(1.1);
    return given;
  }
  AdsRewardVideoData& Waiting() { return Manager().Data().RewardVideo(); }
};

TEST_F(VideoGiftsTest, ThreeVideosADayGiveTheThreeTiersInOrder) {
  std::vector<int> posted;
  ASSERT_NE(EventDispatcher::Instance, nullptr);
  EventDispatcher::Instance->RegisterListener(
      EventID::REWARD_VIDEO, EventDispatcher::Listener(static_cast<const void*>(&posted), MethodId::Named("tiers"),
                                                       [&](engine::Component*, const std::any& tier) {
                                                         if (const auto* kind = std::any_cast<RewardVideoType>(&tier))
                                                           posted.push_back(static_cast<int>(*kind));
                                                       }));
  OpenGifts();
  EXPECT_EQ(Tier(0).detailsLb->text(), "1st");
  EXPECT_EQ(Tier(2).detailsLb->text(), "3rd");
  EXPECT_TRUE(Tier(0).rewardBtn->interactable());
  EXPECT_FALSE(Tier(1).rewardBtn->interactable());  // locked
  EXPECT_EQ(Tier(0).watchText->text(), "Watch");
  EXPECT_EQ(Watch(0), (std::pair<float, float>{10, 500}));
  EXPECT_EQ(Daily().Ads().NumberRewardVideo(), 2);
  EXPECT_TRUE(Tier(0).waitGo->activeSelf());
  EXPECT_FALSE(Tier(0).claimGo->activeSelf());
  EXPECT_TRUE(Tier(1).rewardBtn->interactable());
  EXPECT_EQ(Watch(1), (std::pair<float, float>{15, 1000}));
  const float keys = Money().RuneKeyNumber();
  EXPECT_EQ(Watch(2), (std::pair<float, float>{25, 0}));
  EXPECT_EQ(Money().RuneKeyNumber(), keys + 1);
  EXPECT_EQ(posted, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(hooks_.ratingFlags, 3);
  // All three done: every tier received, no claim until the next day.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Tier(k).waitGo->activeSelf()) << k;
  EXPECT_FALSE(Daily().Ads().IsCanReward());
  const size_t shows = placement_.shownPlacements.size();
  Screen().HandleOnClick(0);
  Run(1.5);
  EXPECT_EQ(placement_.shownPlacements.size(), shows);
  EXPECT_EQ(placement_.shownPlacements.back(), "rewardedVideo");
  Stack().Close();
  Run(0.5);
  Advance(86400);
  Daily().RefreshData();
  OpenGifts();
  EXPECT_EQ(Daily().Ads().NumberRewardVideo(), 3);
  EXPECT_TRUE(Tier(0).claimGo->activeSelf());
  EXPECT_FALSE(Tier(0).waitGo->activeSelf());
}

TEST_F(VideoGiftsTest, AWaitingGiftIsGrantedByTheNextTapWithoutAVideo) {
  Waiting().SetCanReceive(true, 3);  // a gift whose grant was cut off, say by a crash
  Daily().Ads().SetNumberRewardVideo(2);
  placement_.ready = false;  // offline or no video to be had: the gift must not wait for one
  OpenGifts();
  EXPECT_TRUE(Tier(2).rewardBtn->interactable());
  const float gems = Money().Gem();
  Tap(RewardVideoScene::kName, Claim(2));
  EXPECT_TRUE(placement_.shownPlacements.empty());
  EXPECT_EQ(Money().Gem(), gems + 15);
  EXPECT_FALSE(Waiting().IsCanReceive());
  EXPECT_EQ(Daily().Ads().NumberRewardVideo(), 1);
  EXPECT_EQ(store_.GetString("ads_data"), R"({"0":{"1":false,"2":-1}})");
  EXPECT_EQ(store_.GetString("money"), Money().ToJsonText());
}

TEST_F(VideoGiftsTest, ASkippedOrFailedVideoCostsNothing) {
  OpenGifts();
  for (const auto& [result, key] : {std::pair{engine::PlacementResult::Skipped, "popup/skip_video"},
                                    std::pair{engine::PlacementResult::Failed, "popup/no_video"}}) {
    placement_.result = result;
    const float gems = Money().Gem();
    Tap(RewardVideoScene::kName, Claim(0));
    Run(1.1);
    EXPECT_TRUE(NoticeShows(key)) << key;
    EXPECT_EQ(Money().Gem(), gems);
    EXPECT_EQ(Daily().Ads().NumberRewardVideo(), 3);
    EXPECT_FALSE(Waiting().IsCanReceive());
    CloseNotices();
    Run(1.1);
  }
  // No video at all: the button waits disabled, and a tap that came before says so at once.
  placement_.ready = false;
  Run(0.1);
  EXPECT_FALSE(Tier(0).rewardBtn->interactable());
  Screen().HandleOnClick(0);
  Run(0.3);
  EXPECT_TRUE(NoticeShows("popup/no_video"));
  EXPECT_EQ(Daily().Ads().NumberRewardVideo(), 3);
}

TEST_F(VideoGiftsTest, TheCountdownRunsDuringAShowAndForASecondAfter) {
  OpenGifts();
  Tap(RewardVideoScene::kName, Claim(0));
  EXPECT_EQ(Tier(0).watchText->text(), "00:00:15");  // 1 - (now - (show + 15 s)), cut
  Run(1.2);
  CloseNotices();
  // The second tier claimable now, its gap still running for a moment.
  const std::string text = Tier(1).watchText->text();
  EXPECT_TRUE(text == "00:00:00" || text == "Watch") << text;
  Run(1.1);
  EXPECT_EQ(Tier(1).watchText->text(), "Watch");
  EXPECT_TRUE(Tier(1).rewardBtn->interactable());
  placement_.ready = false;
  Run(0.1);
  EXPECT_FALSE(Tier(1).rewardBtn->interactable());  // no video ready
}

TEST_F(VideoGiftsTest, AWaitingTierWithoutItsRowIsClearedAndLogged) {
  Waiting().SetCanReceive(true, 1);  // the tournament's tier: a row whose id is 1, not a world-map gift here
  Data::BaseData::Instance().SetLocalData({}, LocalDataType::AdsRewardVideo);
  OpenGifts();
  Screen().HandleOnClick(0);
  EXPECT_FALSE(Waiting().IsCanReceive());
  EXPECT_TRUE(Logged("[Ads] Receive type error: TournamentEnergy"));
  EXPECT_EQ(store_.GetString("ads_data"), R"({"0":{"1":false,"2":-1}})");
}

TEST_F(VideoGiftsTest, AnAnswerAfterTheScreenClosedLeavesTheGiftWaiting) {
  OpenGifts();
  Tap(RewardVideoScene::kName, Claim(0));
  Stack().CloseAllPopUp();
  Stack().Close(true);
  Run(1.5);
  ASSERT_FALSE(Stack().IsSceneActive(RewardVideoScene::kName));
  EXPECT_TRUE(Waiting().IsCanReceive());  // the video was watched: its gift waits, counted
  EXPECT_EQ(Daily().Ads().NumberRewardVideo(), 2);
  const float gems = Money().Gem();
  OpenGifts();
  Tap(RewardVideoScene::kName, Claim(1));
  EXPECT_EQ(Money().Gem(), gems + 10);  // the first tier's gift, without a second video
  EXPECT_EQ(placement_.shownPlacements.size(), 1u);
}

}  // namespace
