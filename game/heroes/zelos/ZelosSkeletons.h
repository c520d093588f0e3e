// Zelos's skeletons: a passive that raises one from an enemy dying near him,
// with a chance; the pooled holder that sets a skeleton up, dismisses it when
// its time is over and reports its death; and the skeleton, a melee troop
// that fights beside the player's soldiers. Every `max_value` small ones a
// large one rises, and at most `max_value` live at once.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/config/units/HeroSkillData.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/heroes/anim/HeroSound.h"
#include "game/heroes/data/HeroData.h"
#include "game/heroes/jarvan/Jarvan.h"
#include "game/towers/skills/BaseSkill.h"
#include "game/units/BaseUnit.h"
#include "game/units/sensors/RangeUnit.h"

class HealthBarModule;
class ZelosReadySkill1;

class ZelosSkill1 : public engine::ComponentT<ZelosSkill1, SpawningSkill> {
 public:
  engine::Handle<RangeUnit> raiseRange;  // where dying enemies can rise
  std::string smallSkeleton, largeSkeleton;  // the holder templates
  std::vector<std::string> textData;  // [0] small, [1] large: stat tables, first row read
  std::array<Unit::HeroData, 2> skeletonData;
  int numberSkeletonAppear = 0;
  int currentSkeletonNumber = 0;
  std::shared_ptr<LocalData::ZelosSkillData1> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  // Raises one at the point, within the cap; its holder, or null when none rose.
  ZelosReadySkill1* ReviveSkeleton(engine::Vec3 point);
  bool HasStats(int kind) const { return hasData_[static_cast<size_t>(kind)]; }
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void HandleEnemyInRange(BaseUnit* unit);
  void HandleEnemyOutRange(BaseUnit* unit);
  void HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim);
  void HandleSkeletonKilled(ZelosReadySkill1* holder);
  std::array<bool, 2> hasData_{};
  std::array<int, 2> holderIds_{-1, -1};
};

class ZelosSkeleton;

// Carries one skeleton: loads its stats, raises it, dismisses it after its time.
class ZelosReadySkill1 final : public engine::ComponentT<ZelosReadySkill1, JarvanSkillObject<LocalData::ZelosSkillData1>> {
 public:
  engine::Handle<ZelosSkeleton> skeleton;
  std::function<void(ZelosReadySkill1*)> OnGetKill;  // once, when its skeleton dies

  void Awake() override;
  void SetData(const Unit::HeroData& row, engine::Vec3 point, float time);
  void Init() override;
  void Stop() override;
  void Push();
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void HandleSkeletonDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
  void CountOff();
  engine::Vec3 point_{};
  float time_ = 0;
};

class ZelosSkeleton : public engine::ComponentT<ZelosSkeleton, BaseUnit>,
                      public Unit::HasRangeUnit,
                      public ModuleUpdateManager::IUpdatable {
 public:
  enum class AI_STATE { NONE = 0, RALLY = 1, ATTACK = 2, DIE = 3 };
  static constexpr int kId = -107;
  static constexpr int kBodyLayer = 10, kSightLayer = 11, kOffLayer = 0;

  HeroSound AttackSound, DeadSound, AppearSound;
  AI_STATE tempAIState = AI_STATE::NONE;
  engine::Vec3 rallyPoint{}, combatPoint{}, direction{1, 0, 0}, diff{};
  int myVar = -1;
  engine::Handle<Unit::range> myDetectRange;
  bool secondaryTarget = false;
  engine::Handle<HealthBarModule> healthBarModule;
  bool closeToAttack = false, readyToAttack = true, canRegen = true, isAttacking = false;
  std::vector<Skill::Skills> myOwnSkill;

  AI_STATE myState() const { return tempAIState; }
  void SetState(AI_STATE state);

  // ---- BaseUnit's, in slot order ----
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  void TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  void Attack() override;
  void OnCancelCombat() override;
  std::string GetUnitTagKey() const override;
  // ---- its own, in slot order ----
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void UpdateManually() override;
  virtual bool CheckSkillCondition(int index) const;

  using BaseUnit::Init;
  void Init(engine::Vec3 firstPos, int slot);
  void SetNewRallyPoint(engine::Vec3 point);
  void ReturnToRallyPoint();
  void SetDelayDetectRange(float t);
  void SetDetectRange();
  void ReadyToAttack() { readyToAttack = true; }
  void Regenation();
  void WaitToRegen() { canRegen = true; }
  void TurnAround();
  void PushSoldier();
  void StopAttack();

  void OnEnable() override;
  void OnDisable() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void DetectNewEnemy(BaseUnit* unit);
  void ChallengeEnemy(BaseUnit* enemy);
  void EngageEnemy(BaseUnit* enemy);
  void Face(engine::Vec3 towards);
  void SetSight(int layer);
  void Trigger(const char* name);
  void Play(HeroSound& set);
};
