// A fresh engine on the manual clock, bound to the game, with every log line
// kept for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"

class FoundationFixture : public test_support::EngineFixture {
 protected:
  FoundationFixture() : EngineFixture(TD_DATA_DIR), binding_(engine_) { Log::IsTest = true; }
  // The game lets go of the engine before it shuts down, so the engine goes with the fixture.
  void TearDown() override {}

 public:
  engine::Engine& engine() { return engine_; }
  const std::vector<engine::LogLine>& lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }

  using EngineFixture::CountLines;
  bool HasLine(engine::LogLevel level, std::string_view text) const {
    for (const auto& l : lines_)
      if (l.level == level && l.text == text) return true;
    return false;
  }

 private:
  GameEngineBinding binding_;
};
