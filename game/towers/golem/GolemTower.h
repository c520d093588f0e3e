// The golem kind (tower 3) throws rocks that splash where they land, at ground
// enemies only. The level-3 branches: the magnetic golem (slowing rock spikes,
// a weakening ground slam) and the tree golem (tree minions it throws to a
// rally point, poison rocks). Each attack is released by an animation event
// ("Attack", "GroundSlam", "LeaveHand", "ThrowSeed"); a slam's or seed
// throw's clip ends with "ReadyToAttack", which alone re-arms the attack.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/towers/BaseTower.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/towers/barracks/TowerRallyModule.h"

class TreeMinion;

class GolemTower : public engine::ComponentT<GolemTower, BaseTower>,
                   public Unit::HasRangeUnit,
                   public ModuleUpdateManager::IUpdatable {
 public:
  static constexpr float kFlight = 0.8f;

  engine::Handle<engine::GameObject> firePoint;
  engine::Handle<Unit::range> myRange;
  int myRock = 2;
  TowerAIState AIState = TowerAIState::NONE;
  float explodeRange = 0;
  bool readyToAttack = false;
  engine::Handle<BaseUnit> tempTarget;

  void OnEnable() override;
  void OnDisable() override;
  void SetData(const BaseUnitData* data) override;
  void InitTower(Gameplay::TowerPointController& point) override;
  void InitData() override;
  void OnUpgrade(int branch) override { ReplaceByNextLevel(branch); }
  void OnUpgradeSkill(int id) override;
  void OnInactive() override;
  // Flying units are no golem's business.
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  BaseUnit* FindTarget() const { return enemyInSight.empty() ? nullptr : enemyInSight.front(); }
  void UpdateManually() override;
  void ReadyToAttack() { readyToAttack = true; }
  void Attack() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // Starts a throw at the target: aim, trigger, interval.
  void BeginThrow(bool withSound);
  float DrawDamage() const;
  engine::Vec3 FirePosition() const;
  // Slot not passive, bought and ready.
  bool SlotReady(int slot) const;
  // Not ready for the slot's cooldown at its level; owned by the tower, so it ends when the tower is pooled.
  void StartCooldown(int slot);
  engine::Routine Cooldown(int slot, float seconds);
};

class MagneticGolemTower : public engine::ComponentT<MagneticGolemTower, GolemTower> {
 public:
  static constexpr engine::Vec3 SHAKE_VECTOR{0, 0.4f, 0};
  static constexpr float kSideOffset = 0.48f;

  int mySpike = 0, mySlowEffect = 19, myBigHand = 0, myShockWave = 0, myWeakenEffect = 0;
  bool isNormalAttack = true;
  std::string slamSound;
  std::vector<std::string> attackSound;

  void InitTower(Gameplay::TowerPointController& point) override;
  void UpdateManually() override;
  bool CheckSkillCondition(int id) const { return SlotReady(id); }
  void StartSlam();
  void GroundSlam();
  void LeaveHand();
  void Attack() override;
  void HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                          BaseUnit* victim) override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};


class TreeGolemTower : public engine::ComponentT<TreeGolemTower, GolemTower>, public HasUnitTower {
 public:
  std::string myMinion;  // template path
  int maxMinion = 3;
  std::vector<TreeMinion*> activeMinion, inactiveMinion;
  int poisonBomb = 0;
  TowerRallyModule treeRallyModule;
  std::vector<std::string> throwSeedSound;

  TreeGolemTower() = default;
  // A copy throws its own minions.
  TreeGolemTower(const TreeGolemTower& other);

  void InitTower(Gameplay::TowerPointController& point) override;
  void HandleOnRallyDone(engine::Vec3 point, bool isSuccess) override;
  void HandleOnRallyCancel() override;
  bool CheckSkillCondition(int id) const;
  void UpdateManually() override;
  void StartThrowSeed();
  void ThrowSeed();
  void Attack() override;
  void OnInactive() override;
  // A minion that exploded goes back to the tower's idle list.
  void MinionDone(TreeMinion* minion);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};
