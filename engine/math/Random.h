// The game's shared random source: one small seedable generator (PCG32) with
// the ranges the game draws from. The same seed gives the same sequence on every
// platform, because the ranges are computed here rather than by <random>'s
// implementation-defined distributions. Not thread-safe: one owner draws.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  // A generator seeded from the clock and the OS entropy source.
  Random();
  explicit Random(std::uint64_t seed) { Seed(seed); }

  // Restarts the sequence: the same seed always yields the same draws.
  void Seed(std::uint64_t seed);

  // A uniform whole number in [inclusiveMin, exclusiveMax); the maximum itself
  // never comes out. Returns inclusiveMin when exclusiveMax <= inclusiveMin,
  // so Range(0, 1) is always 0 and Range(5, 5) is 5. Unbiased.
  int Range(int inclusiveMin, int exclusiveMax);

  // A uniform number in [inclusiveMin, inclusiveMax], both ends reachable.
  // Returns inclusiveMin when inclusiveMax <= inclusiveMin (or either is NaN).
  float Range(float inclusiveMin, float inclusiveMax);

  // A uniform number in [0, 1], both ends reachable.
  float Value();

  // The raw 32-bit output, for callers that build their own draws.
  std::uint32_t NextUint32();

  // A seed taken from the clock and std::random_device.
  static std::uint64_t ClockSeed();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 1;
};

}  // namespace engine
