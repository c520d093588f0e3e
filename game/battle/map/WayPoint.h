// One lane of a gate's road: its points from the gate to the exit, with
// depth from height (z = y / 10), and its length. A path is the three lanes
// of one gate, indexed by lane.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Vector.h"

namespace Map {

class WayPoint {
 public:
  enum class LANE { MID = 0, RIGHT = 1, LEFT = 2 };

  explicit WayPoint(LANE lane = LANE::MID) : myLane(lane) {}

  // Appends a point; the length grows by its distance to the previous one.
  void AddPoint(engine::Vec3 point);
  void AddPoint(float x, float y, float z) { AddPoint(engine::Vec3{x, y, z}); }
  // The point at that fraction of the length; the last point from 1 on, the first from 0 down.
  engine::Vec3 GetPositionByPercent(float percent) const;

  std::vector<engine::Vec3> points;
  float length = 0;
  LANE myLane;
};

struct Path {
  Path() : wayPoint{WayPoint(WayPoint::LANE::MID), WayPoint(WayPoint::LANE::RIGHT), WayPoint(WayPoint::LANE::LEFT)} {}
  std::array<WayPoint, 3> wayPoint;
};

}  // namespace Map
