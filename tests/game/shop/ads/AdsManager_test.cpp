// The rewarded-video manager over scripted stand-ins: which network shows,
// the placements, the gap between shows, one report per show (a video closed
// early reports Skipped), the ad-unit network's retries on the next frame,
// the saved state, and the battle's result popup through its hook.
#include "ShopWorld.h"
#include "game/battle/hooks/ScreenHooks.h"

namespace {

// An ad-unit client that answers every load at once, inside the call, with a failure.
class RefusingAdUnit final : public engine::AdUnitAdClient {
 public:
  int loads = 0;
  int depth = 0;
  int deepest = 0;
  void SetPauseInBackground(bool) override {}
  void Initialize(const std::string&) override {}
  void Load(const std::string&) override {
    ++loads;
    deepest = std::max(deepest, ++depth);
    if (events_.failedToLoad) events_.failedToLoad("No fill");
    --depth;
  }
  bool IsLoaded() const override { return false; }
  void Show() override {}
  engine::AdUnitEvents& events() override { return events_; }

 private:
  engine::AdUnitEvents events_;
};

class AdsTest : public ShopWorld {
 protected:
  AdsTest() { Boot(); }
  // Shows and records each report.
  void Show(AdsPlacementType type) {
    Manager().ShowAds(type, [this](AdShowResult r) { results.push_back(r); });
  }
  void LoadAdUnit(engine::LocalAdUnitAds::ShowEnd end) {
    adUnit_.loadAnswer = engine::LocalAdUnitAds::LoadAnswer::Loaded;
    adUnit_.showEnd = end;
    Manager().RequestAds();
    Run(0.2);
  }
  std::vector<AdShowResult> results;
};

TEST_F(AdsTest, NoVideoReadyFailsAtOnceAndTheGapPassesASecondLater) {
  placement_.ready = false;
  EXPECT_FALSE(Manager().IsCanShowAds());
  Show(AdsPlacementType::DAILY_GIFT);
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Failed});  // inside the call
  EXPECT_TRUE(Logged("[Ads] Ads not found"));
  EXPECT_NEAR(Manager().GetRemainingTimeToViewAds(), 0, 0.05);
  EXPECT_FALSE(Stack().IsShowLoading());
  Run(1.1);
  EXPECT_GT(Manager().GetRemainingTimeToViewAds(), AdsManager::VIEW_ADS_INTERVAL);
}

TEST_F(AdsTest, ThePlacementNetworkIsAskedFirstAndNamesEachPlacement) {
  LoadAdUnit(engine::LocalAdUnitAds::ShowEnd::Rewarded);
  ASSERT_TRUE(adUnit_.IsLoaded());
  const std::pair<AdsPlacementType, const char*> placements[] = {
      {AdsPlacementType::REWARD_END_GAME, "tournamentEnergy"}, {AdsPlacementType::DAILY_GIFT, "rewardedVideo"},
      {AdsPlacementType::BUY_TOURNAMENT_ENERGY, "tournamentEnergy"},
      {AdsPlacementType::SPEED_UP_UPGRADE_MINE, "mineUpgrade"}, {AdsPlacementType::DOUBLE_REWARD_MINE, "mineBonus"}};
  for (const auto& [type, name] : placements) {
    Show(type);
    Run(1.2);
    ASSERT_FALSE(placement_.shownPlacements.empty());
    EXPECT_EQ(placement_.shownPlacements.back(), name);
  }
  EXPECT_STREQ(PlacementString(static_cast<AdsPlacementType>(9)), "rewardedVideo");
  EXPECT_EQ(adUnit_.shows, 0);
  EXPECT_EQ(results, std::vector<AdShowResult>(5, AdShowResult::Finished));
}

TEST_F(AdsTest, AShowHoldsTheGapAndTheOverlayUntilItReports) {
  Run(1.1);
  Show(AdsPlacementType::DAILY_GIFT);
  EXPECT_NEAR(Manager().GetRemainingTimeToViewAds(), -15, 0.1);
  EXPECT_TRUE(Stack().IsShowLoading());
  EXPECT_FALSE(Manager().IsCanShowAds());  // the placement client is showing
  Run(0.5);
  EXPECT_TRUE(results.empty());
  Run(0.6);
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Finished});
  EXPECT_NEAR(Manager().GetRemainingTimeToViewAds(), 0, 0.1);
  EXPECT_FALSE(Stack().IsShowLoading());
  EXPECT_EQ(Stack().LoadingCount(), 0);
  Run(1.1);
  EXPECT_GT(Manager().GetRemainingTimeToViewAds(), 1);
}

TEST_F(AdsTest, ASecondShowReplacesTheFirstCallback) {
  std::vector<AdShowResult> first;
  Manager().ShowAds(AdsPlacementType::DAILY_GIFT, [&](AdShowResult r) { first.push_back(r); });
  Show(AdsPlacementType::DAILY_GIFT);  // the network is busy with the first: fails at once
  Run(1.5);
  EXPECT_TRUE(first.empty());  // the first caller never hears
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Failed});
  EXPECT_EQ(Stack().LoadingCount(), 0);  // the overlay was held once and released once
}

TEST_F(AdsTest, AnAdUnitVideoReportsOnceFinishedOrSkippedWhenClosedEarly) {
  placement_.ready = false;
  LoadAdUnit(engine::LocalAdUnitAds::ShowEnd::Rewarded);
  Show(AdsPlacementType::SPEED_UP_UPGRADE_MINE);
  Run(1.5);
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Finished});  // rewarded, then closed: one report
  EXPECT_EQ(Stack().LoadingCount(), 0);
  results.clear();
  LoadAdUnit(engine::LocalAdUnitAds::ShowEnd::Closed);
  Show(AdsPlacementType::SPEED_UP_UPGRADE_MINE);
  Run(1.5);
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Skipped});  // closed before the reward
  EXPECT_EQ(Stack().LoadingCount(), 0);
  EXPECT_FALSE(adUnit_.loadRequests.empty());  // a closed video asks for the next
}

TEST_F(AdsTest, FailedLoadsAreAskedAgainOnTheNextFrameAHundredTimes) {
  RefusingAdUnit refusing;
  AdsManager::Platform = {nullptr, &refusing};
  engine::GameObject& other = engine_.CreateObject("OtherAds");
  other.AddComponent<AdsManager>();
  Manager().RequestAds();
  EXPECT_EQ(refusing.loads, 1);  // the answer came inside the call; the retry waits for the next frame
  Run(3);
  EXPECT_EQ(refusing.loads, 101);  // the first load and 100 retries; the 101st failure asks for none
  EXPECT_EQ(refusing.deepest, 1);
  Manager().RequestAds();  // a later request is answered again, and no longer retried
  Run(0.5);
  EXPECT_EQ(refusing.loads, 102);
  engine_.DestroyImmediate(other);  // before the client it holds
  AdsManager::Platform = {&placement_, &adUnit_};
}

TEST_F(AdsTest, TheSavedStateKeepsItsFormAcrossARestart) {
  EXPECT_EQ(Manager().Data().ToJsonText(), R"({"0":{"1":false,"2":5}})");
  const struct {
    const char* stored;
    bool waiting;
    int tier;
    bool keptAside;
  } cases[] = {{R"({"0":{"1":true,"2":3}})", true, 3, false},
               {R"({"0":{"1":false}})", false, 5, false},
               {"{\"0\":{\"1\":tr", false, 5, true},
               {R"({"0":7})", false, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store_.DeleteAll();
    store_.SetString("ads_data", c.stored);
    AdsManager& manager = Manager();
    manager.Data().LoadAndInsertData();  // as at start
    EXPECT_EQ(manager.Data().RewardVideo().IsCanReceive(), c.waiting);
    EXPECT_EQ(manager.Data().RewardVideo().ReceiveType(), c.tier);
    EXPECT_EQ(store_.Has("ads_data.unreadable"), c.keptAside);
    // A new day keeps a waiting gift and saves the section.
    store_.Delete("ads_data");
    EventManager::NewDay();
    EXPECT_EQ(manager.Data().RewardVideo().IsCanReceive(), c.waiting);
    EXPECT_EQ(store_.GetString("ads_data"), manager.Data().ToJsonText());
  }
}

TEST_F(AdsTest, TheResultPopupsVideoGoesThroughTheBattleHook) {
  Gameplay::IBattleAds* ads = Gameplay::ScreenHooks::ads;
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->IsCanShowAds());
  std::vector<int> answers;
  ads->ShowAds(0, [&](int result) { answers.push_back(result); });
  Run(1.2);
  EXPECT_EQ(answers, std::vector<int>{2});
  EXPECT_EQ(placement_.shownPlacements.back(), "tournamentEnergy");
  placement_.ready = false;
  EXPECT_FALSE(ads->IsCanShowAds());
  ads->ShowAds(0, [&](int result) { answers.push_back(result); });
  EXPECT_EQ(answers, (std::vector<int>{2, 0}));
}

}  // namespace
