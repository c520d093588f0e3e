/*
 * Spawns short-lived copies of inactive template objects and keeps handles to them. Build makes
 * the templates as children, Awake lists them, Show copies one by its index, and a coroutine
 * started in Awake regularly drops the handles that have gone empty.
 */
#include "game/battle/ui/FBX_Effect.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/Log.h"

namespace Gameplay {

void FBX_Effect::Awake() {
  run_.particle.clear();
  const engine::GameObject& self = gameObject();
  // A template's index is its place among the children, so reordering them changes what Show
  // spawns.
  for (size_t i = 0; i < self.childCount(); ++i) run_.particle.emplace_back(&self.child(i));
  StartCoroutine(CleanUp());
}

void FBX_Effect::Show(int index, engine::Vec3 position) {
  engine::GameObject* original =
      index >= 0 && static_cast<size_t>(index) < run_.particle.size() ? run_.particle[static_cast<size_t>(index)].Get()
                                                                      : nullptr;
  if (!original) {
    Log::Error("[FBX_Effect] no particle template " + std::to_string(index) + " of " +
               std::to_string(run_.particle.size()));
    return;
  }
  engine::GameObject& copy = engine().Instantiate(*original);
  copy.transform().SetPosition({0, copy.transform().position().y, 0});
  copy.SetActive(true);
  // Handles do not keep a copy alive, so these lists may hold empty entries until the next sweep.
  run_.onScreen.emplace_back(&copy);
  copy.transform().SetPosition(position);
  run_.systems.emplace_back(copy.GetComponentInChildren<engine::ParticleSystem>(true));
}

// Walks from the back so that an erase moves only entries already checked. The lists are filtered
// separately, so equal indices need not mean the same copy.
void FBX_Effect::ForgetGone() {
  for (size_t i = run_.onScreen.size(); i-- > 0;)
    if (!run_.onScreen[i]) run_.onScreen.erase(run_.onScreen.begin() + static_cast<std::ptrdiff_t>(i));
  for (size_t i = run_.systems.size(); i-- > 0;)
    if (!run_.systems[i]) run_.systems.erase(run_.systems.begin() + static_cast<std::ptrdiff_t>(i));
}

engine::Routine FBX_Effect::CleanUp() {
  for (;;) {
    co_await engine::WaitSeconds(kCleanUpSeconds);
    ForgetGone();
  }
}

// Removes the copies still on screen at once; the templates stay, so Show keeps working
// afterwards.
void FBX_Effect::destroyParticles() {
  for (size_t i = run_.onScreen.size(); i-- > 0;) {
    if (engine::GameObject* copy = run_.onScreen[i].Get()) engine().Destroy(*copy);
    run_.onScreen.erase(run_.onScreen.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

FBX_Effect& FBX_Effect::Build(engine::Engine& e, engine::GameObject* parent) {
  engine::GameObject& holder = e.CreateObject("FBX_Effect", parent);
  const struct {
    const char* name;
    engine::Color color;
    float size, speed, rate, seconds;
  } effects[] = {{"Star", {1, 0.9f, 0.3f, 1}, 0.25f, 2.5f, 60, 0.3f}, {"Sparkle", {1, 1, 1, 1}, 0.15f, 1.5f, 40, 0.6f}};
  for (const auto& fx : effects) {
    engine::GameObject& child = e.CreateObject(fx.name, &holder);
    // Templates never play: they wait inactive for their copies.
    child.SetActive(false);
    auto& particles = child.AddComponent<engine::ParticleSystem>();
    particles.SetLoop(false);
    particles.SetDuration(fx.seconds);
    particles.SetStartLifetime(0.6f);
    particles.SetStartSize(fx.size);
    particles.SetStartSpeed(fx.speed);
    particles.SetEmissionRate(fx.rate);
    particles.SetSpread(360);
    particles.SetColor(fx.color);
    // Fades each particle to transparent over its life, so it does not vanish abruptly.
    particles.SetColorOverLifetime({1, 1, 1, 0});
    particles.SetStopAction(engine::ParticleStopAction::Destroy);
  }
  // Added last, so that the templates already exist when Awake lists the children.
  return holder.AddComponent<FBX_Effect>();
}

}  // namespace Gameplay
