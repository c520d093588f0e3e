#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesSameSequenceAndReseedRestarts) {
  Random a(1234);
  Random b(1234);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    const int drawn = a.Range(0, 1000);
    first.push_back(drawn);
    EXPECT_EQ(drawn, b.Range(0, 1000));
    EXPECT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
  }
  a.Seed(1234);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(first[i], a.Range(0, 1000));
    a.Range(-5.0f, 5.0f);
  }
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
  Random a(1);
  Random b(2);
  int same = 0;
  for (int i = 0; i < 64; ++i) same += a.NextUint32() == b.NextUint32();
  EXPECT_LT(same, 2);
}

TEST(RandomTest, WholeRangeExcludesItsMaximumAndReachesEveryOtherValue) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int drawn = random.Range(-3, 4);
    ASSERT_GE(drawn, -3);
    ASSERT_LT(drawn, 4);
    seen.insert(drawn);
  }
  EXPECT_EQ(seen.size(), 7u);
}

TEST(RandomTest, WholeRangeDegenerateBoundsReturnTheMinimum) {
  Random random(9);
  struct Case { int min, max, expected; };
  for (const Case c : {Case{0, 1, 0}, Case{5, 5, 5}, Case{5, 3, 5}, Case{INT_MAX, INT_MIN, INT_MAX}}) {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(random.Range(c.min, c.max), c.expected) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, WholeRangeHandlesTheFullIntSpan) {
  Random random(11);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 200; ++i) {
    const int drawn = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(drawn, INT_MAX);
    negative |= drawn < 0;
    positive |= drawn > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, WholeRangeIsRoughlyUniform) {
  Random random(3);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 30000; ++i) ++counts[random.Range(0, 3)];
  for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST(RandomTest, FloatRangeStaysInsideItsInclusiveBounds) {
  Random random(5);
  float low = 10.0f;
  float high = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float drawn = random.Range(2.0f, 3.0f);
    ASSERT_GE(drawn, 2.0f);
    ASSERT_LE(drawn, 3.0f);
    low = std::min(low, drawn);
    high = std::max(high, drawn);
    const float unit = random.Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
  EXPECT_LT(low, 2.01f);
  EXPECT_GT(high, 2.99f);
}

TEST(RandomTest, FloatRangeDegenerateBoundsReturnTheMinimum) {
  Random random(5);
  EXPECT_EQ(random.Range(4.5f, 4.5f), 4.5f);
  EXPECT_EQ(random.Range(4.5f, 1.0f), 4.5f);
}

}  // namespace
}  // namespace engine
