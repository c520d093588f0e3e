/*
 * Draws numbers from one generator shared by the whole process, so each draw shifts the results of
 * later ones.
 */
#include "game/foundation/RandomUtils.h"

#include <cctype>

engine::Random& RandomUtils::rand() {
  // Built on the first call, so a draw during static initialisation also works.
  static engine::Random generator;
  return generator;
}

int RandomUtils::Range(int inclusiveMin, int exclusiveMax) { return rand().Range(inclusiveMin, exclusiveMax); }

float RandomUtils::Range(float inclusiveMin, float inclusiveMax) {
  // Written as a negation so that a NaN bound also returns inclusiveMin.
  if (!(inclusiveMax > inclusiveMin)) return inclusiveMin;
  // 24 random bits: every float step of [0, 1) is reachable, 1 never is.
  float u = static_cast<float>(rand().NextUint32() >> 8) * (1.0f / 16777216.0f);
  // Rounding can still reach inclusiveMax: from 1 to 2, the largest u (1 - 2^-24) gives 2.
  return inclusiveMin + (inclusiveMax - inclusiveMin) * u;
}

bool RandomUtils::IsExcludedName(std::string_view name) {
  // Only name is lowered, so other must be given in lower case.
  auto equalsIgnoringCase = [name](std::string_view other) {
    if (name.size() != other.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(name[i])) != other[i]) return false;
    return true;
  };
  return equalsIgnoringCase("none") || equalsIgnoringCase("random");
}
