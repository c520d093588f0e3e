/*
 * Makes enemies from templates, lends them out and parks returned ones in a queue per id for
 * reuse. SetEnemyType must load the stat table first, since both preloading and lending read rows
 * from it. GetEnemy takes a parked enemy or instantiates one, then begins a new life and applies
 * the row; PushEnemy switches the enemy off and queues it under its id.
 */
#include "game/units/enemies/EnemySpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/units/enemies/BaseEnemy.h"

void EnemySpawner::Awake() {
  Instance = this;
  Gameplay::BattleHooks::enemyPool = this;
}

void EnemySpawner::OnDestroy() {
  // A spawner that has already been replaced must not clear its successor's registration.
  if (Instance != this) return;
  Instance = nullptr;
  if (Gameplay::BattleHooks::enemyPool == this) Gameplay::BattleHooks::enemyPool = nullptr;
}

void EnemySpawner::SetEnemyType() {
  using Gameplay::DifficultyType;
  // Tournament mode has one table of its own, whatever difficulty is selected.
  if (Gameplay::StartGameData::selectedMode() == Gameplay::GameMode::TOURNAMENT) {
    dataType = LocalDataType::EnemyTournament;
  } else {
    switch (Gameplay::StartGameData::selectedDifficulty()) {
      case DifficultyType::NORMAL:
        dataType = LocalDataType::EnemyNormal;
        break;
      case DifficultyType::NIGHTMARE:
        dataType = LocalDataType::EnemyHard;
        break;
      case DifficultyType::HELL:
        dataType = LocalDataType::EnemyChallenge;
        break;
    }
  }
  // A table that cannot be loaded leaves an empty list, so each later lookup logs an error and
  // sets no stats.
  enemiesData = Data::BaseData::Instance().GetAllLocalData<BaseEnemyData>(dataType).value_or(
      std::vector<std::shared_ptr<BaseEnemyData>>{});
}

BaseEnemy* EnemySpawner::LoadTemplate(int id) {
  if (id < 0) {
    Log::Error("[Enemy] no enemy has the id " + std::to_string(id));
    return nullptr;
  }
  const std::string path = PrefabPathUtils::Enemy(id);
  engine::GameObject* prefab = engine().templates().Load(path);
  if (!prefab) return nullptr;  // the library logged the missing template
  auto* enemy = prefab->GetComponent<BaseEnemy>();
  if (!enemy) Log::Error("[Enemy] " + path + " has no enemy component");
  return enemy;
}

void EnemySpawner::PreLoadEnemy(int id) {
  BaseEnemy* prefab = LoadTemplate(id);
  if (!prefab) return;
  ReadEnemyData(*prefab, id);
  prefabMap[id] = prefab;
}

BaseEnemy* EnemySpawner::Peek(int id) const {
  auto it = prefabMap.find(id);
  return it == prefabMap.end() ? nullptr : it->second;
}

BaseEnemy* EnemySpawner::InstantiateEnemy(int id) {
  BaseEnemy* prefab = Peek(id);
  // An id that was not preloaded gets its template here; the stats come later, in GetEnemy.
  if (!prefab) {
    prefab = LoadTemplate(id);
    if (!prefab) return nullptr;
    prefabMap[id] = prefab;
  }
  engine::GameObject& object = engine().Instantiate(prefab->gameObject(), &gameObject());
  if (InPool(id)) {
    auto& queue = poolEnemy[static_cast<size_t>(id)];
    const size_t made = ++made_[static_cast<size_t>(id)];
    // No more enemies of an id can be parked than were made, so room kept ahead spares the queue
    // from growing on a return: with capacity 4 the fifth enemy reserves 10.
    if (queue.capacity() < made) queue.reserve(2 * made);
  }
  object.SetActive(true);
  return object.GetComponent<BaseEnemy>();
}

BaseEnemy* EnemySpawner::GetEnemy(int id) {
  BaseEnemy* enemy = nullptr;
  if (InPool(id) && !poolEnemy[static_cast<size_t>(id)].empty()) {
    auto& queue = poolEnemy[static_cast<size_t>(id)];
    enemy = queue.front();
    queue.erase(queue.begin());
    enemy->gameObject().SetActive(true);
  } else {
    enemy = InstantiateEnemy(id);
    if (!enemy) return nullptr;
  }
  // Holders of the last life's handles see it gone.
  enemy->gameObject().BeginNewLife();
  ReadEnemyData(*enemy, id);
  enemy->id = id;  // the queue it returns to, whatever the template or row says
  return enemy;
}

BaseEnemy* EnemySpawner::GetEnemy(int id, const Gameplay::EnemySpawnInfo& entry) {
  return GetEnemy(id, entry.increase, entry.moveSpeedIncrease);
}

BaseEnemy* EnemySpawner::GetEnemy(int id, float increase, float moveSpeedIncrease) {
  BaseEnemy* enemy = GetEnemy(id);
  // The increases go on last, after the plain GetEnemy has applied the row.
  if (enemy) enemy->SetUpgradeData(increase, moveSpeedIncrease);
  return enemy;
}

void EnemySpawner::ReadEnemyData(BaseEnemy& enemy, int id) {
  if (id < 0 || id >= static_cast<int>(enemiesData.size()) || !enemiesData[static_cast<size_t>(id)]) {
    Log::Error("[Enemy] no stat row for enemy " + std::to_string(id));
    return;
  }
  enemy.SetData(enemiesData[static_cast<size_t>(id)].get());
}

void EnemySpawner::PushEnemy(BaseEnemy* enemy) {
  if (!enemy) return;
  enemy->gameObject().SetActive(false);
  // An enemy whose id has no queue is only switched off, not kept for reuse.
  if (!InPool(enemy->id)) return;
  auto& queue = poolEnemy[static_cast<size_t>(enemy->id)];
  // A second push of a parked enemy is ignored; queued twice, it would be lent to two users at
  // once.
  if (std::find(queue.begin(), queue.end(), enemy) == queue.end()) queue.push_back(enemy);
}

void EnemySpawner::Prewarm(int id, size_t count) {
  if (!InPool(id)) return;
  auto& queue = poolEnemy[static_cast<size_t>(id)];
  queue.reserve(count);
  while (queue.size() < count) {
    BaseEnemy* enemy = InstantiateEnemy(id);
    if (!enemy) return;
    // PushEnemy picks the queue by this id; with a different one from the template, this queue
    // would not grow and the loop would not end.
    enemy->id = id;
    PushEnemy(enemy);
  }
}

size_t EnemySpawner::Parked(int id) const { return InPool(id) ? poolEnemy[static_cast<size_t>(id)].size() : 0; }
