// Where path agents may walk, and the frame step that moves them. Get it with
// engine.Service<NavArea>(). The game sets the map's walkable region: a
// rectangle or one simple polygon (concave is fine, no holes, either
// winding). With no region set everything is walkable and paths are
// straight lines.
//
// Paths are the shortest way inside the region: a straight line when it
// stays inside, else a line bent round the region's inner corners. A
// destination outside the region is moved to the nearest walkable point when
// that is at most snapDistance away (always, by default); farther away it is
// invalid. Agents move in the Update phase, after the components' updates,
// on scaled time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Vector.h"

namespace engine {

class PathAgent;

class NavArea final : public EngineService {
 public:
  explicit NavArea(Engine& engine);
  ~NavArea() override;

  void OnPhase(FramePhase phase) override;

  void SetWalkableRect(Rect rect);
  // Fewer than 3 distinct corners, or a region with no area, is refused
  // (logged) and leaves no region set.
  void SetWalkablePolygon(std::vector<Vec2> outline);
  void ClearWalkable();
  bool hasWalkableRegion() const { return !outline_.empty(); }
  // Counter-clockwise.
  const std::vector<Vec2>& outline() const { return outline_; }

  // Inside or on the edge (within a small tolerance).
  bool IsWalkable(Vec2 point) const;
  Vec2 ClosestWalkablePoint(Vec2 point) const;

  float snapDistance() const { return snapDistance_; }
  void SetSnapDistance(float distance) { snapDistance_ = distance >= 0 ? distance : 0; }

  // The walkable point a destination stands for; false when it is invalid
  // (not a finite point, or farther than snapDistance from the region).
  bool ResolveDestination(Vec2 wanted, Vec2& resolved) const;
  // The corners of the shortest walkable path after `from`, ending with `to`
  // (which must be walkable). A start outside the region first goes to the
  // nearest walkable point. False when there is no way.
  bool FindPath(Vec2 from, Vec2 to, std::vector<Vec2>& corners) const;

 private:
  friend class PathAgent;
  void Add(PathAgent& agent);
  void Remove(PathAgent& agent);
  bool SegmentInside(Vec2 a, Vec2 b) const;
  void PrepareCorners();

  Engine& engine_;
  std::vector<Vec2> outline_;
  std::vector<int> innerCorners_;       // reflex vertices: where shortest paths bend
  std::vector<uint8_t> cornerSees_;     // innerCorners x innerCorners visibility
  float snapDistance_;
  std::vector<PathAgent*> agents_;  // in the order enabled; null = removed
  size_t holes_ = 0;
};

}  // namespace engine
