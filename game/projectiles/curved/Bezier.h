// Points of quadratic and cubic Bezier curves (Bernstein form); t is clamped to [0, 1].
#pragma once

#include "engine/core/Vector.h"

class Bezier {
 public:
  static engine::Vec3 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
    t = Clamp(t);
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
  }
  static engine::Vec3 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t) {
    t = Clamp(t);
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
  }

 private:
  static float Clamp(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
};
