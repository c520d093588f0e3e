// Canvases: the roots of UI drawing. A root canvas (one with no canvas above
// it) covers the screen and scales its content from a reference resolution;
// its widgets are drawn depth first in sibling order, after every canvas of a
// lower sorting order. A nested canvas belongs to its parent's drawing unless
// it overrides sorting, in which case it is a drawing unit of its own with its
// own sorting order. Equal sorting orders draw in the order the canvases were
// enabled (the latest on top).
//
// Hit tests only see canvases whose drawing unit carries an enabled
// GraphicRaycaster; switching the raycaster off lets every touch through that
// canvas (the game's tutorial and cut scenes do this to the HUD).
//
// Both render modes are drawn as screen overlays in sorting order; the world
// camera is kept for the game's own bookkeeping.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;
struct RaycastResult;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize meets a screen whose shape differs from the
// reference: blend the width and height factors (matchWidthOrHeight), take
// the smaller (Expand: the whole reference stays on screen, the canvas grows
// on the longer side) or the larger (Shrink: the canvas never exceeds the
// reference on either side).
enum class CanvasScreenMatch { MatchWidthOrHeight, Expand, Shrink };

class Canvas final : public ComponentT<Canvas> {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  // The order this canvas draws at: its own when it heads a drawing unit,
  // else the order of the canvas whose unit it belongs to.
  int renderOrder();
  // Root canvases and nested ones that override sorting head a drawing unit.
  bool headsDrawingUnit() const { return isRootCanvas() || overrideSorting_; }
  bool isRootCanvas() const;
  // The topmost canvas above (or this one).
  Canvas& rootCanvas();
  // The canvas whose drawing unit this canvas belongs to.
  Canvas& drawingUnit();

  CanvasRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  GameObject* worldCamera() const;
  void SetWorldCamera(GameObject* camera);

  // Scaling of a root canvas (nested canvases use their root's).
  CanvasScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
  // 0 matches the width, 1 the height, in between blends (log scale).
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }
  CanvasScreenMatch screenMatch() const { return screenMatch_; }
  void SetScreenMatch(CanvasScreenMatch match) { screenMatch_ = match; }
  // The pixels-per-unit factor used by ConstantPixelSize.
  void SetConstantScaleFactor(float f) { constantScaleFactor_ = f > 0 ? f : 1; }
  // Screen pixels per canvas unit for this canvas (the root's setting).
  float scaleFactor();

  // Order of enabling, used to break sorting-order ties.
  uint64_t enableSequence() const { return enableSequence_; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class UiSystem;
  Canvas* ParentCanvas() const;

  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  Handle<GameObject> worldCamera_;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
  Vec2 referenceResolution_{1280, 720};
  float matchWidthOrHeight_ = 0;
  CanvasScreenMatch screenMatch_ = CanvasScreenMatch::MatchWidthOrHeight;
  float constantScaleFactor_ = 1;
  uint64_t enableSequence_ = 0;
};

// Hit tester of one canvas's drawing unit; the event system uses every
// enabled one, and game code may cast through one canvas alone.
class GraphicRaycaster final : public ComponentT<GraphicRaycaster> {
 public:
  // Hits under the screen point on this canvas only, topmost first; the
  // results are appended. Nothing when the raycaster or its canvas is off.
  void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results);
  // Whether anything on this canvas catches the point.
  bool HitsAnything(Vec2 screenPoint);
};

// Clips the drawing and the hit tests of everything below it to its rect
// (scroll view viewports).
class RectMask final : public ComponentT<RectMask> {};

}  // namespace engine
