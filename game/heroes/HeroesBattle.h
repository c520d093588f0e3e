// The heroes' part of the battle. Install() adds one HeroSpawner and one
// SkillHeroSpawner to every "GamePlay" build (the hero pool registers itself
// as the battle's), and registers the HUD's view of heroes. RegisterComponents
// makes the heroes' components known to templates. Uninstall() undoes both.
#pragma once

#include <string>

#include "game/battle/hooks/HeroHudHooks.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

class HeroesBattle : public Gameplay::IHeroHuds {
 public:
  static void Install();
  static void Uninstall();
  static void RegisterComponents(engine::Engine& engine);
  static bool BuildBattleScene(engine::Engine& engine, engine::Scene& scene, std::string& error);

  Gameplay::IHeroHud* Of(BaseUnit* hero) const override;
};
