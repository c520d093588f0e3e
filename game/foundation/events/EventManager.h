// The game-wide hub of named, typed events: battle and quest events with one
// poster each, and public profile callbacks. Delivery is synchronous on the
// caller's thread (always the main thread), in subscription order, over the
// list as it stood when the post began. There is no guard: a listener that
// throws stops the post and the exception reaches the poster's caller.
//
//   EventManager::NewWaveStarted.Add(this, &WaveHint::HandleOnNewWave);
//   EventManager::OnNewWaveStarted(3);
//   EventManager::NewWaveStarted.Remove(this, &WaveHint::HandleOnNewWave);
//
// Removing takes away the last equal listener (same target and method).
// ResetDelegate, run when a battle ends, empties the fifteen battle-scoped
// events; the others and the public callbacks keep their listeners.
#pragma once

#include "engine/core/Vector.h"
#include "game/foundation/events/Delegate.h"

class BaseEnemy;
class BaseUnit;
class BaseTower;
class Soldier;
namespace Skill {
class BaseSkill;
}
namespace Data {
class RuneItem;
}

class EventManager {
 public:
  // One event: anyone may subscribe and unsubscribe; only EventManager posts.
  template <class... Args>
  class Event {
   public:
    using Listener = Delegate<Args...>;
    void Add(Listener listener) { listeners_.Add(std::move(listener)); }
    void Remove(const Listener& listener) { listeners_.Remove(listener); }
    template <class T, class C, class R>
    void Add(T* target, R (C::*method)(Args...)) { listeners_.Add(Listener(target, method)); }
    template <class T, class C, class R>
    void Remove(T* target, R (C::*method)(Args...)) { listeners_.Remove(Listener(target, method)); }
    template <class T, class C, class R>
    void AddOnce(T* target, R (C::*method)(Args...)) { listeners_.AddOnce(Listener(target, method)); }
    size_t Count() const { return listeners_.Count(); }
    const MulticastDelegate<Args...>& listeners() const { return listeners_; }

   private:
    friend class EventManager;
    MulticastDelegate<Args...> listeners_;
  };

  // Listener types.
  using NoParamEvent = Delegate<>;
  using ControlEvent1 = Delegate<engine::Vec3, bool>;  // position, isSuccess
  using EnemyEvent = Delegate<BaseEnemy*>;
  using CombatEvent = Delegate<BaseEnemy*, BaseUnit*>;  // enemy, ally (may be null)
  using TowerEvent = Delegate<BaseTower*>;
  using TowerSkillEvent = Delegate<Skill::BaseSkill*, int>;  // skill, level
  using SoldierEvent = Delegate<Soldier*>;
  using UnitEvent = Delegate<BaseUnit*>;
  using WaveEvent = Delegate<int>;
  using GameEvent = Delegate<bool>;  // isVictory
  using EventQuest0 = Delegate<int>;
  using EventQuest1 = Delegate<int, int>;

  // Battle and quest events, in declaration order.
  static inline Event<> FinishReadingMapData;
  static inline Event<engine::Vec3, bool> RallyDone;
  static inline Event<engine::Vec3, bool> TargetDone;
  static inline Event<> UIStateChanged;
  static inline Event<BaseEnemy*> NewEnemySpawned;
  static inline Event<BaseEnemy*> EnemyPassGate;
  static inline Event<BaseEnemy*, BaseUnit*> UnitKillAnEnemy;
  static inline Event<BaseTower*> TowerObjectCreated;
  static inline Event<BaseTower*> NewTowerBuilt;
  static inline Event<BaseTower*> SellTower;
  static inline Event<Skill::BaseSkill*, int> UpgradeSkill;
  static inline Event<Soldier*> SoldierObjectCreated;
  static inline Event<> FinishLoadHeroData;
  static inline Event<BaseUnit*> NewHeroSpawned;
  static inline Event<BaseUnit*> KillAnHero;
  static inline Event<BaseUnit*> SelectUnit;
  static inline Event<BaseUnit*> DeselectUnit;
  static inline Event<int> NewWaveStarted;
  static inline Event<int> IsNextWaveCalledEarly;  // whole seconds left; 0 when the countdown ran out
  static inline Event<> StartGame;
  static inline Event<bool> FinishGame;
  static inline Event<int> HeroSkill;           // hero id
  static inline Event<int, int> UseItem;        // item id, quantity
  static inline Event<int, int> BuyHero;        // hero id, quantity
  static inline Event<int, int> BuyItem;        // item id, quantity
  static inline Event<int, int> CompleteMap;    // map id, stars

  // Public profile callbacks: anyone may add, remove or invoke; never emptied.
  static inline MulticastDelegate<> OnLanguageChange;
  static inline MulticastDelegate<> OnRestoreData;
  static inline MulticastDelegate<> OnNewDay;
  static inline MulticastDelegate<> OnNewVipChange;
  static inline MulticastDelegate<> OnUserInfoChange;
  static inline MulticastDelegate<int> OnSpentGem;
  static inline MulticastDelegate<int> OnSpentCrystal;
  static inline MulticastDelegate<int, int, Data::RuneItem*> OnRuneEquip;  // hero id, slot index, rune

  // Posters of the events.
  static void OnReadMapDataDone() { FinishReadingMapData.listeners_.Invoke(); }
  static void OnRallyDone(engine::Vec3 position, bool isSuccess) { RallyDone.listeners_.Invoke(position, isSuccess); }
  static void OnTargetDone(engine::Vec3 position, bool isSuccess) { TargetDone.listeners_.Invoke(position, isSuccess); }
  static void OnUIStateChanged() { UIStateChanged.listeners_.Invoke(); }
  static void OnNewEnemySpawned(BaseEnemy* enemy) { NewEnemySpawned.listeners_.Invoke(enemy); }
  static void OnEnemyPassGate(BaseEnemy* enemy) { EnemyPassGate.listeners_.Invoke(enemy); }
  static void OnUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit* ally) { UnitKillAnEnemy.listeners_.Invoke(enemy, ally); }
  static void OnTowerObjectCreated(BaseTower* tower) { TowerObjectCreated.listeners_.Invoke(tower); }
  static void OnNewTowerBuilt(BaseTower* tower) { NewTowerBuilt.listeners_.Invoke(tower); }
  static void OnTowerSold(BaseTower* tower) { SellTower.listeners_.Invoke(tower); }
  static void OnUpgradeSkill(Skill::BaseSkill* skill, int level) { UpgradeSkill.listeners_.Invoke(skill, level); }
  static void OnSoldierObjectCreated(Soldier* soldier) { SoldierObjectCreated.listeners_.Invoke(soldier); }
  static void OnFinishLoadHeroData() { FinishLoadHeroData.listeners_.Invoke(); }
  static void OnNewHeroSpawned(BaseUnit* unit) { NewHeroSpawned.listeners_.Invoke(unit); }
  static void OnKillAnHero(BaseUnit* unit) { KillAnHero.listeners_.Invoke(unit); }
  static void OnSelectUnit(BaseUnit* unit) { SelectUnit.listeners_.Invoke(unit); }
  static void OnDeselectUnit(BaseUnit* unit) { DeselectUnit.listeners_.Invoke(unit); }
  static void OnNewWaveStarted(int wave) { NewWaveStarted.listeners_.Invoke(wave); }
  static void OnIsNextWaveCalledEarly(int seconds) { IsNextWaveCalledEarly.listeners_.Invoke(seconds); }
  static void OnStartGame() { StartGame.listeners_.Invoke(); }
  static void OnFinishGame(bool isVictory) { FinishGame.listeners_.Invoke(isVictory); }
  static void OnHeroSkill(int heroId) { HeroSkill.listeners_.Invoke(heroId); }
  static void OnUseItem(int id, int quantity) { UseItem.listeners_.Invoke(id, quantity); }
  static void OnBuyHero(int id, int quantity) { BuyHero.listeners_.Invoke(id, quantity); }
  static void OnBuyItem(int id, int quantity) { BuyItem.listeners_.Invoke(id, quantity); }
  static void OnCompleteMap(int mapId, int stars) { CompleteMap.listeners_.Invoke(mapId, stars); }

  // Posters of the public callbacks (OnUserInfoChange has none). The first four
  // log a warning first, listeners or not.
  static void LanguageChange();
  static void RestoreData();
  static void NewDay();
  static void NewVipChange();
  static void InvokeSpentGem(int value) { OnSpentGem.Invoke(value); }
  static void InvokeSpentCrystal(int value) { OnSpentCrystal.Invoke(value); }
  static void RuneEquip(int heroId, int slotIndex, Data::RuneItem* rune) { OnRuneEquip.Invoke(heroId, slotIndex, rune); }

  // Empties the fifteen battle-scoped events when a battle ends.
  static void ResetDelegate();
};
