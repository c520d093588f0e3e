// The set-up record: which setters move the map data id, the refused hero
// list, and what Reset keeps.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"

namespace {

using Gameplay::StartGameData;

using StartGameDataTest = BattleFixture;

// Calls the static setters of StartGameData and checks the outcome through its getters and through
// the log lines that CountLines finds. Both map setters write the map data id, so the later call
// decides it. ChooseMap writes the map id as well, which ChooseMapData leaves alone.
TEST_F(StartGameDataTest, ChooseMapPointsTheMapDataAtTheMap) {
  StartGameData::ChooseMapData(2);
  StartGameData::ChooseMap(7);
  EXPECT_EQ(StartGameData::selectedMapDataId(), 7);
  StartGameData::ChooseMapData(2);
  EXPECT_EQ(StartGameData::selectedMapDataId(), 2);
  EXPECT_EQ(StartGameData::selectedMapId(), 7);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Selected map: 7"), 1);
}

TEST_F(StartGameDataTest, AMissingHeroListKeepsTheHeroes) {
  const std::vector<int> heroes = {3, 5};
  StartGameData::ChooseHeroes(&heroes);
  // The null call comes second, so that a kept list can be told from one that was never set.
  StartGameData::ChooseHeroes(nullptr);
  EXPECT_EQ(StartGameData::selectedHeroes(), heroes);
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "Selected heroes is null"), 1);
  // Only the first call logs this line; the last name is followed by a comma and a space too.
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Selected heroes: Wukong, Miria, "), 1);
}

TEST_F(StartGameDataTest, ResetKeepsTheMapData) {
  StartGameData::ChooseMap(4);
  StartGameData::ChooseMode(Gameplay::GameMode::CHALLENGE);
  StartGameData::ChooseDifficulty(Gameplay::DifficultyType::HELL);
  StartGameData::ChooseNumberItem(3);
  StartGameData::Reset();
  EXPECT_EQ(StartGameData::selectedMapId(), 0);
  // ChooseMap(4) moved this id along with the map id, but Reset returns only the map id to 0.
  EXPECT_EQ(StartGameData::selectedMapDataId(), 4);
  EXPECT_EQ(StartGameData::selectedMode(), Gameplay::GameMode::CAMPAIGN);
  EXPECT_EQ(StartGameData::selectedDifficulty(), Gameplay::DifficultyType::NORMAL);
  EXPECT_EQ(StartGameData::selectedHeroes(), std::vector<int>{0});
  EXPECT_EQ(StartGameData::numberItem(), 1000);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Selected mode: CHALLENGE"), 1);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Selected difficulty: HELL"), 1);
}

}  // namespace
