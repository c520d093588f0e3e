// A fresh engine over the config test fixtures, bound to the game, with every
// log line recorded and the configuration store emptied.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/Log.h"

class ConfigTest : public test_support::EngineFixture {
 protected:
  ConfigTest() : EngineFixture(std::string(TD_DATA_DIR) + "/../tests/game/config/fixtures"), binding_(engine_) {
    Log::IsTest = true;
    Data::BaseData::Reset();
    LocalizeUtils::cachedLocalizeTexts.clear();
  }
  // The game lets go of the engine before it shuts down, so the engine goes with the fixture.
  void TearDown() override {}
  ~ConfigTest() override {
    Data::BaseData::Reset();
    LocalizeUtils::cachedLocalizeTexts.clear();
  }

  void SetText(std::string_view key, std::string_view text) {
    engine_.Service<LocalizationService>().store.SetText("en", key, text);
  }

  Data::BaseData& Store() { return Data::BaseData::Instance(); }

  // Whether some recorded line at that level contains the text.
  bool Logged(std::string_view text, engine::LogLevel level) const {
    for (const auto& line : lines_) {
      if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  bool Logged(std::string_view text) const {
    for (const auto& line : lines_) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void ClearLog() { lines_.clear(); }

  GameEngineBinding binding_;
};
