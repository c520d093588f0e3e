// The config test engine with the build limits the unit, hero and rune rows
// read (skill levels, rune stars, hero count, bag size), table rows from text,
// and the player hooks cleared after each test.
#pragma once

#include <string_view>

#include "ConfigTestSupport.h"
#include "game/config/tables/CSVReader.h"
#include "game/config/ConfigHooks.h"
#include "game/config/loading/DataStorage.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/ServiceHooks.h"

class UnitConfigTest : public ConfigTest {
 protected:
  UnitConfigTest() {
    lock_.LimitMaxSkillHero = 3;
    lock_.LimitMaxStarRune = 3;
    lock_.LimitNumberHero = 10;
    lock_.InitialInventory = 50;
    LockScene::Instance = &lock_;
  }
  ~UnitConfigTest() override {
    LockScene::Instance = nullptr;
    ConfigHooks::Clear();
    ServiceHooks::localizedRows = nullptr;
  }

  static TableRows Rows(std::string_view text) { return CSVReader::Read(text, "test"); }

  // Configures storage_ from a manifest text and loads it; the load's result.
  bool Load(std::string_view manifest) {
    EXPECT_TRUE(storage_.Configure(manifest));
    return storage_.LoadData();
  }

  LockScene lock_;
  DataStorage storage_;
};
