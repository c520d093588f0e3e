/*
 * Resolves nested canvases and answers from the right ancestor: scale settings come from the root
 * canvas, the sorting order from the canvas heading the drawing unit. Both are found by walking up
 * the hierarchy at each call, so reparenting needs no cache update. Enabling registers a canvas
 * with UiSystem, and disabling removes it. GraphicRaycaster checks its own state and its canvas's,
 * then passes the query to UiSystem for the drawing unit.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas* Canvas::ParentCanvas() const {
  // The search starts at the parent object, so a canvas does not find itself.
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::isRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas& Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* up = c->ParentCanvas()) c = up;
  return *c;
}

// The walk relies on headsDrawingUnit() being true for a root canvas, where ParentCanvas() returns
// null.
Canvas& Canvas::drawingUnit() {
  Canvas* c = this;
  while (!c->headsDrawingUnit()) c = c->ParentCanvas();
  return *c;
}

GameObject* Canvas::worldCamera() const { return worldCamera_.Get(); }
void Canvas::SetWorldCamera(GameObject* camera) { worldCamera_ = camera; }

int Canvas::renderOrder() { return drawingUnit().sortingOrder_; }

float Canvas::scaleFactor() {
  const Canvas& root = rootCanvas();
  if (root.scaleMode_ == CanvasScaleMode::ConstantPixelSize) return root.constantScaleFactor_;
  const Application& app = engine().app();
  Vec2 ref = root.referenceResolution_;
  // Guards the divisions and logarithms below against zero or negative sizes.
  if (ref.x <= 0 || ref.y <= 0 || app.screenWidth <= 0 || app.screenHeight <= 0) return 1;
  const float byWidth = static_cast<float>(app.screenWidth) / ref.x;
  const float byHeight = static_cast<float>(app.screenHeight) / ref.y;
  if (root.screenMatch_ == CanvasScreenMatch::Expand) return std::min(byWidth, byHeight);
  if (root.screenMatch_ == CanvasScreenMatch::Shrink) return std::max(byWidth, byHeight);
  // Blend in log space so that matching halfway between a wide and a tall
  // screen scales the same either way.
  float logW = std::log2(byWidth);
  float logH = std::log2(byHeight);
  float m = std::clamp(root.matchWidthOrHeight_, 0.0f, 1.0f);
  // With a 1600x400 screen and an 800x800 reference, the ratios are 2 and 0.5; at m = 0.5 the logs
  // 1 and -1 blend to 0, giving 1, where a plain average gives 1.25.
  return std::exp2(logW + (logH - logW) * m);
}

void Canvas::OnEnable() {
  engine().Service<EventSystem>();  // a canvas on screen takes input
  engine().Service<UiSystem>().RegisterCanvas(*this);
  // Placed at once, so that world positions of its widgets are screen points
  // even before the first frame.
  auto* rect = GetComponent<RectTransform>();
  if (!rect) rect = &gameObject().AddComponent<RectTransform>();
  rect->SyncChain();
}

void Canvas::OnDisable() {
  // Unlike OnEnable, this allows for the service being absent.
  if (auto* ui = engine().FindService<UiSystem>()) ui->UnregisterCanvas(*this);
}

void Canvas::VisitFields(FieldVisitor& v) {
  v.Field("sortingOrder", sortingOrder_);
  v.Field("overrideSorting", overrideSorting_);
  v.Field("renderMode", renderMode_);
  v.Field("worldCamera", worldCamera_);
  v.Field("scaleMode", scaleMode_);
  v.Field("referenceResolution", referenceResolution_);
  v.Field("matchWidthOrHeight", matchWidthOrHeight_);
  v.Field("screenMatch", screenMatch_);
  // Takes effect only in ConstantPixelSize mode, and only on the root canvas.
  v.Field("scaleFactor", constantScaleFactor_);
}

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) {
  if (!isActiveAndEnabled()) return;
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  engine().Service<UiSystem>().RaycastUnit(canvas->drawingUnit(), screenPoint, results);
}

bool GraphicRaycaster::HitsAnything(Vec2 screenPoint) {
  if (!isActiveAndEnabled()) return false;
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  return engine().Service<UiSystem>().UnitHitsAnything(canvas->drawingUnit(), screenPoint);
}

}  // namespace engine
