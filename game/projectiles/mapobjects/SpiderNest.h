// A nest on a spider map: from the first wave on it releases small groups of
// enemies on one gate's path at a fixed cadence, until the last wave has
// spawned or the battle ends. They come from the enemy pool with the current
// wave's scaling and are announced like any spawn, so victory waits for them.
// A fresh one crawls out: no trigger meets it for a second, and it is drawn
// on the map's layer for two.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/units/LifeHandle.h"

class BaseEnemy;
namespace Gameplay {
class EnemySpawnInfo;
}

class BabySpiderEnvironment : public engine::ComponentT<BabySpiderEnvironment> {
 public:
  static constexpr float TIME_DELAY_COLLIDER = 1;

  int numberEnemy = 0;
  float cooldown = 0;
  float timeDelay = 0;
  float deltaTimeSpawn = 0;
  int gate = 0;
  std::vector<int> enemyIds;
  bool isStopSpawn = false;

  void Start() override;
  void OnDestroy() override;
  void HandleNewWaveStarted(int wave);
  void HandleOnFinishGame(bool isVictory);
  void SpawnEnemy(const Gameplay::EnemySpawnInfo& entry);
  // An id of enemyIds at random; -1 when there is none.
  int GetRandomEnemyId() const;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEStartSpawnEnemy();
  engine::Routine IESetCollider(LifeHandle<BaseEnemy> enemy);
  engine::RoutineId release_ = 0;
};
