/*
 * Pins down how UnitEvent behaves when listeners change the list during a call, when calls nest,
 * and when equal listeners are added twice. The listeners write their name and the value into a
 * log, so the log shows who was called and in what order. The last cases cover listeners and
 * handles whose unit is destroyed or begins a new life.
 */
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "game/units/LifeHandle.h"
#include "game/units/UnitEvent.h"

namespace {

using IntEvent = UnitEvent<int>;

IntEvent::Listener Named(std::vector<std::string>& log, const std::string& name, std::function<void(int)> extra = {}) {
  // The same address for all listeners made here, so what sets them apart is the name; being
  // static, it outlives the call.
  static int target = 0;
  return IntEvent::Listener(&target, MethodId::Named(name), [&log, name, extra](int v) {
    log.push_back(name + std::to_string(v));
    if (extra) extra(v);
  });
}

TEST(UnitEventTest, AnInvocationSeesTheListAsItStoodWhenItBegan) {
  IntEvent event;
  std::vector<std::string> log;
  IntEvent::Listener b = Named(log, "b");
  IntEvent::Listener late = Named(log, "late");
  event.Add(Named(log, "a", [&](int v) {
    // The list is changed in the first invocation only. The second one therefore shows the result:
    // b gone and late in its place.
    if (v != 1) return;
    event.Remove(b);   // still called in this invocation
    event.Add(late);   // not called in this one
  }));
  event.Add(b);
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "late2"}));
  EXPECT_EQ(event.Count(), 2u);
}

TEST(UnitEventTest, ReentrantInvocationsEachKeepTheirOwnSnapshot) {
  IntEvent event;
  std::vector<std::string> log;
  IntEvent::Listener inner = Named(log, "inner");
  event.Add(Named(log, "outer", [&](int v) {
    // Ends the recursion. Invoke(1) adds inner and invokes 0, which calls outer and inner; back in
    // the first invocation inner is not called, so the log has no "inner1".
    if (v == 0) return;
    event.Add(inner);
    event.Invoke(v - 1);  // sees inner
  }));
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer1", "outer0", "inner0"}));
}

TEST(UnitEventTest, RemovesTheLastEqualListenerAndCopiesStartEmpty) {
  IntEvent event;
  std::vector<std::string> log;
  IntEvent::Listener a = Named(log, "a");
  event.Add(a);
  event.Add(Named(log, "b"));
  event.Add(a);
  // The list is a, b, a and the last a goes. Removing the first would have logged "b0" before
  // "a0".
  event.Remove(a);
  event.Invoke(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
  IntEvent copy(event);
  EXPECT_TRUE(copy.IsEmpty());
}

TEST_F(UnitFixture, AListenerOfADestroyedUnitIsDroppedNotCalled) {
  TestUnit& source = MakeUnit();
  TestUnit& gone = MakeUnit();
  int calls = 0;
  // The listener belongs to gone but touches nothing of it, so a call made by mistake would simply
  // show in the counter.
  source.OnKill.Add(CombatEvent::Listener(&gone, MethodId::Named("k"),
                                          [&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++calls; }));
  engine().Destroy(gone.gameObject());
  engine().Step(0.02);
  source.EventKill(1, DamageType::DIRECT, AttackType::MELEE, &source, &source);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(source.OnKill.Count(), 1u);  // the chain's own handler
}

TEST_F(UnitFixture, ALifeHandleForgetsTheLifeItSaw) {
  TestUnit& unit = MakeUnit();
  LifeHandle<BaseUnit> handle(&unit);
  EXPECT_EQ(handle.Get(), &unit);
  // The object and its address stay the same, and still the old handle gives null; a handle made
  // afterwards follows the new life until the unit is destroyed.
  unit.gameObject().BeginNewLife();
  EXPECT_EQ(handle.Get(), nullptr);
  LifeHandle<BaseUnit> fresh(&unit);
  engine().Destroy(unit.gameObject());
  engine().Step(0.02);
  EXPECT_EQ(fresh.Get(), nullptr);
}

}  // namespace
