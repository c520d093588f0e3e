// The level machine: counting, reaching a target, claiming, advancing,
// looping and finishing for good, bound and unbound; bad rows.
#include <gtest/gtest.h>

#include "QuestWorld.h"

namespace {

using Quest::BaseQuest;

// One row of the table: the quest and its record before, one action, and what both must hold
// after. Rows are filled by position, so a field added in the middle shifts all of them. Claim
// rows leave value at 0, as it is read for SetCount alone.
struct MachineCase {
  const char* name;
  std::vector<int> counts;
  bool loop;
  bool bound;
  int level, count, receive;  // the record before
  enum Action { SetCount, Claim } action;
  int value;  // the count set
  int wantLevel, wantCount, wantReceive;
  bool wantFinished;
  int wantFinishCalls;
  bool wantCanReceive;
};

class BaseQuestTest : public QuestWorld {};

TEST_F(BaseQuestTest, LevelMachine) {
  // With counts {5, 10}, a claim at level 0 gives level 1, count 0 and Receive 0. At level 1, the
  // last, a looping quest stays there with count 0, while the other keeps count 10 and Receive 1
  // and is finished. A stored level of 7 is pulled back to 1.
  const MachineCase cases[] = {
      {"below the target", {5, 10}, false, true, 0, 0, 0, MachineCase::SetCount, 4, 0, 4, 0, false, 0, false},
      {"target reached", {5, 10}, false, true, 0, 0, 0, MachineCase::SetCount, 5, 0, 5, 0, false, 1, true},
      {"past the target", {5, 10}, false, true, 0, 0, 0, MachineCase::SetCount, 12, 0, 12, 0, false, 1, true},
      {"claim: next level from 0", {5, 10}, false, true, 0, 5, 0, MachineCase::Claim, 0, 1, 0, 0, false, 0, false},
      {"claim of a loop's last level", {5, 10}, true, true, 1, 10, 0, MachineCase::Claim, 0, 1, 0, 0, false, 0, false},
      {"claim of the last level", {5, 10}, false, true, 1, 10, 0, MachineCase::Claim, 0, 1, 10, 1, true, 0, false},
      {"next target of 0 is reached at once", {5, 0}, false, true, 0, 5, 0, MachineCase::Claim, 0, 1, 0, 0, false, 1, true},
      {"stored claimed at the target advances", {5, 10}, false, true, 0, 7, 1, MachineCase::Claim, 0, 1, 0, 0, false, 0, false},
      {"no record: a change at the target reports", {5}, false, false, 0, 0, 0, MachineCase::SetCount, 6, 0, 6, 0, false, 1, true},
      {"stored level past the row's end", {5, 10}, false, true, 7, 3, 0, MachineCase::SetCount, 4, 1, 4, 0, false, 0, false},
  };
  for (const MachineCase& c : cases) {
    SCOPED_TRACE(c.name);
    BaseQuest quest;
    quest.counts = c.counts;
    quest.loop = c.loop;
    quest.reward.resize(c.counts.size());
    int finishCalls = 0;
    quest.OnFinish = [&](BaseQuest&) { ++finishCalls; };
    Data::QuestItem record(0, 8);
    record.Level = c.level;
    record.Count = c.count;
    record.Receive = c.receive;
    // Bound before the action, so that the count set below has to reach the record through the
    // quest.
    if (c.bound && c.action == MachineCase::SetCount) quest.SetData(&record);
    // Drops any call made while binding; the wanted number covers the action alone.
    finishCalls = 0;
    if (c.action == MachineCase::SetCount) {
      quest.currentCount(c.value);
    } else {
      // The claim itself only marks the record; it is SetData on a marked record that advances the
      // level. A row with receive 1 comes marked already, like a save read back.
      if (c.receive == 0) record.SetReceived();
      quest.SetData(&record);
    }
    EXPECT_EQ(quest.level, c.wantLevel);
    EXPECT_EQ(quest.currentCount(), c.wantCount);
    if (c.bound) {
      EXPECT_EQ(record.Level, c.wantLevel);
      EXPECT_EQ(record.Count, c.wantCount);
      EXPECT_EQ(record.Receive, c.wantReceive);
    }
    EXPECT_EQ(quest.isFinishAll, c.wantFinished);
    EXPECT_EQ(finishCalls, c.wantFinishCalls);
    EXPECT_EQ(quest.CanReceive(), c.wantCanReceive);
    EXPECT_EQ(quest.IsCanReceive(), quest.CanReceive());
  }
}

TEST_F(BaseQuestTest, AnUnboundQuestReportsEveryFurtherChangeAtItsTarget) {
  BaseQuest quest;
  quest.counts = {3};
  quest.reward.resize(1);
  int finishes = 0;
  quest.OnFinish = [&](BaseQuest&) { ++finishes; };
  // The level stays at 0 without a claim, so 3, 4 and 5 each meet the target of 3 and each report.
  for (int v : {3, 4, 5}) quest.currentCount(v);
  EXPECT_EQ(finishes, 3);
  EXPECT_TRUE(quest.CanReceive());
}

TEST_F(BaseQuestTest, RowsWithFewerCountsOrRewardsThanLevelsCountAndPayNothing) {
  auto rows = QuestRows("0;0;1;x;KILL;ENEMY;;;5_gem;0\n1;0;1;x;KILL;ENEMY;5@10;;5_gem;0\n");
  BaseQuest noCounts;
  noCounts.SetLocalData(rows[0].get());
  // A missing target differs from a listed target of 0, which is reached at once: here even 100
  // completes nothing.
  noCounts.currentCount(100);
  EXPECT_EQ(noCounts.Count(), 0);
  EXPECT_FALSE(noCounts.IsComplete());
  EXPECT_FALSE(noCounts.CanReceive());

  BaseQuest shortRewards;
  shortRewards.SetLocalData(rows[1].get());
  Data::QuestItem record(1, 8);
  // The second of two levels, 5 and 10, in a row with one reward: level 1 has nothing to pay.
  record.Level = 1;
  shortRewards.SetData(&record);
  EXPECT_TRUE(shortRewards.gifts().empty());
  // Binding and asking for the gifts log one error between them, not one each.
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "[Quest] Quest 1 "), 1);
}

}  // namespace
