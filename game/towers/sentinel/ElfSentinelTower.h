// The elf barracks (tower kind 4): a barracks of elf warriors that also
// shoots. One archer on its roof fires at the first enemy in the tower's
// range, flyers included. Skill 0 is the archer's exploding shot, cast by the
// tower; skill 1 is the warriors' bleeding strike (their own skill 0). The bow
// follows the archer research, the troop the barracks research. Maps place it
// from their layout; it is never built from the menu.
#pragma once

#include "engine/core/Handle.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/towers/barracks/BarrackTower.h"

class ElfSentinelTower : public engine::ComponentT<ElfSentinelTower, BarrackTower>,
                         public Unit::HasRangeUnit,
                         public ModuleUpdateManager::IUpdatable {
 public:
  static constexpr int kElfWarrior = 5;

  float maxRangedAttackSpeed = 0, rangedAttackSpeed = 0;
  engine::Handle<Unit::range> myRange;
  engine::Handle<Archer> myArcher;
  TowerAIState AIState = TowerAIState::NONE;
  bool readyToAttack = false;

  void OnEnable() override;
  void OnDisable() override;
  void SetData(const BaseUnitData* data) override;
  void InitTower(Gameplay::TowerPointController& point) override;
  void InitData() override;
  void OnUpgradeSkill(int id) override;

  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void UpdateManually() override;
  bool CheckSkillCondition() const;
  BaseUnit* FindTarget() const { return enemyInSight.empty() ? nullptr : enemyInSight.front(); }

  void ReadyToAttack() { readyToAttack = true; }
  void SkillCooldown0();

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void CopySkillLevels(Soldier& soldier) const override;
  int SoldierId() const override { return kElfWarrior; }

 private:
  void AimArcher();
};
