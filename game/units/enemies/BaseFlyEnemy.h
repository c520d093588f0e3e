// A flying enemy: a BaseEnemy with a shadow on the ground, shown while it
// lives and hidden when it dies. A template without a shadow works the same.
#pragma once

#include "game/units/enemies/BaseEnemy.h"

class BaseFlyEnemy : public engine::ComponentT<BaseFlyEnemy, BaseEnemy> {
 public:
  engine::Handle<engine::GameObject> bofyTf;
  engine::Handle<engine::GameObject> shadowTf;

  void Init(const Map::WayPoint& lane) override;
  using BaseEnemy::Init;
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};
