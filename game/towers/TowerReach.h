// The battle's range circles read the towers' reach here: attack ranges of
// units and tower templates, and the rally area of towers with troops. Hero
// skills answer nothing until the heroes register their own view.
#pragma once

#include "game/battle/hooks/ReachHooks.h"

class TowerReach final : public Gameplay::IUnitReach {
 public:
  static void Install();
  static void Uninstall();

  float AttackRange(BaseUnit* unit) const override;
  float MaxAttackRange(BaseUnit* unit) const override;
  engine::Vec3 Position(BaseUnit* unit) const override;
  float TemplateMaxAttackRange(BaseTower* tower) const override;
  float RallyRange(BaseTower* tower) const override;
  float SkillRange(BaseSkillHero*) const override { return 0; }
  engine::Vec3 SkillPosition(BaseSkillHero*) const override { return {}; }
  BaseUnit* SkillHero(BaseSkillHero*) const override { return nullptr; }
};
