/*
 * Checks that the loading overlay works as a count of uses: ShowLoading adds one, HideLoading or a
 * time-out takes one away, and the overlay leaves the screen when none is left. Frames last 1/60 s
 * unless a test passes its own length.
 */
#include <gtest/gtest.h>

#include <limits>

#include "StackWorld.h"
#include "game/foundation/shell/SSSceneManager.h"

namespace {

// The overlay object may be null, so that is tested before its active state.
bool OverlayShown(StackWorld& w) { return w.stack().LoadingTop() && w.stack().LoadingTop()->activeSelf(); }

TEST(LoadingOverlayTest, NestedShowsNeedAsManyHidesAndAForcedHideClearsThemAll) {
  StackWorld w;
  ASSERT_NE(w.stack().LoadingTop(), nullptr);
  EXPECT_EQ(w.stack().LoadingTop()->name(), "LoadingSceneTop");
  w.stack().ShowLoading();
  w.stack().ShowLoading(0.5f);
  EXPECT_EQ(w.stack().LoadingCount(), 2);
  EXPECT_TRUE(w.stack().IsShowLoading());
  EXPECT_FALSE(w.stack().canKeyBack);
  w.stack().HideLoading();
  EXPECT_TRUE(OverlayShown(w));
  EXPECT_TRUE(w.stack().canKeyBack) << "every hide turns the back key on, whatever the count";
  w.stack().HideLoading();
  EXPECT_FALSE(OverlayShown(w));
  EXPECT_FALSE(w.stack().ShieldTop()->activeSelf());

  for (int i = 0; i < 3; ++i) w.stack().ShowLoading();
  w.stack().HideLoading(true);
  EXPECT_FALSE(OverlayShown(w));
  EXPECT_EQ(w.stack().LoadingCount(), 0);
  w.stack().HideLoading();
  EXPECT_EQ(w.stack().LoadingCount(), 0) << "a hide without a show changes nothing but the back key";
}

TEST(LoadingOverlayTest, TimeOutEndsOneUseOnRealTimeEvenWhileTheGameIsPaused) {
  StackWorld w;
  w.engine().time().SetTimeScale(0);
  int called = 0;
  w.stack().ShowLoading();
  // Second use, with a time-out of 1 s. 30 frames (0.5 s) are too early and 70 (about 1.17 s) are
  // past it; the count then falls from 2 to 1.
  w.stack().ShowLoading(0, 1, true, [&] { ++called; });
  w.Frames(30);
  EXPECT_EQ(called, 0);
  w.Frames(40);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(w.stack().LoadingCount(), 1);
  EXPECT_TRUE(OverlayShown(w)) << "the other use is still open";
  w.stack().ShowLoading(0, 1, true, [&] { ++called; });
  w.stack().HideLoading();
  w.Frames(120);
  EXPECT_EQ(called, 1) << "a hide cancels the running time-out";
}

TEST(LoadingOverlayTest, ATimeOutBeyondTheLongestWaitEndsAtTheLongestWait) {
  for (const float timeOut : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
    SCOPED_TRACE(timeOut);
    StackWorld w;
    bool called = false;
    w.stack().ShowLoading(0, timeOut, true, [&] { called = true; });
    // One frame of 110 s, then one of 11 s. The overlay must survive the first and be gone after
    // the second, so the longest wait ends between about 110 and 121 s.
    w.engine().RunFrames(1, 110);
    w.Frames(2);
    EXPECT_TRUE(OverlayShown(w));
    w.engine().RunFrames(1, 11);
    w.Frames(2);
    EXPECT_FALSE(OverlayShown(w));
    EXPECT_TRUE(called);
  }
}

TEST(LoadingOverlayTest, OverlayPictureCanBeLeftOutForABareBlocker) {
  StackWorld w;
  w.stack().ShowLoading(0, 0, false);
  engine::GameObject* picture = w.stack().LoadingTop()->Find("Image");
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->activeSelf());
  w.stack().HideLoading();
  // The picture is switched on again for this use, as the overlay object is kept between uses.
  w.stack().ShowLoading(0, 0, true);
  EXPECT_TRUE(picture->activeSelf());
}

}  // namespace
