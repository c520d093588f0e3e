/*
 * Checks what makes two delegates equal, how a bound call reaches its method, and what becomes of
 * a delegate or a multicast list when the component it points to is destroyed. The first tests get
 * by with plain structs. The component tests need the engine: they destroy a listener's object,
 * step a frame, and then ask the delegate or invoke the list.
 */
#include "game/foundation/events/Delegate.h"

#include "FoundationFixture.h"

namespace {

struct Base {
  virtual ~Base() = default;
  void Plain() { ++calls; }
  virtual void Virtual() { ++calls; }
  void Other() {}
  int calls = 0;
};
struct Derived : Base {
  // Adds 10 where the base adds 1, so the count tells which version ran through &Base::Virtual.
  void Virtual() override { calls += 10; }
};

void FreeA() {}
void FreeB() {}

struct Listener : engine::ComponentT<Listener> {
  void Handle() { ++calls; }
  int calls = 0;
};

TEST(DelegateTest, EqualityIsTheTargetAndTheMethod) {
  Derived d, e;
  struct Case {
    const char* name;
    Delegate<> a, b;
    bool equal;
  };
  // The rows with an explicit key give a separate lambda to each side, so their result can rest
  // only on target and name.
  const Case cases[] = {
      {"same object, same method", {&d, &Base::Plain}, {&d, &Base::Plain}, true},
      {"method named through the derived class", {&d, &Derived::Plain}, {&d, &Base::Plain}, true},
      {"same object, other method", {&d, &Base::Plain}, {&d, &Base::Other}, false},
      {"other object, same method", {&d, &Base::Plain}, {&e, &Base::Plain}, false},
      {"same free function", {&FreeA}, {&FreeA}, true},
      {"other free function", {&FreeA}, {&FreeB}, false},
      {"same explicit key, other callables", {&d, MethodId::Named("k"), [] {}}, {&d, MethodId::Named("k"), [] {}}, true},
      {"other explicit name", {&d, MethodId::Named("k"), [] {}}, {&d, MethodId::Named("j"), [] {}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
  }
}

TEST(DelegateTest, CallsTheBoundMethodVirtuallyAndReportsMissing) {
  Derived d;
  Delegate<> v(&d, &Base::Virtual);
  v();
  EXPECT_EQ(d.calls, 10);
  EXPECT_FALSE(Delegate<>());
  // A target and a name make a key, not something callable, so a null callable still tests as
  // false.
  EXPECT_FALSE(Delegate<>(&d, MethodId::Named("none"), nullptr));
  EXPECT_EQ(MethodId::Named("HandleOnX").name(), "HandleOnX");
}

class DelegateComponentTest : public FoundationFixture {};

TEST_F(DelegateComponentTest, BoundToAComponentSeesItDestroyed) {
  auto& object = engine().CreateObject("listener");
  auto& listener = object.AddComponent<Listener>();
  Delegate<> d(&listener, &Listener::Handle);
  // Bound by key and lambda, not by a member pointer, yet it must notice the component's end just
  // the same.
  Delegate<> plain(&listener, MethodId::Named("plain"), [] {});
  EXPECT_EQ(d.TargetComponent(), &listener);
  EXPECT_FALSE(d.IsTargetDestroyed());
  engine().Destroy(object);
  engine().Step(0.02);
  EXPECT_TRUE(d.IsTargetDestroyed());
  EXPECT_TRUE(plain.IsTargetDestroyed());
  EXPECT_EQ(d.TargetComponent(), nullptr);
  EXPECT_FALSE(Delegate<>(&FreeA).IsTargetDestroyed());
}

// A forgotten Remove used to call into the freed component.
TEST_F(DelegateComponentTest, AnInvocationSkipsListenersWhoseComponentDiedThenDropsThem) {
  auto& gone = engine().CreateObject("gone").AddComponent<Listener>();
  auto& kept = engine().CreateObject("kept").AddComponent<Listener>();
  int plain = 0;
  MulticastDelegate<> event;
  event.Add(&gone, &Listener::Handle);
  event.Add(&kept, &Listener::Handle);
  event.Add(Delegate<>(&gone, MethodId::Named("OnGone"), [&plain] { ++plain; }));
  event.Add(Delegate<>(&FreeA));
  engine().Destroy(gone.gameObject());
  engine().Step(0.02);  // the component's memory is gone now

  // Two rounds make the counts tell: kept reaches 2, while the warnings stay at one for each dead
  // listener instead of doubling to 4.
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(kept.calls, 2);
  EXPECT_EQ(plain, 0);
  // Four were added; kept's method and the free function, which has no target to lose, remain.
  EXPECT_EQ(event.Count(), 2u);
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "never removed"), 2) << "once per dropped listener";
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "OnGone"), 1);
}

}  // namespace
