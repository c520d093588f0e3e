// The hero classes' components (the hero unit's modules, the skills and the
// skill objects of Jarvan, Ashe and Galio), known to templates by name. Also
// registers what the towers and HeroesBattle register.
#pragma once

namespace engine {
class Engine;
}

struct HeroClasses {
  static void RegisterComponents(engine::Engine& engine);
};
