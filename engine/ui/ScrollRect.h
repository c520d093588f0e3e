// A scroll view: a content rect moved inside a viewport rect by dragging,
// the mouse wheel, inertia after a flick, or code.
//
// Normalised position per axis: 0 shows the content's left (bottom) edge,
// 1 its right (top) edge; content no larger than the viewport reads 0 (or 1
// when it hangs below the viewport's start). Movement Clamped keeps the
// content covering the viewport, Elastic lets it stretch past the edges and
// springs back over `elasticity` seconds, Unrestricted never corrects.
// Inertia keeps a flick going, slowing by decelerationRate per second, on
// unscaled time (scrolling works while the game is paused).
//
// onValueChanged reports the normalised position once per frame in
// LateUpdate when the content moved (or the bounds changed).
//
// Trap: the content must be a direct child of the viewport with no scale of
// its own; its anchored position moves in viewport units.
#pragma once

#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect final : public ComponentT<ScrollRect>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect&) = default;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The viewport; this object's rect when unset.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

  bool horizontal() const { return horizontal_; }
  bool vertical() const { return vertical_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  void SetVertical(bool value) { vertical_ = value; }
  ScrollMovement movementType() const { return movement_; }
  void SetMovementType(ScrollMovement m) { movement_ = m; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }
  // While off, drags and the wheel do nothing (a running move still ends).
  bool dragEnabled() const { return dragEnabled_; }
  void SetDragEnabled(bool value);

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 value);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  Vec2 velocity() const { return run_.velocity; }
  void SetVelocity(Vec2 v) { run_.velocity = v; }
  void StopMovement() { run_.velocity = {}; }
  bool isDragging() const { return run_.dragging; }

  UiEvent<Vec2>& onValueChanged() { return run_.onValueChanged; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  void LateUpdate() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  void SetNormalizedPosition(float value, int axis);
  float NormalizedOnAxis(int axis);
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  Vec2 ContentPosition() const;

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  ScrollMovement movement_ = ScrollMovement::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;
  bool dragEnabled_ = true;

  // Runtime state: a copy starts without it.
  struct Run {
    UiEvent<Vec2> onValueChanged;
    Vec2 velocity{};
    bool dragging = false;
    Vec2 pointerStart{};
    Vec2 contentStart{};
    Bounds view{};
    Bounds contentBounds{};
    Bounds prevView{};
    Bounds prevContent{};
    Vec2 prevPosition{};
    bool hasPrev = false;
  };
  FreshOnCopy<Run> run_;
};

}  // namespace engine
