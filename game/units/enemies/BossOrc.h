// The orc boss: shoots magic balls at what it sees, swings at everything in
// front of it once a hero or troop engages it, heals itself and its wounded
// fellows, and brings orcs onto its lane. Walking, it stops as soon as one of
// its skills is ready.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "game/units/enemies/BaseSkillEnemy.h"
#include "game/units/enemies/RangedEnemies.h"

class RangeUnit;

namespace Unit {

class BossOrc : public engine::ComponentT<BossOrc, BaseRangedEnemy> {
 public:
  static constexpr float kSwingShift = 0.5f;
  static constexpr float kChargeShift = 0.453f;
  static constexpr float kReleaseShift = 0.5f;

  int myMagic = 9;  // the magic ball's bullet id
  engine::Handle<RangeUnit> rangeAttack;  // the swing circle, switched on only during a swing
  int efAttack = -1;
  int efAttackRange = -1;
  BaseUnit* targetBow = nullptr;

  void Init(const Map::WayPoint& lane) override;
  using BaseRangedEnemy::Init;
  void UpdateManually() override;
  // The swing's hit: one damage draw for every unit in the circle.
  void Attack() override;
  void ShowEffectAttackRange();
  void AttackRange() override;
  void ShowHealthBar() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

 private:
  void SwitchSwing(bool on);
  bool FacesRightByDirection() const { return direction().x > 0; }
  engine::Vec3 FirePointOffset() const;
};

}  // namespace Unit

namespace Skill {

// The heal: while someone in its circle (or the boss) is below the ratio, the
// next cast heals the boss and up to `region` wounded units of the circle.
class BossOrcSkill0 : public engine::ComponentT<BossOrcSkill0, BaseSkillEnemy> {
 public:
  static constexpr float kCheckInterval = 0.3f;

  engine::Handle<RangeUnit> range;
  int efHealth = -1;
  // Handles: a unit destroyed before the heal frame reads null and is skipped.
  std::vector<engine::Handle<BaseUnit>> list;
  bool checkSkill = false;
  float ratio = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool CheckCondition() override { return isReady && checkSkill; }
  void PlaySkill() override;
  void CheckReady();
  // Heals the listed; dead or missing ones are skipped, and the special
  // animation always ends, so the boss decides again.
  void ReadySkill0();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  static bool Below(const BaseUnit& unit, float share) { return unit.health < unit.maxHealth * share; }
  bool started_ = false;
};

// The summon: `value` orcs on the boss's segment, each held still a moment.
class BossOrcSkill1 : public engine::ComponentT<BossOrcSkill1, BaseSkillEnemy> {
 public:
  static constexpr float kFirstDelay = 5;
  static constexpr float kHoldTime = 1;

  int target = 4;  // the summoned enemy id; its template must be an EnemyOrc
  int effectBoss = -1;
  int effectOrc = -1;

  // A new object cannot summon in its first seconds.
  void Start() override;
  void PlaySkill() override;
  void ReadySkill1_0();
  void ReadySkill1_1() {}
  void ReadySkill1();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  bool SummonsAnOrc();
  int checkedKind_ = -1;
  bool kindIsOrc_ = false;
};

}  // namespace Skill
