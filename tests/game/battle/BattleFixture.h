// A fresh engine on the manual clock for battle tests: the enemy table's size
// set, a clean battle state and set-up record, no hooks registered, and every
// log line kept for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/state/CheckConditionService.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/loading/ReadMapData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"

// Shares one engine among the helpers and tests derived from it, and wipes the static battle state
// both before a test and after it. The constructor binds the engine, attaches a log sink that
// copies lines into a vector, and only then resets the tables and statics. CountLines searches
// that vector, so a test can assert on warnings as well as on state.
class BattleFixture : public ::testing::Test {
 protected:
  static constexpr int kEnemyKinds = 22;

  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.dataRoot = TD_DATA_DIR;
    c.manualClock = true;
    return c;
  }

  // The engine is declared before the binding that refers to it, so it is built first and
  // destroyed last.
  BattleFixture() : engine_(Config()), binding_(engine_) {
    Log::IsTest = true;
    engine_.log().AddSink([this](const engine::LogLine& line) { lines_.push_back(line); });
    Data::BaseData::Reset();
    // Written after the table reset, so the size lands in the instance the test will use.
    Data::BaseData::Instance().configGuide.MaxNumberEnemy = kEnemyKinds;
    ResetBattleStatics();
    Gameplay::StartGameData::Reset();
  }
  // Derived destructors and members have already gone by now, so this also clears whatever they
  // left in the statics.
  ~BattleFixture() override {
    ResetBattleStatics();
    Data::BaseData::Reset();
  }

  static void ResetBattleStatics() {
    Gameplay::BattleHooks::Clear();
    Gameplay::GameData::Reset();
    Gameplay::CheckConditionService::Reset();
    ReadMapData::Reset();
    EventManager::ResetDelegate();
    // Assigning an empty value drops listeners that may have captured objects of a finished test.
    EventManager::StartGame = {};
    EventManager::FinishGame = {};
    EventManager::UseItem = {};
    EventManager::UnitKillAnEnemy = {};
    EventManager::IsNextWaveCalledEarly = {};
    Gameplay::GameData::OnGoldChange = {};
    Gameplay::GameData::OnHealthChange = {};
    Gameplay::GameData::OnWaveChange = {};
    // The HUD's static button events outlive a test's own listeners.
    Gameplay::TowerButton::OnPressed = {};
    Gameplay::TowerButton::OnConfirmed = {};
    Gameplay::TowerButton::OnNotEnoughGold = {};
    Gameplay::SkillButton::OnSelected = {};
  }

  Gameplay::GameData& Data() { return Gameplay::GameData::Instance(); }

 public:
  engine::Engine& engine() { return engine_; }
  // The level must match exactly. A line holding the fragment twice counts once, and an empty
  // fragment matches each line of that level.
  int CountLines(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
      if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

 private:
  engine::Engine engine_;
  GameEngineBinding binding_;
  std::vector<engine::LogLine> lines_;
};
