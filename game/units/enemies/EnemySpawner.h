// The battle's enemy pool: one first-in first-out queue of idle enemies per id
// (0 to 22), each template ("Enemies/enemy_<id>") loaded once and cached, and
// the stat rows of the battle's mode and difficulty. Every spawn takes its
// stats from the row again, so no life keeps the increase of the last one.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/config/tables/LocalDataType.h"

class BaseEnemy;
class BaseEnemyData;

class EnemySpawner : public engine::ComponentT<EnemySpawner>, public Gameplay::IEnemyPool {
 public:
  static constexpr int kQueueCount = 23;
  static inline EnemySpawner* Instance = nullptr;

  LocalDataType dataType = LocalDataType::EnemyNormal;
  // Row at position id: enemy id's stats.
  std::vector<std::shared_ptr<BaseEnemyData>> enemiesData;

  EnemySpawner() = default;
  // A copy is a new, empty pool.
  EnemySpawner(const EnemySpawner& other) : engine::ComponentT<EnemySpawner>(other) {}

  void Awake() override;
  void OnDestroy() override;

  // Tournament table in a tournament, else by difficulty.
  void SetEnemyType() override;
  void PreLoadEnemy(int id) override;
  // An enemy ready for Init, in a new life; null (logged) without a template.
  BaseEnemy* GetEnemy(int id);
  BaseEnemy* GetEnemy(int id, const Gameplay::EnemySpawnInfo& entry) override;
  BaseEnemy* GetEnemy(int id, float increase, float moveSpeedIncrease);
  // Deactivated and queued once, however often it is returned.
  void PushEnemy(BaseEnemy* enemy);
  // The cached template of the id, or null.
  BaseEnemy* Peek(int id) const;
  size_t Parked(int id) const;
  // Makes and parks enemies of that id until `count` wait in its queue (set-up only).
  void Prewarm(int id, size_t count);

 private:
  static bool InPool(int id) { return id >= 0 && id < kQueueCount; }
  BaseEnemy* InstantiateEnemy(int id);
  BaseEnemy* LoadTemplate(int id);
  void ReadEnemyData(BaseEnemy& enemy, int id);

  std::array<std::vector<BaseEnemy*>, kQueueCount> poolEnemy;
  // Enemies made per id: each queue has room for all of them, so parking one never grows it.
  std::array<size_t, kQueueCount> made_{};
  std::map<int, BaseEnemy*> prefabMap;
};
