// A hero's experience sensor: it follows the killed event of every enemy
// inside its circle, and each of those deaths gives its host the enemy's
// whole experience, whoever killed it. Switched off for a host at the level
// limit, when it starts and whenever the host reaches the limit.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"

class BaseHero;
class BaseUnit;
class BaseEnemy;
enum class DamageType;
enum class AttackType;

class RangeExp : public engine::ComponentT<RangeExp>, public engine::TriggerListener {
 public:
  engine::Handle<BaseHero> myHost;

  RangeExp() = default;
  // A copy follows nobody yet, with room for a crowd so its list never grows in battle.
  RangeExp(const RangeExp& other) : engine::ComponentT<RangeExp>(other), myHost(other.myHost) { followed_.reserve(64); }

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override { visitor.Field("myHost", myHost); }

  void HandleOnEnemyKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  // Off at or past the level limit, on below it.
  void CheckLevelLimit();

 private:
  void Follow(BaseEnemy* enemy, bool on);
  std::vector<engine::Handle<BaseEnemy>> followed_;
};
