/*
 * Converts a whole text to a whole number, a real number or a flag, returning nullopt on any
 * failure. The two number templates share one pattern: checks before std::from_chars narrow what
 * it may see, and checks after it require that it consumed everything.
 */
#include "engine/text/Parse.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// from_chars refuses a leading '+'; accept one, but not "+-1" or "++1".
bool StripPlus(std::string_view& text) {
  if (text.empty() || text.front() != '+') return true;
  text.remove_prefix(1);
  return !text.empty() && text.front() != '-' && text.front() != '+';
}

// For "12abc" from_chars stops at 'a' with the value 12; `ptr` is then short of `end`, so the text
// is refused. A value out of range for T is reported through `error`.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  if (!StripPlus(text) || text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, 10);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Needed because from_chars itself accepts "inf" and "nan". A misplaced but allowed character, as
// in "1e", passes here and is caught by the end check in ParseReal.
bool LooksHexOrSpecial(std::string_view text) {
  for (char c : text) {
    // Digits, sign, point and exponent are all a decimal number may hold.
    const bool allowed = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    if (!allowed) return true;
  }
  return false;
}

template <typename T>
std::optional<T> ParseReal(std::string_view text) {
  if (!StripPlus(text) || text.empty() || LooksHexOrSpecial(text)) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// `lower` must already be in lower case, since just `text` is folded, and for ASCII letters alone.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::int32_t> ParseInt(std::string_view text) { return ParseWhole<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "1" || EqualsIgnoringCase(text, "true")) return true;
  if (text == "0" || EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace engine
