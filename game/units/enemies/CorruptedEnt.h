// The corrupted ent: an elite melee enemy that, once wounded and with ground
// units inside its skill circle, stops, ropes some of them and drains them,
// healing by what each tick deals, until the drain runs out, nobody is left
// roped, or it is stunned, silenced or killed.
#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "game/units/UnitKinds.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/BaseSkillEnemy.h"

class RangeUnit;

namespace Unit {

class EnemyCorruptedEnt : public engine::ComponentT<EnemyCorruptedEnt, BaseEnemy>, public IRopeCaster {
 public:
  EnemySounds walkSound;
  bool isCanUseSkill = false;
  float timeCooldownSkill = 0;

  void Awake() override;
  void Init(const Map::WayPoint& lane) override;
  using BaseEnemy::Init;
  void UpdateManually() override;
  // Locks the switch from walking to the skill for `time` seconds.
  void SetCooldownSkill(float time);
  void PlayWalkSound0() { PlayWalkSound(0); }
  void PlayWalkSound1() { PlayWalkSound(1); }
  // Dead, stunned or silenced: the drain and its ropes end.
  bool CheckCancelSkill() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

 private:
  engine::Routine IECanUseSkill();
  void PlayWalkSound(int index);
  engine::RoutineId lock_{};
};

}  // namespace Unit

namespace Skill {

class EnemyCorruptedEntSkill0 : public engine::ComponentT<EnemyCorruptedEntSkill0, BaseSkillEnemy> {
 public:
  static constexpr int kRopeEffect = 99;
  static constexpr int kHitEffect = 5;
  static constexpr int kHealEffect = 100;

  engine::Handle<RangeUnit> rangeSkill;
  float ratio = 1;
  std::vector<BaseUnit*> listUnit;  // ground units in the circle, in order of entry

  void SetData(const LocalData::SkillData& row) override;
  bool CheckCondition() override;
  void PlaySkill() override;
  // The ropes fly: the drain starts.
  void ReadySkill0();
  void HandleEnemyInRange(BaseUnit* unit);
  void HandleEnemyOutRange(BaseUnit* unit);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEReadySkill0();
  Unit::EnemyCorruptedEnt* Ent() const;
  bool listening_ = false;
  std::vector<engine::Handle<BaseUnit>> victims_;  // reused by every drain; a destroyed unit reads null
};

}  // namespace Skill
