// The caster's two skills: the soul bind tethers units near her with a beam
// and, when the closing clip comes, kills every one still tethered; the warg
// summon brings wargs onto her lane, holds them still a moment, and kills
// those still alive when she dies. Her animation events call their steps.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/units/LifeHandle.h"
#include "game/units/enemies/BaseSkillEnemy.h"
#include "game/units/enemies/EnemyParts.h"
#include "game/units/UnitTypes.h"

class BaseEnemy;
class BaseUnit;
class RangeUnit;

namespace Skill {

class SoulBindSkill : public engine::ComponentT<SoulBindSkill, BaseSkillEnemy> {
 public:
  static constexpr engine::Vec3 SOUL_BIND_OFFSET_FLIP{1, 1.6f, 0};
  static constexpr engine::Vec3 SOUL_BIND_OFFSET{-1, 1.6f, 0};
  static constexpr int kSoulBindEffect = 72;
  static constexpr int kCasterAura = 71;
  static constexpr int kLayerDetecting = 13;
  static constexpr float kKillingDamage = 1e9f;

  engine::Handle<RangeUnit> soulBindRange;
  // Handles: a unit destroyed while tethered (a sold tower's soldier) is skipped.
  std::vector<engine::Handle<BaseUnit>> soulBindVictim;
  EnemySounds startSound, loopSound, endSound;

  void Awake() override;
  // The circle takes the row's range and starts detecting; the caster's death is watched.
  void Start() override;
  void OnDestroy() override;
  // A new life: nothing of the last one's tether is left to close.
  void SetData(const LocalData::SkillData& row) override;
  bool CheckCondition() override;
  void CastSkill();
  void StopSkill();
  void CloseSkill();
  void SetReady();
  void ShowAuraEffect() {}
  void PlayStartSound();
  void PlayLoopSound();
  void HandleOnVictimGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                               BaseUnit* victim);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void AddVictim(BaseUnit* unit);
  // Stops listening to every victim and forgets them.
  void DropVictims();
  // The caster's death saves the tethered: no closing clip, nobody listed.
  void HandleOnCasterGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
  BaseEnemy* watched_ = nullptr;
};

class SummonWargSkill : public engine::ComponentT<SummonWargSkill, BaseSkillEnemy> {
 public:
  static constexpr float kHoldTime = 0.5f;
  static constexpr float kDeathDamage = 9999;

  int target = 7;       // the summoned enemy id; its template must be an EnemyWarg
  int effectOrc = -1;   // the visual on every summoned warg, -1 for none
  std::vector<engine::Handle<BaseEnemy>> minions;

  void Start() override;
  void OnDestroy() override;
  // A new life: the last life's wargs are no longer hers.
  void SetData(const LocalData::SkillData& row) override;
  // The summon moment.
  void ReadySkill1();
  void Enemy_OnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine DelayMinion(LifeHandle<BaseEnemy> warg, float time);
  void HandleOnMinionGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim);
  void DropMinions();
  bool SummonsAWarg();
  std::string tag_;
  BaseEnemy* watched_ = nullptr;
  std::vector<engine::Handle<BaseEnemy>> dying_;  // reused while the caster's death goes through the list
  int checkedKind_ = -1;           // the id whose template was last checked
  bool kindIsWarg_ = false;
};

}  // namespace Skill
