// A map's script: at most one on a map layout's root, found by the battle
// controller after its set-up, which then calls Init once. The scripts
// themselves (the first map's lesson, the new-tower notices, the boss map)
// live with the world map and register their component names there.
#pragma once

#include "engine/core/Component.h"

namespace Map {

class MapEvent : public engine::ComponentT<MapEvent> {
 public:
  virtual void Init() {}
};

}  // namespace Map
