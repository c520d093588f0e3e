// The units' answers to what the battle asks of them: the battle's opaque
// enemy and unit pointers are these classes (BaseEnemy is the battle's enemy
// view). Install() registers it as BattleHooks::units; Uninstall() clears it.
// Towers are a later part: until it extends this, tower questions answer null.
// RegisterComponents makes the units' components known to templates. Install
// also answers the new-enemy notices with the enemy pool's template pictures
// (NoticeHooks::avatars) and adds the units' part of every "GamePlay" build: one EnemySpawner, one
// EffectSpawner and the battle's layer pairs (a broken pair file refuses the battle).
#pragma once

#include "game/battle/hooks/BattleHooks.h"

#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

class BattleUnits : public Gameplay::IBattleUnits {
 public:
  static void Install();
  static void Uninstall();
  static void RegisterComponents(engine::Engine& engine);
  static bool BuildBattleScene(engine::Engine& engine, engine::Scene& scene, std::string& error);

  Gameplay::IBattleEnemy* Enemy(BaseEnemy* enemy) const override;
  Gameplay::IBattleTower* Tower(BaseTower*) const override { return nullptr; }
  Gameplay::IBattleHero* Hero(BaseUnit* unit) const override;
  BaseTower* AsTower(BaseUnit*) const override { return nullptr; }
  BaseUnit* AsUnit(BaseTower*) const override { return nullptr; }
  int SkillPrice(Skill::BaseSkill*, int) const override { return 0; }
  // The unit of a hit body, of the object itself, or of its parent (a soldier's body).
  BaseUnit* UnitOn(engine::GameObject& object) const override;
  void SelectUnit(BaseUnit* unit) override;
  void Watch(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) override;
  void Unwatch(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) override;
  // A unit's body and attack values, its picture (the renderer's) and its name.
  bool PanelStats(BaseUnit* unit, Gameplay::UnitPanelStats& out) const override;

 protected:
  static void FillPanel(BaseUnit& unit, Gameplay::UnitPanelStats& out);
};
