// A calendar time in UTC with millisecond resolution, held as milliseconds
// since 1970-01-01 00:00:00 UTC, between 0001-01-01 and 9999-12-31 (values
// outside are clamped). Every time of the game is UTC; a text read without a
// zone is taken as UTC as well, so what is written reads back unchanged.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
 public:
  static constexpr int64_t kMinMilliseconds = -62135596800000;  // 0001-01-01 00:00:00
  static constexpr int64_t kMaxMilliseconds = 253402300799999;  // 9999-12-31 23:59:59.999

  constexpr DateTime() = default;
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  // Null for a date or time that does not exist (month 13, 30 February, hour 24).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           int millisecond = 0);
  // Exactly the 14 digits "yyyyMMddHHmmss"; null for anything else.
  static std::optional<DateTime> ParseCompact(std::string_view text);

  int64_t UnixMilliseconds() const { return ms_; }
  DateTime AddMilliseconds(int64_t milliseconds) const;
  DateTime AddSeconds(int64_t seconds) const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // The same day at 00:00:00.000.
  DateTime Date() const;

  // Patterns of "yyyy", "MM", "dd", "HH" (24-hour), "hh" (12-hour), "mm",
  // "ss", "fff"; any other character is written as is.
  std::string ToString(std::string_view pattern) const;
  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit constexpr DateTime(int64_t ms) : ms_(ms) {}
  int64_t ms_ = 0;
};
