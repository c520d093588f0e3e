/*
 * Pins down when UpdateManager applies register and unregister requests and which modules it ticks
 * in a pass. Requests are queued and take effect at the start of the next Update, so a running
 * pass keeps the set it began with. The scripted cases read the result from a trace string that
 * the modules append to; the later tests use counters and log lines for modules that throw or are
 * destroyed. The manager is one shared instance, so it is reset around each test and before each
 * scripted case.
 */
#include "game/foundation/events/UpdateManager.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "FoundationFixture.h"

namespace {

using ModuleUpdateManager::IUpdatable;
using ModuleUpdateManager::UpdateManager;

// Ticks append the module's name; an optional action runs inside the tick.
struct Module : IUpdatable {
  // The trace is shared by the modules of a test and is not owned, so it must outlive them.
  Module(std::string n, std::string* t) : name(std::move(n)), trace(t) {}
  void UpdateManually() override {
    *trace += name;
    // Runs after the name is written, so a tick whose action throws still shows in the trace.
    if (onTick) onTick();
  }
  std::string name;
  std::string* trace;
  std::function<void()> onTick;
};

// A module that is also an engine component, so the engine can destroy it while it is still
// registered.
struct UnitModule : engine::ComponentT<UnitModule>, IUpdatable {
  void UpdateManually() override { ++ticks; }
  int ticks = 0;
};

class UpdateManagerTest : public FoundationFixture {
 protected:
  // Reset on both sides keeps pointers to one test's local modules from reaching the next test.
  UpdateManagerTest() { UpdateManager::Reset(); }
  ~UpdateManagerTest() override { UpdateManager::Reset(); }
};

// Each case scripts a few passes over modules a, b and c; the trace lists the
// modules ticked in each pass, passes separated by '|'.
TEST_F(UpdateManagerTest, CommandSequences) {
  struct Harness {
    // Declared before the modules, so it is destroyed after them and their pointers to it stay
    // valid.
    std::string trace;
    Module a{"a", &trace}, b{"b", &trace}, c{"c", &trace};
    UpdateManager& loop = UpdateManager::Instance();
    void Pass() {
      // One pass applies the waiting requests and then ticks, which is why the first pass after a
      // Register already shows the module.
      loop.Update();
      trace += '|';
    }
  };
  struct Case {
    const char* name;
    std::function<void(Harness&)> script;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing ticks before the first pass applies the requests",
       [](Harness& h) {
         h.loop.Register(&h.a);
         h.loop.Register(&h.b);
         h.Pass();
         h.Pass();
       },
       "ab|ab|"},
      {"registered during pass N, first ticked in pass N+1",
       [](Harness& h) {
         h.loop.Register(&h.a);
         // The request is made while pass 1 is running, so it waits for pass 2: "a|" and then
         // "ab|".
         h.a.onTick = [&h] { h.loop.Register(&h.b); };
         h.Pass();
         // Clearing the action keeps the second pass free of new requests, so its trace shows the
         // effect of the first one alone.
         h.a.onTick = nullptr;
         h.Pass();
       },
       "a|ab|"},
      {"unregistered during pass N, still ticked later in pass N, not in N+1",
       [](Harness& h) {
         h.loop.Register(&h.a);
         h.loop.Register(&h.b);
         // b has not had its turn when a unregisters it, but the request waits for the next pass,
         // so b still ticks in this one.
         h.a.onTick = [&h] { h.loop.Unregister(&h.b); };
         h.Pass();
         h.a.onTick = nullptr;
         h.Pass();
       },
       "ab|a|"},
      {"a module that unregisters itself finishes its tick",
       [](Harness& h) {
         h.loop.Register(&h.a);
         h.loop.Register(&h.b);
         h.a.onTick = [&h] { h.loop.Unregister(&h.a); };
         h.Pass();
         h.Pass();
       },
       "ab|b|"},
      {"register then unregister in one frame leaves it disabled",
       [](Harness& h) {
         // Requests are applied in the order they were made, so the last one for a module decides.
         // The next case checks the opposite order.
         h.loop.Register(&h.a);
         h.loop.Unregister(&h.a);
         h.loop.Register(&h.b);
         h.Pass();
       },
       "b|"},
      {"unregister then register in one frame leaves it enabled",
       [](Harness& h) {
         h.loop.Register(&h.a);
         h.Pass();
         h.loop.Unregister(&h.a);
         h.loop.Register(&h.a);
         h.Pass();
       },
       "a|a|"},
      {"a module keeps its first place when enabled again",
       [](Harness& h) {
         h.loop.Register(&h.a);
         h.loop.Register(&h.b);
         h.Pass();
         h.loop.Unregister(&h.a);
         h.Pass();
         // c is requested before a, yet the last pass gives "abc|": a disabled module keeps its
         // slot and returns to it, while c, being new, goes to the end.
         h.loop.Register(&h.c);
         h.loop.Register(&h.a);
         h.Pass();
       },
       "ab|b|abc|"},
      {"registering twice ticks once",
       [](Harness& h) {
         h.loop.Register(&h.a);
         h.loop.Register(&h.a);
         h.Pass();
       },
       "a|"},
      {"after OnDestroy nothing ticks and pending requests are dropped",
       [](Harness& h) {
         h.loop.Register(&h.a);
         h.Pass();
         // b's request is still waiting when OnDestroy runs, so the next pass is empty and b does
         // not appear later. The manager accepts new modules afterwards, as c shows, giving
         // "a||c|".
         h.loop.Register(&h.b);
         h.loop.OnDestroy();
         h.Pass();
         h.loop.Register(&h.c);
         h.Pass();
       },
       "a||c|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the Harness, which binds loop to the current instance when it is built. It
    // also drops the previous case's modules, which went out of scope with their Harness.
    UpdateManager::Reset();
    Harness h;
    c.script(h);
    EXPECT_EQ(h.trace, c.expected);
  }
}

// The request is used up by the pass, leaving nothing pending, but it must not create a disabled
// entry for a module that was never registered.
TEST_F(UpdateManagerTest, UnregisteringAnUnknownModuleAddsNothing) {
  std::string trace;
  Module a("a", &trace);
  UpdateManager& loop = UpdateManager::Instance();
  loop.Unregister(&a);
  loop.Update();
  EXPECT_FALSE(loop.modules().Contains(&a));
  EXPECT_EQ(loop.modules().size(), 0u);
  EXPECT_EQ(loop.PendingCommandCount(), 0u);
}

// The exception is caught per module, so b ticks after a in both passes. a is not dropped for
// throwing, so it throws again in the second pass and the log holds two lines.
TEST_F(UpdateManagerTest, AThrowingModuleIsLoggedStaysRegisteredAndTheOthersRun) {
  std::string trace;
  Module a("a", &trace), b("b", &trace);
  a.onTick = [] { throw std::runtime_error("broken module"); };
  UpdateManager& loop = UpdateManager::Instance();
  loop.Register(&a);
  loop.Register(&b);
  loop.Update();
  loop.Update();
  EXPECT_EQ(trace, "abab");
  EXPECT_EQ(CountLines(engine::LogLevel::Exception, "broken module"), 2);
}

// The unit is destroyed without being unregistered first. The manager has to notice this itself
// and go on to the next module, so unit stays at 1 tick while other reaches 2.
TEST_F(UpdateManagerTest, DestroyedComponentModulesAreSkipped) {
  auto& unit = engine().CreateObject("enemy").AddComponent<UnitModule>();
  auto& other = engine().CreateObject("tower").AddComponent<UnitModule>();
  UpdateManager& loop = UpdateManager::Instance();
  loop.Register(&unit);
  loop.Register(&other);
  loop.Update();
  engine().DestroyImmediate(unit.gameObject());
  loop.Update();
  EXPECT_EQ(unit.ticks, 1);
  EXPECT_EQ(other.ticks, 2);
}

// A pass that found every module alive is trusted until some object goes,
// also when one goes in the middle of a pass.
TEST_F(UpdateManagerTest, AModuleDestroyedByAnEarlierOneInTheSamePassIsSkipped) {
  // Counts into the test, not into itself, so a tick after its end shows.
  struct Counted : engine::ComponentT<Counted>, IUpdatable {
    void UpdateManually() override {
      ++*ticks;
      // DestroyImmediate makes the victim disappear within the running pass. Waiting for the third
      // tick lets two passes find all modules alive first.
      if (victim && *ticks == 3) engine().DestroyImmediate(victim->gameObject());
    }
    int* ticks = nullptr;
    Counted* victim = nullptr;
  };
  int killerTicks = 0, victimTicks = 0, lastTicks = 0;
  auto& killer = engine().CreateObject("killer").AddComponent<Counted>();
  auto& victim = engine().CreateObject("victim").AddComponent<Counted>();
  auto& last = engine().CreateObject("last").AddComponent<Counted>();
  killer.ticks = &killerTicks;
  victim.ticks = &victimTicks;
  last.ticks = &lastTicks;
  // The killer is the only one given a victim; in the other two the pointer stays null and their
  // ticks just count.
  killer.victim = &victim;
  UpdateManager& loop = UpdateManager::Instance();
  loop.Register(&killer);
  loop.Register(&victim);
  loop.Register(&last);
  // Passes 1 and 2 tick all three. In pass 3 the killer ticks first and the victim loses its turn,
  // while last still runs; pass 4 ticks killer and last. That gives 4, 2 and 4.
  for (int pass = 0; pass < 4; ++pass) loop.Update();
  // The killer's third tick destroys the victim before its turn.
  EXPECT_EQ(killerTicks, 4);
  EXPECT_EQ(victimTicks, 2);
  EXPECT_EQ(lastTicks, 4);
}

}  // namespace
