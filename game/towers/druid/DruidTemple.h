// The mage family's branch 1 (tower 2, level 3): the druid temple. Its mage,
// the voodoo master, throws two light balls per attack and learns a dragon
// summon and a space hole from the temple. The dragon hatches from an egg that
// flies to the temple's rally point, guards it, shoots fire balls, now and
// then breathes its fire stream onto a ground target and comes back after its
// death. The dragon object is made once per voodoo master and kept; it is
// switched off when it dies or its temple leaves.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/towers/barracks/TowerRallyModule.h"
#include "game/towers/mage/MageTower.h"
#include "game/towers/soldiers/Soldier.h"

class HealthBarModule;
class ITowerStream;
class MageDragon;
class VoodooMaster;

class DruidTemple : public engine::ComponentT<DruidTemple, MageTower>, public HasUnitTower {
 public:
  engine::Handle<MageDragon> myDragon;  // set by its voodoo master on the first summon
  TowerRallyModule druidRallyModule;

  void SubInitTower() override;
  void OnUpgradeSkill(int id) override;
  void OnInactive() override;
  void HandleOnRallyDone(engine::Vec3 point, bool isSuccess) override;
  void HandleOnRallyCancel() override;

  VoodooMaster* Voodoo() const;
};

class VoodooMaster : public engine::ComponentT<VoodooMaster, Mage> {
 public:
  static constexpr float kSummonDelay = 0.1f, kResummonDelay = 1.0f, kHoleOffset = 0.48f;

  int myLightBall = 0;
  std::vector<Skill::Skills> mySkill;  // 0 the dragon, 1 the space hole
  std::vector<std::string> skillNames;
  std::string myDragonSample;  // the dragon's template path
  DruidTemple* myTemple = nullptr;
  int mySpaceHole = 0;
  engine::Handle<MageDragon> myDragon;
  bool isTargetFly = false;

  void Awake() override;
  void Init() override;
  void Attack() override;
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void UpdateManually() override;

  void OnDragonLevelUp();
  void StartSummonDragon();
  void ReadyToSummon();
  void SummonDragon();
  void HandleOnDragonGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void SpaceHoleReady();
  void SetSpaceHole();
  // Where a space hole opens under that enemy: beside its heading on a side lane.
  static engine::Vec3 SpaceHolePoint(const BaseUnit& enemy);

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void ResolveSkills();
  bool skillsResolved_ = false;
};

class MageDragon : public engine::ComponentT<MageDragon, BaseUnit>,
                   public Unit::HasRangeUnit,
                   public ModuleUpdateManager::IUpdatable {
 public:
  enum class AI_STATE { EGG = 0, IDLE = 1, MOVE = 2, ATTACK = 3, SKILL = 4, DIE = 5 };
  static constexpr int kBodyLayer = 10, kSightLayer = 11, kOffLayer = 0;
  static constexpr float kRegenPause = 2, kPushAfter = 0.6f;

  // The nine numbers a summon level gives.
  struct Stats {
    float hp = 0, damage = 0, armor = 0, resist = 0, moveSpeed = 0, attackSpeed = 0;
    float skillDPS = 0, skillTime = 0, skillCooldown = 0;
  };

  int myFireBall = 0;
  int myFire = 0;
  ITowerStream* currentFire = nullptr;  // lives on the stream's object, which the battle keeps
  engine::Handle<Unit::range> myRange;
  engine::Handle<engine::GameObject> firePoint;
  engine::Handle<HealthBarModule> healthBarModule;
  float skillDPS = 0, skillTime = 0, skillCooldown = 0;
  SoldierRallyModule dragonRallyModule;
  engine::Vec3 skillPos{};
  bool isSkillReady = true;
  bool isTargetFly = false;
  engine::Handle<BaseUnit> tempTarget;
  bool readyToAttack = true, canRegen = true;
  std::string hatchSound;
  std::vector<std::string> attackSound;

  MageDragon() = default;
  // A copy owns no stream yet.
  MageDragon(const MageDragon& other);

  AI_STATE myAIState() const { return state_; }
  void SetAIState(AI_STATE state);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(const Stats& stats);
  // A new level while alive: full health, no effects, the same state. False (nothing done) when dead.
  bool OnUpgrade(const Stats& stats);
  void Rally(engine::Vec3 point);
  void OnInactive();

  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void UpdateManually() override;

  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  void Attack() override;
  std::string GetUnitTagKey() const override;

  // Animation events.
  void Hatch();
  void CastSkill();
  void StartCastSkill();
  void StopCastSkill();

  // Scheduler callbacks.
  void ReadyToAttack() { readyToAttack = true; }
  void WaitToRegen() { canRegen = true; }
  void Regenation();
  void SkillReady() { isSkillReady = true; }
  void PushDragon();

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void ApplyStats(const Stats& stats);
  void Blind();
  void SetSightLayer(int layer);
  void FaceTowards(engine::Vec3 point);
  // One frame's flight toward the rally point; true on arrival (snapped).
  bool Fly();
  engine::Vec3 FirePosition() const;

  AI_STATE state_ = AI_STATE::EGG;
  bool hatching_ = false;
  bool streamTaken_ = false;
};
