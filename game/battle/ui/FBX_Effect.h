// One-shot particle effects of the result popup: the component's children
// are the effect templates (0 a star, 1 a victory sparkle); Show copies one
// to a place. The copies destroy themselves when their particles end (a
// setting of the templates); every 5 s of game time the lists forget them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"

namespace engine {
class Engine;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Gameplay {

class FBX_Effect : public engine::ComponentT<FBX_Effect> {
 public:
  static constexpr double kCleanUpSeconds = 5;

  void Awake() override;

  // A copy of template `index` at the scene's top level, at `position`.
  // An index outside the templates shows nothing (logged).
  void Show(int index, engine::Vec3 position);
  void destroyParticles();

  // A spawner under `parent` with the two effects of the result popup (a
  // star burst and a victory sparkle), each destroying itself when done.
  static FBX_Effect& Build(engine::Engine& engine, engine::GameObject* parent = nullptr);

  const std::vector<engine::Handle<engine::GameObject>>& Particle() const { return run_.particle; }
  const std::vector<engine::Handle<engine::GameObject>>& onScreenParticles() const { return run_.onScreen; }
  const std::vector<engine::Handle<engine::ParticleSystem>>& listParticle() const { return run_.systems; }

 private:
  engine::Routine CleanUp();
  void ForgetGone();
  struct Run {
    std::vector<engine::Handle<engine::GameObject>> particle;
    std::vector<engine::Handle<engine::GameObject>> onScreen;
    std::vector<engine::Handle<engine::ParticleSystem>> systems;
  };
  engine::FreshOnCopy<Run> run_;
};

}  // namespace Gameplay
