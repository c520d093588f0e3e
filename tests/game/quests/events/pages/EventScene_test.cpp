// The event screen by taps from a stand-in world map against the loopback
// game server: the tabs of the open events, the first shown tab selected,
// the countdowns, a closing event, the lock when nothing can be shown, a
// restore, and a claim refreshing every tab's badge.
#include "EventPagesWorld.h"

#include "game/foundation/events/EventManager.h"
#include "game/quests/events/pages/ChallengeSevenDayController.h"

namespace {

using GameEvent::EventService;

class EventSceneTest : public EventPagesTest {};

TEST_F(EventSceneTest, OnlyTheOpenEventsHaveTabsAndTheFirstIsSelectedAtOnce) {
  Serve({2});
  Boot();
  FetchAsTheWorldMapDoes();
  EXPECT_TRUE(EventService::Instance().IsNotifyOpenEventScene);
  Open();
  ASSERT_TRUE(Scene().isOpen);
  EXPECT_EQ(TabsShown(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Scene().tabbar->activeIndex, 2);
  EXPECT_FALSE(Shown("Lock"));
  EXPECT_TRUE(Shown("Pages/OnlinePage"));
  EXPECT_FALSE(Shown("Pages/TriplePage"));
  EXPECT_EQ(TextOf("Pages/OnlinePage/Step0/Content"), "Stay in the game for 5 minutes") << "filled through the tab bar";
  EXPECT_FALSE(EventService::Instance().IsNotifyOpenEventScene) << "cleared when the screen is first made";
}

TEST_F(EventSceneTest, TabsCountDownAndTheTripleEventReadsNoTimeLimit) {
  Serve({0, 1, 2, 3});
  Boot();
  Open();
  EXPECT_EQ(TabsShown(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(Scene().tabbar->activeIndex, 0);
  EXPECT_EQ(TextOf("Tabbar/Tab0/Button/Time"), "No time limit");
  const std::string seven = TextOf("Tabbar/Tab1/Button/Time");
  EXPECT_NE(seven.find("9d"), std::string::npos) << seven;
  // The tab, its button and its page belong together.
  const char* pages[] = {"TriplePage", "SevenDayPage", "OnlinePage", "ActivityPage"};
  for (int i : {3, 1, 2, 0}) {
    TapTab(i);
    EXPECT_EQ(Scene().tabbar->activeIndex, i);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Shown(std::string("Pages/") + pages[p]), p == i) << i << " " << p;
  }
  // An event whose end passes while it is shown keeps its tab, its countdown at 0.
  Events().ChallengeSevenEvent().TimeEnd = TimeManager::Instance().NowInSeconds() + 2;
  Scene().UpdateTabbarBtn();
  Advance(5);
  Run(3);
  EXPECT_TRUE(Shown("Tabbar/Tab1"));
  EXPECT_EQ(TextOf("Tabbar/Tab1/Button/Time").find("0s") != std::string::npos, true)
      << TextOf("Tabbar/Tab1/Button/Time");
}

TEST_F(EventSceneTest, TheChosenEventClosingMovesTheNextShowToTheFirstTabStillShown) {
  Serve({0, 1, 3});
  Boot();
  Open();
  EXPECT_EQ(Scene().tabbar->activeIndex, 0);
  Stack().Close();
  Run(0.5);
  Events().TripleEvent().SetIsOpen(false);
  Open();
  EXPECT_EQ(TabsShown(), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(Scene().tabbar->activeIndex, 1);
  EXPECT_TRUE(Shown("Pages/SevenDayPage"));
  EXPECT_EQ(Scene().tabIndex, 1);
}

TEST_F(EventSceneTest, NothingToShowLocksTheScreenAndTheNextShowTriesAgain) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"no open event", [this] { server_.SetEvents({}); }},
      {"offline",
       [this] { engine_.app().internetReachability = engine::NetworkReachability::NotReachable; }},
      {"a failed fetch",
       [this] {
         server_.FailNext("game/event/get", test_support::Failure::Status, {.status = 500, .body = "{}"});
       }},
      {"an unreadable list", [this] { server_.SetEventsBody("{\"0\":1}"); }},
      {"the version refused", [this] { server_.SetMinimumVersions(1 << 30, 1 << 30); }},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Serve({1});
    server_.SetEventsBody(std::nullopt);
    server_.SetMinimumVersions(0, 0);
    engine_.app().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    EventService::Instance().ResetRun();
    DataService::Reset();
    c.arrange();
    Open(false);
    EXPECT_TRUE(Shown("Lock"));
    EXPECT_EQ(TabsShown(), (std::vector<bool>{false, false, false, false}));
    Stack().CloseAllPopUp();
    Run(0.3);
    Stack().Close();
    Run(0.5);
    Stack().DestroyScene(kScene);  // a fresh screen object for the next case
    Run(0.1);
  }
  // Everything well again: the next show fetches and opens.
  Serve({1});
  server_.SetEventsBody(std::nullopt);
  server_.SetMinimumVersions(0, 0);
  engine_.app().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  EventService::Instance().ResetRun();
  DataService::Reset();
  Open();
  EXPECT_TRUE(Scene().isOpen);
  EXPECT_FALSE(Shown("Lock"));
  EXPECT_EQ(TabsShown(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(EventSceneTest, ARestoreFetchesTheEventsAgainOnTheNextShow) {
  Serve({1});
  Boot();
  Open();
  auto fetches = [this] {
    size_t n = 0;
    for (const auto& r : server_.Requests()) n += r.path.ends_with("event/get") ? 1 : 0;
    return n;
  };
  EXPECT_EQ(fetches(), 1u);
  Stack().Close();
  Run(0.5);
  Open();
  EXPECT_EQ(fetches(), 1u) << "while open, showing only refreshes";
  Stack().Close();
  Run(0.5);
  EventManager::OnRestoreData.Invoke();
  EventService::Instance().SetUpdateEvent(false);  // as the world map does after a restore
  Open();
  EXPECT_EQ(fetches(), 2u);
  EXPECT_TRUE(Scene().isOpen);
}

TEST_F(EventSceneTest, AClaimOnAnyPageRefreshesEveryTabsBadge) {
  Serve({0, 1, 2, 3});
  Boot();
  Open();
  EXPECT_EQ(Badges(), (std::vector<bool>{false, false, false, false}));
  // Gems spent: the seven-day tab has a claim; the triple goal completes behind the screen's back.
  Manager().mapChallengeSeventEvent.Find(0)->currentCount(100);
  Scene().UpdateTabbarBtn();
  EXPECT_EQ(Badges(), (std::vector<bool>{false, true, false, false}));
  Manager().mapTripleEvent.Find(0)->currentCount(5);
  TapTab(1);
  const float gems = Gems();
  TapObject(Find("Pages/SevenDayPage/Ladder0/ButtonClaim"));
  EXPECT_GT(Crystals(), 0);
  EXPECT_EQ(Gems(), gems);
  EXPECT_EQ(Badges(), (std::vector<bool>{true, false, false, false}));
}

}  // namespace
