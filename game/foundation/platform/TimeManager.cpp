/*
 * Computes the game time from three values taken at the last successful sync: the device time, the
 * real-time reading and the offset to the server. Setup stores them and Now combines them; the
 * other clock questions, the elapsed count and Timer all go through Now. The conversions and texts
 * are static and hold no state. ExecuteIfSyncedTime puts a request to the region client between
 * the caller and its action when the clock is not synced.
 */
#include "game/foundation/platform/TimeManager.h"

#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/Log.h"
#include "game/foundation/ServiceHooks.h"

namespace {

// TimeSpan's range: longer durations cannot be split into days and hours.
constexpr int64_t kMaxDurationSeconds = 922337203685;

}  // namespace

void TimeManager::SetDeviceClock(const IDeviceClock* clock) { deviceClock_ = clock; }

DateTime TimeManager::DeviceUtcNow() {
  if (deviceClock_) return DateTime::FromUnixMilliseconds(deviceClock_->UtcNowMilliseconds());
  using namespace std::chrono;
  return DateTime::FromUnixMilliseconds(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

double TimeManager::RealtimeNow() {
  // Setup and Now use just the difference of two readings, so it does not matter where the count
  // starts.
  if (engine::Engine* e = GameEngine::TryGet()) return e->time().realtimeSinceStartup();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void TimeManager::Setup(DateTime timeServer, bool isSyncSuccess) {
  IsSyncedTimeWithServer = isSyncSuccess;
  if (isSyncSuccess) {
    // The device time and the real-time reading are taken together because Now treats them as one
    // instant. The offset uses the stored baseTime, not a fresh reading, so Now starts exactly at
    // timeServer. With the device at 10:00:00 and the server at 10:00:05 the offset is 5000; two
    // seconds later Now gives 10:00:07.
    baseTime = DeviceUtcNow();
    syncRealtime_ = RealtimeNow();
    deltaMilisecondsWithServer = ToMiliseconds(timeServer) - ToMiliseconds(baseTime);
    Log::Info("[Time] Delta Seconds With Server: " +
              engine::ToText(engine::FormatArg(static_cast<double>(deltaMilisecondsWithServer) / 1000.0)));
  }
  Log::Info("[Time] Current time UTC: " + Now().ToString());
  Log::Info(std::string("[Time] Is sync time success: ") + (IsSyncedTimeWithServer ? "True" : "False"));
}

DateTime TimeManager::Now() const {
  // A failed attempt leaves the offset alone, so after an earlier success the clock follows the
  // device again but keeps the last known correction.
  if (!IsSyncedTimeWithServer) return DeviceUtcNow().AddMilliseconds(deltaMilisecondsWithServer);
  auto elapsed = static_cast<int64_t>(std::llround((RealtimeNow() - syncRealtime_) * 1000.0));
  return baseTime.AddMilliseconds(elapsed).AddMilliseconds(deltaMilisecondsWithServer);
}

// Whole minutes, then whole threes: 7 minutes after 1970 began gives 7 / 3 = 2.
int64_t TimeManager::NowInDaysFake() const { return ToMiliseconds(Now()) / 60000 / 3; }

DateTime TimeManager::EndTimeOfDay() const { return Now().Date().AddMilliseconds(86400000 - 1); }

int64_t TimeManager::GetTimeCountSeconds() const { return (ToMiliseconds(Now()) - ToMiliseconds(hadDateTime)) / 1000; }

DateTime TimeManager::ToDateTimeFromLongString(std::string_view timeString) {
  if (auto time = DateTime::ParseCompact(timeString)) return *time;
  Log::Exception("[Time] String was not recognized as a valid DateTime (yyyyMMddHHmmss): " + std::string(timeString));
  return Instance().Now();
}

// These numbers sort like the dates, but their difference is no count of days: 20240301 - 20240229
// is 72.
int64_t TimeManager::FormatTimeToDays(DateTime time) { return std::stoll(time.ToString("yyyyMMdd")); }

int64_t TimeManager::FormatTimeToSeconds(DateTime time) { return std::stoll(time.ToString("yyyyMMddHHmmss")); }

std::string TimeManager::FormatSecondsToYYYYMMDD(int64_t time) {
  return ToDateTimeFromSeconds(time).ToString("yyyy-MM-dd");
}

std::string TimeManager::FormatSecondsToDDHHMMSS(int64_t time, std::string_view formatDay,
                                                 std::string_view formatHour, std::string_view formatMinutes,
                                                 std::string_view formatSeconds) {
  int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
  // Tested before the split, so a rejected duration leaves all four parts at zero.
  if (time > kMaxDurationSeconds || time < -kMaxDurationSeconds) {
    Log::Exception("[Time] Duration out of range: " + std::to_string(time) + " s");
  } else {
    // 93784 s splits into 1 day, 2 hours, 3 minutes and 4 seconds. Division truncates toward zero,
    // so a negative time puts the sign on each nonzero part: -90 gives -1 minutes and -30 seconds.
    days = time / 86400;
    hours = time % 86400 / 3600;
    minutes = time % 3600 / 60;
    seconds = time % 60;
  }
  return std::to_string(days) + std::string(formatDay) + " : " + std::to_string(hours) + std::string(formatHour) +
         " : " + std::to_string(minutes) + std::string(formatMinutes) + " : " + std::to_string(seconds) +
         std::string(formatSeconds);
}

std::string TimeManager::FormatSecondsToHHMMSS(int64_t duration) {
  if (duration <= 0) return "00:00:00";
  auto two = [](int64_t v) {
    std::string text = std::to_string(v);
    if (v < 10) text.insert(text.begin(), '0');
    return text;
  };
  // The hours are not reduced by days: 90061 s gives "25:01:01".
  return two(duration / 3600) + ":" + two(duration % 3600 / 60) + ":" + two(duration % 60);
}

float TimeManager::GetDeltaTime() {
  engine::Engine* e = GameEngine::TryGet();
  if (!e) return 0;
  float delta = e->time().deltaTime();
  if (delta >= 0) return delta;
  // A time scale of 1 at 60 frames gives about 0.0167 s. A rate of zero or less cannot be divided
  // by, so the step is then 0.
  int rate = e->app().targetFrameRate;
  return rate > 0 ? e->time().timeScale() / static_cast<float>(rate) : 0;
}

void TimeManager::ExecuteIfSyncedTime(std::function<void()> action) {
  if (IsSyncedTimeWithServer) {
    if (action) action();
    return;
  }
  // The overlay goes up before the request, since onDone is what takes it down, on success and
  // failure alike.
  if (ServiceHooks::screenStack) ServiceHooks::screenStack->ShowLoading(0.5f, 0, true, nullptr);
  // The closure owns the action, so it stays valid if the reply comes after this call has
  // returned.
  auto onDone = [action = std::move(action)](bool success) {
    if (ServiceHooks::screenStack) ServiceHooks::screenStack->HideLoading(false);
    if (!success) {
      std::string text = LocalizeUtils::GetText("social/connect_internet");
      if (ServiceHooks::noticePopup) ServiceHooks::noticePopup->ShowNotifyPopup(text);
      else Log::Warning("[Time] " + text);
      return;
    }
    if (action) action();
  };
  if (!ServiceHooks::regionClient) {
    Log::Warning("[Time] No region client to sync the clock with");
    // Goes through the same failure path as a refused request, so the overlay is hidden and the
    // notice shown.
    onDone(false);
    return;
  }
  ServiceHooks::regionClient->RequestRegion(std::move(onDone));
}

void Timer::Awake() {
  engine().scenes().DontDestroyOnLoad(gameObject());
  _lastTime = TimeManager::Instance().Now();
}

void Timer::Update() {
  DateTime now = TimeManager::Instance().Now();
  if (TimeManager::ToMiliseconds(now) - TimeManager::ToMiliseconds(_lastTime) < 1000) return;
  // Storing now, not the last time plus 1000, drops the excess: after a post at 1016 ms the next
  // is due at 2016 ms.
  _lastTime = now;
  if (EventDispatcher* dispatcher = EventDispatcher::Instance)
    EventDispatcherExtension::PostEvent(dispatcher, EventID::NEXT_ONLINE_SECOND);
}
