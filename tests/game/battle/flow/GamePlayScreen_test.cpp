// The battle screen and its pause popup by taps and keys on the real UI: the
// speed button, pausing and resuming at the speed before, quit and replay
// answered yes and no, the back key by state, coming back to the
// application, the test keys, the quality choice, the usage counts reported
// for analytics and a later part's scene builder refusing the battle.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PausePopupScene.h"
#include "game/battle/ui/RewardPopupScene.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace {

using Gameplay::CameraController;
using Gameplay::PausePopupScene;

// Each test starts from map 0 already set up. A fatal failure in SetUp makes gtest skip the test
// body, so the tests need not check the set-up again. Pause() looks the popup up afresh on each
// call and gives null while it is closed, which is how the tests tell open from closed.
class GamePlayScreenTest : public ScreenWorld {
 protected:
  void SetUp() override {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
  }
  PausePopupScene* Pause() { return stack.Popup<PausePopupScene>(PausePopupScene::kName); }
};

TEST_F(GamePlayScreenTest, TheSpeedButtonTogglesByBuild) {
  // An ordinary build alternates between 1 and 2, and a test build goes 1, 2, 3 and back to 1. A
  // speed outside the cycle falls to 1: 0 in both kinds of build, and 3 in an ordinary one.
  const struct {
    bool test;
    float from;
    float to;
  } cases[] = {{false, 1, 2}, {false, 2, 1}, {false, 0, 1}, {false, 3, 1},
               {true, 1, 2},  {true, 2, 3},  {true, 3, 1},  {true, 0, 1}};
  for (const auto& c : cases) {
    lock.IsTest = c.test;
    engine().time().SetTimeScale(c.from);
    Screen().SpeedUpButton();
    EXPECT_FLOAT_EQ(TimeScale(), c.to) << c.test << " " << c.from;
    // The cast to int matters because std::to_string on a float would give "2.000000" where the
    // label shows "x2".
    EXPECT_EQ(Screen().speedLabel->text(), "x" + std::to_string(static_cast<int>(c.to)));
  }
  lock.IsTest = false;
  engine().time().SetTimeScale(1);
  // The pictures are indexed by speed minus one, so reaching x2 from x1 shows entry 1.
  Screen().speedSprites = {"UI/Battle/speed_x1", "UI/Battle/speed_x2"};
  Press("ButtonSpeed");
  EXPECT_FLOAT_EQ(TimeScale(), 2);
  EXPECT_EQ(Screen().speedImage->spritePath(), Screen().speedSprites[1]);
}

TEST_F(GamePlayScreenTest, TheHudOwnsTheSpeedButtonsPictureAndSwapsItWithTheSpeed) {
  ASSERT_TRUE(Hud().ImgSpeedUp);
  // Both fields refer to one image object, so a picture set through the screen is also the one the
  // HUD shows.
  EXPECT_EQ(Hud().ImgSpeedUp.Get(), Screen().speedImage.Get());
  Screen().speedSprites.clear();  // the HUD's pictures alone
  // With the screen's own list empty the HUD's list is used, in the same order: entry 1 at x2,
  // then entry 0 when the second press returns to x1.
  Hud().ListSpriteSpeedUp = {"UI/Battle/slow", "UI/Battle/fast"};
  Press("ButtonSpeed");
  EXPECT_EQ(Screen().speedImage->spritePath(), "UI/Battle/fast");
  Press("ButtonSpeed");
  EXPECT_EQ(Screen().speedImage->spritePath(), "UI/Battle/slow");
  // Passing false is what deactivates the picture.
  Hud().SetHideBtnSpeedUp(false);
  EXPECT_FALSE(Screen().speedImage->gameObject().activeSelf());
}

TEST_F(GamePlayScreenTest, PausingStopsTimeAndLocksTheCameraAndResumingRestoresTheSpeedBefore) {
  const struct {
    float before;
    // Speeds 1 and 2 come back unchanged, but a slowed 0.5 comes back as 1.
    float after;
  } cases[] = {{2, 2}, {1, 1}, {0.5f, 1}};
  for (const auto& c : cases) {
    engine().time().SetTimeScale(c.before);
    Press("ButtonPause");
    ASSERT_NE(Pause(), nullptr);
    EXPECT_FLOAT_EQ(TimeScale(), 0);
    EXPECT_EQ(Camera().cameraState, CameraController::CAMERA_STATE::LOCK);
    // The back key while paused closes the popup.
    Screen().OnBackKeyPressed();
    EXPECT_EQ(Pause(), nullptr);
    EXPECT_FLOAT_EQ(TimeScale(), c.after) << c.before;
    EXPECT_EQ(Camera().cameraState, CameraController::CAMERA_STATE::FREE);
    // The back key closes the popup without leaving the battle. The count runs over all three
    // rounds because the calls are not cleared between them.
    EXPECT_EQ(stack.Count("GoHome"), 0);
  }
}

TEST_F(GamePlayScreenTest, QuitAndReplayAskFirstAndEitherAnswerResumes) {
  const struct {
    const char* button;
    bool yes;
    const char* then;  // the call the answer leads to, or none
  } cases[] = {{"ButtonQuit", false, nullptr},
               {"ButtonQuit", true, "GoHome"},
               {"ButtonReplay", false, nullptr},
               {"ButtonReplay", true, "Reset"}};
  for (const auto& c : cases) {
    // One battle serves all four rounds, so both logs are emptied first; otherwise a GoHome from
    // the second round would still be counted in the fourth.
    stack.calls.clear();
    session.log.clear();
    engine().time().SetTimeScale(2);
    Press("ButtonPause");
    ASSERT_NE(Pause(), nullptr);
    Press(c.button);
    // Exactly one question is pending in every round, so the one answered in the round before must
    // be gone by now.
    ASSERT_EQ(stack.questions.size(), 1u) << c.button;
    EXPECT_NE(Pause(), nullptr);  // the question leaves it open
    stack.Answer(c.yes);
    EXPECT_EQ(Pause(), nullptr);
    // The log holds one save per round, for no as well as for yes.
    EXPECT_EQ(session.log, std::vector<std::string>{"save"});
    // The speed is restored even when the answer leaves or resets the battle, so time does not
    // stay stopped afterwards.
    EXPECT_FLOAT_EQ(TimeScale(), 2);
    // Adding the two counts also catches the wrong call: a yes to quitting that went home and
    // reset as well would give 2 where 1 is expected.
    EXPECT_EQ(stack.Count("GoHome") + stack.Count("Reset"), c.then ? 1 : 0) << c.button << c.yes;
    if (c.then) {
      EXPECT_EQ(stack.Count(c.then), 1) << c.button;
    }
  }
}

TEST_F(GamePlayScreenTest, TheBackKeyActsByTheBattlesState) {
  // Running: pauses. Paused: closes the top popup.
  Screen().OnBackKeyPressed();
  EXPECT_NE(Pause(), nullptr);
  Screen().OnBackKeyPressed();
  EXPECT_EQ(Pause(), nullptr);

  // The tutorial battle asks once; yes wins it.
  session.tutorialDone = false;
  // The first press opens the question and the second must not open another, hence a count of 1
  // after two presses.
  Screen().OnBackKeyPressed();
  Screen().OnBackKeyPressed();
  EXPECT_EQ(stack.Count("PopUp RequireQuitPopupScene"), 1);
  // The pointer form of any_cast gives null when the popup was handed another type, so the
  // assertion below guards the reads that follow.
  auto* question = std::any_cast<RequirePopupData>(&stack.lastData);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->details, LocalizeUtils::GetText("popup/require_exit"));
  // Yes ends the battle within the call, with no frame run in between, and also clears the flag
  // that marks the question as open.
  question->callback(true);
  EXPECT_TRUE(Controller()->IsEndGame());
  EXPECT_FALSE(Screen().isOpenPopupQuit);

  // Ended: nothing.
  session.tutorialDone = true;
  // Emptied so that the check below judges the last press alone.
  stack.calls.clear();
  Screen().OnBackKeyPressed();
  EXPECT_TRUE(stack.calls.empty());
}

TEST_F(GamePlayScreenTest, ComingBackToTheApplicationPausesOnlyARunningBattle) {
  // True means leaving the application and false means coming back; the pause popup belongs to
  // coming back.
  Screen().OnApplicationPause(true);
  EXPECT_EQ(Pause(), nullptr);
  Screen().OnApplicationPause(false);
  EXPECT_NE(Pause(), nullptr);
  Screen().OnApplicationPause(false);  // already paused: time scale 0
  EXPECT_EQ(stack.Count("PopUp PausePopupScene"), 1);
  stack.Close();

  // While a loading screen is up, coming back opens no popup but still changes the speed, here
  // from 2 to 1.
  stack.loading = true;
  engine().time().SetTimeScale(2);
  Screen().OnApplicationPause(false);
  EXPECT_EQ(Pause(), nullptr);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  stack.loading = false;

  // Pushing the name marks the result popup as open without building it, which is enough to keep
  // the pause popup away.
  stack.popups.push_back(Gameplay::RewardPopupScene::kName);
  Screen().OnApplicationPause(false);
  // Still the one popup from the start of the test, since the calls were never cleared.
  EXPECT_EQ(stack.Count("PopUp PausePopupScene"), 1);
  EXPECT_GE(CountLines(engine::LogLevel::Info, "Pause game: False"), 1);
}

TEST_F(GamePlayScreenTest, TestKeysActOnlyInTestBuilds) {
  const int gold = Data().Gold();
  // The gold must stay equal and the battle must go on, so neither key may act while IsTest is
  // off.
  Key(engine::KeyCode::C);
  Key(engine::KeyCode::V);
  EXPECT_EQ(Data().Gold(), gold);
  EXPECT_FALSE(Controller()->IsEndGame());

  lock.IsTest = true;
  Key(engine::KeyCode::C);
  EXPECT_EQ(Data().Gold(), gold + 500);
  Key(engine::KeyCode::L);
  EXPECT_TRUE(Controller()->IsEndGame());
  // The battle ends at the key press, but its result is read after a short run of game time.
  Seconds(0.1);
  ASSERT_NE(Controller()->Result(), nullptr);
  EXPECT_FALSE(Controller()->Result()->isVictory);
}

TEST_F(GamePlayScreenTest, TheQualityChoiceIsKeptAndItsButtonDisabled) {
  // Setting 0 is the low quality and 2 the high one. The button of the current setting is
  // disabled, so pressing high swaps which of the two can be pressed.
  session.quality = 0;
  Press("ButtonPause");
  ASSERT_NE(Pause(), nullptr);
  EXPECT_FALSE(Pause()->lowQuality->interactable());
  EXPECT_TRUE(Pause()->highQuality->interactable());
  Press("ButtonHigh");
  EXPECT_EQ(session.quality, 2);
  EXPECT_TRUE(Pause()->lowQuality->interactable());
  EXPECT_FALSE(Pause()->highQuality->interactable());
  session.quality = 7;  // an unknown setting leaves all three pressable
  // The setting was written directly in the session, not through a button, so the popup has to be
  // told to read it again.
  Pause()->Refresh();
  EXPECT_TRUE(Pause()->mediumQuality->interactable());
}

TEST_F(GamePlayScreenTest, UsageIsCountedAndReportedOnceWhenTheScreenGoes) {
  auto& built = towers.AddTemplate(2, 3, 1, 250);
  auto& plain = towers.AddTemplate(4, 1, 0, 110);
  // Five events make three lines, because repeats are summed: two uses of item 3 become "power
  // Galio 3 2".
  EventManager::OnNewTowerBuilt(built.key());
  EventManager::OnNewTowerBuilt(plain.key());
  EventManager::OnNewTowerBuilt(plain.key());
  EventManager::OnUseItem(3, 1);
  EventManager::OnUseItem(3, 1);
  // Deactivating the screen sends the report, sets the usage counts back to zero and takes the
  // camera out of play.
  Screen().gameObject().SetActive(false);
  EXPECT_EQ(analytics.lines,
            (std::vector<std::string>{"power Galio 3 2", "tower Barrack 1 2 0 0", "tower Mage 2 1 0 1"}));
  EXPECT_EQ(session.PowerUsage()[3], 0);
  EXPECT_EQ(Camera().cameraState, CameraController::CAMERA_STATE::NONE);
  // A second round without new events must add nothing, so the three lines stay three.
  Screen().gameObject().SetActive(true);
  Screen().gameObject().SetActive(false);
  EXPECT_EQ(analytics.lines.size(), 3u);
}

// Opened by a screen stack the battle waits for the screen to show, and starts once.
class StackOpenedTest : public ScreenWorld {
 protected:
  // The methods do nothing on purpose. That a stack is set at all is what makes the battle wait
  // for OnShow.
  struct Stack final : IScreenStack {
    void ShowLoading(float, float, bool, std::function<void()>) override {}
    void HideLoading(bool) override {}
    bool IsSceneInAnyStack(std::string_view) const override { return false; }
  } stackHook;
  // The hook is set before Play loads the screen. It is cleared in the destructor body, while
  // stackHook still exists, because the static pointer would otherwise outlive the object.
  StackOpenedTest() { ServiceHooks::screenStack = &stackHook; }
  ~StackOpenedTest() override { ServiceHooks::screenStack = nullptr; }
};

TEST_F(StackOpenedTest, TheBattleStartsWhenTheScreenShowsAndOnlyOnce) {
  Play(0);
  EXPECT_FALSE(Controller()->IsSetUp());
  // No wave data yet: the map's data is also held back until the screen shows.
  EXPECT_EQ(Data().TotalWave, 0);
  Screen().OnShow();
  Screen().OnShow();
  Frames(60);
  EXPECT_TRUE(Controller()->IsSetUp());
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "Loaded this scene before"), 0);
  // Counts the scene roots that carry a map, so a second start that built another map would show
  // up as 2.
  int maps = 0;
  for (size_t i = 0; i < engine().scenes().activeScene().rootCount(); ++i)
    maps += engine().scenes().activeScene().root(i).GetComponent<Map::MapController>() ? 1 : 0;
  EXPECT_EQ(maps, 1);
}

class SceneBuilderTest : public ScreenWorld {
 protected:
  // The builders are kept statically under this owner, and one of them captures a local of the
  // test by reference. Removing them here keeps later tests from running them.
  ~SceneBuilderTest() override { Gameplay::ScreenHooks::RemoveSceneBuilders(this); }
};

TEST_F(SceneBuilderTest, AnAddedBuilderRunsWithTheScreenAndARefusalKeepsTheBattleFromStarting) {
  std::string rootName;
  // Both builders are added under one owner and the second does not replace the first: the root
  // name proves that the first still ran.
  Gameplay::ScreenHooks::AddSceneBuilder(this,
                                         [&](engine::Engine&, engine::Scene&, engine::GameObject& root, std::string&) {
                                           rootName = root.name();
                                           return true;
                                         });
  // Returning false refuses the battle. The text put into error ends up in the error log, and the
  // screen goes home once.
  Gameplay::ScreenHooks::AddSceneBuilder(this,
                                         [](engine::Engine&, engine::Scene&, engine::GameObject&, std::string& error) {
                                           error = "no layer pairs";
                                           return false;
                                         });
  Play(0);
  EXPECT_EQ(rootName, "GamePlay");
  EXPECT_FALSE(Controller()->IsSetUp());
  EXPECT_EQ(stack.Count("GoHome"), 1);
  EXPECT_GE(CountLines(engine::LogLevel::Error, "no layer pairs"), 1);
}

}  // namespace
