// Composite text formatting compatible with the format strings in the game's
// texts: "{0}", "{1:0.00}", "{0:N0}", "{2,-6:F1}", "{{" and "}}" for braces.
// Culture-invariant: '.' is the decimal point and ',' the group separator.
// Formatting never throws: a placeholder without an argument, a malformed
// pattern or a result longer than kMaxFormattedSize bytes comes back as a
// failure with an error text.
//
// Supported value formats:
// - Standard: F/f, N/n, P/p, E/e, G/g, R/r (fractional and whole numbers) and
//   D/d (whole numbers only), each with an optional precision 0..99. "F" and
//   "N" default to 2 decimals, "P" multiplies by 100 and appends " %" ("50 %",
//   the invariant culture's pattern), "E" defaults to 6 decimals ("1.5E+003").
// - Custom: '0' and '#' digit places, '.', ',' (grouping between digit places,
//   or scaling by 1000 right before the point), '%' (times 100), '‰' (times
//   1000), ';' sections (positive;negative;zero), quoted 'literals' and "literals",
//   '\' escapes, any other character printed as is. Exponent forms ("0.0E+0")
//   are reported as unsupported.
// - A format on a text or a flag is ignored, as the game's runtime does.
//
// Rounding: a double is first taken to 15 significant digits and a float to 7
// (what the game's runtime shows), then rounded half away from zero to the
// places the format asks for: {0:0.00} of 2.675 is "2.68", of 0.125 is "0.13".
// Plain "{0}" of a double prints those 15 (float: 7) digits without trailing
// zeros ("0.3" for 0.1 + 0.2). A value that rounds to zero prints without a sign
// ("0.00" for -0.001). NaN and infinities print "NaN", "Infinity", "-Infinity".
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// One argument of a composite format: a whole number, a float, a double, a
// flag or a text. Integral types convert to int64 (unsigned values above the
// int64 maximum wrap, so pass such values as text). float stays float so its
// 7-digit display is kept.
class FormatArg {
 public:
  using Value = std::variant<std::int64_t, float, double, bool, std::string>;

  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(bool value) : value_(value) {}
  FormatArg(char value) : value_(std::string(1, value)) {}
  FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
  FormatArg(std::string_view value) : value_(std::string(value)) {}
  FormatArg(std::string value) : value_(std::move(value)) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

// No text of the game comes near this; a longer result (a padded placeholder
// repeated, say) is a formatting failure rather than megabytes of spaces.
inline constexpr std::size_t kMaxFormattedSize = 4096;

// The outcome of a formatting call: the text, or an error naming what failed.
struct FormatResult {
  std::string text;   // the formatted text; empty on failure
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Fills the placeholders of `pattern` from `args`. Extra arguments are ignored.
FormatResult TryFormat(std::string_view pattern, std::span<const FormatArg> args);
FormatResult TryFormat(std::string_view pattern, std::initializer_list<FormatArg> args);

// The same, with the error dropped: std::nullopt on failure.
std::optional<std::string> Format(std::string_view pattern, std::span<const FormatArg> args);
std::optional<std::string> Format(std::string_view pattern, std::initializer_list<FormatArg> args);

// One value with one format ("0.00", "N0", or empty for the plain form).
FormatResult TryFormatValue(const FormatArg& arg, std::string_view format);

// The plain text form of an argument, as "{0}" prints it: "5", "2.5", "True", the text.
std::string ToText(const FormatArg& arg);

// Shortest text that reads back to exactly the same value ("3", "0.1" for
// 0.1f, "1e+20"); "nan", "inf" and "-inf" for the special values.
std::string ShortestText(double value);
std::string ShortestText(float value);

}  // namespace engine
