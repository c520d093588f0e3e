// A fresh engine on the manual clock, bound to the game, with every log line
// kept for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"

class FoundationFixture : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.dataRoot = TD_DATA_DIR;
    c.manualClock = true;
    return c;
  }

  FoundationFixture() : engine_(Config()), binding_(engine_) {
    Log::IsTest = true;
    engine_.log().AddSink([this](const engine::LogLine& line) { lines_.push_back(line); });
  }

 public:
  engine::Engine& engine() { return engine_; }
  const std::vector<engine::LogLine>& lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }

  // Lines of that level whose text contains the fragment.
  int CountLines(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
      if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  bool HasLine(engine::LogLevel level, std::string_view text) const {
    for (const auto& l : lines_)
      if (l.level == level && l.text == text) return true;
    return false;
  }

 private:
  engine::Engine engine_;
  GameEngineBinding binding_;
  std::vector<engine::LogLine> lines_;
};
