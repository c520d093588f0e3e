// Fills the battle's pools at set-up, once the map's waves are read and the
// enemy templates loaded: as many enemies of each kind as its waves can have
// alive, the bullets and effects every battle fires and shows, and room in the
// scheduler for their timed callbacks. A battle in full swing
// then takes objects from the pools instead of making them.
#pragma once

#include "engine/core/Component.h"

class PoolPreload : public engine::ComponentT<PoolPreload> {
 public:
  // Every build of "GamePlay" gets one.
  static void Install();
  static void Uninstall();

  void Awake() override;
  void OnDestroy() override;
  void Preload();
};
