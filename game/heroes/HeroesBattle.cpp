/*
 * Connects the heroes to the battle through global hooks: the guardian source, the HUD's hero
 * lookup, the skill range view and a scene builder. Install fills the hooks, and the builder later
 * creates the two spawner objects each time a scene is built. The hooks hold plain pointers to
 * function-local statics, which stay valid until the program exits.
 */
#include "game/heroes/HeroesBattle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/heroes/HeroReach.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/galio/GalioGuardian.h"
#include "game/heroes/data/BaseHeroDataModule.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/pools/HeroSpawner.h"
#include "game/heroes/pools/SkillHeroSpawner.h"
#include "game/heroes/sensors/RangeExp.h"

namespace {
HeroesBattle& Shared() {
  static HeroesBattle heroes;
  return heroes;
}
template <class T>
void RegisterOnce(engine::Engine& engine, const char* name) {
  // A name that is already known is skipped, so registration can be repeated or shared with other
  // registrars in any order.
  auto& components = engine.components();
  if (!components.IsRegistered(name)) components.Register<T>(name);
}
}  // namespace

void HeroesBattle::RegisterComponents(engine::Engine& engine) {
  RegisterOnce<BaseHero>(engine, "BaseHero");
  RegisterOnce<BaseHeroMovementModule>(engine, "BaseHeroMovementModule");
  RegisterOnce<BaseHeroAttackModule>(engine, "BaseHeroAttackModule");
  RegisterOnce<BaseHeroDataModule>(engine, "BaseHeroDataModule");
  RegisterOnce<RangeExp>(engine, "RangeExp");
  RegisterOnce<HeroSpawner>(engine, "HeroSpawner");
  RegisterOnce<SkillHeroSpawner>(engine, "SkillHeroSpawner");
}

bool HeroesBattle::BuildBattleScene(engine::Engine& engine, engine::Scene& scene, std::string&) {
  engine.CreateObject("HeroSpawner", scene).AddComponent<HeroSpawner>();
  engine.CreateObject("SkillHeroSpawner", scene).AddComponent<SkillHeroSpawner>();
  return true;
}

namespace {
GalioGuardian& Guardian() {
  static GalioGuardian guardian;
  return guardian;
}
}  // namespace

void HeroesBattle::Install() {
  PowerUp::GuardianHooks::source = &Guardian();
  Gameplay::HeroHudHooks::heroes = &Shared();
  HeroReach::Install();  // the range circle of a hero skill being aimed
  // The builder is keyed by the shared object. Removing it first keeps a repeated Install from
  // leaving two builders, which would put two of each spawner in a scene.
  Gameplay::ScreenHooks::RemoveSceneBuilders(&Shared());
  Gameplay::ScreenHooks::AddSceneBuilder(
      &Shared(), [](engine::Engine& engine, engine::Scene& scene, engine::GameObject&, std::string& error) {
        return BuildBattleScene(engine, scene, error);
      });
}

void HeroesBattle::Uninstall() {
  // Each hook is cleared only if it still points at this module's object, so a replacement set by
  // someone else survives.
  if (PowerUp::GuardianHooks::source == &Guardian()) PowerUp::GuardianHooks::source = nullptr;
  if (Gameplay::HeroHudHooks::heroes == &Shared()) Gameplay::HeroHudHooks::heroes = nullptr;
  HeroReach::Uninstall();
  Gameplay::ScreenHooks::RemoveSceneBuilders(&Shared());
}

Gameplay::IHeroHud* HeroesBattle::Of(BaseUnit* hero) const { return hero ? hero->As<BaseHero>() : nullptr; }
