/*
 * Checks game time: the clock before and after a server sync, day boundaries, text formats,
 * conversions, and the once-a-second Timer. Unsynced, Now is the device's UTC clock plus the last
 * known server offset; synced, it runs on from the server's time by the engine's real time and
 * ignores the device clock. The fixture replaces the device clock with a fake that tests move by
 * hand, and clears the shared clock state around each test. ExecuteIfSyncedTime is tested through
 * fake service hooks that let the test decide when the server replies.
 */
#include "game/foundation/platform/TimeManager.h"

#include <functional>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/core/Engine.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/ServiceHooks.h"

namespace {

// Stands still unless a test changes now, so expected times can be exact to the millisecond.
struct FakeDeviceClock : IDeviceClock {
  int64_t UtcNowMilliseconds() const override { return now; }
  int64_t now = 0;
};

// Dereferences the result of FromParts, so it may be used only with real dates; tests of invalid
// dates call FromParts themselves.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return *DateTime::FromParts(y, mo, d, h, mi, s, ms);
}

class TimeManagerTest : public FoundationFixture {
 protected:
  TimeManagerTest() {
    TimeManager::Reset();
    // The offset is static, so a sync in one test would shift the clock of the next if it were not
    // cleared.
    TimeManager::deltaMilisecondsWithServer = 0;
    device.now = At(2024, 3, 7, 12).UnixMilliseconds();
    TimeManager::SetDeviceClock(&device);
    LocalizeUtils::ClearCachedLocalize();
  }
  ~TimeManagerTest() override {
    // Detaches the fake before the fixture's members are destroyed, so the clock does not keep a
    // pointer to it.
    TimeManager::SetDeviceClock(nullptr);
    TimeManager::Reset();
    TimeManager::deltaMilisecondsWithServer = 0;
    ServiceHooks::Clear();
    LocalizeUtils::ClearCachedLocalize();
  }
  TimeManager& clock() { return TimeManager::Instance(); }
  // Real time passes for the engine and, by the same amount, on the device.
  void Wait(double seconds) {
    engine().Step(seconds);
    device.now += static_cast<int64_t>(seconds * 1000);
  }
  int64_t NowMs() { return clock().Now().UnixMilliseconds(); }

  FakeDeviceClock device;
};

TEST_F(TimeManagerTest, BeforeAnySyncTheClockIsTheDevicesUtcClock) {
  EXPECT_FALSE(clock().IsSyncedTimeWithServer);
  EXPECT_EQ(NowMs(), device.now);
  device.now += 3600000;
  EXPECT_EQ(NowMs(), device.now);
}

TEST_F(TimeManagerTest, ASyncedClockRunsOnRealTimeWhateverTheDeviceClockDoes) {
  // The server is 10 seconds ahead, so the stored offset is 10000 ms and the log shows 10.
  const int64_t server = device.now + 10000;
  clock().Setup(TimeManager::ToDateTimeFromMiliseconds(server), true);
  EXPECT_TRUE(HasLine(engine::LogLevel::Info, "[Time] Delta Seconds With Server: 10"));
  EXPECT_TRUE(HasLine(engine::LogLevel::Info, "[Time] Current time UTC: 2024-03-07 12:00:10"));
  EXPECT_TRUE(HasLine(engine::LogLevel::Info, "[Time] Is sync time success: True"));
  EXPECT_EQ(TimeManager::deltaMilisecondsWithServer, 10000);
  EXPECT_EQ(NowMs(), server);

  struct Case {
    const char* name;
    int64_t deviceJump;
  };
  int64_t elapsed = 0;
  for (Case c : {Case{"device clock unchanged", 0}, Case{"set an hour ahead", 3600000},
                 Case{"set two days back", -2 * 86400000LL}}) {
    SCOPED_TRACE(c.name);
    // The jump comes before the wait and must have no effect. After the three rounds the clock
    // stands at server + 7500, though the device was moved an hour forward and two days back.
    device.now += c.deviceJump;
    Wait(2.5);
    elapsed += 2500;
    EXPECT_EQ(NowMs(), server + elapsed);
  }
}

TEST_F(TimeManagerTest, AFailedSyncKeepsTheLastOffsetButFollowsTheDeviceAgain) {
  clock().Setup(TimeManager::ToDateTimeFromMiliseconds(device.now - 4000), true);
  ClearLines();
  // The time passed with a failed sync is ignored: taking it over would reset the offset to 0, but
  // the offset stays at -4000. From then on Now is the device time minus 4 seconds, jumps
  // included.
  clock().Setup(TimeManager::DeviceUtcNow(), false);
  EXPECT_FALSE(clock().IsSyncedTimeWithServer);
  EXPECT_EQ(TimeManager::deltaMilisecondsWithServer, -4000);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Delta Seconds"), 0);
  EXPECT_TRUE(HasLine(engine::LogLevel::Info, "[Time] Is sync time success: False"));
  device.now += 3600000;
  EXPECT_EQ(NowMs(), device.now - 4000);
}

TEST_F(TimeManagerTest, DaysChangeAtMidnightUtc) {
  // Unsynced: the device clock crosses midnight.
  device.now = At(2024, 3, 7, 23, 59, 59, 500).UnixMilliseconds();
  const int64_t day = clock().NowInDays();
  // Days are counted from 1 January 1970 in UTC. GetMidnightTime is the start of the current day,
  // not the coming midnight, and EndTimeOfDay is its last millisecond.
  EXPECT_EQ(day, 19789);
  EXPECT_EQ(clock().EndTimeOfDay(), At(2024, 3, 7, 23, 59, 59, 999));
  EXPECT_EQ(clock().GetMidnightTime(), At(2024, 3, 7));
  // 59.500 s plus 499 ms is 59.999 s, the last millisecond of the day; one more millisecond starts
  // the next.
  device.now += 499;
  EXPECT_EQ(clock().NowInDays(), day);
  device.now += 1;
  EXPECT_EQ(clock().NowInDays(), day + 1);
  EXPECT_EQ(clock().GetMidnightTime(), At(2024, 3, 8));

  // Synced: real time carries the clock over the server's midnight.
  clock().Setup(At(2024, 3, 9, 23, 59, 59), true);
  EXPECT_EQ(clock().NowInDays(), day + 2);
  Wait(1.0);
  EXPECT_EQ(clock().NowInDays(), day + 3);
  EXPECT_EQ(clock().NowInSeconds(), At(2024, 3, 10).UnixMilliseconds() / 1000);
}

TEST_F(TimeManagerTest, ElapsedCountsAndTheThreeMinuteTestDay) {
  clock().SetTimeCountCurrent();
  // 61999 ms counts as 61 seconds, because the unfinished second is cut off.
  device.now += 61999;
  EXPECT_EQ(clock().GetTimeCountSeconds(), 61);
  // A fake day lasts three minutes, counted from 1970. One millisecond short of nine minutes is
  // still day 2, and nine minutes exactly is day 3.
  device.now = 9 * 60000 - 1;
  EXPECT_EQ(clock().NowInDaysFake(), 2);
  device.now += 1;
  EXPECT_EQ(clock().NowInDaysFake(), 3);
}

TEST(TimeFormatTest, Durations) {
  struct Case {
    int64_t seconds;
    const char* hhmmss;
    const char* ddhhmmss;
  };
  // HHMMSS lets the hours run past 24, so 90061 seconds give 25:01:01, while the other form splits
  // off a day and gives 1d : 1h : 1m : 1s. They also differ below zero: the first shows zeros for
  // -5, the second keeps the sign.
  const Case cases[] = {
      {0, "00:00:00", "0d : 0h : 0m : 0s"},
      {-5, "00:00:00", "0d : 0h : 0m : -5s"},
      {59, "00:00:59", "0d : 0h : 0m : 59s"},
      {3600, "01:00:00", "0d : 1h : 0m : 0s"},
      {90061, "25:01:01", "1d : 1h : 1m : 1s"},
      {3600000 + 62, "1000:01:02", "41d : 16h : 1m : 2s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeManager::FormatSecondsToHHMMSS(c.seconds), c.hhmmss);
    EXPECT_EQ(TimeManager::FormatSecondsToDDHHMMSS(c.seconds, "d", "h", "m", "s"), c.ddhhmmss);
  }
}

// The formatter deals with the range error itself: the caller still gets a text with the given
// unit names, and the exception appears only in the log.
TEST_F(TimeManagerTest, ADurationOutOfRangeGivesZerosAndIsLogged) {
  EXPECT_EQ(TimeManager::FormatSecondsToDDHHMMSS(INT64_MAX, " days", "h", "m", "s"), "0 days : 0h : 0m : 0s");
  EXPECT_EQ(CountLines(engine::LogLevel::Exception, "Duration out of range"), 1);
}

TEST_F(TimeManagerTest, CompactTextsUseThe24HourClockBothWays) {
  struct Case {
    DateTime time;
    int64_t seconds;
  };
  // The time is packed into one decimal number, year first and seconds last. The pair at 15:04:05
  // and 03:04:05 would give the same number with a 12-hour clock.
  const Case cases[] = {{At(2024, 3, 7, 15, 4, 5), 20240307150405}, {At(2024, 3, 7, 3, 4, 5), 20240307030405},
                        {At(2024, 3, 7, 0, 0, 0), 20240307000000}, {At(2024, 12, 31, 23, 59, 59), 20241231235959}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeManager::FormatTimeToSeconds(c.time), c.seconds);
    // Dividing by 1000000 removes the six digits of hour, minute and second, so 20240307150405
    // becomes 20240307.
    EXPECT_EQ(TimeManager::FormatTimeToDays(c.time), c.seconds / 1000000);
    EXPECT_EQ(TimeManager::ToDateTimeFromLongString(std::to_string(c.seconds)), c.time);
  }
}

TEST_F(TimeManagerTest, UnreadableTimeTextsAreLoggedAndGiveNow) {
  // The texts fail for different reasons: one digit short, one too many, month 13, 30 February,
  // hour 24, a different pattern, and letters of the right length.
  for (const char* text : {"", "2024030715040", "202403071504055", "20241307150405", "20240230120000",
                           "20240307240000", "2024-03-07 15:04", "abcdefghijklmn"}) {
    SCOPED_TRACE(text);
    ClearLines();
    // The fallback is the manager's Now, which equals the fake device time because nothing has
    // been synced and the offset is 0.
    EXPECT_EQ(TimeManager::ToDateTimeFromLongString(text).UnixMilliseconds(), device.now);
    EXPECT_EQ(CountLines(engine::LogLevel::Exception, "not recognized as a valid DateTime"), 1);
  }
}

TEST(TimeConversionTest, CountsSince1970) {
  EXPECT_EQ(TimeManager::FormatSecondsToYYYYMMDD(0), "1970-01-01");
  EXPECT_EQ(TimeManager::FormatSecondsToYYYYMMDD(1709823845), "2024-03-07");
  EXPECT_EQ(TimeManager::ToSeconds(TimeManager::ToDateTimeFromSeconds(1709823845)), 1709823845);
  EXPECT_EQ(TimeManager::ToMiliseconds(TimeManager::ToDateTimeFromMiliseconds(-1500)), -1500);
  EXPECT_EQ(TimeManager::ToDays(int64_t{86399}), 0);
  EXPECT_EQ(TimeManager::ToDays(int64_t{86400}), 1);
  // Truncated toward zero, like the stored counts expect.
  EXPECT_EQ(TimeManager::ToSeconds(TimeManager::ToDateTimeFromMiliseconds(-1500)), -1);
  // Turning this many seconds into milliseconds would overflow 64 bits, so the result is held at
  // the largest DateTime.
  EXPECT_EQ(TimeManager::ToDateTimeFromSeconds(INT64_MAX).UnixMilliseconds(), DateTime::kMaxMilliseconds);
}

TEST_F(TimeManagerTest, FrameStepFollowsTheTimeScale) {
  struct Case {
    float scale;
    float step;
  };
  for (Case c : {Case{1, 0.02f}, Case{0, 0}, Case{2, 0.04f}}) {
    SCOPED_TRACE(c.scale);
    engine().time().SetTimeScale(c.scale);
    engine().Step(0.02);
    // The step handed out is the real step times the scale: 0.02 s becomes 0 at scale 0 and 0.04 s
    // at scale 2.
    EXPECT_FLOAT_EQ(TimeManager::GetDeltaTime(), c.step);
  }
}

// Keeps the callback instead of answering, so the test can look at the state between request and
// reply.
struct FakeRegion : IRegionClient {
  void RequestRegion(std::function<void(bool)> onDone) override { pending = std::move(onDone); }
  std::function<void(bool)> pending;
};
// Plays both the loading screen and the notice popup and writes to one trace, so the order of
// hiding the screen and showing the notice can be checked.
struct FakeScreens : IScreenStack, INoticePopup {
  void ShowLoading(float alpha, float, bool, std::function<void()>) override {
    trace.push_back("show " + engine::ShortestText(alpha));
  }
  void HideLoading(bool) override { trace.push_back("hide"); }
  bool IsSceneInAnyStack(std::string_view) const override { return false; }
  void ShowNotifyPopup(const std::string& text) override { trace.push_back("notice " + text); }
  std::vector<std::string> trace;
};

TEST_F(TimeManagerTest, ExecuteIfSyncedTimeSyncsFirstWhenNeeded) {
  // The failure notice takes its wording from the localization store, so the text has to be there
  // before the failing case.
  LocalizeUtils::Store()->SetText("en", "social/connect_internet", "No connection");
  FakeRegion region;
  FakeScreens screens;
  ServiceHooks::regionClient = &region;
  ServiceHooks::screenStack = &screens;
  ServiceHooks::noticePopup = &screens;
  int runs = 0;

  struct Case {
    const char* name;
    bool synced;
    bool replySuccess;
    int runs;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"synced: runs at once", true, false, 1, {}},
      {"unsynced, re-sync succeeds", false, true, 1, {"show 0.5", "hide"}},
      {"unsynced, re-sync fails", false, false, 0, {"show 0.5", "hide", "notice No connection"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs = 0;
    screens.trace.clear();
    region.pending = nullptr;
    clock().IsSyncedTimeWithServer = c.synced;
    clock().ExecuteIfSyncedTime([&] { ++runs; });
    // A request is pending only in the unsynced cases. The action must not have run before the
    // reply; when synced it has already run inside ExecuteIfSyncedTime.
    if (region.pending) {
      EXPECT_EQ(runs, 0);
      region.pending(c.replySuccess);
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(screens.trace, c.trace);
  }

  // With no region client there is no reply to wait for, so the call itself goes through the
  // failure path: show, hide, notice.
  ServiceHooks::regionClient = nullptr;
  screens.trace.clear();
  clock().IsSyncedTimeWithServer = false;
  clock().ExecuteIfSyncedTime([&] { ++runs; });
  EXPECT_EQ(screens.trace, (std::vector<std::string>{"show 0.5", "hide", "notice No connection"}));
}

TEST_F(TimeManagerTest, TimerPostsOncePerSecondOfTheGameClock) {
  auto& holder = engine().CreateObject("Managers");
  auto& dispatcher = holder.AddComponent<EventDispatcher>();
  int posts = 0;
  dispatcher.RegisterListener(EventID::NEXT_ONLINE_SECOND,
                              EventDispatcher::Listener(&posts, MethodId::Named("count"),
                                                        [&](engine::Component* sender, const std::any&) {
                                                          EXPECT_EQ(sender, &dispatcher);
                                                          ++posts;
                                                        }));
  // Added after the listener is registered, and its first second is counted from this moment.
  holder.AddComponent<Timer>();

  struct Step {
    const char* name;
    int64_t deviceMs;  // the device clock moves by this much before the frame
    int postsAfter;
  };
  // Counted from the start, the posts fall at 1000 and 61000 ms; the jump of a minute brings one
  // post, not sixty. The clock then goes back to 56100 and up to 60100, still behind the last
  // post, so nothing is sent. At 62000 a full second has passed since 61000 and the third post
  // follows.
  const Step steps[] = {
      {"half a second", 500, 0},      {"one second since the start", 500, 1},
      {"a minute at once", 60000, 2}, {"the rest of that minute is dropped", 100, 2},
      {"the clock jumps back", -5000, 2}, {"still behind the last post", 4000, 2},
      {"a second past the last post again", 1900, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    device.now += s.deviceMs;
    engine().Step(0.02);
    EXPECT_EQ(posts, s.postsAfter);
  }
}

TEST(DateTimeTest, CalendarPartsAndPatterns) {
  DateTime t = At(2024, 2, 29, 15, 4, 5, 678);
  EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-02-29 15:04:05.678");
  // "hh" is the 12-hour form: 15 is shown as 03, and midnight as 12 rather than 00.
  EXPECT_EQ(t.ToString("hh"), "03");
  EXPECT_EQ(At(2024, 2, 29, 0).ToString("hh"), "12");
  // Times before 1970 count as negative milliseconds. The calendar parts must round down for them,
  // or this last second of 1969 would fall on the wrong day.
  EXPECT_EQ(At(1969, 12, 31, 23, 59, 59).UnixMilliseconds(), -1000);
  EXPECT_EQ(At(1969, 12, 31, 23, 59, 59).Day(), 31);
  EXPECT_EQ(At(1, 1, 1).UnixMilliseconds(), DateTime::kMinMilliseconds);
  // FromParts refuses dates that do not exist, such as 29 February in a non-leap year or month 0,
  // whereas FromUnixMilliseconds pulls an out-of-range count to the nearest limit.
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(2024, 0, 1));
  EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MIN).UnixMilliseconds(), DateTime::kMinMilliseconds);
}

}  // namespace
