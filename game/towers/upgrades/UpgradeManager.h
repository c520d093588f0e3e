// Carries the player's permanent tower and power-up research into battles.
// ApplyUpgrade re-reads the skill tables, runs InitData on every tower
// template (stats, costs, skill prices at the bought levels), re-applies the
// power-up research to the item rows, and rebuilds the handlers that give
// each new tower the research steps that are behaviours (armour or
// resistance ignore, poison, life steal, armour cut, stun, bonus magic
// damage). Those handlers run on each tower and soldier as the pools create
// it (TowerObjectCreated, SoldierObjectCreated) and stay for its whole life.
// ApplyUpgrade runs only while CanReadTowerData: at construction, after a
// cloud restore, or when the upgrade screen sets it after a purchase.
// A long-lived component on a kept object; Install makes it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/foundation/events/Delegate.h"
#include "game/units/UnitTypes.h"

class ArcherTower;
class BaseTower;
class BaseUnit;
class DataStorage;
class ElfSentinelTower;
class GolemTower;
class MageTower;
class Soldier;
namespace LocalData {
class UpgradeArcherTowerData;
class UpgradeBarrackTowerData;
class UpgradeGolemTowerData;
class UpgradeMageTowerData;
}  // namespace LocalData
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class UpgradeManager : public engine::ComponentT<UpgradeManager> {
 public:
  static inline UpgradeManager* Instance = nullptr;

  std::shared_ptr<LocalData::UpgradeArcherTowerData> archersUpgradeData;
  std::shared_ptr<LocalData::UpgradeBarrackTowerData> barracksUpgradeData;
  std::shared_ptr<LocalData::UpgradeMageTowerData> magesUpgradeData;
  std::shared_ptr<LocalData::UpgradeGolemTowerData> golemsUpgradeData;
  // The tower templates of each kind, fetched on the first application and kept.
  std::vector<engine::GameObject*> archers, barracks, mages, golems;
  bool templatesFetched = false;
  bool CanReadTowerData = true;
  // The tables whose skill objects and power-up rows are read again; none: those steps are skipped.
  DataStorage* storage = nullptr;

  MulticastDelegate<ArcherTower*> NewArcherTowerCreated;
  MulticastDelegate<MageTower*> NewMageTowerCreated;
  MulticastDelegate<GolemTower*> NewGolemCreated;
  MulticastDelegate<ElfSentinelTower*> NewElfTowerCreated;
  MulticastDelegate<Soldier*> NewSoldierCreated;

  UpgradeManager() = default;
  // A copy is a new manager that has applied nothing.
  UpgradeManager(const UpgradeManager& other) : engine::ComponentT<UpgradeManager>(other), storage(other.storage) {}
  ~UpgradeManager() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ReadUpgradeData();
  void ApplyUpgrade();
  void ApplyTowerUpgrade();
  void ApplyPowerUpUpgrade();
  void HandleOnRestoreData() { CanReadTowerData = true; }
  void ResetUpgrade();
  void HandleTowerObjectCreated(BaseTower* tower);
  void HandleSoldierObjectCreated(Soldier* soldier);

  // The handlers run on each new tower.
  void ArcherIgnoreEnemyArmor(ArcherTower* tower);
  void ArcherPoisonOnAttack(ArcherTower* tower);
  void MageIgnoreEnemyResist(MageTower* tower);
  void MageReduceEnemyArmor(MageTower* tower);
  void GolemStunOnAttack(GolemTower* tower);
  void GolemBonusMagicDamage(GolemTower* tower);
  void ElfArcherIgnoreEnemyArmor(ElfSentinelTower* tower);
  void ElfArcherPoisonOnAttack(ElfSentinelTower* tower);
  void SoldierGetHealOnAttack(Soldier* soldier);

  // The damage listeners those handlers subscribe.
  void PoisonAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* target);
  void HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* target);
  void StunAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* target);
  void AddMagicDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* target);
  void SoldierLifeSteal(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* target);

  // The manager on a kept object (made once), reading and applying through `storage`.
  static UpgradeManager& Install(engine::Engine& engine, DataStorage* storage);

  static constexpr int kPoisonEffect = 21, kArmorReduceEffect = 51, kStunEffect = 12, kLifeStealEffect = 50;

 private:
  engine::Routine IEStunAttack(engine::Handle<BaseUnit> target, float duration);
  void FetchTemplates();
  static void InitTemplates(const std::vector<engine::GameObject*>& templates);
  // A unit announced twice (a preset tower: by the pool, then by the map) still gets one listener.
  void HookDamage(BaseUnit& unit, void (UpgradeManager::*listener)(float, DamageType, AttackType, BaseUnit*, BaseUnit*));

  bool addingMagic_ = false;  // the bonus magic hit under way: it rolls no stun
};
