// Wukong (hero 3): a melee fighter who flies to far orders, takes less damage
// once his skin is learned, and casts clones of himself that fight beside him
// for a while. A clone is a Wukong of id -100 taken from the hero pool: the
// player cannot command it, it casts no button skill, its death is no hero
// death and it gains no experience. His counter-blast may follow any hit he
// takes; his guard grows with each enemy that comes near.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/config/units/HeroSkillData.h"
#include "game/heroes/anim/HeroSound.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/heroes/skills/BaseSkillHero.h"

class RangeUnit;

// His skill module (a clone's too): the common one, as a kind of his own that
// his template names.
class WukongSkillModule : public engine::ComponentT<WukongSkillModule, BaseHeroSkillModule> {};

// Carries out flights: a straight move (or the agent's) at the flight speed,
// drawn above the units until it lands.
class WukongMovementModule : public engine::ComponentT<WukongMovementModule, BaseHeroMovementModule> {
 public:
  void Move(engine::Vec3 position, float moveSpeed, HeroMoveType kind, MoveCallback onMoveComplete) override;
  using BaseHeroMovementModule::Move;

  void SetLimitMoveFast(float limit) { LimitMoveFast = limit; }
  // Already flying, or farther than the flight distance (none at 0 or less).
  bool CheckCanMoveFly(engine::Vec3 destination) const;
};

class Wukong : public engine::ComponentT<Wukong, BaseHero> {
 public:
  static constexpr int kCloneId = -100;
  static constexpr float kFlightWait = 2.0f;
  static constexpr float kCloneParkDelay = 3.0f;
  static constexpr float kFollowPeriod = 1.0f;

  float reduceDamage = 0;
  std::string material;                       // the clones' render material
  engine::Handle<engine::GameObject> skillPoint;  // where the dust cloud shows
  engine::Handle<Wukong> owner;
  HeroSound VoiceSound;
  engine::Vec3 previousPositionOwner{};
  engine::Vec3 position{};

  // ---- overrides, in slot order ----
  void TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  void Init() override;
  void InitHero(bool isFirst) override;
  void Move(engine::Vec3 position, HeroMoveType isAI) override;
  void Dead() override;
  void HeroAttack() override;
  void Skill(engine::Vec3 position) override;
  void CancelSkill() override;
  void PlaySkillActive(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;

  // ---- the clones ----
  bool IsClone() const { return id < 0; }
  void SetCloneHero();
  void SetReduceData(float ratio);
  void SetLiveTime(float seconds);
  void DeadClone();
  void SetPreviousPosition(Wukong& maker);
  void SetMoveToOwner(float distance);
  void StopMoveToOwner();
  bool IsFollowing() const { return updateMove_ != 0; }
  void PushHero();
  // One step of the follow routine: a new point near the owner when he has
  // been given a new rally point and is farther away than `distance`.
  void FollowOwner(float distance);

  bool IsFlying() const;
  void Awake() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEMoveToOwner(float distance);
  void StartFlight();
  void OnArrived(engine::Vec3 position);
  engine::RoutineId updateMove_ = 0;
};

// The button skill: a dust cloud at his skill point, then clones around the tapped point.
class WukongSkill0 : public engine::ComponentT<WukongSkill0, BaseSkillHero> {
 public:
  static constexpr float kDustDelay = 0.25f;
  static constexpr float kCloneDelay = 0.5f;
  static constexpr float kCloneEffectLife = 3.0f;

  int effect = -1;      // effect-pool id shown where each clone lands
  int effectDust = -1;  // effect-pool id of the dust cloud
  engine::Vec3 position{};
  std::shared_ptr<LocalData::WukongSkillData0> mySkill;

  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  Gameplay::SkillButtonData GetSkillButtonData() const override;

  void ShowDust();
  // n = 0, 1, 2 ... while n is below column `value`; stops when the pool has no Wukong.
  void MakeClones();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The counter-blast: a hit he takes may ready it; it strikes every ground
// unit around him.
class WukongSkill1 : public engine::ComponentT<WukongSkill1, BaseSkillHero> {
 public:
  engine::Handle<RangeUnit> myRange;
  std::shared_ptr<LocalData::WukongSkillData1> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  void HandleOnTakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  // Called by the "passive0" animation at its hit frame.
  void ReadySkill1();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  std::vector<BaseUnit*> struck_;  // the blast's victims, copied before the hits
};

// The skin: a share of every positive damage he does not take.
class WukongSkill2 : public engine::ComponentT<WukongSkill2, BaseSkillHero> {
 public:
  std::shared_ptr<LocalData::WukongSkillData2> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
};

// The guard: armour and resistance for each enemy that comes near, up to a
// number of stacks; the stacks follow the sensor's arrivals and departures.
class WukongSkill3 : public engine::ComponentT<WukongSkill3, BaseSkillHero> {
 public:
  engine::Handle<RangeUnit> rangeUnit;
  int maxStacks = 0;
  int numberStacks = 0;
  std::shared_ptr<LocalData::WukongSkillData3> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void OnEnemyInRange(BaseUnit* unit);
  void OnEnemyOutRange(BaseUnit* unit);
  // A new life put armour and resistance back to their maxima: the stacks
  // still counted go back on.
  void PutBackStacks();
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void SetStacks(int count);
};
