// Makes the projectiles' components known to templates, under the names the
// bullet templates in data/templates/Bullets use.
#pragma once

namespace engine {
class Engine;
}

class BattleBullets {
 public:
  static void RegisterComponents(engine::Engine& engine);
};
