/*
 * Checks the static events of EventManager and the functions that post them: order of calls,
 * removal, exceptions, the reset, and the arguments passed on. The events are shared by the whole
 * program and outlast a test, while the listeners point at locals. Each test therefore takes out
 * what it added, by Remove or by ResetDelegate, before those locals go. ResetDelegate doesn't
 * empty every event, so a test on one that it spares has to remove by hand.
 */
#include "game/foundation/events/EventManager.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationFixture.h"

namespace {

using Trace = std::vector<std::string>;

// A listener object with a few methods, so keys differ by target and by method.
struct Recorder {
  explicit Recorder(std::string n, Trace* t) : name(std::move(n)), trace(t) {}
  void Wave(int w) { trace->push_back(name + ":" + std::to_string(w)); }
  // Writes a plus sign where Wave writes a colon, so an entry tells which method ran and not just
  // on which object.
  void OtherWave(int w) { trace->push_back(name + "+" + std::to_string(w)); }
  std::string name;
  Trace* trace;
};

class EventManagerTest : public FoundationFixture {};

TEST_F(EventManagerTest, PostsReachListenersInSubscriptionOrder) {
  Trace trace;
  Recorder a("a", &trace), b("b", &trace);
  EventManager::NewWaveStarted.Add(&a, &Recorder::Wave);
  EventManager::NewWaveStarted.Add(&b, &Recorder::Wave);
  EventManager::OnNewWaveStarted(2);
  EventManager::NewWaveStarted.Remove(&a, &Recorder::Wave);
  EventManager::NewWaveStarted.Remove(&b, &Recorder::Wave);
  // Posted after both removals, so no entry with a 3 may follow.
  EventManager::OnNewWaveStarted(3);
  EXPECT_EQ(trace, (Trace{"a:2", "b:2"}));
}

TEST_F(EventManagerTest, PostWalksTheListAsItStoodWhenThePostBegan) {
  Trace trace;
  Recorder late("late", &trace), b("b", &trace);
  // Declared first and filled afterwards, because the lambda refers to self in order to remove it
  // during its own call.
  EventManager::WaveEvent self;
  self = EventManager::WaveEvent(&trace, MethodId::Named("self"), [&](int w) {
    trace.push_back("self:" + std::to_string(w));
    EventManager::NewWaveStarted.Remove(self);
    EventManager::NewWaveStarted.Remove(&b, &Recorder::Wave);
    EventManager::NewWaveStarted.Add(&late, &Recorder::Wave);
  });
  EventManager::NewWaveStarted.Add(self);
  EventManager::NewWaveStarted.Add(&b, &Recorder::Wave);

  // The walk starts with self, b. The call to self removes both and adds late, but b still gets
  // this post and late doesn't. The list is then just late, which is what the next post shows.
  EventManager::OnNewWaveStarted(1);
  EXPECT_EQ(trace, (Trace{"self:1", "b:1"}));
  trace.clear();
  EventManager::OnNewWaveStarted(2);
  EXPECT_EQ(trace, (Trace{"late:2"}));
  EventManager::NewWaveStarted.Remove(&late, &Recorder::Wave);
  // The callback already removed self and b, so with late gone nothing may be left in the shared
  // event.
  EXPECT_EQ(EventManager::NewWaveStarted.Count(), 0u);
}

// The opposite of EventDispatcher, where the first equal listener goes. With duplicates, the
// choice decides the order of the calls that remain.
TEST_F(EventManagerTest, RemovingTakesTheLastEqualListener) {
  struct Case {
    const char* name;
    std::function<void(Recorder&, Recorder&)> change;
    Trace expected;
  };
  std::vector<Case> cases = {
      {"subscribed twice, removed once: still called once",
       [](Recorder& a, Recorder&) {
         EventManager::NewWaveStarted.Add(&a, &Recorder::Wave);
         // Equal listeners aren't merged: two Adds make two entries, and one Remove takes one of
         // them.
         EventManager::NewWaveStarted.Add(&a, &Recorder::Wave);
         EventManager::NewWaveStarted.Remove(&a, &Recorder::Wave);
       },
       {"a:0"}},
      {"the last occurrence goes, the order of the rest stays",
       [](Recorder& a, Recorder& b) {
         EventManager::NewWaveStarted.Add(&a, &Recorder::Wave);
         EventManager::NewWaveStarted.Add(&b, &Recorder::Wave);
         EventManager::NewWaveStarted.Add(&a, &Recorder::Wave);
         // From a, b, a the last goes and a, b stays. Taking the first would give b:0 before a:0.
         EventManager::NewWaveStarted.Remove(&a, &Recorder::Wave);
       },
       {"a:0", "b:0"}},
      {"same target, other method is another listener",
       [](Recorder& a, Recorder&) {
         EventManager::NewWaveStarted.Add(&a, &Recorder::Wave);
         EventManager::NewWaveStarted.Remove(&a, &Recorder::OtherWave);
       },
       {"a:0"}},
      {"same method, other target is another listener",
       [](Recorder& a, Recorder& b) {
         EventManager::NewWaveStarted.Add(&a, &Recorder::Wave);
         EventManager::NewWaveStarted.Remove(&b, &Recorder::Wave);
       },
       {"a:0"}},
      {"removing what was never added does nothing",
       [](Recorder&, Recorder& b) { EventManager::NewWaveStarted.Remove(&b, &Recorder::Wave); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace trace;
    Recorder a("a", &trace), b("b", &trace);
    c.change(a, b);
    EventManager::OnNewWaveStarted(0);
    EXPECT_EQ(trace, c.expected);
    // NewWaveStarted is among the events this empties. The recorders end with this round, so a
    // listener left over would be called on a dead object in the next one.
    EventManager::ResetDelegate();
  }
}

TEST_F(EventManagerTest, AThrowingListenerStopsThePostAndReachesThePoster) {
  Trace trace;
  Recorder after("after", &trace);
  EventManager::Event<int>::Listener thrower(&trace, MethodId::Named("thrower"),
                                             [](int) { throw std::runtime_error("boom"); });
  EventManager::HeroSkill.Add(thrower);
  EventManager::HeroSkill.Add(&after, &Recorder::Wave);
  // Unlike a post of EventDispatcher, which logs the exception and goes on, this one lets it
  // through, so the listener behind the thrower isn't reached and the poster has to deal with it.
  EXPECT_THROW(EventManager::OnHeroSkill(4), std::runtime_error);
  EXPECT_TRUE(trace.empty());
  // ResetDelegate leaves HeroSkill alone, so both listeners must be removed here, before the trace
  // and the recorder they use go.
  EventManager::HeroSkill.Remove(thrower);
  EventManager::HeroSkill.Remove(&after, &Recorder::Wave);
}

TEST_F(EventManagerTest, ResetDelegateEmptiesExactlyTheFifteenBattleEvents) {
  struct Case {
    const char* name;
    // True if ResetDelegate should empty the event, so that a later post leaves its counter at 0.
    bool cleared;
    std::function<void(const MethodId&, int*)> add;  // subscribes a counter under the key
    // Removes by key alone: the listener built for it has a null callable, which equality doesn't
    // look at.
    std::function<void(const MethodId&)> remove;
    std::function<void()> post;
  };
  // Static, so the macro's lambdas can use its address without capturing it. It serves as the
  // common target of the keys; its value isn't used.
  static int token;
// Turns one event into a row. #EVENT gives the name that also serves as key, decltype finds the
// event's own Listener type, and the lambda's auto... takes whatever arguments the event passes,
// so events with different signatures fit one table. The trailing arguments go to the poster.
#define EVENT_CASE(EVENT, CLEARED, POST, ...)                                                                   \
  Case {                                                                                                        \
    #EVENT, CLEARED,                                                                                            \
        [](const MethodId& id, int* n) {                                                                        \
          EventManager::EVENT.Add(decltype(EventManager::EVENT)::Listener(&token, id, [n](auto...) { ++*n; })); \
        },                                                                                                      \
        [](const MethodId& id) {                                                                                \
          EventManager::EVENT.Remove(decltype(EventManager::EVENT)::Listener(&token, id, nullptr));             \
        },                                                                                                      \
        [] { EventManager::POST(__VA_ARGS__); }                                                                 \
  }
  // Event and poster are given separately because their names don't always match: SellTower is
  // posted by OnTowerSold. Null pointers will do as arguments, since the counting listener ignores
  // them.
  const Case cases[] = {
      EVENT_CASE(FinishReadingMapData, true, OnReadMapDataDone),
      EVENT_CASE(RallyDone, true, OnRallyDone, engine::Vec3{1, 2}, true),
      EVENT_CASE(TargetDone, true, OnTargetDone, engine::Vec3{1, 2}, false),
      EVENT_CASE(UIStateChanged, true, OnUIStateChanged),
      EVENT_CASE(NewEnemySpawned, true, OnNewEnemySpawned, nullptr),
      EVENT_CASE(EnemyPassGate, true, OnEnemyPassGate, nullptr),
      EVENT_CASE(UnitKillAnEnemy, false, OnUnitKillAnEnemy, nullptr, nullptr),
      EVENT_CASE(TowerObjectCreated, false, OnTowerObjectCreated, nullptr),
      EVENT_CASE(NewTowerBuilt, true, OnNewTowerBuilt, nullptr),
      EVENT_CASE(SellTower, true, OnTowerSold, nullptr),
      EVENT_CASE(UpgradeSkill, true, OnUpgradeSkill, nullptr, 2),
      EVENT_CASE(SoldierObjectCreated, false, OnSoldierObjectCreated, nullptr),
      EVENT_CASE(FinishLoadHeroData, true, OnFinishLoadHeroData),
      EVENT_CASE(NewHeroSpawned, true, OnNewHeroSpawned, nullptr),
      EVENT_CASE(KillAnHero, true, OnKillAnHero, nullptr),
      EVENT_CASE(SelectUnit, true, OnSelectUnit, nullptr),
      EVENT_CASE(DeselectUnit, true, OnDeselectUnit, nullptr),
      EVENT_CASE(NewWaveStarted, true, OnNewWaveStarted, 0),
      EVENT_CASE(IsNextWaveCalledEarly, false, OnIsNextWaveCalledEarly, 0),
      EVENT_CASE(StartGame, false, OnStartGame),
      EVENT_CASE(FinishGame, false, OnFinishGame, true),
      EVENT_CASE(HeroSkill, false, OnHeroSkill, 1),
      EVENT_CASE(UseItem, false, OnUseItem, 1, 1),
      EVENT_CASE(BuyHero, false, OnBuyHero, 1, 1),
      EVENT_CASE(BuyItem, false, OnBuyItem, 1, 1),
      EVENT_CASE(CompleteMap, false, OnCompleteMap, 1, 3),
  };
#undef EVENT_CASE
  // Has its full size from the start and must not grow, because the listeners keep pointers to its
  // elements.
  std::vector<int> counts(std::size(cases), 0);
  for (size_t i = 0; i < std::size(cases); ++i) cases[i].add(MethodId::Named(cases[i].name), &counts[i]);
  int profileCalls = 0;
  // Not one of the table's events: it has to come through the reset, and NewDay must still reach
  // it.
  EventManager::OnNewDay.Add(Delegate<>(&token, MethodId::Named("newday"), [&] { ++profileCalls; }));

  // One reset with every listener in place, then one post for each event, so a counter ends at 0
  // if the event was emptied and at 1 if it was spared.
  EventManager::ResetDelegate();
  for (const Case& c : cases) c.post();
  EventManager::NewDay();

  int cleared = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(counts[i], cases[i].cleared ? 0 : 1);
    cleared += cases[i].cleared;
    // The spared events still hold pointers into counts, so they must be cleaned up. For the
    // emptied ones this finds nothing and does nothing.
    cases[i].remove(MethodId::Named(cases[i].name));
  }
  // Guards the table itself: changing a row's flag along with the code would still show up here.
  EXPECT_EQ(cleared, 15);
  EXPECT_EQ(profileCalls, 1);
  EventManager::OnNewDay.Remove(Delegate<>(&token, MethodId::Named("newday"), nullptr));
  EXPECT_EQ(EventManager::OnNewDay.Count(), 0u);
}

TEST_F(EventManagerTest, ProfilePostersWarnFirstWithOrWithoutListeners) {
  struct Case {
    void (*post)();
    const char* warning;
    MulticastDelegate<>* callback;
  };
  const Case cases[] = {
      {&EventManager::LanguageChange, "[EventManager] Language changed.***************",
       &EventManager::OnLanguageChange},
      {&EventManager::RestoreData, "[EventManager] Restore data.***************", &EventManager::OnRestoreData},
      {&EventManager::NewDay, "[EventManager] Check new day success.***************", &EventManager::OnNewDay},
      {&EventManager::NewVipChange, "[EventManager] New vip change****************", &EventManager::OnNewVipChange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    ClearLines();
    // At this point the test has no listener on the event, and the warning must come all the same.
    c.post();
    EXPECT_TRUE(HasLine(engine::LogLevel::Warning, c.warning));

    int calls = 0;
    bool warnedFirst = false;
    Delegate<> listener(&calls, MethodId::Named("count"), [&] {
      ++calls;
      // Looks at the log from inside the callback: the line is there only if the poster wrote it
      // before calling its listeners.
      warnedFirst = HasLine(engine::LogLevel::Warning, c.warning);
    });
    c.callback->Add(listener);
    // Without this, the line from the first post would still be in the log and warnedFirst would
    // be true whatever the order.
    ClearLines();
    c.post();
    c.callback->Remove(listener);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(warnedFirst);
  }
}

TEST_F(EventManagerTest, ValuePostersPassTheirArguments) {
  std::vector<int> got;
  Delegate<int> spent(&got, MethodId::Named("spent"), [&](int v) { got.push_back(v); });
  // The same listener goes on two events, so {50, 7} shows that both posters deliver; each event
  // needs its own Remove.
  EventManager::OnSpentGem.Add(spent);
  EventManager::OnSpentCrystal.Add(spent);
  EventManager::InvokeSpentGem(50);
  EventManager::InvokeSpentCrystal(7);
  EventManager::OnSpentGem.Remove(spent);
  EventManager::OnSpentCrystal.Remove(spent);

  std::vector<int> rune;
  Delegate<int, int, Data::RuneItem*> equip(&rune, MethodId::Named("equip"), [&](int h, int s, Data::RuneItem* r) {
    // The last element records whether the pointer was null, so {3, 5, 1} means that 3, 5 and a
    // null pointer arrived.
    rune = {h, s, r == nullptr};
  });
  EventManager::OnRuneEquip.Add(equip);
  EventManager::RuneEquip(3, 5, nullptr);
  EventManager::OnRuneEquip.Remove(equip);

  std::vector<int> early;
  Delegate<int> wave(&early, MethodId::Named("early"), [&](int s) { early.push_back(s); });
  EventManager::IsNextWaveCalledEarly.Add(wave);
  // Zero is passed on like other values and doesn't suppress the call.
  EventManager::OnIsNextWaveCalledEarly(0);
  EventManager::OnIsNextWaveCalledEarly(12);
  EventManager::IsNextWaveCalledEarly.Remove(wave);

  EXPECT_EQ(got, (std::vector<int>{50, 7}));
  EXPECT_EQ(rune, (std::vector<int>{3, 5, 1}));
  EXPECT_EQ(early, (std::vector<int>{0, 12}));
}

}  // namespace
