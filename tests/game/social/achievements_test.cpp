/*
 * Drives the achievement wrapper against the local games service and compares the wrapper's own
 * records with what the service received. A test calls the wrapper, pumps the answer queue, and
 * only then looks at the outcome. Records come from a load, so loading precedes adding steps, and
 * sending them also needs a signed-in player. Added steps stay pending until a successful answer
 * moves them into the confirmed count. The last test stands apart and compares two shipped data
 * files.
 */
#include <fstream>
#include <set>

#include "SocialFixture.h"
#include "game/social/DravAchievements.h"

namespace {

class AchievementsTest : public SocialFixture {
 protected:
  // The sign-in state is passed as a function, so the wrapper sees a sign-in that happens after it
  // was built.
  AchievementsTest()
      : achievements(&platform->gamesService, [this] { return platform->gamesService.IsSignedIn(); },
                     [this](const std::string& line) { serverLog.push_back(line); }) {}

  // The service is initialised and activated before it authenticates. The answer is queued, so the
  // player counts as signed in only after the Pump.
  void SignIn() {
    platform->gamesService.Initialize(true, false);
    platform->gamesService.Activate();
    platform->gamesService.Authenticate(nullptr);
    Pump();
  }
  void Load() {
    achievements.LoadAchievements(nullptr);
    Pump();
  }
  // at() throws for an id that was not loaded, where operator[] would quietly add an empty record
  // and hide the mistake.
  AchievementData& Record(const std::string& id) { return achievements.Achievements().at(id); }
  // The service's live list, which grows through the whole test and is not emptied by a flush.
  std::vector<std::pair<std::string, int>>& Sent() { return platform->gamesService.increments; }

  DravAchievementsAndroid achievements;
  std::vector<std::string> serverLog;
};

TEST_F(AchievementsTest, InitLoadsOnlyOutsideTestBuildsWithAchievementsOpen) {
  struct Case { bool isTest; bool open; bool loads; };
  const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
  for (const Case& c : cases) {
    lock.IsTest = c.isTest;
    lock.OpenAchievements = c.open;
    int rebuilt = 0;
    SocialHooks::readAchievementData = [&] { ++rebuilt; };
    // Without this the two records loaded by the first case would still be there when the later
    // cases expect none.
    achievements.Achievements().clear();
    achievements.Init();
    Pump();
    EXPECT_EQ(achievements.IsOpen, c.loads);
    EXPECT_EQ(rebuilt, c.loads ? 1 : 0);
    EXPECT_EQ(achievements.Achievements().size(), c.loads ? 2u : 0u);
  }
}

TEST_F(AchievementsTest, LoadedPercentageIsTruncatedAndLogged) {
  platform->gamesService.SetAchievement({"ach_a", 37.9, false, "2026-12-01T10:00:00Z"});
  Load();
  // The record keeps whole steps, 37 out of 37.9, while the log line below shows the value as the
  // service gave it.
  EXPECT_EQ(Record("ach_a").step, 37);
  EXPECT_EQ(Record("ach_a").pendingSteps, 0);
  EXPECT_EQ(CountLines("\tach_a 37.9 False 2026-12-01T10:00:00Z\n"), 1);
}

TEST_F(AchievementsTest, AddedStepsFlushOnceAndOnlyWhatWasAdded) {
  platform->gamesService.SetAchievement({"ach_b", 40, false, ""});
  SignIn();
  Load();
  for (int steps : {2, 3, 5}) achievements.IncrementAchievement("ach_a", steps);
  achievements.IncrementAchievement("ach_b", 5);
  // 2 + 3 + 5 pending steps on top of a loaded step of 0.
  EXPECT_EQ(Record("ach_a").Progress(), 10);
  EXPECT_TRUE(Sent().empty()) << "increments wait for the flush";

  achievements.FlushAchievements();
  achievements.FlushAchievements();  // a second press before the answer sends nothing again
  Pump();
  // The service already holds ach_b's 40: only the 5 added since go out.
  EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, int>>{{"ach_a", 10}, {"ach_b", 5}}));
  EXPECT_EQ(Record("ach_a").pendingSteps, 0);
  EXPECT_EQ(Record("ach_a").step, 10);
  // Index 1 is ach_b, following the id order in the fixture's settings: 40 held by the service
  // plus 5 sent.
  EXPECT_EQ(platform->gamesService.achievements()[1].percentCompleted, 45);

  achievements.FlushAchievements();
  Pump();
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(AchievementsTest, FailedFlushKeepsTheStepsForTheNextOne) {
  SignIn();
  Load();
  achievements.IncrementAchievement("ach_a", 4);
  platform->gamesService.reportSucceeds = false;
  achievements.FlushAchievements();
  Pump();
  EXPECT_EQ(Record("ach_a").pendingSteps, 4);
  platform->gamesService.reportSucceeds = true;
  achievements.FlushAchievements();
  Pump();
  // back() looks at the latest send only, so the check holds whether or not the service listed the
  // refused one.
  EXPECT_EQ(Sent().back(), (std::pair<std::string, int>{"ach_a", 4}));
  EXPECT_EQ(Record("ach_a").pendingSteps, 0);
  // 4 and not 8: the refused attempt added nothing at the service.
  EXPECT_EQ(platform->gamesService.achievements()[0].percentCompleted, 4);
}

TEST_F(AchievementsTest, FlushSkipsUnlockedRecordsAndNeedsASignedInActivePlayer) {
  platform->gamesService.SetAchievement({"ach_b", 100, true, ""});
  Load();
  // This step survives the flush made before sign-in and goes out with the next one. The step on
  // ach_b stays behind because that record is already unlocked.
  achievements.IncrementAchievement("ach_a", 1);
  achievements.IncrementAchievement("ach_b", 1);
  achievements.FlushAchievements();  // not signed in
  Pump();
  EXPECT_TRUE(Sent().empty());
  SignIn();
  achievements.FlushAchievements();
  Pump();
  EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, int>>{{"ach_a", 1}}));
}

TEST_F(AchievementsTest, UnknownIdGoesToTheServerLogOnce) {
  Load();
  achievements.IncrementAchievement("nope", 3);
  EXPECT_EQ(serverLog, (std::vector<std::string>{"[Achievement] Achievement not key: nope"}));
  EXPECT_EQ(achievements.Achievements().size(), 2u);
  EXPECT_FALSE(achievements.Achievements().contains("nope"));
}

TEST_F(AchievementsTest, UnlockReportsFullProgressOnlyWhenSignedIn) {
  Load();
  achievements.UnlockAchievement("ach_a");
  Pump();
  EXPECT_TRUE(platform->gamesService.reports.empty());
  // The refused call must not mark the record locally either, or it would show as unlocked without
  // the service knowing.
  EXPECT_FALSE(Record("ach_a").unlock);
  achievements.ShowAchievementsUI();
  EXPECT_EQ(CountLines("[Achievement] Not Autheticated"), 1);

  SignIn();
  achievements.UnlockAchievement("ach_a");
  achievements.UnlockAchievement("unknown");
  Pump();
  EXPECT_EQ(platform->gamesService.reports, (std::vector<std::pair<std::string, double>>{{"ach_a", 100.0}}));
  EXPECT_TRUE(Record("ach_a").unlock);
  EXPECT_EQ(CountLines("Unlock achievenment complete"), 1);
  achievements.ShowAchievementsUI();
  EXPECT_EQ(platform->gamesService.achievementsUiShown, 1);
}

TEST(AchievementIds, StandInSettingsListTheShippedAchievementTable) {
  std::ifstream table(std::string(TD_DATA_DIR) + "/config/tables/achievement.csv");
  std::set<std::string> fromTable;
  std::string line;
  std::getline(table, line);  // header
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == ';') continue;
    // Takes the fourth field, between the third and fourth semicolons. In "1;a;b;ach_x;50" they
    // stand at 5 and 11, so 5 characters from position 6 give "ach_x". If the row ends after that
    // field, d is npos and substr runs to the end of the line.
    size_t a = line.find(';'), b = line.find(';', a + 1), c = line.find(';', b + 1), d = line.find(';', c + 1);
    fromTable.insert(line.substr(c + 1, d - c - 1));
  }
  engine::Logger log;
  engine::StandInSettings settings =
      engine::StandInSettings::FromFile(std::string(TD_DATA_DIR) + "/config/platform-standins.json", log);
  std::set<std::string> listed(settings.gamesService.achievementIds.begin(), settings.gamesService.achievementIds.end());
  // Guards the comparison: if neither file could be read, two empty sets would be equal and the
  // test would pass.
  EXPECT_FALSE(fromTable.empty());
  EXPECT_EQ(listed, fromTable);
}

}  // namespace
