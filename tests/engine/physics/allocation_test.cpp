// A battle frame allocates nothing once the battle runs: the lane scenario's
// frames, physics steps and trigger callbacks included, after a warm-up.
#include <gtest/gtest.h>

#include "LaneScenario.h"
#include "support/AllocationCounter.h"

namespace {

TEST(Allocation, LaneFramesAllocateNothingAfterWarmUp) {
  lane::LaneScenario scenario;
  scenario.Run(600);
  alloctest::Count count;
  const int64_t entriesBefore = scenario.stats().entries;
  scenario.Run(600);
  EXPECT_EQ(count.made(), 0);
  EXPECT_GT(scenario.stats().entries, entriesBefore);  // triggers kept working meanwhile
}

}  // namespace
