// Miria (hero 5): a caster who shoots homing magic balls from above her
// head. Far orders are teleports; her button skill is a stance that holds the
// skill button's charges, each tap on the map throwing a big magic ball; her
// blast replaces a ranged attack now and then; two passives mark and slow
// what she hits.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "game/config/units/HeroSkillData.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/heroes/skills/BaseSkillHero.h"

class BaseEnemy;

// Her skill module: the common one, as a kind of her own that her template names.
class MiriaSkillModule : public engine::ComponentT<MiriaSkillModule, BaseHeroSkillModule> {};

// Carries out teleports: the hero lands on the next point on the frame after
// the move starts. Sits on the hero's own object (it moves its object).
class MiriaMovementModule : public engine::ComponentT<MiriaMovementModule, BaseHeroMovementModule> {
 public:
  void Update() override;
  void Move(engine::Vec3 position, float moveSpeed, HeroMoveType kind, MoveCallback onMoveComplete) override;
  using BaseHeroMovementModule::Move;

  void SetLimitMoveFast(float limit) { LimitMoveFast = limit; }
  // Already teleporting, or farther than the teleport distance.
  bool CheckCanMoveTeleport(engine::Vec3 destination) const;
};

class Miria : public engine::ComponentT<Miria, BaseHero> {
 public:
  static constexpr float TIME_MOVE_TELEPORT = 0.9f;
  static constexpr float kTeleportEffectLife = 1.7f;
  static constexpr float kVoiceRest = 10.0f;
  static constexpr float kMagicBallSpeed = 10.0f;

  int magicBall = -1;        // the attack's magic ball (bullet-pool id)
  int attackHitEffect = -1;  // effect-pool ids
  int teleportEffect = -1;
  bool CheckUseAllSkillStack = false;
  bool isCanPlayVoice = true;
  engine::Handle<BaseUnit> targetRange;
  engine::Vec3 FirePoint{0, 0.871f, 0};
  engine::Vec3 position{};

  // ---- overrides, in slot order ----
  void Attack() override;
  void Init() override;
  void OnCancelCombat() override;
  void Move(engine::Vec3 position, HeroMoveType isAI) override;
  void HeroAttack() override;
  void AttackRange() override;
  void Skill(engine::Vec3 position) override;
  void CancelSkill() override;
  void UseAllSkillStack() override;
  void SelectSkillHero() override;
  void CancelSelectSkillHero() override;
  bool CheckCanAutoSelectSkill() const override;

  bool IsTeleporting() const;
  void PlayVoiceSkill();
  void AllowVoice() { isCanPlayVoice = true; }
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void ShowTeleportEffect(engine::Vec3 at, const char* trigger);
  void StartMove(HeroMoveType isAI);
  void OnMoveArrived(engine::Vec3 position);
  void OnArrivalShown();
  bool InTag(const char* tag) const;
  HeroMoveType pendingKind_ = HeroMoveType::NOT_AI;
};

// The button skill: a big magic ball thrown at the tapped point.
class MiriaSkill0 : public engine::ComponentT<MiriaSkill0, BaseSkillHero> {
 public:
  static constexpr float kFlight = 0.7f;

  int bigMagicBall = -1;  // bullet-pool id
  engine::Vec3 position{};
  std::shared_ptr<LocalData::MiriaSkillData0> mySkill;

  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  Gameplay::SkillButtonData GetSkillButtonData() const override;

  void Throw();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The blast on her ranged target, cast in place of a ranged attack.
class MiriaSkill1 : public engine::ComponentT<MiriaSkill1, BaseSkillHero> {
 public:
  int blastEffect = -1;   // effect-pool id
  int damageCircle = 37;  // bullet-pool id of the area hit
  engine::Handle<BaseEnemy> enemy;
  float time = 0.5f;  // how far ahead the target's position is predicted
  std::shared_ptr<LocalData::MiriaSkillData1> mySkill;

  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  bool CheckCondition() override;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;

  // Called by the "passive0" animation at its hit frame.
  void ReadySkill1();
  // Restarts the cooldown shortened by the kills (never below 0). Nothing calls it yet.
  void HandleKill(int kills);
  // The blast's point for the enemy: its predicted position, shifted across its lane.
  engine::Vec3 BlastPoint(const BaseEnemy& target) const;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Marks every unit she damages.
class MiriaSkill2 : public engine::ComponentT<MiriaSkill2, BaseSkillHero> {
 public:
  int markEffect = -1;  // effect-pool id of the MagicMarkEffect
  std::shared_ptr<LocalData::MiriaSkillData2> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// For a while after each kill, slows every unit she damages.
class MiriaSkill3 : public engine::ComponentT<MiriaSkill3, BaseSkillHero> {
 public:
  int slowEffect = 19;  // effect-pool id of the SlowEffect
  float ratio = 0;
  bool killEnemy = false;
  std::shared_ptr<LocalData::MiriaSkillData3> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  bool CheckCondition() override;
  void HandleOnKill(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void ClearKill() { killEnemy = false; }
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Unsubscribe();
};
