/*
 * Feeds short csv texts to ReadMapData and compares the calls it makes on its target, in order,
 * with an expected list. The fixture plugs one recording battle state in twice: as the reader's
 * target and as a listener of FinishReadingMapData, so a test sees both what was written and
 * whether the finish event was raised. The reader is a shared instance, which is why the fixture
 * resets it before and after each test. A refused file has to leave nothing but "clear" in the
 * record, and its cause is read from LastError.
 */
#include "game/config/loading/ReadMapData.h"

#include "ConfigTestSupport.h"
#include "engine/text/Format.h"
#include "game/foundation/events/EventManager.h"

namespace {

// A battle state that records every call the reader makes, in order.
class RecordingBattleState : public Gameplay::IMapDataTarget {
 public:
  // One string per call, so a single vector comparison checks values and order together.
  std::vector<std::string> calls;
  // Tests that leave this at 0 still get their gate 1 rows through, so a count of 0 puts no bound
  // on gates.
  int gates = 0;
  int readDone = 0;

  void ClearListEnemy() override { calls.push_back("clear"); }
  void SetStartGold(int v) override { calls.push_back("gold " + std::to_string(v)); }
  void SetTotalHealth(int v) override { calls.push_back("health " + std::to_string(v)); }
  void SetTimeShowButtonNextWave(int v) override { calls.push_back("button " + std::to_string(v)); }
  void SetTimeAutoNextWave(int v) override { calls.push_back("auto " + std::to_string(v)); }
  void SetRate3Star(int v) override { calls.push_back("rate3 " + std::to_string(v)); }
  void SetRate2Star(int v) override { calls.push_back("rate2 " + std::to_string(v)); }
  void AddLockTower(const TowerInfo& t) override {
    calls.push_back("lock " + std::to_string(t.id) + "_" + std::to_string(t.level) + "_" + std::to_string(t.branch));
  }
  void AddEnemy(int wave, int number, float delay, int enemyId, int gate, float increment, float move) override {
    calls.push_back(*engine::Format("enemy w{0} n{1} t{2} id{3} g{4} +{5} +{6}",
                                    {wave, number, delay, enemyId, gate, increment, move}));
  }
  int GateCount() const override { return gates; }
  // Not part of the target interface; it runs only through the event subscription made by the
  // fixture.
  void OnRead() { ++readDone; }
};

class ReadMapDataTest : public ConfigTest {
 protected:
  ReadMapDataTest() {
    // Resetting has to come before SetTarget. One test below shrinks the limits while others
    // expect the limit of 10000 waves, so state must not pass from test to test.
    ReadMapData::Reset();
    ReadMapData::Instance().SetTarget(&state_);
    EventManager::FinishReadingMapData.Add(&state_, &RecordingBattleState::OnRead);
    // Makes enemy ids 0 to 9 valid; the cases below use 10 and 99 as ids outside the table.
    Store().configGuide.MaxNumberEnemy = 10;
  }
  ~ReadMapDataTest() override {
    // The event and the reader were both given the address of state_. This body runs before the
    // members are destroyed, so both are detached while state_ still exists.
    EventManager::FinishReadingMapData.Remove(&state_, &RecordingBattleState::OnRead);
    ReadMapData::Reset();
  }

  // The asset name matters: messages start with it, and several tests compare them as "map.csv row
  // N" or, for the tournament form, "endless.csv row N".
  bool ReadBasic(std::string_view text) { return ReadMapData::Instance().StartReadMap(MakeTextAsset("map.csv", text)); }
  bool ReadTournament(std::string_view text) {
    return ReadMapData::Instance().ReadMapTournament(MakeTextAsset("endless.csv", text));
  }

  RecordingBattleState state_;
};

constexpr const char* kBasicHeader =
    "gold;health;time_show_button_next;time_auto_next_wave;rate_3_star;rate_2_star;tower_lock;wave;no;time;enemy_id;gate\n";

TEST_F(ReadMapDataTest, BasicFormWritesSettingsLockedTowersAndEveryRow) {
  // The first data row carries the settings and a spawn at once. In later rows the "x" only keeps
  // the first cell from being empty, since a row with an empty first cell is skipped. The lock
  // cell splits at @ into id_level_branch parts, and the empty parts between and after the
  // separators give no lock.
  ASSERT_TRUE(ReadBasic(std::string(kBasicHeader) +
                        "250;20;10;30;18;10;1_2_0@@3_1_1@;0;0;1.5;2;0\n"
                        ";;;;;;;0;1;2;3;1\n"  // empty first cell: skipped
                        "x;;;;;;;1;0;0.5;4;1\n"
                        "x;;;;;;;0;2;3;1;0\n"));
  // Entries come out in file order, not sorted by wave: the last wave 0 row is accepted after wave
  // 1 and stays last. This form has no increment columns, so both increments are 0.
  const std::vector<std::string> expected = {
      "clear",   "gold 250", "health 20", "button 10", "auto 30", "rate3 18", "rate2 10", "lock 1_2_0", "lock 3_1_1",
      "enemy w0 n0 t1.5 id2 g0 +0 +0", "enemy w1 n0 t0.5 id4 g1 +0 +0", "enemy w0 n2 t3 id1 g0 +0 +0",
  };
  EXPECT_EQ(state_.calls, expected);
  EXPECT_EQ(state_.readDone, 1);
  EXPECT_TRUE(ReadMapData::Instance().LastError().empty());
}

TEST_F(ReadMapDataTest, OneRowFileGivesTheSettingsAndOneEntryAndNoLocks) {
  ASSERT_TRUE(ReadBasic(std::string(kBasicHeader) + "100;10;5;20;15;8;;0;0;0;0;0"));
  // One clear, six settings and one enemy make 8; the empty lock cell adds nothing. The text also
  // ends without a line break, so the last row must be read without one.
  EXPECT_EQ(state_.calls.size(), 8u);
  EXPECT_EQ(state_.calls.back(), "enemy w0 n0 t0 id0 g0 +0 +0");
}

TEST_F(ReadMapDataTest, BadSpawnRowsAreDroppedWithALogLine) {
  // With two gates only 0 and 1 are valid, so gate 2 is the first one refused.
  state_.gates = 2;
  ASSERT_TRUE(ReadBasic(std::string(kBasicHeader) +
                        "100;10;5;20;15;8;;0;0;0;0;0\n"
                        "x;;;;;;;0;1;0;10;0\n"    // enemy id beyond the enemy table
                        "x;;;;;;;0;2;0;1;2\n"     // gate beyond the map's gates
                        "x;;;;;;;0;3;soon;1;0\n"  // not a number
                        "x;;;;;;;0;4;1;1;1\n"));
  // The first and last rows survive. The last has no 4 after 1 to 3 were dropped, so gaps within a
  // wave do not fail the file, unlike gaps between waves.
  EXPECT_EQ(std::count_if(state_.calls.begin(), state_.calls.end(), [](auto& c) { return c.starts_with("enemy"); }), 2);
  EXPECT_TRUE(Logged("enemy id 10 is outside the enemy table, row dropped", engine::LogLevel::Error));
  EXPECT_TRUE(Logged("gate 2 is not a gate of the map, row dropped", engine::LogLevel::Error));
  // Rows are counted from 1 with the header included, so the fourth data row is row 5.
  EXPECT_TRUE(Logged("map.csv row 5 column time: \"soon\" is not a number", engine::LogLevel::Error));
}

// The name does double duty: it becomes the test's name, and the prefix "Tournament" selects the
// tournament reader. The reason need only be a part of LastError.
struct RejectCase {
  const char* name;
  std::string text;
  const char* reason;
};

class RejectedMapTest : public ReadMapDataTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(RejectedMapTest, LeavesTheBattleStateClearedAndRaisesNothing) {
  const RejectCase& c = GetParam();
  const bool tournament = std::string_view(c.name).starts_with("Tournament");
  EXPECT_FALSE(tournament ? ReadTournament(c.text) : ReadBasic(c.text));
  // The old enemy list is cleared even for a refused file, but no setting may follow, so the
  // reader has to accept the whole file before it writes the first one.
  EXPECT_EQ(state_.calls, std::vector<std::string>{"clear"});
  EXPECT_EQ(state_.readDone, 0);
  EXPECT_NE(ReadMapData::Instance().LastError().find(c.reason), std::string::npos) << ReadMapData::Instance().LastError();
}

constexpr const char* kEndlessHeader =
    "gold;health;time_show_button_next;time_auto_next_wave;wave;no;time;enemy_id;gate;increment;move_increment;loop\n";

// NoValidWave loses its only row to enemy id 99, which leaves no wave at all. TournamentEmptyWave
// starts at wave 1, so wave 0 is the one reported. Waves count from 0, so with a limit of 10000
// the last valid one is 9999 and 10000 is already refused; 2147483647, the largest 32-bit int,
// checks that a loop row is stopped as well.
INSTANTIATE_TEST_SUITE_P(
    Files, RejectedMapTest,
    ::testing::Values(
        RejectCase{"HeaderOnly", kBasicHeader, "has no rows"},
        RejectCase{"GapInWaves", std::string(kBasicHeader) + "1;1;1;1;1;1;;0;0;0;0;0\nx;;;;;;;2;0;0;0;0",
                   "wave 2 follows wave 0"},
        RejectCase{"NoLockColumn",
                   "gold;health;time_show_button_next;time_auto_next_wave;rate_3_star;rate_2_star;wave;no;time;enemy_id;gate\n"
                   "1;1;1;1;1;1;0;0;0;0;0",
                   "column tower_lock: missing"},
        RejectCase{"NoValidWave", std::string(kBasicHeader) + "1;1;1;1;1;1;;0;0;0;99;0", "has no wave"},
        RejectCase{"TournamentLoopLeavesAGap", std::string(kEndlessHeader) + "1;1;1;1;0;0;0;0;0;;;\nx;;;;1;0;0;0;0;;;\nx;;;;5;0;0;0;0;;;0",
                   "wave 5 follows wave 1"},
        RejectCase{"TournamentEmptyWave", std::string(kEndlessHeader) + "1;1;1;1;1;0;0;0;0;;;", "wave 0 is empty"},
        RejectCase{"TournamentLoopBeyondTheWaveLimit",
                   std::string(kEndlessHeader) + "1;1;1;1;0;0;0;0;0;;;\nx;;;;2147483647;0;0;0;0;;;0",
                   "endless.csv row 3: wave 2147483647 is beyond the limit of 10000 waves"},
        RejectCase{"TournamentSpawnBeyondTheWaveLimit",
                   std::string(kEndlessHeader) + "1;1;1;1;0;0;0;0;0;;;\nx;;;;10000;0;0;0;0;;;",
                   "endless.csv row 3: wave 10000 is beyond the limit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadMapDataTest, TournamentFormCopiesLoopedWavesWithTheirIncrements) {
  ASSERT_TRUE(ReadTournament(std::string(kEndlessHeader) +
                             "300;20;10;25;0;0;1;3;0;;;\n"
                             "x;;;;0;1;2;4;1;;;\n"
                             "x;;;;1;0;1;5;0;10;;\n"  // increment from here on
                             "x;;;;2;0;0;0;0;20;5;0\n"  // wave 2 repeats wave 0
                             "x;;;;3;0;0;0;0;;;1\n"     // wave 3 repeats wave 1, keeping the increments
                             "x;;;;4;0;3;6;1;;;\n"));   // a last wave of one row
  // Increments are percentages in the file and fractions in the calls: 20 becomes 0.2 and 5
  // becomes 0.05. An empty cell keeps the value in force, so waves 3 and 4 still have 0.2 and
  // 0.05. A loop row takes number, time, enemy and gate from the source wave but uses the current
  // increments: wave 3 copies wave 1 with 0.2, not with its original 0.1.
  const std::vector<std::string> expected = {
      "clear", "gold 300", "health 20", "button 10", "auto 25",
      "enemy w0 n0 t1 id3 g0 +0 +0", "enemy w0 n1 t2 id4 g1 +0 +0",
      "enemy w1 n0 t1 id5 g0 +0.1 +0",
      "enemy w2 n0 t1 id3 g0 +0.2 +0.05", "enemy w2 n1 t2 id4 g1 +0.2 +0.05",
      "enemy w3 n0 t1 id5 g0 +0.2 +0.05",
      "enemy w4 n0 t3 id6 g1 +0.2 +0.05",
  };
  EXPECT_EQ(state_.calls, expected);
  EXPECT_EQ(state_.readDone, 1);
}

TEST_F(ReadMapDataTest, TournamentLoopMayRepeatTheWaveWrittenJustBefore) {
  ASSERT_TRUE(ReadTournament(std::string(kEndlessHeader) +
                             "300;20;10;25;0;0;1;3;0;;;\n"
                             "x;;;;1;0;2;4;1;;;\n"
                             "x;;;;2;0;0;0;0;10;;1\n"    // wave 2 repeats wave 1, pending until now
                             "x;;;;3;0;0;0;0;20;;2\n"));  // and wave 3 the copy just made
  // The increment of a copy replaces that of its source: wave 3 copies wave 2, which had 0.1, and
  // gets 0.2 rather than 0.3.
  const std::vector<std::string> expected = {
      "clear", "gold 300", "health 20", "button 10", "auto 25",
      "enemy w0 n0 t1 id3 g0 +0 +0", "enemy w1 n0 t2 id4 g1 +0 +0",
      "enemy w2 n0 t2 id4 g1 +0.1 +0", "enemy w3 n0 t2 id4 g1 +0.2 +0",
  };
  EXPECT_EQ(state_.calls, expected);
}

// Loop rows multiply entries: the limits refuse a file before it grows, naming it.
TEST_F(ReadMapDataTest, FilesBeyondTheEntryLimitsAreRefused) {
  struct Case {
    // In order: the number of waves, the entries in one wave, and the entries in all.
    ReadMapData::Limits limits;
    const char* reason;
  };
  // Wave 0 has three entries, and the two loop rows copy them into waves 1 and 2, so five data
  // rows grow to nine entries.
  const std::string endless = std::string(kEndlessHeader) +
                              "300;20;10;25;0;0;1;3;0;;;\n"
                              "x;;;;0;1;1;3;0;;;\n"
                              "x;;;;0;2;1;3;0;;;\n"
                              "x;;;;1;0;0;0;0;;;0\n"
                              "x;;;;2;0;0;0;0;;;1\n";
  // Row 4 brings the third entry of wave 0. Row 6 would raise the total from 6 to 9, past 8, and
  // in the last case it names wave 2 where only waves 0 and 1 are allowed.
  const Case cases[] = {
      {{10, 2, 100}, "endless.csv row 4: wave 0 has more than 2 entries"},
      {{10, 3, 8}, "endless.csv row 6: more than 8 entries in all"},
      {{2, 3, 100}, "endless.csv row 6: wave 2 is beyond the limit of 2 waves"},
  };
  for (const Case& c : cases) {
    // The recorder keeps adding across reads, so without this the second case would find two
    // "clear" entries.
    state_.calls.clear();
    ReadMapData::Instance().SetLimits(c.limits);
    EXPECT_FALSE(ReadTournament(endless)) << c.reason;
    EXPECT_EQ(ReadMapData::Instance().LastError(), c.reason);
    EXPECT_EQ(state_.calls, std::vector<std::string>{"clear"});
  }
  // The limits are inclusive: exactly 3 entries in a wave and 9 in all still pass.
  ReadMapData::Instance().SetLimits({10, 3, 9});
  EXPECT_TRUE(ReadTournament(endless)) << ReadMapData::Instance().LastError();
  ReadMapData::Instance().SetLimits({3, 2, 100});
  EXPECT_FALSE(ReadBasic(std::string(kBasicHeader) + "1;1;1;1;1;1;;0;0;0;0;0\nx;;;;;;;0;1;0;0;0\nx;;;;;;;0;2;0;0;0"));
  EXPECT_EQ(ReadMapData::Instance().LastError(), "map.csv row 4: wave 0 has more than 2 entries");
}

TEST_F(ReadMapDataTest, TournamentRowsWithoutLoopCellOrWithAnUnknownSourceAreDropped) {
  // An empty loop cell marks an ordinary spawn row, while a row that ends before that cell is
  // dropped. The last row then supplies wave 1, so the dropped loop row leaves no gap and the file
  // is still accepted.
  ASSERT_TRUE(ReadTournament(std::string(kEndlessHeader) +
                             "300;20;10;25;0;0;1;3;0;;;\n"
                             "x;;;;0;1;1;3;0\n"        // cut short before loop
                             "x;;;;1;0;0;0;0;;;7\n"    // wave 7 was never stored
                             "x;;;;1;0;1;2;0;;;\n"));
  EXPECT_EQ(std::count_if(state_.calls.begin(), state_.calls.end(), [](auto& c) { return c.starts_with("enemy"); }), 2);
  EXPECT_TRUE(Logged("endless.csv row 3: no loop cell, row dropped"));
  EXPECT_TRUE(Logged("names wave 7, which is not stored yet"));
}

TEST_F(ReadMapDataTest, MapsByIdComeFromTheStoreLists) {
  // A map id is a position in the list, so one asset makes 0 valid and 1 unknown. Tournament maps
  // have a list of their own, which is why tournament map 0 is not found.
  Store().map_data = {MakeTextAsset("m0", std::string(kBasicHeader) + "7;1;1;1;1;1;;0;0;0;0;0")};
  EXPECT_TRUE(ReadMapData::Instance().StartReadMap(0));
  EXPECT_EQ(state_.calls[1], "gold 7");
  EXPECT_FALSE(ReadMapData::Instance().StartReadMap(1));
  EXPECT_FALSE(ReadMapData::Instance().ReadMapTournament(0));
  EXPECT_EQ(ReadMapData::Instance().LastError(), "no tournament map 0");
}

}  // namespace
