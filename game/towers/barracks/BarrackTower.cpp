/*
 * Keeps a tower's soldiers in step with the tower itself. InitTower fills the troop from the
 * soldier pool, a death or the end of the cooldown leads to TrainNewSoldier, and OnInactive or
 * OnUpgrade returns the soldiers through Retire. The training module holds the current soldiers
 * and a ready flag; a replacement needs both a free place and the flag set. The rally module
 * belongs to the tower, so replacements walk to the point last chosen.
 */
#include "game/towers/barracks/BarrackTower.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/map/TowerPointController.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/TowerData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/towers/TowerSpawner.h"
#include "game/towers/barracks/SoldierSpawner.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/units/effects/DynamicEffect.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// The battle's soldier pool, set up beside the tower pool when the scene has none.
SoldierSpawner* Pool() {
  if (SoldierSpawner::Instance) return SoldierSpawner::Instance;
  if (TowerSpawner* towers = TowerSpawner::Instance) return &towers->gameObject().AddComponent<SoldierSpawner>();
  Log::Error("[Barrack] no soldier pool and no tower pool to keep one");
  return nullptr;
}
}  // namespace

BarrackTower::BarrackTower(const BarrackTower& other)
    : engine::ComponentT<BarrackTower, BaseTower>(other),
      numOfSoldier(other.numOfSoldier),
      timeTrainNewSoldier(other.timeTrainNewSoldier),
      mySoldier(other.mySoldier) {}

// Made on first use, so it takes the troop size and training time held at that moment; InitTower
// builds a new one when the tower is placed.
TowerTrainTroopModule<Soldier>& BarrackTower::trainModule() {
  if (!trainModule_) trainModule_.emplace(numOfSoldier, timeTrainNewSoldier);
  return *trainModule_;
}

Soldier* BarrackTower::SoldierTemplate() const {
  engine::Engine* engine = GameEngine::TryGet();
  engine::GameObject* o = engine && engine->templates().Exists(mySoldier) ? engine->templates().Load(mySoldier) : nullptr;
  Soldier* soldier = o ? o->GetComponent<Soldier>() : nullptr;
  if (!soldier) Log::Error("[Barrack] " + gameObject().name() + " trains \"" + mySoldier + "\", no soldier template");
  return soldier;
}

// The same sum picks the data row in InitData: level 2 with branch 1 gives 3 for both.
int BarrackTower::SoldierId() const { return level + branch; }

void BarrackTower::SetData(const BaseUnitData* data) {
  BaseUnit::SetData(data);
  auto* row = dynamic_cast<const BarrackTowerData*>(data);
  if (!row) return;
  timeTrainNewSoldier = row->timeTrainNewSoldier;
  cost = row->cost;
  sellValue = row->sellCost;
  rallyRange = row->rallyRange;
  if (Soldier* soldier = SoldierTemplate()) soldier->SetData(data);
}

void BarrackTower::InitData() {
  auto row = Data::BaseData::Instance().GetLocalData<BarrackTowerData>(LocalDataType::Barrack, branch + level);
  if (!row) {
    Log::Error("[Tower] no barracks row " + std::to_string(branch + level) + "; template " + gameObject().name() +
               " unchanged");
    return;
  }
  const int up = ResearchLevel(static_cast<int>(TowerType::Barrack));
  InitBaseTowerData(row.get(), up);
  timeTrainNewSoldier = row->GetTotalTimeTrainNewSoldier(row->Id, up);
  cost = row->cost;
  sellValue = row->sellCost;
  rallyRange = row->rallyRange;
  maxRallyRange = row->rallyRange;
  if (Soldier* soldier = SoldierTemplate()) {
    soldier->InitBaseTowerData(row.get(), up);
    // PushSoldier files a soldier by its own id while TakeSoldier asks for SoldierId(), so the two
    // must agree or soldiers would be parked in a queue this barracks does not draw from.
    soldier->id = SoldierId();
  }
}

Soldier* BarrackTower::TakeSoldier() {
  SoldierSpawner* pool = Pool();
  Soldier* soldier = pool ? pool->GetSoldier(SoldierId()) : nullptr;
  if (!soldier) return nullptr;
  soldier->myName = myName;
  soldier->transform().SetPosition(transform().position() + TowerRallyModule::DEFAULT_SPAWN_POINT);
  return soldier;
}

void BarrackTower::InitTower(Gameplay::TowerPointController& point) {
  BaseTower::InitTower(point);
  canAttack = true;
  // An upgrade stores the old level's point before calling InitTower, and that one is kept;
  // otherwise the map point's default applies.
  if (!barrackRallyModule.isRally) barrackRallyModule.Rally(point.defaultPos);
  // A fresh module drops whatever list and ready flag a reused tower still had.
  trainModule_.emplace(numOfSoldier, timeTrainNewSoldier);
  for (int i = 0; i < trainModule_->MaxNumberTroop; ++i) {
    Soldier* soldier = TakeSoldier();
    if (!soldier) break;
    soldier->ResolveSkills();
    for (Skill::Skills& s : soldier->myOwnSkill) s.level = -1;
    soldier->Init(this, barrackRallyModule.rallyPoint, i);
    trainModule_->AddTroop(soldier);
  }
}

void BarrackTower::OnSoldierGetKilled(Soldier* soldier) {
  TowerTrainTroopModule<Soldier>& troop = trainModule();
  // Removed first, so that CanTrainTroop counts the free place. If two of three fall together, the
  // first is replaced at once and the second waits until ReadyToTrain runs after
  // timeTrainNewSoldier.
  troop.RemoveTroop(soldier);
  if (troop.CanTrainTroop()) TrainNewSoldier();
}

void BarrackTower::ReadyToTrain() {
  trainModule().SetNewTroopReady(true);
  if (trainModule().CanTrainTroop()) TrainNewSoldier();
}

void BarrackTower::TrainNewSoldier() {
  Soldier* soldier = TakeSoldier();
  if (!soldier) return;
  TowerTrainTroopModule<Soldier>& troop = trainModule();
  // The slot is chosen before AddTroop, so the newcomer does not count as holding one.
  soldier->Init(this, barrackRallyModule.rallyPoint, GetSoldierIndexPoint(troop.Troops()));
  CopySkillLevels(*soldier);
  troop.SetNewTroopReady(false);
  troop.AddTroop(soldier);
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BarrackTower::ReadyToTrain, timeTrainNewSoldier);
}

void BarrackTower::CopySkillLevels(Soldier& soldier) const {
  for (size_t i = 0; i < soldier.myOwnSkill.size() && i < mySkills.size(); ++i)
    soldier.myOwnSkill[i].level = mySkills[i].level;
}

// Gives the lowest slot no soldier holds: with 0 and 2 taken out of three, the newcomer gets 1. A
// full troop yields the last slot.
int BarrackTower::GetSoldierIndexPoint(const std::vector<Soldier*>& soldiers) const {
  if (soldiers.empty()) return 0;
  const int max = trainModule_ ? trainModule_->MaxNumberTroop : numOfSoldier;
  for (int slot = 0; slot < max; ++slot) {
    bool held = false;
    for (const Soldier* s : soldiers) held = held || s->soldierRallyModule.id == slot;
    if (!held) return slot;
  }
  return max - 1;
}

void BarrackTower::HandleOnRallyDone(engine::Vec3 point, bool isSuccess) {
  if (!isSuccess) return;
  barrackRallyModule.Rally(point);
  // Soldiers get the module's point, not the tapped one, because Rally has set its depth: height 5
  // gives depth 0.5.
  for (Soldier* s : trainModule().Troops()) s->SetNewRallyPoint(barrackRallyModule.rallyPoint, true);
}

void BarrackTower::HandleOnRallyCancel() {
  EventManager::RallyDone.Remove(this, &BarrackTower::HandleOnRallyDone);
  EventManager::UIStateChanged.Remove(this, &BarrackTower::HandleOnRallyCancel);
}

// Callbacks end before the soldier is parked, or one could still fire on it after the pool has
// handed it to another tower. releaseEnemy is false on upgrade, where the successor has already
// taken over the fight.
void BarrackTower::Retire(Soldier& soldier, bool releaseEnemy) {
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(&soldier);
  if (releaseEnemy) {
    soldier.OnSell();
  }
  // Walks a copy, so an effect that leaves the list from within OnGetRemove cannot break the loop.
  std::vector<DynamicEffect*> effects = soldier.myEffects;
  for (DynamicEffect* e : effects) e->OnGetRemove();
  soldier.target = nullptr;
  soldier.myEffects.clear();
  soldier.StopAllCoroutines();
  if (SoldierSpawner* pool = SoldierSpawner::Instance) {
    pool->PushSoldier(&soldier);
  } else {
    soldier.gameObject().SetActive(false);
  }
}

void BarrackTower::OnUpgrade(int toBranch) {
  TowerSpawner* pool = TowerSpawner::Instance;
  if (!pool || !myPoint) return;
  // The next tower is taken before anything here changes, so each refusal below leaves this tower
  // and its troop as they were.
  BaseTower* taken = pool->GetTower(id, level + 1, toBranch);
  if (!taken) return;  // logged by the pool; this tower stays
  auto* next = dynamic_cast<BarrackTower*>(taken);
  if (!next) {
    Log::Error("[Tower] the next level of barracks " + gameObject().name() + " is no barracks; upgrade refused");
    pool->PushTower(taken);
    return;
  }
  Gameplay::TowerPointController& point = *myPoint;
  next->SetPosition(transform().position());
  point.myTower = next;
  // Has to precede InitTower, which would otherwise rally the new troop to the default point.
  next->barrackRallyModule.Upgrade(barrackRallyModule.rallyPoint);
  next->InitTower(point);
  const std::vector<Soldier*> old = trainModule().Troops();
  // Handover comes before Retire, which clears the target and effects the new soldiers may need to
  // read.
  next->OnUpgradeTroopFrom(old);
  for (Soldier* s : old) Retire(*s, false);
  trainModule().RemoveAllTroop();
  // The old level's own leaving: its callbacks end, it is parked; its troop is already handed over.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  barrackRallyModule.Reset();
  trainModule().SetNewTroopReady(false);
  BaseTower::OnInactive();
}

void BarrackTower::OnUpgradeTroopFrom(const std::vector<Soldier*>& oldTroops) {
  const std::vector<Soldier*>& mine = trainModule().Troops();
  // Pairs soldiers by list position: two survivors facing a new troop of three leave the third as
  // InitTower placed it.
  for (size_t i = 0; i < mine.size() && i < oldTroops.size(); ++i) mine[i]->OnUpgradeFrom(*oldTroops[i]);
}

void BarrackTower::OnUpgradeSkill(int slot) {
  if (!RaiseSkillLevel(slot)) return;
  const int l = mySkills[static_cast<size_t>(slot)].level;
  for (Soldier* s : trainModule().Troops())
    if (static_cast<size_t>(slot) < s->myOwnSkill.size()) s->myOwnSkill[static_cast<size_t>(slot)].level = l;
}

void BarrackTower::OnInactive() {
  // The list is copied and emptied first, so whatever OnSell sets off finds no troop left in this
  // tower.
  const std::vector<Soldier*> troop = trainModule().Troops();
  trainModule().RemoveAllTroop();
  for (Soldier* s : troop) Retire(*s, true);
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  barrackRallyModule.Reset();
  trainModule().SetNewTroopReady(false);
  BaseTower::OnInactive();
}

int BarrackTower::MountedUnitCount() const { return trainModule_ ? trainModule_->NumberTroopCurrent() : 0; }

BaseUnit* BarrackTower::MountedUnit(int index) const {
  if (!trainModule_ || index < 0 || index >= trainModule_->NumberTroopCurrent()) return nullptr;
  return trainModule_->Troops()[static_cast<size_t>(index)];
}

void BarrackTower::VisitFields(engine::FieldVisitor& v) {
  BaseTower::VisitFields(v);
  v.Field("numOfSoldier", numOfSoldier);
  v.Field("mySoldier", mySoldier);
}
