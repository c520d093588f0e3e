/*
 * Boots RootScene from its registered boot scene and checks what it sets up and how it reacts to
 * events. The fixture first installs a recording implementation of the root services and registers
 * a small MainMenu scene; Boot then loads the boot scene and runs half a second of frames. Tests
 * raise an event or call the root, let frames pass, and compare the recorded calls and the popup
 * stack. ShellHooks, SSApplication and the show counter are static, so the fixture resets them
 * around each test.
 */
#include "game/foundation/shell/RootScene.h"

#include <gtest/gtest.h>

#include <string>

#include "FoundationFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/foundation/SoundManager.h"

namespace {

class MainMenuScreen : public engine::ComponentT<MainMenuScreen, SSController> {
 public:
  // Static, so the count can be read without finding the screen that the root created. It outlives
  // a test and is reset by the fixture.
  static inline int shows = 0;
  void OnShow() override { ++shows; }
};

// Writes each action into one string, so a single comparison checks the calls, their arguments and
// their order. The two getters leave no trace.
struct Services : IRootServices {
  void ReloadLocalData() override { calls += "reload;"; }
  void InitQuests() override { calls += "quests;"; }
  // Fractions on purpose: whole numbers are passed on with the fraction dropped, so 3.7 is sent as
  // "vip 3" and the bonus of 2.5 as "plays 2".
  float VipCurrent() const override { return 3.7f; }
  float FreeTournamentPlaysBonus() const override { return 2.5f; }
  void SetNumberFreeTournament(int plays) override { calls += "plays " + std::to_string(plays) + ";"; }
  void SendVipToTournament(int level) override { calls += "vip " + std::to_string(level) + ";"; }
  void InitSocial() override { calls += "social;"; }
  std::string calls;
};

class RootSceneTest : public FoundationFixture {
 protected:
  RootSceneTest() {
    // Scene requests are kept in static state. A name left over from another test would make its
    // next load be refused as a repeat.
    SSApplication::Clear();
    MainMenuScreen::shows = 0;
    // Must be set before Boot, since the root calls InitSocial while it starts.
    ShellHooks::rootServices = &services;
    engine().scenes().Register("MainMenu", [](engine::Engine& e, engine::Scene&) {
      auto& canvas = engine::CreateCanvas(e, "MainMenu");
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<MainMenuScreen>();
    });
  }
  ~RootSceneTest() override {
    // The hook points at a member of this fixture. It is cleared here, before the member is
    // destroyed, so no later test finds a dangling pointer.
    ShellHooks::Clear();
    SSApplication::Clear();
  }
  RootScene& Boot() {
    RootScene::RegisterBootScene(engine());
    engine().scenes().LoadScene(RootScene::kBootScene);
    // 30 frames are 0.5 s, enough for the root to start and for MainMenu to finish opening.
    engine().RunFrames(30, 1.0 / 60);
    auto* root = dynamic_cast<RootScene*>(SSSceneManager::Instance());
    EXPECT_NE(root, nullptr);
    return *root;
  }
  Services services;
};

TEST_F(RootSceneTest, BootCreatesTheKeptServicesAndOpensTheMainMenuThroughTheOverlay) {
  RootScene& root = Boot();
  EXPECT_EQ(MainMenuScreen::shows, 1);
  EXPECT_EQ(root.CurrentStack(), SSSceneManager::Stack{"MainMenu"});
  EXPECT_NE(root.LoadingTop(), nullptr);
  EXPECT_NE(root.GetSolidCamera(), nullptr);
  EXPECT_EQ(root.GetSolidCamera()->gameObject().tag(), "MainCamera");
  EXPECT_NE(LockScene::Instance, nullptr);
  EXPECT_NE(EventDispatcher::Instance, nullptr);
  EXPECT_NE(Invoke::InvokeCallbackUtils::Instance, nullptr);
  EXPECT_NE(SoundManager::Instance, nullptr);
  EXPECT_NE(NotificationCenter::DefaultCenter(), nullptr);
  // The root itself serves as the screen stack and as the notice popup for the services that know
  // only the hooks.
  EXPECT_EQ(ServiceHooks::screenStack, &root);
  EXPECT_EQ(ServiceHooks::noticePopup, &root);
  EXPECT_NE(root.GetComponent<FPS>(), nullptr) << "the test configuration shows the frame counter";
  EXPECT_TRUE(Log::IsTest) << "and the log";
  EXPECT_TRUE(engine().scenes().IsRegistered("RequirePopupScene"));
  // Booting reaches the social service alone; the data and the quests are read in Init.
  EXPECT_EQ(services.calls, "social;");
  EXPECT_GE(CountLines(engine::LogLevel::Info, "[Root] Loading overlay LoadingScene ready"), 1);
  EXPECT_GE(CountLines(engine::LogLevel::Info, "[Screen] Open screen MainMenu"), 1);
}

TEST_F(RootSceneTest, NewVipLevelShowsItsNoticeOnceAndResendsTheLevel) {
  RootScene& root = Boot();
  root.OnFirstSceneLoad();  // a second first-scene load must not subscribe twice
  engine().RunFrames(30, 1.0 / 60);
  // Drops the "social;" of the boot, so the string holds just what the event causes.
  services.calls.clear();
  EventManager::NewVipChange();
  engine().RunFrames(30, 1.0 / 60);
  // One event gives one pair of calls. A double subscription would write the pair twice.
  EXPECT_EQ(services.calls, "plays 2;vip 3;");
  EXPECT_EQ(root.StackPopUp(), SSSceneManager::Stack{"NotifyRequirePopupScene"});
  root.Close();
  engine().RunFrames(30, 1.0 / 60);
  EventManager::NewVipChange();
  engine().RunFrames(30, 1.0 / 60);
  // Not cleared in between, so the second event's pair follows the first.
  EXPECT_EQ(services.calls, "plays 2;vip 3;plays 2;vip 3;");
}

// A purchase raises the level inside its grant and then shows its goods: the level's notice
// waits until that popup is closed instead of opening under it.
TEST_F(RootSceneTest, TheNewVipNoticeWaitsForThePopupOfThePurchaseThatRaisedIt) {
  RootScene& root = Boot();
  engine().RunFrames(30, 1.0 / 60);
  services.calls.clear();
  // The level event comes first and the purchase's popup second, within the same frame. Opening
  // the notice at once would put it at the bottom of the popup stack.
  EventManager::NewVipChange();
  PopUpUtils::ShowNotifyPopup("60 gems");
  engine().RunFrames(30, 1.0 / 60);
  EXPECT_EQ(services.calls, "plays 2;vip 3;") << "the level's own steps do not wait";
  EXPECT_EQ(root.StackPopUp(), SSSceneManager::Stack{"NotifyPopupScene"});
  root.Close();
  engine().RunFrames(30, 1.0 / 60);
  EXPECT_EQ(root.StackPopUp(), SSSceneManager::Stack{"NotifyRequirePopupScene"});
  // Two changes while it waits: one notice.
  root.Close();
  engine().RunFrames(30, 1.0 / 60);
  PopUpUtils::ShowNotifyPopup("a chest");
  EventManager::NewVipChange();
  EventManager::NewVipChange();
  engine().RunFrames(30, 1.0 / 60);
  // Closing the chest popup lets the waiting notice open; 60 frames leave time for both
  // transitions.
  root.Close();
  engine().RunFrames(60, 1.0 / 60);
  EXPECT_EQ(root.StackPopUp(), SSSceneManager::Stack{"NotifyRequirePopupScene"});
}

TEST_F(RootSceneTest, InitReadsTheDataAgainThenTheQuests) {
  RootScene& root = Boot();
  services.calls.clear();
  // The quests come after the reload, so they start from the data just read.
  root.Init();
  EXPECT_EQ(services.calls, "reload;quests;");
}

TEST_F(RootSceneTest, FrameCounterReadsFrameTimeAndFramesOfGameTime) {
  RootScene& root = Boot();
  FPS* fps = root.GetComponent<FPS>();
  ASSERT_NE(fps, nullptr);
  // At 1/60 s a frame takes 1000 / 60 = 16.7 ms, and 60 frames fall into one second.
  engine().RunFrames(120, 1.0 / 60);
  EXPECT_EQ(fps->Label(), "16.7 ms (60 fps)");
  // The two readings use different clocks: the frame time stays at 16.7 ms, while the frame rate
  // follows game time and drops to 0 in a pause.
  engine().time().SetTimeScale(0);
  engine().RunFrames(60, 1.0 / 60);
  EXPECT_EQ(fps->Label(), "16.7 ms (0 fps)");
}

TEST_F(RootSceneTest, RestoredProfileEmptiesTheTextCache) {
  Boot();
  // An old text under a made-up key. The event must empty the cache, and it is the booted root
  // that makes the event reach it.
  LocalizeUtils::cachedLocalizeTexts["x/y"] = "old";
  EventManager::RestoreData();
  EXPECT_TRUE(LocalizeUtils::cachedLocalizeTexts.empty());
}

}  // namespace
