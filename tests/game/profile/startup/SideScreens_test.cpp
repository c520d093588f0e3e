/*
 * Tests the smaller screens around the main menu: the news popup, the credits, the feedback form
 * and the overlay that waits for a connection. The three scenes are opened through the scene stack
 * of a booted game, and the tests sample alpha shortly after opening and again once the fade has
 * ended. The overlay needs no boot: it is put on a bare object and its answers are collected in a
 * list. Screens are also opened twice where state from the first opening could leak into the
 * second.
 */
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/TutorialData.h"
#include "game/profile/startup/CheckWaitConnect.h"
#include "game/profile/startup/CreditScene.h"
#include "game/profile/startup/FeedbackBetaScene.h"
#include "game/foundation/text/GlobalFunction.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Graphic.h"

namespace {

class NewsFeedSceneTest : public StartupWorld {
 protected:
  NewsFeedSceneTest() : StartupWorld(true) {}
  engine::Text* Label() {
    engine::GameObject* label = Find("NewsFeedScene", "Panel/Content/Text");
    return label ? label->GetComponent<engine::Text>() : nullptr;
  }
};

TEST_F(NewsFeedSceneTest, NewsFadesInWithItsTextAndOutWhenClosed) {
  // A finished tutorial in the store is what lets the news open by itself at the end of the boot.
  Load();
  User().TutorialData().skipMap0 = 1;
  User().TutorialData().SaveData();
  SetOnline(false);
  Boot();
  // The wait ends as soon as the scene is active, early enough to catch the label while its alpha
  // is still below 0.5.
  ASSERT_TRUE(RunUntil([&] { return Stack().IsSceneActive("NewsFeedScene"); }, 5));
  engine::Text* label = Label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), Menu()->text);
  EXPECT_LT(label->color().a, 0.5f) << "fades in from transparent";
  Run(1.5);
  EXPECT_FLOAT_EQ(label->color().a, 1);
  // The menu's title and buttons must not show through the news.
  EXPECT_FLOAT_EQ(Find("NewsFeedScene", "Panel")->GetComponent<engine::Image>()->color().a, 1);
  Tap("NewsFeedScene", "Panel/ButtonExit");
  // Together with the 0.1 s that Tap runs, this samples the fade about 0.3 s after the tap.
  Run(0.2);
  EXPECT_LT(label->color().a, 1) << "fading out";
  Run(1.5);
  EXPECT_TRUE(Stack().StackPopUp().empty());

  // Opened again without a text: the label keeps the last one.
  Stack().PopUp("NewsFeedScene", {});
  Run(2);
  // The label is looked up again because the pointer from the first opening need not survive the
  // popup's closing.
  ASSERT_NE(Label(), nullptr);
  EXPECT_EQ(Label()->text(), Menu()->text);
  EXPECT_FLOAT_EQ(Label()->color().a, 1);
}

class CheckWaitConnectTest : public StartupWorld {
 protected:
  CheckWaitConnectTest() {
    engine::GameObject& object = engine_.CreateObject("NoConnection");
    overlay = &object.AddComponent<CheckWaitConnect>();
  }
  // Collecting the answers in a list shows both their value and their number, so a callback that
  // ran twice would fail the comparison.
  std::function<void(bool)> Record() {
    return [this](bool synced) { answers.push_back(synced); };
  }
  CheckWaitConnect* overlay = nullptr;
  std::vector<bool> answers;
};

// Being online is enough here: the answer is true although the clock was never synced, and the
// overlay does not appear.
TEST_F(CheckWaitConnectTest, OnlineAnswersTrueAtOnceEvenUnsynced) {
  SyncClock(false);
  SetOnline(true);
  overlay->CheckConnect(Record());
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(CheckWaitConnectTest, OfflinePollsUntilTheConnectionReturnsThenAnswersTheSyncFlag) {
  for (bool synced : {true, false}) {
    SCOPED_TRACE(synced);
    answers.clear();
    Load();
    // The stored time of 1 doubles as a marker: it moves past 1 when the daily refresh runs and
    // stays put when it does not.
    User().Daily().SetTimeSeconds(1);  // long ago: a refresh with a synced clock is a new day
    SyncClock(synced);
    SetOnline(false);
    overlay->CheckConnect(Record());
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    Run(1);
    EXPECT_TRUE(answers.empty());
    SetOnline(true);
    // Two poll periods and a small margin leave room for a wait that had just begun when the
    // connection came back.
    Run(CheckWaitConnect::kPollSeconds * 2 + 0.05);
    EXPECT_EQ(answers, std::vector<bool>{synced});
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_EQ(User().Daily().TimeSeconds() > 1, synced) << "the daily refresh runs only on a synced clock";
  }
}

TEST_F(CheckWaitConnectTest, DisablingTheOverlayStopsThePolling) {
  SetOnline(false);
  overlay->CheckConnect(Record());
  Run(0.5);
  // Hiding the object must end the polling for good, so the returning connection a moment later
  // brings no answer at all.
  overlay->gameObject().SetActive(false);
  SetOnline(true);
  Run(1);
  EXPECT_TRUE(answers.empty());
}

}  // namespace

namespace {

class CreditSceneTest : public StartupWorld {
 protected:
  // The base fixture does not register the credits, so the scene has to be made known here before
  // it can be opened.
  CreditSceneTest() { CreditScene::RegisterScene(engine_); }
};

TEST_F(CreditSceneTest, CreditsShowFromTheTopFadingInFromTransparentEachTime) {
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  // The second round repeats every check after the first has left the credits scrolled and faded
  // in, so both states must be reset on opening.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    Stack().AddScreen("CreditScene");
    // Three frames are enough for the scene to appear and still leave its graphics below half
    // alpha.
    Run(0.05);
    auto* credits = dynamic_cast<CreditScene*>(Stack().GetController("CreditScene"));
    ASSERT_NE(credits, nullptr);
    ASSERT_FALSE(credits->Contents().empty());
    for (const auto& graphic : credits->Contents()) EXPECT_LT(graphic->color().a, 0.5f);
    Run(1.5);
    for (const auto& graphic : credits->Contents()) EXPECT_FLOAT_EQ(graphic->color().a, 1);
    EXPECT_EQ(credits->_scrollView->content()->transform().localPosition().y, 0);
    // Leaves the content 300 units away from the top, so the next round fails if opening does not
    // bring it back to 0.
    credits->_scrollView->content()->transform().SetLocalPosition({0, 300, 0});  // scrolled down
    Tap("CreditScene", "ButtonExit");
    Run(1.5);
    EXPECT_FALSE(Stack().IsSceneActive("CreditScene"));
  }
}

}  // namespace

namespace {

class FeedbackBetaSceneTest : public StartupWorld {
 protected:
  FeedbackBetaSceneTest() { FeedbackBetaScene::RegisterScene(engine_); }
  // A failed assertion in this helper ends only the helper; the calling test carries on.
  void Close() {
    Tap("FeedbackBetaScene", "Panel/ButtonQuit");
    Run(1);
    ASSERT_FALSE(Stack().IsSceneActive("FeedbackBetaScene"));
  }
};

TEST_F(FeedbackBetaSceneTest, ClosingAfterABattleResumesItOncePerClosingAndFromTheSettingsNothing) {
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  int resumes = 0;
  // The popup's data carries the action to run on closing, here a counter in place of a resumed
  // battle.
  const FeedbackBetaData battle{[&resumes] { ++resumes; }};
  for (int closing = 1; closing <= 2; ++closing) {
    SCOPED_TRACE(closing);
    Stack().PopUp("FeedbackBetaScene", battle);
    Run(1);
    EXPECT_EQ(resumes, closing - 1) << "nothing resumes while it is open";
    Close();
    EXPECT_EQ(resumes, closing);
  }

  // No data is passed, so there is no battle to resume and the count must still be 2 at the end.
  Stack().PopUp("FeedbackBetaScene");  // from the settings
  Run(1);
  const std::string id = Find("FeedbackBetaScene", "Panel/UserId")->GetComponent<engine::Text>()->text();
  // rfind with position 0 can match only at the start, so this checks the prefix and accepts
  // whatever id follows.
  EXPECT_EQ(id.rfind("ID: ", 0), 0u);
  EXPECT_EQ(Find("FeedbackBetaScene", "Panel/Version")->GetComponent<engine::Text>()->text(),
            GlobalFunction::GetVersionText());
  Tap("FeedbackBetaScene", "Panel/ButtonFanpage");
  EXPECT_EQ(startup.Count("fanpage"), 1);
  Run(0.5);  // past the buttons' double-tap guard
  Close();
  EXPECT_EQ(resumes, 2);
}

}  // namespace
