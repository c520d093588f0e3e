// A map's script: at most one on a map layout's root, found by the battle
// controller after its set-up, which then calls Init once. The scripts
// themselves (the first map's lesson, the new-tower notices, the boss map)
// live with the world map and register their component names there.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"

namespace Map {

class MapEvent : public engine::ComponentT<MapEvent> {
 public:
  virtual void Init() {}

  // The script names a layout may carry ("MapEvent0" to "MapEvent9"), as
  // plain scripts where the world map's are not installed, so the layout
  // loads whole and plays as an ordinary battle; the world map's install
  // replaces them with the real scripts.
  static void RegisterPlaceholders(engine::ComponentRegistry& components) {
    for (int map = 0; map <= 9; ++map) {
      const std::string name = "MapEvent" + std::to_string(map);
      if (!components.IsRegistered(name)) components.Register<MapEvent>(name);
    }
  }
};

}  // namespace Map
