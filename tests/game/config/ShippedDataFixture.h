// An engine on the shipped data set, for the data-set tests: English texts
// loaded from data/texts, the release build limits in force, no tower
// templates (they belong to the battle), and the log lines of a loader at work
// recorded so a test can say which loader complained.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/config/tables/BaseData.h"
#include "game/config/ConfigHooks.h"
#include "game/config/loading/DataStorage.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/Log.h"

namespace shipped {

inline const std::filesystem::path kDataRoot = TD_DATA_DIR;

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class NoTowerTemplates : public ITowersAssets {
 public:
  std::vector<engine::GameObject*> GetAllPrefabArcher() const override { return {}; }
  std::vector<engine::GameObject*> GetAllPrefabBarrack() const override { return {}; }
  std::vector<engine::GameObject*> GetAllPrefabMage() const override { return {}; }
  std::vector<engine::GameObject*> GetallPrefabGolem() const override { return {}; }
  std::vector<engine::GameObject*> GetAllElfSentinePrefab() const override { return {}; }
};

class ShippedDataFixture : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.dataRoot = kDataRoot.string();
    config.manualClock = true;
    return config;
  }

  ShippedDataFixture() : engine_(Config()), binding_(engine_) {
    Log::IsTest = true;
    // Warnings and errors, and row parse errors (logged as information).
    engine_.log().AddSink([this](const engine::LogLine& line) {
      if (!recording_) return;
      if (line.level != engine::LogLevel::Info || line.text.find("Parse data error") != std::string::npos)
        recording_->push_back(line.text);
    });
    Data::BaseData::Reset();
    LocalizeUtils::cachedLocalizeTexts.clear();
    Texts().LoadFolder(kDataRoot / "texts");
    Texts().SetCurrentLanguage("en");
    build_.LoadConfiguration("release");
    LockScene::Instance = &build_;
    ConfigHooks::towersAssets = &towerTemplates_;
    storage_.ConfigureFromData();
  }
  ~ShippedDataFixture() override {
    LockScene::Instance = nullptr;
    ConfigHooks::Clear();
    Data::BaseData::Reset();
    LocalizeUtils::cachedLocalizeTexts.clear();
  }

  // Runs one loader, recording what it logs into `into`.
  template <class T>
  void Run(std::vector<std::string>& into) {
    recording_ = &into;
    storage_.ReloadData<T>();
    recording_ = nullptr;
  }

  // What a block logs at warning level or above (and row parse errors).
  template <class F>
  std::vector<std::string> Logged(F&& block) {
    std::vector<std::string> lines;
    recording_ = &lines;
    block();
    recording_ = nullptr;
    return lines;
  }

  engine::Localization& Texts() { return engine_.Service<LocalizationService>().store; }
  Data::BaseData& Store() { return Data::BaseData::Instance(); }

  template <class T>
  std::vector<std::shared_ptr<T>> All(LocalDataType kind) {
    return Store().GetAllLocalData<T>(kind).value_or(std::vector<std::shared_ptr<T>>{});
  }

  // Declared before the engine: its sink may write through it until the engine is gone.
  std::vector<std::string>* recording_ = nullptr;
  engine::Engine engine_;
  GameEngineBinding binding_;
  LockScene build_;
  NoTowerTemplates towerTemplates_;
  DataStorage storage_;
};

}  // namespace shipped
