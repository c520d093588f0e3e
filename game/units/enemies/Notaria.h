// The caster boss: walks, strikes what engages her, hits what she sees with a
// beam, stops to summon wargs whenever her first skill is ready and casts the
// soul bind in a fight. Stuns, silences and damage over time are refused. Her
// clips report their state (SetAnimState); she walks only in a walking clip.
#pragma once

#include "game/units/enemies/RangedEnemies.h"

class DynamicEffect;
namespace Skill {
class SoulBindSkill;
class SummonWargSkill;
}  // namespace Skill

namespace Unit {

class Notaria : public engine::ComponentT<Notaria, BaseRangedEnemy> {
 public:
  enum class ANIM_STATE { IDLE = 0, MOVE = 1, ATTACK = 2, DIE = 3, SKILL = 4 };
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.118f, 2, 0};
  static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.118f, 2, 0};
  static constexpr int kBeamEffect = 73;
  static constexpr int kBeamHitEffect = 77;
  static constexpr float kBeamWidth = 0.24f;

  EnemySounds prepareFireSound, smokeSound;
  ANIM_STATE myAnimState = ANIM_STATE::IDLE;

  // The skill list must be the summon, then the soul bind; a misplaced one stays unused.
  void Awake() override;
  void Start() override;
  void Init(const Map::WayPoint& lane) override;
  using BaseRangedEnemy::Init;
  void SetDirection(engine::Vec3 value) override;
  void UpdateManually() override;
  void Attack() override;
  void AttackRange() override;
  void ShowHealthBar() override;
  void SetAnimState(int state) { myAnimState = static_cast<ANIM_STATE>(state); }
  void PlaySkillSummonWarg();
  void PlaySkillSoulBind();
  void FinishCastingSkill();
  void PlayPrepareFireSound();
  void PlaySmokeSound(int index);
  Skill::SummonWargSkill* Summon() const { return summon_; }
  Skill::SoulBindSkill* SoulBind() const { return soulBind_; }
  void VisitFields(engine::FieldVisitor& visitor) override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

 private:
  void Notaria_OnNewEffectAdded(DynamicEffect* effect);
  void Walk();
  Skill::SummonWargSkill* summon_ = nullptr;
  Skill::SoulBindSkill* soulBind_ = nullptr;
};

}  // namespace Unit
