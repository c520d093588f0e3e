// Enemies that shoot at heroes and troops inside their detection circle while
// they walk, stand still to shoot, and fight in melee like any enemy once a
// hero or troop challenges them. The kinds differ in what their ranged attack
// animation releases (AttackRange, at its release frame).
#pragma once

#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

class BaseRangedEnemy : public engine::ComponentT<BaseRangedEnemy, BaseEnemy>, public Unit::HasRangeUnit {
 public:
  static constexpr int kLayerDetecting = 13;
  static constexpr int kLayerBlind = 0;

  EnemySounds AttackRangeSounds;
  engine::Handle<engine::GameObject> firePoint;
  engine::Handle<engine::CircleCollider2D> myRange;  // the detection circle, on a child of its own
  BaseUnit* rangeTarget = nullptr;
  BaseUnit* tempRangeTarget = nullptr;  // aimed at when the current ranged attack started
  bool isChallenged = false;

  void Awake() override;
  void Init(const Map::WayPoint& lane) override;
  using BaseEnemy::Init;
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void GetChallenged(BaseUnit* challenger) override;
  void OnCancelCombat() override;
  void UpdateManually() override;
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void EnableDetectRange();
  void DisableDetectRange();
  bool IsDetecting() const;
  virtual void UpdateDirectionRange();
  // The release of a ranged attack; nothing here.
  virtual void AttackRange() {}
  void PlayAttackRangeSound();
  // Aims at the ranged target of now and starts the shot's clip with its sound.
  void BeginRangedAttack();
  // Is the sprite mirrored (facing right)?
  bool FacesRight() const;
  void VisitFields(engine::FieldVisitor& visitor) override;
  // Animation events: "AttackRange", then the enemy's own.
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

 protected:
  void DetectNewEnemy(BaseUnit* unit);
  void FindEnemy();
  // The aimed unit, when it is still there to be shot at.
  BaseUnit* AimedUnit() const;
  float RangedDamage(float extraMax = 0) const;

 private:
  engine::Routine DetectionDelay();
  bool ReachedFirstPoint() const { return currentPoint > 0; }
  engine::RoutineId detectionDelay_{};
};

// An arrow to the aimed unit.
class EnemyBow : public engine::ComponentT<EnemyBow, BaseRangedEnemy> {
 public:
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.183f, 0.29f, 0};
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.183f, 0.29f, 0};
  static constexpr float kFlightTime = 0.4f;

  int myArrow = 0;  // the pooled arrow's bullet id
  BaseUnit* targetRow = nullptr;

  void AttackRange() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void Release(engine::Vec3 offsetRight, engine::Vec3 offsetLeft, float flight);
};

// The bow's release from a little higher, with a quicker flight.
class EnemyGoblinCuthrow : public engine::ComponentT<EnemyGoblinCuthrow, EnemyBow> {
 public:
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.2f, 0.334f, 0};
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.2f, 0.334f, 0};
  static constexpr float kFlightTime = 0.3f;

  void AttackRange() override;
};

// A homing magic ball.
class EnemyMage : public engine::ComponentT<EnemyMage, BaseRangedEnemy> {
 public:
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.126f, 0.362f, 0};
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.126f, 0.362f, 0};

  int myMagic = 8;

  void AttackRange() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A snowball that may freeze; its first skill's row gives the chance and the
// length of the freeze, and the skill itself is never cast.
class IceTrollRanger : public engine::ComponentT<IceTrollRanger, BaseRangedEnemy> {
 public:
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.329f, 0.566f, 0};
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.329f, 0.566f, 0};
  static constexpr int kSnowBall = 29;
  static constexpr float kFlightTime = 0.3f;

  float freezeChance = 0;  // percent
  float freezeTime = 0;

  void Init(const Map::WayPoint& lane) override;
  using BaseRangedEnemy::Init;
  void AttackRange() override;
};

// A spinning axe; killed, it leaves its orc on the lane where it fell.
class WargRider : public engine::ComponentT<WargRider, BaseRangedEnemy> {
 public:
  static constexpr float kFlightTime = 0.3f;

  int myAxe = 1;
  int myOrc = 4;  // the enemy id of the orc it leaves

  void AttackRange() override;
  // The orc is on the lane and announced before the rider's own kill is, so
  // the battle never counts the field empty between the two.
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void LeaveOrc();
};
