// 200 arrows, 50 homing balls and 20 bursting rocks a second against 300
// walking enemies: the frame cost of the bullets, the pool, the scheduler, the
// physics and the battle update loop, and the heap allocations of a steady frame.
// Run by hand: build/release/bench/bench_projectiles
#include <benchmark/benchmark.h>

#include "tests/game/projectiles/BulletStorm.h"
#include "tests/support/AllocationCounter.h"

namespace {

void BM_BulletsAgainstWalkingEnemies(benchmark::State& state) {
  storm::World world;
  for (int i = 0; i < 2400; ++i) world.Frame();  // 40 s: every queue and list at its size
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    alloctest::Count count;
    world.Frame();
    allocations += count.made();
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_BulletsAgainstWalkingEnemies)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
