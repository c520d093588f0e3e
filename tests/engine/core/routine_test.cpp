#include "CoreFixture.h"

using namespace coretest;
using engine::GameObject;
using engine::Routine;

namespace {

Routine Ticker(Journal& j, std::string name, double seconds, int count) {
  for (int i = 0; i < count; ++i) {
    co_await engine::WaitSeconds(seconds);
    j.push_back(name + std::to_string(i));
  }
}

Routine Steps(Journal& j) {
  j.push_back("begin");
  co_await engine::NextFrame();
  j.push_back("frame");
  co_await engine::WaitEndOfFrame();
  j.push_back("end");
}

Routine Outer(Journal& j) {
  j.push_back("outer");
  co_await Steps(j);
  j.push_back("outer done");
}

struct Host : engine::ComponentT<Host> {};

}  // namespace

TEST_F(CoreTest, RoutineRunsToItsFirstWaitAtOnceThenFollowsTheFrame) {
  GameObject& o = engine_.CreateObject("o");
  Host& h = o.AddComponent<Host>();
  h.StartCoroutine(Outer(journal_));
  EXPECT_EQ(Take(), (Journal{"outer", "begin"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"frame", "end", "outer done"}));
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
}

struct ScaleCase {
  float timeScale;
  int frames;  // at 0.1 s a frame
  Journal expected;
};

class RoutineTimeScaleTest : public CoreTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScaleTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  const ScaleCase& c = GetParam();
  engine_.time().SetTimeScale(c.timeScale);
  GameObject& o = engine_.CreateObject("o");
  o.AddComponent<Host>().StartCoroutine(Ticker(journal_, "s", 0.5, 2));
  engine_.routines().Run(
      [](Journal& j) -> Routine {
        co_await engine::WaitRealSeconds(0.5);
        j.push_back("real");
      }(journal_),
      "tagged");
  for (int i = 0; i < c.frames; ++i) Frame(0.1);
  EXPECT_EQ(Take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{1, 5, {"s0", "real"}},      // 0.5 s
                                           ScaleCase{2, 6, {"s0", "real", "s1"}},  // s0 at 0.6, s1 at 1.2 scaled s
                                           ScaleCase{0, 20, {"real"}}));         // paused: scaled never fires

struct ExactWaitCase {
  double frame;  // seconds a frame
  float timeScale;
  double seconds;  // each wait
  int waits;       // chained one after another
  int64_t expectedFrame;
};

class ExactWaitTest : public CoreTest, public ::testing::WithParamInterface<ExactWaitCase> {};

// Scaled time adds up frame deltas: a wait whose length is a whole number of
// frames ends on that frame, however the deltas round, and chained waits do
// not drift.
TEST_P(ExactWaitTest, ScaledWaitsEndOnTheFrameTheirTimeIsReached) {
  const ExactWaitCase& c = GetParam();
  engine_.time().SetTimeScale(c.timeScale);
  int64_t resumed = -1;
  engine_.routines().Run(
      [](const ExactWaitCase& w, const engine::Time& time, int64_t& at) -> Routine {
        for (int i = 0; i < w.waits; ++i) co_await engine::WaitSeconds(w.seconds);
        at = time.frameCount();
      }(c, engine_.time(), resumed));
  for (int i = 0; i < c.expectedFrame + 5 && resumed < 0; ++i) Frame(c.frame);
  EXPECT_EQ(resumed, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Frames, ExactWaitTest,
                         ::testing::Values(ExactWaitCase{0.02, 1, 1, 1, 50}, ExactWaitCase{0.02, 2, 1, 1, 25},
                                           ExactWaitCase{0.02, 0.5f, 1, 1, 100}, ExactWaitCase{0.02f, 1, 1, 1, 50},
                                           ExactWaitCase{1.0 / 60, 1, 1, 1, 60}, ExactWaitCase{0.02, 1, 0.1, 10, 50},
                                           ExactWaitCase{0.02, 2, 0.2, 10, 50}, ExactWaitCase{0.1, 1, 0.3, 10, 30}));

TEST_F(CoreTest, DeactivatingTheOwnerStopsItsRoutinesButDisablingDoesNot) {
  GameObject& o = engine_.CreateObject("o");
  Host& h = o.AddComponent<Host>();
  h.StartCoroutine(Ticker(journal_, "t", 0.1, 10));
  h.SetEnabled(false);
  Frame(0.1);
  EXPECT_EQ(Take(), (Journal{"t0"}));
  o.SetActive(false);
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(Take(), Journal{});
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
  o.SetActive(true);
  Frame(0.1);
  EXPECT_EQ(Take(), Journal{});  // stopped routines do not come back
}

TEST_F(CoreTest, StartingOnAnInactiveObjectIsRefused) {
  GameObject& o = engine_.CreateObject("o");
  Host& h = o.AddComponent<Host>();
  o.SetActive(false);
  EXPECT_EQ(h.StartCoroutine(Ticker(journal_, "t", 0.1, 1)), 0u);
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
}

TEST_F(CoreTest, TaggedRoutinesOutliveObjectsAndDieByTag) {
  {
    GameObject& o = engine_.CreateObject("o");
    engine_.Destroy(o);
  }
  engine_.routines().Run(Ticker(journal_, "a", 0.1, 3), "battle");
  engine_.routines().Run(Ticker(journal_, "b", 0.1, 3), "menu");
  Frame(0.1);
  EXPECT_EQ(Take(), (Journal{"a0", "b0"}));
  EXPECT_EQ(engine_.routines().KillRoutines("battle"), 1);
  Frame(0.1);
  EXPECT_EQ(Take(), (Journal{"b1"}));
}

TEST_F(CoreTest, ARoutineMayStopItselfAndOthers) {
  GameObject& o = engine_.CreateObject("o");
  Host& h = o.AddComponent<Host>();
  h.StartCoroutine(Ticker(journal_, "other", 0.1, 5));
  h.StartCoroutine([](Journal& j, Host& host) -> Routine {
    co_await engine::NextFrame();
    j.push_back("stopping");
    host.StopAllCoroutines();
    co_await engine::NextFrame();
    j.push_back("never");
  }(journal_, h));
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(Take(), (Journal{"other0", "stopping"}));
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
}

TEST_F(CoreTest, WaitUntilChecksOncePerFrame) {
  int counter = 0;
  engine_.routines().Run(
      [](Journal& j, int& n) -> Routine {
        co_await engine::WaitUntil([&n] { return n >= 3; });
        j.push_back("ready");
      }(journal_, counter));
  for (int i = 0; i < 2; ++i) {
    ++counter;
    Frame();
  }
  EXPECT_EQ(Take(), Journal{});
  ++counter;
  Frame();
  EXPECT_EQ(Take(), (Journal{"ready"}));
}

TEST_F(CoreTest, AThrowingRoutineIsLoggedAndEnds) {
  engine_.routines().Run(
      []() -> Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("bad routine");
      }(),
      "t");
  Frame();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("bad routine"), std::string::npos);
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
}
