// Thraldin (hero 6): a melee hero whose button skill raises a cleansing and
// a guarding circle around him and grows shorter with every kill while it
// cools down. Every n-th attack is a stunning area strike; kills stack attack
// speed and life steal; a death may end in a rebirth where he fell.
#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "game/config/units/HeroSkillData.h"
#include "game/foundation/events/Delegate.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/skills/BaseSkillHero.h"
#include "game/projectiles/areas/stats/StatAreas.h"

class Thraldin : public engine::ComponentT<Thraldin, BaseHero> {
 public:
  // true: skill 3 brought him back; false: he died and it did not.
  MulticastDelegate<bool> OnRevive;

  void PlaySkillVoice() { PlaySound(SoundType::VOICE_SKILL0, -1); }
  void ThraldinRevive(bool isRevive) { OnRevive.Invoke(isRevive); }
};

class ThraldinSkill0 : public engine::ComponentT<ThraldinSkill0, BaseSkillHero> {
 public:
  float TIME_READY_SKILL = 0.07933f;
  float TIME_SHOW_REGION = 0.317f;
  static constexpr float kWatchStep = 0.3f;
  int removeDebuff = -1;  // bullet id of the cleansing circle
  int circleBuffId = -1;  // bullet id of the support circle
  int regionEffect = -1;  // effect id of the area outline
  float cooldown = 0;     // reduction gathered and not yet applied
  bool isSkill = false;   // the cooldown watch runs
  std::shared_ptr<LocalData::ThraldinSkillData0> mySkill;

  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  Gameplay::SkillButtonData GetSkillButtonData() const override;

  void ReadySkill();
  void ShowRegion();
  void HandleOnKill(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  Bullet::CircleBuff* CurrentCircle() const { return circle_.Get(); }
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IECooldownWatch();
  float Cooldown() const { return mySkill ? mySkill->cooldown() : 0.0f; }
  engine::Handle<Bullet::CircleBuff> circle_;
};

class ThraldinSkill1 : public engine::ComponentT<ThraldinSkill1, BaseSkillHero> {
 public:
  static constexpr float kStrikeShift = 0.313f;
  int damageCircle = -1;  // bullet id of the area hit
  int stunCircle = -1;    // bullet id of the stun circle
  int strikeEffect = -1;
  int numberAttack = 1;  // attacks counted since the last strike
  std::shared_ptr<LocalData::ThraldinSkillData1> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  bool CheckCondition() override;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  // From the "passive0" animation at its hit frame.
  void ReadySkill1();
  void HandleOnAttack() { ++numberAttack; }
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class ThraldinSkill2 : public engine::ComponentT<ThraldinSkill2, BaseSkillHero> {
 public:
  float numberStack = 0;
  bool isCanReload = false;  // the next kill starts a new count
  std::shared_ptr<LocalData::ThraldinSkillData2> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void HandleOnKill(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void HandleOnRevive(bool isRevive);
  void ApplyStacks();
};

class ThraldinSkill3 : public engine::ComponentT<ThraldinSkill3, BaseSkillHero> {
 public:
  static constexpr float kWait = 3.0f;
  static constexpr float kRise = 1.5f;
  int rebornEffect = -1;
  std::shared_ptr<LocalData::ThraldinSkillData3> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  bool CheckCondition() override;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IERebirth();
};
