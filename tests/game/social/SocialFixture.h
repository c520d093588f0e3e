// A fresh engine bound to the game with its log kept, a build configuration
// that is not a test build, and the local stand-ins of every outside service
// in a temp data folder, answering through one queue the test pumps.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/LocalPlatform.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/LockScene.h"
#include "game/social/SocialHooks.h"

class SocialFixture : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.dataRoot = TD_DATA_DIR;
    c.manualClock = true;
    return c;
  }
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "td-social-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
  }

  SocialFixture() : engine_(Config()), binding_(engine_), folder(MakeFolder()) {
    Log::IsTest = true;
    engine_.log().AddSink([this](const engine::LogLine& line) { lines.push_back(line); });
    lock.IsTest = false;
    lock.OpenAchievements = true;
    LockScene::Instance = &lock;
    engine::StandInSettings settings;
    settings.gamesService.achievementIds = {"ach_a", "ach_b"};
    platform = std::make_unique<engine::LocalPlatform>(engine_.log(), folder, settings, "Pixel Tester");
  }
  ~SocialFixture() override {
    platform.reset();
    SocialHooks::Clear();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

  void Pump() { platform->answers.PumpAll(); }
  engine::Engine& engine() { return engine_; }

  int CountLines(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  engine::Engine engine_;
  GameEngineBinding binding_;
  std::filesystem::path folder;
  std::vector<engine::LogLine> lines;
  LockScene lock;
  std::unique_ptr<engine::LocalPlatform> platform;
};
