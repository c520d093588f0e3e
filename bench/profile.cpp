// The saved profile on the real SQLite store (synchronous=FULL): loading a
// full profile (every hero, map and quest of the shipped tables, a full rune
// bag, five full rune sets) and saving the currencies and the rune section;
// a calendar gift's claim (the daily section and the currencies in one batch)
// against the same two sections saved one after the other. Each save, and
// each claim, is one committed transaction, so the figures are mostly the
// disk's flush.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/config/loading/DataLoader.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/meta/ItemType.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/LockScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"

namespace {

// Shared set-up for the benchmarks below. Member order matters: the binding takes a reference to
// the engine, so the engine is built first and destroyed after it.
struct ProfileBench {
  engine::Engine engine{[] {
    engine::EngineConfig config;
    config.dataRoot = TD_DATA_DIR;
    config.manualClock = true;
    return config;
  }()};
  GameEngineBinding binding{engine};
  LockScene build;
  DataStorage storage;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "td-bench-profile";
  std::unique_ptr<engine::SqliteKeyValueStore> store;

  ProfileBench() {
    Log::IsTest = false;
    build.LoadConfiguration("release");
    LockScene::Instance = &build;
    storage.ConfigureFromData();
    storage.LoadData();
    ProfileServices::Install();
    // A database left by an interrupted run would otherwise be opened and its profile loaded as
    // the starting state.
    std::filesystem::remove_all(folder);
    store = std::make_unique<engine::SqliteKeyValueStore>(folder / engine::kKeyValueStoreFileName, engine.log());
    // PlayerPrefs gets a plain pointer while this struct keeps ownership, and it must be bound
    // before Fill loads and saves the profile.
    PlayerPrefs::Bind(store.get());
    Fill();
  }
  // The profile goes first, while its store is still bound. PlayerPrefs is unbound before the
  // store is deleted, so it never holds a dangling pointer, and the store is closed before its
  // folder is removed, since some platforms refuse to delete an open file.
  ~ProfileBench() {
    Data::BaseUser::ResetInstance();
    PlayerPrefs::Bind(nullptr);
    ProfileServices::Uninstall();
    LockScene::Instance = nullptr;
    store.reset();
    std::filesystem::remove_all(folder);
  }

  // Starts from a loaded profile, overwrites it with full progress and saves it, so the load
  // benchmarks have a large profile to read back.
  void Fill() {
    Data::BaseUser& user = Data::BaseUser::Instance();
    user.LoadData();
    Data::Info& info = user.InfoData();
    for (Data::HeroItem& hero : info.Heroes) {
      hero.Unlock = 1;
      hero.Level = 20;
      hero.EnableAllSkill();
      hero.Skins = {0, 1, 2};
    }
    for (Data::MapItem& map : info.Maps) map.Star = 9;
    // The count depends on the id (quest 3 gets 13), so quests do not all store the same number.
    for (auto& [id, quest] : user.QuestData().list) quest.Count = 10 + id;
    Data::RuneData& bag = user.Accessories().RuneData();
    bag.SetLimitNumber(build.LimitMaxInventory);
    // The three remainders vary the runes: number 17 gets 7, 5 and 6, and a combination returns
    // only after 330 runes.
    for (int i = 0; i < build.LimitMaxInventory; ++i)
      bag.AddRune(std::make_shared<Data::RuneItem>(i % 10, 1, static_cast<int>(ItemType::Rune), i % 6, i % 11));
    const auto& runes = bag.Runes();
    // The counter runs on across heroes and sets, and the remainder wraps it when there are more
    // slots than runes. Ten heroes with six slots in five sets need 300, so a bag of 200 would
    // start over at the 201st. The bag must not be empty, as its size is the divisor.
    size_t next = 0;
    for (int set = 0; set < Data::RuneData::kSetCount; ++set) {
      bag.SetSetsIndex(set);
      for (size_t hero = 0; hero < info.Heroes.size(); ++hero)
        for (int slot = 0; slot < Data::RuneData::kSlotCount; ++slot)
          bag.EquipRune(runes[next++ % runes.size()], static_cast<int>(hero), slot);
    }
    // Leaves set 0 selected in the saved profile instead of the last one filled.
    bag.SetSetsIndex(0);
    user.SaveData();
  }
};

// Built on the first call and kept until the program exits, so the benchmarks share one profile
// and one database, and changes made by one carry over to the next. Calling it before the timed
// loop keeps the set-up out of the figures.
ProfileBench& Bench() {
  static ProfileBench bench;
  return bench;
}

void BM_LoadFullProfile(benchmark::State& state) {
  Bench();
  for (auto _ : state) {
    // Dropping the instance makes the next Instance() start afresh, so each pass measures a real
    // load. References taken from the old profile must not be used after this.
    Data::BaseUser::ResetInstance();
    Data::BaseUser::Instance().LoadData();
  }
  // Shows that the last load really brought the rune bag back.
  state.counters["runes"] = static_cast<double>(Data::BaseUser::Instance().Accessories().RuneData().NumberBagCurrent());
}
BENCHMARK(BM_LoadFullProfile)->Unit(benchmark::kMillisecond);

// The same load followed by RefreshData; the difference from BM_LoadFullProfile is the cost of the
// refresh.
void BM_LoadAndRefreshFullProfile(benchmark::State& state) {
  Bench();
  for (auto _ : state) {
    Data::BaseUser::ResetInstance();
    Data::BaseUser::Instance().LoadData();
    Data::BaseUser::Instance().RefreshData();
  }
}
BENCHMARK(BM_LoadAndRefreshFullProfile)->Unit(benchmark::kMillisecond);

void BM_SaveMoney(benchmark::State& state) {
  Bench();
  Data::Money& money = Data::BaseUser::Instance().MoneyData();
  for (auto _ : state) {
    // The amount changes on every pass, so each save has a new value to write.
    money.SetGem(money.Gem() + 1);
    money.SaveData();
  }
}
BENCHMARK(BM_SaveMoney)->Unit(benchmark::kMicrosecond);

void BM_SaveAccessory(benchmark::State& state) {
  Bench();
  Data::Accessory& runes = Data::BaseUser::Instance().Accessories();
  for (auto _ : state) runes.SaveData();
}
BENCHMARK(BM_SaveAccessory)->Unit(benchmark::kMicrosecond);

// The baseline for BM_ClaimGiftAndMark: the mark is saved by its own call before the gift is
// added. Keep the gift and the mark the same in both, or the two figures no longer compare.
void BM_SaveGiftAndMarkApart(benchmark::State& state) {
  Bench();
  Data::BaseUser& user = Data::BaseUser::Instance();
  const LocalData::RewardItemData gift(0, 500, ItemType::Crystal);
  for (auto _ : state) {
    user.Daily().Rollup().day_rollup = 1;
    user.Daily().SaveData();
    RewardUtils::AddData(&gift, true);
  }
}
BENCHMARK(BM_SaveGiftAndMarkApart)->Unit(benchmark::kMicrosecond);

void BM_ClaimGiftAndMark(benchmark::State& state) {
  Bench();
  Data::BaseUser& user = Data::BaseUser::Instance();
  const LocalData::RewardItemData gift(0, 500, ItemType::Crystal);
  for (auto _ : state) {
    ProfileClaim::Run("bench", [&](ProfileClaim& claim) {
      user.Daily().Rollup().day_rollup = 1;
      // The daily section is handed to the claim instead of being saved directly, so that it joins
      // the gift's currencies in one batch.
      claim.Write(user.Daily());
      RewardUtils::AddData(&gift, true);
    });
  }
}
BENCHMARK(BM_ClaimGiftAndMark)->Unit(benchmark::kMicrosecond);

}  // namespace
