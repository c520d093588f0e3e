// The rectangle of a UI object, laid out inside its parent's rectangle by
// anchors, pivot, size delta and anchored position, on top of the object's
// transform.
//
// Space: under a root canvas, world coordinates are screen pixels (origin
// bottom-left, y up), because the root canvas sits at the screen centre with
// its scale factor as scale. A child's transform local position is its pivot
// relative to the parent's pivot, in the parent's units, so moving a UI object
// through its transform (SetPosition to a screen point, local position tweens)
// works as for any object.
//
// Layout: rect size = parent size * (anchorMax - anchorMin) + sizeDelta; the
// pivot sits at anchoredPosition from the anchor reference point (the anchor
// box lerped by the pivot). The transform's local position is kept in step
// lazily (Sync): when the parent's size changes the object follows its
// anchors, and when the transform was moved directly since the last sync the
// move wins and becomes the new anchored position. Every query and setter
// syncs; the UI walks (drawing, hit tests, layout) sync top-down each frame.
//
// Trap: rotation is ignored by the rect maths of layout; worldRect() is the
// axis-aligned bounds, while hit tests use the exact local rect.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;

class RectTransform final : public ComponentT<RectTransform> {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition();

  // Setters keep the anchored position (and so move the local position when
  // the anchor reference point moves).
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  // Sets the size delta so that the rect has this size on the axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Fills the parent: anchors 0..1, no size delta, no offset.
  void StretchToParent();
  // Puts the pivot on a screen point (pixels), whatever the anchors and the
  // canvas's scale; the offset from the anchors becomes the anchored position.
  void SetScreenPosition(Vec2 screenPoint);

  // The rect in local units relative to the pivot (x, y = bottom-left).
  Rect rect() const;
  Vec2 size() const;
  // Axis-aligned bounds in screen pixels (world space).
  Rect worldRect();
  Vec2 worldCenter();
  // A screen point in local units relative to the pivot.
  Vec2 ScreenToLocal(Vec2 screenPoint);
  // Whether the screen point lies inside the rect (exact, rotation included).
  bool ContainsScreenPoint(Vec2 screenPoint);

  // Brings this object's transform in step with its layout. SyncChain does
  // the ancestors first, so world values read afterwards are current.
  void Sync();
  void SyncChain();
  // worldRect() and ContainsScreenPoint() without syncing first, for walks
  // that synced top-down already.
  Rect WorldRectUnsynced() const;
  bool ContainsScreenPointUnsynced(Vec2 screenPoint) const;
  // For walks that go top-down and hand each object its parent's rect (as the
  // walk just synced it): Sync() for an object no root canvas drives, without
  // looking the ancestors up again; returns rect(). The two below take that rect.
  Rect SyncIn(const Rect& parentRect);
  Rect WorldRectOf(const Rect& local) const;
  bool ContainsScreenPointIn(const Rect& local, Vec2 screenPoint) const;
  // Whether the rect holds these values and its transform stands where the
  // last sync put it, inside a parent of this rect (no direct move and no
  // parent change since): a layout that placed it so can leave it be.
  bool StandsAt(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition) const;

  void VisitFields(FieldVisitor& visitor) override;

 private:
  Canvas* DrivingCanvas() const;
  Rect ParentRect() const;
  Vec2 AnchorReference(const Rect& parentRect) const;
  Rect RectIn(const Rect& parentRect) const;
  void SyncRootCanvas(Canvas& canvas);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{};
  // The local position written at the last sync, to tell direct moves apart.
  bool synced_ = false;
  Vec2 writtenLocal_{};
  Rect syncedParent_{};
};

}  // namespace engine
