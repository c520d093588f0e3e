/*
 * Computes UI rectangles from anchors, pivot and size delta, and reconciles the stored anchored
 * position with the transform's local position. The setters go through Sync, which either fits a
 * root canvas to the screen or hands the parent's rect to SyncIn. The link between layout and
 * transform is writtenLocal_: a local position that differs from it was set from outside and
 * becomes the new anchored position. World-space queries run SyncChain first so that ancestors are
 * written before their children, while the Unsynced and In variants rely on the caller having done
 * so.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

Vec2 ScreenSize(Engine& engine) {
  const Application& app = engine.app();
  return {static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

}  // namespace

// A nested canvas gives null just like no canvas at all, so it is laid out by its anchors as any
// other rect.
Canvas* RectTransform::DrivingCanvas() const {
  Canvas* canvas = GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// Recurses through rect() until it meets a root canvas or a parent without a RectTransform, where
// a default Rect is used.
Rect RectTransform::ParentRect() const {
  GameObject* parent = gameObject().parent();
  RectTransform* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->rect() : Rect{};
}

// Example on one axis: a parent from -100 to 100 with anchors 0.25 and 0.75 gives the points -50
// and 50; a pivot of 0.5 puts the reference at 0, a pivot of 0 at -50.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  Vec2 parentMin = RectMin(parent);
  Vec2 parentSize{parent.width, parent.height};
  Vec2 minPoint = parentMin + Mul(parentSize, anchorMin_);
  Vec2 maxPoint = parentMin + Mul(parentSize, anchorMax_);
  return minPoint + Mul(maxPoint - minPoint, pivot_);
}

Vec2 RectTransform::size() const {
  if (Canvas* canvas = DrivingCanvas()) return ScreenSize(engine()) / canvas->scaleFactor();
  Rect parent = ParentRect();
  // Example: parent width 200, anchors 0 to 1 and a size delta of -20 give 180.
  return Mul(Vec2{parent.width, parent.height}, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  // size() worked out here with the driving canvas looked up once for both:
  // every rect asks its parent's, up to the root.
  Canvas* canvas = DrivingCanvas();
  Vec2 s;
  if (canvas) {
    s = ScreenSize(engine()) / canvas->scaleFactor();
  } else {
    const Rect parent = ParentRect();
    s = Mul(Vec2{parent.width, parent.height}, anchorMax_ - anchorMin_) + sizeDelta_;
  }
  // pivot_ is only forced to the centre once SyncRootCanvas has run, so the centre is used here
  // directly and the rect is right before the first sync too.
  Vec2 pivot = canvas ? Vec2{0.5f, 0.5f} : pivot_;
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// --- syncing with the transform ----------------------------------------------

void RectTransform::SyncRootCanvas(Canvas& canvas) {
  Transform& t = transform();
  Vec2 screen = ScreenSize(engine());
  float scale = canvas.scaleFactor();
  Vec3 parentScale{1, 1, 1};
  if (Transform* parent = t.parent()) parentScale = parent->lossyScale();
  // Dividing by the parent's world scale makes the canvas end up at its scale factor whatever it
  // hangs under; an axis where the parent's scale is 0 takes the factor undivided.
  Vec3 wantScale{parentScale.x != 0 ? scale / parentScale.x : scale, parentScale.y != 0 ? scale / parentScale.y : scale,
                 t.localScale().z};
  if (!(t.localScale() == wantScale)) t.SetLocalScale(wantScale);
  Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, t.position().z};
  if (!(t.position() == centre)) t.SetPosition(centre);
  pivot_ = {0.5f, 0.5f};
  synced_ = true;
  // Read back after SetPosition, because the world position was set and the local one depends on
  // the parent.
  writtenLocal_ = t.localPosition().xy();
}

void RectTransform::Sync() {
  if (Canvas* canvas = DrivingCanvas()) {
    SyncRootCanvas(*canvas);
    return;
  }
  SyncIn(ParentRect());
}

Rect RectTransform::SyncIn(const Rect& parentRect) {
  Transform& t = transform();
  syncedParent_ = parentRect;
  Vec2 reference = AnchorReference(parentRect);
  Vec3 local = t.localPosition();
  // Before the first sync there is no written value to compare with, so a non-zero local position
  // counts as a deliberate placement and wins, while a zero one lets the stored anchored position
  // apply.
  bool movedDirectly = synced_ ? !(local.xy() == writtenLocal_) : !(local.xy() == Vec2{});
  // Example: with the reference at 50, a transform moved to 80 gets an anchored position of 30.
  if (movedDirectly) anchoredPosition_ = local.xy() - reference;
  Vec2 want = reference + anchoredPosition_;
  if (!(local.xy() == want)) t.SetLocalPosition({want.x, want.y, local.z});
  writtenLocal_ = want;
  synced_ = true;
  return RectIn(parentRect);
}

Rect RectTransform::RectIn(const Rect& parent) const {
  const Vec2 s = Mul(Vec2{parent.width, parent.height}, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The climb stops at the first parent without a RectTransform; anything above it is not synced.
void RectTransform::SyncChain() {
  if (GameObject* parent = gameObject().parent())
    if (auto* rect = parent->GetComponent<RectTransform>()) rect->SyncChain();
  Sync();
}

// --- values ---------------------------------------------------------------------

Vec2 RectTransform::anchoredPosition() {
  Sync();
  return anchoredPosition_;
}

// The first Sync takes in a pending direct move while the old reference still holds; the second
// writes the local position for the new one. Example: reference 0 and a direct move to 30 store
// 30, and an anchor change that shifts the reference to 50 then puts the object at 80. The other
// setters use the same pair.
void RectTransform::SetAnchorMin(Vec2 v) {
  Sync();
  anchorMin_ = v;
  Sync();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Sync();
  anchorMax_ = v;
  Sync();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Sync();
}

void RectTransform::SetPivot(Vec2 v) {
  Sync();
  pivot_ = v;
  Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Sync();
  sizeDelta_ = v;
  Sync();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Without this sync, an earlier direct move would still be pending and would overwrite the new
  // value in the Sync below.
  Sync();
  anchoredPosition_ = v;
  Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  Rect parent = ParentRect();
  Vec2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // Example: a wanted width of 150 in a parent 200 wide with anchors 0 to 0.5 leaves 150 - 100 =
    // 50 for the delta.
    delta.x = value - parent.width * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = value - parent.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
  Sync();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {};
  anchoredPosition_ = {};
  Sync();
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
  SyncChain();
  Transform& t = transform();
  // The world position converts properly only with current ancestors, hence SyncChain first; the
  // Sync after it sees a direct move and stores it as the anchored position.
  t.SetPosition({screenPoint.x, screenPoint.y, t.position().z});
  Sync();
}

Rect RectTransform::worldRect() {
  SyncChain();
  return WorldRectUnsynced();
}

Rect RectTransform::WorldRectUnsynced() const { return WorldRectOf(rect()); }

Rect RectTransform::WorldRectOf(const Rect& r) const {
  const Transform& t = transform();
  Vec2 corners[4] = {t.TransformPoint(Vec2{r.x, r.y}).xy(), t.TransformPoint(Vec2{r.x + r.width, r.y}).xy(),
                     t.TransformPoint(Vec2{r.x, r.y + r.height}).xy(),
                     t.TransformPoint(Vec2{r.x + r.width, r.y + r.height}).xy()};
  Vec2 min = corners[0], max = corners[0];
  // All four corners are compared because under rotation any of them can be the extreme one.
  for (const Vec2& c : corners) {
    min = {std::min(min.x, c.x), std::min(min.y, c.y)};
    max = {std::max(max.x, c.x), std::max(max.y, c.y)};
  }
  return RectFromMinMax(min, max);
}

Vec2 RectTransform::worldCenter() { return RectCenter(worldRect()); }

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) {
  SyncChain();
  return transform().InverseTransformPoint(screenPoint).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
  SyncChain();
  return ContainsScreenPointUnsynced(screenPoint);
}

bool RectTransform::ContainsScreenPointUnsynced(Vec2 screenPoint) const {
  return ContainsScreenPointIn(rect(), screenPoint);
}

bool RectTransform::ContainsScreenPointIn(const Rect& local, Vec2 screenPoint) const {
  Vec3 scale = transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;  // collapsed: nothing to hit
  return local.Contains(transform().InverseTransformPoint(screenPoint).xy());
}

bool RectTransform::StandsAt(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta,
                             Vec2 anchoredPosition) const {
  // The comparisons are exact, which suits a caller passing the same values again. The pivot is
  // not among them, so a layout that also changes the pivot must check it itself.
  return synced_ && syncedParent_ == parentRect && anchorMin_ == anchorMin && anchorMax_ == anchorMax && sizeDelta_ == sizeDelta &&
         anchoredPosition_ == anchoredPosition && transform().localPosition().xy() == writtenLocal_;
}

void RectTransform::VisitFields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("sizeDelta", sizeDelta_);
  v.Field("anchoredPosition", anchoredPosition_);
}

}  // namespace engine
