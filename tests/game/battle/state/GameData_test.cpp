// The battle state: clamps and events, the wave table's order, the coming
// wave's statistic and the start-button icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "game/battle/state/GameData.h"

namespace {

using Gameplay::GameData;

// Tests the battle state by filling its wave table row by row and reading back lists, statistics
// and icons. The fixture subscribes to the gold, health and wave events and writes each one into a
// shared list, so tests can check which events fired and in what order. A test that cares about a
// single call clears that list first.
class GameDataTest : public BattleFixture {
 protected:
  GameDataTest() {
    GameData::OnGoldChange.Add(Delegate<>(&Record, MethodId::Named("gold"), [this] { events.push_back("gold"); }));
    GameData::OnHealthChange.Add(Delegate<>(&Record, MethodId::Named("health"), [this] { events.push_back("health"); }));
    GameData::OnWaveChange.Add(Delegate<>(&Record, MethodId::Named("wave"), [this] { events.push_back("wave"); }));
  }
  // Only its address is used, as the owner of the three subscriptions; the value is never read.
  static inline int Record = 0;
  std::vector<std::string> events;
};

TEST_F(GameDataTest, HealthAndGoldAreClampedAndAlwaysAnnounced) {
  Data().TotalHealth = 20;
  struct Case {
    int health, storedHealth;
  };
  // Health is held between 0 and TotalHealth, here 20. A clamped value still raises exactly one
  // event, as does one stored unchanged.
  for (Case c : {Case{-5, 0}, Case{30, 20}, Case{7, 7}}) {
    events.clear();
    Data().SetCurrentHealth(c.health);
    EXPECT_EQ(Data().CurrentHealth(), c.storedHealth) << c.health;
    EXPECT_EQ(events, std::vector<std::string>{"health"});
  }
  Data().SetGold(-1);
  EXPECT_EQ(Data().Gold(), 0);
  // Gold has a floor of 0 but no cap at this size; two billion still fits a 32-bit int.
  Data().SetGold(2'000'000'000);
  EXPECT_EQ(Data().Gold(), 2'000'000'000);
}

TEST_F(GameDataTest, InitStartsFromTheReadingInWaveHealthGoldOrder) {
  Data().SetData(0, 0, 1, 3, 0, 0, 0);
  Data().SetData(1, 1, 1, 3, 0, 0, 0);
  Data().TotalHealth = 20;
  Data().StartGold = 220;
  Data().gem = 9;
  Data().Init();
  // Listeners hear the wave first, then health, then gold. Init takes health and gold from
  // TotalHealth and StartGold, so both must be set before it, and it zeroes gem while keeping the
  // two waves already read.
  EXPECT_EQ(events, (std::vector<std::string>{"wave", "health", "gold"}));
  EXPECT_EQ(Data().CurrentWave(), 0);
  EXPECT_EQ(Data().CurrentHealth(), 20);
  EXPECT_EQ(Data().Gold(), 220);
  EXPECT_EQ(Data().gem, 0);
  EXPECT_EQ(Data().TotalWave, 2);
}

TEST_F(GameDataTest, RowsForWaves0102GiveThreeWavesInRowOrder) {
  Data().AddEnemy(0, 0, 1, 3, 0);
  Data().AddEnemy(1, 1, 1, 4, 0);
  // A row for wave 0 may come after wave 1 has begun; it joins the end of wave 0, which then holds
  // ids 3 and 5.
  Data().AddEnemy(0, 2, 2, 5, 0);
  Data().AddEnemy(2, 3, 1, 6, 0);
  EXPECT_EQ(Data().TotalWave, 3);
  const auto wave0 = Data().GetListEnemyStartInfoByWave(0);
  ASSERT_EQ(wave0.size(), 2u);
  EXPECT_EQ(wave0[0].id, 3);
  EXPECT_EQ(wave0[1].id, 5);
  EXPECT_EQ(Data().GetEnemyWave(3), nullptr);
  EXPECT_EQ(Data().GetListEnemyMap(), (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(GameDataTest, GatesEnumerateInOrderOfFirstUse) {
  for (int gate : {2, 0, 2, 1}) Data().AddEnemy(0, gate, 1, gate + 10, gate);
  const auto all = Data().GetListEnemyStartInfoByWave(0);
  std::vector<int> gates;
  for (const auto& e : all) gates.push_back(e.gate);
  // Entries are grouped by gate, and gates stand in the order they first appear: rows for 2, 0, 2,
  // 1 read back as 2, 2, 0, 1. Code that needs the plain row order cannot rely on this list.
  EXPECT_EQ(gates, (std::vector<int>{2, 2, 0, 1}));
  ASSERT_NE(Data().GetListEnemyStartInfoByWave(0, 1), nullptr);
  // A gate without enemies and a wave that does not exist both give null, so callers must test the
  // pointer.
  EXPECT_EQ(Data().GetListEnemyStartInfoByWave(0, 3), nullptr);
  EXPECT_EQ(Data().GetListEnemyStartInfoByWave(1, 1), nullptr);
}

TEST_F(GameDataTest, WaveStatisticCountsIdsAndGatesOfTheWave) {
  Data().AddEnemy(0, 0, 1, 3, 1);
  Data().AddEnemy(0, 1, 1, 3, 0);
  Data().AddEnemy(0, 2, 1, 5, 1);
  Data().CreateWaveStatistic(0);
  EXPECT_EQ(Data().usedGate, (std::vector<int>{1, 0}));
  // enemyID and enemyNum run in parallel: id 3 came twice and id 5 once.
  EXPECT_EQ(Data().enemyID, (std::vector<int>{3, 5}));
  EXPECT_EQ(Data().enemyNum, (std::vector<int>{2, 1}));
  // A wave that is not in the table empties all three lists, so no numbers of the previous wave
  // remain.
  Data().CreateWaveStatistic(1);
  EXPECT_TRUE(Data().usedGate.empty());
  EXPECT_TRUE(Data().enemyID.empty());
  EXPECT_TRUE(Data().enemyNum.empty());
}

TEST_F(GameDataTest, IconOfAGateIsItsFirstBossOrFlyer) {
  Data().AddEnemy(0, 0, 1, 2, 0);   // ordinary
  Data().AddEnemy(0, 1, 1, 14, 0);  // flyer
  Data().AddEnemy(0, 2, 1, 8, 0);   // boss
  Data().AddEnemy(0, 3, 1, 21, 1);  // boss
  Data().AddEnemy(0, 4, 1, 1, 2);
  // Row order decides, not rank: gate 0 meets the flyer 14 before the boss 8 and shows 1. Gate 1
  // has a boss and shows 2, while a gate with only ordinary enemies or none at all shows 0.
  EXPECT_EQ(Data().GetIconTypeEnemy(0), 1);
  EXPECT_EQ(Data().GetIconTypeEnemy(1), 2);
  EXPECT_EQ(Data().GetIconTypeEnemy(2), 0);
  EXPECT_EQ(Data().GetIconTypeEnemy(5), 0);
}

TEST_F(GameDataTest, StrayRowsAreDroppedNotStored) {
  // Waves must be opened without a gap, so wave 1 is refused while the table is empty. Ids must
  // stay below kEnemyKinds. Each refusal logs one error and leaves the table as it was.
  Data().AddEnemy(1, 0, 1, 2, 0);             // skips wave 0
  Data().AddEnemy(0, 0, 1, kEnemyKinds, 0);  // beyond the enemy table
  EXPECT_EQ(Data().TotalWave, 0);
  EXPECT_TRUE(Data().enemyWaves.empty());
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "entry dropped"), 2);
}

TEST_F(GameDataTest, TowerLocksMatchAllThreeValues) {
  Data().AddLockTower(TowerInfo(0, 3, 1));
  EXPECT_TRUE(Data().CheckTowerLock(0, 3, 1));
  EXPECT_FALSE(Data().CheckTowerLock(0, 3, 0));
  EXPECT_FALSE(Data().CheckTowerLock(1, 3, 1));
}

TEST_F(GameDataTest, ResetGivesAFreshStateAndTheReaderFollows) {
  Data().AddEnemy(0, 0, 1, 2, 0);
  EXPECT_EQ(ReadMapData::Instance().Target(), &Data());
  GameData::Reset();
  // After a reset the reader has no target until the state is next used, here by Data() on the
  // following line.
  EXPECT_EQ(ReadMapData::Instance().Target(), nullptr);
  EXPECT_EQ(Data().TotalWave, 0);
  EXPECT_EQ(ReadMapData::Instance().Target(), &Data());
}

TEST_F(GameDataTest, SpawnEntryTexts) {
  // The fifth value, 0.2, appears in neither text.
  const Gameplay::EnemySpawnInfo e(4, 2.5f, 3, 1, 0.2f);
  EXPECT_EQ(e.ToString(), "no: 4, time: 2.5, id: 3, gate: 1,");
  EXPECT_EQ(e.ToJson(), "{\"n\":4,\"t\":2.5,\"i\":3,\"g\":1}");
}

}  // namespace
