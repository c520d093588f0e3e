// The hero room's costs on the shipped tables and a full profile: rebuilding
// the stat cache of every hero (ten heroes of level 12, six runes each in two
// kinds of three, so every hero has set bonuses), which both screens do when
// they are left; and showing the hero room (the list, the header and the
// information panel drawn for the chosen hero), as each visit does.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/meta/ItemType.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/units/HeroData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroroom/HeroRoom.h"
#include "game/heroroom/heroes/HeroScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/Info.h"

namespace {

struct HeroRoomBench {
  engine::Engine engine{[] {
    engine::EngineConfig config;
    config.dataRoot = TD_DATA_DIR;
    config.manualClock = true;
    return config;
  }()};
  GameEngineBinding binding{engine};
  LockScene build;
  DataStorage storage;
  HeroRoom::HeroScene* room = nullptr;

  HeroRoomBench() {
    Log::IsTest = false;
    build.LoadConfiguration("release");
    LockScene::Instance = &build;
    engine.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    storage.ConfigureFromData();
    storage.LoadData();
    ProfileServices::Install();
    HeroClasses::RegisterComponents(engine);
    HeroRoom::Install(engine);
    Data::BaseUser& user = Data::BaseUser::Instance();
    user.LoadData();
    Data::Info& info = user.InfoData();
    Data::RuneData& bag = user.Accessories().RuneData();
    bag.SetLimitNumber(build.LimitMaxInventory);
    for (Data::HeroItem& hero : info.Heroes) {
      hero.Unlock = 1;
      hero.Level = build.LimitMaxLevelHero;
      hero.EnableAllSkill();
      for (int slot = 0; slot < Data::RuneData::kSlotCount; ++slot) {
        auto rune = std::make_shared<Data::RuneItem>(slot < 3 ? 1 : 4, 1, static_cast<int>(ItemType::Rune), 3, 5);
        bag.AddRune(rune);
        bag.EquipRune(rune, hero.Id, slot);
      }
    }
    for (Data::Upgrade& line : info.TowerUpgrades) line.Level = 5;
    engine.scenes().LoadScene(HeroRoom::HeroScene::kName);
    engine.RunFrames(2, 1.0 / 60);
    std::vector<engine::GameObject*> roots;
    engine.scenes().activeScene().GetRootGameObjects(roots);
    for (engine::GameObject* root : roots)
      if (auto* scene = root->GetComponent<HeroRoom::HeroScene>()) room = scene;
  }
  ~HeroRoomBench() {
    HeroRoom::Uninstall();
    Data::BaseUser::ResetInstance();
    ProfileServices::Uninstall();
    LockScene::Instance = nullptr;
  }
};

HeroRoomBench& Bench() {
  static HeroRoomBench bench;
  return bench;
}

void BM_RebuildEveryHeroStatCache(benchmark::State& state) {
  Bench();
  for (auto _ : state) Data::BaseData::Instance().UpdateCacheHero(-1);
  state.counters["heroes"] = static_cast<double>(Data::BaseUser::Instance().InfoData().Heroes.size());
  // The bonus the cache holds for hero 0 over its base layer: runes, sets and research were read.
  auto row = Data::BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, 0);
  if (row) state.counters["hero0_bonus_health"] = row->GetTotalHealth(0, 0) - row->GetHealthByType(LocalData::CacheType::Base);
}
BENCHMARK(BM_RebuildEveryHeroStatCache)->Unit(benchmark::kMicrosecond);

void BM_ShowHeroRoom(benchmark::State& state) {
  HeroRoomBench& bench = Bench();
  if (!bench.room) {
    state.SkipWithError("no hero room");
    return;
  }
  int hero = 0;
  for (auto _ : state) {
    bench.room->heroId = hero;
    hero = hero == 0 ? 2 : 0;
    bench.room->OnShow();
    bench.engine.RunFrames(1, 1.0 / 60);
  }
}
BENCHMARK(BM_ShowHeroRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
