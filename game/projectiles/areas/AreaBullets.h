// Makes the area bullets known to templates (under their class names) and
// installs the magic mark's blast, which the units part reaches through
// AreaHooks::areaHit.
#pragma once

namespace engine {
class Engine;
}

class AreaBullets {
 public:
  static void RegisterComponents(engine::Engine& engine);
  static void Install();
  static void Uninstall();
};
