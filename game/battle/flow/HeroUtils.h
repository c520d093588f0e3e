// Hero value bounds and the experience curve, shared by the battle's hero
// buttons and the hero room. Pure functions; a value that is not a number
// takes the bound.
#pragma once

class HeroUtils {
 public:
  // The shortest attack interval a hero may reach.
  static float ClampAttackSpeed(float value) { return value >= 0.05f ? value : 0.05f; }
  // The lowest move speed a hero may fall to.
  static float ClampMovespeed(float value) { return value >= 0.1f ? value : 0.1f; }
  // Total experience at which a hero of `level` reaches the next level:
  // 2 (level + 1)^4, and 0 for level 0 or below.
  static int GetExpHeroUpLevel(int level) {
    if (level <= 0) return 0;
    const long long n = level + 1;
    const long long exp = 2 * n * n * n * n;
    return exp > kMaxExp ? kMaxExp : static_cast<int>(exp);
  }

 private:
  static constexpr long long kMaxExp = 2147483647;
};
