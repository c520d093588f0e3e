// A battle frame allocates nothing once the battle runs: the lane scenario's
// frames, physics steps and trigger callbacks included, after a warm-up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "LaneScenario.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counting replacements for the whole test program. g++ sees the malloc
// behind our own new and the free behind our own delete and calls them
// mismatched; they are not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

TEST(Allocation, LaneFramesAllocateNothingAfterWarmUp) {
  lane::LaneScenario scenario;
  scenario.Run(600);
  const long before = allocations.load();
  const int64_t entriesBefore = scenario.stats().entries;
  scenario.Run(600);
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(scenario.stats().entries, entriesBefore);  // triggers kept working meanwhile
}

}  // namespace
