/*
 * Counts what happens in a battle and turns the counts into the day's gifts. Init subscribes to
 * the battle start; each start resets the counters and subscribes the four battle handlers, which
 * fill them until the finish records the result and the duration. GetGifts reads that state
 * together with today's row, so it has to run after HandleFinishGame and before the next start.
 */
#include "game/worldmap/modes/TrialHeroConditionService.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ItemType.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Daily.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace {

Data::DailyTrialHero& Today() { return BaseUser::Instance().Daily().TrialHero(); }

}  // namespace

// Without an engine the clock reads 0, so a battle timed that way lasts 0 seconds.
double TrialHeroConditionService::GameClock() {
  engine::Engine* e = GameEngine::TryGet();
  return e ? e->time().time() : 0;
}

std::shared_ptr<LocalData::TrialHeroData> TrialHeroConditionService::TodayRow() {
  return Data::BaseData::Instance().GetLocalData<LocalData::TrialHeroData>(LocalDataType::TrialHero, Today().DayIndex());
}

void TrialHeroConditionService::Init() {
  // Removing first keeps a repeated Init from adding a second listener, which would run the start
  // handler twice.
  EventManager::StartGame.Remove(this, &TrialHeroConditionService::HandleStartGame);
  EventManager::StartGame.Add(this, &TrialHeroConditionService::HandleStartGame);
}

void TrialHeroConditionService::Clear() {
  EventManager::StartGame.Remove(this, &TrialHeroConditionService::HandleStartGame);
  RemoveBattleHandlers();
  giftsReceived.clear();
}

void TrialHeroConditionService::RemoveBattleHandlers() {
  EventManager::NewTowerBuilt.Remove(this, &TrialHeroConditionService::HandleNewTowerBuilt);
  EventManager::EnemyPassGate.Remove(this, &TrialHeroConditionService::HandleEnemyPassGate);
  EventManager::UseItem.Remove(this, &TrialHeroConditionService::HandleUseItem);
  EventManager::FinishGame.Remove(this, &TrialHeroConditionService::HandleFinishGame);
}

// ---- the battle ----

void TrialHeroConditionService::HandleStartGame() {
  // The battle events lose their listeners at every battle's end.
  RemoveBattleHandlers();
  EventManager::NewTowerBuilt.Add(this, &TrialHeroConditionService::HandleNewTowerBuilt);
  EventManager::EnemyPassGate.Add(this, &TrialHeroConditionService::HandleEnemyPassGate);
  EventManager::UseItem.Add(this, &TrialHeroConditionService::HandleUseItem);
  EventManager::FinishGame.Add(this, &TrialHeroConditionService::HandleFinishGame);
  // timePlayGame holds the start's clock until HandleFinishGame replaces it with the duration; the
  // subtraction uses start_, not this field.
  start_ = GameClock();
  timePlayGame = static_cast<float>(start_);
  numberBuildBarrack = numberBuildArcher = numberBuildMage = numberBuildGolem = 0;
  enemyPassGate = numberItemUse = 0;
  isVictory = false;
  // DayIndex counts from 0 and the event name from 1: index 0 is logged as day_1.
  WorldMap::WorldMapHooks::LogEvent("trialhero_play_day_" + std::to_string(Today().DayIndex() + 1));
}

void TrialHeroConditionService::HandleNewTowerBuilt(BaseTower* tower) {
  const Gameplay::IBattleTower* view = Gameplay::BattleHooks::Tower(tower);
  // A tower without a battle view is not counted.
  if (!view) return;
  switch (view->Id()) {
    case 0: ++numberBuildArcher; break;
    case 1: ++numberBuildBarrack; break;
    case 2: ++numberBuildMage; break;
    case 3: ++numberBuildGolem; break;
    default: break;
  }
}

void TrialHeroConditionService::HandleEnemyPassGate(BaseEnemy*) { ++enemyPassGate; }
void TrialHeroConditionService::HandleUseItem(int, int) { ++numberItemUse; }

void TrialHeroConditionService::HandleFinishGame(bool victory) {
  isVictory = victory;
  timePlayGame = static_cast<float>(GameClock() - start_);
}

// ---- the rules ----

bool TrialHeroConditionService::CheckCompleteCondition(TrialHeroConditionType kind, float value) const {
  // A lost battle fails every condition, whatever the counters say.
  if (!isVictory) return false;
  switch (kind) {
    case TrialHeroConditionType::NOT_BARRACK: return numberBuildBarrack == 0;
    case TrialHeroConditionType::FULL_LIFE: return enemyPassGate == 0;
    case TrialHeroConditionType::NOT_ARCHER: return numberBuildArcher == 0;
    case TrialHeroConditionType::NOT_POWERITEM: return numberItemUse == 0;
    case TrialHeroConditionType::NOT_GOLEM: return numberBuildGolem == 0;
    // The limit is strict: with value 5, a battle of 299 seconds passes (4.98) and one of 300 does
    // not.
    case TrialHeroConditionType::WITHIN_MINUTE: return timePlayGame / 60 < value;
    case TrialHeroConditionType::NOT_MAGE: return numberBuildMage == 0;
    default: return false;
  }
}

bool TrialHeroConditionService::CheckCompleteCondition() const {
  const auto row = TodayRow();
  return row && CheckCompleteCondition(row->conditionType, static_cast<float>(row->conditionValue));
}

bool TrialHeroConditionService::CheckCanReceiveGift() const { return Today().CheckCanReceive() && isVictory; }

// Without a row or a right to the gift it returns an empty list and leaves giftsReceived as it
// was. A null reward, or a special one that gives no rune, is skipped while the rest are still
// paid.
Gameplay::TrialGifts TrialHeroConditionService::GetGifts() {
  const auto row = TodayRow();
  if (!row || !CheckCanReceiveGift()) return {};
  Gameplay::TrialGifts gifts;
  for (const auto& reward : row->listRewards) {
    if (!reward) continue;
    if (reward->Type() == static_cast<int>(ItemType::SpecialItem)) {
      Data::BaseItemRef rune = SpecialItem::GetGift(SpecialItem::GetType(reward->Id()), reward->Quantity());
      if (rune) gifts.push_back(std::move(rune));
      else Log::Error("[TrialHero] special reward " + std::to_string(reward->Id()) + " gives no rune");
      continue;
    }
    // A new item is made from the row's numbers, so the doubling below does not change the reward
    // in the row.
    gifts.push_back(std::make_shared<Data::BaseItem>(reward->Id(), reward->Quantity(), reward->Type()));
  }
  if (CheckCompleteCondition()) {
    for (const auto& gift : gifts) gift->Quantity *= 2;
  }
  // The copied list shares its items with the returned one, so a later change to a gift's quantity
  // shows in both.
  giftsReceived = gifts;
  return gifts;
}
