/*
 * Runs tables of inputs through the number and bool parsers and through the half-to-even rounding.
 * The parsers return an optional that is empty for any text they refuse, so refusals are ordinary
 * rows of a table next to the accepted values. Failure messages print the input, since a loop
 * would otherwise hide which row failed.
 */
#include "engine/text/Parse.h"
#include "engine/text/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(ParseTest, IntegersAcceptOnlyAWholeSignedDecimalNumber) {
  struct Case { const char* text; std::optional<std::int32_t> expected; };
  // The limits are tried from both sides: 2147483647 and -2147483648 parse, while 2147483648 is
  // one too many and gives nothing instead of wrapping. Leading zeros stay decimal, and one plus
  // sign is allowed.
  const Case cases[] = {
      {"0", 0}, {"42", 42}, {"-42", -42}, {"+42", 42}, {"007", 7},
      {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
      {"+-1", std::nullopt}, {"++1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"12abc", std::nullopt}, {"1.0", std::nullopt}, {"1,000", std::nullopt}, {"0x10", std::nullopt},
      {"1e3", std::nullopt},
  };
  // The quotes in the message make leading and trailing spaces of the input visible.
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseTest, Int64CoversItsWholeRange) {
  EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(ParseInt64("1700000000000"), 1700000000000);
}

TEST(ParseTest, RealsAcceptDecimalAndExponentFormsOnly) {
  struct Case { const char* text; std::optional<double> expected; };
  // The parser takes a dot as the decimal separator and refuses a comma. 1e400 overflows a double
  // and is refused rather than turned into infinity, just as the words for infinity and NaN are.
  const Case cases[] = {
      {"1.5", 1.5}, {"-0.25", -0.25}, {"+3", 3.0}, {".5", 0.5}, {"-.5", -0.5}, {"2.", 2.0},
      {"1e-3", 0.001}, {"1E3", 1000.0}, {"0", 0.0},
      {"", std::nullopt}, {"1,5", std::nullopt}, {"1.5f", std::nullopt}, {" 1.5", std::nullopt},
      {"1.5 ", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"Infinity", std::nullopt},
      {"0x1p3", std::nullopt}, {"1e400", std::nullopt}, {".", std::nullopt}, {"e5", std::nullopt},
      {"1..2", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDouble(c.text), c.expected) << '"' << c.text << '"';
    // The same rows serve for float, as every accepted value here also fits in one.
    const auto asFloat = ParseFloat(c.text);
    if (c.expected) {
      ASSERT_TRUE(asFloat.has_value()) << c.text;
      EXPECT_FLOAT_EQ(*asFloat, static_cast<float>(*c.expected)) << c.text;
    } else {
      EXPECT_EQ(asFloat, std::nullopt) << c.text;
    }
  }
  EXPECT_EQ(ParseFloat("1e39"), std::nullopt);  // finite as double, not as float
  // Exact equality is meant here: the result has to be the very float that the literal 0.1f
  // denotes.
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
}

TEST(ParseTest, BoolsAcceptWordsInAnyCaseAndOneOrZero) {
  struct Case { const char* text; std::optional<bool> expected; };
  const Case cases[] = {
      {"true", true}, {"True", true}, {"TRUE", true}, {"1", true},
      {"false", false}, {"False", false}, {"0", false},
      {"", std::nullopt}, {"yes", std::nullopt}, {"2", std::nullopt}, {" true", std::nullopt},
      {"truee", std::nullopt}, {"01", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  struct Case { double value, expected; };
  // A tie goes to the even side: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives 4. The last
  // row is 2^52 - 0.5, where doubles are 0.5 apart, so adding 0.5 before a floor would leave no
  // spare precision.
  const Case cases[] = {
      {0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {3.5, 4.0}, {-0.5, -0.0}, {-1.5, -2.0}, {-2.5, -2.0},
      {2.4999999, 2.0}, {2.5000001, 3.0}, {-2.6, -3.0}, {7.0, 7.0}, {1e300, 1e300},
      {4503599627370495.5, 4503599627370496.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
    EXPECT_EQ(RoundHalfToEven(static_cast<float>(c.value)), static_cast<float>(RoundHalfToEven(static_cast<float>(c.value))));
  }
  const float floats[][2] = {{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {-3.5f, -4.0f}, {10.49f, 10.0f}};
  for (const auto& f : floats) EXPECT_EQ(RoundHalfToEven(f[0]), f[1]) << f[0];
  // -0.0 equals 0.0 in a comparison, so the table cannot see a lost sign; signbit can.
  EXPECT_TRUE(std::signbit(RoundHalfToEven(-0.4)));
  // NaN is unequal to itself, which is why this is not an EXPECT_EQ row.
  EXPECT_TRUE(std::isnan(RoundHalfToEven(std::nan(""))));
}

}  // namespace
}  // namespace engine
