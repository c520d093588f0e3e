// The barracks (tower kind 1) fights with a troop of soldiers instead of
// shots. Built, it places a full troop that walks to the rally point; fallen
// soldiers are replaced one at a time once their bodies are cleared, with a
// training cooldown between two trainings. An upgrade hands each soldier's
// place and fight to the new level's troop; a sale sends the troop back to the
// soldier pool, releasing the enemies it blocked.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Log.h"
#include "game/towers/BaseTower.h"
#include "game/towers/barracks/TowerRallyModule.h"
#include "game/units/UnitKinds.h"

class Soldier;

// A troop and its training readiness.
template <class T>
class TowerTrainTroopModule {
 public:
  TowerTrainTroopModule(int numberTroop, float timeTrainNewTroop)
      : MaxNumberTroop(numberTroop), TimeTrainNewTroop(timeTrainNewTroop) {}

  bool IsNewTroopReady = true;
  int MaxNumberTroop = 0;
  float TimeTrainNewTroop = 0;  // kept; the tower times its trainings itself

  const std::vector<T*>& Troops() const { return troops; }
  int NumberTroopCurrent() const { return static_cast<int>(troops.size()); }
  bool CanTrainTroop() const { return IsNewTroopReady && NumberTroopCurrent() < MaxNumberTroop; }
  void SetNewTroopReady(bool isReady) { IsNewTroopReady = isReady; }
  void AddTroop(T* troop) {
    if (std::find(troops.begin(), troops.end(), troop) != troops.end()) {
      Log::Error("[TrainTroop] troop exists");
      return;
    }
    troops.push_back(troop);
  }
  void RemoveTroop(T* troop) { troops.erase(std::remove(troops.begin(), troops.end(), troop), troops.end()); }
  void RemoveAllTroop() { troops.clear(); }

 private:
  std::vector<T*> troops;
};

class BarrackTower : public engine::ComponentT<BarrackTower, BaseTower>, public HasUnitTower, public ITowerUnit {
 public:
  int numOfSoldier = 3;
  float timeTrainNewSoldier = 0;
  std::string mySoldier;  // the soldier template's path
  TowerRallyModule barrackRallyModule;

  BarrackTower() = default;
  // A copy trains its own troop.
  BarrackTower(const BarrackTower& other);

  TowerTrainTroopModule<Soldier>& trainModule();
  // The soldier template this barracks trains, or null (logged).
  Soldier* SoldierTemplate() const;

  void SetData(const BaseUnitData* data) override;
  void InitTower(Gameplay::TowerPointController& point) override;
  void InitData() override;
  void OnUpgrade(int branch) override;
  void OnUpgradeSkill(int id) override;
  void OnInactive() override;
  void HandleOnRallyDone(engine::Vec3 point, bool isSuccess) override;
  void HandleOnRallyCancel() override;

  void OnUpgradeTroopFrom(const std::vector<Soldier*>& oldTroops);
  void OnSoldierGetKilled(Soldier* soldier);
  void TrainNewSoldier();
  void ReadyToTrain();
  int GetSoldierIndexPoint(const std::vector<Soldier*>& soldiers) const;

  // The troop takes the tower's critical chance from auras.
  int MountedUnitCount() const override;
  BaseUnit* MountedUnit(int index) const override;
  engine::CircleCollider2D* AttackRangeCircle() const override { return nullptr; }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // A soldier from the pool, named and placed at the tower's door.
  Soldier* TakeSoldier();
  // Tower skill levels onto a new soldier (the elf barracks maps its own).
  virtual void CopySkillLevels(Soldier& soldier) const;
  // The id of the soldiers this barracks trains.
  virtual int SoldierId() const;
  // Sends a soldier back to the pool, its callbacks and effects ended.
  static void Retire(Soldier& soldier, bool releaseEnemy);

 private:
  std::optional<TowerTrainTroopModule<Soldier>> trainModule_;
};
