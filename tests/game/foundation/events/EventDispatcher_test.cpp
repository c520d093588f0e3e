/*
 * Checks the dispatcher that keeps listeners under event ids and posts a sender and a parameter to
 * them. Most tests register listeners that write their names into a trace, post, and compare the
 * trace with the order expected. Others read the log, since misuse, a throwing listener and a dead
 * component are reported there and do not stop the caller. Listeners are matched by key, so a test
 * removes one by building an equal one again.
 */
#include "game/foundation/events/EventDispatcher.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationFixture.h"

namespace {

using Trace = std::vector<std::string>;

// Bound as a component, so the dispatcher can tell when it is gone; the listeners made by Named
// have a trace as target instead.
struct Quest : engine::ComponentT<Quest> {
  void OnEvent(engine::Component*, const std::any&) { ++calls; }
  int calls = 0;
};

// A listener that records its name and runs an optional action.
EventDispatcher::Listener Named(Trace& trace, const std::string& name, std::function<void()> action = {}) {
  // The key is the trace's address plus the name, and the callable plays no part in equality. So
  // Named(t, "a") built again without its action still equals the registered one and removes it.
  // The lambda holds the trace by reference, so the trace must outlive the registration.
  return EventDispatcher::Listener(&trace, MethodId::Named(name), [&trace, name, action](engine::Component*, const std::any&) {
    trace.push_back(name);
    if (action) action();
  });
}

class EventDispatcherTest : public FoundationFixture {
 protected:
  EventDispatcherTest() {
    auto& object = engine().CreateObject("EventDispatcher");
    dispatcher_ = &object.AddComponent<EventDispatcher>();
  }
  EventDispatcher& dispatcher() { return *dispatcher_; }

 private:
  EventDispatcher* dispatcher_;
};

TEST_F(EventDispatcherTest, RegistersAsTheKeptInstanceAndPassesSenderAndParameter) {
  EXPECT_EQ(EventDispatcher::Instance, &dispatcher());
  engine::Component* gotSender = nullptr;
  int gotParam = 0;
  dispatcher().RegisterListener(EventID::RUNE_ENHANCE,
                                EventDispatcher::Listener(&gotParam, MethodId::Named("l"),
                                                          [&](engine::Component* s, const std::any& p) {
                                                            gotSender = s;
                                                            // any_cast throws unless the value is held as an
                                                            // int, so a parameter packed as another type would
                                                            // leave gotParam at 0.
                                                            gotParam = std::any_cast<int>(p);
                                                          }));
  EventDispatcherExtension::PostEvent(&dispatcher(), EventID::RUNE_ENHANCE, 42);
  EXPECT_EQ(gotSender, &dispatcher());
  EXPECT_EQ(gotParam, 42);

  // Loading another scene must neither drop the dispatcher nor change Instance.
  engine().scenes().Register("Other", [](engine::Engine&, engine::Scene&) {});
  engine().scenes().LoadScene("Other");
  engine().Step(0.02);
  EXPECT_EQ(EventDispatcher::Instance, &dispatcher());
}

TEST_F(EventDispatcherTest, EveryListenerOfTheStartingListRunsOnceWhateverTheListenersChange) {
  struct Case {
    const char* name;
    // Builds the listeners of one post; `d` is the dispatcher, `t` the trace.
    std::function<void(EventDispatcher& d, Trace& t, EventDispatcherTest&)> build;
    // What runs while the listeners are changing the list; secondPost then shows what those
    // changes left behind.
    Trace firstPost;
    Trace secondPost;
  };
  const EventID id = EventID::NEXT_ONLINE_SECOND;
  std::vector<Case> cases = {
      {"a listener removes itself",
       [id](EventDispatcher& d, Trace& t, EventDispatcherTest&) {
         // b moves into a's place when a goes; a walk by index over the live list would then skip
         // b.
         d.RegisterListener(id, Named(t, "a", [&d, &t, id] { d.RemoveListener(id, Named(t, "a")); }));
         d.RegisterListener(id, Named(t, "b"));
         d.RegisterListener(id, Named(t, "c"));
       },
       {"a", "b", "c"},
       {"b", "c"}},
      {"a listener removes the next one",
       [id](EventDispatcher& d, Trace& t, EventDispatcherTest&) {
         // b has left the list before its turn comes, but the post goes by the list it began with,
         // so b still runs once.
         d.RegisterListener(id, Named(t, "a", [&d, &t, id] { d.RemoveListener(id, Named(t, "b")); }));
         d.RegisterListener(id, Named(t, "b"));
       },
       {"a", "b"},
       {"a"}},
      {"the last listener removes everyone",
       [id](EventDispatcher& d, Trace& t, EventDispatcherTest&) {
         d.RegisterListener(id, Named(t, "a"));
         // Removes both, itself included, so the second post finds no listener and the trace stays
         // empty.
         d.RegisterListener(id, Named(t, "b", [&d, &t, id] {
           d.RemoveListener(id, Named(t, "a"));
           d.RemoveListener(id, Named(t, "b"));
         }));
       },
       {"a", "b"},
       {}},
      {"a listener added during the post waits for the next one",
       [id](EventDispatcher& d, Trace& t, EventDispatcherTest&) {
         d.RegisterListener(id, Named(t, "a", [&d, &t, id] {
           // The name is recorded before the action runs, so the size is 1 in the first post and
           // late is added. The trace is cleared in between, so the size is 1 again in the second
           // post and another late is added. That one would have to wait for a third post, so the
           // second gives a, late.
           if (t.size() == 1) d.RegisterListener(id, Named(t, "late"));
         }));
       },
       {"a"},
       {"a", "late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace trace;
    c.build(dispatcher(), trace, *this);
    dispatcher().PostEvent(&dispatcher(), id);
    EXPECT_EQ(trace, c.firstPost);
    trace.clear();
    dispatcher().PostEvent(&dispatcher(), id);
    EXPECT_EQ(trace, c.secondPost);
    // The listeners refer to this round's trace, so they have to go before it does; the next case
    // also needs an empty dispatcher.
    dispatcher().ClearAllListener();
  }
}

TEST_F(EventDispatcherTest, AThrowingListenerIsLoggedAndThePostGoesOn) {
  Trace trace;
  // Named records before it runs the action, so a shows up in the trace although it throws.
  dispatcher().RegisterListener(EventID::RUNE_ENHANCE, Named(trace, "a", [] { throw std::runtime_error("boom"); }));
  dispatcher().RegisterListener(EventID::RUNE_ENHANCE, Named(trace, "b"));
  EXPECT_NO_THROW(dispatcher().PostEvent(&dispatcher(), EventID::RUNE_ENHANCE));
  EXPECT_EQ(trace, (Trace{"a", "b"}));
  // One failure gives two lines: a warning that names the event and the message, and an entry at
  // exception level.
  EXPECT_TRUE(HasLine(engine::LogLevel::Warning, "Error when PostEvent : RUNE_ENHANCE, message : boom"));
  EXPECT_TRUE(HasLine(engine::LogLevel::Exception, "boom"));
}

TEST_F(EventDispatcherTest, RemovingTakesTheFirstEqualListenerAndEmptyIdsGo) {
  Trace trace;
  dispatcher().RegisterListener(EventID::SUMMON_RUNE, Named(trace, "a"));
  dispatcher().RegisterListener(EventID::SUMMON_RUNE, Named(trace, "b"));
  dispatcher().RegisterListener(EventID::SUMMON_RUNE, Named(trace, "a"));
  dispatcher().RegisterListener(EventID::NEXT_ONLINE_SECOND, Named(trace, "n"));
  // Counts ids that have listeners, not listeners: four registrations under two ids give 2.
  EXPECT_EQ(dispatcher().ListenerCount(), 2);

  // From a, b, a the first a goes, which leaves b, a. Had the last one gone, the trace would read
  // a, b. The next call matches nothing and changes nothing.
  dispatcher().RemoveListener(EventID::SUMMON_RUNE, Named(trace, "a"));
  dispatcher().RemoveListener(EventID::SUMMON_RUNE, Named(trace, "not there"));
  dispatcher().PostEvent(&dispatcher(), EventID::SUMMON_RUNE);
  EXPECT_EQ(trace, (Trace{"b", "a"}));

  // The only listener of this id goes and takes the id with it, so the count drops from 2 to 1 and
  // a post reports that nobody listens.
  dispatcher().RemoveListener(EventID::NEXT_ONLINE_SECOND, Named(trace, "n"));
  EXPECT_EQ(dispatcher().ListenerCount(), 1);
  ClearLines();
  dispatcher().PostEvent(&dispatcher(), EventID::NEXT_ONLINE_SECOND);
  EXPECT_TRUE(HasLine(engine::LogLevel::Warning, "PostEvent, event : NEXT_ONLINE_SECOND, no listener for this event"));
}

TEST_F(EventDispatcherTest, MisuseIsLoggedAndChangesNothing) {
  Trace trace;
  dispatcher().RegisterListener(EventID::COMPOSE_RUNE, Named(trace, "a"));
  // Destroyed now; its memory lasts until the end of the frame.
  auto& other = engine().CreateObject("sender").AddComponent<Quest>();
  // No Step may come between here and the last case, or the address given to PostEvent would point
  // at freed memory.
  engine().DestroyImmediate(other.gameObject());

  struct Case {
    const char* name;
    std::function<void()> call;
    engine::LogLevel level;
    const char* line;
  };
  const Case cases[] = {
      {"register nothing", [&] { dispatcher().RegisterListener(EventID::COMPOSE_RUNE, nullptr); },
       engine::LogLevel::Error, "AddListener, event COMPOSE_RUNE, callback = null !!"},
      {"remove nothing", [&] { dispatcher().RemoveListener(EventID::COMPOSE_RUNE, nullptr); }, engine::LogLevel::Error,
       "RemoveListener, event COMPOSE_RUNE, callback = null !!"},
      {"remove from an id without listeners",
       [&] { dispatcher().RemoveListener(EventID::ONLINE_CHECK_IN, Named(trace, "a")); }, engine::LogLevel::Warning,
       "RemoveListener, event : ONLINE_CHECK_IN, no listener found"},
      {"post without a sender", [&] { dispatcher().PostEvent(nullptr, EventID::COMPOSE_RUNE); },
       engine::LogLevel::Error, "PostEvent, event COMPOSE_RUNE, sender = null !!"},
      {"post from a destroyed sender", [&] { dispatcher().PostEvent(&other, EventID::COMPOSE_RUNE); },
       engine::LogLevel::Error, "PostEvent, event COMPOSE_RUNE, sender = null !!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sender rows expect the same line, so without clearing, the line of the first would
    // satisfy the second.
    ClearLines();
    c.call();
    EXPECT_TRUE(HasLine(c.level, c.line));
  }
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(dispatcher().ListenerCount(), 1);
}

TEST_F(EventDispatcherTest, RemoveRedundanciesDropsDestroyedTargetsAndTheirIds) {
  Trace trace;
  auto& gone = engine().CreateObject("gone").AddComponent<Quest>();
  auto& kept = engine().CreateObject("kept").AddComponent<Quest>();
  dispatcher().RegisterListener(EventID::HERO_LEVEL_UP, &gone, &Quest::OnEvent);
  dispatcher().RegisterListener(EventID::HERO_LEVEL_UP, &kept, &Quest::OnEvent);
  dispatcher().RegisterListener(EventID::HERO_LEVEL_UP, Named(trace, "plain"));
  dispatcher().RegisterListener(EventID::REWARD_VIDEO, &gone, &Quest::OnEvent);
  engine().Destroy(gone.gameObject());
  engine().Step(0.02);

  // Nothing has been posted yet, so it is this call, and not the dropping done by a post, that
  // removes the dead listeners.
  dispatcher().RemoveRedundancies();
  // REWARD_VIDEO had only the dead listener and goes; HERO_LEVEL_UP keeps kept and plain, so one
  // id is left.
  EXPECT_EQ(dispatcher().ListenerCount(), 1);
  dispatcher().PostEvent(&dispatcher(), EventID::HERO_LEVEL_UP);
  EXPECT_EQ(kept.calls, 1);
  // The target of plain is no component, so it must not be taken for a destroyed one.
  EXPECT_EQ(trace, (Trace{"plain"}));
}

// A forgotten RemoveListener used to call into the freed component.
TEST_F(EventDispatcherTest, AListenerWhoseComponentDiedIsSkippedLoggedOnceAndDropped) {
  auto& gone = engine().CreateObject("gone").AddComponent<Quest>();
  auto& kept = engine().CreateObject("kept").AddComponent<Quest>();
  dispatcher().RegisterListener(EventID::HERO_LEVEL_UP, &gone, &Quest::OnEvent);
  dispatcher().RegisterListener(EventID::HERO_LEVEL_UP, &kept, &Quest::OnEvent);
  dispatcher().RegisterListener(EventID::REWARD_VIDEO, &gone, &Quest::OnEvent);
  engine().Destroy(gone.gameObject());
  engine().Step(0.02);  // the component's memory is gone now

  // The second post shows that the dead listener was dropped: kept is called again, but the
  // warning isn't repeated.
  for (int i = 0; i < 2; ++i) dispatcher().PostEvent(&dispatcher(), EventID::HERO_LEVEL_UP);
  EXPECT_EQ(kept.calls, 2);
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "HERO_LEVEL_UP, a listener whose component was destroyed"), 1);

  dispatcher().PostEvent(&dispatcher(), EventID::REWARD_VIDEO);
  EXPECT_EQ(dispatcher().ListenerCount(), 1) << "the id goes with its last listener";
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "REWARD_VIDEO, a listener whose component was destroyed"), 1);
}

TEST(EventIDTest, NamesFollowTheNumbers) {
  EXPECT_EQ(EventIDName(EventID::OnChangeDifficulty), "OnChangeDifficulty");
  EXPECT_EQ(EventIDName(EventID::NEXT_ONLINE_SECOND), "NEXT_ONLINE_SECOND");
  // Pins one number, so a shift in the numbering before it would show here.
  EXPECT_EQ(static_cast<int>(EventID::ONWORLDMAP_ACTIVE), 13);
  // A value without a name comes back as its digits.
  EXPECT_EQ(EventIDName(static_cast<EventID>(14)), "14");
}

}  // namespace
