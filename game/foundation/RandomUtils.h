// The game's one shared random generator and its draws. Every random draw of
// the game goes through it. Main thread only (the generator is not locked).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Random.h"

class RandomUtils {
 public:
  // The generator, created on first use and seeded from the clock.
  static engine::Random& rand();
  // Restarts the sequence (replays, tests).
  static void Seed(uint64_t seed) { rand().Seed(seed); }

  // A uniform whole number in [inclusiveMin, exclusiveMax); inclusiveMin when
  // exclusiveMax is not above it.
  static int Range(int inclusiveMin, int exclusiveMax);
  // inclusiveMin + (inclusiveMax - inclusiveMin) * u, u uniform in [0, 1);
  // inclusiveMin when inclusiveMax is not above it.
  static float Range(float inclusiveMin, float inclusiveMax);

  // A uniform member of an enumeration whose members, in declaration order
  // from 0, have these names; members named "None" or "Random" (any letter
  // case) are never chosen. The first member when every one is excluded.
  template <class E, size_t N>
  static E RandomEnumValue(const std::array<std::string_view, N>& names) {
    std::array<int, N> allowed{};
    int count = 0;
    for (size_t i = 0; i < N; ++i)
      if (!IsExcludedName(names[i])) allowed[static_cast<size_t>(count++)] = static_cast<int>(i);
    if (count == 0) return static_cast<E>(0);
    return static_cast<E>(allowed[static_cast<size_t>(Range(0, count))]);
  }

 private:
  static bool IsExcludedName(std::string_view name);
};
