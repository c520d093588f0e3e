#include "app/wiring/PoolPreload.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/EnemySpawner.h"

namespace {

// Bullets of the towers every battle may build (arrows, rocks, magic balls,
// poison rocks) and of the ranged enemies (axes, life-steal orbs, the orc
// boss's balls, snowballs).
constexpr struct {
  int id;
  size_t count;
} kBullets[] = {{0, 16}, {2, 8}, {8, 12}, {13, 6}, {1, 4}, {11, 12}, {9, 2}, {29, 8}};
// Effects of every hit (the hit spark, the damage text, the gold counter, the
// kill spark, room for heroes' blows among them), the snowball's splash, and
// poison (spiders, the sentinels' research, poison zones), slow (golems,
// frost, heroes), stun (research, mines) and the ice block (the frost item,
// heroes' freezes), which can sit on many units at once.
constexpr struct {
  int id;
  size_t count;
} kEffects[] = {{5, 24}, {14, 16}, {18, 4}, {69, 12}, {62, 8}, {21, 16}, {19, 16}, {12, 16}, {4, 16}};
// Scheduler callers per pooled object, with room for towers, heroes and the HUD.
constexpr size_t kCallersBeyondPools = 256;
// Spare routine frames of each size up to 2 KiB, and room for routines
// running at once: skills that start a burst of routines (a strike's damage
// circles, say) do not allocate at their first peak.
constexpr size_t kSpareRoutineFrames = 16, kRoutineFrameBytes = 2048;
constexpr size_t kRoutinesBeyondPools = 256;

int ownerKey = 0;

bool Build(engine::Engine& engine, engine::Scene& scene, engine::GameObject&, std::string&) {
  engine.CreateObject("PoolPreload", scene).AddComponent<PoolPreload>();
  return true;
}

// Per enemy id, the most entries one wave has (every gate); a wave called
// early can overlap the one before, so twice that, never above the map's total.
std::vector<size_t> EnemiesAliveAtOnce(const Gameplay::GameData& data) {
  std::vector<size_t> most, total;
  for (const Gameplay::EnemyWave& wave : data.enemyWaves) {
    std::vector<size_t> inWave;
    for (const auto& [gate, entries] : wave.enemySpawns) {
      for (const Gameplay::EnemySpawnInfo& e : entries) {
        if (e.id < 0) continue;
        const size_t id = static_cast<size_t>(e.id);
        if (id >= inWave.size()) inWave.resize(id + 1, 0);
        if (id >= total.size()) total.resize(id + 1, 0);
        ++inWave[id];
        ++total[id];
      }
    }
    if (inWave.size() > most.size()) most.resize(inWave.size(), 0);
    for (size_t id = 0; id < inWave.size(); ++id) most[id] = std::max(most[id], inWave[id]);
  }
  for (size_t id = 0; id < most.size(); ++id) most[id] = std::min(total[id], 2 * most[id]);
  return most;
}

}  // namespace

void PoolPreload::Install() {
  Gameplay::ScreenHooks::RemoveSceneBuilders(&ownerKey);
  Gameplay::ScreenHooks::AddSceneBuilder(&ownerKey, Build);
}

void PoolPreload::Uninstall() { Gameplay::ScreenHooks::RemoveSceneBuilders(&ownerKey); }

void PoolPreload::Awake() { EventManager::FinishLoadHeroData.Add(this, &PoolPreload::Preload); }

void PoolPreload::OnDestroy() { EventManager::FinishLoadHeroData.Remove(this, &PoolPreload::Preload); }

void PoolPreload::Preload() {
  size_t pooled = 0;
  if (EnemySpawner* enemies = EnemySpawner::Instance) {
    const std::vector<size_t> counts = EnemiesAliveAtOnce(Gameplay::GameData::Instance());
    for (size_t id = 0; id < counts.size(); ++id) {
      if (counts[id] == 0) continue;
      enemies->Prewarm(static_cast<int>(id), counts[id]);
      pooled += enemies->Parked(static_cast<int>(id));
    }
  }
  if (BulletSpawner* bullets = BulletSpawner::Instance) {
    for (const auto& b : kBullets) {
      bullets->Prewarm(b.id, b.count);
      pooled += bullets->Parked(b.id);
    }
  }
  if (EffectSpawner* effects = EffectSpawner::Instance) {
    for (const auto& e : kEffects) {
      effects->Prewarm(e.id, e.count);
      pooled += effects->Parked(e.id);
    }
  }
  if (Invoke::InvokeCallbackUtils* scheduler = Invoke::InvokeCallbackUtils::Instance)
    scheduler->Reserve(pooled + kCallersBeyondPools);
  engine::PrewarmRoutineFrames(kSpareRoutineFrames, kRoutineFrameBytes);
  engine().routines().Reserve(pooled + kRoutinesBeyondPools);
}
