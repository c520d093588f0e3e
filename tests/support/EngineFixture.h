// The engine a test builds: a fresh one on the manual clock, reading the data
// folder it is given, with every log line kept for the test to read. Module
// fixtures derive from it and add what their module needs. The engine shuts
// down in TearDown, while the fixture's own members (journals the hooks write
// into) still live.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace test_support {

class EngineFixture : public ::testing::Test {
 protected:
  explicit EngineFixture(std::filesystem::path dataRoot = engine::EngineConfig{}.dataRoot)
      : storage_(std::in_place, Config(std::move(dataRoot))), engine_(*storage_) {
    engine_.log().AddSink([this](const engine::LogLine& l) { lines_.push_back(l); });
  }
  void TearDown() override { storage_.reset(); }

  static engine::EngineConfig Config(std::filesystem::path dataRoot) {
    engine::EngineConfig config;
    config.manualClock = true;
    config.dataRoot = std::move(dataRoot);
    return config;
  }

  void Frame(double dt = 1.0 / 60) { engine_.Step(dt); }

  // Texts of the lines at `level` or above.
  std::vector<std::string> LinesAtLeast(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
      if (l.level >= level) out.push_back(l.text);
    return out;
  }
  // Lines of exactly `level` whose text contains the fragment.
  int CountLines(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
      if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  // Declared before the engine: its shutdown hooks may still log.
  std::vector<engine::LogLine> lines_;

 private:
  std::optional<engine::Engine> storage_;

 protected:
  engine::Engine& engine_;
};

}  // namespace test_support
