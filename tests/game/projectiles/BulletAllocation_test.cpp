// A steady frame of hundreds of pooled bullets in flight allocates nothing.
#include <gtest/gtest.h>

#include "BulletStorm.h"
#include "tests/support/AllocationCounter.h"

namespace {

TEST(BulletAllocationTest, ASteadyFrameOfPooledBulletsInFlightAllocatesNothing) {
  storm::World world;
  for (int i = 0; i < 2400; ++i) world.Frame();  // 40 s: every queue and list at its size
  long allocations = 0;
  for (int i = 0; i < 600; ++i) {
    alloctest::Count count;
    world.Frame();
    allocations += count.made();
  }
  EXPECT_EQ(allocations, 0);
  float dealt = 0;
  for (BaseEnemy* e : world.enemies) dealt += e->maxHealth - e->health;
  EXPECT_GT(dealt, 100);  // the bullets do land
  EXPECT_GT(world.pool->Parked(storm::kArrow) + world.pool->Parked(storm::kBall), 0u);
}

}  // namespace
