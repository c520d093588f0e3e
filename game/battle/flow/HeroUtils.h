// The number rules of heroes: the experience curve, the price of buying a
// level in the hero room, the VIP respawn bonus and the bounds that keep hero
// and unit values sane. Pure functions; a value that is not a number takes
// the bound.
#pragma once

#include "game/config/units/HeroBounds.h"

class HeroUtils {
 public:
  static constexpr float MIN_RESPAWN_TIME = HeroBounds::kMinRespawnTime;
  static constexpr float MIN_SKILL_COOLDOWN_TIME = HeroBounds::kMinSkillCooldownTime;
  static constexpr float MAX_SKILL_COOLDOWN_REDUCTION_PERCENT = HeroBounds::kMaxSkillCooldownReductionPercent;
  static constexpr float MIN_SKILL_COOLDOWN_REDUCE = HeroBounds::kMinSkillCooldownReduce;
  static constexpr float MAX_ATTACK_SPEED = HeroBounds::kMaxAttackSpeed;
  static constexpr float MIN_MOVE_SPEED = HeroBounds::kMinMoveSpeed;

  // Total experience at which a hero of `level` reaches the next level:
  // 2 (level + 1)^4 in single precision, and 0 for level 0 or below.
  static float GetExpHeroUpLevel(int level);
  // The price of the next level: price x the fraction of the level still
  // missing, less the VIP bonus, to the nearest whole number with halves to
  // even. A fraction that is no number counts as 1 (the full price); the
  // fraction is kept to 0..1, and a price below 0 is 0.
  static int GetHeroUpLevelPrice(float price, float remainingExpPercent);
  // Seconds the player's VIP level takes off a respawn time (0 without VIP).
  static float GetRespawnTimeBonusFromVip();

  static float ClampRespawnTime(float value) { return AtLeast(value, MIN_RESPAWN_TIME); }
  static float ClampSkillCooldownTime(float value) { return AtLeast(value, MIN_SKILL_COOLDOWN_TIME); }
  static float ClampSkillCooldownReductionPercent(float value) {
    return value <= MAX_SKILL_COOLDOWN_REDUCTION_PERCENT ? value : MAX_SKILL_COOLDOWN_REDUCTION_PERCENT;
  }
  static float ClampSkillCooldownReduction(float value) { return AtLeast(value, MIN_SKILL_COOLDOWN_REDUCE); }
  // The shortest attack interval a unit may reach.
  static float ClampAttackSpeed(float value) { return AtLeast(value, MAX_ATTACK_SPEED); }
  // The lowest move speed a unit may fall to.
  static float ClampMovespeed(float value) { return AtLeast(value, MIN_MOVE_SPEED); }
  static float ClampHealth(float value, float maxValue) { return value <= maxValue ? value : maxValue; }

 private:
  static float AtLeast(float value, float bound) { return value >= bound ? value : bound; }
};
