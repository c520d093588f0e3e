/*
 * Drives the loading bar in frames of 1/60 s and checks what it shows, when it calls its
 * completion callback and how often. The fixture makes one bar per test, so a test that shows it
 * twice can catch a time-out left over from the first showing. A time-out is followed by one more
 * second before the bar finishes, and the battle form then adds a fade. UpdateTimeRemain brings a
 * time-out of its own, so several can be pending while the callback must still run once.
 */
#include "game/profile/startup/LoadingBar.h"

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/sections/Info.h"
#include "game/foundation/RandomUtils.h"

namespace {

class LoadingBarTest : public ProfileTest {
 protected:
  LoadingBarTest() : bar(LoadingBar::Create(engine_)) {
    // The fixed seed makes random choices repeat from run to run, and the one frame lets the new
    // bar settle before a test shows it.
    RandomUtils::Seed(7);
    engine_.RunFrames(1, kFrame);
  }
  // The instance pointer is static and would otherwise carry this test's bar into the next test.
  ~LoadingBarTest() override { LoadingBar::Instance = nullptr; }

  static constexpr double kFrame = 1.0 / 60;
  // Adding 0.5 before the cast rounds to the nearest frame, so a quotient such as 11.999 still
  // gives 12 frames for 0.2 s.
  void Run(double seconds) { engine_.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  std::function<void()> Count(int& calls) {
    return [&calls] { ++calls; };
  }

  LoadingBar& bar;
};

TEST_F(LoadingBarTest, MainMenuFormCompletesOneSecondAfterItsTimeOutOnce) {
  int calls = 0;
  bar.ShowLoadingMainMenu(15, 10, Count(calls));
  EXPECT_TRUE(bar.IsShowLoading());
  EXPECT_FALSE(bar.logoGo->activeSelf());
  EXPECT_FALSE(bar.layoutHeroGo->activeSelf());
  EXPECT_FALSE(bar.lbText->enabled()) << "the percentage is updated but hidden";
  // The 10 s time-out plus the closing second make 11 s: nothing has been called at 10.9 s, and
  // the callback has run by 11.1 s.
  Run(10.9);
  EXPECT_EQ(calls, 0);
  Run(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(bar.IsShowLoading());
  EXPECT_FLOAT_EQ(bar.FillScale(), 1);
  EXPECT_EQ(bar.lbText->text(), "100%");
  Run(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(LoadingBarTest, BattleFormFadesTheHeroBackgroundBeforeCompleting) {
  int calls = 0;
  bar.ShowLoadingGamePlay(3, 2, Count(calls));
  EXPECT_TRUE(bar.logoGo->activeSelf());
  EXPECT_TRUE(bar.lbInfo->gameObject().activeSelf());
  EXPECT_FALSE(bar.lbInfo->text().empty());
  EXPECT_FLOAT_EQ(bar.layoutHeroBg->color().a, 1);
  // Time-out 2 s plus one second is 3 s, where the 0.2 s fade starts; 3.05 s falls inside the fade
  // and 3.35 s after it.
  Run(3.05);
  EXPECT_EQ(calls, 0) << "the fade of 0.2 s is still running";
  Run(0.3);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(bar.layoutHeroBg->color().a, 0);
  EXPECT_FALSE(bar.IsShowLoading());
}

TEST_F(LoadingBarTest, IgnoreLoadingCompletesAtOnceWithoutShowing) {
  build_.IgnoreLoading = true;
  for (bool battle : {false, true}) {
    int calls = 0;
    if (battle)
      bar.ShowLoadingGamePlay(5, 5, Count(calls));
    else
      bar.ShowLoadingMainMenu(5, 5, Count(calls));
    EXPECT_EQ(calls, 1) << battle;
    EXPECT_FALSE(bar.IsShowLoading()) << battle;
  }
}

TEST_F(LoadingBarTest, UpdateTimeRemainMovesTheFakeTimeOrLengthensThePacing) {
  struct Case {
    float time, current, remain, wantTime, wantCurrent;
  };
  // With 5 of 10 s left and 1 wanted, the current time jumps to 9. With only 0.5 s left it stays
  // at 9.5 and the total grows to 10.5. With 2 s left and 5 wanted, the total becomes 0 + 5.
  for (const Case& c : {Case{10, 5, 1, 10, 9}, Case{10, 9.5f, 1, 10.5f, 9.5f}, Case{2, 0, 5, 5, 0}}) {
    bar.ShowLoadingMainMenu(c.time, 100, {});
    // Both times are set by hand after the showing, so each case starts from exactly its own pair
    // of values.
    bar.time = c.time;
    bar.timeCurrent = c.current;
    bar.UpdateTimeRemain(c.remain);
    EXPECT_FLOAT_EQ(bar.time, c.wantTime) << c.time << " " << c.current;
    EXPECT_FLOAT_EQ(bar.timeCurrent, c.wantCurrent) << c.time << " " << c.current;
  }
}

TEST_F(LoadingBarTest, FirstPassStaysStillAndTheBarNeverGoesBack) {
  bar.ShowLoadingMainMenu(4, 100, {});
  EXPECT_EQ(bar.progressCurrent, 0);
  EXPECT_FLOAT_EQ(bar.FillScale(), 0);
  float last = 0;
  bool moved = false;
  for (int frame = 0; frame < 600; ++frame) {
    if (frame == 120) bar.UpdateProgress(10);  // the target lowered below what is shown
    if (frame == 300) bar.UpdateProgress(100);
    engine_.RunFrames(1, kFrame);
    EXPECT_GE(bar.FillScale(), last) << frame;
    moved = moved || bar.FillScale() > 0;
    last = bar.FillScale();
  }
  EXPECT_TRUE(moved);
  EXPECT_FLOAT_EQ(bar.FillScale(), 1);
}

TEST_F(LoadingBarTest, APacingTimeOfZeroEndsThePacingAtOnce) {
  for (float pacing : {0.0f, -3.0f}) {
    bar.ShowLoadingMainMenu(pacing, 100, {});
    // The first pass leaves the bar still, so the second frame is the earliest that can show it
    // full.
    engine_.RunFrames(2, kFrame);
    EXPECT_FLOAT_EQ(bar.FillScale(), 1) << pacing;
  }
}

TEST_F(LoadingBarTest, TimeOutsOfAnEarlierShowingNeverCompleteALaterOne) {
  int menu = 0;
  bar.ShowLoadingMainMenu(15, 10, Count(menu));
  // Three time-outs are now pending, at 10, 15 and 1 s. The last one completes the menu's showing
  // at 2 s, and the other two fall within the 20 s run of the battle's showing.
  bar.UpdateTimeRemain(15);
  bar.UpdateTimeRemain(1);
  Run(2.1);
  ASSERT_EQ(menu, 1);
  int battle = 0;
  bar.ShowLoadingGamePlay(30, 30, Count(battle));
  Run(20);
  EXPECT_EQ(battle, 0) << "the menu's 10 s and 15 s time-outs belong to the menu's showing";
  EXPECT_TRUE(bar.IsShowLoading());
  Run(11.5);
  EXPECT_EQ(battle, 1);
  EXPECT_EQ(menu, 1);
}

TEST_F(LoadingBarTest, TwoTimeOutsWhileShownCompleteOnce) {
  int calls = 0;
  // The time-outs at 1 s and 1.5 s both fall before the bar hides at 2 s, so the second arrives
  // during the first one's closing second.
  bar.ShowLoadingMainMenu(15, 1, Count(calls));
  bar.UpdateTimeRemain(1.5f);
  Run(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(LoadingBarTest, TimeOutAfterTheBarHidDoesNothing) {
  int first = 0;
  bar.ShowLoadingMainMenu(15, 1, Count(first));
  // This time-out is due at 4 s, two seconds after the first one has completed and hidden the bar.
  bar.UpdateTimeRemain(4);
  Run(2.1);
  ASSERT_EQ(first, 1);
  Run(5);
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(bar.IsShowLoading());
}

TEST_F(LoadingBarTest, HeroItemShowsTheOwnedHerosLevelOrHides) {
  Load();
  auto* hero = User().InfoData().GetHeroItem(0);
  ASSERT_NE(hero, nullptr);
  hero->Level = 7;
  std::vector<LoadingHeroItemUI*> items;
  bar.layoutHeroGo->GetComponentsInChildren<LoadingHeroItemUI>(items, true);
  ASSERT_FALSE(items.empty());
  items[0]->SetData(0);
  EXPECT_TRUE(items[0]->heroGo->activeSelf());
  EXPECT_EQ(items[0]->lbLevel->text(), "7");
  items[0]->SetData(-1);
  EXPECT_FALSE(items[0]->heroGo->activeSelf());
}

}  // namespace
