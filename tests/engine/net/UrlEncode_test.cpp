/*
 * Checks which bytes PercentEncode leaves alone, and that EncodeFields encodes its pairs without
 * sorting, merging or dropping them.
 */
#include "engine/net/UrlEncode.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  const Case cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"a+b", "a%2Bb"},
      {"&=?#/%", "%26%3D%3F%23%2F%25"},
      {"\xC3\xA9\xE2\x82\xAC", "%C3%A9%E2%82%AC"},  // "é€" in UTF-8
      {std::string("\0\r\n", 3), "%00%0D%0A"},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
}

TEST(EncodeFields, JoinsInGivenOrderWithRepeats) {
  EXPECT_EQ(EncodeFields({}), "");
  // Both z fields stay in place, and an empty value or name still keeps its equals sign.
  EXPECT_EQ(EncodeFields({{"z", "1"}, {"a", "x y"}, {"z", ""}, {"", "v"}}), "z=1&a=x%20y&z=&=v");
}

}  // namespace
}  // namespace engine
