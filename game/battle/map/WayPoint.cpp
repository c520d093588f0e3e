/*
 * Builds a lane point by point while keeping its running length, then turns a fraction of that
 * length into a position by walking the segments.
 */
#include "game/battle/map/WayPoint.h"

#include <cmath>

namespace Map {

namespace {
float Distance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

void WayPoint::AddPoint(engine::Vec3 point) {
  points.push_back(point);
  if (points.size() >= 2) length += Distance(points[points.size() - 2], points.back());
}

engine::Vec3 WayPoint::GetPositionByPercent(float percent) const {
  if (points.empty()) return {};
  // With segments of 4 and 6, percent 0.7 gives d = 7: the first segment takes 4, and the
  // remaining 3 of 6 lands halfway along the second.
  float d = length * percent;
  if (d <= 0) return points.front();
  for (size_t k = 1; k < points.size(); ++k) {
    const float segment = Distance(points[k - 1], points[k]);
    // The >= also skips a zero-length segment left by a repeated point, so the division below
    // never sees 0.
    if (d >= segment) {
      d -= segment;
      continue;
    }
    const engine::Vec3 a = points[k - 1], b = points[k];
    const float t = d / segment;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  return points.back();
}

}  // namespace Map
