/*
 * Converts between a signed millisecond count and calendar fields, leaving the calendar rules to
 * std::chrono. Each getter splits the count afresh into a whole day and the milliseconds within
 * it, rounding the day down so that times before 1970 work too. Values built from raw counts or by
 * addition are clamped to the supported range, while those built from parts are validated instead.
 */
#include "game/foundation/platform/DateTime.h"

#include <chrono>
#include <limits>

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Division rounding toward minus infinity, where C++ rounds toward zero: -1 / 86400000 is 0 in
// C++, but here the remainder is non-zero and the signs differ, so the result is -1, the day
// before the epoch.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t Clamp(int64_t ms) {
  if (ms < DateTime::kMinMilliseconds) return DateTime::kMinMilliseconds;
  if (ms > DateTime::kMaxMilliseconds) return DateTime::kMaxMilliseconds;
  return ms;
}

// a + b without overflow, saturating.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out = 0;
  // Addition can overflow only when both operands have the same sign, so the sign of b alone tells
  // which limit was passed.
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

std::chrono::year_month_day Ymd(int64_t ms) {
  return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(FloorDiv(ms, kMsPerDay))));
}

// Lies in 0 to 86399999 even for negative counts: -1 gives 86399999, which is 23:59:59.999 of
// 1969-12-31. The time getters rely on this when they use plain / and %.
int64_t MsOfDay(int64_t ms) { return ms - FloorDiv(ms, kMsPerDay) * kMsPerDay; }

// Pads but never cuts: 7 at width 4 becomes "0007", and a longer number is written whole. The sign
// comes before the zeros and is not counted in the width.
void AppendPadded(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out += '-';
  for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
  out += digits;
}

}  // namespace

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) { return DateTime(Clamp(milliseconds)); }

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  if (year < 1 || year > 9999) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                  std::chrono::day(static_cast<unsigned>(day))};
  if (month < 1 || day < 1 || !ymd.ok()) return std::nullopt;
  int64_t days = std::chrono::sys_days(ymd).time_since_epoch().count();
  // 1970-01-02 01:02:03 is day 1 and second 3723, so 86400000 + 3723000 = 90123000. No clamp is
  // needed, as years 1 to 9999 span exactly the supported range.
  int64_t ms = days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * int64_t{1000} + millisecond;
  return DateTime(ms);
}

std::optional<DateTime> DateTime::ParseCompact(std::string_view text) {
  if (text.size() != 14) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Reads a run of digits already checked above, at most four long, so an int cannot overflow.
  // Whether the date exists is left to FromParts: "20230229000000" passes the digit test and still
  // yields nothing.
  auto number = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  return FromParts(number(0, 4), number(4, 2), number(6, 2), number(8, 2), number(10, 2), number(12, 2));
}

DateTime DateTime::AddMilliseconds(int64_t milliseconds) const {
  // The sum saturates first and is clamped after, so a huge step ends at the first or last
  // supported instant instead of wrapping round.
  return DateTime(Clamp(SaturatingAdd(ms_, milliseconds)));
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
  int64_t ms = 0;
  if (__builtin_mul_overflow(seconds, int64_t{1000}, &ms))
    ms = seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return AddMilliseconds(ms);
}

int DateTime::Year() const { return static_cast<int>(Ymd(ms_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Ymd(ms_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Ymd(ms_).day())); }
int DateTime::Hour() const { return static_cast<int>(MsOfDay(ms_) / 3600000); }
int DateTime::Minute() const { return static_cast<int>(MsOfDay(ms_) / 60000 % 60); }
int DateTime::Second() const { return static_cast<int>(MsOfDay(ms_) / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>(MsOfDay(ms_) % 1000); }
// Needs no clamp: the lower limit is itself a midnight, so rounding down to the day cannot pass
// it.
DateTime DateTime::Date() const { return DateTime(ms_ - MsOfDay(ms_)); }

std::string DateTime::ToString(std::string_view pattern) const {
  std::string out;
  // Near the end of the pattern substr returns fewer characters, so a token that does not fit
  // simply fails to match.
  auto starts = [&](size_t i, std::string_view token) { return pattern.substr(i, token.size()) == token; };
  for (size_t i = 0; i < pattern.size();) {
    if (starts(i, "yyyy")) {
      AppendPadded(out, Year(), 4);
      i += 4;
    } else if (starts(i, "fff")) {
      AppendPadded(out, Millisecond(), 3);
      i += 3;
    } else if (starts(i, "MM")) {
      AppendPadded(out, Month(), 2);
      i += 2;
    } else if (starts(i, "dd")) {
      AppendPadded(out, Day(), 2);
      i += 2;
    } else if (starts(i, "HH")) {
      AppendPadded(out, Hour(), 2);
      i += 2;
    } else if (starts(i, "hh")) {
      // The 12-hour clock has no hour 0: 0 and 12 both give "12", and 13 gives "01".
      int h = Hour() % 12;
      AppendPadded(out, h == 0 ? 12 : h, 2);
      i += 2;
    } else if (starts(i, "mm")) {
      AppendPadded(out, Minute(), 2);
      i += 2;
    } else if (starts(i, "ss")) {
      AppendPadded(out, Second(), 2);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}
