// The tournament screen's social parts by taps against the loopback server:
// the rate-the-app panel after a tournament battle that reached wave 20, and
// the Comments button opening the tournament map's comments (or the group
// page when the network's app is installed). The rating service listens from
// the main menu's start-up chain, as in the game.
#include "TournamentWorld.h"

#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/NativeHelper.h"
#include "game/quests/events/EventRecords.h"
#include "game/social/comments/CommentLikeScene.h"
#include "game/social/rating/RatingController.h"
#include "game/social/rating/RatingService.h"
#include "game/social/rewards/SocialScreens.h"
#include "support/gameserver/CommentRoutes.h"

namespace {

using Tournament::TournamentResultScene;
using Tournament::TournamentScene;

class TournamentSocialTest : public TournamentWorld {
 protected:
  TournamentSocialTest() {
    ProfileHooks::events = &events_;
    RatingService::Reset();
    SocialScreens::Install(engine_);
  }
  ~TournamentSocialTest() override {
    SocialScreens::Uninstall();
    RatingService::Reset();
    ProfileHooks::events = nullptr;
  }
  RatingController* Panel() {
    engine::GameObject* root = Stack().GetRoot(TournamentScene::kName);
    return root ? root->GetComponentInChildren<RatingController>(true) : nullptr;
  }
  bool PanelShown() { return Shown(TournamentScene::kName, "RatingPrompt/RatingPanel"); }
  // A tournament battle from Play: `waves` started as the battle's wave count reports them, then
  // lost by the test build's key; the result popup's OK goes home to the world map.
  void Battle(int waves) {
    Tap(TournamentScene::kName, "ButtonPlay");
    ASSERT_TRUE(WaitReplies([this] { return SelectionShown(); }));
    Run(0.5);
    Tap(SelectHeroScene::kName, "Panel/ButtonPlay");
    WaitForBattle();
    ASSERT_TRUE(WaitReplies([this] { return Requests("tournament/start") > started_; }));
    started_ = Requests("tournament/start");
    Settle();
    for (int i = 0; i < waves; ++i) EventManager::OnIsNextWaveCalledEarly(0);
    Key(engine::KeyCode::L);
    ASSERT_TRUE(WaitReplies([this] { return Stack().IsSceneActive(TournamentResultScene::kName); }, 15));
    Settle(1);
    CloseNotices();
    Tap(TournamentResultScene::kName, "Panel/ButtonOk");
    ASSERT_TRUE(WaitReplies([this] { return WorldMapShown() && !Gameplay::GameController::Instance; }));
    Run(3);
  }
  void CloseNotices() {
    for (int i = 0; i < 5 && Stack().IsSceneActive("NotifyPopupScene"); ++i) {
      Stack().Close();
      Run(0.5);
    }
  }
  // The world map's button again: the screen runs its chain and opens.
  void Reopen() {
    Tap(WorldMapController::kName, "Right/ButtonTournament");
    ASSERT_TRUE(WaitReplies([this] { return Stack().IsSceneActive(TournamentScene::kName); }));
    ASSERT_TRUE(WaitOpen());
    Run(0.2);
  }
  void Leave() {
    Tap(TournamentScene::kName, "ButtonExit");
    ASSERT_TRUE(WaitReplies([this] { return WorldMapShown(); }));
    Run(0.5);
  }
  std::vector<test_support::RecordedRequest> CommentPages() const {
    std::vector<test_support::RecordedRequest> found;
    for (const auto& r : server_.Requests())
      if (r.path.ends_with("social/get-comment")) found.push_back(r);
    return found;
  }

  Data::GameEventDataFactory events_;
  int started_ = 0;
};

TEST_F(TournamentSocialTest, TheRatingPanelShowsASecondAfterABattleThatReachedWaveTwentyAndLaterZeroesOnlyItsCount) {
  Open();  // the main menu's start-up chain set the rating service listening
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->ratingType, RatingType::TOURNAMENT_RESULT);
  Battle(19);
  EXPECT_EQ(RatingService::Instance().tournamentNumberWave, 19);
  Reopen();
  Run(1.5);
  EXPECT_FALSE(PanelShown()) << "wave 19";

  RatingService::Instance().levelHeroCount = 30;  // another trigger due, untouched by this panel
  Battle(20);
  EXPECT_EQ(RatingService::Instance().tournamentNumberWave, 20);
  Reopen();
  ASSERT_TRUE(RunUntil([this] { return PanelShown(); }, 1.5)) << "a second after the screen shows";
  ASSERT_TRUE(WaitReplies([this] { return !Stack().IsShowLoading(); })) << "the player record's overlay";
  Tap(TournamentScene::kName, "RatingPrompt/RatingPanel/Panel/ButtonLater");
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(RatingService::Instance().tournamentNumberWave, 0);
  EXPECT_EQ(RatingService::Instance().levelHeroCount, 30);
  EXPECT_TRUE(RatingService::IsCanRate()) << "Later saves nothing";
  Leave();
  Reopen();
  Run(1.5);
  EXPECT_FALSE(PanelShown()) << "the count starts again";
}

TEST_F(TournamentSocialTest, CommentsOpenTheTournamentMapsPageOrTheGroupPageWhenTheAppIsThere) {
  const int map = Service().Config().GetMapId();
  server_.Comments().Add(1, map, "en", "Arena Fan", "Twenty waves on this map!", kNow - 60, 4);
  server_.Comments().Add(0, map, "en", "Campaigner", "A comment on the campaign map", kNow - 30, 9);
  Open();
  Tap(TournamentScene::kName, "ButtonComments");
  const std::string scene(SceneNameConstants::TACTICS_ROOM);
  ASSERT_TRUE(WaitReplies([&] { return Stack().IsSceneActive(scene) && !CommentPages().empty(); }));
  Settle();
  ASSERT_EQ(CommentPages().size(), 1u);
  EXPECT_EQ(CommentPages()[0].Query("game_mode"), "1");
  EXPECT_EQ(CommentPages()[0].Query("map_id"), std::to_string(map));
  auto* comments = dynamic_cast<Comment::CommentLikeScene*>(Stack().GetController(scene));
  ASSERT_NE(comments, nullptr);
  ASSERT_EQ(comments->comments.size(), 2u) << "the tournament's one and the show-more entry";
  EXPECT_EQ(comments->comments[0]->player_name, "Arena Fan");
  ASSERT_TRUE(comments->dataType && comments->dataType->Callback) << "the tournament's reload on closing";
  Tap(scene.c_str(), "Panel/ButtonExit");
  ASSERT_TRUE(WaitReplies([&] { return Stack().IsSceneActive(TournamentScene::kName); }));
  EXPECT_TRUE(comments->comments.empty()) << "closing drops the page";

  // With the network's app on the device the group page opens instead.
  ASSERT_NE(NativeHelper::Instance, nullptr);
  NativeHelper::Instance->androidHelper->installedPackages = {std::string(AndroidHelper::kFacebookPackage)};
  Settle();
  Tap(TournamentScene::kName, "ButtonComments");
  Settle();
  EXPECT_FALSE(Stack().IsSceneActive(scene));
  EXPECT_EQ(CommentPages().size(), 1u);
  EXPECT_EQ(LinesWith("Link not openable here: fb://"), 1);
}

}  // namespace
