// 600 enemies walking long lanes, each carrying a poison and a slow that
// expire and are put on again as soon as they end: the frame cost of the
// units, their effects, the effect pool and the scheduler (engine frame plus
// the battle update loop), and the heap allocations of a steady frame.
// Run by hand: build/release/bench/bench_units_effects
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "game/battle/map/WayPoint.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kEnemies = 600;
constexpr double kDt = 1.0 / 60;

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.dataRoot = TD_DATA_DIR;
  c.manualClock = true;
  return c;
}

template <class T>
void EffectTemplate(engine::Engine& engine, int id, DynamicEffect::EFFECT_TYPE type) {
  engine.templates().Register(PrefabPathUtils::Effect(id), [id, type](engine::Engine&, engine::GameObject& root) {
    T& e = root.AddComponent<T>();
    e.id = id;
    e.myType = type;
  });
}

struct World {
  World() : engine(Config()), binding(engine) {
    Log::IsTest = true;
    ModuleUpdateManager::UpdateManager::Reset();
    Invoke::InvokeCallbackUtils::EnsureInstance();
    pool = &engine.CreateObject("EffectSpawner").AddComponent<EffectSpawner>();
    EffectTemplate<PoisonEffect>(engine, 21, DynamicEffect::EFFECT_TYPE::DOT);
    EffectTemplate<SlowEffect>(engine, 19, DynamicEffect::EFFECT_TYPE::SLOW);
    lane.AddPoint(0, 0, 0);
    lane.AddPoint(1000, 0, 0);
    for (int i = 0; i < kEnemies; ++i) {
      BaseEnemy& e = engine.CreateObject("enemy").AddComponent<BaseEnemy>();
      e.maxHealth = 1e9f;
      e.maxMoveSpeed = 0.5f;
      e.myEffects.reserve(4);
      e.OnNewEffectAdded.Reserve(4);
      e.OnGetKilled.Reserve(4);
      e.Init(lane);
      enemies.push_back(&e);
      poisons.push_back(nullptr);
      slows.push_back(nullptr);
    }
  }
  ~World() { ModuleUpdateManager::UpdateManager::Reset(); }

  // Puts a new poison or slow on every enemy whose last one ended.
  void Reapply() {
    for (size_t i = 0; i < enemies.size(); ++i) {
      if (!poisons[i] || !poisons[i]->IsAttached()) {
        auto* p = static_cast<PoisonEffect*>(pool->GetEffect(21));
        p->SetData(2.0f, {}, enemies[i], 1, false, 1);
        p->Init();
        poisons[i] = p;
      }
      if (!slows[i] || !slows[i]->IsAttached()) {
        auto* s = static_cast<SlowEffect*>(pool->GetEffect(19));
        s->SetSlowData(30, 1.5f, enemies[i]);
        s->Init();
        slows[i] = s;
      }
    }
  }
  void Frame() {
    engine.Step(kDt);
    ModuleUpdateManager::UpdateManager::Instance().Update();
    Reapply();
  }

  engine::Engine engine;
  GameEngineBinding binding;
  EffectSpawner* pool = nullptr;
  Map::WayPoint lane;
  std::vector<BaseEnemy*> enemies;
  std::vector<PoisonEffect*> poisons;
  std::vector<SlowEffect*> slows;
};

void BM_EnemiesWithPoisonAndSlow(benchmark::State& state) {
  World world;
  for (int i = 0; i < 600; ++i) world.Frame();  // 10 s: every pool and list at its size
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    alloctest::Count count;
    world.Frame();
    allocations += count.made();
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_EnemiesWithPoisonAndSlow)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
