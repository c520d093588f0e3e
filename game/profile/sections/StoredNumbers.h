// Numbers read back from the store (or a restored copy) may hold anything
// their type holds. Sections bring them into the ranges the game works in
// where they are read, and the profile's own arithmetic on them saturates
// instead of overflowing: a float past its range would be written as null
// and read back as the default, losing the value.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Data {

// A count or level below 0 reads as 0.
constexpr int NotNegative(int value) { return std::max(value, 0); }

// An amount (gems, crystals, points) inside 0 .. the largest float.
inline float Amount(double value) {
  if (!(value > 0)) return 0;
  return static_cast<float>(std::min(value, static_cast<double>(FLT_MAX)));
}

// A float result kept inside the float range.
inline float FiniteFloat(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

template <class T>
T SaturatedAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace Data
