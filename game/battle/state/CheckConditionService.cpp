/*
 * Counts what a challenge battle uses from the battle events and tests such a record against
 * single rules. Init with CHALLENGE hooks only the battle start; that event then zeroes the
 * counters and hooks the five counting handlers. GetConditionData packs the counters into a
 * MapDataUse, with the lives read from GameData, and IsPass judges one rule on that record.
 */
#include "game/battle/state/CheckConditionService.h"

#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/state/GameData.h"
#include "game/config/meta/ModeData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/events/EventManager.h"

namespace Gameplay {

using LocalData::ChallengeCondition;
using Kind = ChallengeConditionType;

bool IsPass(const ChallengeCondition& condition, const MapDataUse& use) {
  const int v = condition.ConditionValue;
  switch (condition.ConditionType()) {
    case Kind::BARRACK: return use.Barrack <= v;
    case Kind::ARCHER: return use.Archer <= v;
    case Kind::GOLEM: return use.Golem <= v;
    case Kind::MAGE: return use.Mage <= v;
    case Kind::POWER_UP: return use.PowerUp <= v;
    case Kind::HERO_USE: return use.HeroUse <= v;
    // Hearts are a floor where the counts are ceilings: a value of 15 passes with 15 lives left
    // and fails with 14, while an archer limit of 2 passes with 2 and fails with 3.
    case Kind::HEART: return use.Heart >= v;
    // The ONLY_ rules ignore v and don't ask for the named tower itself, so a battle without any
    // towers passes all four.
    case Kind::ONLY_BARRACK: return use.Archer <= 0 && use.Golem <= 0 && use.Mage <= 0;
    case Kind::ONLY_ARCHER: return use.Barrack <= 0 && use.Golem <= 0 && use.Mage <= 0;
    case Kind::ONLY_GOLEM: return use.Barrack <= 0 && use.Archer <= 0 && use.Mage <= 0;
    case Kind::ONLY_MAGE: return use.Barrack <= 0 && use.Archer <= 0 && use.Golem <= 0;
    default: return true;
  }
}

std::shared_ptr<LocalData::ChallengeData> FindChallengeData(int mapId) {
  auto& store = Data::BaseData::Instance();
  // A table that isn't loaded gives the same null as a map without a row, so callers have one case
  // to handle.
  if (!store.HasLocalData(LocalDataType::ChallengeMode)) return nullptr;
  auto rows = store.GetAllLocalData<LocalData::ChallengeData>(LocalDataType::ChallengeMode);
  if (!rows) return nullptr;
  for (const auto& row : *rows)
    if (row && row->MapId() == mapId) return row;
  return nullptr;
}

void CheckConditionService::Init(GameMode gameMode) {
  const int mode = static_cast<int>(gameMode);
  // CHALLENGE is 5 and so also lies within 0 to 6; it has to be tested before the range.
  if (gameMode == GameMode::CHALLENGE) {
    ListentEvent();
  } else if (mode >= 0 && mode <= 6) {
    ResetEvent();
  }
}

void CheckConditionService::ListentEvent() {
  // Removing first keeps a single subscription when Init runs again for another challenge battle.
  EventManager::StartGame.Remove(this, &CheckConditionService::HandleStartGame);
  EventManager::StartGame.Add(this, &CheckConditionService::HandleStartGame);
}

void CheckConditionService::ResetEvent() {
  EventManager::NewTowerBuilt.Remove(this, &CheckConditionService::HandleNewTowerBuilt);
  EventManager::EnemyPassGate.Remove(this, &CheckConditionService::HandleEnemyPassGate);
  EventManager::UseItem.Remove(this, &CheckConditionService::HandleUseItem);
  EventManager::FinishGame.Remove(this, &CheckConditionService::HandleFinishGame);
  EventManager::NewHeroSpawned.Remove(this, &CheckConditionService::HandleNewHeroSpawned);
}

void CheckConditionService::HandleStartGame() {
  // Old handlers are dropped before the new ones go in; a handler left from the previous battle
  // would count each tower or item twice. The counters restart here too, so nothing carries over
  // between battles.
  ResetEvent();
  EventManager::NewTowerBuilt.Add(this, &CheckConditionService::HandleNewTowerBuilt);
  EventManager::EnemyPassGate.Add(this, &CheckConditionService::HandleEnemyPassGate);
  EventManager::UseItem.Add(this, &CheckConditionService::HandleUseItem);
  EventManager::FinishGame.Add(this, &CheckConditionService::HandleFinishGame);
  EventManager::NewHeroSpawned.Add(this, &CheckConditionService::HandleNewHeroSpawned);
  Barrack = Archer = Golem = Mage = PowerUp = HeroUse = Heart = Victory = 0;
}

void CheckConditionService::HandleNewTowerBuilt(BaseTower* tower) {
  const IBattleTower* t = BattleHooks::Tower(tower);
  if (!t) return;
  // Tower ids run archer, barrack, mage, golem, which isn't the order of the MapDataUse
  // constructor. Other ids are not counted.
  switch (t->Id()) {
    case 0: ++Archer; break;
    case 1: ++Barrack; break;
    case 2: ++Mage; break;
    case 3: ++Golem; break;
    default: break;
  }
}

void CheckConditionService::HandleEnemyPassGate(BaseEnemy*) { ++Heart; }
// One use event adds one, whatever quantity it carries.
void CheckConditionService::HandleUseItem(int, int) { ++PowerUp; }
void CheckConditionService::HandleNewHeroSpawned(BaseUnit*) { ++HeroUse; }
void CheckConditionService::HandleFinishGame(bool isVictory) { Victory = isVictory ? 1 : 0; }

bool CheckConditionService::GetConditionData(MapDataUse& out) const {
  // Without battle data the lives read 0, so a heart rule with a value above 0 fails. Read the
  // record while GameData still exists.
  const int lives = GameData::HasInstance() ? GameData::Instance().CurrentHealth() : 0;
  out = MapDataUse(Barrack, Archer, Golem, Mage, PowerUp, HeroUse, lives);
  return true;
}

}  // namespace Gameplay
