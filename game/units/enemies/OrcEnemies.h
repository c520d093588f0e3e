// The orc family: the orc, which rages below 80 % health (a second look,
// harder and quicker blows, a quicker walk for a while) and can be held in
// place after it appears, and the shaman, whose bolt sends two orbs from its
// target back to heal it.
#pragma once

#include <string>
#include <vector>

#include "game/units/enemies/BaseSkillEnemy.h"
#include "game/units/enemies/RangedEnemies.h"

class EnemyOrc : public engine::ComponentT<EnemyOrc, BaseEnemy> {
 public:
  bool isControl = true;
  std::vector<std::string> anims;  // controllers: 0 calm, 1 raging
  // The damage and interval of this life as it started; what a rage falls back to.
  float minDamageCache = 0, maxDamageCache = 0, attackSpeedCache = 0;

  void OnEnable() override;
  void Init(const Map::WayPoint& lane) override;
  using BaseEnemy::Init;
  void SetState(int index);
  // Held: neither walks nor attacks for `time` seconds.
  void DeplayMove(float time);
  void SetControl();
  void UpdateManually() override;
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The orc's rage: cast below 80 % health, it plays "switch", whose event
// ReadySkill starts it; it ends after the row's time. None starts while one runs.
class OrcSkill0 : public engine::ComponentT<OrcSkill0, BaseSkillEnemy> {
 public:
  float bonusMaxDamage = 0, bonusMinDamage = 0, bonusAtkSpeed = 0, bonusMoveSpeed = 0;
  float maxDamage = 0, minDamage = 0, attackSpeed = 0;  // fallbacks
  float ratioSpeed = 1;   // factor on the attack interval while raging
  float ratioDamage = 0;  // the share both damage stats grow by, from the template

  void SetData(const LocalData::SkillData& row) override;
  bool CheckCondition() override;
  void PlaySkill() override;
  void ReadySkill();
  void Expire();
  bool IsRaging() const { return raging_; }
  // A new life: no rage pending, the fallbacks from the orc's fresh stats.
  void Reset();
  void Start() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  EnemyOrc* Orc() const;
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void TakeBackDamage();
  bool raging_ = false;
};

class OrcShaman : public engine::ComponentT<OrcShaman, BaseRangedEnemy> {
 public:
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.138f, 0.683f, 0};
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.138f, 0.683f, 0};

  int myBullet = 11;  // the life-steal orb's bullet id
  float vampireEffectiveness = 0;

  void Init(const Map::WayPoint& lane) override;
  using BaseRangedEnemy::Init;
  void AttackRange() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};
