// Makes the stun variants, the visual effects, the selection ring, the aura
// pool and the auras known to templates (the unit registry calls it).
#pragma once

namespace engine {
class Engine;
}

void RegisterEffectAndAuraKinds(engine::Engine& engine);
