/*
 * Keeps an image's sprite and fill settings and computes the visible part of its rect as a
 * polygon. FillShape passes the settings to ComputeFillShape, which writes a plain rectangle for
 * straight fills and calls RadialFan for the radial ones. Angles are in degrees, counterclockwise
 * from the positive x axis, with y pointing up.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/ui/UiTypes.h"

namespace engine {

SpriteRef Image::sprite() const { return sprite_.Get(engine().resources()); }

// NaN is caught first because std::clamp would pass it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f); }

void Image::FillShape(const Rect& rect, std::vector<Vec2>& fan) const {
  // Other image types use a full horizontal fill, which gives the whole rect for either origin.
  float amount = type_ == ImageType::Filled ? fillAmount_ : 1.0f;
  FillMethod method = type_ == ImageType::Filled ? fillMethod_ : FillMethod::Horizontal;
  ComputeFillShape(rect, method, fillOrigin_, amount, fillClockwise_, fan);
}

void Image::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  sprite_.VisitField(v, "sprite");
  v.Field("imageType", type_);  // "type" names the component in templates
  v.Field("fillMethod", fillMethod_);
  v.Field("fillOrigin", fillOrigin_);
  v.Field("fillAmount", fillAmount_);
  // The visitor may just have written the value, bypassing SetFillAmount.
  fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
  v.Field("fillClockwise", fillClockwise_);
  v.Field("preserveAspect", preserveAspect_);
}

// --- fill shapes ------------------------------------------------------------

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Where a ray from `centre` (inside or on the edge of the box) leaves it.
Vec2 BoxExit(Vec2 centre, float degrees, Vec2 min, Vec2 max) {
  Vec2 d{std::cos(degrees * kDeg), std::sin(degrees * kDeg)};
  // Axes the ray barely moves along are skipped, which avoids dividing by almost zero.
  constexpr float kEps = 1e-5f;
  float t = std::numeric_limits<float>::max();
  if (d.x > kEps) t = std::min(t, (max.x - centre.x) / d.x);
  if (d.x < -kEps) t = std::min(t, (min.x - centre.x) / d.x);
  if (d.y > kEps) t = std::min(t, (max.y - centre.y) / d.y);
  if (d.y < -kEps) t = std::min(t, (min.y - centre.y) / d.y);
  // The nearest side wins: from (0,0) in a 100 by 50 box at 45 degrees, t is the smaller of 141.4
  // and 70.7, so the ray leaves at (50,50).
  Vec2 p = centre + d * t;
  return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

// Writes the centre, the edge point at the start angle, the corners passed, then the edge point at
// the end angle. The sweep is positive; dir is 1 for counterclockwise and -1 for clockwise.
void RadialFan(Vec2 centre, float start, float sweep, float dir, Vec2 min, Vec2 max, std::vector<Vec2>& fan) {
  fan.push_back(centre);
  fan.push_back(BoxExit(centre, start, min, max));
  // Corners passed on the way, in sweep order.
  struct Passed {
    float offset;
    Vec2 point;
  } passed[4];
  int count = 0;
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  constexpr float kEps = 1e-3f;
  for (Vec2 c : corners) {
    Vec2 d = c - centre;
    if (d.SqrMagnitude() < 1e-8f) continue;  // the centre itself
    float angle = std::atan2(d.y, d.x) / kDeg;
    // Distance travelled from the start to the corner: with start 90 and dir -1, a corner at 45
    // degrees has offset 45. fmod keeps the sign, hence the correction below.
    float offset = std::fmod((angle - start) * dir, 360.0f);
    if (offset < 0) offset += 360.0f;
    // Corners at either end of the sweep are left out, since BoxExit already yields those points.
    if (offset > kEps && offset < sweep - kEps) passed[count++] = {offset, c};
  }
  // At most four corners: an insertion sort (std::sort here trips a false GCC 12 bounds warning).
  for (int i = 1; i < count; ++i)
    for (int j = i; j > 0 && passed[j].offset < passed[j - 1].offset; --j) std::swap(passed[j], passed[j - 1]);
  for (int i = 0; i < count; ++i) fan.push_back(passed[i].point);
  fan.push_back(BoxExit(centre, start + dir * sweep, min, max));
}

}  // namespace

void ComputeFillShape(const Rect& rect, FillMethod method, int origin, float amount, bool clockwise,
                      std::vector<Vec2>& fan) {
  fan.clear();
  // Written as a negation so that NaN also gives an empty fan.
  if (!(amount > 0) || rect.width <= 0 || rect.height <= 0) return;
  amount = std::min(amount, 1.0f);
  Vec2 min = RectMin(rect), max = RectMax(rect);
  Vec2 mid = RectCenter(rect);
  switch (method) {
    case FillMethod::Horizontal: {
      float w = rect.width * amount;
      // For a rect from x 100 to 300 and amount 0.25, the right origin gives 250 to 300. Any other
      // origin value fills from the left.
      float x0 = origin == static_cast<int>(OriginHorizontal::Right) ? max.x - w : min.x;
      fan.assign({{x0, min.y}, {x0 + w, min.y}, {x0 + w, max.y}, {x0, max.y}});
      return;
    }
    case FillMethod::Vertical: {
      float h = rect.height * amount;
      float y0 = origin == static_cast<int>(OriginVertical::Top) ? max.y - h : min.y;
      fan.assign({{min.x, y0}, {max.x, y0}, {max.x, y0 + h}, {min.x, y0 + h}});
      return;
    }
    default:
      break;
  }
  float dir = clockwise ? -1.0f : 1.0f;
  // Keeps the index into the centre tables below in range.
  int o = std::clamp(origin, 0, 3);
  switch (method) {
    case FillMethod::Radial90: {
      const Vec2 centres[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
      // Origin 0 is the lower left corner, from which the box spans 0 to 90 degrees: clockwise
      // starts at 90, counterclockwise at 0. Each further origin turns this by -90.
      float start = 90.0f - 90.0f * static_cast<float>(o);
      if (!clockwise) start -= 90.0f;
      RadialFan(centres[o], start, 90.0f * amount, dir, min, max, fan);
      return;
    }
    case FillMethod::Radial180: {
      const Vec2 centres[4] = {{mid.x, min.y}, {min.x, mid.y}, {mid.x, max.y}, {max.x, mid.y}};
      // Origin 0 is the middle of the bottom edge, with the box spanning 0 to 180 degrees, so
      // clockwise starts at 180 and counterclockwise at 0.
      float start = 180.0f - 90.0f * static_cast<float>(o);
      if (!clockwise) start -= 180.0f;
      RadialFan(centres[o], start, 180.0f * amount, dir, min, max, fan);
      return;
    }
    default:
      // Origins 0 to 3 start at the bottom, right, top and left. From the bottom, a
      // counterclockwise quarter runs from -90 to 0 degrees and passes the lower right corner.
      RadialFan(mid, -90.0f + 90.0f * static_cast<float>(o), 360.0f * amount, dir, min, max, fan);
      return;
  }
}

}  // namespace engine
