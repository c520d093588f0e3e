/*
 * Fills patterns such as "{0,8:F2}" with values, and turns single values into text. TryFormat
 * walks the pattern, ReadPlaceholder parses each item, TryFormatValue makes its text and
 * AppendAligned pads it into the result. A finite number first becomes a string of decimal digits
 * with a scale, so rounding and layout work on digits and not on binary fractions. FormatNumber
 * then sends it to a one-letter standard format or to a custom picture, which is scanned first and
 * printed second. Errors travel back as text through an out parameter and end up in the result,
 * with the partial text cleared. Nothing is kept between calls.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No leading or
// trailing zeros are kept; zero has no digits. The layout of the runtime the
// game's texts were written for, so its rounding and placement rules carry over.
struct Digits {
  // Can stay true for zero, as for -0.0 or a value rounded away, so code that prints a sign must
  // test IsZero() as well.
  bool negative = false;
  std::string digits;
  // How many digits stand before the decimal point; negative when zeros follow the point first.
  // 12.5 is "125" with scale 2, 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
  // The digit at `index` of `digits`; zeros stand on both sides.
  char At(int index) const {
    // Out-of-range places read as '0', which lets the printing code ask for padding digits without
    // checking bounds.
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
  }
  // Number of digits after the decimal point.
  int FractionLength() const { return std::max(0, static_cast<int>(digits.size()) - scale); }
  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // Dropping trailing zeros leaves the scale alone because digits count from the front. Only
    // zero needs a fixed scale, so that it has a single form.
    if (digits.empty()) scale = 0;
  }
};

// Selects the default precision, and decides whether "D" is allowed and whether "R" goes back to
// the original value.
enum class Kind { Whole, Float, Double };

struct Number {
  Kind kind = Kind::Whole;
  Digits digits;
  double real = 0.0;  // the original value of a float or double, for "R"
};

// A decimal number of up to 15 significant digits survives the trip through a double, so noise
// from the binary form stays hidden.
constexpr int kDoubleDigits = 15;
// With seven digits 0.1f prints as 0.1; nine would already show 0.100000001.
constexpr int kFloatDigits = 7;
constexpr int kMaxPrecision = 99;

Digits FromWhole(std::int64_t value) {
  Digits d;
  d.negative = value < 0;
  // Through uint64 so the int64 minimum has a magnitude.
  const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  d.digits.assign(buffer.data(), result.ptr);
  // Must be taken before Trim() shortens the digits: 1200 gets scale 4 here and only then becomes
  // "12".
  d.scale = static_cast<int>(d.digits.size());
  // to_chars writes "0" for zero, but zero is represented by an empty digit string; Trim() then
  // resets the scale.
  if (magnitude == 0) d.digits.clear();
  d.Trim();
  return d;
}

// Reads to_chars's scientific form "-d.ddde+XX" into digits.
Digits FromScientific(std::string_view text) {
  // "-1.25e+01" gives negative, digits "125" and exponent 1, hence scale 2, which is -12.5.
  Digits d;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  int exponent = 0;
  if (i < text.size()) {
    std::string_view tail = text.substr(i + 1);
    // from_chars accepts a minus sign but not a plus sign, so the plus has to go first.
    if (!tail.empty() && tail.front() == '+') tail.remove_prefix(1);
    std::from_chars(tail.data(), tail.data() + tail.size(), exponent);
  }
  // The scientific form has one digit before the point and Digits has none, hence the extra one.
  d.scale = exponent + 1;
  // Leading zeros only occur for zero itself.
  const size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
  } else {
    d.digits.erase(0, first);
  }
  d.Trim();
  return d;
}

// Rounds a finite value to `significant` digits. One of them stands before the point, so to_chars
// is asked for one fewer after it.
template <typename T>
Digits FromReal(T value, int significant) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, significant - 1);
  return FromScientific(std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data())));
}

// Without a precision, to_chars gives the fewest digits that read back as the same T. The type
// matters: 0.1f gives "1" as a float, but 0.10000000149011612 once widened to double.
template <typename T>
Digits ShortestDigits(T value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  return FromScientific(std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data())));
}

// Keeps the first `keep` digits, rounding half away from zero on the digits.
void RoundAt(Digits& d, int keep) {
  const int length = static_cast<int>(d.digits.size());
  if (keep >= length) return;
  // The first digit lies at least one place below the last one kept, so the value is under a tenth
  // of a unit and rounds to zero. 0.05 without decimals has scale -1 and ends here.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  // The first dropped digit alone settles a half-away-from-zero rounding. `keep` may be 0: 0.5
  // without decimals drops its '5', rounds up and becomes 1.
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep;
    while (i > 0 && d.digits[static_cast<size_t>(i - 1)] == '9') --i;
    // All kept digits were nines, or none were kept, so the carry makes a new leading digit: 9.96
    // at two digits goes from "99" to "1" with scale 2, which is 10.
    if (i == 0) {
      // assign(count, char) rather than = "1": GCC 12 warns falsely on the latter here.
      d.digits.assign(1, '1');
      ++d.scale;
    } else {
      // Nines after the carry turn into zeros, which are not stored: 1.299 at three digits goes
      // from "129" to "12" and then "13".
      d.digits.resize(static_cast<size_t>(i));
      ++d.digits[static_cast<size_t>(i - 1)];
    }
  }
  d.Trim();
}

// `minDigits` pads the exponent with zeros: 5 prints as "E+05" with two and "E+005" with three.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
  out.push_back(letter);
  if (exponent < 0) {
    out.push_back('-');
    exponent = -exponent;
  } else if (plusSign) {
    out.push_back('+');
  }
  const std::string digits = std::to_string(exponent);
  out.append(static_cast<size_t>(std::max(0, minDigits - static_cast<int>(digits.size()))), '0');
  out += digits;
}

// Integer part (with optional grouping) and `decimals` fraction digits.
void AppendFixed(std::string& out, const Digits& d, int decimals, bool group) {
  // At least one integer digit is printed, so 0.5 does not come out as ".5". This function only
  // cuts, so callers round to `decimals` first.
  const int integerDigits = std::max(d.scale, 1);
  for (int i = 0; i < integerDigits; ++i) {
    // The power of ten of this place. A comma follows each place whose power is a multiple of
    // three, except the units: 1234567 gets one after the 1 and one after the 4.
    const int power = integerDigits - 1 - i;
    out.push_back(d.scale > 0 ? d.At(i) : '0');
    if (group && power > 0 && power % 3 == 0) out.push_back(',');
  }
  if (decimals <= 0) return;
  out.push_back('.');
  // With a negative scale the index starts below zero and At() supplies the zeros: 0.05 reads
  // At(-1) and At(0), giving "05".
  for (int j = 0; j < decimals; ++j) out.push_back(d.At(d.scale + j));
}

// Call this after rounding, so that -0.001 with two decimals prints "0.00" and not "-0.00".
void AppendSign(std::string& out, const Digits& d) {
  if (d.negative && !d.IsZero()) out.push_back('-');
}

// Digits in "d.dddE+XX" form, used by "E" and by "G" for large or small values.
void AppendScientific(std::string& out, const Digits& d, int decimals, bool trimZeros, char letter, int minExponentDigits) {
  out.push_back(d.At(0));
  int shown = decimals;
  // With `trimZeros` the `decimals` argument is ignored and just the stored digits are shown.
  if (trimZeros) shown = std::max(0, static_cast<int>(d.digits.size()) - 1);
  if (shown > 0) {
    out.push_back('.');
    for (int j = 1; j <= shown; ++j) out.push_back(d.At(j));
  }
  // Zero has scale 0, which would otherwise print as exponent -1.
  AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, letter, minExponentDigits, true);
}

// `precision` counts significant digits. `d` is a copy, so rounding it leaves the caller's digits
// alone.
void AppendGeneral(std::string& out, Digits d, int precision, bool lowercase) {
  RoundAt(d, precision);
  AppendSign(out, d);
  // Taken after rounding, since a carry can raise it: 999.9 at precision 3 becomes 1000 with
  // exponent 3 and so prints as "1E+03".
  const int exponent = d.scale - 1;
  // Plain notation reaches down to 0.0001; 0.00001 has exponent -5 and prints as "1E-05".
  if (d.IsZero() || (exponent > -5 && exponent < precision)) {
    AppendFixed(out, d, d.FractionLength(), false);
    return;
  }
  AppendScientific(out, d, 0, true, lowercase ? 'e' : 'E', 2);
}

int DefaultPrecision(const Number& n) {
  switch (n.kind) {
    case Kind::Float: return kFloatDigits;
    case Kind::Double: return kDoubleDigits;
    case Kind::Whole: break;
  }
  // An int64 has an exponent of at most 18, so whole numbers at this precision are neither rounded
  // nor written with an exponent.
  return 19;  // every digit of an int64
}

// Handles one-letter formats. A `precision` of -1 means none was given, and each letter then picks
// its own default. The letter's case shows only in the exponent sign of "E", "G" and "R".
std::string FormatStandard(const Number& n, char letter, int precision, std::string& error) {
  const bool lowercase = letter >= 'a' && letter <= 'z';
  const char upper = lowercase ? static_cast<char>(letter - 'a' + 'A') : letter;
  std::string out;
  Digits d = n.digits;
  switch (upper) {
    case 'F':
    case 'N': {
      const int decimals = precision < 0 ? 2 : precision;
      // Digits to keep are those before the point plus the decimals: 12.345 with "F2" has scale 2,
      // keeps four and gives 12.35.
      RoundAt(d, d.scale + decimals);
      AppendSign(out, d);
      AppendFixed(out, d, decimals, upper == 'N');
      return out;
    }
    case 'P': {
      const int decimals = precision < 0 ? 2 : precision;
      // Multiplies by 100 without arithmetic: 0.125 goes from scale 0 to 2 and prints "12.50 %".
      // Zero keeps scale 0, or it would print two integer digits.
      if (!d.IsZero()) d.scale += 2;
      RoundAt(d, d.scale + decimals);
      AppendSign(out, d);
      AppendFixed(out, d, decimals, true);
      out += " %";
      return out;
    }
    case 'D': {
      if (n.kind != Kind::Whole) {
        error = "format 'D' needs a whole number";
        return {};
      }
      AppendSign(out, d);
      // Precision is a minimum digit count that leaves out the sign: -42 with "D5" is "-00042".
      const int length = std::max(d.scale, 1);
      out.append(static_cast<size_t>(std::max(0, precision - length)), '0');
      AppendFixed(out, d, 0, false);
      return out;
    }
    case 'E': {
      const int decimals = precision < 0 ? 6 : precision;
      // One digit stands before the point, so "E2" keeps three: 1234.5 gives "1.23E+003".
      RoundAt(d, decimals + 1);
      AppendSign(out, d);
      AppendScientific(out, d, decimals, false, letter, 3);
      return out;
    }
    case 'G': {
      AppendGeneral(out, d, precision <= 0 ? DefaultPrecision(n) : precision, lowercase);
      return out;
    }
    case 'R': {
      if (n.kind == Kind::Whole) {
        AppendGeneral(out, d, DefaultPrecision(n), lowercase);
        return out;
      }
      // Starts again from the original value, because n.digits is already cut to 7 or 15 digits
      // and might not read back exactly. The cast back to float loses nothing, as a double holds
      // every float value. Any precision given is ignored.
      const Digits layout =
          n.kind == Kind::Float ? ShortestDigits(static_cast<float>(n.real)) : ShortestDigits(n.real);
      AppendSign(out, layout);
      const int exponent = layout.scale - 1;
      if (layout.IsZero() || (exponent > -5 && exponent < DefaultPrecision(n))) {
        AppendFixed(out, layout, layout.FractionLength(), false);
      } else {
        AppendScientific(out, layout, 0, true, lowercase ? 'e' : 'E', 2);
      }
      return out;
    }
    default:
      break;
  }
  error = std::string("unsupported format '") + letter + "'";
  return {};
}

// --- Custom numeric formats ("0.00", "#,##0", "0.0;(0.0);zero") ---

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Length in bytes of the UTF-8 character at `at`, which must lie inside the text. It keeps an
// escaped multi-byte character in one piece.
size_t CodePointLength(std::string_view text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

// Splits at ';' outside quotes and escapes; at most three sections.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      // An unclosed quote swallows the rest of the format here; ScanSection reports it when that
      // section is used.
      const size_t close = format.find(c, i + 1);
      i = close == std::string_view::npos ? format.size() : close;
    } else if (c == ';' && sections.size() < 2) {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  // Added even when empty, so there is at least one section and index 0 is valid. Any further ';'
  // stays in the third section. The views point into `format`.
  sections.push_back(format.substr(start));
  return sections;
}

size_t PickSection(const std::vector<std::string_view>& sections, size_t wanted) {
  // A missing or empty section falls back to the first, which then prints the sign.
  return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0;
}

// What the first pass learns about a section. Positions count digit places ('0' and '#'), not
// characters. "#,##0.00" gives digitCount 6, decimalPos 4, firstZero 3 and lastZero 6: at least
// one integer digit and exactly two decimals.
struct SectionLayout {
  int digitCount = 0;
  int decimalPos = -1;
  int firstZero = std::numeric_limits<int>::max();
  int lastZero = 0;
  // Power of ten applied to the value before rounding: +2 for each '%', +3 for each per mille
  // sign, -3 for each scaling comma.
  int scaleAdjust = 0;
  bool grouping = false;
};

bool ScanSection(std::string_view section, SectionLayout& layout, std::string& error) {
  int commaPos = -1;
  int commaCount = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    switch (c) {
      case '#':
        ++layout.digitCount;
        break;
      case '0':
        if (layout.firstZero == std::numeric_limits<int>::max()) layout.firstZero = layout.digitCount;
        ++layout.digitCount;
        layout.lastZero = layout.digitCount;
        break;
      case '.':
        if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
        break;
      case ',':
        // Commas right before the point (or the end) scale by 1000; any
        // comma between digit places turns grouping on.
        if (layout.digitCount > 0 && layout.decimalPos < 0) {
          if (commaPos >= 0) {
            // Commas with no digit place between them are counted together: "0,," shows 12345678
            // as "12".
            if (commaPos == layout.digitCount) {
              ++commaCount;
              break;
            }
            // A digit place followed the earlier comma, so that one meant grouping. The new comma
            // may still be a scaling one: "#,#," does both.
            layout.grouping = true;
          }
          commaPos = layout.digitCount;
          commaCount = 1;
        }
        break;
      case '%':
        layout.scaleAdjust += 2;
        break;
      case '\\':
        ++i;
        break;
      case '\'':
      case '"': {
        // Quoted text is skipped so that a '0', '.' or '%' inside it does not count as part of the
        // picture.
        const size_t close = section.find(c, i + 1);
        if (close == std::string_view::npos) {
          error = "unterminated quote in number format";
          return false;
        }
        i = close;
        break;
      }
      case 'E':
      case 'e': {
        const std::string_view rest = section.substr(i + 1);
        // Only an E followed by a zero, or by a sign and a zero, is an exponent. Any other E is
        // plain text, as in "0 EUR".
        const bool exponent = !rest.empty() && (rest[0] == '0' || ((rest[0] == '+' || rest[0] == '-') && rest.size() > 1 && rest[1] == '0'));
        if (exponent) {
          error = "exponent number formats are not supported";
          return false;
        }
        break;
      }
      default:
        if (section.substr(i, kPerMille.size()) == kPerMille) layout.scaleAdjust += 3;
        break;
    }
  }
  // Without a point, every digit place belongs to the integer part. This must be settled before
  // the last comma is judged below.
  if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
  if (commaPos >= 0) {
    if (commaPos == layout.decimalPos) {
      layout.scaleAdjust -= 3 * commaCount;
    } else {
      layout.grouping = true;
    }
  }
  return true;
}

// Second pass: prints `section` with the layout ScanSection found for it. `d` must already be
// scaled and rounded to the section's places.
void EmitCustom(std::string& out, std::string_view section, const SectionLayout& layout, const Digits& d, bool sign) {
  const int valueIntegerDigits = d.IsZero() ? 0 : std::max(d.scale, 0);
  // Places from the first '0' up to the point are always printed; a '#' before them prints only if
  // the value reaches it. Without any '0' this is 0, so "#.##" of 0.5 is ".5".
  const int minInteger = layout.firstZero < layout.decimalPos ? layout.decimalPos - layout.firstZero : 0;
  const int integerPositions = std::max(valueIntegerDigits, minInteger);
  const int minFraction = layout.lastZero > layout.decimalPos ? layout.lastZero - layout.decimalPos : 0;
  const int fractionPositions = std::max(minFraction, d.FractionLength());

  auto emitDigit = [&](int power) {
    out.push_back(d.At(d.scale - 1 - power));
    if (layout.grouping && power > 0 && power % 3 == 0) out.push_back(',');
  };

  if (sign) out.push_back('-');
  int placeholder = 0;
  bool pointDone = false;
  bool overflowDone = false;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    // The first digit place or point also prints the integer digits the format
    // has no places for: "00" of 1234 is "1234", ".0" of 12.5 is "12.5".
    if (!overflowDone && (c == '0' || c == '#' || c == '.')) {
      for (int p = integerPositions - 1; p >= layout.decimalPos; --p) emitDigit(p);
      overflowDone = true;
    }
    if (c == '0' || c == '#') {
      if (placeholder < layout.decimalPos) {
        const int power = layout.decimalPos - 1 - placeholder;
        if (power < integerPositions) emitDigit(power);
      } else {
        const int j = placeholder - layout.decimalPos;
        if (j < fractionPositions) out.push_back(d.At(d.scale + j));
      }
      ++placeholder;
    } else if (c == '.') {
      // The point is dropped when no decimals follow: "0.#" of 3 is "3".
      if (!pointDone && fractionPositions > 0) out.push_back('.');
      pointDone = true;
    } else if (c == ',') {
      // The scan has already turned commas into grouping or scaling; emitDigit writes the
      // separators.
      continue;
    } else if (c == '\\') {
      if (i + 1 < section.size()) {
        const size_t length = CodePointLength(section, i + 1);
        out.append(section.substr(i + 1, length));
        i += length;
      }
    } else if (c == '\'' || c == '"') {
      // A closing quote is certain to exist, since ScanSection refuses a section without one.
      const size_t close = section.find(c, i + 1);
      out.append(section.substr(i + 1, close - i - 1));
      i = close;
    } else {
      out.push_back(c);
    }
  }
}

std::string FormatCustom(const Number& n, std::string_view format, std::string& error) {
  const std::vector<std::string_view> sections = SplitSections(format);
  // Sections are ordered positive, negative, zero. Zero is tested first so that -0.0 does not use
  // the negative one.
  size_t chosen = PickSection(sections, n.digits.IsZero() ? 2 : n.digits.negative ? 1 : 0);
  Digits d = n.digits;
  SectionLayout layout;
  // Runs at most twice: a value that rounds to zero may switch to the zero section, and the second
  // pass then leaves at the first IsZero() test.
  while (true) {
    layout = SectionLayout{};
    if (!ScanSection(sections[chosen], layout, error)) return {};
    if (d.IsZero()) break;
    d.scale += layout.scaleAdjust;
    // Keeps the integer digits plus one for each place after the point: 12.34 with "0.0" keeps
    // three digits and becomes 12.3.
    RoundAt(d, d.scale + layout.digitCount - layout.decimalPos);
    if (!d.IsZero()) break;
    // Rounded away to nothing: the zero section, if there is one, takes over.
    const size_t zeroSection = PickSection(sections, 2);
    if (zeroSection == chosen) break;
    chosen = zeroSection;
  }
  std::string out;
  // Only the first section gets an automatic minus. The negative section supplies its own marking:
  // -5 with "0.0;(0.0)" is "(5.0)".
  EmitCustom(out, sections[chosen], layout, d, chosen == 0 && d.negative && !d.IsZero());
  return out;
}

// A standard format is one letter with up to two digits, such as "F2". Anything else, such as
// "0.00" or "EUR", is treated as a custom picture, while a lone unknown letter is an error in
// FormatStandard.
bool IsStandardFormat(std::string_view format, char& letter, int& precision) {
  if (format.empty() || format.size() > 3) return false;
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  if (format.size() > 1) {
    int value = 0;
    for (char digit : format.substr(1)) {
      if (digit < '0' || digit > '9') return false;
      value = value * 10 + (digit - '0');
    }
    precision = std::min(value, kMaxPrecision);
  }
  letter = c;
  return true;
}

// NaN and the infinities have no digits, so they must be caught before FromReal. Their text
// ignores the format, but alignment still applies.
template <typename T>
std::optional<std::string> SpecialText(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return std::nullopt;
}

std::string FormatNumber(const Number& n, std::string_view format, std::string& error) {
  if (format.empty()) {
    std::string out;
    AppendGeneral(out, n.digits, DefaultPrecision(n), false);
    return out;
  }
  char letter = 0;
  int precision = -1;
  if (IsStandardFormat(format, letter, precision)) return FormatStandard(n, letter, precision, error);
  return FormatCustom(n, format, error);
}

// Counts the bytes that start a UTF-8 character, so an accented letter of two bytes takes one
// column when aligning.
size_t CodePointCount(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "{index[,alignment][:format]}" starting just after '{'. On success
// `at` points past the closing brace.
struct Placeholder {
  size_t index = 0;
  // Minimum width in characters. Positive puts the padding before the text, negative after it: 42
  // with 5 is three spaces and "42".
  int alignment = 0;
  // A view into the pattern, so valid only as long as the pattern is.
  std::string_view format;
};

bool ReadPlaceholder(std::string_view pattern, size_t& at, Placeholder& item, std::string& error) {
  // `at` is already past the brace; errors give the byte offset of the brace itself.
  const size_t open = at - 1;
  auto fail = [&](const char* what) {
    error = std::string(what) + " in placeholder at " + std::to_string(open);
    return false;
  };
  auto skipSpaces = [&] {
    while (at < pattern.size() && pattern[at] == ' ') ++at;
  };
  if (at >= pattern.size() || !IsDigit(pattern[at])) return fail("missing argument number");
  while (at < pattern.size() && IsDigit(pattern[at])) {
    item.index = item.index * 10 + static_cast<size_t>(pattern[at] - '0');
    // Checked after each digit, so a long run of digits stops before the number can overflow.
    if (item.index >= 1000000) return fail("argument number too large");
    ++at;
  }
  skipSpaces();
  if (at < pattern.size() && pattern[at] == ',') {
    ++at;
    skipSpaces();
    bool left = false;
    if (at < pattern.size() && pattern[at] == '-') {
      left = true;
      ++at;
    }
    if (at >= pattern.size() || !IsDigit(pattern[at])) return fail("missing alignment width");
    int width = 0;
    while (at < pattern.size() && IsDigit(pattern[at])) {
      width = width * 10 + (pattern[at] - '0');
      if (width >= 1000000) return fail("alignment too large");
      ++at;
    }
    item.alignment = left ? -width : width;
    skipSpaces();
  }
  if (at < pattern.size() && pattern[at] == ':') {
    const size_t start = ++at;
    // The format ends at the first '}', even one inside quotes, so a format cannot contain braces.
    // An empty one, as in "{0:}", means the default layout.
    while (at < pattern.size() && pattern[at] != '}') {
      if (pattern[at] == '{') return fail("'{' inside format");
      ++at;
    }
    item.format = pattern.substr(start, at - start);
  }
  if (at >= pattern.size() || pattern[at] != '}') return fail("missing '}'");
  ++at;
  return true;
}

// False, appending nothing, when the result would pass kMaxFormattedSize.
bool AppendAligned(std::string& out, std::string_view text, int alignment) {
  // ReadPlaceholder keeps the width below a million, so the negation cannot overflow.
  const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
  const size_t length = CodePointCount(text);
  const size_t padding = width > length ? width - length : 0;
  // Tested before anything is added, so a huge width is refused without allocating it. The limit
  // counts bytes, while the width counts characters.
  if (out.size() + padding + text.size() > kMaxFormattedSize) return false;
  if (alignment > 0) out.append(padding, ' ');
  out += text;
  if (alignment < 0) out.append(padding, ' ');
  return true;
}

std::string TooLong() { return "the result would pass " + std::to_string(kMaxFormattedSize) + " bytes"; }

}  // namespace

// Strings and flags ignore the format. Numbers are reduced to Digits plus their kind and passed to
// FormatNumber.
FormatResult TryFormatValue(const FormatArg& arg, std::string_view format) {
  FormatResult result;
  const FormatArg::Value& value = arg.value();
  if (const auto* text = std::get_if<std::string>(&value)) {
    result.text = *text;
    return result;
  }
  if (const auto* flag = std::get_if<bool>(&value)) {
    result.text = *flag ? "True" : "False";
    return result;
  }
  Number n;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) {
    n.kind = Kind::Whole;
    n.digits = FromWhole(*whole);
  } else if (const auto* single = std::get_if<float>(&value)) {
    if (auto special = SpecialText(*single)) {
      result.text = *special;
      return result;
    }
    n.kind = Kind::Float;
    n.real = *single;
    n.digits = FromReal(*single, kFloatDigits);
  } else {
    // std::get throws if the value holds another type, so a new alternative in FormatArg needs its
    // own branch above.
    const double real = std::get<double>(value);
    if (auto special = SpecialText(real)) {
      result.text = *special;
      return result;
    }
    n.kind = Kind::Double;
    n.real = real;
    // Cutting to 15 digits comes before the format's own rounding. 2.675 is stored slightly too
    // low, but becomes "2675" here, so "F2" gives 2.68.
    n.digits = FromReal(real, kDoubleDigits);
  }
  result.text = FormatNumber(n, format, result.error);
  if (!result.ok()) result.text.clear();
  return result;
}

// The empty format has no error path, so the text can be returned without a check.
std::string ToText(const FormatArg& arg) { return TryFormatValue(arg, {}).text; }

FormatResult TryFormat(std::string_view pattern, std::span<const FormatArg> args) {
  FormatResult result;
  std::string& out = result.text;
  out.reserve(pattern.size() + 16);
  // Drops the text built so far, so a failed call returns only its error.
  auto fail = [&](std::string error) {
    result.text.clear();
    result.error = std::move(error);
    return result;
  };
  size_t at = 0;
  while (at < pattern.size()) {
    const char c = pattern[at];
    if (c == '}') {
      // Doubled braces print one brace: "{{0}}" comes out as "{0}" and uses no argument.
      if (at + 1 < pattern.size() && pattern[at + 1] == '}') {
        out.push_back('}');
        at += 2;
        continue;
      }
      return fail("unmatched '}' at " + std::to_string(at));
    }
    if (c != '{') {
      out.push_back(c);
      ++at;
      continue;
    }
    if (at + 1 < pattern.size() && pattern[at + 1] == '{') {
      out.push_back('{');
      at += 2;
      continue;
    }
    ++at;
    // Made anew for each placeholder, so no index, width or format carries over from the one
    // before.
    Placeholder item;
    std::string error;
    if (!ReadPlaceholder(pattern, at, item, error)) return fail(std::move(error));
    // Arguments may be used repeatedly or not at all; only an index past the end is an error.
    if (item.index >= args.size()) {
      return fail("placeholder {" + std::to_string(item.index) + "} has no argument (" +
                  std::to_string(args.size()) + " given)");
    }
    FormatResult value = TryFormatValue(args[item.index], item.format);
    if (!value.ok()) return fail("placeholder {" + std::to_string(item.index) + "}: " + value.error);
    if (!AppendAligned(out, value.text, item.alignment)) return fail(TooLong());
  }
  // Literal text is added without a check in the loop, so the total is tested once more here.
  if (out.size() > kMaxFormattedSize) return fail(TooLong());
  return result;
}

// The span refers to the list's temporary array, which lives until the call ends; the result owns
// its text.
FormatResult TryFormat(std::string_view pattern, std::initializer_list<FormatArg> args) {
  return TryFormat(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

// For callers that need only success or failure; the error message is lost.
std::optional<std::string> Format(std::string_view pattern, std::span<const FormatArg> args) {
  FormatResult result = TryFormat(pattern, args);
  if (!result.ok()) return std::nullopt;
  // The text is a member and not a local variable, so without the move it would be copied.
  return std::move(result.text);
}

std::optional<std::string> Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  return Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

// Uses the notation to_chars finds shorter, which differs from the formats above: 100000.0 is
// "1e+05" here but "100000" from ToText.
std::string ShortestText(double value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// A separate overload, so that a float is not widened to double and given digits it never had.
std::string ShortestText(float value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace engine
