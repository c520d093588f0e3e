// Where a tower's units gather (barracks troops, tree minions).
#pragma once

#include "engine/core/Vector.h"

struct TowerRallyModule {
  // New soldiers appear here, from the tower's position.
  static constexpr engine::Vec3 DEFAULT_SPAWN_POINT{0, -0.2f, 0};
  engine::Vec3 rallyPoint;
  bool isRally = false;  // a point was set since the tower was last pooled

  // A tapped point: its depth follows its height.
  void Rally(engine::Vec3 point) {
    isRally = true;
    rallyPoint = {point.x, point.y, point.y / 10};
  }
  // The old level's point, as it stands.
  void Upgrade(engine::Vec3 point) {
    isRally = true;
    rallyPoint = point;
  }
  void Reset() { isRally = false; }
};
