// Shape tests behind the trigger system and the queries: bounds, convex
// pieces (Box2D polygon shapes built by hand, so bad input never reaches
// Box2D's assertions), overlap, point and ray tests, and ear clipping.
// Internal to engine_physics: includes Box2D.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace engine::physics_detail {

struct Aabb {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool Overlaps(const Aabb& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
  bool Contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

// A collider's shape in world space for one step or one query: a circle, or
// convex pieces stored in a shared pool.
struct WorldShape {
  bool circle = true;
  Vec2 center;
  float radius = 0;
  uint32_t firstPiece = 0;
  uint32_t pieceCount = 0;
  Aabb bounds;
};

// Fills `out` with the convex polygon of `count` (3..8) world points in either
// winding. False for a degenerate polygon (no area, repeated points).
bool MakeConvexPiece(const Vec2* points, int count, b2PolygonShape& out);
Aabb PieceBounds(const b2PolygonShape& piece);

// Overlap counts touching as overlapping. Inline: most pairs a step looks at are two circles.
inline bool CirclesOverlap(Vec2 ca, float ra, Vec2 cb, float rb) {
  const float r = ra + rb;
  return (ca - cb).SqrMagnitude() <= r * r;
}
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, const std::vector<b2PolygonShape>& pieces);
// The same with each shape's pieces given where they lie (null for a circle).
bool ShapesOverlap(const WorldShape& a, const b2PolygonShape* piecesA, const WorldShape& b,
                   const b2PolygonShape* piecesB);
bool ShapeContains(const WorldShape& s, Vec2 point, const std::vector<b2PolygonShape>& pieces);

// Entry fraction (0..1) of the segment p1 -> p2 into the shape and the surface
// normal there; a segment starting inside hits at fraction 0 with a normal
// against its direction.
bool RaycastShape(const WorldShape& s, Vec2 p1, Vec2 p2, const std::vector<b2PolygonShape>& pieces, float& fraction,
                  Vec2& normal);
bool SegmentMayHit(const Aabb& box, Vec2 p1, Vec2 p2);

// Splits a simple polygon (either winding, convex or not) into triangles,
// three points each. False when the points do not form a simple polygon; the
// triangles are then a fan from the first point.
bool Triangulate(const std::vector<Vec2>& polygon, std::vector<Vec2>& triangles);

}  // namespace engine::physics_detail
