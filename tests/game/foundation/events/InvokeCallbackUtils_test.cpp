/*
 * Checks the scheduler that runs a caller's callbacks after a delay or at an interval, measured on
 * the scaled clock and looked at once per frame. The tests make requests, step the engine and
 * compare a trace of frame numbers and names. A pending request is known by its caller and its
 * callback's key, so asking again re-arms it. In a pass, callers go by their first request, and
 * the callbacks of one caller from last to first.
 */
#include "game/foundation/events/InvokeCallbackUtils.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationFixture.h"

namespace {

using Invoke::Action;
using Invoke::InvokeCallbackUtils;

// Plays the caller, whose life decides whether its callbacks still run.
struct Owner : engine::ComponentT<Owner> {
  void Fire() { ++fired; }
  int fired = 0;
};

// Each frame advances the scaled clock by the chosen step; callbacks record
// "<frame>:<name>", frame 0 being the time before the first frame.
class InvokeTest : public FoundationFixture {
 public:
  InvokeTest() {
    // Raises the limit on a single step, so that the long steps used below, up to 2.5, count in
    // full.
    engine().time().SetMaximumDeltaTime(10);
    scheduler_ = &InvokeCallbackUtils::EnsureInstance();
    NewOwners();
  }
  // Fresh callers, so the order of first requests starts anew.
  void NewOwners() {
    a_ = &engine().CreateObject("a").AddComponent<Owner>();
    b_ = &engine().CreateObject("b").AddComponent<Owner>();
  }
  InvokeCallbackUtils& scheduler() { return *scheduler_; }
  Owner& a() { return *a_; }
  Owner& b() { return *b_; }
  // A callback keyed by its name, so two with one name are "the same method".
  Action Cb(const std::string& name, std::function<void()> also = {}) {
    return Action(&trace, MethodId::Named(name), [this, name, also] {
      // Reads frame when the callback runs, not when it was queued, so the entry shows the frame
      // in which it was run.
      trace.push_back(std::to_string(frame) + ":" + name);
      if (also) also();
    });
  }
  void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
      // Raised before the step, so callbacks run by the first Step record 1 and those run directly
      // by a request record 0.
      ++frame;
      engine().Step(dt);
    }
  }

  std::vector<std::string> trace;
  int frame = 0;

 private:
  InvokeCallbackUtils* scheduler_;
  Owner* a_;
  Owner* b_;
};

using Trace = std::vector<std::string>;

TEST_F(InvokeTest, Schedules) {
  struct Case {
    const char* name;
    std::function<void(InvokeTest&)> script;
    Trace expected;
  };
  // The steps and delays are sums of powers of two, such as 0.25 and 0.5, so the clock meets a due
  // time exactly and the frame numbers don't hang on rounding.
  const Case cases[] = {
      {"a delay of 0 or less runs at once, nothing is queued",
       [](InvokeTest& t) {
         t.scheduler().Invoke(&t.a(), t.Cb("zero"), 0);
         t.scheduler().Invoke(&t.a(), t.Cb("negative"), -1);
         t.Frames(3, 0.25);
       },
       {"0:zero", "0:negative"}},
      {"due in the first frame whose steps add up to the delay",
       [](InvokeTest& t) {
         t.scheduler().Invoke(&t.a(), t.Cb("f"), 0.5f);
         t.Frames(4, 0.25);
       },
       {"2:f"}},
      {"re-arming before it is due replaces it and restarts the countdown",
       [](InvokeTest& t) {
         t.scheduler().Invoke(&t.a(), t.Cb("f"), 1);
         t.Frames(1, 0.5);
         // The first request would have been due in frame 2. The new delay of 3 counts from here,
         // after frame 1, and takes six steps of 0.5, which gives frame 7.
         t.scheduler().Invoke(&t.a(), t.Cb("f"), 3);
         t.Frames(8, 0.5);
       },
       {"7:f"}},
      {"a repeat runs at its delay, then every interval",
       [](InvokeTest& t) {
         // The delay of 1 is two steps, the interval of 2 four more, hence frames 2, 6 and 10.
         t.scheduler().InvokeRepeating(&t.a(), t.Cb("r"), 1, 2);
         t.Frames(10, 0.5);
       },
       {"2:r", "6:r", "10:r"}},
      {"a repeat runs once per frame however long the step",
       [](InvokeTest& t) {
         // The clock ends at 7.5, by which time turns at 1, 3, 5 and 7 would make four runs. There
         // are three, one per frame: missed turns aren't made up.
         t.scheduler().InvokeRepeating(&t.a(), t.Cb("r"), 1, 2);
         t.Frames(3, 2.5);
       },
       {"1:r", "2:r", "3:r"}},
      {"a repeat with a delay of 0 waits for the first frame",
       [](InvokeTest& t) {
         // Unlike Invoke, a zero delay doesn't run at once. The first run comes with the clock at
         // 0.5, and the interval of 1 counts from there; counted from the request, it would bring
         // a second run in frame 2.
         t.scheduler().InvokeRepeating(&t.a(), t.Cb("r"), 0, 1);
         t.Frames(2, 0.5);
       },
       {"1:r"}},
      {"a repeat replaced by an equal one-shot runs once",
       [](InvokeTest& t) {
         t.scheduler().InvokeRepeating(&t.a(), t.Cb("f"), 0.5f, 0.5f);
         // Had the repeat survived, there would be an entry for frame 1.
         t.scheduler().Invoke(&t.a(), t.Cb("f"), 1);
         t.Frames(6, 0.5);
       },
       {"2:f"}},
      {"equal callbacks of other callers, and other methods, are not replaced",
       [](InvokeTest& t) {
         t.scheduler().Invoke(&t.a(), t.Cb("f"), 0.5f);
         t.scheduler().Invoke(&t.b(), t.Cb("f"), 0.5f);
         // Within a the later g runs before f, and then comes b's own f, so both equal callbacks
         // are kept.
         t.scheduler().Invoke(&t.a(), t.Cb("g"), 0.5f);
         t.Frames(1, 0.5);
       },
       {"1:g", "1:f", "1:f"}},
      {"same frame: callers in order of first request, each caller's callbacks last first",
       [](InvokeTest& t) {
         t.scheduler().Invoke(&t.b(), t.Cb("b1"), 1);
         t.scheduler().Invoke(&t.a(), t.Cb("a1"), 1);
         t.scheduler().Invoke(&t.a(), t.Cb("a2"), 1);
         t.Frames(2, 0.5);
       },
       {"2:b1", "2:a2", "2:a1"}},
      {"cancel queued after the request leaves nothing pending",
       [](InvokeTest& t) {
         t.scheduler().Invoke(&t.a(), t.Cb("f"), 1);
         t.scheduler().CancelInvoke(&t.a());
         t.Frames(4, 0.5);
       },
       {}},
      {"cancel queued before the request leaves it pending",
       [](InvokeTest& t) {
         t.scheduler().CancelInvoke(&t.a());
         t.scheduler().Invoke(&t.a(), t.Cb("f"), 1);
         t.Frames(4, 0.5);
       },
       {"2:f"}},
      {"cancelling one method keeps the others",
       [](InvokeTest& t) {
         t.scheduler().InvokeRepeating(&t.a(), t.Cb("r"), 0.5f, 0.5f);
         t.scheduler().Invoke(&t.a(), t.Cb("f"), 1);
         t.Frames(1, 0.5);
         t.scheduler().CancelInvoke(&t.a(), t.Cb("r"));
         t.Frames(2, 0.5);
       },
       {"1:r", "2:f"}},
      {"requests made by a callback wait for the next frame; a zero delay runs inside the walk",
       [](InvokeTest& t) {
         // The list of a runs from its end, so "same frame" precedes "first". "now" has no delay
         // and runs inside the call, just after the entry of "first". "later" is only queued; the
         // next step of 0.5 covers its 0.25, hence frame 2.
         t.scheduler().Invoke(&t.a(), t.Cb("first", [&t] {
           t.scheduler().Invoke(&t.a(), t.Cb("now"), 0);
           t.scheduler().Invoke(&t.b(), t.Cb("later"), 0.25f);
           t.scheduler().CancelInvoke(&t.a());
         }), 0.5f);
         t.scheduler().Invoke(&t.a(), t.Cb("same frame"), 0.5f);
         t.Frames(3, 0.5);
       },
       {"1:same frame", "1:first", "1:now", "2:later"}},
      {"a paused game advances nothing",
       [](InvokeTest& t) {
         t.scheduler().Invoke(&t.a(), t.Cb("f"), 0.5f);
         // Fifty frames at scale 0 use up none of the delay. Then one step of 0.25 at scale 2
         // counts as 0.5, and the callback runs in frame 51.
         t.engine().time().SetTimeScale(0);
         t.Frames(50, 0.5);
         t.engine().time().SetTimeScale(2);
         t.Frames(1, 0.25);
       },
       {"51:f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    frame = 0;
    NewOwners();
    // The pause case leaves the scale at 2, so it is set again for each round.
    engine().time().SetTimeScale(1);
    c.script(*this);
    EXPECT_EQ(trace, c.expected);
    // Cancels are queued, so the extra step is needed to carry them out before the next case
    // begins.
    scheduler().CancelInvoke(&a());
    scheduler().CancelInvoke(&b());
    engine().Step(0.02);
  }
}

TEST_F(InvokeTest, ADestroyedCallersCallbacksNeverRunAnInactiveOnesDo) {
  auto& doomed = engine().CreateObject("doomed").AddComponent<Owner>();
  scheduler().Invoke(&doomed, Cb("once"), 0.5f);
  scheduler().InvokeRepeating(&doomed, Cb("repeat"), 0.1f, 0.1f);
  Frames(1, 0.02);
  // The step of 0.02 is short of both delays, so both requests are still pending.
  EXPECT_EQ(scheduler().PendingCount(doomed), 2u);
  const size_t callers = scheduler().CallerCount();
  engine().Destroy(doomed.gameObject());
  Frames(1, 0.02);
  // Runs the clock far past both delays, so the empty trace can't come from having waited too
  // little.
  Frames(10, 0.5);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(scheduler().CallerCount(), callers - 1);

  auto& inactive = engine().CreateObject("inactive").AddComponent<Owner>();
  scheduler().Invoke(&inactive, &Owner::Fire, 0.5f);
  // Only destruction ends a request; an object that is switched off still gets its callback.
  inactive.gameObject().SetActive(false);
  Frames(1, 0.5);
  EXPECT_EQ(inactive.fired, 1);
}

// A pass that found every caller alive is trusted until some object goes,
// also when a callback destroys a later caller in the middle of a pass.
TEST_F(InvokeTest, ACallerDestroyedByAnEarlierCallbackInTheSamePassIsNotRun) {
  Owner& victim = b();
  scheduler().InvokeRepeating(&a(), Cb("killer", [&] {
                                // The frame number is raised before the step, so this holds during
                                // the third pass. The killer's caller asked first and runs first,
                                // so the victim dies just before its own turn and 3:victim must be
                                // missing.
                                if (frame == 3) engine().DestroyImmediate(victim.gameObject());
                              }),
                              0.01f, 0.01f);
  scheduler().InvokeRepeating(&victim, Cb("victim"), 0.01f, 0.01f);
  Frames(4, 0.02);
  EXPECT_EQ(trace, (Trace{"1:killer", "1:victim", "2:killer", "2:victim", "3:killer", "4:killer"}));
}

// Many callers, some destroyed between frames, the rest still found and run
// in the order of their first request; a new caller after the drop takes a
// dropped one's place in the table, not its order.
TEST_F(InvokeTest, ManyCallersKeepTheirOrderAcrossDropsAndReserve) {
  // Less than the 150 callers that follow: reserving sets no upper limit.
  scheduler().Reserve(16);
  std::vector<Owner*> owners;
  for (int i = 0; i < 150; ++i) {
    owners.push_back(&engine().CreateObject("o" + std::to_string(i)).AddComponent<Owner>());
    // Even numbers wait 0.1 and odd ones 0.2. The three steps add up to 0.12, so at the end the
    // even ones have run and the odd ones are still waiting.
    scheduler().Invoke(owners.back(), Cb("c" + std::to_string(i)), 0.1f * static_cast<float>(1 + i % 2));
  }
  Frames(1, 0.01);
  for (int i = 0; i < 150; i += 3) engine().Destroy(owners[static_cast<size_t>(i)]->gameObject());
  Frames(1, 0.01);
  auto& late = engine().CreateObject("late").AddComponent<Owner>();
  // Asks for 0.1 right before a step of 0.1, so it is due in the same frame as the even ones and
  // must come after them all.
  scheduler().Invoke(&late, Cb("late"), 0.1f);
  Frames(1, 0.1);
  Trace expected;
  for (int i = 0; i < 150; ++i)
    if (i % 3 != 0 && i % 2 == 0) expected.push_back("3:c" + std::to_string(i));
  expected.push_back("3:late");
  EXPECT_EQ(trace, expected);
  // Goes through 1, 4, 7 and so on, none a multiple of 3, so these owners are all alive. The odd
  // ones still have their request, the even ones have used it up.
  for (int i = 1; i < 150; i += 3) EXPECT_EQ(scheduler().PendingCount(*owners[static_cast<size_t>(i)]), i % 2 ? 1u : 0u);
  EXPECT_EQ(scheduler().PendingCount(late), 0u);
}

// A pass looks only at callers with something pending; one that went idle, or was
// cancelled, must be looked at again as soon as it asks anew, in its first-request order.
TEST_F(InvokeTest, ACallerThatWentIdleIsRunAgainOnItsNextRequest) {
  scheduler().Invoke(&a(), Cb("a1"), 0.05f);
  scheduler().Invoke(&b(), Cb("b1"), 0.05f);
  // The first frame runs both callbacks; in the second, both callers have nothing pending.
  Frames(2, 0.05);
  scheduler().Invoke(&b(), Cb("b2"), 0.05f);
  scheduler().Invoke(&a(), Cb("a2"), 0.05f);
  // Takes back b2 but must leave a2, which belongs to another caller.
  scheduler().CancelInvoke(&b());
  Frames(2, 0.05);
  // b asks before a this time, yet a3 runs first: going idle or being cancelled doesn't cost a
  // caller its place.
  scheduler().Invoke(&b(), Cb("b3"), 0.05f);
  scheduler().Invoke(&a(), Cb("a3"), 0.05f);
  Frames(2, 0.05);
  EXPECT_EQ(trace, (Trace{"1:a1", "1:b1", "3:a2", "5:a3", "5:b3"}));
}

TEST_F(InvokeTest, MissingCallersAndCallbacksAreIgnored) {
  auto& gone = engine().CreateObject("gone").AddComponent<Owner>();
  engine().DestroyImmediate(gone.gameObject());
  // With a delay of 0 a valid request would run inside the call, so the empty trace shows that it
  // was refused and not just postponed.
  scheduler().Invoke(&gone, Cb("f"), 0);
  scheduler().Invoke(nullptr, Cb("f"), 0);
  scheduler().Invoke(&a(), Action(), 0);
  scheduler().InvokeRepeating(&a(), Action(), 1, 1);
  scheduler().CancelInvoke(static_cast<engine::Component*>(nullptr));
  Frames(3, 0.5);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(scheduler().PendingCount(a()), 0u);
}

TEST_F(InvokeTest, AThrowingCallbackIsLoggedOneShotsGoRepeatsStay) {
  int repeats = 0;
  scheduler().Invoke(&a(), Action(&trace, MethodId::Named("once"), [] { throw std::runtime_error("once"); }), 0.5f);
  scheduler().InvokeRepeating(&a(), Action(&trace, MethodId::Named("again"), [&] {
                                ++repeats;
                                throw std::runtime_error("again");
                              }),
                              0.5f, 0.5f);
  // Runs inside this call, so its exception must be logged there and not reach the code that made
  // the request.
  scheduler().Invoke(&a(), Action(&trace, MethodId::Named("now"), [] { throw std::runtime_error("now"); }), 0);
  Frames(3, 0.5);
  // Throws in frames 1, 2 and 3 and is still scheduled, so the one request left at the end is the
  // repeat; the one-shot went although it threw.
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(CountLines(engine::LogLevel::Exception, "once"), 1);
  EXPECT_EQ(CountLines(engine::LogLevel::Exception, "again"), 3);
  EXPECT_EQ(CountLines(engine::LogLevel::Exception, "now"), 1);
  EXPECT_EQ(scheduler().PendingCount(a()), 1u);
}

TEST_F(InvokeTest, OneLiveSchedulerKeptAcrossSceneLoads) {
  auto& second = engine().CreateObject("second").AddComponent<InvokeCallbackUtils>();
  EXPECT_EQ(InvokeCallbackUtils::Instance, &scheduler());
  EXPECT_EQ(Invoke::InvokeProxy::Iinvoke(), &scheduler());
  // A request to the second scheduler is expected to leave no entry, although the frames below run
  // past its delay.
  second.Invoke(&a(), Cb("on the idle one"), 0.5f);

  auto& kept = engine().CreateObject("kept").AddComponent<Owner>();
  // Lets the caller outlast the scene load, so the check is about the scheduler: it must still
  // hold the request and run it when 1 has passed.
  engine().scenes().DontDestroyOnLoad(kept.gameObject());
  scheduler().Invoke(&kept, &Owner::Fire, 1);
  engine().scenes().Register("GamePlay", [](engine::Engine&, engine::Scene&) {});
  engine().scenes().LoadScene("GamePlay");
  Frames(3, 0.5);
  EXPECT_EQ(InvokeCallbackUtils::Instance, &scheduler());
  EXPECT_EQ(kept.fired, 1);
  EXPECT_TRUE(trace.empty());
}

}  // namespace
