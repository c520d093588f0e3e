/*
 * Each function works from its arguments and the profile hooks alone; the price path clamps,
 * discounts, rounds and only then converts to an integer.
 */
#include "game/battle/flow/HeroUtils.h"

#include <cmath>
#include <limits>

#include "engine/text/Rounding.h"
#include "game/config/meta/ShopData.h"
#include "game/profile/ProfileHooks.h"

float HeroUtils::GetExpHeroUpLevel(int level) {
  if (level <= 0) return 0;
  const float power = std::pow(static_cast<float>(level) + 1.0f, 4.0f);
  return power + power;
}

int HeroUtils::GetHeroUpLevelPrice(float price, float remainingExpPercent) {
  float remaining = remainingExpPercent;
  if (std::isnan(remaining)) remaining = 1;
  remaining = remaining < 0 ? 0 : (remaining > 1 ? 1 : remaining);
  const float base = price * remaining;
  const double reduced = ProfileHooks::VipBonus(base, VipBuffType::ReduceUpgradeHero);
  const double rounded = engine::RoundHalfToEven(reduced);
  // The negated test also catches NaN, which fails every comparison, so it yields 0 here.
  if (!(rounded > 0)) return 0;
  // Casting a double beyond the int range is undefined, so such prices stop at the maximum.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

float HeroUtils::GetRespawnTimeBonusFromVip() {
  return ProfileHooks::vip ? ProfileHooks::vip->GetRespawnTimeBonusFromVip() : 0.0f;
}
