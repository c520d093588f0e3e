/*
 * Reads and shortens a button skill's wait. Remaining prefers the button's overlay and falls back
 * on the skill's own clock; Cut works from that value, then updates the button and restarts the
 * skill's wait with the same time, so the two stay in step.
 */
#include "game/heroes/skills/CooldownCut.h"

#include <algorithm>

#include "game/battle/hud/HeroButton.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/skills/BaseSkillHero.h"

namespace CooldownCut {

namespace {
Gameplay::SkillCooldown* Overlay(const BaseSkillHero& skill) {
  BaseHero* hero = skill.Hero();
  Gameplay::SkillButton* button = hero ? hero->SkillButtonUI() : nullptr;
  return button ? button->skillCooldown.Get() : nullptr;
}
}  // namespace

float Remaining(const BaseSkillHero& skill, float cooldown) {
  if (Gameplay::SkillCooldown* overlay = Overlay(skill)) return overlay->GetCooldownCurrent(cooldown);
  return skill.CooldownLeft();
}

bool Cut(BaseSkillHero& skill, float amount, float cooldown) {
  // Written as a negation so that NaN is refused too.
  if (!(amount > 0)) return false;
  BaseHero* hero = skill.Hero();
  if (!hero || hero->isDead || skill.IsReady) return false;
  const float remaining = Remaining(skill, cooldown);
  if (!(remaining > kFloor)) return false;
  // With 5 s left of 20, an amount of 3 leaves 2 and a fill of 0.1, provided 2 is above kFloor.
  const float left = std::max(remaining - amount, kFloor);
  if (Gameplay::SkillButton* button = hero->SkillButtonUI())
    button->UpdateTimeCooldownRemain(left, cooldown > 0 ? left / cooldown : 0);
  skill.StartCooldown(left);
  return true;
}

}  // namespace CooldownCut
