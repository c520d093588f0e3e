#include "engine/math/Random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// PCG's reference stream constant; any odd increment gives a full-period stream.
constexpr std::uint64_t kStream = 1442695040888963407ULL;
}  // namespace

Random::Random() { Seed(ClockSeed()); }

void Random::Seed(std::uint64_t seed) {
  // pcg32's own seeding steps: the first outputs already depend on every seed bit.
  state_ = 0;
  increment_ = kStream | 1u;
  NextUint32();
  state_ += seed;
  NextUint32();
}

std::uint32_t Random::NextUint32() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int inclusiveMin, int exclusiveMax) {
  if (exclusiveMax <= inclusiveMin) return inclusiveMin;
  // The span fits in 32 bits even for INT_MIN..INT_MAX.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(exclusiveMax) - inclusiveMin);
  // Lemire's multiply-and-reject: uniform without a modulo bias.
  std::uint64_t product = std::uint64_t{NextUint32()} * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = std::uint64_t{NextUint32()} * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(inclusiveMin + static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
  // 24 bits is a float's precision; dividing by 2^24 - 1 makes 1 reachable.
  constexpr float kScale = 1.0f / 16777215.0f;
  return static_cast<float>(NextUint32() >> 8) * kScale;
}

float Random::Range(float inclusiveMin, float inclusiveMax) {
  if (!(inclusiveMax > inclusiveMin)) return inclusiveMin;
  const float value = inclusiveMin + (inclusiveMax - inclusiveMin) * Value();
  // Rounding of the product may step just past the maximum.
  return value > inclusiveMax ? inclusiveMax : value;
}

std::uint64_t Random::ClockSeed() {
  const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::random_device device;
  const std::uint64_t entropy = (std::uint64_t{device()} << 32) | device();
  return ticks ^ entropy;
}

}  // namespace engine
