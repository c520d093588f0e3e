// A map's walkable region as data: while its object is active it is the
// NavArea's region (its outline in world units around the object's
// position); when it goes, the region it set goes with it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Vector.h"

namespace engine {

class NavRegion final : public ComponentT<NavRegion> {
 public:
  // The corners in order, relative to the object's position (z unused).
  std::vector<Vec3> outline;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  struct Run {
    bool applied = false;
  };
  FreshOnCopy<Run> run_;
};

}  // namespace engine
