// Hits that shorten a button skill's wait (Zelos's aura, Aarendel's field,
// Lyna's lobbed ball). The time left is read from the hero's skill button:
// its overlay falls linearly from 1 to 0 over the wait on battle time, so its
// fill times the full wait is what is left. A hero without a button (or a
// button without its overlay) reads the skill's own wait instead.
#pragma once

#include "game/config/units/HeroBounds.h"

class BaseSkillHero;

namespace CooldownCut {

// No cut takes a wait below this, and none is made at or under it.
inline constexpr float kFloor = HeroBounds::kMinSkillCooldownReduce;

// Seconds left on `skill`'s wait, `cooldown` being its full length.
float Remaining(const BaseSkillHero& skill, float cooldown);

// Takes `amount` seconds off `skill`'s wait (full length `cooldown`), never
// below kFloor: the button shows the new time and the skill's pending ready
// time is replaced. Nothing for an amount of 0 or less, a ready skill, a dead
// or missing hero, or kFloor or less left. True when the wait changed.
bool Cut(BaseSkillHero& skill, float amount, float cooldown);

}  // namespace CooldownCut
