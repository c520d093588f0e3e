/*
 * Moves a content rect inside a viewport in response to drags, the wheel, inertia and an elastic
 * pull back to the edges. UpdateBounds measures both rects in the viewport's local units, and
 * CalculateOffset works on those cached bounds, so they must be refreshed after each move. Input
 * handlers and LateUpdate work out a wanted position and pass it to SetContentAnchoredPosition,
 * which holds locked axes still. LateUpdate finally compares bounds and position with the last
 * recorded ones and tells the listeners about a change.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Returns a reference so that loops over the axes can write to a component; 0 is x, any other
// value y.
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content stretched `overStretching` past an edge shows: less and
// less as it is pulled further.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  // The result approaches the view size but never reaches it. Example: 100 past the edge of a view
  // of 200 gives (1 - 1 / 1.275) * 200, about 43.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The lower bound keeps the division below finite when the smoothing time is 0. dt must be above
  // 0, as the overshoot branch divides by it.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {  // overshot
    output = target;
    // Output equals target at this point, so this stops the spring.
    velocity = (output - target) / dt;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::SetDragEnabled(bool value) {
  dragEnabled_ = value;
  // Ends a drag in progress, so its remaining OnDrag events are ignored.
  if (!value) run_.dragging = false;
}

Vec2 ScrollRect::ContentPosition() const {
  RectTransform* content = content_.Get();
  return content ? content->anchoredPosition() : Vec2{};
}

// Viewport and content bounds in the viewport's local units.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewport();
  if (!view) return;
  // Both rects are measured through world space, so the ancestors' transforms have to be current
  // first.
  view->SyncChain();
  Rect vr = view->rect();
  run_.view = {RectMin(vr), RectMax(vr)};
  RectTransform* content = content_.Get();
  if (!content) {
    // Bounds equal to the view make CalculateOffset report no gap.
    run_.contentBounds = run_.view;
    return;
  }
  content->SyncChain();
  Rect cr = content->rect();
  const Transform& ct = content->transform();
  const Transform& vt = view->transform();
  Vec2 corners[4] = {
      {cr.x, cr.y}, {cr.x + cr.width, cr.y}, {cr.x, cr.y + cr.height}, {cr.x + cr.width, cr.y + cr.height}};
  Vec2 min{}, max{};
  for (int i = 0; i < 4; ++i) {
    // Going through world space takes the content's own scale and rotation into account.
    Vec2 p = vt.InverseTransformPoint(ct.TransformPoint(corners[i])).xy();
    min = i == 0 ? p : Vec2{std::min(min.x, p.x), std::min(min.y, p.y)};
    max = i == 0 ? p : Vec2{std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  // Content smaller than the viewport counts as viewport-sized, placed by its pivot.
  Vec2 size = max - min, centre = (min + max) * 0.5f;
  Vec2 viewSize = run_.view.size();
  Vec2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = At(viewSize, axis) - At(size, axis);
    if (excess <= 0) continue;
    // Example: content 60 high in a view of 100 with pivot y 1 has an excess of 40, so the centre
    // drops by 20 and the size grows to 100; the top edge stays where it was and the spare room
    // lies below.
    At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
    At(size, axis) = At(viewSize, axis);
  }
  run_.contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that would close a gap between content and view edge if the content moved
// by delta. Example: a view starting at 0 and content whose left edge would land at 10 give -10.
// Because UpdateBounds makes the content at least as large as the view, one correction per axis is
// enough.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movement_ == ScrollMovement::Unrestricted) return offset;
  Vec2 min = run_.contentBounds.min + delta, max = run_.contentBounds.max + delta;
  if (horizontal_) {
    if (min.x > run_.view.min.x) {
      offset.x = run_.view.min.x - min.x;
    } else if (max.x < run_.view.max.x) {
      offset.x = run_.view.max.x - max.x;
    }
  }
  if (vertical_) {
    if (max.y < run_.view.max.y) {
      offset.y = run_.view.max.y - max.y;
    } else if (min.y > run_.view.min.y) {
      offset.y = run_.view.min.y - min.y;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  Vec2 current = content->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position == current) return;
  content->SetAnchoredPosition(position);
  // Later offset calculations in the same frame read the cached bounds, which the move has just
  // made stale.
  UpdateBounds();
}

// --- normalised position -------------------------------------------------------

float ScrollRect::NormalizedOnAxis(int axis) {
  UpdateBounds();
  float contentSize = At(run_.contentBounds.size(), axis);
  float viewSize = At(run_.view.size(), axis);
  float viewMin = At(run_.view.min, axis), contentMin = At(run_.contentBounds.min, axis);
  // Content that fits has no range to divide by, so the answer is one end or the other.
  if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
  // Example: a view from 0 to 100 and content from -50 to 250 give 50 / 200 = 0.25.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOnAxis(1); }
Vec2 ScrollRect::normalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = content_.Get();
  if (!content || std::isnan(value)) return;
  UpdateBounds();
  float hidden = At(run_.contentBounds.size(), axis) - At(run_.view.size(), axis);
  // The inverse of NormalizedOnAxis: with a view starting at 0, 200 units hidden and a value of
  // 0.25, the content's lower edge must go to -50. The anchored position then shifts by the
  // distance between that edge and the present one.
  float targetMin = At(run_.view.min, axis) - value * hidden;
  Vec2 position = content->anchoredPosition();
  float wanted = At(position, axis) + targetMin - At(run_.contentBounds.min, axis);
  if (std::abs(At(position, axis) - wanted) <= 0.01f) return;
  At(position, axis) = wanted;
  // Written directly instead of through SetContentAnchoredPosition, so code can also position an
  // axis that is locked for the user.
  content->SetAnchoredPosition(position);
  At(run_.velocity, axis) = 0;
  UpdateBounds();
}

// --- dragging ---------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // Pressing on coasting content stops it, even if no drag follows.
  if (dragEnabled_) run_.velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* view = viewport();
  if (!dragEnabled_ || !isActiveAndEnabled() || !view) return;
  UpdateBounds();
  // From where the finger went down, so the content stays under it.
  run_.pointerStart = view->ScreenToLocal(data.pressPosition);
  run_.contentStart = ContentPosition();
  run_.dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* view = viewport();
  if (!run_.dragging || !view) return;
  Vec2 cursor = view->ScreenToLocal(data.position);
  UpdateBounds();
  // Measured from the start of the drag rather than added up per event, so corrections at the
  // edges do not build up and the content meets the finger again on the way back.
  Vec2 position = run_.contentStart + (cursor - run_.pointerStart);
  Vec2 offset = CalculateOffset(position - ContentPosition());
  // Puts the content exactly on the edge; elastic mode then gives back a damped part. Example:
  // pulled 100 too far in a view of 200, the offset is -100 and RubberDelta about -43, so the
  // content rests 43 past the edge.
  position += offset;
  if (movement_ == ScrollMovement::Elastic) {
    Vec2 viewSize = run_.view.size();
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { run_.dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!dragEnabled_ || !isActiveAndEnabled()) return;
  UpdateBounds();
  Vec2 delta = data.scrollDelta;
  delta.y = -delta.y;  // wheel up shows what is above
  // When only one axis scrolls, the larger wheel component drives it whichever direction it came
  // from, so an ordinary wheel also works on a horizontal view.
  if (vertical_ && !horizontal_) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 position = ContentPosition() + delta * scrollSensitivity_;
  // Elastic content may overshoot here, and LateUpdate springs it back.
  if (movement_ == ScrollMovement::Clamped) position += CalculateOffset(position - ContentPosition());
  SetContentAnchoredPosition(position);
}

// --- per frame --------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
  if (!content_.Get()) return;
  UpdateBounds();
  // Unscaled time keeps scrolling independent of the game's time scale.
  const float dt = engine().time().unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  bool moving = !(offset == Vec2{}) || !(run_.velocity == Vec2{});
  if (!run_.dragging && moving && dt > 0) {
    Vec2 current = ContentPosition();
    Vec2 position = current;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(run_.velocity, axis);
      if (movement_ == ScrollMovement::Elastic && At(offset, axis) != 0) {
        // The spring takes over the current velocity, so a throw that runs past the edge slows
        // down and returns without a jolt.
        At(position, axis) = SmoothDamp(At(current, axis), At(current, axis) + At(offset, axis), v, elasticity_, dt);
        if (std::abs(v) < 1) v = 0;
      } else if (inertia_) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.1, a
        // speed of 1000 falls to 100 in a second.
        v *= std::pow(decelerationRate_, dt);
        // The decay alone would never reach 0, so slow movement is cut off to let the content come
        // to rest.
        if (std::abs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movement_ == ScrollMovement::Clamped) position += CalculateOffset(position - ContentPosition());
    SetContentAnchoredPosition(position);
  }
  if (run_.dragging && inertia_ && dt > 0) {
    // Speed is sampled during the drag so that letting go continues the motion. prevPosition still
    // holds the last recorded position here, as it is updated further down.
    Vec2 newVelocity = (ContentPosition() - run_.prevPosition) / dt;
    // Blending evens out jerky input: a frame of 0.02 seconds takes over 20 percent of the new
    // speed, and one of 0.1 or longer all of it.
    run_.velocity = Vec2::Lerp(run_.velocity, newVelocity, std::min(1.0f, dt * 10));
  }
  Vec2 position = ContentPosition();
  if (!run_.hasPrev || !(run_.view == run_.prevView) || !(run_.contentBounds == run_.prevContent) || !(position == run_.prevPosition)) {
    // The first pass only records a baseline and notifies nobody.
    if (run_.hasPrev) run_.onValueChanged.Invoke(normalizedPosition());
    run_.prevView = run_.view;
    run_.prevContent = run_.contentBounds;
    // This position was read before the listeners ran, so a move made by one of them counts as a
    // change in the next frame.
    run_.prevPosition = position;
    run_.hasPrev = true;
  }
}

// Clears drag and speed so that enabling the view again does not resume an old movement.
void ScrollRect::OnDisable() {
  run_.dragging = false;
  run_.velocity = {};
}

void ScrollRect::VisitFields(FieldVisitor& v) {
  v.Field("content", content_);
  v.Field("viewport", viewport_);
  v.Field("horizontal", horizontal_);
  v.Field("vertical", vertical_);
  v.Field("movementType", movement_);
  v.Field("elasticity", elasticity_);
  v.Field("inertia", inertia_);
  v.Field("decelerationRate", decelerationRate_);
  v.Field("scrollSensitivity", scrollSensitivity_);
}

}  // namespace engine
