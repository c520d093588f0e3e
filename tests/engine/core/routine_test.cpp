/*
 * Starts coroutines on an engine under test, steps it frame by frame and compares the journal they
 * wrote with an exact list. Routines are started either from a component, which ties them to its
 * object, or straight on the scheduler with a tag. `Take()` hands over the entries since the last
 * call, so each check covers just the frames run in between. `runningCount()` tells an ended
 * routine from one that merely waits.
 */
#include "CoreFixture.h"

#include <functional>
#include <memory>
#include <type_traits>

using namespace coretest;
using engine::GameObject;
using engine::Routine;

namespace {

// Waits before it writes, so the first entry comes one interval after the start. `name` is taken
// by value because the coroutine outlives the call that made it; `j` is a reference, so the
// journal must outlive the routine.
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

// Awaiting `Steps` runs it inside this routine: "outer done" can't be written until `Steps` has
// run to its end.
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
  // No frame has run yet: the start itself carried `Outer` into `Steps` and down to its
  // `NextFrame`.
  EXPECT_EQ(Take(), (Journal{"outer", "begin"}));
  Frame();
  // One frame is enough for the rest. The end-of-frame wait begun in this frame ends in it too,
  // and `Outer` goes on without a further frame.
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
  // The journal is passed as a parameter, not captured: the lambda object dies with this
  // statement, while parameters live on in the coroutine's frame.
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
  // The routine is gone, not paused, which is why activating the object again brings nothing back.
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
  o.SetActive(true);
  Frame(0.1);
  EXPECT_EQ(Take(), Journal{});  // stopped routines do not come back
}

TEST_F(CoreTest, StartingOnAnInactiveObjectIsRefused) {
  GameObject& o = engine_.CreateObject("o");
  Host& h = o.AddComponent<Host>();
  o.SetActive(false);
  // A refused start returns 0 instead of a routine id.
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
  // Returns how many routines it ended. "menu" keeps its own timing and writes b1 in the next
  // frame.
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
    // The calling routine is among those stopped. It still gets back from this call and runs to
    // its next `co_await`, but isn't resumed there.
    host.StopAllCoroutines();
    co_await engine::NextFrame();
    j.push_back("never");
  }(journal_, h));
  Frame(0.1);
  Frame(0.1);
  // The ticker was started first, so it writes first in the shared frame. Without the stop, the
  // second frame would add "other1" and "never".
  EXPECT_EQ(Take(), (Journal{"other0", "stopping"}));
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
}

TEST_F(CoreTest, WaitUntilChecksOncePerFrame) {
  int counter = 0;
  engine_.routines().Run(
      [](Journal& j, int& n) -> Routine {
        auto ready = [&n] { return n >= 3; };
        co_await engine::WaitUntil(ready);
        j.push_back("ready");
      }(journal_, counter));
  for (int i = 0; i < 2; ++i) {
    ++counter;
    Frame();
  }
  // The counter has been 1 and 2 at the checks so far; the third frame sees 3 and lets the routine
  // go on.
  EXPECT_EQ(Take(), Journal{});
  ++counter;
  Frame();
  EXPECT_EQ(Take(), (Journal{"ready"}));
}

// Conditions are named before the co_await (GCC 12 destroys a capturing lambda
// written inside one twice), so the waits refuse temporaries at compile time.
using Condition = decltype([] { return true; });
static_assert(std::is_constructible_v<engine::WaitUntil, Condition&>);
static_assert(std::is_constructible_v<engine::WaitWhile, const Condition&>);
static_assert(!std::is_constructible_v<engine::WaitUntil, Condition>);
static_assert(!std::is_constructible_v<engine::WaitWhile, Condition>);
// The refusal covers temporaries of other callable types too, not just lambdas.
static_assert(!std::is_constructible_v<engine::WaitUntil, std::function<bool()>>);

TEST_F(CoreTest, AnOwningConditionKeepsEveryOwnerThroughItsWait) {
  auto state = std::make_shared<int>(0);
  engine_.routines().Run(
      [](Journal& j, std::shared_ptr<int> s) -> Routine {
        auto ready = [s] { return *s >= 2; };
        co_await engine::WaitUntil(ready);
        auto busy = [s] { return *s < 4; };
        co_await engine::WaitWhile(busy);
        j.push_back("done");
      }(journal_, state));
  // The checks see 1, 2, 3 and 4: `ready` holds in frame 2, `busy` stays true through 3, and 4
  // ends the second wait.
  for (int i = 0; i < 4; ++i) {
    ++*state;
    Frame();
  }
  EXPECT_EQ(Take(), (Journal{"done"}));
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
  // The routine's frame, its named conditions and the scheduler's copies are gone.
  EXPECT_EQ(state.use_count(), 1);
  EXPECT_EQ(*state, 4);
}

TEST_F(CoreTest, AThrowingRoutineIsLoggedAndEnds) {
  engine_.routines().Run(
      []() -> Routine {
        // Puts the throw inside `Frame()`, so the scheduler has to catch it there, rather than
        // inside `Run`.
        co_await engine::NextFrame();
        throw std::runtime_error("bad routine");
      }(),
      "t");
  Frame();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("bad routine"), std::string::npos);
  EXPECT_EQ(engine_.routines().runningCount(), 0u);
}
