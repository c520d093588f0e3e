#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "game/units/UnitEvent.h"

namespace {

struct Bearer {
  int calls = 0;
  void Hit(int) { ++calls; }
};

TEST(UnitEventAllocationTest, SteadySubscribingAndInvokingAllocatesNothing) {
  UnitEvent<int> event;
  Bearer bearers[8];
  event.Reserve(8);
  for (Bearer& b : bearers) event.Add(&b, &Bearer::Hit);
  for (Bearer& b : bearers) event.Remove(&b, &Bearer::Hit);
  alloctest::Count count;
  for (int round = 0; round < 100; ++round) {
    for (Bearer& b : bearers) event.Add(&b, &Bearer::Hit);
    event.Invoke(round);
    for (Bearer& b : bearers) event.Remove(&b, &Bearer::Hit);
  }
  EXPECT_EQ(count.made(), 0);
  EXPECT_EQ(bearers[3].calls, 100);
}

}  // namespace
