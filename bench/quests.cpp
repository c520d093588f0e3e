// The quests over the shipped tables on the real SQLite store: building and
// binding every quest, one battle's traffic through them (1,000 kills, 200
// builds, 30 wave starts and the finish), and the running online step's
// second: its count and the events section's text (main-thread work), and
// the same with the section's write, which is mostly the disk's flush.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/Loaders.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/ProfileServices.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/manager/QuestManager.h"

namespace {

struct QuestBench {
  engine::Engine engine{[] {
    engine::EngineConfig config;
    config.dataRoot = TD_DATA_DIR;
    config.manualClock = true;
    return config;
  }()};
  GameEngineBinding binding{engine};
  LockScene build;
  DataStorage storage;
  Data::GameEventDataFactory factory;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "td-bench-quests";
  std::unique_ptr<engine::SqliteKeyValueStore> store;
  QuestManager* manager = nullptr;

  QuestBench() {
    Log::IsTest = false;
    build.LoadConfiguration("release");
    LockScene::Instance = &build;
    storage.ConfigureFromData();
    storage.LoadData();
    ProfileServices::Install();
    ProfileHooks::events = &factory;
    std::filesystem::remove_all(folder);
    store = std::make_unique<engine::SqliteKeyValueStore>(folder / engine::kKeyValueStoreFileName, engine.log());
    PlayerPrefs::Bind(store.get());
    Data::BaseUser::Instance().LoadData();
    engine::GameObject& holder = engine.CreateObject("Managers");
    holder.AddComponent<EventDispatcher>();
    holder.AddComponent<Invoke::InvokeCallbackUtils>();
    manager = &holder.AddComponent<QuestManager>();
    engine.Step(1.0 / 60);
    manager->Init();
  }
  ~QuestBench() {
    Data::BaseUser::ResetInstance();
    PlayerPrefs::Bind(nullptr);
    ProfileServices::Uninstall();
    ProfileHooks::Clear();
    LockScene::Instance = nullptr;
    store.reset();
    std::filesystem::remove_all(folder);
  }
};

QuestBench& Bench() {
  static QuestBench bench;
  return bench;
}

void BM_BuildAndBindEveryQuest(benchmark::State& state) {
  QuestBench& b = Bench();
  for (auto _ : state) b.manager->Init();
  state.counters["quests"] = static_cast<double>(b.manager->mapQuest.size() + b.manager->mapTripleEvent.size() +
                                                 b.manager->mapChallengeSeventEvent.size() +
                                                 b.manager->mapOnlineEvent.size() + b.manager->mapActivityEvent.size());
}
BENCHMARK(BM_BuildAndBindEveryQuest)->Unit(benchmark::kMicrosecond);

void BM_BattleTraffic(benchmark::State& state) {
  QuestBench& b = Bench();
  b.manager->Init();
  for (auto _ : state) {
    EventManager::OnStartGame();
    for (int i = 0; i < 1000; ++i) EventManager::OnUnitKillAnEnemy(nullptr, nullptr);
    for (int i = 0; i < 200; ++i) EventManager::OnNewTowerBuilt(nullptr);
    for (int i = 0; i < 30; ++i) EventManager::OnIsNextWaveCalledEarly(i % 4);
    EventManager::OnFinishGame(true);
    EventManager::ResetDelegate();
  }
}
BENCHMARK(BM_BattleTraffic)->Unit(benchmark::kMicrosecond);

// One second of the running step without the write: its count and the section's text.
void BM_OnlineSecondMainThread(benchmark::State& state) {
  QuestBench& b = Bench();
  Data::GameEventData* events = Data::Events();
  Quest::BaseQuest* step = b.manager->mapOnlineEvent.Find(0);
  for (auto _ : state) {
    step->currentCount(1);
    benchmark::DoNotOptimize(events->ToJsonText());
  }
}
BENCHMARK(BM_OnlineSecondMainThread)->Unit(benchmark::kMicrosecond);

// The same second as the game runs it: the step's handler, which saves the section.
void BM_OnlineSecondWithSave(benchmark::State& state) {
  QuestBench& b = Bench();
  b.manager->UpdateEventQuestData();  // starts step 0
  Quest::BaseQuest* step = b.manager->mapOnlineEvent.Find(0);
  for (auto _ : state) {
    step->currentCount(0);
    EventDispatcher::Instance->PostEvent(EventDispatcher::Instance, EventID::NEXT_ONLINE_SECOND);
  }
}
BENCHMARK(BM_OnlineSecondWithSave)->Unit(benchmark::kMicrosecond);

}  // namespace
