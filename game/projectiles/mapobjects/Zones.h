// Ground zones of a map: toxic ground poisons every walking unit standing in
// it; an indoor area hides the enemies inside from everything that aims and
// stops the ranged ones from shooting there.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/units/LifeHandle.h"

class BaseUnit;

namespace Environments {

class ToxicArea : public engine::ComponentT<ToxicArea>, public engine::TriggerListener {
 public:
  static constexpr float EFFECT_TIME = 3;
  static constexpr float TIME_CHECK = 2;
  static constexpr int kPoisonEffect = 21;
  static constexpr int kLayer = 14;

  float damagePerSec = 0;
  std::vector<LifeHandle<BaseUnit>> victim;

  ToxicArea() = default;
  ToxicArea(const ToxicArea& other) : engine::ComponentT<ToxicArea>(other), damagePerSec(other.damagePerSec) {}

  void Awake() override;
  void Start() override;
  void DealDamage();
  void CheckDealDamage();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IECheckDealDamage();
  engine::Handle<engine::Collider2D> collider_;
};

class IndoorArea : public engine::ComponentT<IndoorArea>, public engine::TriggerListener {
 public:
  static constexpr int kHidden = 2;  // meets no aiming trigger
  static constexpr int kEnemy = 8;

  IndoorArea() = default;
  IndoorArea(const IndoorArea& other) : engine::ComponentT<IndoorArea>(other) {}

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  // The units this area hid itself, and whether it silenced their range.
  struct Hidden {
    LifeHandle<BaseUnit> unit;
    bool rangeOff = false;
  };
  std::vector<Hidden> hidden_;
};

}  // namespace Environments
