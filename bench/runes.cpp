// The rune screen's bag at the release build's largest size (200 runes): a
// fill (copy, filter, sort, rows and the list's reload), a reload with the
// reselect of the rune before the one last tapped (what a sale does), and a
// steady frame of a scrolling bag, whose heap allocations are counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/config/loading/DataStorage.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroroom/HeroRoom.h"
#include "game/heroroom/runes/RuneListItem.h"
#include "game/heroroom/runes/RuneScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/runes/Accessory.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Members are built in the order written and destroyed in reverse, so the engine exists before the
// binding that takes it and outlives every other member.
struct RuneBench {
  engine::Engine engine{[] {
    engine::EngineConfig config;
    config.dataRoot = TD_DATA_DIR;
    config.manualClock = true;
    return config;
  }()};
  GameEngineBinding binding{engine};
  LockScene build;
  DataStorage storage;
  HeroRoom::RuneScene* screen = nullptr;

  RuneBench() {
    Log::IsTest = false;
    build.LoadConfiguration("release");
    // The global points at a member of this struct, so it is valid only while the bench lives; the
    // destructor clears it.
    LockScene::Instance = &build;
    engine.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    storage.ConfigureFromData();
    storage.LoadData();
    ProfileServices::Install();
    HeroClasses::RegisterComponents(engine);
    HeroRoom::Install(engine);
    Data::BaseUser& user = Data::BaseUser::Instance();
    user.LoadData();
    Data::RuneData& bag = user.Accessories().RuneData();
    bag.SetLimitNumber(build.LimitMaxInventory);
    // The remainders spread the runes over differing values: i = 41 passes 1 first, 4 %
    // (LimitMaxStarRune + 1) fourth and 6 last.
    for (int i = 0; i < build.LimitMaxInventory; ++i)
      bag.AddRune(std::make_shared<Data::RuneItem>(i % 10, 1, 12, (i / 10) % (build.LimitMaxStarRune + 1), i % 7));
    engine.scenes().LoadScene(HeroRoom::RuneScene::kName);
    std::vector<engine::GameObject*> roots;
    engine.scenes().activeScene().GetRootGameObjects(roots);
    // If no root carries the scene component, screen stays null, Bag() returns null and each
    // benchmark skips with an error.
    for (engine::GameObject* root : roots)
      if (auto* scene = root->GetComponent<HeroRoom::RuneScene>()) screen = scene;
    if (screen) screen->OnShow();
    engine.RunFrames(30, 1.0 / 60);
  }
  // Undoes the setup in reverse order. This body runs before the members are destroyed, so the
  // engine, storage and build still exist during the uninstalls.
  ~RuneBench() {
    HeroRoom::Uninstall();
    Data::BaseUser::ResetInstance();
    ProfileServices::Uninstall();
    LockScene::Instance = nullptr;
  }
  HeroRoom::RuneListItem* Bag() const { return screen ? screen->runeContent.Get() : nullptr; }
};

// Built on the first call and shared by the three benchmarks, so setup is paid once, outside the
// timed loops, and each starts from the list state the previous one left.
RuneBench& Bench() {
  static RuneBench bench;
  return bench;
}

void BM_FillRuneBag(benchmark::State& state) {
  HeroRoom::RuneListItem* bag = Bench().Bag();
  if (!bag) {
    state.SkipWithError("no rune screen");
    return;
  }
  for (auto _ : state) bag->ReloadData();
  state.counters["runes"] = static_cast<double>(bag->listData.size());
  state.counters["rows"] = static_cast<double>(bag->listScrollerData.size());
}
BENCHMARK(BM_FillRuneBag)->Unit(benchmark::kMicrosecond);

void BM_ReloadAndReselectAfterASale(benchmark::State& state) {
  RuneBench& bench = Bench();
  HeroRoom::RuneListItem* bag = bench.Bag();
  if (!bag) {
    state.SkipWithError("no rune screen");
    return;
  }
  for (auto _ : state) {
    // The selected rune and its index must name the same entry, and the list needs at least 42
    // runes. Both are set again on every pass, from the list as the last reload left it.
    bag->runeSelect = bag->listData[41];
    bag->dataIndex = 41;
    bag->ReloadAndSelectData(nullptr);
    bench.engine.RunFrames(1, 1.0 / 60);  // the end-of-frame jump and the tap on the rune before
  }
}
BENCHMARK(BM_ReloadAndReselectAfterASale)->Unit(benchmark::kMicrosecond);

void BM_ScrollingBagFrame(benchmark::State& state) {
  RuneBench& bench = Bench();
  HeroRoom::RuneListItem* bag = bench.Bag();
  if (!bag) {
    state.SkipWithError("no rune screen");
    return;
  }
  engine::RecyclingList& list = *bag->scroller.Get();
  bag->ReloadData();
  // Every row view made once, so the steady frames only reuse them.
  for (float at = 0; at <= list.scrollSize(); at += 40) {
    list.SetScrollPosition(at);
    bench.engine.RunFrames(1, 1.0 / 60);
  }
  // Moves 7 per frame and returns to the top once past the end: with a scroll size of 20 the
  // positions run 7, 14, 0, 7.
  float position = 0;
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    position += 7;
    if (position > list.scrollSize()) position = 0;
    // Counting starts before the scroll and is read after the frame, so allocations from both are
    // included.
    alloctest::Count count;
    list.SetScrollPosition(position);
    bench.engine.RunFrames(1, 1.0 / 60);
    allocations += count.made();
    ++frames;
  }
  // With no frames the counter is 0 instead of a division by zero; 3 allocations over 600 frames
  // give 0.005.
  state.counters["steady_allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_ScrollingBagFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
