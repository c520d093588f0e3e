/*
 * Releases extra enemies at one gate on its own clock while the waves run. The first wave start
 * launches a single routine, which waits timeDelay and then repeats a cooldown, a look at the
 * current wave and a batch of spawns. Stopping works through isStopSpawn, which the routine checks
 * between batches. Each spawned enemy gets a second routine that first keeps it off the alive
 * layer and draws it with the map, then turns it into an ordinary unit.
 */
#include "game/projectiles/mapobjects/SpiderNest.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/map/MapController.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/units/enemies/BaseEnemy.h"

namespace {
// The first entry of the first gate list of the wave that holds one; null for none.
const Gameplay::EnemySpawnInfo* FirstEntry(int wave) {
  if (!Gameplay::GameData::HasInstance()) return nullptr;
  const Gameplay::EnemyWave* w = Gameplay::GameData::Instance().GetEnemyWave(wave);
  if (!w) return nullptr;
  for (const auto& [gate, entries] : w->enemySpawns)
    if (!entries.empty()) return &entries.front();
  return nullptr;
}
}  // namespace

void BabySpiderEnvironment::Start() {
  // Removing first keeps a handler from being subscribed twice if it was already there.
  EventManager::NewWaveStarted.Remove(this, &BabySpiderEnvironment::HandleNewWaveStarted);
  EventManager::NewWaveStarted.Add(this, &BabySpiderEnvironment::HandleNewWaveStarted);
  EventManager::FinishGame.Remove(this, &BabySpiderEnvironment::HandleOnFinishGame);
  EventManager::FinishGame.Add(this, &BabySpiderEnvironment::HandleOnFinishGame);
  if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(2);
}

void BabySpiderEnvironment::OnDestroy() {
  EventManager::NewWaveStarted.Remove(this, &BabySpiderEnvironment::HandleNewWaveStarted);
  EventManager::FinishGame.Remove(this, &BabySpiderEnvironment::HandleOnFinishGame);
}

void BabySpiderEnvironment::HandleNewWaveStarted(int) {
  // Only the first wave start matters: the routine then lives across waves and asks for the
  // current one itself.
  EventManager::NewWaveStarted.Remove(this, &BabySpiderEnvironment::HandleNewWaveStarted);
  // A cooldown of zero or less would leave no real pause between batches.
  if (cooldown <= 0 || enemyIds.empty()) {
    // An empty list would release enemy 0, which need not be a spider at all.
    isStopSpawn = true;
    // When both settings are wrong, only the empty list is reported.
    Log::Error(enemyIds.empty() ? "[Environment] Spawn list enemy is 0" : "[Environment] Spawn enemy cooldown is 0");
    return;
  }
  if (release_) StopCoroutine(release_);
  // The shared waits made now, not in the middle of the battle.
  Wait::WaitUtils::Wait(timeDelay);
  Wait::WaitUtils::Wait(cooldown);
  // Must be cleared before the routine reaches its loop, which would otherwise end at once.
  isStopSpawn = false;
  release_ = StartCoroutine(IEStartSpawnEnemy());
}

// Takes effect between batches: a batch already under way is completed, and a routine in its
// cooldown wakes once more and releases nothing.
void BabySpiderEnvironment::HandleOnFinishGame(bool) { isStopSpawn = true; }

engine::Routine BabySpiderEnvironment::IEStartSpawnEnemy() {
  co_await Wait::WaitUtils::Wait(timeDelay);
  while (!isStopSpawn) {
    // After the last wave's spawns this pass still waits, then releases nothing.
    if (Gameplay::GameController::Instance && Gameplay::GameController::Instance->lastEnemy) isStopSpawn = true;
    // Waiting before the lookup means the batch follows the wave running at release time, not the
    // one at the start of the pass.
    co_await Wait::WaitUtils::Wait(cooldown);
    const Gameplay::EnemySpawnInfo* found =
        Gameplay::GameData::HasInstance() ? FirstEntry(Gameplay::GameData::Instance().CurrentWave()) : nullptr;
    // A wave without entries costs one cooldown and is tried again; a raised flag ends the loop at
    // its next test.
    if (!found || isStopSpawn) continue;
    // Copied because the pointer leads into the wave data, and the spawns below suspend between
    // enemies while that data may change.
    const Gameplay::EnemySpawnInfo entry = *found;
    for (int i = 0; i < numberEnemy; ++i) {
      // Each enemy waits its own random share: 3 enemies with deltaTimeSpawn 0.5 are spread over
      // at most about 1.5 seconds. At zero they come one per frame.
      if (deltaTimeSpawn > 0)
        co_await engine::WaitSeconds(RandomUtils::Range(0.0f, deltaTimeSpawn));
      else
        co_await engine::NextFrame{};
      SpawnEnemy(entry);
    }
  }
}

int BabySpiderEnvironment::GetRandomEnemyId() const {
  // SpawnEnemy takes the negative id as a sign to release nothing.
  if (enemyIds.empty()) return -1;
  if (enemyIds.size() == 1) return enemyIds.front();
  return enemyIds[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(enemyIds.size())))];
}

void BabySpiderEnvironment::SpawnEnemy(const Gameplay::EnemySpawnInfo& entry) {
  const int id = GetRandomEnemyId();
  Gameplay::IEnemyPool* pool = Gameplay::BattleHooks::enemyPool;
  Map::MapController* map = Map::MapController::Instance;
  if (id < 0 || !pool || !map) return;
  BaseEnemy* enemy = pool->GetEnemy(id, entry);
  if (!enemy) return;
  // Path and gate are set before the event goes out, so its listeners receive an enemy that
  // already has both.
  enemy->Init(map->GetWayPoint(gate));
  enemy->SetGate(gate);
  EventManager::OnNewEnemySpawned(enemy);
  // The routine gets a handle because the enemy may be gone before its waits are over.
  StartCoroutine(IESetCollider(LifeHandle<BaseEnemy>(enemy)));
}

engine::Routine BabySpiderEnvironment::IESetCollider(LifeHandle<BaseEnemy> handle) {
  if (BaseEnemy* e = handle.Get()) {
    e->gameObject().SetLayer(0);
    if (auto* r = e->myRenderer.Get()) {
      r->SetSortingLayerName("map");
      // One below the order 2 that Start gives the nest's own sprite.
      r->SetSortingOrder(1);
    }
  }
  co_await Wait::WaitUtils::Wait(TIME_DELAY_COLLIDER);
  // The isDead test keeps an enemy that died during the wait from being put back on the alive
  // layer.
  if (BaseEnemy* e = handle.Get(); e && !e->isDead) e->gameObject().SetLayer(BaseEnemy::kLayerAlive);
  co_await Wait::WaitUtils::Wait(1);
  // The drawing order changes a second after the layer, and the handle is asked again because that
  // wait may have outlasted the enemy.
  if (BaseEnemy* e = handle.Get())
    if (auto* r = e->myRenderer.Get()) {
      r->SetSortingLayerName("unit");
      r->SetSortingOrder(0);
    }
}

void BabySpiderEnvironment::VisitFields(engine::FieldVisitor& v) {
  v.Field("numberEnemy", numberEnemy);
  v.Field("cooldown", cooldown);
  v.Field("timeDelay", timeDelay);
  v.Field("deltaTimeSpawn", deltaTimeSpawn);
  v.Field("gate", gate);
  v.Field("enemyIds", enemyIds);
}
