// The new-enemy notices of the battle HUD. The first time in a battle that an
// enemy kind the encyclopedia has not unlocked enters, a small pulsing notice
// with its picture shows up; a tap opens the popup "NewEnemyScene" (the
// battle stands still while it is open), and a notice nobody taps goes after
// 60 s of game time. At most three show at once; further kinds wait in order.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/foundation/widgets/BaseWidgets.h"

class BaseEnemy;

namespace engine {
class Engine;
class GameObject;
class Image;
}  // namespace engine

namespace NewEnemy {

// One notice slot: a button with the enemy's picture.
class NewEnemyItemUI : public engine::ComponentT<NewEnemyItemUI, BaseButtonUI> {
 public:
  static constexpr double kAutoHideSeconds = 60;
  static constexpr float kPulseScale = 0.9f;
  static constexpr float kPulseSeconds = 0.5f;

  engine::Handle<engine::Image> enemyIcon;
  std::function<void(bool isShowPopup, int enemyId)> onHide;
  int enemyId = -1;

  void SetData(int id, std::function<void(bool, int)> hide);
  void OnClickBtn() override;
  void Hide(bool isShowPopup);
  void OnDestroy() override;

 private:
  engine::Routine AutoHide();
  void StopPulse();
  engine::RoutineId autoHide_ = 0;
  engine::Tween pulse_;
};

class NewEnemyController : public engine::ComponentT<NewEnemyController> {
 public:
  static constexpr size_t kMaxShown = 3;

  struct Entry {
    BaseEnemy* enemy = nullptr;
    int id = -1;
  };

  std::vector<engine::Handle<NewEnemyItemUI>> listEnemyUI;
  std::vector<Entry> listActive;
  std::vector<Entry> listAllEnemy;
  // Enemy id -> 0 not met yet, above 0 unlocked or already noticed this battle.
  std::unordered_map<int, int> enemies;

  void Awake() override;
  void OnDestroy() override;

  void HandleStartGame();
  void HandleNewEnemySpawned(BaseEnemy* enemy);
  void UpdateQueueEnemy();
  void HandleOnHide(bool isShowPopup, int enemyId);
  // Whether new kinds are being listened for this battle.
  bool IsListening() const { return listening_; }

  // The controller and its three slots down the HUD's right edge, hidden.
  static NewEnemyController& Build(engine::Engine& engine, engine::GameObject& hud);

 private:
  void Listen(bool on);
  bool listening_ = false;
};

}  // namespace NewEnemy
