// Fills the battle's pools at set-up, once the map's waves are read and the
// heroes and enemy templates loaded: as many enemies of each kind as its waves
// can have alive; the bullets and effects that its enemies, towers, heroes
// (the guardian among them), items and map objects name in their templates or
// take by their classes' own ids, as many as those can have out at once; and
// room in the scheduler for their timed callbacks. A battle in full swing then
// takes objects from the pools instead of making them.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

class PoolPreload : public engine::ComponentT<PoolPreload> {
 public:
  // Every build of "GamePlay" gets one.
  static void Install();
  static void Uninstall();

  void Awake() override;
  void OnDestroy() override;
  void Preload();

  // Ids a class takes by its own constants rather than from a template
  // field: a template carrying that class uses them too.
  struct CodeIds {
    bool (*carries)(engine::Component& component);
    std::vector<int> bullets, effects;
    size_t reach = 1;  // units one use puts them on at once (an area's buff, say)
  };
  // Those of the enemies, effects and area bullets.
  static const std::vector<CodeIds>& UnitCodeIds();
};
