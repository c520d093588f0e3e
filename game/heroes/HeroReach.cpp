/*
 * Serves the range circles through one shared object placed in Gameplay::ReachHooks. Skill
 * questions are answered from the skill itself, while unit and tower questions go to inner_, the
 * view found in the hook at install time. With no inner view or a null skill, the answer is 0, a
 * default position or null.
 */
#include "game/heroes/HeroReach.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/skills/BaseSkillHero.h"

namespace {
HeroReach& Shared() {
  static HeroReach reach;
  return reach;
}
}  // namespace

void HeroReach::Install() {
  HeroReach& reach = Shared();
  // A repeated Install must stop here, or inner_ would point at this object and forwarded calls
  // would recurse without end.
  if (Gameplay::ReachHooks::reach == &reach) return;
  reach.inner_ = Gameplay::ReachHooks::reach;
  Gameplay::ReachHooks::reach = &reach;
}

void HeroReach::Uninstall() {
  HeroReach& reach = Shared();
  // The hook is handed back only while this object holds it, so a view installed later stays in
  // place.
  if (Gameplay::ReachHooks::reach == &reach) Gameplay::ReachHooks::reach = reach.inner_;
  reach.inner_ = nullptr;
}

float HeroReach::AttackRange(BaseUnit* unit) const { return inner_ ? inner_->AttackRange(unit) : 0; }
float HeroReach::MaxAttackRange(BaseUnit* unit) const { return inner_ ? inner_->MaxAttackRange(unit) : 0; }
engine::Vec3 HeroReach::Position(BaseUnit* unit) const { return inner_ ? inner_->Position(unit) : engine::Vec3{}; }
float HeroReach::TemplateMaxAttackRange(BaseTower* tower) const {
  return inner_ ? inner_->TemplateMaxAttackRange(tower) : 0;
}
float HeroReach::RallyRange(BaseTower* tower) const { return inner_ ? inner_->RallyRange(tower) : 0; }

float HeroReach::SkillRange(BaseSkillHero* skill) const { return skill ? skill->GetRange() : 0; }

engine::Vec3 HeroReach::SkillPosition(BaseSkillHero* skill) const {
  return skill ? skill->transform().position() : engine::Vec3{};
}

BaseUnit* HeroReach::SkillHero(BaseSkillHero* skill) const { return skill ? skill->Hero() : nullptr; }
