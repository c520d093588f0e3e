// Map guards on the player's side, placed with the map and never built: the
// catapult lobs splashing rocks at ground enemies with numbers from its table
// (one row per difficulty); the elf archer shoots arrows at any enemy, flyers
// too. Each is told about enemies by a `range` sensor on a child of its own.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/units/BaseUnit.h"
#include "game/units/LifeHandle.h"
#include "game/units/sensors/RangeUnit.h"

namespace Environments {

class Catapult : public engine::ComponentT<Catapult, BaseUnit>,
                 public Unit::HasRangeUnit,
                 public ModuleUpdateManager::IUpdatable {
 public:
  enum class AI_STATE { NONE = 0, ATTACK = 1 };
  static constexpr int kRock = 2;
  static constexpr float kFlightTime = 1;

  engine::Handle<engine::GameObject> firePoint;
  std::string text;  // the parameter table
  AI_STATE AIState = AI_STATE::NONE;
  bool readyToAttack = false;
  LifeHandle<BaseUnit> tempTarget;
  float radius = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Attack() override;
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void UpdateManually() override;
  void ReadyToAttack() { readyToAttack = true; }
  BaseUnit* FindTarget() const { return enemyInSight.empty() ? nullptr : enemyInSight.front(); }
  // Whether its table gave this difficulty's row; without one it never throws.
  bool armed() const { return armed_; }
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  bool armed_ = false;
};

}  // namespace Environments

namespace Unit {

class ElfArcher : public engine::ComponentT<ElfArcher, BaseUnit>,
                  public HasRangeUnit,
                  public ModuleUpdateManager::IUpdatable {
 public:
  static constexpr float kFlightTime = 0.3f;

  int myArrow = 0;  // bullet id of its arrows
  engine::Handle<engine::GameObject> firePoint;
  bool readyToAttack = true;
  LifeHandle<BaseUnit> tempTarget;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Attack() override;
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void UpdateManually() override;
  void ReadyToAttack() { readyToAttack = true; }
  BaseUnit* FindTarget() const { return enemyInSight.empty() ? nullptr : enemyInSight.front(); }
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Unit
