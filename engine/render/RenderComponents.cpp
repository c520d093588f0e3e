/*
 * Ties the camera and each drawable component type to the name that data uses for it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  // Data refers to these strings, so changing one breaks the templates that use it.
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<Camera>("Camera");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<TrailRenderer>("TrailRenderer");
  registry.Register<TextRenderer>("TextRenderer");
}

}  // namespace engine
