// The tournament battle's scorer through the battle's own events: the score
// of kills and early waves, the play time at each game speed, the result
// record, the end handled once, the start told to the server (a fake user
// holds no overlay), and no allocation while it counts.
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/ui/Text.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/events/EventManager.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/social/tournament/battle/TournamentModeController.h"
#include "game/social/tournament/service/TournamentReplies.h"
#include "game/social/tournament/service/TournamentService.h"

namespace {

using Tournament::GamePlayData;
using Tournament::TournamentBattle;
using Tournament::TournamentModeController;
using Tournament::TournamentService;

// Tallies overlay calls without drawing anything. The callback handed to ShowLoading is dropped
// and never runs, and the two counts are kept apart, so one balanced show and hide reads 1 and 1
// rather than 0.
struct CountingOverlay final : IScreenStack {
  int shown = 0;
  int hidden = 0;
  void ShowLoading(float, float, bool, std::function<void()>) override { ++shown; }
  void HideLoading(bool) override { ++hidden; }
  bool IsSceneInAnyStack(std::string_view) const override { return false; }
};

// The service, the hooks, the hero selection and the event delegates are shared by the whole
// process, so the constructor fills them and the destructor empties them; otherwise one test's
// battle would leak into the next.
class TournamentScoringTest : public ProfileTest {
 protected:
  TournamentScoringTest() {
    TournamentService::Reset();
    Load();
    // With a count of 8 the valid enemy ids are 0 to 7, which makes 8 the first id the scorer
    // refuses.
    Data::BaseData::Instance().configGuide.MaxNumberEnemy = 8;
    std::string error;
    // Key 7 carries the scoring: 10 points for each second left on an early wave, then 10, 25 and
    // 4 points for killing ids 0, 5 and 2.
    auto config = Tournament::ReadConfig(R"({"0":1,"1":{"0":600,"1":60,"4":1000},"7":{"0":10,"1":{"0":10,"5":25,"2":4}}})", error);
    TournamentService::Instance().Config() = *config;
    // Set below the 124 points of the scripted battle, so that battle has to raise the best score.
    TournamentService::Instance().Data().SetBestScore(120);
    ServiceHooks::screenStack = &overlay_;
    Gameplay::StartGameData::selectedHeroes() = {0, 2, 8};
  }
  ~TournamentScoringTest() override {
    // Members are destroyed after this body, so the battle is cleared and the global pointer to
    // overlay_ is dropped while both objects still exist.
    battle_.Clear();
    ServiceHooks::Clear();
    TournamentService::Reset();
    Gameplay::StartGameData::selectedHeroes().clear();
    EventManager::ResetDelegate();
  }

  // The battle's opening as the battle controller runs it.
  TournamentModeController& Begin() {
    // ListenerEvent comes first because it makes the scorer and subscribes it; a start event
    // raised earlier would reach no one. The returned scorer belongs to battle_ and the next Begin
    // replaces it, so don't keep the reference across two calls.
    battle_.ListenerEvent(true);
    EventManager::OnStartGame();
    battle_.Init(true);
    return *battle_.Current();
  }
  // The battle hands its result over as std::any; a different stored type makes the cast throw and
  // fails the test.
  GamePlayData Result() { return std::any_cast<GamePlayData>(battle_.GetResultEndGameData()); }
  int LinesWith(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) n += line.text.find(text) != std::string::npos;
    return n;
  }

  TournamentBattle battle_;
  CountingOverlay overlay_;
};

TEST_F(TournamentScoringTest, AScriptedBattleGivesItsRecordAtEachGameSpeed) {
  // The scale is folded into the frame time: 600 frames of scale/60 give 0, 10 and 20 seconds, so
  // a paused battle adds no play time.
  for (const float scale : {0.0f, 1.0f, 2.0f}) {
    TournamentModeController& scorer = Begin();
    EventManager::OnIsNextWaveCalledEarly(7);  // 7 s left x 10
    EventManager::OnIsNextWaveCalledEarly(0);  // the countdown ran out
    for (int id : {5, 5, 2, 3}) scorer.HandleKillOfId(id);  // 3 has no score of its own
    for (int frame = 0; frame < 600; ++frame) battle_.Update(scale / 60);
    EventManager::OnFinishGame(false);
    scorer.HandleKillOfId(5);  // after the end: not counted
    EventManager::OnIsNextWaveCalledEarly(9);
    const GamePlayData result = Result();
    const int seconds = static_cast<int>(10 * scale);
    // Both wave calls count towards the 2 waves, though the second adds no seconds. Id 3 appears
    // among the kills although it earns nothing.
    EXPECT_EQ(result.ToJsonText(), R"({"1":0,"2":2,"3":7,"4":{"2":1,"3":1,"5":2},"5":)" + std::to_string(seconds) +
                                       R"(,"6":[0,2,8]})")
        << scale;
    EXPECT_EQ(result.Score(), 70 + 25 + 25 + 4);
    EXPECT_EQ(result.BestScore(), 124);
    EXPECT_EQ(result.EnemyKill(), 4);
  }
  EXPECT_EQ(LinesWith("[TOURNAMENT] End game tournament time: "), 3) << "one end a battle";
}

TEST_F(TournamentScoringTest, TheHudsScoreShowsEveryChangeAsItHappens) {
  engine::GameObject& holder = engine_.CreateObject("Score");
  engine::Text& label = engine_.CreateObject("ScoreText", &holder).AddComponent<engine::Text>();
  // Begin is not used here because the label has to be attached between the scorer's creation and
  // Init, which is expected to show the starting 0.
  battle_.ListenerEvent(true);
  battle_.Current()->scoreLabel = &label;
  EventManager::OnStartGame();
  battle_.Init(true);
  EXPECT_TRUE(holder.activeSelf());
  EXPECT_EQ(label.text(), "0");
  EventManager::OnIsNextWaveCalledEarly(7);  // an early call scores at once, not at the next kill
  EXPECT_EQ(label.text(), "70");
  battle_.Current()->HandleKillOfId(5);
  EXPECT_EQ(label.text(), "95");
  EventManager::OnIsNextWaveCalledEarly(0);
  EXPECT_EQ(label.text(), "95");
}

TEST_F(TournamentScoringTest, AKillOutsideTheTableScoresNothingAndIsLoggedOnce) {
  TournamentModeController& scorer = Begin();
  // Three bad ids, one on each side of the range and one far past it, share a single log line. The
  // valid id 0 that follows still scores its 10.
  for (int id : {8, 99, -1}) scorer.HandleKillOfId(id);
  scorer.HandleKillOfId(0);
  const GamePlayData result = Result();
  EXPECT_EQ(result.Score(), 10);
  EXPECT_EQ(result.monster_killed, (std::map<int, int>{{0, 1}}));
  EXPECT_EQ(LinesWith("outside the score table"), 1);
}

TEST_F(TournamentScoringTest, EachTournamentBattleGetsAFreshScorerAndTheOldOneStopsListening) {
  TournamentModeController& first = Begin();
  first.HandleKillOfId(5);
  Begin();
  // Two openings leave one kill listener: a scorer that stayed subscribed would make this 2 and
  // count kills of a later battle.
  EXPECT_EQ(EventManager::UnitKillAnEnemy.Count(), 1u);
  EXPECT_EQ(Result().Score(), 0);
  battle_.ListenerEvent(false);  // a campaign battle
  EXPECT_EQ(EventManager::StartGame.Count(), 0u);
}

TEST_F(TournamentScoringTest, TheStartOverlayIsGivenBackWhenTheClientRefusesAFakeUser) {
  GameClientSettings settings = GameClientSettings::Load(engine_.resources());
  // The flag has to be set before the settings are moved into the client, and the client must
  // exist before Begin raises the start event.
  settings.isFakeUser = true;
  GameClient client(std::move(settings));
  Begin();
  EXPECT_EQ(overlay_.shown, 1);
  EXPECT_EQ(overlay_.hidden, 1) << "nothing waits for a reply that never comes";
  EXPECT_TRUE(Logged("Can't start tournament: fake user is turned on"));
}

TEST_F(TournamentScoringTest, CountingAllocatesNothingOnceTheBattleIsSetUp) {
  TournamentModeController& scorer = Begin();
  // One kill and one early call run before counting starts, so one-time set-up costs stay out of
  // the measurement.
  scorer.HandleKillOfId(5);
  EventManager::OnIsNextWaveCalledEarly(3);
  alloctest::Count count;
  for (int frame = 0; frame < 300; ++frame) {
    battle_.Update(1.0f / 60);
    // Frames 0, 10, 20 and so on give ids 0, 2, 4 and 6, none of them killed during the warm-up,
    // so even the first kill of an id must not allocate.
    if (frame % 10 == 0) scorer.HandleKillOfId(frame % 8);
    if (frame % 100 == 0) EventManager::OnIsNextWaveCalledEarly(frame % 30);
  }
  EXPECT_EQ(count.made(), 0);
}

}  // namespace
