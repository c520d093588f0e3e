// A burst of routines larger than any the scheduler has run before allocates
// nothing once room is reserved and spare frames are put aside.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace {

engine::Routine TwoFrames(int* done) {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  ++*done;
}

TEST(RoutineAllocationTest, AReservedBurstOfRoutinesAllocatesNothing) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  constexpr int kBurst = 16;
  engine.routines().Reserve(kBurst);
  engine::PrewarmRoutineFrames(kBurst, 512);
  int done = 0;
  alloctest::Count count;
  for (int i = 0; i < kBurst; ++i) engine.routines().Run(TwoFrames(&done));
  engine.RunFrames(3, 1.0 / 60);
  EXPECT_EQ(count.made(), 0);
  EXPECT_EQ(done, kBurst);
}

}  // namespace
