// Aarendel (hero 8): fights in melee and, at range, with homing magic balls;
// walks to short orders and flies to long ones, with take-off and landing
// animations. His button skill is a field on the tapped point that strikes
// in pulses and slows, each enemy it hits for the first time shortening the
// skill's wait. Passives: attack from resistance and crit from ranged damage;
// a hit that would kill him leaves him standing for a while instead; and a
// strike on where his target will be, cast now and then in place of an attack.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/config/units/HeroSkillData.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/skills/BaseSkillHero.h"

class DynamicEffect;

class AarendelMovementModule : public engine::ComponentT<AarendelMovementModule, BaseHeroMovementModule> {
 public:
  void Update() override;
  void Move(engine::Vec3 position, float moveSpeed, HeroMoveType kind, MoveCallback onMoveComplete) override;
  void MoveComplete(engine::Vec3 position) override;
  // A flight under way keeps flying; otherwise farther than LimitMoveFast (0 or less: never).
  bool CheckCanMoveFly(engine::Vec3 destination) const;

 private:
  bool flight_ = false;  // the move under way was started as a flight
};

class AarendelSkill2;

class Aarendel : public engine::ComponentT<Aarendel, BaseHero> {
 public:
  static constexpr int kBall = 52;

  int hitEffect = -1;  // the melee hit's effect-pool id

  engine::Vec3 position{};
  float moveSpeedCurrent = 0;
  engine::Handle<BaseUnit> targetRange;

  void HandleOnTakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                          BaseUnit* victim) override;
  void Attack() override;
  void Init() override;
  void Move(engine::Vec3 destination, HeroMoveType isAI) override;
  void HeroAttack() override;
  void AttackRange() override;
  void CancelSkill() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

  engine::Vec3 FirePoint() const;
  void InitSkill();
  void HandleAarendelStartMoveAnimationComplete();
  void HandleAarendelInitMoveAnimationComplete(engine::Vec3 arrival);

 private:
  AarendelMovementModule* Mover() const;
  AarendelSkill2* Guard() const;
};

class AarendelSkill0 : public engine::ComponentT<AarendelSkill0, BaseSkillHero> {
 public:
  static constexpr float TIME_DEALDAMAGE = 0.2727f;
  static constexpr float TIME_DELAY = 0;
  static constexpr int kField = 51;

  std::shared_ptr<LocalData::AarendelSkillData0> myData;
  engine::Vec3 position{};

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  Gameplay::SkillButtonData GetSkillButtonData() const override;
  void ReadySkill0();
  // The field's report: `count` enemies hit for the first time.
  void HandleOnDealDamage(int count);
};

class AarendelSkill1 : public engine::ComponentT<AarendelSkill1, BaseSkillHero>, public Skill::IInitializable {
 public:
  std::shared_ptr<LocalData::AarendelSkillData1> _myData;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void Initialize() override;
  void OnStatsChange(DynamicEffect* effect);
  void OnStatsChange(BaseUnit* unit, DynamicEffect* effect);
  void BonusStats();
  // A divisor of the level in use is 0 or below (logged when set): no bonus is recomputed.
  bool BrokenDivisor() const { return brokenDivisor_; }

 private:
  bool brokenDivisor_ = false;
};

class AarendelSkill2 : public engine::ComponentT<AarendelSkill2, BaseSkillHero> {
 public:
  int guardEffect = -1;  // the protected window's effect-pool id
  std::shared_ptr<LocalData::AarendelSkillData2> myData;
  bool _active = false;
  float _atkBonus = 0;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void Init() override;
  // From the lethal-hit handling only.
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  void OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
  void Immortal();
  void Cleanse();
  void CalculateBonusDamage();
  void BonusAtk();
  void DelayEndEffect();
  void EndEffect();
  void RefundAtk();
  void StartCooldown();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class AarendelSkill3 : public engine::ComponentT<AarendelSkill3, BaseSkillHero> {
 public:
  static constexpr int kDamageCircle = 37;  // the strike's bullet
  static constexpr float TIME_DELAY_DEALDAMAGE = 0.5f;
  int strikeEffect = -1;  // the strike point's effect-pool id
  std::shared_ptr<LocalData::AarendelSkillData3> myData;
  float damage = 0;
  float health = 0;
  engine::Vec3 position{};

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  bool CheckCondition() override;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  void HandleOnHeroBeginAttack();
  // From the hero's "skill3" animation.
  void ReadySkill3();
  void ResetAnimSkill3() {}
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEDealDamage(engine::Vec3 at, float share);
};
