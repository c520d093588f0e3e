// Makes the render components known to data templates by type name:
// "SpriteRenderer", "Camera", "ParticleSystem", "TrailRenderer".
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
