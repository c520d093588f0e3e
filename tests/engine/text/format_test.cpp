/*
 * Pins down the exact text that the formatting functions produce. Single values go through
 * TryFormatValue, whole patterns through TryFormat and Format, and shortest exact numbers through
 * ShortestText. Most tests walk a table of inputs and expected texts, so a new rule usually needs
 * just a new row. On failure TryFormat returns an error and an empty text, while Format returns
 * nullopt for the same pattern.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

struct ValueCase {
  FormatArg arg;
  const char* format;
  const char* expected;
};

// Uses EXPECT throughout, so one wrong row does not hide the rows after it, and each message names
// the format.
void ExpectValues(std::initializer_list<ValueCase> cases) {
  for (const ValueCase& c : cases) {
    const FormatResult result = TryFormatValue(c.arg, c.format);
    EXPECT_TRUE(result.ok()) << c.format << ": " << result.error;
    EXPECT_EQ(result.text, c.expected) << "format \"" << c.format << "\"";
  }
}

// The formats the game's texts use, with the values they are filled with.
TEST(FormatTest, FormatsUsedByTheGameTexts) {
  // A count of zeros is a minimum: "00" turns 5 into 05 but leaves 125 whole. "0." rounds to a
  // whole number and prints no point. F without a count gives two decimals, N groups digits by
  // three, and P multiplies by 100 and puts a space before the sign.
  ExpectValues({
      {2.5, "0.00", "2.50"},           {0.3333333f, "0.00", "0.33"},   {100.0, "0.00", "100.00"},
      {-1.005, "0.00", "-1.01"},       {7, "0.00", "7.00"},            {16.6667f, "0.0", "16.7"},
      {59.94, "0.", "60"},             {59.4, "0.", "59"},             {0.2, "0.", "0"},
      {5, "00", "05"},                 {25, "00", "25"},               {125, "00", "125"},
      {0, "00", "00"},                 {1.5, "F", "1.50"},             {12.345f, "F", "12.35"},
      {3, "F", "3.00"},                {2.25, "F1", "2.3"},            {1234567.891, "N0", "1,234,568"},
      {1234.56, "N1", "1,234.6"},      {-1234, "N0", "-1,234"},        {999, "N0", "999"},
      {1234567, "#,##0", "1,234,567"}, {0, "#,##0", "0"},              {12.7, "#,##0", "13"},
      {0.5, "P0", "50 %"},             {0.125, "P1", "12.5 %"},        {-0.25, "P0", "-25 %"},
  });
}

TEST(FormatTest, RoundsHalvesAwayFromZeroOnTheDisplayedDigits) {
  // Halves move away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3. A carry may
  // lengthen the whole part: 9.995 gives 10.00.
  ExpectValues({
      // 2.675 and 1.005 are stored just below the half; the runtime's 15 shown digits round up.
      {2.675, "0.00", "2.68"},  {1.005, "0.00", "1.01"}, {0.125, "0.00", "0.13"}, {0.5, "0", "1"},
      {1.5, "0", "2"},          {2.5, "0", "3"},         {-2.5, "0", "-3"},       {2.5, "F0", "3"},
      {0.125f, "F2", "0.13"},   {9.995, "0.00", "10.00"}, {99.96, "0.0", "100.0"}, {0.45, "N1", "0.5"},
  });
}

// The sign depends on the rounded digits and not on the value: -0.4 under "0" becomes 0, so no
// "-0" appears.
TEST(FormatTest, ValuesThatRoundToZeroPrintWithoutASign) {
  ExpectValues({{-0.001, "0.00", "0.00"}, {-0.4, "0", "0"}, {-0.0, "", "0"}, {-0.004, "F2", "0.00"}, {-0.4f, "0.", "0"}});
}

TEST(FormatTest, CustomFormatPlacesLiteralsSectionsAndScaling) {
  // '#' prints no padding, so 0 gives an empty text. Digits fill from the right: 1234 in "00-00"
  // is 12-34. A comma after the last digit place divides by 1,000, so "#,##0," turns 1234567 into
  // 1,235. Sections serve positive, negative and zero values, and the negative one prints no sign
  // of its own. The choice follows rounding: -0.2 uses the zero section, or the first if there are
  // only two. An empty negative section falls back to the first, with the sign.
  ExpectValues({
      {1234.5, "#.##", "1234.5"},          {0.5, "#.##", ".5"},               {0, "#", ""},
      {12.5, ".00", "12.50"},              {3.14159, "0.0##", "3.142"},       {3.1, "0.0##", "3.1"},
      {5, "0.00s", "5.00s"},               {1234, "00-00", "12-34"},          {42, "'#'0", "#42"},
      {42, "\"x\"0\"y\"", "x42y"},         {42, "\\#0", "#42"},               {0.256, "0%", "26%"},
      {0.256, "0.0\xE2\x80\xB0", "256.0\xE2\x80\xB0"},                         {1234567, "0,,", "1"},
      {1234567, "#,##0,", "1,235"},         {-5, "0;(0)", "(5)"},              {-5, "0;(0);zero", "(5)"},
      {0, "0;(0);zero", "zero"},           {-0.2, "0;(0);zero", "zero"},      {-0.2, "0;(0)", "0"},
      {-5, "0;;zero", "-5"},               {5, "+0;-0", "+5"},                {1e20, "0", "100000000000000000000"},
      {123456789012345678LL, "0", "123456789012345678"},
  });
}

TEST(FormatTest, StandardFormatsCoverWholeNumbersAndGeneralForms) {
  // D counts digits without the sign, so -42 under d4 is -0042. G turns to an exponent at both
  // ends: 0.0001 stays plain but 0.00001 becomes 1E-05, and 1e15 becomes 1E+15 while a 15-digit
  // number stays plain. E pads its exponent to three digits, G to two.
  ExpectValues({
      {42, "D", "42"},       {42, "D5", "00042"},          {-42, "d4", "-0042"},
      {1234.5, "E", "1.234500E+003"}, {-0.00012, "e2", "-1.20e-004"}, {0, "E1", "0.0E+000"},
      {1234.5, "G", "1234.5"}, {1234.5, "G2", "1.2E+03"},  {0.0001, "G", "0.0001"},
      {0.00001, "G", "1E-05"}, {1e15, "G", "1E+15"},       {123456789012345.0, "G", "123456789012345"},
      {0.1f, "R", "0.1"},      {0.1 + 0.2, "R", "0.30000000000000004"}, {1e20, "R", "1E+20"},
      {-7, "G", "-7"},
  });
}

TEST(FormatTest, PlainFormShowsTheRuntimesDigits) {
  // With no format a double shows up to 15 significant digits and a float 7, which hides the tail
  // of 0.1 + 0.2. Booleans, texts, NaN and infinities ignore a number format. The smallest 64-bit
  // number is built by subtraction because its digits alone do not fit a signed literal.
  ExpectValues({
      {5, "", "5"},          {-9223372036854775807LL - 1, "", "-9223372036854775808"},
      {2.5, "", "2.5"},      {0.1 + 0.2, "", "0.3"},    {0.1f, "", "0.1"},  {1.0f / 3.0f, "", "0.3333333"},
      {100.0, "", "100"},    {1e-7, "", "1E-07"},       {true, "", "True"}, {false, "N2", "False"},
      {"text", "0.00", "text"}, {'x', "", "x"},
      {std::numeric_limits<double>::quiet_NaN(), "0.00", "NaN"},
      {std::numeric_limits<double>::infinity(), "", "Infinity"},
      {-std::numeric_limits<float>::infinity(), "F", "-Infinity"},
  });
}

TEST(FormatTest, CompositePatternsFillPlaceholdersInAnyOrder) {
  struct Case { const char* pattern; std::vector<FormatArg> args; const char* expected; };
  // A positive width pads on the left and a negative one on the right. Doubled braces stand for
  // one, so "{{{0}}}" with 7 gives {7}. Spaces may follow the argument number but not precede it,
  // as the broken patterns in the next test show.
  const Case cases[] = {
      {"{0:00}:{1:00}:{2:00}", {25, 1, 1}, "25:01:01"},
      {"{0:0.0} ms ({1:0.} fps)", {16.6667f, 59.9f}, "16.7 ms (60 fps)"},
      {"{0:0.00} <color=green>(+{1:0.00})</color>", {120.5, 20.25}, "120.50 <color=green>(+20.25)</color>"},
      {"<color={0}> -{1:F}{2}</color>s", {"#ff0000", 1.5f, "%"}, "<color=#ff0000> -1.50%</color>s"},
      {"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
      {"Key: {0}, Language: {1}, Exception: {2}", {"popup/x", "en", "boom"}, "Key: popup/x, Language: en, Exception: boom"},
      {"{{0}} is literal, {{{0}}} is filled", {7}, "{0} is literal, {7} is filled"},
      {"[{0,5}] [{0,-5}] [{1,6:0.0}]", {42, 2.5}, "[   42] [42   ] [   2.5]"},
      {"{0 }{0 ,2}", {1}, "1 1"},
      {"no placeholders", {}, "no placeholders"},
      {"extra args are ignored {0}", {1, 2, 3}, "extra args are ignored 1"},
      {"{10}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
      {"h\xC3\xA9llo {0}", {"w\xC3\xB6rld"}, "h\xC3\xA9llo w\xC3\xB6rld"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    const FormatResult result = TryFormat(c.pattern, c.args);
    EXPECT_TRUE(result.ok()) << c.pattern << ": " << result.error;
    EXPECT_EQ(result.text, c.expected) << c.pattern;
    EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern;
  }
  EXPECT_EQ(Format("{0} + {1}", {1, 2.5}), "1 + 2.5");
}

TEST(FormatTest, BrokenPatternsAreReportedNotThrown) {
  struct Case { const char* pattern; const char* errorPart; };
  // The only argument is 1.5, so index 1 is already out of range, and D fails because it needs a
  // whole number.
  const Case cases[] = {
      {"needs {1}", "no argument"}, {"{0} and {5}", "no argument"}, {"open {0", "missing '}'"},
      {"open {", "missing argument number"}, {"{x}", "missing argument number"}, {"{ 0}", "missing argument number"},
      {"stray } brace", "unmatched '}'"}, {"{-1}", "missing argument number"}, {"{0,}", "alignment"},
      {"{0:{1}}", "'{' inside format"}, {"{0:D}", "'D'"}, {"{0:C}", "unsupported format 'C'"},
      {"{0:X}", "unsupported"}, {"{0:0.0E+0}", "exponent"}, {"{0:'open}", "quote"},
      {"{99999999}", "too large"},
  };
  const std::vector<FormatArg> args = {1.5};
  for (const Case& c : cases) {
    const FormatResult result = TryFormat(c.pattern, args);
    EXPECT_FALSE(result.ok()) << c.pattern;
    // No partial output is handed back: "{0} and {5}" yields an empty text although {0} could be
    // filled.
    EXPECT_TRUE(result.text.empty()) << c.pattern;
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << c.pattern << " -> " << result.error;
    EXPECT_EQ(Format(c.pattern, args), std::nullopt) << c.pattern;
  }
}

// Each placeholder may pad to 999,999 characters; repeated, that built hundreds
// of megabytes. The whole result is capped and a longer one is a failure.
TEST(FormatTest, AResultPastTheCapIsAFailure) {
  std::string padded;
  // A pattern of just 3,000 bytes asks for 299,999,700 characters here.
  for (int i = 0; i < 300; ++i) padded += "{0,999999}";
  const std::string longText(kMaxFormattedSize + 1, 'a');
  // Leaves room for exactly the three characters of "7.5", so adding {0} reaches the cap and is
  // accepted, while one more '!' goes past it.
  const std::string fullText(kMaxFormattedSize - 3, 'a');
  struct Case { std::string pattern; bool ok; };
  const Case cases[] = {
      {padded, false},
      {"{0,-5000}", false},
      {longText, false},
      {"{1}", false},
      {"{0," + std::to_string(kMaxFormattedSize) + "}", true},
      {fullText + "{0}", true},
      {fullText + "{0}!", false},
  };
  const std::vector<FormatArg> args = {7.5, longText};
  for (const Case& c : cases) {
    const FormatResult result = TryFormat(c.pattern, args);
    EXPECT_EQ(result.ok(), c.ok) << c.pattern.substr(0, 40) << " -> " << result.error;
    EXPECT_LE(result.text.size(), kMaxFormattedSize);
    if (!c.ok) {
      EXPECT_NE(result.error.find("bytes"), std::string::npos) << result.error;
    }
  }
}

TEST(FormatTest, ToTextMatchesThePlainPlaceholder) {
  // A span over the single loop element makes that value argument 0 of the pattern.
  for (const FormatArg& arg : std::vector<FormatArg>{50, 2.5f, 0.1 + 0.2, "gem", true}) {
    EXPECT_EQ(ToText(arg), Format("{0}", std::span<const FormatArg>(&arg, 1)));
  }
}

// The result depends on the argument's type: 0.1f prints as 0.1 because that is enough to read
// back the same float, though not the same double. Large values use a lower-case exponent, unlike
// the R format above.
TEST(ShortestTextTest, PrintsTheShortestTextThatReadsBackExactly) {
  EXPECT_EQ(ShortestText(3.0), "3");
  EXPECT_EQ(ShortestText(0.1f), "0.1");
  EXPECT_EQ(ShortestText(0.1), "0.1");
  EXPECT_EQ(ShortestText(-2.5f), "-2.5");
  EXPECT_EQ(ShortestText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(ShortestText(1e20), "1e+20");
  EXPECT_EQ(ShortestText(std::numeric_limits<double>::infinity()), "inf");
  // Compares exactly and not within a tolerance, since the text has to lead back to the very same
  // number.
  for (double value : {1.0 / 3.0, 123456.789, -1e-300, 6.2831855}) {
    EXPECT_EQ(std::stod(ShortestText(value)), value);
  }
  // 16777217 has no float of its own and is stored as 16777216, so the check is against the stored
  // value and not the literal.
  for (float value : {1.0f / 3.0f, 6.2831855f, 1e-30f, 16777217.0f}) {
    EXPECT_EQ(std::stof(ShortestText(value)), value);
  }
}

}  // namespace
}  // namespace engine
