// The whole shipped data set through the real start-up load: every loader of
// the manifest, in order, with the release build limits. Nothing may complain.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/config/BaseData.h"
#include "game/config/ConfigHooks.h"
#include "game/config/DataLoader.h"
#include "game/config/ReadMapData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/LocalizeUtils.h"
#include "game/foundation/LockScene.h"
#include "game/foundation/Log.h"

namespace {

// The tower object templates belong to the battle; the tables only name their kinds.
class NoTowerTemplates : public ITowersAssets {
 public:
  std::vector<engine::GameObject*> GetAllPrefabArcher() const override { return {}; }
  std::vector<engine::GameObject*> GetAllPrefabBarrack() const override { return {}; }
  std::vector<engine::GameObject*> GetAllPrefabMage() const override { return {}; }
  std::vector<engine::GameObject*> GetallPrefabGolem() const override { return {}; }
  std::vector<engine::GameObject*> GetAllElfSentinePrefab() const override { return {}; }
};

class ShippedDataSetTest : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.dataRoot = TD_DATA_DIR;
    config.manualClock = true;
    return config;
  }

  ShippedDataSetTest() : engine_(Config()), binding_(engine_) {
    Log::IsTest = true;
    // Pictures are art, not tables: the game ships none yet and draws stand-ins.
    engine_.log().AddSink([this](const engine::LogLine& line) {
      if (line.level == engine::LogLevel::Info || line.text.starts_with("[Resources] missing picture")) return;
      complaints_.push_back(line.text);
    });
    Data::BaseData::Reset();
    LocalizeUtils::cachedLocalizeTexts.clear();
    engine::Localization& texts = engine_.Service<LocalizationService>().store;
    texts.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    texts.SetCurrentLanguage("en");
    build_.LoadConfiguration("release");
    LockScene::Instance = &build_;
    ConfigHooks::towersAssets = &towerTemplates_;
  }
  ~ShippedDataSetTest() override {
    LockScene::Instance = nullptr;
    ConfigHooks::Clear();
    Data::BaseData::Reset();
    LocalizeUtils::cachedLocalizeTexts.clear();
  }

  // Declared before the engine: its sink writes here until the engine is gone.
  std::vector<std::string> complaints_;
  engine::Engine engine_;
  GameEngineBinding binding_;
  LockScene build_;
  NoTowerTemplates towerTemplates_;
  DataStorage storage_;
};

TEST_F(ShippedDataSetTest, StartUpLoadReadsEveryTableWithoutAComplaint) {
  ASSERT_TRUE(storage_.ConfigureFromData());
  EXPECT_TRUE(storage_.LoadData());
  EXPECT_TRUE(storage_.LoadErrors().empty()) << storage_.LoadErrors().front();
  EXPECT_TRUE(complaints_.empty()) << complaints_.size() << " complaints, the first: " << complaints_.front();
  EXPECT_TRUE(Data::BaseData::Instance().IsReadyForBattle()) << Data::BaseData::Instance().NotReadyReason();
}

TEST_F(ShippedDataSetTest, ALoadRepeatedLikeALanguageChangeStaysClean) {
  ASSERT_TRUE(storage_.ConfigureFromData());
  ASSERT_TRUE(storage_.LoadData());
  EXPECT_TRUE(storage_.LoadData());
  EXPECT_TRUE(complaints_.empty()) << complaints_.size() << " complaints, the first: " << complaints_.front();
  EXPECT_TRUE(Data::BaseData::Instance().IsReadyForBattle());
}

}  // namespace
