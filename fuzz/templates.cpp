// Object templates: any text builds a template (bad pieces logged and skipped)
// or is refused, and the template instantiates and is destroyed cleanly.
#include "FuzzInput.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace {

// Gives the one engine that the inputs share, with the component types registered. The static
// initialiser runs on the first call only, so no type is registered again for a later input.
engine::Engine& EngineWithComponents() {
  static engine::Engine& engine = [] () -> engine::Engine& {
    engine::Engine& e = fuzz::QuietEngine();
    engine::RegisterAnimComponents(e.components());
    engine::RegisterAudioComponents(e.components());
    engine::RegisterNavComponents(e.components());
    engine::RegisterPhysicsComponents(e.components());
    engine::RegisterRenderComponents(e.components());
    engine::RegisterUiComponents(e.components());
    return e;
  }();
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& engine = EngineWithComponents();
  // A null root is the refusal and ends the run; text with bad pieces can still give a root.
  engine::GameObject* root = engine.templates().LoadFromJson("fuzz/template", fuzz::Text(data, size));
  if (!root) return 0;
  engine::GameObject& copy = engine.Instantiate(*root);
  engine.Destroy(copy);
  // One frame runs after Destroy, so work the engine leaves to a frame is done within this input
  // and not carried into the next, which uses the same engine.
  engine.Step(0.02);
  return 0;
}
