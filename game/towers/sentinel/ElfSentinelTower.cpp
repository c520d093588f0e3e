/*
 * Runs a barracks that also shoots through one archer. InitData computes the numbers from the
 * table row and research, and InitTower copies the bow's share to the archer, so they must be set
 * by then. Range events then choose `target` and switch AIState, while UpdateManually spends
 * `readyToAttack` on either a skill 0 cast or a normal shot. Timed callbacks give the bow and the
 * skill their readiness back, and OnDisable cancels them and clears the combat state.
 */
#include "game/towers/sentinel/ElfSentinelTower.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/TowerData.h"
#include "game/foundation/Log.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/towers/soldiers/Soldier.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
constexpr int kSensorLayer = 11;
}  // namespace

void ElfSentinelTower::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void ElfSentinelTower::OnDisable() {
  ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
  // Nothing of this life (an interval, a cooldown, a training) readies the next one.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  barrackRallyModule.Reset();
  trainModule().SetNewTroopReady(false);
  AIState = TowerAIState::NONE;
  // These are plain pointers to enemies, so the tower, its list and the archer must all drop them
  // here, or the next life could start aimed at an old one.
  target = nullptr;
  enemyInSight.clear();
  if (Archer* archer = myArcher.Get()) archer->target = nullptr;
}

// A row of any other type still reaches the barracks base, but leaves the bow's interval and the
// archer as they were.
void ElfSentinelTower::SetData(const BaseUnitData* data) {
  BarrackTower::SetData(data);
  const auto* row = dynamic_cast<const ElfSentinelTowerData*>(data);
  if (!row) return;
  maxRangedAttackSpeed = row->RangedAttackSpeed();
  if (Archer* archer = myArcher.Get()) archer->SetData(data);
}

void ElfSentinelTower::InitData() {
  // One row for the kind: read as level 0 of branch 0, whatever the template says.
  auto row = Data::BaseData::Instance().GetLocalData<ElfSentinelTowerData>(LocalDataType::ElfBarrack, 0);
  if (!row) {
    Log::Error("[Tower] no elf barracks row; template " + gameObject().name() + " unchanged");
    return;
  }
  // The template's own branch and level are set aside while the row is read and put back at the
  // end. An early return added between these points would leave the tower at 0 and 0.
  const int keptBranch = branch, keptLevel = level;
  branch = level = 0;
  // Two researches feed one tower: the barracks level goes to the base data, soldier and training
  // time, the archer level to ranged damage, range, cost and skill prices.
  const int barrackUp = ResearchLevel(static_cast<int>(TowerType::Barrack));
  const int archerUp = ResearchLevel(static_cast<int>(TowerType::Archer));
  InitBaseTowerData(row.get(), barrackUp);
  id = static_cast<int>(TowerType::ElfBarrack);
  timeTrainNewSoldier = row->GetTotalTimeTrainNewSoldier(row->Id, barrackUp);
  rallyRange = maxRallyRange = row->rallyRange;
  if (Soldier* soldier = SoldierTemplate()) {
    soldier->InitBaseTowerData(row.get(), barrackUp);
    soldier->id = kElfWarrior;
  }
  maxRangedAttackSpeed = row->RangedAttackSpeed();
  maxRangedDamage = row->GetTotalMaxRangeDamage(row->Id, archerUp);
  minRangedDamage = row->GetTotalMinRangeDamage(row->Id, archerUp);
  maxAttackRange = row->GetTotalAttackRange(row->Id, archerUp);
  sellValue = row->sellCost;
  cost = row->GetTotalCost(row->Id, archerUp);
  CutSkillPrices(row->GetCostReducedPercent(archerUp));
  if (Archer* archer = myArcher.Get()) archer->SetData(row.get());
  branch = keptBranch;
  level = keptLevel;
  // Built after branch and level are restored, because their sum ends the text key: branch 1 with
  // level 2 gives the suffix "_3".
  myName = LocalizeUtils::GetText("tower/tower_name_" + std::to_string(id) + "_" + std::to_string(branch + level));
}

void ElfSentinelTower::InitTower(Gameplay::TowerPointController& point) {
  BarrackTower::InitTower(point);
  readyToAttack = true;
  AIState = TowerAIState::NONE;
  target = nullptr;
  enemyInSight.clear();
  // Target and list are emptied before the sensor is armed, so nothing it reports can be wiped
  // afterwards.
  BaseTower::ArmSensor(myRange.Get(), maxAttackRange, kSensorLayer);
  rangedAttackSpeed = maxRangedAttackSpeed;
  Archer* archer = myArcher.Get();
  if (!archer) {
    Log::Error("[Tower] elf sentinel " + gameObject().name() + " has no archer; it trains but never shoots");
    return;
  }
  // The archer gets copies, so a later change to the tower's damage or crit fields does not reach
  // it until they are copied again.
  archer->minRangedDamage = minRangedDamage;
  archer->maxRangedDamage = maxRangedDamage;
  archer->maxCritChance = maxCritChance;
  archer->maxCritDamage = maxCritDamage;
  archer->myTower = this;
  archer->Init();
  archer->target = nullptr;
}

// Tower slot 1 is the soldiers' own slot 0, so a raise there is pushed to the current troop. Slot
// 0 needs no push, as CheckSkillCondition reads its level from the tower's slot.
void ElfSentinelTower::OnUpgradeSkill(int slot) {
  if (!RaiseSkillLevel(slot) || slot != 1) return;
  const int l = SlotLevel(1);
  for (Soldier* s : trainModule().Troops())
    if (!s->myOwnSkill.empty()) s->myOwnSkill[0].level = l;
}

void ElfSentinelTower::CopySkillLevels(Soldier& soldier) const {
  if (!soldier.myOwnSkill.empty()) soldier.myOwnSkill[0].level = SlotLevel(1);
}

void ElfSentinelTower::AimArcher() {
  if (Archer* archer = myArcher.Get()) archer->target = target;
}

void ElfSentinelTower::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!TargetKeeping::Enter(*this, unit)) return;
  AimArcher();
  AIState = TowerAIState::ATTACK;
}

// Leave may have put another enemy in `target` or left it null. The archer is re-aimed in both
// cases, so it never keeps the one that left, and the tower goes idle only when none remains.
void ElfSentinelTower::OnEnemyGetOutRange(BaseUnit* unit) {
  if (!TargetKeeping::Leave(*this, unit)) return;
  AimArcher();
  AIState = target ? TowerAIState::ATTACK : TowerAIState::NONE;
}

bool ElfSentinelTower::CheckSkillCondition() const {
  return !mySkills.empty() && mySkills[0].level >= 0 && mySkills[0].isReady;
}

void ElfSentinelTower::SkillCooldown0() {
  if (!mySkills.empty()) mySkills[0].isReady = true;
}

// Everything needed for a shot is checked before readiness is spent, so a tower without a target
// or archer keeps its shot.
void ElfSentinelTower::UpdateManually() {
  if (AIState != TowerAIState::ATTACK || !canAttack || !readyToAttack || !target) return;
  Archer* archer = myArcher.Get();
  if (!archer) return;
  Invoke::IInvoke* invoke = Scheduler();
  // A cast and a normal shot both cost one bow interval. `rangedAttackSpeed` is used as the delay
  // until the next shot, so a smaller value shoots faster.
  readyToAttack = false;
  if (invoke) invoke->Invoke(this, &ElfSentinelTower::ReadyToAttack, rangedAttackSpeed);
  // A silenced tower falls through to the normal shot. With an interval of 1 and a cooldown of 10,
  // a cast is followed by about nine normal shots before the next.
  if (!isSilent() && CheckSkillCondition()) {
    if (SoundManager::Instance) SoundManager::Instance->PlayArcherCast();
    archer->target = target;
    if (auto* anim = archer->myAnim.Get()) anim->SetTrigger("skill0");
    mySkills[0].isReady = false;
    if (invoke) invoke->Invoke(this, &ElfSentinelTower::SkillCooldown0, mySkills[0].Cooldown());
    return;
  }
  archer->BeginAttack(target);
}

void ElfSentinelTower::VisitFields(engine::FieldVisitor& v) {
  BarrackTower::VisitFields(v);
  v.Field("myRange", myRange);
  v.Field("myArcher", myArcher);
}
