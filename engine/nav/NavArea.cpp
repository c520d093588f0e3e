/*
 * Keeps a walkable region as one polygon outline, tests points and straight segments against it,
 * finds shortest paths through it, and steps the registered agents in the Update phase. Setting an
 * outline fixes its winding and precomputes which inward corners see one another; path searches
 * reuse that table and test afresh only the links to start and goal. With no outline set, all
 * points count as walkable and paths are straight. The outline, its inner corners and their table
 * must therefore change together.
 */
#include "engine/nav/NavArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/nav/PathAgent.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Clamping t keeps the result on the segment rather than on its endless line. A segment of no
// length returns a, which avoids dividing by zero.
Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrMagnitude();
  if (len2 <= 0) return a;
  float t = std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Shoelace sum: positive when the corners run counter-clockwise with y up, negative when
// clockwise. The modulo closes the outline from the last corner to the first.
float SignedArea(const std::vector<Vec2>& poly) {
  float area = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) area += Cross(poly[i], poly[(i + 1) % n]);
  return area / 2;
}

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

NavArea::NavArea(Engine& engine) : engine_(engine), snapDistance_(std::numeric_limits<float>::infinity()) {
  engine_.SubscribePhase(FramePhase::Update, *this);
}

NavArea::~NavArea() { engine_.UnsubscribePhase(FramePhase::Update, *this); }

void NavArea::SetWalkableRect(Rect r) {
  SetWalkablePolygon({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
}

void NavArea::SetWalkablePolygon(std::vector<Vec2> outline) {
  // Repeated corners would make edges of no length.
  std::vector<Vec2> clean;
  for (Vec2 p : outline)
    if (Finite(p) && (clean.empty() || Vec2::Distance(clean.back(), p) > kEpsilon)) clean.push_back(p);
  while (clean.size() > 1 && Vec2::Distance(clean.front(), clean.back()) <= kEpsilon) clean.pop_back();
  float area = clean.size() >= 3 ? SignedArea(clean) : 0;
  // Rejection also drops any earlier region, so IsWalkable then accepts every point.
  if (std::fabs(area) <= kEpsilon) {
    engine_.log().Error("[Nav] a walkable region needs three corners and an area; none is set");
    ClearWalkable();
    return;
  }
  // PrepareCorners recognises inward corners by the sign of their turn, which needs
  // counter-clockwise order.
  if (area < 0) std::reverse(clean.begin(), clean.end());
  outline_ = std::move(clean);
  PrepareCorners();
}

void NavArea::ClearWalkable() {
  outline_.clear();
  innerCorners_.clear();
  cornerSees_.clear();
}

void NavArea::PrepareCorners() {
  innerCorners_.clear();
  const size_t n = outline_.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 prev = outline_[(i + n - 1) % n], here = outline_[i], next = outline_[(i + 1) % n];
    // A right turn marks an inward corner, the only kind a shortest path bends around. In the L
    // shape (0,0) (4,0) (4,2) (2,2) (2,4) (0,4), corner (2,2) gives -4 and is kept; (4,2) gives +4
    // and is skipped.
    if (Cross(here - prev, next - here) < -kEpsilon) innerCorners_.push_back(static_cast<int>(i));
  }
  const size_t m = innerCorners_.size();
  cornerSees_.assign(m * m, 0);
  for (size_t i = 0; i < m; ++i)
    for (size_t j = i + 1; j < m; ++j) {
      bool sees = SegmentInside(outline_[static_cast<size_t>(innerCorners_[i])], outline_[static_cast<size_t>(innerCorners_[j])]);
      cornerSees_[i * m + j] = cornerSees_[j * m + i] = sees;
    }
}

bool NavArea::IsWalkable(Vec2 p) const {
  if (outline_.empty()) return true;
  bool inside = false;
  for (size_t i = 0, n = outline_.size(), j = n - 1; i < n; j = i++) {
    Vec2 a = outline_[j], b = outline_[i];
    // The border counts as walkable and is tested first, because snapped points and path corners
    // lie on it, where the crossing count below is unreliable.
    if (Vec2::Distance(ClosestOnSegment(p, a, b), p) <= kEpsilon) return true;
    // Counts edges crossed by a ray towards +x; an odd count means inside. Horizontal edges fail
    // the first test, so the division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

Vec2 NavArea::ClosestWalkablePoint(Vec2 p) const {
  if (IsWalkable(p)) return p;
  // An empty outline has already returned above, so front() exists.
  Vec2 best = outline_.front();
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0, n = outline_.size(); i < n; ++i) {
    Vec2 c = ClosestOnSegment(p, outline_[i], outline_[(i + 1) % n]);
    float d = (c - p).SqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

bool NavArea::ResolveDestination(Vec2 wanted, Vec2& resolved) const {
  if (!Finite(wanted)) return false;
  resolved = ClosestWalkablePoint(wanted);
  // The snap distance starts out infinite, accepting any finite point. The resolved point is
  // written even when it is too far away.
  return Vec2::Distance(resolved, wanted) <= snapDistance_;
}

bool NavArea::SegmentInside(Vec2 a, Vec2 b) const {
  if (outline_.empty()) return true;
  if (!IsWalkable(a) || !IsWalkable(b)) return false;
  Vec2 d = b - a;
  float len2 = d.SqrMagnitude();
  if (len2 <= kEpsilon * kEpsilon) return true;
  // Where the segment touches the outline splits it into pieces that are each
  // wholly inside or wholly outside; a piece's middle tells which.
  float cuts[2 + 2 * 64];
  size_t count = 0;
  cuts[count++] = 0;
  cuts[count++] = 1;
  bool overflow = false;
  for (size_t i = 0, n = outline_.size(); i < n; ++i) {
    Vec2 p = outline_[i], q = outline_[(i + 1) % n];
    // Opposite signs in both pairs mean a true crossing. Mere touches, with a product near zero,
    // go on to the cuts below.
    float o1 = Cross(d, p - a), o2 = Cross(d, q - a);
    float o3 = Cross(q - p, a - p), o4 = Cross(q - p, b - p);
    if (((o1 > kEpsilon && o2 < -kEpsilon) || (o1 < -kEpsilon && o2 > kEpsilon)) &&
        ((o3 > kEpsilon && o4 < -kEpsilon) || (o3 < -kEpsilon && o4 > kEpsilon)))
      return false;  // crosses an edge
    for (Vec2 corner : {p, q}) {
      if (Vec2::Distance(ClosestOnSegment(corner, a, b), corner) > kEpsilon) continue;
      if (count == std::size(cuts)) {
        overflow = true;
        continue;
      }
      // Position along the segment as a fraction: from (0,0) to (4,0), a corner at (1,0) cuts at
      // 0.25, so the middles tested are 0.125 and 0.625. A corner shared by two edges is recorded
      // twice; the resulting empty piece is skipped.
      cuts[count++] = Vec2::Dot(corner - a, d) / len2;
    }
  }
  if (overflow) {
    // A segment grazing very many corners: test evenly spaced points instead.
    for (int k = 1; k < 256; ++k)
      if (!IsWalkable(a + d * (static_cast<float>(k) / 256))) return false;
    return true;
  }
  std::sort(cuts, cuts + count);
  for (size_t i = 0; i + 1 < count; ++i)
    if (cuts[i + 1] - cuts[i] > 1e-6f && !IsWalkable(a + d * ((cuts[i] + cuts[i + 1]) / 2))) return false;
  return true;
}

// The corners exclude the starting point unless it had to be snapped into the region. The goal is
// not snapped here; ResolveDestination does that.
bool NavArea::FindPath(Vec2 from, Vec2 to, std::vector<Vec2>& corners) const {
  corners.clear();
  if (!Finite(from) || !Finite(to)) return false;
  Vec2 start = from;
  if (!IsWalkable(start)) {
    start = ClosestWalkablePoint(start);
    corners.push_back(start);
  }
  if (SegmentInside(start, to)) {
    corners.push_back(to);
    return true;
  }
  // Shortest path over the inner corners (Dijkstra on a small dense graph):
  // node 0 is the start, 1..m the inner corners, m + 1 the goal.
  const size_t m = innerCorners_.size(), count = m + 2, goal = m + 1;
  auto point = [&](size_t node) {
    return node == 0 ? start : node == goal ? to : outline_[static_cast<size_t>(innerCorners_[node - 1])];
  };
  auto sees = [&](size_t u, size_t v) {
    if (u > v) std::swap(u, v);
    // Table rows start at node 1: with m = 3, nodes 3 and 1 swap to 1 and 3 and read entry 2.
    if (u >= 1 && v <= m) return cornerSees_[(u - 1) * m + (v - 1)] != 0;
    return SegmentInside(point(u), point(v));
  };
  std::vector<float> dist(count, std::numeric_limits<float>::infinity());
  std::vector<size_t> prev(count, count);
  std::vector<uint8_t> done(count, 0);
  dist[0] = 0;
  for (;;) {
    size_t u = count;
    for (size_t i = 0; i < count; ++i)
      if (!done[i] && std::isfinite(dist[i]) && (u == count || dist[i] < dist[u])) u = i;
    if (u == count || u == goal) break;
    done[u] = 1;
    for (size_t v = 0; v < count; ++v) {
      if (done[v] || !sees(u, v)) continue;
      float alt = dist[u] + Vec2::Distance(point(u), point(v));
      if (alt < dist[v]) {
        dist[v] = alt;
        prev[v] = u;
      }
    }
  }
  if (!std::isfinite(dist[goal])) {
    corners.clear();
    return false;
  }
  // Links are followed from goal to start, so only the newly added part is reversed; a snapped
  // start stays in front.
  size_t first = corners.size();
  for (size_t v = goal; v != 0; v = prev[v]) corners.push_back(point(v));
  std::reverse(corners.begin() + static_cast<std::ptrdiff_t>(first), corners.end());
  return true;
}

void NavArea::Add(PathAgent& agent) {
  if (agent.run_.listIndex >= 0) return;
  agent.run_.listIndex = static_cast<int32_t>(agents_.size());
  agents_.push_back(&agent);
}

void NavArea::Remove(PathAgent& agent) {
  if (agent.run_.listIndex < 0) return;
  // Only marked: the list may be walked right now (a callback disabling an agent).
  agents_[static_cast<size_t>(agent.run_.listIndex)] = nullptr;
  agent.run_.listIndex = -1;
  ++holes_;
}

void NavArea::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Update) return;
  float dt = engine_.time().deltaTime();
  // Agents enabled during the walk wait for the next frame.
  for (size_t i = 0, n = agents_.size(); i < n; ++i)
    if (PathAgent* a = agents_[i]) a->Step(dt);
  if (holes_ == 0) return;
  // Closes the gaps once no agent is being stepped, keeping order and renewing each listIndex,
  // which Remove uses to find the slot.
  size_t kept = 0;
  for (PathAgent* a : agents_) {
    if (!a) continue;
    a->run_.listIndex = static_cast<int32_t>(kept);
    agents_[kept++] = a;
  }
  agents_.resize(kept);
  holes_ = 0;
}

}  // namespace engine
