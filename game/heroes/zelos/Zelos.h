// Zelos (hero 4): a melee hero. His button skill is a burning aura he
// channels where he stands: each pulse hurts and slows the enemies around
// him, heals him by a share of what it dealt, and every enemy it touches for
// the first time shortens the skill's wait. His passives raise skeletons from
// enemies dying near him (ZelosSkeletons.h), replace an attack now and then by
// a blast on everything around him, and stack damage with every kill until he
// dies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/config/units/HeroSkillData.h"
#include "game/heroes/anim/HeroSound.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/jarvan/Jarvan.h"
#include "game/heroes/skills/BaseSkillHero.h"

class DynamicEffect;
class RangeUnit;
namespace engine {
class Animator;
class Image;
class ParticleSystem;
}  // namespace engine

class Zelos : public engine::ComponentT<Zelos, BaseHero> {
 public:
  HeroSound VoiceSound;  // ratio: percent chance of a line per attack
  engine::Vec3 position{};  // a move order waiting for the skill animation

  void Attack() override;
  void Move(engine::Vec3 point, HeroMoveType isAI) override;
  void Dead() override;
  void HeroAttack() override;
  bool HasDeferredMove() const { return deferredMove_ != 0; }
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEMoveAfterSkill(HeroMoveType kind);
  void StartMove(engine::Vec3 point, HeroMoveType kind);
  void CancelDeferredMove();
  engine::RoutineId deferredMove_ = 0;
};

class ZelosReadySkill0;

class ZelosSkill0 : public engine::ComponentT<ZelosSkill0, SpawningSkill> {
 public:
  static constexpr float REDUCE_COOLDOWN_MIN = 0.2f;
  static constexpr float SKILL_TIME_INIT = 0.667f;
  static constexpr int kDamageCircle = 37, kSlowEffect = 19;  // a pulse's bullet and its slow

  std::string auraTemplate;  // the aura object's template (a ZelosReadySkill0)
  std::vector<engine::Handle<BaseUnit>> listCooldownEnemy;
  float damage = 0;
  int cooldownReduce = 0;
  float time = 0;
  float timeCurrent = 0;
  engine::Handle<ZelosReadySkill0> efAura;
  std::shared_ptr<LocalData::ZelosSkillData0> mySkill;
  bool isEndSkill = true;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  Gameplay::SkillButtonData GetSkillButtonData() const override;

  // From the hero's "skill0" animation, when the channel begins.
  void ShowBorder();
  // Pulses a full channel makes: ceil((time - 1) / time_per_time); none
  // without a positive period.
  int PulseCount() const;
  int Pulses() const { return pulses_; }
  // `count` enemies touched for the first time in this cast.
  void ReduceCooldown(int count);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEChannel();
  engine::Routine IEEndWatch();
  void Pulse();
  void OnVictim(BaseUnit* unit);
  void RefuseDebuff(DynamicEffect* effect);
  float Period() const;
  int pulses_ = 0;
};

class ZelosSkill2 : public engine::ComponentT<ZelosSkill2, BaseSkillHero> {
 public:
  engine::Handle<RangeUnit> novaRange;  // the nova's reach
  int random = 0;
  std::shared_ptr<LocalData::ZelosSkillData2> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  // From the hero's "passive1" animation: the blast.
  void ReadySkill2();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  static constexpr size_t kRoomForVictims = 32;
  void Arm(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
  std::vector<BaseUnit*> inside_;  // the blast's victims, kept between blasts
};

class ZelosSkill3 : public engine::ComponentT<ZelosSkill3, BaseSkillHero> {
 public:
  bool checkPlaySoundFull = false;
  std::shared_ptr<LocalData::ZelosSkillData3> mySkill;
  float minDamage = 0, maxDamage = 0;
  int currentStack = 0;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;

 private:
  void OnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
  void OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
};

// The aura picture of the channel: a border first, then the flames; fades
// when the channel's time is over or it stops early.
class ZelosReadySkill0 final : public engine::ComponentT<ZelosReadySkill0, JarvanSkillObject<LocalData::ZelosSkillData0>> {
 public:
  float timeBorder = 0.5f;
  engine::Handle<engine::Animator> borderAnim;
  std::vector<engine::Handle<engine::Animator>> fireAnim;
  engine::Handle<engine::GameObject> glowGo;
  engine::Handle<engine::Animator> auraAnim;
  engine::Handle<engine::ParticleSystem> particle;
  engine::Handle<engine::Image> imgBorder;

  void Show() override;
  void Init() override;
  void Stop() override;
  void Hide() override;
  bool Fading() const { return fading_; }
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void ShowAura();
  void StopParticle();
  void Return();
  bool fading_ = false;
};
