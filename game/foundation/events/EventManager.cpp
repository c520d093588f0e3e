/*
 * Holds the four profile posters that log before they invoke, so the warning appears even if a
 * listener throws, and the reset that empties the battle-scoped events.
 */
#include "game/foundation/events/EventManager.h"

#include "game/foundation/Log.h"

void EventManager::LanguageChange() {
  Log::Warning("[EventManager] Language changed.***************");
  OnLanguageChange.Invoke();
}

void EventManager::RestoreData() {
  Log::Warning("[EventManager] Restore data.***************");
  OnRestoreData.Invoke();
}

void EventManager::NewDay() {
  Log::Warning("[EventManager] Check new day success.***************");
  OnNewDay.Invoke();
}

void EventManager::NewVipChange() {
  Log::Warning("[EventManager] New vip change****************");
  OnNewVipChange.Invoke();
}

void EventManager::ResetDelegate() {
  // Clear only lets go of the list. A post already running finishes on its snapshot, so its
  // remaining listeners are still called. A new battle-scoped event needs its own line here.
  FinishReadingMapData.listeners_.Clear();
  RallyDone.listeners_.Clear();
  TargetDone.listeners_.Clear();
  UIStateChanged.listeners_.Clear();
  NewEnemySpawned.listeners_.Clear();
  EnemyPassGate.listeners_.Clear();
  NewTowerBuilt.listeners_.Clear();
  SellTower.listeners_.Clear();
  UpgradeSkill.listeners_.Clear();
  FinishLoadHeroData.listeners_.Clear();
  NewHeroSpawned.listeners_.Clear();
  KillAnHero.listeners_.Clear();
  SelectUnit.listeners_.Clear();
  DeselectUnit.listeners_.Clear();
  NewWaveStarted.listeners_.Clear();
}
