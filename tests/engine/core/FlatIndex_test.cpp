#include "engine/core/FlatIndex.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Keys in and out across growth, replacement and clearing, with keys that
// collide in the low bits (ids a power of two apart).
TEST(FlatIndexTest, FindsWhatWasSetAcrossGrowthAndClear) {
  engine::FlatIndex<int64_t> index;
  EXPECT_EQ(index.Find(7), nullptr);
  for (int64_t i = 0; i < 1000; ++i) index.Set(i * 1024, static_cast<size_t>(i));
  EXPECT_EQ(index.size(), 1000u);
  for (int64_t i = 0; i < 1000; ++i) {
    const size_t* at = index.Find(i * 1024);
    ASSERT_NE(at, nullptr) << i;
    EXPECT_EQ(*at, static_cast<size_t>(i));
  }
  EXPECT_EQ(index.Find(1), nullptr);
  index.Set(2048, 99);
  EXPECT_EQ(*index.Find(2048), 99u);
  EXPECT_EQ(index.size(), 1000u);
  index.Clear();
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(index.Find(2048), nullptr);
  index.Set(-1, 3);
  EXPECT_EQ(*index.Find(-1), 3u);
}

}  // namespace
