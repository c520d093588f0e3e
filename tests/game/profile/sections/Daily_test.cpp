// Daily counters: a new day at midnight UTC of the synced clock only, what it
// resets, older saves that kept only the date text, and the trial days.
#include "ProfileTestSupport.h"
#include "game/profile/sections/Daily.h"

namespace {

// Moves the test clock past midnight, or calls RefreshNewDay directly, and checks which daily
// values change and how often OnNewDay fires. The constructor subscribes before it loads, so a new
// day raised while loading would show up in newDays as well. A test that needs other stored text
// has to write it, reset the user instance and load again, because the fixture has already loaded
// once.
class DailyTest : public ProfileTest {
 protected:
  DailyTest() {
    EventManager::OnNewDay.Add(this, &DailyTest::OnNewDay);
    Load();
  }
  void OnNewDay() { ++newDays; }
  Data::Daily& Day() { return User().Daily(); }
  int newDays = 0;
};

TEST_F(DailyTest, NewDayStartsAfterMidnightOnASyncedClockOnly) {
  Data::DailyAds& ads = Day().Ads();
  ads.SetNumberRewardVideo(3);
  Day().RefreshData();
  EXPECT_EQ(newDays, 0);  // same day
  Advance(14 * 3600);     // past midnight
  SyncClock(false);
  Day().RefreshData();
  EXPECT_EQ(newDays, 0);
  EXPECT_FALSE(ads.IsCanReward());
  SyncClock(true);
  Day().RefreshData();
  EXPECT_EQ(newDays, 1);
  EXPECT_EQ(ads.NumberRewardVideo(), 3);
  EXPECT_TRUE(Day().IsCanReceiveInvest());
  EXPECT_TRUE(store_.Has("daily_data"));
  // The refresh above has recorded the new day, so a second one on the same day must not raise the
  // event again.
  Day().RefreshData();
  EXPECT_EQ(newDays, 1);
}

TEST_F(DailyTest, OlderSaveIsConvertedFromItsDateText) {
  store_.SetString("daily_data", R"({"d":"20200101100000","4":0,"1":false})");
  Data::BaseUser::ResetInstance();
  Load();
  Day().CheckConvertOldTime();
  // The text reads 2020-01-01 10:00:00 UTC: 1577836800 for that midnight plus 36000 for ten hours.
  EXPECT_EQ(Day().TimeSeconds(), 1577872800);
  Day().RefreshData();
  EXPECT_EQ(newDays, 1);
}

TEST_F(DailyTest, NewDayResetsTheCounters) {
  struct {
    int rollup;
    int rollupAfter;
  } cases[] = {{27, 27}, {28, 0}};
  // The rollup day survives a new day at 27 but returns to 0 at 28, while the received flag is
  // cleared in both cases.
  for (const auto& c : cases) {
    Day().Rollup().day_rollup = c.rollup;
    Day().Rollup().received = true;
    Day().Facebook().share = 2;
    Day().TrialHero().received = 1;
    Day().RefreshNewDay();
    EXPECT_EQ(Day().Rollup().day_rollup, c.rollupAfter);
    EXPECT_FALSE(Day().Rollup().received);
    EXPECT_EQ(Day().Facebook().share, 0);
    EXPECT_TRUE(Day().TrialHero().CheckCanReceive());
    EXPECT_EQ(Day().NumberFreeTournament(), 0);
  }
  EXPECT_GE(Day().Rollup().runeRandomId, 0);
}

TEST_F(DailyTest, NewProfileAndTrialDays) {
  EXPECT_FALSE(Day().IsCanReceiveInvest());
  EXPECT_EQ(Day().NumberFreeTournament(), 0);
  // Day 6 is the last index of a seven-day cycle, so the increment wraps to 0; it also marks the
  // day as received and saves.
  Day().TrialHero().day = 6;
  Day().TrialHero().SetIncrementDay();
  EXPECT_EQ(Day().TrialHero().DayIndex(), 0);
  EXPECT_EQ(Day().TrialHero().received, 1);
  EXPECT_TRUE(store_.Has("daily_data"));
}

TEST_F(DailyTest, RestoreInThisRunKeepsTheDaysAllowances) {
  Data::DailyBackupAndRestore& counts = Day().BackupRestore();
  counts.IncreaseRestoreNumber(0);
  Day().RefreshNewDay();
  EXPECT_EQ(counts.number_restore, 1);
  // The flag is static, so it belongs to the run and not to one profile. While it was set, the new
  // day left number_restore at 1; once cleared, the same call resets it.
  Data::DailyBackupAndRestore::isJustRestore = false;
  Day().RefreshNewDay();
  EXPECT_EQ(counts.number_restore, 0);
}

}  // namespace
