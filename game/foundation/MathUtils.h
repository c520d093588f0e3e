// Geometry tests and fast trigonometry for the battle.
#pragma once

#include "engine/core/Vector.h"

class MathUtils {
 public:
  static constexpr float DOUBLE_PI = 6.2831855f;
  static constexpr float HALF_PI = 1.5707964f;

  // Squared 3-D distance strictly below range squared (a range of 0 is never met).
  static bool IsSmallerThanRange(engine::Vec3 position1, engine::Vec3 position2, float range);
  // The same on the x-y plane; z is ignored.
  static bool IsInCircleRange(engine::Vec3 positionCurrent, engine::Vec3 position, float range);
  // Whether a position is outside the map: |x| above the width or |y| above
  // the height. False when either limit is 0 (no limit).
  static bool CheckLimitPositionMap(engine::Vec3 position, float limitWidth, float limitHeight);

  // Parabolic approximations (error about 0.001) for angles in radians within
  // three half-turns of 0: the angle is wrapped once, not reduced.
  static float FastSin(float angle);
  static float FastCos(float angle);
};
