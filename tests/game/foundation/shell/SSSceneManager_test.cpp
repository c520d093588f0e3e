/*
 * Checks the screen and popup stack through what a player or caller can see: the order of the
 * controllers' hooks, the two stacks, the shields and the canvas orders. Most cases are rows of a
 * table that one parameterized test runs in a new StackWorld, whose start leaves MainMenu open; it
 * then makes the same closing checks on each row. The tests after it cover timing, layers and the
 * scene loader, where single frames matter. Requests made while a transition runs wait for the
 * busy flag, so rows often issue several calls before they settle.
 */
#include "game/foundation/shell/SSSceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StackWorld.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSApplication.h"

namespace {

using Events = std::vector<std::string>;
using Names = std::vector<std::string>;

// One row of the table. run drives the world, and the other fields are what must hold when it
// returns, so a row has to settle its own transitions before it ends.
struct Scenario {
  const char* name;
  std::function<void(StackWorld&)> run;
  Events events;                  // hooks recorded by the run, in order
  Names stack;                    // current screen stack afterwards, bottom first
  Names popups;                   // popup stack afterwards
  const char* warning = nullptr;  // a warning the run must log once
  bool async = false;             // scenes load asynchronously (complete in a later frame)
};

void Record(StackWorld& w, const std::string& what) { w.events.push_back(what); }

// The text is copied into the delegate, which runs after this call has returned. The world is held
// by reference and must outlive the stack's callbacks.
SSCallBackDelegate Recorder(StackWorld& w, std::string what) {
  return [&w, what](SSController*) { Record(w, what); };
}

const Scenario kScenarios[] = {
    {"AddScreenThenCloseRunsEveryHookInOrder",
     [](StackWorld& w) {
       // The data 5 reaches the screen through OnSet. The caller's two delegates frame the
       // screen's own hooks: OnActive comes before OnSet, OnDeactive after OnHide.
       w.stack().AddScreen("HeroScene", 5, Recorder(w, "HeroScene.OnActive"), Recorder(w, "HeroScene.OnDeactive"));
       w.Settle();
       w.stack().Close();
       w.Settle();
     },
     {"HeroScene.OnActive", "HeroScene.OnSet:5", "HeroScene.OnShow", "HeroScene.OnHide", "HeroScene.OnDeactive"},
     {"MainMenu"},
     {}},
    {"TwoPopUpsInOneFrameOpenOneAfterTheOther",
     [](StackWorld& w) {
       w.stack().PopUp("Popup1");
       // Issued while the first popup is still opening. It waits, so Popup2.OnSet cannot come
       // before Popup1.OnShow.
       w.stack().PopUp("Popup2");
       w.Settle();
     },
     {"Popup1.OnSet", "Popup1.OnShow", "Popup2.OnSet", "Popup2.OnShow"},
     {"MainMenu"},
     {"Popup1", "Popup2"}},
    {"ScreenOfTheBottomClosesTheAddedScreenWithoutReloading",
     [](StackWorld& w) {
       w.stack().AddScreen("HeroScene");
       w.Settle();
       // Drops the hooks of the opening, so that the row lists the effect of the next call alone.
       w.events.clear();
       // MainMenu is already the bottom of the current stack, so this closes what lies above it.
       // MainMenu is neither loaded nor set again.
       w.stack().Screen("MainMenu");
       w.Settle();
     },
     {"HeroScene.OnHide"},
     {"MainMenu"},
     {}},
    {"ScreenOfTheOnlyScreenDoesNothing",
     [](StackWorld& w) {
       w.stack().Screen("MainMenu");
       w.Settle();
     },
     {},
     {"MainMenu"},
     {}},
    {"AddScreenTwiceInOneFrameIsRefusedOnceBusyEnds",
     [](StackWorld& w) {
       w.stack().AddScreen("HeroScene");
       // The second request is not judged at once. It waits for the first to finish, finds
       // HeroScene on the stack and is refused with the warning.
       w.stack().AddScreen("HeroScene");
       w.Settle();
     },
     {"HeroScene.OnSet", "HeroScene.OnShow"},
     {"MainMenu", "HeroScene"},
     {},
     "This screen was added to stack!"},
    {"ScreenOfAnAddedScreenIsRefused",
     [](StackWorld& w) {
       w.stack().AddScreen("HeroScene");
       // HeroScene was added above MainMenu, so it is no bottom screen to go back to: the request
       // is refused and the stack stays as it is.
       w.stack().Screen("HeroScene");
       w.Settle();
     },
     {"HeroScene.OnSet", "HeroScene.OnShow"},
     {"MainMenu", "HeroScene"},
     {},
     "This screen was added to stack!"},
    {"PopUpOfAnOpenPopupReopensItAfterTheNextClose",
     [](StackWorld& w) {
       w.stack().PopUp("Popup1");
       w.Settle();
       w.stack().PopUp("Popup1");  // waits, holding the flag, until the popup is closed
       w.Settle();
       EXPECT_TRUE(w.stack().IsBusy());
       w.stack().Close();  // does not wait for the flag
       w.Settle();
     },
     {"Popup1.OnSet", "Popup1.OnShow", "Popup1.OnHide", "Popup1.OnSet", "Popup1.OnShow"},
     {"MainMenu"},
     {"Popup1"}},
    {"CloseWithOneScreenOnlyRunsTheCallback",
     [](StackWorld& w) {
       // The last screen cannot be closed. The callback still runs, so a caller waiting for it is
       // not left hanging, and no OnHide is recorded.
       w.stack().Close(false, [&w] { Record(w, "callback"); });
       w.Settle();
     },
     {"callback"},
     {"MainMenu"},
     {}},
    {"BackKeyClosesTheTopPopupBeforeAnyScreen",
     [](StackWorld& w) {
       w.stack().AddScreen("BackScene");
       w.stack().PopUp("Popup1");
       w.Settle();
       w.events.clear();
       // With a popup open the key goes to the popup. BackScene would take the key itself, and the
       // missing BackScene.OnBack shows that it was not asked.
       w.PressBack();
       w.Settle();
     },
     {"Popup1.OnHide"},
     {"MainMenu", "BackScene"},
     {}},
    {"BackKeyReachesAScreenThatTakesIt",
     [](StackWorld& w) {
       w.stack().AddScreen("BackScene");
       w.Settle();
       w.events.clear();
       // BackScene handles the key in its own OnBack, so the stack does not close it.
       w.PressBack();
       w.Settle();
     },
     {"BackScene.OnBack"},
     {"MainMenu", "BackScene"},
     {}},
    {"BackKeyClosesAnAddedScreen",
     [](StackWorld& w) {
       w.stack().AddScreen("HeroScene");
       w.Settle();
       w.events.clear();
       w.PressBack();
       w.Settle();
     },
     {"HeroScene.OnHide"},
     {"MainMenu"},
     {}},
    {"BackKeyIsIgnoredWhileTheOverlayShows",
     [](StackWorld& w) {
       w.stack().AddScreen("HeroScene");
       w.Settle();
       w.events.clear();
       // Showing the overlay turns the back key off, so the press below is lost rather than kept
       // for later.
       w.stack().ShowLoading();
       w.PressBack();
       w.Settle();
     },
     {},
     {"MainMenu", "HeroScene"},
     {}},
    {"BackKeyOnAListedScreenOnlyPlaysItsSound",
     [](StackWorld& w) {
       // A name in this list keeps its screen open on the back key, although HeroScene would
       // otherwise be closed by it.
       w.stack().m_ListNotOnKeyBack.push_back("HeroScene");
       w.stack().AddScreen("HeroScene");
       w.Settle();
       w.events.clear();
       w.PressBack();
       w.Settle();
     },
     {},
     {"MainMenu", "HeroScene"},
     {}},
    {"YesNoPopupAnswersNoOnTheBackKey",
     [](StackWorld& w) {
       PopUpUtils::ShowRequirePopup("Leave the battle?", [&w](bool ok) { Record(w, ok ? "yes" : "no"); });
       w.Settle();
       w.PressBack();
       w.Settle();
     },
     {"no"},
     {"MainMenu"},
     {}},
    {"GoHomeOpensTheWorldMapAndDestroysCachedScreens",
     [](StackWorld& w) {
       // Opens ShopScene and goes back, which leaves it cached and inactive: the state in which
       // GoHome must destroy it.
       w.stack().Screen("ShopScene");
       w.Settle();
       w.stack().Screen("MainMenu");
       w.Settle();
       // Paused first, so that the time scale of 1 checked below can only come from GoHome.
       w.engine().time().SetTimeScale(0);
       w.events.clear();
       w.stack().GoHome();
       w.Settle();
       EXPECT_EQ(w.stack().GetRoot("ShopScene"), nullptr);
       // MainMenu was the current screen when GoHome ran. It is hidden once WorldMap shows, so its
       // root is still there but inactive, unlike ShopScene's.
       EXPECT_NE(w.stack().GetRoot("MainMenu"), nullptr);
       EXPECT_FALSE(w.stack().IsSceneActive("MainMenu"));
       EXPECT_EQ(w.engine().time().timeScale(), 1.0f);
     },
     {"WorldMap.OnSet", "WorldMap.OnShow", "MainMenu.OnHide"},
     {"WorldMap"},
     {}},
    {"GoHomeOnTheWorldMapDoesNothing",
     [](StackWorld& w) {
       w.stack().Screen("WorldMap");
       w.Settle();
       w.events.clear();
       // The pause shows that nothing was done: had GoHome gone through its steps, the scale would
       // be 1 again.
       w.engine().time().SetTimeScale(0);
       w.stack().GoHome();
       w.Settle();
       EXPECT_EQ(w.engine().time().timeScale(), 0.0f);
     },
     {},
     {"WorldMap"},
     {}},
    {"SwitchingBackToAStackShowsItsTopWithoutOnSet",
     [](StackWorld& w) {
       // The stack under MainMenu keeps both screens while WorldMap has its own. Going back shows
       // the top, HeroScene, and as it was set before, OnSet does not run again.
       w.stack().AddScreen("HeroScene");
       w.Settle();
       w.stack().Screen("WorldMap");
       w.Settle();
       w.events.clear();
       w.stack().Screen("MainMenu");
       w.Settle();
     },
     {"WorldMap.OnHide", "HeroScene.OnShow"},
     {"MainMenu", "HeroScene"},
     {}},
    {"PopupDestroyedWhileItClosesDoesNotFreezeTheStack",
     [](StackWorld& w) {
       w.stack().PopUp("Popup1");
       w.Settle();
       w.stack().Close();
       // Three frames are 0.05 s of a 0.25 s transition, so the root is destroyed while its hide
       // still plays.
       w.Frames(3);  // inside the hide transition
       w.stack().DestroyInactiveScenes({});
       w.Settle();
       EXPECT_EQ(w.stack().GetRoot("Popup1"), nullptr);
       // Opening another popup proves that the busy flag was released although the closing one
       // vanished midway.
       w.stack().PopUp("Popup2");
       w.Settle();
     },
     {"Popup1.OnSet", "Popup1.OnShow", "Popup1.OnHide", "Popup2.OnSet", "Popup2.OnShow"},
     {"MainMenu"},
     {"Popup2"}},
    {"PopupDestroyedAsItStartsClosingDoesNotFreezeTheStack",
     [](StackWorld& w) {
       w.stack().PopUp("Popup1");
       w.Settle();
       // Destroys the popup from inside its own OnHide, before the hide transition has played. The
       // close must still finish and remove the popup's shield.
       w.Controller("Popup1")->onHide = [&w] { w.stack().DestroyInactiveScenes({}); };
       w.stack().Close();
       w.Settle();
       EXPECT_EQ(w.stack().GetRoot("Popup1"), nullptr);
       EXPECT_FALSE(w.stack().IsShieldActive(0));
     },
     {"Popup1.OnSet", "Popup1.OnShow", "Popup1.OnHide"},
     {"MainMenu"},
     {}},
    {"ScreenDestroyedWhileItOpensIsNotStacked",
     [](StackWorld& w) {
       w.stack().AddScreen("HeroScene");
       w.Frames(3);  // inside the show transition
       // The screen is gone before its show ends, so OnShow never comes and it must not enter the
       // stack. ShopScene then opens to prove that the stack is free.
       w.stack().DestroyScenesFrom("HeroScene");
       w.Settle();
       w.stack().AddScreen("ShopScene");
       w.Settle();
     },
     {"HeroScene.OnSet", "ShopScene.OnSet", "ShopScene.OnShow"},
     {"MainMenu", "ShopScene"},
     {}},
    {"ResetOpensTheBottomAgainAsAFreshCopy",
     [](StackWorld& w) {
       w.stack().AddScreen("HeroScene");
       w.Settle();
       w.events.clear();
       // Throws the whole stack away and loads its bottom anew. The 7 arrives in MainMenu's OnSet,
       // and no OnHide is recorded for the old copies.
       w.stack().Reset(7);
       w.Settle();
       EXPECT_EQ(w.stack().GetRoot("HeroScene"), nullptr);
     },
     {"MainMenu.OnSet:7", "MainMenu.OnShow"},
     {"MainMenu"},
     {}},
    {"AsyncAddScreenThenCloseRunsEveryHookInOrder",
     [](StackWorld& w) {
       // Same calls and same expected hooks as the first row: loading across frames must not
       // change their order.
       w.stack().AddScreen("HeroScene", 5, Recorder(w, "HeroScene.OnActive"), Recorder(w, "HeroScene.OnDeactive"));
       w.Settle();
       w.stack().Close();
       w.Settle();
     },
     {"HeroScene.OnActive", "HeroScene.OnSet:5", "HeroScene.OnShow", "HeroScene.OnHide", "HeroScene.OnDeactive"},
     {"MainMenu"},
     {},
     nullptr,
     true},
    {"AsyncScreenReplacesTheStack",
     [](StackWorld& w) {
       // The new screen is set and shown before the old one is hidden, so MainMenu covers the wait
       // while WorldMap loads.
       w.stack().Screen("WorldMap", 3);
       w.Settle();
     },
     {"WorldMap.OnSet:3", "WorldMap.OnShow", "MainMenu.OnHide"},
     {"WorldMap"},
     {},
     nullptr,
     true},
    {"AsyncTwoPopUpsInOneFrameOpenOneAfterTheOther",
     [](StackWorld& w) {
       w.stack().PopUp("Popup1");
       w.stack().PopUp("Popup2");
       w.Settle();
     },
     {"Popup1.OnSet", "Popup1.OnShow", "Popup2.OnSet", "Popup2.OnShow"},
     {"MainMenu"},
     {"Popup1", "Popup2"},
     nullptr,
     true},
    // The old root's deferred destroy used to end the new load request too.
    {"AsyncReopenOfAnUncachedPopupInTheFrameItClosesLoadsItAgain",
     [](StackWorld& w) {
       w.stack().PopUp("Popup1");
       w.Settle();
       // Without caching, Close destroys the root. The same name is requested again before that
       // destroy has taken effect, so the new load must not be ended along with the old root.
       w.stack().GetController("Popup1")->SetIsCache(false);
       w.stack().Close();
       w.stack().PopUp("Popup1");  // reopens in the frame whose end destroys the old root
       w.Settle();
     },
     {"Popup1.OnSet", "Popup1.OnShow", "Popup1.OnHide", "Popup1.OnSet", "Popup1.OnShow"},
     {"MainMenu"},
     {"Popup1"},
     nullptr,
     true},
};

class ScreenStackScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(ScreenStackScenario, Runs) {
  const Scenario& s = GetParam();
  StackWorld w;
  // Set after the world has started, so it applies to the row's own loads and not to the opening
  // of MainMenu.
  w.stack().m_IsLoadAsync = s.async;
  // Forgets what was recorded while the world started; a row lists just the hooks of its own run.
  w.events.clear();
  s.run(w);
  EXPECT_EQ(w.events, s.events);
  EXPECT_EQ(w.stack().CurrentStack(), s.stack);
  EXPECT_EQ(w.stack().StackPopUp(), s.popups);
  // A flag still held here would block each later request, so it is checked even where the stacks
  // are right.
  EXPECT_FALSE(w.stack().IsBusy());
  // Touches are free again once every transition ended.
  ASSERT_NE(w.stack().ShieldEmpty(), nullptr);
  EXPECT_FALSE(w.stack().ShieldEmpty()->activeSelf());
  // The blocker is counted like the overlay. A count left above zero would keep touches blocked
  // after some later transition, even if the object is inactive now.
  EXPECT_EQ(w.stack().ShieldEmptyCount(), 0);
  if (s.warning) {
    // Exactly one warning: a missing one fails, and so does a repeated one.
    EXPECT_EQ(w.Warnings(s.warning), 1) << s.warning;
  }
  EXPECT_EQ(w.Errors(), 0);
  // A name on the stack without a root would mean that a destroyed scene was left listed.
  for (const std::string& name : s.stack) EXPECT_NE(w.stack().GetRoot(name), nullptr) << name;
  if (!s.stack.empty()) {
    EXPECT_TRUE(w.stack().IsSceneActive(s.stack.back()));
  }
}

// The row's name becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and needs the names to differ.
INSTANTIATE_TEST_SUITE_P(Stack, ScreenStackScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- timing and layering ----

TEST(ScreenStackTiming, AddScreenShowsAfterItsRealTimeTransitionEvenWhenPaused) {
  StackWorld w;
  w.engine().time().SetTimeScale(0);
  w.events.clear();
  w.stack().AddScreen("HeroScene");
  // Two frames are enough to load and set the screen, but its 0.25 s transition is still running,
  // so OnShow is missing.
  w.Frames(2);
  EXPECT_EQ(w.events, Events{"HeroScene.OnSet"});
  EXPECT_TRUE(w.stack().IsBusy());
  EXPECT_TRUE(w.stack().ShieldEmpty()->activeSelf()) << "touches are blocked during the transition";
  // Together with the two frames before, this makes 17 frames or about 0.28 s, just past the
  // transition. Game time is stopped throughout, so the transition must run on real time.
  w.Frames(15);  // 0.25 s of real time and the frames around it
  EXPECT_TRUE(w.Has("HeroScene.OnShow"));
  EXPECT_FALSE(w.stack().IsBusy());
  EXPECT_FALSE(w.stack().IsSceneActive("MainMenu")) << "the covered screen is deactivated";
}

TEST(ScreenStackTiming, ClosedScreenIsCachedAndReactivatedWithoutLoading) {
  StackWorld w;
  w.stack().AddScreen("HeroScene");
  w.Settle();
  // Kept for comparing addresses: the same root after the second AddScreen means the scene was
  // activated again and not loaded again.
  engine::GameObject* first = w.stack().GetRoot("HeroScene");
  w.stack().Close();
  w.Settle();
  EXPECT_EQ(w.stack().GetRoot("HeroScene"), first);
  EXPECT_FALSE(w.stack().IsSceneActive("HeroScene"));
  w.stack().AddScreen("HeroScene");
  w.Settle();
  EXPECT_EQ(w.stack().GetRoot("HeroScene"), first);
  EXPECT_TRUE(w.stack().IsSceneActive("HeroScene"));
}

TEST(ScreenStackTiming, ScreenThatRefusesCachingIsDestroyedOnClose) {
  StackWorld w;
  w.stack().AddScreen("HeroScene");
  w.Settle();
  // Caching is refused on the open controller, before Close decides whether to keep or destroy the
  // root.
  w.stack().GetController("HeroScene")->SetIsCache(false);
  w.stack().Close();
  w.Settle();
  EXPECT_EQ(w.stack().GetRoot("HeroScene"), nullptr);
  EXPECT_FALSE(SSApplication::IsRequested("HeroScene")) << "its name may be loaded again";
}

// A layer and the order of the first canvas in it. The layer's base order is left free below for
// its shield.
struct LayerCase {
  float layer;
  int firstOrder;
};

TEST(ScreenStackLayers, LayerGivesCanvasOrdersAboveItsShield) {
  // The base is ten times the layer as a whole number: 0.4 gives 4 and first order 5, 2 gives 20
  // and 21. 0.25 gives 2.5, which goes down to 2, so the first order is 3.
  const LayerCase cases[] = {{0, 1}, {0.4f, 5}, {0.5f, 6}, {0.8f, 9}, {1, 11}, {2, 21}, {3, 31}, {9, 91}, {0.25f, 3}};
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.layer);
    EXPECT_EQ(SSSceneManager::LayerBase(c.layer) + 1, c.firstOrder);
  }
}

TEST(ScreenStackLayers, PopupsShieldsAndOverlaySortInLayers) {
  StackWorld w;
  w.stack().AddScreen("HeroScene");
  w.stack().PopUp("Popup1");
  w.stack().PopUp("Popup2");
  w.Settle();
  w.stack().ShowLoading();
  w.Frames(1);
  // Gives -1 when the object or its canvas is missing, a value that none of the expected orders
  // has, so a missing object fails the comparison instead of crashing.
  auto order = [](engine::GameObject* object) {
    auto* canvas = object ? object->GetComponentInChildren<engine::Canvas>(true) : nullptr;
    return canvas ? canvas->sortingOrder() : -1;
  };
  EXPECT_EQ(w.CanvasOrder("MainMenu"), 1);
  EXPECT_EQ(w.CanvasOrder("HeroScene"), 5);  // one screen below it: 1 / 10 + 0.3
  // Shield n sits at 10 * (n + 1) and its popup one above. Shield 1 at 20 therefore covers Popup1
  // at 11 and lies under Popup2 at 21.
  EXPECT_EQ(order(w.stack().GetShield(0)), 10);
  EXPECT_EQ(w.CanvasOrder("Popup1"), 11);
  EXPECT_EQ(order(w.stack().GetShield(1)), 20);
  EXPECT_EQ(w.CanvasOrder("Popup2"), 21);
  // The touch blocker lies above both popups, and the top shield and the overlay above the
  // blocker, so loading covers a running transition too.
  EXPECT_EQ(order(w.stack().ShieldEmpty()), 80);
  EXPECT_EQ(order(w.stack().ShieldTop()), 90);
  EXPECT_EQ(order(w.stack().LoadingTop()), 91);
  EXPECT_TRUE(w.stack().IsShieldActive(0));
  EXPECT_TRUE(w.stack().IsShieldActive(1));
  w.stack().HideLoading();
  // Takes away Popup2 and its shield 1. Popup1 is still open and keeps shield 0.
  w.stack().Close();
  w.Settle();
  EXPECT_TRUE(w.stack().IsShieldActive(0));
  EXPECT_FALSE(w.stack().IsShieldActive(1));
}

// ---- the scene loader ----

TEST(SceneLoader, RepeatedRequestFailsAndCallsBackWithNothing) {
  StackWorld w;
  bool first = false, second = false;
  // Starts as a real root, so that the null checked below must have been written by the callback.
  engine::GameObject* secondRoot = w.stack().GetRoot("MainMenu");
  // This root is told not to report that it has loaded, which lets the test watch a request that
  // nobody completes.
  w.engine().scenes().Register("Plain", [](engine::Engine& e, engine::Scene&) {
    e.CreateObject("Plain").AddComponent<SSRoot>().PreventLoadCallBack = true;
  });
  // A root that never reports keeps the name requested only until the build ends.
  EXPECT_TRUE(
      SSApplication::LoadLevel("Plain", true, true, [&](engine::GameObject* root) { first = root == nullptr; }));
  // Refused because the first request still holds the name. The callback runs inside this call
  // with null, so it can be checked without running a frame.
  EXPECT_FALSE(SSApplication::LoadLevel("Plain", false, true, [&](engine::GameObject* root) {
    second = true;
    secondRoot = root;
  }));
  EXPECT_TRUE(second);
  EXPECT_EQ(secondRoot, nullptr);
  EXPECT_EQ(w.Warnings("Loaded this scene before. Please check again."), 1);
  // The first caller is told with null some frames later, and the name is free again.
  w.Frames(2);
  EXPECT_TRUE(first) << "a scene whose root never reports tells its caller";
  EXPECT_FALSE(SSApplication::IsRequested("Plain"));
}

TEST(SceneLoader, UnknownSceneFailsTheOpenCleanly) {
  StackWorld w;
  w.stack().PopUp("NoSuchPopup");
  w.Settle();
  EXPECT_FALSE(w.stack().IsBusy());
  EXPECT_TRUE(w.stack().StackPopUp().empty());
  EXPECT_FALSE(w.stack().IsShieldActive(0));
  EXPECT_FALSE(w.stack().ShieldEmpty()->activeSelf());
  // The failed open must leave nothing behind: a normal popup still opens and is alone on the
  // stack.
  w.stack().PopUp("Popup1");
  w.Settle();
  EXPECT_EQ(w.stack().StackPopUp(), Names{"Popup1"});
}

TEST(SceneLoader, DestroyedRootFreesItsName) {
  StackWorld w;
  w.stack().AddScreen("HeroScene");
  w.Settle();
  ASSERT_TRUE(SSApplication::IsRequested("HeroScene"));
  // Destroyed behind the stack's back: the registry and the loader forget it.
  w.engine().Destroy(*w.stack().GetRoot("HeroScene"));
  // The destroy takes effect with the frame. After it the loader has released the name and the
  // stack no longer finds the root.
  w.Frames(1);
  EXPECT_FALSE(SSApplication::IsRequested("HeroScene"));
  EXPECT_EQ(w.stack().GetRoot("HeroScene"), nullptr);
}

}  // namespace
