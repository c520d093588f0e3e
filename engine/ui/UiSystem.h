// The UI model as the window backend and the event system see it: the
// enabled canvases in drawing order, the widgets of each in drawing order with
// their screen rects and colours, hit tests through all of it, the layout
// pass, and the immediate-mode labels drawn this frame.
//
// Drawing order: drawing units (root canvases and nested canvases that
// override sorting) by render order, ties by enable order; inside a unit,
// depth first in sibling order (a later sibling is drawn over an earlier one,
// a child over its parent). Hit tests run the other way: the first result is
// the topmost graphic that is a raycast target, active, enabled, inside every
// RectMask above it, on a canvas with an enabled GraphicRaycaster. Inactive
// objects, disabled graphics and disabled canvases are neither drawn nor hit.
//
// Frame: labels are cleared at the start of the Input phase; layouts and the
// immediate-mode pass (IImmediateGui::OnGui) run in the LateUpdate phase, so
// the backend draws at EndOfFrame what this frame produced.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class Graphic;
class LayoutController;
class UiSystem;

struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Graphic> graphic;
  Handle<Canvas> canvas;  // the drawing unit
  int sortingOrder = 0;
  int depth = 0;  // drawing position inside the unit
  Vec2 screenPosition;
  bool IsValid() const { return gameObject.Get() != nullptr; }
};

// One widget to draw. Pointers are valid until the end of the frame.
struct UiDrawItem {
  const Graphic* graphic = nullptr;  // an Image or a Text (dynamic type)
  const Canvas* canvas = nullptr;    // the drawing unit
  Rect rect;                         // screen pixels
  bool clipped = false;              // when set, draw only inside clip
  Rect clip;
  Color color;       // drawColor() of the graphic
  float pixelScale;  // screen pixels per local unit (font sizes, effect offsets)
  // Degrees about the rect's centre, counter-clockwise; when turned, rect is
  // the graphic's own unturned rectangle there, not its bounds.
  float rotation = 0;
};

struct LabelStyle {
  int fontSize = 14;
  Color color = Color::White();
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

struct ImmediateLabel {
  Rect rect;  // screen pixels
  std::string text;
  LabelStyle style;
};

// Components that draw immediate-mode labels each frame register here.
class IImmediateGui {
 public:
  virtual void OnGui(UiSystem& ui) = 0;

 protected:
  ~IImmediateGui() = default;
};

class UiSystem final : public EngineService {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  Engine& engine() const { return engine_; }
  // The screen size in pixels (the application's screen width and height).
  Vec2 screenSize() const;

  // Canvases heading a drawing unit, bottom first. Rebuilt by each call.
  std::span<Canvas* const> SortedCanvases();
  // Every widget of every unit in drawing order (layouts applied first).
  // The list is reused: valid until the next call.
  std::span<const UiDrawItem> BuildDrawList();
  // Hits under the screen point, topmost first (results replaced).
  void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results);
  // Hits of one drawing unit only, appended, topmost first.
  void RaycastUnit(Canvas& unit, Vec2 screenPoint, std::vector<RaycastResult>& results);
  // The topmost object hit, or null.
  GameObject* ObjectAt(Vec2 screenPoint);
  // Whether anything of one drawing unit is hit.
  bool UnitHitsAnything(Canvas& unit, Vec2 screenPoint);

  // Applies every enabled layout group and size fitter now.
  void UpdateLayouts();

  // Immediate-mode text for this frame, in screen pixels.
  void DrawLabel(const Rect& rect, std::string_view text, const LabelStyle& style = {});
  std::span<const ImmediateLabel> labels() const { return {labels_.data(), labelCount_}; }

  // Registration, done by the components themselves on enable and disable.
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  void RegisterLayout(LayoutController& layout);
  void UnregisterLayout(LayoutController& layout);
  void RegisterImmediateGui(IImmediateGui& gui);
  void UnregisterImmediateGui(IImmediateGui& gui);

  void OnPhase(FramePhase phase) override;

 private:
  struct WalkState;
  template <class Visit>
  void Walk(GameObject& object, const GameObject& unitRoot, WalkState& state, Visit& visit);
  void RunImmediatePass();

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<LayoutController*> layouts_;
  std::vector<LayoutController*> layoutOrder_;
  std::vector<IImmediateGui*> guis_;
  std::vector<UiDrawItem> drawList_;
  std::vector<RaycastResult> scratchHits_;
  std::vector<ImmediateLabel> labels_;
  size_t labelCount_ = 0;
  uint64_t nextSequence_ = 1;
  bool inGuiPass_ = false;
};

}  // namespace engine
