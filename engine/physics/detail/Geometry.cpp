/*
 * Tests world-space circles and convex polygon pieces against each other, against points and
 * against segments, and cuts outlines into triangles. MakeConvexPiece fills Box2D polygons
 * directly, and the tests then run on them with an identity transform because their vertices are
 * already world coordinates. Circle against circle, point in circle and ray against circle are
 * computed here without Box2D. Triangulate clips ears and falls back to a fan when the outline
 * crosses itself or no ear is found.
 */
#include "engine/physics/detail/Geometry.h"

#include <box2d/b2_collision.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

constexpr float kMinPieceArea = 1e-9f;
// Compared with a squared length, so edges shorter than 1e-6 units count as repeated points.
constexpr float kMinEdgeSq = 1e-12f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2Transform Identity() {
  b2Transform xf;
  xf.SetIdentity();
  return xf;
}

// Shoelace sum: positive for counter-clockwise points, negative for clockwise ones. Triangulate
// uses the sign to pick the winding.
float SignedArea(const std::vector<Vec2>& p) {
  float twice = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) twice += Cross(p[i], p[(i + 1) % n]);
  return twice * 0.5f;
}

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// True only for a proper crossing, where each segment's ends lie strictly on opposite sides of the
// other. Segments that merely touch or lie along one line do not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool IsSimple(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      // The first and last edges share point 0, so like other neighbours they are not compared.
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

// Joins point 0 to each later edge: five points give (0,1,2), (0,2,3) and (0,3,4). Writing the
// bound as i + 1 keeps an empty polygon from wrapping the unsigned size.
void Fan(const std::vector<Vec2>& polygon, std::vector<Vec2>& triangles) {
  triangles.clear();
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    triangles.push_back(polygon[0]);
    triangles.push_back(polygon[i]);
    triangles.push_back(polygon[i + 1]);
  }
}

}  // namespace

// The caller vouches for convexity, which is not checked. On false, `out` may be partly filled and
// must not be used.
bool MakeConvexPiece(const Vec2* points, int count, b2PolygonShape& out) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  float twice = 0;
  for (int i = 0; i < count; ++i) twice += Cross(points[i], points[(i + 1) % count]);
  if (std::fabs(twice) * 0.5f < kMinPieceArea) return false;
  const bool reversed = twice < 0;
  b2Vec2 centroid(0, 0);
  for (int i = 0; i < count; ++i) {
    // Box2D expects counter-clockwise vertices, so clockwise input is read backwards: four points
    // go in as 3, 2, 1, 0.
    out.m_vertices[i] = ToB2(points[reversed ? count - 1 - i : i]);
    centroid += out.m_vertices[i];
  }
  for (int i = 0; i < count; ++i) {
    b2Vec2 edge = out.m_vertices[(i + 1) % count] - out.m_vertices[i];
    if (edge.LengthSquared() < kMinEdgeSq) return false;
    // Turning a counter-clockwise edge to its right gives the outward normal: a bottom edge (1, 0)
    // yields (0, -1).
    b2Vec2 normal(edge.y, -edge.x);
    normal.Normalize();
    out.m_normals[i] = normal;
  }
  out.m_count = count;
  out.m_centroid = (1.0f / static_cast<float>(count)) * centroid;
  out.m_radius = 0;  // exact shapes: no skin
  return true;
}

Aabb PieceBounds(const b2PolygonShape& piece) {
  Aabb box{piece.m_vertices[0].x, piece.m_vertices[0].y, piece.m_vertices[0].x, piece.m_vertices[0].y};
  for (int i = 1; i < piece.m_count; ++i) {
    box.minX = std::min(box.minX, piece.m_vertices[i].x);
    box.minY = std::min(box.minY, piece.m_vertices[i].y);
    box.maxX = std::max(box.maxX, piece.m_vertices[i].x);
    box.maxY = std::max(box.maxY, piece.m_vertices[i].y);
  }
  return box;
}

bool ShapesOverlap(const WorldShape& a, const b2PolygonShape* piecesA, const WorldShape& b,
                   const b2PolygonShape* piecesB) {
  if (a.circle && b.circle) return CirclesOverlap(a.center, a.radius, b.center, b.radius);
  const b2Transform xf = Identity();
  if (a.circle || b.circle) {
    const WorldShape& c = a.circle ? a : b;
    const WorldShape& p = a.circle ? b : a;
    const b2PolygonShape* pieces = a.circle ? piecesB : piecesA;
    b2CircleShape circle;
    circle.m_p = ToB2(c.center);
    circle.m_radius = c.radius;
    for (uint32_t i = 0; i < p.pieceCount; ++i)
      if (b2TestOverlap(&circle, 0, &pieces[i], 0, xf, xf)) return true;
    return false;
  }
  for (uint32_t i = 0; i < a.pieceCount; ++i) {
    const b2PolygonShape& pa = piecesA[i];
    const Aabb ba = PieceBounds(pa);
    for (uint32_t j = 0; j < b.pieceCount; ++j) {
      const b2PolygonShape& pb = piecesB[j];
      // The bounds test is cheap and spares most distant pieces the full Box2D test.
      if (ba.Overlaps(PieceBounds(pb)) && b2TestOverlap(&pa, 0, &pb, 0, xf, xf)) return true;
    }
  }
  return false;
}

// Each shape's pieces start at its firstPiece in the shared pool. For a circle the pointer is
// never read.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, const std::vector<b2PolygonShape>& pieces) {
  return ShapesOverlap(a, pieces.data() + a.firstPiece, b, pieces.data() + b.firstPiece);
}

bool ShapeContains(const WorldShape& s, Vec2 point, const std::vector<b2PolygonShape>& pieces) {
  if (s.circle) return (point - s.center).SqrMagnitude() <= s.radius * s.radius;
  const b2Transform xf = Identity();
  for (uint32_t i = 0; i < s.pieceCount; ++i)
    if (pieces[s.firstPiece + i].TestPoint(xf, ToB2(point))) return true;
  return false;
}

bool RaycastShape(const WorldShape& s, Vec2 p1, Vec2 p2, const std::vector<b2PolygonShape>& pieces, float& fraction,
                  Vec2& normal) {
  // Taking inside starts first means the code below only looks for an entry from outside.
  // `fraction` and `normal` are written only on a hit.
  if (ShapeContains(s, p1, pieces)) {
    fraction = 0;
    normal = -(p2 - p1).Normalized();
    return true;
  }
  const Vec2 d = p2 - p1;
  // A segment of no length would make the quadratic below divide by zero.
  if (d.SqrMagnitude() == 0) return false;
  if (s.circle) {
    const Vec2 m = p1 - s.center;
    const float a = Vec2::Dot(d, d);
    const float b = 2 * Vec2::Dot(m, d);
    const float c = Vec2::Dot(m, m) - s.radius * s.radius;
    // Solves |m + d * t| = radius. From (0,0) to (10,0) against radius 1 at (5,0): a = 100, b =
    // -100, c = 24, disc = 400, so t = (100 - 20) / 200 = 0.4, a hit at x = 4.
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    // The smaller root is the entry, the larger one the exit. A negative t puts the circle behind
    // the start.
    const float t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (p1 + d * t - s.center).Normalized();
    return true;
  }
  const b2Transform xf = Identity();
  b2RayCastInput input{ToB2(p1), ToB2(p2), 1.0f};
  bool hit = false;
  for (uint32_t i = 0; i < s.pieceCount; ++i) {
    b2RayCastOutput output;
    if (!pieces[s.firstPiece + i].RayCast(&output, input, xf, 0)) continue;
    // Keeps the nearest entry over the pieces; `fraction` is compared only once a hit has set it.
    if (hit && output.fraction >= fraction) continue;
    hit = true;
    fraction = output.fraction;
    normal = FromB2(output.normal);
  }
  return hit;
}

// Narrows [t0, t1] to the part of the segment within the box on each axis. For (0,0) to (10,10)
// and a box of x 2..4, y 0..1, x leaves 0.2..0.4 and y ends at 0.1, so it misses.
bool SegmentMayHit(const Aabb& box, Vec2 p1, Vec2 p2) {
  float t0 = 0, t1 = 1;
  const float start[2] = {p1.x, p1.y};
  const float delta[2] = {p2.x - p1.x, p2.y - p1.y};
  const float lo[2] = {box.minX, box.minY};
  const float hi[2] = {box.maxX, box.maxY};
  for (int axis = 0; axis < 2; ++axis) {
    // Parallel to this axis's sides, the segment is within them throughout or not at all, and
    // dividing by zero is avoided.
    if (delta[axis] == 0) {
      if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
      continue;
    }
    float a = (lo[axis] - start[axis]) / delta[axis];
    float b = (hi[axis] - start[axis]) / delta[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

bool Triangulate(const std::vector<Vec2>& polygon, std::vector<Vec2>& triangles) {
  triangles.clear();
  if (polygon.size() < 3) return false;
  std::vector<Vec2> ring = polygon;
  // Both the turn sign and InTriangle below rely on counter-clockwise order.
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  if (!IsSimple(ring)) {
    Fan(ring, triangles);
    return false;
  }
  // Indices of the corners not yet clipped; `ring` stays whole so the fallback fan can use it.
  std::vector<size_t> open(ring.size());
  for (size_t i = 0; i < open.size(); ++i) open[i] = i;
  while (open.size() > 3) {
    const size_t m = open.size();
    bool clipped = false;
    for (size_t i = 0; i < m && !clipped; ++i) {
      const Vec2 a = ring[open[(i + m - 1) % m]], b = ring[open[i]], c = ring[open[(i + 1) % m]];
      const float turn = Cross(b - a, c - b);
      if (std::fabs(turn) <= kMinPieceArea) {  // a point on a straight edge adds nothing
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      // A right turn is a reflex corner, which cannot be an ear.
      if (turn < 0) continue;
      bool ear = true;
      for (size_t k = 0; k < m && ear; ++k) {
        const Vec2 p = ring[open[k]];
        // Points that coincide with a corner are skipped, since InTriangle counts edges as inside
        // and they would block a valid ear.
        if (k == i || k == (i + 1) % m || k == (i + m - 1) % m || p == a || p == b || p == c) continue;
        ear = !InTriangle(p, a, b, c);
      }
      if (!ear) continue;
      triangles.insert(triangles.end(), {a, b, c});
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {
      // Fan clears the list first, so ears already clipped are not mixed with the fan.
      Fan(ring, triangles);
      return false;
    }
  }
  const Vec2 a = ring[open[0]], b = ring[open[1]], c = ring[open[2]];
  if (std::fabs(Cross(b - a, c - b)) > kMinPieceArea) triangles.insert(triangles.end(), {a, b, c});
  // Points all on one line leave no triangle, which also reports false.
  return !triangles.empty();
}

}  // namespace engine::physics_detail
