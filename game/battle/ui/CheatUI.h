// The battle's test panel: a small HUD button that opens shortcuts to skip a
// wave, add gold, refill or raise the lives, win or lose at once and drop the
// frame rate. Only test builds (LockScene's IsTest) show the button; in other
// builds neither the button nor the panel's operations do anything.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Gameplay {

class CheatUI : public engine::ComponentT<CheatUI> {
 public:
  static constexpr int kGold = 2000;
  static constexpr int kLives = 10000;
  static constexpr int kLowFps = 15;

  engine::Handle<engine::GameObject> cheatPanel;
  engine::Handle<engine::GameObject> btnCheat;

  void Start() override;

  void OnClickCheatBtn();
  void OnClickSkipBtn();
  void OnClickGoldBtn();
  void OnClickHpBtn();
  void OnClickHp1000Btn();
  void OnClickWinBtn();
  void OnClickLoseBtn();
  void OnClickLowFps();

  // The button (top row of the HUD) and its hidden panel.
  static CheatUI& Build(engine::Engine& engine, engine::GameObject& hud);

 private:
  static bool Allowed();
  void HidePanel();
  void End(bool isVictory);
};

}  // namespace Gameplay
