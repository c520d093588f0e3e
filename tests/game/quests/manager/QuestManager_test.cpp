// The quest hub: the factory, the clean-up timer, achievements, the online
// event's daily step and the activity-day queries.
#include <gtest/gtest.h>

#include "QuestWorld.h"
#include "game/profile/sections/Money.h"

namespace {

// Adds a short battle of kills to the shared quest world; the tests of the online event build on
// this class too.
class QuestManagerTest : public QuestWorld {
 protected:
  // The finish event is needed for the kills to count, as a battle left early gives none. Clearing
  // the listeners afterwards lets battles be played one after another.
  static void KillBattle(int kills) {
    EventManager::OnStartGame();
    for (int i = 0; i < kills; ++i) EventManager::OnUnitKillAnEnemy(nullptr, nullptr);
    EventManager::OnFinishGame(true);
    EventManager::ResetDelegate();
  }
};

TEST_F(QuestManagerTest, TypeNoneIsLoggedAndSkipped) {
  Build("0;0;50;x;NONE;ENEMY;5;;5_gem;0\n1;0;50;x;PLAY;PLAY;5;;5_gem;0\n");
  EXPECT_EQ(manager_->mapQuest.size(), 1u);
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "[QuestType] questtype not found: NONE"), 1);
}

// Id 0 appears twice. The map keeps two entries, and the later quest takes the first position, not
// the end. The replaced one must also let go of its skill event, or it would be called after it
// was destroyed.
TEST_F(QuestManagerTest, ALaterRowOfAnIdReplacesTheEarlierInItsPlaceAndCleansIt) {
  Build("0;0;50;x;CAST;HERO;5;;5_gem;0\n1;0;50;x;PLAY;PLAY;5;;5_gem;0\n0;0;50;x;USE;ITEM;5;;5_gem;0\n");
  ASSERT_EQ(manager_->mapQuest.size(), 2u);
  EXPECT_EQ(manager_->mapQuest.All()[0]->questType, Quest::QUEST_TYPE::USE);
  EXPECT_EQ(EventManager::HeroSkill.Count(), 0u) << "the replaced quest listens no more";
}

// Removal has two stages: the list shown to the player skips a finished quest at once, while the
// map keeps the object until the timer runs.
TEST_F(QuestManagerTest, AFinishedQuestLeavesTheListAtOnceAndTheMapAtTheMinutelyCleanUp) {
  Build("0;0;50;x;CAST;HERO;1;;5_gem;0\n1;0;50;x;PLAY;PLAY;5;;5_gem;0\n");
  manager_->Init();  // a second run: still one timer
  Frame();
  EXPECT_EQ(Invoke::InvokeCallbackUtils::Instance->PendingCount(*manager_), 1u);
  // The quest has a single level with target 1, so a count of 1 that is already received leaves no
  // next level, and binding to this record finishes the quest.
  Record(0).Count = 1;
  Record(0).SetReceived();
  Normal(0).SetData(&Record(0));  // claimed at its last level
  EXPECT_TRUE(Normal(0).isFinishAll);
  EXPECT_EQ(manager_->GetQuests().size(), 1u);
  EXPECT_EQ(manager_->mapQuest.size(), 2u);
  // 590 frames of 0.1 seconds are 59 seconds, just short of the minute. The 20 frames after them
  // carry the clock past it.
  for (int i = 0; i < 59 * 10; ++i) Frame(0.1);
  EXPECT_EQ(manager_->mapQuest.size(), 2u);
  for (int i = 0; i < 20; ++i) Frame(0.1);
  EXPECT_EQ(manager_->mapQuest.size(), 1u);
}

TEST_F(QuestManagerTest, ALanguageChangeLeavesQuestsWithoutARecordAlone) {
  // Set before Build, because it limits the saved records to one: quest 0 gets a record and quest
  // 1 does not.
  Data::BaseData::Instance().configQuest.MaxNumberQuest = 1;
  Build("0;0;50;row zero;PLAY;PLAY;5;;5_gem;0\n1;0;50;row one;PLAY;PLAY;5;;5_gem;0\n");
  Frame();
  // A marker text: if the language change rewrote this quest, the marker would be gone.
  Normal(1).description = "kept";
  EventManager::OnLanguageChange.Invoke();
  EXPECT_EQ(Normal(1).description, "kept");
  EXPECT_NE(Normal(0).description, "row zero");
}

// The platform's progress is the starting point and only the rise above it is sent. Sending the
// whole count would credit the first 4 kills twice.
TEST_F(QuestManagerTest, AchievementsStartFromThePlatformAndReportOnlyTheRise) {
  SetTable(LocalDataType::QuestAchievement,
           "0;0;50;slayer;KILL;ENEMY;10;;5_gem;0\n1;0;50;reached;PLAY;PLAY;3;;5_gem;0\n"
           "2;0;50;unlocked;PLAY;PLAY;3;;5_gem;0\n3;0;50;unknown;PLAY;PLAY;3;;5_gem;0\n");
  // Each entry holds whether it is unlocked and the steps so far. 4 of 10 goes on from 4, and 3 of
  // 3 still locked is unlocked while building. One already unlocked and one the platform does not
  // know get no quest.
  achievements_.list = {{"slayer", {false, 4}}, {"reached", {false, 3}}, {"unlocked", {true, 0}}};
  Build("");
  manager_->ReadAchievementData();
  EXPECT_EQ(achievements_.unlocked, std::vector<std::string>{"reached"}) << "reached while built";
  EXPECT_TRUE(achievements_.steps.empty()) << "nothing handed over while building";
  ASSERT_NE(manager_->mapAchievement.Find(0), nullptr);
  EXPECT_EQ(manager_->mapAchievement.Find(0)->currentCount(), 4);
  EXPECT_EQ(manager_->mapAchievement.Find(2), nullptr);
  EXPECT_EQ(manager_->mapAchievement.Find(3), nullptr);
  // Three battles of one kill each bring the count from 4 to 7, so 3 steps have been handed over
  // in all.
  for (int kills : {1, 1, 1}) KillBattle(kills);  // counts 5, 6, 7
  EXPECT_EQ(achievements_.steps["slayer"], 3);
  // Five more kills make 12, which passes the target of 10 and unlocks the achievement. The steps
  // are not cut off at the target: 12 less 4 gives 8.
  KillBattle(5);
  EXPECT_EQ(achievements_.steps["slayer"], 8) << "the count 12 less the 4 the platform had";
  EXPECT_EQ(achievements_.unlocked.back(), "slayer");
  EXPECT_TRUE(manager_->mapAchievement.Find(0)->isFinishAll);
}

// ---- the online event ----

class OnlineStepTest : public QuestManagerTest {
 protected:
  // Rows 0 to 2 are daily steps of 3 seconds each. Row 3 has the target QUEST instead of TIME: it
  // counts check-ins and is never a step itself.
  void SetUp() override {
    SetTable(LocalDataType::ONLINE_EVENT_QUEST,
             "0;0;10;a;ONLINE;TIME;3;;;0\n1;0;9;b;ONLINE;TIME;3;;;0\n2;0;8;c;ONLINE;TIME;3;;;0\n"
             "3;0;7;v;ONLINE;QUEST;2;;;0\n");
    SetGifts(LocalDataType::ONLINE_EVENT_GIFT, {1, 2, 3, 4});
    // One record for each of the four rows, set before Build, which makes the quests.
    Data::BaseData::Instance().configQuest.maxNumberOnlineQuest = 4;
    Build("");
    Frame();
  }
  // For ids 0 to 3 only, since the result is used without a check.
  Quest::BaseQuest& Step(int id) { return *manager_->mapOnlineEvent.Find(id); }
  // Each post stands for one second online. The clock itself does not move, so the day changes
  // only through Advance.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) Post(EventID::NEXT_ONLINE_SECOND);
  }
  int64_t Today() const { return TimeManager::Instance().NowInDays(); }
};

// One step runs a day. The step and the day it was checked in are saved together, which is how a
// second call on the same day knows to start nothing, even though step 0 is complete.
TEST_F(OnlineStepTest, StepZeroFirstTheNextOnlyOnALaterDayAndFromZero) {
  manager_->UpdateEventQuestData();
  EXPECT_EQ(Events().GetOnlineEventQuest(), 0);
  EXPECT_EQ(Events().GetCheckInDayOnlineEvent(), Today());
  // Five seconds for a target of three: the two left over are dropped and not carried into step 1.
  Seconds(5);
  EXPECT_EQ(Step(0).currentCount(), 3) << "stops counting at its target";
  EXPECT_EQ(Step(3).currentCount(), 1) << "the counter took the check-in";
  manager_->UpdateEventQuestData();  // the same day: nothing new starts
  Seconds(2);
  EXPECT_EQ(Step(1).currentCount(), 0);
  Record(0);  // the quest records are untouched by the events
  // The clock moves before the new-day event, because the handler compares the current day with
  // the saved one; in the other order it would still see the old day.
  Advance(86400);
  EventManager::NewDay();
  Seconds(1);
  EXPECT_EQ(Step(1).currentCount(), 1);
  EXPECT_EQ(Events().GetOnlineEventQuest(), 1);
  // The same day again (a restart of the game): it resumes where it was.
  manager_->Init();
  manager_->UpdateEventQuestData();
  Seconds(1);
  EXPECT_EQ(Step(1).currentCount(), 2);
  // A step left unfinished restarts from 0 the next day.
  Advance(86400);
  // Step 1 stood at 2 of 3. Being unfinished, it starts over and does not give way to step 2.
  EventManager::NewDay();
  EXPECT_EQ(Step(1).currentCount(), 0);
}

// The quests point at records in the profile, so a restore or a reload makes them bind again. The
// day's step must then still be the running one and go on from its saved count.
TEST_F(OnlineStepTest, AProfileReloadedOrRestoredKeepsTheDaysStepCounting) {
  // Not bound before the first fetch: the set is built idle.
  manager_->Init();
  // No step runs before the first fetch, so this second is lost by design.
  Seconds(1);
  EXPECT_EQ(Step(0).currentCount(), 0);
  manager_->UpdateEventQuestData();
  Seconds(1);
  ASSERT_EQ(Step(0).currentCount(), 1);
  struct Case {
    const char* name;
    std::function<void()> reload;
  };
  const Case cases[] = {
      {"a restore", [] { EventManager::OnRestoreData.Invoke(); }},
      {"a profile read again", [this] {
         // Saved first, since reading the profile again drops whatever is only in memory.
         Events().SaveData();
         User().ReloadFromStore();
         Seconds(1);  // the quests notice their records are old, and drop this second
         Frame();
         Frame();
       }},
  };
  // Carried from case to case: it starts at 1 and each case adds one counted second, so the second
  // case expects 3 at its end.
  int expected = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.reload();
    EXPECT_EQ(Step(0).currentCount(), expected) << "bound to the saved record";
    Seconds(1);
    EXPECT_EQ(Step(0).currentCount(), ++expected) << "the step still counts";
    EXPECT_EQ(Events().OnlineEvent().Quest()[0].Count, expected);
  }
}

TEST_F(OnlineStepTest, TheCounterIsNoStepAndCompletesOnlyForVip) {
  // The count of 5 is well above the target of 2, so only the missing VIP level holds the counter
  // back.
  Events().OnlineEvent().Quest()[3].Count = 5;
  manager_->UpdateEventQuestData();
  EXPECT_EQ(Events().GetOnlineEventQuest(), 0) << "the counter's count makes no step complete";
  EXPECT_FALSE(Step(3).IsComplete());
  EXPECT_EQ(manager_->GetCountOnlineEventCanReceive(), 0);
  // The VIP level is looked up at each question, so the answer changes without building the quests
  // again.
  User().MoneyData().SetVip(1);
  EXPECT_TRUE(Step(3).IsComplete());
  EXPECT_EQ(manager_->GetCountOnlineEventCanReceive(), 1);
}

// The saved progress belongs to one event id. A different id wipes the steps, the check-in counter
// and the current step, even though step 0 was already finished.
TEST_F(OnlineStepTest, ANewEventIdResetsEveryStep) {
  // The event runs from just before the test's start time until 1000 seconds after it.
  GameEvent::EventDataParse first{"e1", 2, "", "", ProfileTest::kNow - 10, ProfileTest::kNow + 1000};
  std::vector<GameEvent::EventDataParse> list{first};
  GameEvent::EventService::Instance().UpdateAllEvent(&list);
  Seconds(3);
  Advance(86400);
  EventManager::NewDay();
  Seconds(1);
  EXPECT_EQ(Step(1).currentCount(), 1);
  list[0].id = "e2";
  // The clock has moved by 86400 seconds, past the first end, so the new event needs a later end
  // to be running now.
  list[0].event_end = ProfileTest::kNow + 200000;
  GameEvent::EventService::Instance().UpdateAllEvent(&list);
  EXPECT_EQ(Step(0).currentCount(), 0);
  EXPECT_EQ(Step(1).currentCount(), 0);
  EXPECT_EQ(Step(3).currentCount(), 0);
  EXPECT_EQ(Events().GetOnlineEventQuest(), 0);
  Seconds(1);
  EXPECT_EQ(Step(0).currentCount(), 1) << "step 0 runs at once";
}

// ---- activity days ----

TEST_F(QuestManagerTest, ActivityDaysCountAnEmptyOpenDayAndNeverADayWithAMissingQuest) {
  // Rows of this table start with one field more, the item id, which is why it brings its own
  // header line.
  const std::string header = "item_id;id;quantity;order;description;type;target;count;victim;reward;loop\n";
  TableRows rows = Rows(header + "0;0;0;10;a;PLAY;PLAY;1;;;0\n2;1;0;10;b;NONE;PLAY;1;;;0\n");
  // Three days: day 0 has one quest, day 1 none at all, and day 2 only a quest of type NONE, which
  // is skipped when the quests are made.
  std::vector<std::shared_ptr<LocalData::ActivityGiftQuestItemData>> days(3);
  for (auto& day : days) day = std::make_shared<LocalData::ActivityGiftQuestItemData>();
  days[0]->AddData(rows[0]);
  days[2]->AddData(rows[1]);
  Data::BaseData::Instance().SetLocalData(MakeLocalTable(days), LocalDataType::ACTIVITY_EVENT_QUEST);
  SetGifts(LocalDataType::ACTIVITY_EVENT_GIFT, {1, 2, 3});
  Data::BaseData::Instance().configQuest.MaxNumberActivityGiftQuest = 2;
  Build("");
  EXPECT_EQ(manager_->GetCountActivityEventCanReceive(), 1) << "only the empty day";
  // The two queries differ for the empty day: it is in the count above, yet asked for by itself it
  // cannot be received.
  EXPECT_FALSE(manager_->ActivityEventCheckCanReceive(1));
  // One finished game completes the quest of day 0, which has target 1, so that day joins the
  // empty one in the count.
  EventManager::OnFinishGame(true);
  EXPECT_EQ(manager_->GetCountActivityEventCanReceive(), 2);
  EXPECT_TRUE(manager_->ActivityEventCheckComplete(0));
  // The table names a quest for this day but none was made. Treating the missing quest as done
  // would give the day's gift away.
  EXPECT_FALSE(manager_->ActivityEventCheckComplete(2));
  EXPECT_FALSE(manager_->ActivityEventCheckComplete(7)) << "outside the table";
}

TEST_F(QuestManagerTest, AGiftTableShorterThanItsQuestsIsLoggedOnceAndPaysNothing) {
  SetTable(LocalDataType::CHALLENGE_SEVEN_QUEST, "0;0;10;a;SPENT;GEM;1;;;0\n1;0;9;b;SPENT;GEM;2;;;0\n2;0;9;c;SPENT;GEM;3;;;0\n");
  // One gift row for three quests, so quests 1 and 2 find none. They are still built, with an
  // empty gift list, and share one log line.
  SetGifts(LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT, {7});
  Build("");
  auto quests = manager_->GetChallengeSeventEventQuests();
  ASSERT_EQ(quests.size(), 3u);
  EXPECT_EQ(quests[0]->gifts().size(), 1u);
  EXPECT_TRUE(quests[1]->gifts().empty());
  EXPECT_TRUE(quests[2]->gifts().empty());
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "gift table has no row"), 1);
}

}  // namespace

namespace {

// A reload replaces the record objects while the quests still point at the old ones. Until they
// are built again, their events must be dropped and not written.
TEST_F(QuestManagerTest, AProfileReadAgainIsNeverWrittenThroughOldRecordsAndTheQuestsAreBuiltAgain) {
  Build("0;0;50;x;KILL;ENEMY;50;;5_gem;0\n");
  Record(0).Count = 3;
  // Binds the quest to the count of 3 just set, so it agrees with the record before both are
  // saved.
  manager_->Init();
  User().QuestData().SaveData();
  User().ReloadFromStore();  // what a refused claim does: every record is a new object
  KillBattle(2);              // under ASan, a write through an old record fails here
  // The two kills are lost: the count read back is 3, not 5.
  EXPECT_EQ(Record(0).Count, 3);
  // The quests are not built again at once but in the frames that follow.
  Frame();
  Frame();
  EXPECT_EQ(Normal(0).currentCount(), 3) << "built again on the records read back";
  KillBattle(2);
  // 3 read back plus 2 new kills: the quest now writes to the new record.
  EXPECT_EQ(Record(0).Count, 5);
}

}  // namespace
