// The wolf rider boss. Killed as the pair, the wolf falls and the rider rises
// alone with full values, an area blow, a roar that stuns the ground units
// around him and an execution of his opponent. Only the rider's death pays.
#pragma once

#include <string>
#include <vector>

#include "game/units/LifeHandle.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/BaseSkillEnemy.h"

class RangeUnit;

namespace Unit {

class BossMoggun : public engine::ComponentT<BossMoggun, BaseEnemy> {
 public:
  enum class BossState { WOLF = 0, ALONE = 1 };
  static constexpr float kDefaultRatio = 0.5f;
  static constexpr float kFallTime = 0.9f;
  static constexpr float kRiseTime = 1.8f;
  static constexpr float kRiseSoundTime = 1;
  static constexpr float kDeathTime = 5;
  static constexpr float kRiderReach = 0.8f;

  std::vector<std::string> anims;  // controllers: 0 the pair, 1 the rider alone
  int effectDead = -1;             // shown where the wolf falls
  engine::Handle<RangeUnit> rangeAttack;  // the rider's blow, active only while he is alone
  BossState state = BossState::WOLF;
  bool isControl = true;
  float ratio = kDefaultRatio;  // the pair's share of health, armour and resistance

  void Awake() override;
  void OnEnable() override;
  void Init(const Map::WayPoint& lane) override;
  using BaseEnemy::Init;
  using BaseEnemy::SetData;
  void SetData(BossState s);
  void UpdateManually() override;
  void GetChallenged(BaseUnit* challenger) override;
  void OnCancelCombat() override;
  void Attack() override;
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void UpdateWolfDead();
  void InitAlone();
  void InitSound() { PlaySkillSound(0); }
  void ShowHealthBar() override;
  void PlayAttackSound() override;
  void PlayDieSound() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void UseController(size_t index);
  static void PlayFrom(const EnemySounds& sounds, int first, int last);
};

}  // namespace Unit

namespace Skill {

// The roar: held back at its first chance, then cast whenever someone is in its circle.
class BossMoggunSkill0 : public engine::ComponentT<BossMoggunSkill0, BaseSkillEnemy> {
 public:
  engine::Handle<RangeUnit> range;
  int stunEffect = 12;
  int effect = -1;
  bool isRoar = false;

  void Start() override;
  bool CheckCondition() override;
  void PlaySkill() override;
  void ReadySkill0();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The execution: the opponent met when it starts dies at the blow.
class BossMoggunSkill1 : public engine::ComponentT<BossMoggunSkill1, BaseSkillEnemy> {
 public:
  static constexpr float kKillingDamage = 1e9f;

  int effect = -1;
  LifeHandle<BaseUnit> target;

  bool CheckCondition() override;
  void PlaySkill() override;
  void ReadySkill1();
  void ReadySkill1_DealDamage();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Skill
