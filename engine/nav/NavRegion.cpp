/*
 * Gives its outline, moved to the object's position, to the shared NavArea on enable, and takes
 * the region away on disable if its own outline had been accepted.
 */
#include "engine/nav/NavRegion.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavArea.h"

namespace engine {

void NavRegion::OnEnable() {
  const Vec3 at = transform().position();
  std::vector<Vec2> corners;
  corners.reserve(outline.size());
  for (const Vec3& p : outline) corners.push_back({p.x + at.x, p.y + at.y});
  NavArea& area = engine().Service<NavArea>();
  area.SetWalkablePolygon(std::move(corners));  // a bad outline is logged and leaves none
  // False after a refused outline, so OnDisable() then clears nothing.
  run_.applied = area.hasWalkableRegion();
}

void NavRegion::OnDisable() {
  if (!run_.applied) return;
  run_.applied = false;
  engine().Service<NavArea>().ClearWalkable();
}

void NavRegion::VisitFields(FieldVisitor& v) { v.Field("outline", outline); }

}  // namespace engine
