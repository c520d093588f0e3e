// The world map on a full profile (every map won on hell, every hero owned
// and levelled, every badge with something to count): what the screen costs
// each time it becomes active again (the badges, the 25 nodes drawn from the
// profile and the covered nodes' redraw at the end of the frame), the heap
// allocations of a steady frame once it is shown, a switch between two
// loaded languages with the map's labels redrawn, and the encyclopedia's
// enemy page filled (22 icons and the chosen enemy's page).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Setting.h"
#include "game/worldmap/WorldMap.h"
#include "game/worldmap/encyclopedia/EncyclopediaScene.h"
#include "game/worldmap/encyclopedia/GuideContentUnit.h"
#include "game/worldmap/language/LanguageRedraw.h"
#include "game/worldmap/map/WorldMapController.h"
#include "tests/support/AllocationCounter.h"

namespace {

struct WorldMapBench {
  engine::Engine engine{[] {
    engine::EngineConfig config;
    config.dataRoot = TD_DATA_DIR;
    config.manualClock = true;
    return config;
  }()};
  GameEngineBinding binding{engine};
  engine::MemoryKeyValueStore store;
  PlayerPrefsBinding prefs{store};
  LockScene build;
  DataStorage storage;
  WorldMapController* map = nullptr;

  WorldMapBench() {
    Log::IsTest = false;
    build.LoadConfiguration("release");
    LockScene::Instance = &build;
    storage.ConfigureFromData();
    storage.LoadData();
    LocalizeUtils::Store()->LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    ProfileServices::Install();
    Data::BaseUser& user = Data::BaseUser::Instance();
    user.LoadData();
    for (Data::HeroItem& hero : user.InfoData().Heroes) {
      hero.Unlock = 1;
      hero.Level = 12;
    }
    for (Data::MapItem& m : user.InfoData().Maps) m.Star = 9;
    NotificationCenter::CreateDefaultCenter();
    Invoke::InvokeCallbackUtils::EnsureInstance();
    WorldMap::Install(engine);
    engine.scenes().LoadScene(WorldMapController::kName);
    map = WorldMapController::Instance;
    map->OnSet({});
    map->OnShow();
    engine.RunFrames(120, 1.0 / 60);
  }
  ~WorldMapBench() {
    WorldMap::Uninstall();
    Data::BaseUser::ResetInstance();
    ProfileServices::Uninstall();
    LockScene::Instance = nullptr;
  }
};

WorldMapBench& Bench() {
  static WorldMapBench bench;
  return bench;
}

// Covered and shown again: disable and enable (badges, online time, the
// redraw routine), the screen's showing (25 nodes from the profile) and the
// frame whose end redraws the covered nodes.
void BM_WorldMapEnable(benchmark::State& state) {
  WorldMapBench& b = Bench();
  engine::GameObject& root = b.map->gameObject();
  for (auto _ : state) {
    root.SetActive(false);
    root.SetActive(true);
    b.map->OnShow();
    b.engine.RunFrames(1, 1.0 / 60);
  }
}
BENCHMARK(BM_WorldMapEnable)->Unit(benchmark::kMicrosecond);

// The drawing of the 25 nodes alone.
void BM_WorldMapNodes(benchmark::State& state) {
  WorldMapBench& b = Bench();
  for (auto _ : state) b.map->SetMapUI();
}
BENCHMARK(BM_WorldMapNodes)->Unit(benchmark::kMicrosecond);

// A steady frame of the shown map: its time and its heap allocations.
void BM_WorldMapSteadyFrame(benchmark::State& state) {
  WorldMapBench& b = Bench();
  b.engine.RunFrames(60, 1.0 / 60);
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    alloctest::Count count;
    b.engine.RunFrames(1, 1.0 / 60);
    allocations += count.made();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_WorldMapSteadyFrame)->Unit(benchmark::kMicrosecond);

// German to Russian and back: the setting (caches, tower row names, the
// event) and the open map's labels.
void BM_LanguageSwitch(benchmark::State& state) {
  WorldMapBench& b = Bench();
  Data::Setting& setting = Data::BaseUser::Instance().SettingData();
  engine::Localization& store = *LocalizeUtils::Store();
  setting.SetLanguage(Language::LanguageType::de);
  int changed = 0;
  for (auto _ : state) {
    for (auto next : {Language::LanguageType::ru, Language::LanguageType::de}) {
      const std::string before = store.CurrentLanguage();
      setting.SetLanguage(next);
      changed += LanguageRedraw::Retranslate(b.map->gameObject(), store, before);
    }
  }
  state.counters["labels_per_switch"] = static_cast<double>(changed) / static_cast<double>(2 * state.iterations());
  setting.SetLanguage(Language::LanguageType::en);
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

// The enemy page shown again: the difficulty's enemy rows read, the 22 icons
// drawn from the guide, the first one chosen and its page written.
void BM_EncyclopediaEnemyPage(benchmark::State& state) {
  WorldMapBench& b = Bench();
  b.engine.scenes().LoadScene(Encyclopedia::EncyclopediaScene::kName, engine::LoadSceneMode::Additive);
  b.engine.RunFrames(2, 1.0 / 60);
  auto* guide = b.engine.scenes().Find(Encyclopedia::EncyclopediaScene::kName)
                    ->GetComponent<Encyclopedia::EncyclopediaScene>();
  guide->SetData(static_cast<int>(Encyclopedia::GuidePage::Enemies));
  b.engine.RunFrames(2, 1.0 / 60);
  for (auto _ : state) guide->Refresh();
  state.counters["icons"] = static_cast<double>(guide->unitsContent->listItemUI.size());
}
BENCHMARK(BM_EncyclopediaEnemyPage)->Unit(benchmark::kMicrosecond);

}  // namespace
