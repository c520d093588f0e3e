/*
 * Compares squared lengths to avoid square roots, and approximates sine with a parabola, from
 * which cosine follows by a quarter-turn shift.
 */
#include "game/foundation/MathUtils.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

// Needs an angle in [-pi, pi]. The first line is a parabola through 0 at 0 and ±pi and through ±1
// at ±pi/2; the second pulls it closer to sine. For pi/6 the first gives about 0.556, the second
// 0.5.
float Parabola(float angle) {
  float y = angle < 0 ? angle * (1.2732395f + 0.40528473f * angle) : angle * (1.2732395f - 0.40528473f * angle);
  return y + 0.225f * (y * std::fabs(y) - y);
}

float WrapOnce(float angle) {
  if (angle < -kPi) return angle + MathUtils::DOUBLE_PI;
  if (angle > kPi) return angle - MathUtils::DOUBLE_PI;
  return angle;
}

}  // namespace

bool MathUtils::IsSmallerThanRange(engine::Vec3 position1, engine::Vec3 position2, float range) {
  return (position1 - position2).SqrMagnitude() < range * range;
}

bool MathUtils::IsInCircleRange(engine::Vec3 positionCurrent, engine::Vec3 position, float range) {
  return (positionCurrent.xy() - position.xy()).SqrMagnitude() < range * range;
}

bool MathUtils::CheckLimitPositionMap(engine::Vec3 position, float limitWidth, float limitHeight) {
  if (limitWidth == 0 || limitHeight == 0) return false;
  if (std::fabs(position.x) > limitWidth) return true;
  return std::fabs(position.y) > limitHeight;
}

float MathUtils::FastSin(float angle) { return Parabola(WrapOnce(angle)); }

float MathUtils::FastCos(float angle) {
  float a = WrapOnce(angle) + HALF_PI;
  // The shift can reach 1.5 pi, outside Parabola's range. For angle pi, 1.5 pi becomes -pi/2 and
  // the result is -1.
  if (a > kPi) a -= DOUBLE_PI;
  return Parabola(a);
}
