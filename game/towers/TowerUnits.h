// The towers' part of what the battle asks of the units: the battle's opaque
// tower pointers are BaseTower objects. Install() registers it (it answers
// everything BattleUnits answers, and the towers) and the tower info panel's
// view of towers and skills (TowerInfoHooks::info); RegisterComponents makes
// the tower components known to templates.
#pragma once

#include "game/battle/hooks/TowerInfoHooks.h"
#include "game/units/BattleUnits.h"

namespace engine {
class Engine;
}

class TowerUnits : public BattleUnits {
 public:
  static void Install();
  static void Uninstall();
  static void RegisterComponents(engine::Engine& engine);

  Gameplay::IBattleTower* Tower(BaseTower* tower) const override;
  BaseTower* AsTower(BaseUnit* unit) const override;
  BaseUnit* AsUnit(BaseTower* tower) const override;
  int SkillPrice(Skill::BaseSkill* skill, int level) const override;
  // A tower shows its attack values and its icon; other units as BattleUnits shows them.
  bool PanelStats(BaseUnit* unit, Gameplay::UnitPanelStats& out) const override;
};
