// The booted game with the social screens installed, a stand-in world map
// whose buttons open them as the world map's and the hero selection's do,
// the social hub over the local stand-ins, and the loopback game server
// (CommentWorld). Screens are used by taps.
#pragma once

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comments/CommentWorld.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/social/SocialManager.h"
#include "game/social/rewards/SocialScreens.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "tests/engine/storage/TempFolder.h"

class SocialMapStandIn : public engine::ComponentT<SocialMapStandIn, SSController> {};

class SocialScreenWorld : public CommentWorld {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  SocialScreenWorld() {
    build_.ShowLog = true;
    build_.ShowFPS = false;
    SSApplication::Clear();
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    // English is set here because tests compare notices with their English wording, and the
    // language filter test counts on the player's language being "en".
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    ProfileServices::Install();
    platform_ = std::make_unique<engine::LocalPlatform>(engine_.log(), folder_.path(), engine::StandInSettings{},
                                                        "Pixel Tester");
    // These are plain pointers into platform_, held in a static. They can only be set once
    // platform_ exists, and the destructor has to empty them before platform_ goes.
    SocialManager::Platform = {&platform_->gamesService, &platform_->socialNetwork, &platform_->analytics};
    SocialScreens::Install(engine_);
    RegisterStandIn("MainMenu", false);
    RegisterStandIn("WorldMap", true);
  }
  ~SocialScreenWorld() override {
    // The hub talks to the stand-ins, which go first.
    if (SSSceneManager* stack = SSSceneManager::Instance()) engine_.DestroyImmediate(stack->gameObject());
    SocialScreens::Uninstall();
    SocialManager::Platform = {};
    ShellHooks::Clear();
    SSApplication::Clear();
  }

  // The mode and map the comment button opens.
  Comment::CommentLikeMapItem mapItem;

  // The callback runs when the scene is loaded, not here, and it keeps the bare name pointer. Pass
  // a string literal or other text that lives as long as the registration. With buttons false the
  // scene is just a root and its controller.
  void RegisterStandIn(const char* name, bool buttons) {
    engine_.scenes().Register(name, [this, name, buttons](engine::Engine& e, engine::Scene&) {
      auto& canvas = engine::CreateCanvas(e, name);
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<SocialMapStandIn>();
      if (!buttons) return;
      // mapItem is read at the tap, so a derived fixture or a test may still change it after this
      // registration.
      AddButton(e, canvas.gameObject(), "ButtonComment", {-300, -300}, [this] {
        SSSceneManager::Instance()->PopUp(std::string(SceneNameConstants::TACTICS_ROOM), std::any(mapItem));
      });
      AddButton(e, canvas.gameObject(), "ButtonFacebook", {300, -300}, [] {
        SSSceneManager::Instance()->PopUp(std::string(SceneNameConstants::FACEBOOK));
      });
    });
  }
  static void AddButton(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 at,
                        std::function<void()> onClick) {
    engine::GameObject& object = engine::CreateUiObject(e, name, &parent, {200, 80});
    object.GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>().onClick().AddListener(std::move(onClick));
  }

  // Boots to the stand-in world map, the social hub on the kept root.
  void Boot() {
    RootScene::RegisterBootScene(engine_);
    engine_.scenes().LoadScene(RootScene::kBootScene);
    Run(0.5);
    // Stack() uses the scene manager instance unchecked, so the boot scene has to run first. The
    // hub is added before the map opens.
    Stack().gameObject().AddComponent<SocialManager>();
    Stack().Screen("WorldMap");
    Run(0.5);
  }
  // Steps game time with short real waits, so server replies come in.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame count. Run(0.25) means 15 frames, and a quotient a
    // hair under 15 would otherwise be cut to 14.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
      engine_.Step(kFrame);
      platform_->answers.Pump(kFrame);
    }
  }
  bool RunUntil(const std::function<bool()>& done) {
    return PumpUntil([&] {
      platform_->answers.PumpAll();
      return done();
    });
  }
  void Tap(engine::GameObject* target) {
    // A failed ASSERT leaves only this helper, and the calling test carries on. The tap goes
    // through the input system at the target's centre instead of calling the listener, so a
    // disabled button can be tested too.
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->activeInHierarchy()) << target->name() << " is hidden";
    engine_.Service<engine::InputSystem>().Tap(target->GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.25);
  }
  void TapOnMap(const char* button) { Tap(Stack().GetRoot("WorldMap")->Find(button)); }
  // The screen's Close lies inside its panel (not over the panel's corner) and on no other button.
  void ExpectCloseInsideThePanelAndClearOfButtons(const std::string& scene) {
    engine::GameObject* root = Stack().GetRoot(scene);
    ASSERT_NE(root, nullptr);
    engine::GameObject* panel = root->Find("Panel");
    ASSERT_NE(panel, nullptr);
    std::vector<engine::Button*> buttons;
    root->GetComponentsInChildren(buttons);
    engine::Button* close = nullptr;
    for (engine::Button* b : buttons)
      if (b->gameObject().name() == "ButtonExit") close = b;
    ASSERT_NE(close, nullptr);
    const engine::Rect c = close->GetComponent<engine::RectTransform>()->worldRect();
    const engine::Rect p = panel->GetComponent<engine::RectTransform>()->worldRect();
    // Two opposite corners are enough, since an upright rectangle with both inside another lies
    // wholly inside it.
    EXPECT_TRUE(p.Contains({c.x, c.y}) && p.Contains({c.x + c.width, c.y + c.height}))
        << "Close at " << c.x << "," << c.y << " " << c.width << "x" << c.height << " sticks out of the panel at "
        << p.x << "," << p.y << " " << p.width << "x" << p.height;
    for (engine::Button* b : buttons) {
      // Hidden buttons are skipped because they cannot be covered by Close on screen.
      if (b == close || !b->gameObject().activeInHierarchy()) continue;
      const engine::Rect o = b->GetComponent<engine::RectTransform>()->worldRect();
      // Two rectangles are apart when one ends before the other begins on either axis. Touching
      // edges count as apart: a Close from x 100 with width 40 and a button starting at x 140
      // pass.
      const bool apart = o.x >= c.x + c.width || c.x >= o.x + o.width || o.y >= c.y + c.height || c.y >= o.y + o.height;
      EXPECT_TRUE(apart) << "Close lies on " << b->gameObject().name();
    }
  }
  // Closes the top popup.
  void CloseTop() {
    // The 48 frames after the close let the popup finish hiding, so that a test can check what
    // hiding did or open it again.
    Stack().Close();
    Run(0.8);
  }
  // An empty result means that no notice is on screen. Finding the controller is not enough: the
  // popup must also be active, or the words of an earlier notice could be read as a new one.
  std::string Notice() {
    auto* notice = dynamic_cast<NotifyPopupScene*>(Stack().GetController("NotifyPopupScene"));
    return notice && Stack().IsSceneActive("NotifyPopupScene") && notice->lbText ? notice->lbText->text()
                                                                                 : std::string();
  }
  void WaitNoticeGone() { Run(2.5); }

  SSSceneManager& Stack() { return *SSSceneManager::Instance(); }

  engine::TempFolder folder_;
  std::unique_ptr<engine::LocalPlatform> platform_;
};
