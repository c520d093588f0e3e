// The application root: the game's screen stack (an SSSceneManager) on the
// boot scene's kept object, with the long-lived components the rest of the
// game reaches through their instances. When it wakes it creates what is
// missing of those (build switches, event dispatcher, scheduler, one-second
// timer, notification centre, native helper, sound, double-tap blocker, the
// UI event system), loads the texts, registers the common popups and the
// hooks it answers, and then runs the manager's creation step: cameras,
// holders, the loading overlay "LoadingScene", then the first screen
// "MainMenu". It adds the frame counter and switches the log per LockScene,
// shows a notice on a new VIP level and empties the text cache after a
// restore.
//
// Also here: the home background shield (ShieldUI), the boot splash, the
// frame counter (FPS) and the keep-across-loads component.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/ServiceHooks.h"

namespace engine {
class Animator;
class Canvas;
class Engine;
class LogView;
}  // namespace engine

class ShieldUI final : public engine::ComponentT<ShieldUI> {
 public:
  engine::Handle<engine::Canvas> ShieldCanvas;
  // Triggers "show" and "hide"; its states send "ShieldVisible" (1 or 0).
  engine::Handle<engine::Animator> ShieldAnimator;
  engine::Handle<engine::GameObject> picture;

  // The canvas draws for the solid camera.
  void Start() override;
  void Show();
  void Hide();
  void UpdateSortOrderCanvasHomeScene(int order);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
};

class RootScene final : public engine::ComponentT<RootScene, SSSceneManager>, public INoticePopup {
 public:
  // The scene the application loads first.
  static constexpr const char* kBootScene = "Boot";

  engine::Handle<engine::LogView> LogGo;
  engine::Handle<ShieldUI> ShieldBg;

  void Awake() override;
  void OnDestroy() override;

  void OnFirstSceneLoad() override;
  void ShowHomeShield(const std::string& sceneName) override;
  void HideHomeShield(const std::string& sceneName) override;

  // After a language change: the data reading of the main menu, then the quests.
  void Init();
  void UpdateSortOrderCanvasHomeScene(int order);
  void HandleOnNewVipChange();
  void HandleOnRestoreData();
  void ShowNotifyPopup(const std::string& text) override;

  // Registers the boot scene: the root object with the home shield, the log
  // viewer, the splash and RootScene.
  static void RegisterBootScene(engine::Engine& engine);
  // Loads every language below data/texts into the text store.
  static int LoadTexts(engine::Engine& engine);

 private:
  void CreateKeptComponents();
  // The new level's notice waits its turn: a purchase that raised the level shows its goods
  // first, so the notice opens once no other popup is up.
  engine::Routine ShowVipNoticeInTurn();
  bool vipNoticeWaiting_ = false;
};

// Starts the social-network client and sets the device up.
class Splash final : public engine::ComponentT<Splash> {
 public:
  void Start() override;
};

// The frame counter: smoothed frame time and frames per second of game time.
class FPS final : public engine::ComponentT<FPS>, public engine::IImmediateGui {
 public:
  float deltaTime = 0;
  float updateInterval = 0.5f;
  float accum = 0;
  float frames = 0;
  float timeleft = 0;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGui(engine::UiSystem& ui) override;
  // The label drawn last: "16.7 ms (60 fps)".
  const std::string& Label() const { return label_; }

 private:
  std::string label_;
};

class DontDestroyOnLoad final : public engine::ComponentT<DontDestroyOnLoad> {
 public:
  void Awake() override;
};

class SSAutoSceneManager final : public engine::ComponentT<SSAutoSceneManager> {};
