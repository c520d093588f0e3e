// A headless battle on the campaign map with the most spawn entries: the real
// "GamePlay" scene, its controller, waves and HUD, with fake enemies walking
// their lanes slowly (each killed after 200 s of walking, as towers would) and
// every wave called as soon as its button shows, lives kept high so the battle
// runs on with hundreds of enemies. The enemy pool is filled before the battle
// (one enemy per spawn entry of the map), as a real pool preloads. After a
// 150 s warm-up it measures 3,000 frames at 1/60 s, wave calls included: wall
// time per frame, the real-time multiple, heap allocations per frame and the
// enemies alive. It runs twice: with the log off, as the release
// configuration has it, and on, as in test builds, where the engine's log
// keeps its own copy of each wave line longer than 15 characters.
// Run by hand: build/release/bench/bench_battle_frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/flow/WaveController.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/loading/ReadMapData.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/TextAsset.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/UpdateManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/battle/FakeUnits.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kWarmUpFrames = 150 * 60;
constexpr int kFrames = 3000;

struct Figures {
  int mapId = 0;
  int entries = 0;
  double msPerFrame = 0;
  double realTime = 0;
  double allocationsPerFrame = 0;
  int alive = 0;
};

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.dataRoot = TD_DATA_DIR;
  c.manualClock = true;
  return c;
}

// The campaign map with the most spawn entries, read by the real wave reader.
int BusiestMap(int& entries) {
  int best = 0;
  entries = 0;
  auto& store = Data::BaseData::Instance();
  for (int m = 0; m < static_cast<int>(store.map_data.size()); ++m) {
    Gameplay::GameData::Reset();
    Gameplay::GameData::Instance();
    if (!ReadMapData::Instance().StartReadMap(m)) continue;
    int n = 0;
    for (int c : Gameplay::GameData::Instance().listEnemy) n += c;
    if (n > entries) {
      entries = n;
      best = m;
    }
  }
  Gameplay::GameData::Reset();
  return best;
}

void CallWaveWhenShown() {
  auto* buttons = Gameplay::StartButtonManager::Instance;
  if (!buttons) return;
  for (Map::StartWaveButton* b : buttons->btnInUsed) {
    if (!b->gameObject().activeSelf()) continue;
    Map::StartWaveButton::WhenStartButtonConfirmed.Invoke(b);
    return;
  }
}

Figures RunBattle(bool logOn) {
  engine::Engine e(Config());
  GameEngineBinding binding(e);
  Log::IsTest = logOn;
  Data::BaseData::Reset();
  auto& store = Data::BaseData::Instance();
  store.configGuide.MaxNumberEnemy = 22;
  for (int m = 0; m < 25; ++m) store.map_data.push_back(LoadTextAsset("config/maps/campaign_" + std::to_string(m) + ".csv"));
  Figures f;
  f.mapId = BusiestMap(f.entries);

  battle_fakes::FakeUnits units;
  battle_fakes::FakeEnemyPool enemies(units);
  battle_fakes::FakeTowerPool towers(units);
  battle_fakes::FakeHeroPool heroes(units);
  battle_fakes::FakeEffects effects;
  for (int kind = 0; kind < 4; ++kind) towers.AddTemplate(kind, 0, 0, 70);
  enemies.setUp = [](battle_fakes::FakeEnemy& en) {
    en.speed = 0.1f;
    en.lifeTime = 200;
  };
  {
    Gameplay::GameData::Instance();
    ReadMapData::Instance().StartReadMap(f.mapId);
    const std::vector<int> perId = Gameplay::GameData::Instance().listEnemy;
    Gameplay::GameData::Reset();
    for (size_t id = 0; id < perId.size(); ++id) enemies.Reserve(static_cast<int>(id), perId[id]);
  }
  Gameplay::GamePlayScene::Register(e);
  Gameplay::StartGameData::ChooseMap(f.mapId);
  Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
  e.scenes().LoadScene(Gameplay::GamePlayScene::kName);
  for (int i = 0; i < 120 && !Gameplay::GameController::Instance->IsSetUp(); ++i) e.Step(kDt);
  auto& data = Gameplay::GameData::Instance();
  data.TotalHealth = 1'000'000;
  data.SetCurrentHealth(1'000'000);

  for (int i = 0; i < kWarmUpFrames; ++i) {
    CallWaveWhenShown();
    e.Step(kDt);
  }
  const auto start = std::chrono::steady_clock::now();
  long allocations = 0;
  for (int i = 0; i < kFrames; ++i) {
    alloctest::Count count;
    CallWaveWhenShown();
    e.Step(kDt);
    allocations += count.made();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.msPerFrame = wall * 1000 / kFrames;
  f.realTime = kFrames * kDt / wall;
  f.allocationsPerFrame = static_cast<double>(allocations) / kFrames;
  f.alive = Gameplay::GameController::Instance->activeEnemy;
  e.scenes().Register("empty", [](engine::Engine&, engine::Scene&) {});
  e.scenes().LoadScene("empty");
  ModuleUpdateManager::UpdateManager::Reset();
  Gameplay::GameData::Reset();
  ReadMapData::Reset();
  Data::BaseData::Reset();
  return f;
}

void BM_BattleFrame(benchmark::State& state) {
  Figures f, logged;
  for (auto _ : state) {
    f = RunBattle(false);
    logged = RunBattle(true);
  }
  state.counters["map"] = f.mapId;
  state.counters["entries"] = f.entries;
  state.counters["ms_per_frame"] = f.msPerFrame;
  state.counters["realtime_x"] = f.realTime;
  state.counters["allocs_per_frame"] = f.allocationsPerFrame;
  state.counters["allocs_per_frame_log_on"] = logged.allocationsPerFrame;
  state.counters["enemies_alive"] = f.alive;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
