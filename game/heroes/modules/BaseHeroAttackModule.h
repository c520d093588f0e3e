// A hero's two enemy sensors and its fighting choices: melee when an enemy
// stands within melee reach inside the map, else ranged when the ranged
// sensor holds one; the fighting position beside an enemy; which enemy to
// engage. The fight itself runs in BaseHero.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/heroes/base/HeroTypes.h"
#include "game/units/UnitTypes.h"

class BaseUnit;
class BaseHero;
class RangeUnit;

class BaseHeroAttackModule : public engine::ComponentT<BaseHeroAttackModule> {
 public:
  static constexpr float kJitter = 0.1f;

  engine::Handle<RangeUnit> myDetectAttack;  // child "detect_attack"
  engine::Handle<RangeUnit> myDetectRange;   // child "detect_range"; ranged heroes only
  engine::Handle<BaseHero> myHero;
  float distanceAttack = 0.3f;
  float attackAnimationDuration = 0.5f;
  AttackType AttackTypeUnit = AttackType::MELEE;
  bool ReadyToAttack = true;
  bool IsAttack = false;
  bool CanListenAttack = true;
  bool IsSecondTarget = false;

  // Whether a fight can start, choosing melee or ranged.
  bool ListenAttack(bool canAttack, bool isDead, bool isSkillFinish, StateUnit state);
  // The fighting position beside an enemy (depth y / 10).
  engine::Vec3 GetPointEnemyAttack(BaseUnit* enemy);
  BaseUnit* GetEnemyAttack() const;
  BaseUnit* GetEnemyAttackRange() const;
  bool CheckDistanceAttack(engine::Vec3 nextPoint, float moveSpeed);
  bool CheckDistanceAttackRange(BaseUnit* target) const;
  float MeleeRadius() const;

  void SetReadyToAttack(bool v) { ReadyToAttack = v; }
  void SetIsAttack(bool v) { IsAttack = v; }
  void SetCanListenAttack(bool v) { CanListenAttack = v; }
  void SetIsSecondTarget(bool v) { IsSecondTarget = v; }
  void SetAttackTypeUnit(AttackType v) { AttackTypeUnit = v; }

  void VisitFields(engine::FieldVisitor& visitor) override;

  // The battle's map limits (0: none).
  static bool OutsideMap(engine::Vec3 position);
};
