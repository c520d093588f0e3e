#include "engine/text/Rounding.h"

#include <cmath>

namespace engine {

namespace {

template <typename T>
T RoundEven(T value) {
  if (!std::isfinite(value)) return value;
  const T lower = std::floor(value);
  const T fraction = value - lower;  // exact for every finite T
  T rounded = lower;
  if (fraction > T(0.5) || (fraction == T(0.5) && std::fmod(lower, T(2)) != T(0))) rounded = lower + T(1);
  // Keeps the sign of a value that rounds to zero (-0.4 -> -0), like the game's runtime.
  return std::copysign(rounded, value);
}

}  // namespace

double RoundHalfToEven(double value) { return RoundEven(value); }
float RoundHalfToEven(float value) { return RoundEven(value); }

}  // namespace engine
