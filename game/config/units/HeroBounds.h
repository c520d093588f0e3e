// The bounds that keep hero and unit values sane, defined once: the stat
// cache, the skill cooldown cuts, the timed stat effects and HeroUtils read
// them from here.
#pragma once

namespace HeroBounds {

// Lowest respawn time of a hero, in seconds.
inline constexpr float kMinRespawnTime = 1.0f;
// Lowest skill cooldown, in seconds.
inline constexpr float kMinSkillCooldownTime = 1.0f;
// Highest cooldown-reduction ratio (0.7 = 70 %).
inline constexpr float kMaxSkillCooldownReductionPercent = 0.7f;
// Lowest wait left after an effect has shortened a cooldown, in seconds.
inline constexpr float kMinSkillCooldownReduce = 0.2f;
// Lowest attack interval (the fastest attack speed).
inline constexpr float kMaxAttackSpeed = 0.05f;
// Lowest move speed.
inline constexpr float kMinMoveSpeed = 0.1f;

}  // namespace HeroBounds
