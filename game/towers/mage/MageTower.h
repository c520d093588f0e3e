// The mage kind (tower 2): the tower does not shoot; its mage, a child unit,
// watches its own range and throws magic balls at the first enemy it saw,
// flying ones included. The tower hands the mage its damage, range, speed and
// crit values when built and passes its stun on. The fire master temple's
// mage, DrStrange, throws fire balls and learns a big fire ball and a silence;
// their clips end with "ReadyToAttack", which alone re-arms the attack.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/towers/BaseTower.h"
#include "game/towers/archer/ArcherTower.h"

namespace engine {
class Animator;
}
class Mage;

class MageTower : public engine::ComponentT<MageTower, BaseTower> {
 public:
  engine::Handle<Mage> myMage;
  std::vector<engine::Handle<engine::Animator>> subAnim;

  void OnStunned() override;
  void OnStunExpired() override;
  void SetData(const BaseUnitData* data) override;
  void InitData() override;
  void SubInitTower() override;
  void OnUpgrade(int branch) override { ReplaceByNextLevel(branch); }
  void OnInactive() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // Copies the tower's attack values onto the mage and readies it.
  void ArmMage();
  void EnableAnimators(bool own, bool sub, bool enabled);
};

class FireMasterTemple : public engine::ComponentT<FireMasterTemple, MageTower> {
 public:
  void SubInitTower() override { InitDoctor(); }
  void InitDoctor();
  void OnUpgradeSkill(int id) override;
  void OnInactive() override;
};

class Mage : public engine::ComponentT<Mage, BaseUnit>,
             public Unit::HasRangeUnit,
             public ModuleUpdateManager::IUpdatable {
 public:
  engine::Handle<engine::GameObject> firePoint;
  engine::Handle<Unit::range> myRange;
  int myMagicBall = 0;
  TowerAIState AIState = TowerAIState::NONE;
  float resistPenetrate = 0;
  bool readyToAttack = false;
  engine::Handle<BaseUnit> tempTarget;

  void HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  void Attack() override;
  void Init() override;
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateManually() override;
  void ReadyToAttack() { readyToAttack = true; }
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

  // The animator's "left" and "down" toward a target at that angle (degrees).
  static void Pose(float angle, bool& left, bool& down);

 protected:
  bool CanStrike() const;
  // Sets "left" and "down" toward the target.
  void FaceTarget();
  float DrawDamage() const;
  engine::Vec3 FirePosition() const;
};

class DrStrange : public engine::ComponentT<DrStrange, Mage> {
 public:
  int myFireBall = 0, bigFireBall = 0, magicCircle = 0, silentEffect = 0;
  std::vector<Skill::Skills> mySkills;
  std::vector<std::string> skillNames;
  std::string silentSound;
  std::vector<std::string> castFireballSound;
  bool isTargetFly = false;

  void Awake() override;
  void Init() override;
  void Attack() override;
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void UpdateManually() override;
  bool CheckSkillCondition(int id) const;
  void StartCooldown(int id);
  void ThrowBigFireBall();
  void Silent();
  void SilentEffect();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine Cooldown(int id, float seconds);
  float fireBallSpeed_ = -1;  // read from the fire ball's template at the first throw
  void ResolveSkills();
  bool skillsResolved_ = false;
};
