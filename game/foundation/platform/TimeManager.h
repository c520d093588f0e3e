// The server-synchronised clock. It is the device's UTC clock corrected by an
// offset to the game server's time, learned from the region reply. After a
// successful sync the clock advances on the engine's real-time clock, so
// changing the device's clock does not move it. Also: conversions between
// times and counts of seconds or days since 1970-01-01 00:00 UTC, time texts,
// the game's frame step, and running an action once the clock is synced.
//
// The device clock is injectable (SetDeviceClock) so tests can change it.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/foundation/platform/DateTime.h"
#include "game/foundation/Singleton.h"

// The device's own UTC clock, which the player may change at any time.
class IDeviceClock {
 public:
  virtual ~IDeviceClock() = default;
  virtual int64_t UtcNowMilliseconds() const = 0;
};

class TimeManager : public Singleton<TimeManager> {
 public:
  static constexpr DateTime Jan1st1970{};
  // Server time minus device time at the last successful sync.
  static inline int64_t deltaMilisecondsWithServer = 0;

  // Whether the last sync attempt succeeded.
  bool IsSyncedTimeWithServer = false;
  // The start of an elapsed-time count.
  DateTime hadDateTime;
  // The device's UTC time at the last successful sync.
  DateTime baseTime;

  // Null restores the system clock. The clock must outlive its use.
  static void SetDeviceClock(const IDeviceClock* clock);
  static DateTime DeviceUtcNow();

  // Records a sync attempt: on success the offset becomes timeServer minus
  // the device's time now, and the clock runs on real time from here.
  void Setup(DateTime timeServer, bool isSyncSuccess);

  DateTime Now() const;
  int64_t NowInSeconds() const { return ToSeconds(Now()); }
  int64_t NowInDays() const { return ToDays(Now()); }
  // A test day of three minutes.
  int64_t NowInDaysFake() const;
  // Now's date at 23:59:59.999.
  DateTime EndTimeOfDay() const;
  // Now's date at 00:00:00.
  DateTime GetMidnightTime() const { return Now().Date(); }
  void SetTimeCountCurrent() { hadDateTime = Now(); }
  int64_t GetTimeCountSeconds() const;

  // Whole milliseconds, seconds, days since 1970 (truncated toward zero).
  static int64_t ToMiliseconds(DateTime time) { return time.UnixMilliseconds(); }
  static int64_t ToSeconds(DateTime time) { return time.UnixMilliseconds() / 1000; }
  static int64_t ToDays(DateTime time) { return time.UnixMilliseconds() / 86400000; }
  static int64_t ToDays(int64_t seconds) { return ToDays(ToDateTimeFromSeconds(seconds)); }
  static DateTime ToDateTimeFromSeconds(int64_t seconds) { return Jan1st1970.AddSeconds(seconds); }
  static DateTime ToDateTimeFromMiliseconds(int64_t miliseconds) { return Jan1st1970.AddMilliseconds(miliseconds); }
  // Reads "yyyyMMddHHmmss" (24-hour); an unreadable text is logged and gives Now.
  static DateTime ToDateTimeFromLongString(std::string_view timeString);
  // The numbers written by "yyyyMMdd" and "yyyyMMddHHmmss" (24-hour).
  static int64_t FormatTimeToDays(DateTime time);
  static int64_t FormatTimeToSeconds(DateTime time);
  // "yyyy-MM-dd" of 1970 plus the seconds.
  static std::string FormatSecondsToYYYYMMDD(int64_t time);
  // Days, hours, minutes and seconds, each followed by its unit text, joined
  // by " : " ("1d : 1h : 1m : 1s"); a duration out of range is logged and
  // gives the same text with zeros.
  static std::string FormatSecondsToDDHHMMSS(int64_t time, std::string_view formatDay, std::string_view formatHour,
                                             std::string_view formatMinutes, std::string_view formatSeconds);
  // "HH:MM:SS" of whole hours (may pass 23 and two digits), minutes and
  // seconds; "00:00:00" for 0 or less.
  static std::string FormatSecondsToHHMMSS(int64_t duration);

  // The game frame step: the engine's scaled frame time (0 while paused), or
  // the time scale over the target frame rate should that be negative.
  static float GetDeltaTime();

  // Runs the action now when synced; otherwise shows the loading overlay,
  // asks the region client again and runs it on success. A failure shows the
  // notice "social/connect_internet" and drops the action.
  void ExecuteIfSyncedTime(std::function<void()> action);

 private:
  static double RealtimeNow();
  static inline const IDeviceClock* deviceClock_ = nullptr;
  double syncRealtime_ = 0;
};

// Posts NEXT_ONLINE_SECOND through the event dispatcher once per second of
// the game clock, from its Update. At most one post per frame: after a pause
// of a minute one post follows, not sixty; a clock that jumps back posts
// nothing until it has passed the last post by a second again.
class Timer : public engine::ComponentT<Timer> {
 public:
  // Keeps its object across scene loads and starts counting from now.
  void Awake() override;
  void Update() override;

 private:
  DateTime _lastTime;
};
