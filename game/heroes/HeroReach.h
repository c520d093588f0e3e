// The range circles' view of hero skills: a skill's reach, where it stands
// and whose it is. Units and towers are answered by the view installed before
// (the towers'), which this one wraps.
#pragma once

#include "game/battle/hooks/ReachHooks.h"

class HeroReach final : public Gameplay::IUnitReach {
 public:
  static void Install();
  static void Uninstall();

  float AttackRange(BaseUnit* unit) const override;
  float MaxAttackRange(BaseUnit* unit) const override;
  engine::Vec3 Position(BaseUnit* unit) const override;
  float TemplateMaxAttackRange(BaseTower* tower) const override;
  float RallyRange(BaseTower* tower) const override;
  float SkillRange(BaseSkillHero* skill) const override;
  engine::Vec3 SkillPosition(BaseSkillHero* skill) const override;
  BaseUnit* SkillHero(BaseSkillHero* skill) const override;

 private:
  Gameplay::IUnitReach* inner_ = nullptr;
};
