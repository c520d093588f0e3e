// A small game world for the screen-stack tests: an engine on the manual
// clock, test screens and popups registered as scenes, and the screen manager
// on a kept root. Every hook of a test controller is written to `events`.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/shell/SSController.h"
#include "game/foundation/shell/SSSceneManager.h"

// Transitions a test scene carries.
enum class TestMotion { None, Slide, Scale };

class TestController : public engine::ComponentT<TestController, SSController> {
 public:
  std::vector<std::string>* events = nullptr;
  // Runs after OnHide is recorded (a screen that unloads scenes as it closes).
  std::function<void()> onHide;
  void OnSet(const std::any& data) override;
  void OnShow() override { Record("OnShow"); }
  void OnHide() override {
    Record("OnHide");
    if (onHide) onHide();
  }
  void OnBackKeyPressed() override { Record("OnBack"); }
  void Record(std::string_view hook);
};

class StackWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // Registers "MainMenu", "WorldMap", "HeroScene", "ShopScene", "BackScene"
  // (takes the back key itself) with slides and "Popup1", "Popup2" with the
  // scale transition, and the common popups, then makes the manager, which
  // opens "MainMenu".
  explicit StackWorld(std::function<void(engine::Engine&)> beforeManager = {});
  ~StackWorld();
  StackWorld(const StackWorld&) = delete;

  engine::Engine& engine() { return engine_; }
  SSSceneManager& stack() { return *manager_; }
  engine::InputSystem& input() { return engine_.Service<engine::InputSystem>(); }

  void RegisterScreen(const std::string& name, TestMotion motion, bool takesBackKey = false);
  void Frames(int count) { engine_.RunFrames(count, kFrame); }
  // Frames until the stack has been idle for half a second (at most `seconds`).
  void Settle(double seconds = 3);
  void PressBack();

  TestController* Controller(std::string_view scene) const;
  int Warnings(std::string_view text) const;
  int Errors() const;
  bool Has(std::string_view event) const;
  // The canvas order of a registered scene's root canvas (-1 when none).
  int CanvasOrder(std::string_view scene) const;

  std::vector<std::string> events;
  std::vector<engine::LogLine> lines;

 private:
  engine::Engine engine_;
  GameEngineBinding binding_;
  SSSceneManager* manager_ = nullptr;
};
