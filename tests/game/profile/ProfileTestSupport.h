// A fresh engine and an empty in-memory store bound to the game, the build
// limits of a small test build, the configuration counts of ten heroes,
// twenty-five maps and quests, and a server-synced clock at a fixed moment.
// Every log line is recorded; the profile, its hooks and the store's tables
// are reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/config/ConfigHooks.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/CSVReader.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/ProfileServices.h"

// The device clock of the tests.
class FixedClock final : public IDeviceClock {
 public:
  int64_t ms = 0;
  int64_t UtcNowMilliseconds() const override { return ms; }
};

class ProfileTest : public ::testing::Test {
 protected:
  static constexpr int kHeroes = 10;
  static constexpr int kMaps = 25;
  static constexpr int kItems = 5;
  static constexpr int kEnemies = 22;
  static constexpr int kTowers = 25;
  static constexpr int kQuests = 25;

  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.dataRoot = TD_DATA_DIR;
    config.manualClock = true;
    return config;
  }

  ProfileTest() : engine_(Config()), binding_(engine_), prefs_(store_) {
    Log::IsTest = true;
    engine_.log().AddSink([this](const engine::LogLine& line) { lines_.push_back(line); });
    Data::BaseData::Reset();
    Data::BaseUser::ResetInstance();
    ProfileHooks::Clear();
    LocalizeUtils::cachedLocalizeTexts.clear();
    build_.InitialGem = 100;
    build_.InitialCrystal = 20;
    build_.InitialRuneKey = 3;
    build_.InitialInventory = 30;
    build_.LimitNumberMap = kMaps;
    build_.LimitNumberHero = kHeroes;
    build_.LimitMaxLevelHero = 30;
    build_.LimitMaxSkillHero = 5;
    build_.LimitMaxStarRune = 5;
    build_.LimitMaxEnhanceRune = 10;
    build_.LimitMaxInventory = 100;
    build_.LimitNumberVip = 10;
    LockScene::Instance = &build_;
    auto& store = Data::BaseData::Instance();
    store.configHero.MaxNumberHero = kHeroes;
    store.configMap.MaxNumberMap = kMaps;
    store.configItem.MaxNumberItem = kItems;
    store.configGuide.MaxNumberEnemy = kEnemies;
    store.configGuide.MaxNumberTower = kTowers;
    store.configQuest.MaxNumberQuest = kQuests;
    TimeManager::Reset();
    clock_.ms = kNow * 1000;
    TimeManager::SetDeviceClock(&clock_);
    SyncClock(true);
  }

  ~ProfileTest() override {
    Data::BaseUser::ResetInstance();
    ProfileServices::Uninstall();
    ProfileHooks::Clear();
    ConfigHooks::Clear();
    TimeManager::SetDeviceClock(nullptr);
    TimeManager::Reset();
    LockScene::Instance = nullptr;
    Data::BaseData::Reset();
    EventManager::OnSpentGem.Clear();
    EventManager::OnSpentCrystal.Clear();
    EventManager::OnNewDay.Clear();
    EventManager::OnNewVipChange.Clear();
    EventManager::OnLanguageChange.Clear();
  }

  // 2026-03-10 10:00:00 UTC.
  static constexpr int64_t kNow = 1773136800;

  void SyncClock(bool synced) { TimeManager::Instance().Setup(TimeManager::ToDateTimeFromSeconds(clock_.ms / 1000), synced); }
  // Moves the device and the synced clock on (real time too).
  void Advance(int64_t seconds) {
    clock_.ms += seconds * 1000;
    engine_.manualClock()->Advance(static_cast<double>(seconds));
  }

  Data::BaseUser& User() { return Data::BaseUser::Instance(); }
  // A fresh profile: defaults, then the load of the store's texts, then the refresh.
  Data::BaseUser& Load() {
    User().LoadData();
    return User();
  }

  static TableRows Rows(std::string_view text) { return CSVReader::Read(text, "test"); }

  bool Logged(std::string_view text) const {
    for (const auto& line : lines_)
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }

  // Declared before the engine: its sink writes here until the engine is gone.
  std::vector<engine::LogLine> lines_;
  engine::Engine engine_;
  GameEngineBinding binding_;
  engine::MemoryKeyValueStore store_;
  PlayerPrefsBinding prefs_;
  LockScene build_;
  FixedClock clock_;
};
