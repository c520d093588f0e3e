// Turns input into pointer events on widgets, once per frame in the Input
// phase (after the input service): press, release, click, drag and scroll
// go to the topmost widget under the pointer (UiSystem hit tests), bubbling
// up from the hit object to the first ancestor with a component that handles
// the event. Components implement the small handler interfaces below; only
// active and enabled components receive events.
//
// Rules:
// - A click is a press and a release over the same handler, without a drag
//   in between. A press whose handler is a blocker (a raycast-target image
//   without handlers) is caught there: nothing below sees it.
// - Touches are pointers by finger id; without touches the mouse (button 0)
//   is pointer kMousePointerId. A canceled touch releases without a click.
// - A drag starts once the pointer has moved pixelDragThreshold from where it
//   went down; the pressed widget then gets its release and loses the click.
// - The selected object (text fields) gets OnUpdateSelected every frame; a
//   press elsewhere deselects it.
// Handler exceptions are logged and dropped.
//
// Game queries: IsPointerOverGameObject() and ObjectAt() tell whether a touch
// lands on UI, so battle taps on the HUD do not reach the map.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class InputSystem;

inline constexpr int kMousePointerId = -1;

struct PointerEventData {
  int pointerId = kMousePointerId;
  Vec2 position;       // screen pixels
  Vec2 delta;          // since the previous frame
  Vec2 pressPosition;  // where it went down
  Vec2 scrollDelta;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Handle<GameObject> pointerPress;     // receives release and click
  Handle<GameObject> rawPointerPress;  // the object hit at press
  Handle<GameObject> pointerDrag;      // receives drag events
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  Handle<GameObject> lastPress;  // the handler of the previous press
  int clickCount = 0;
  double clickTime = -1;
  bool pressed = false;  // between press and release
};

class IPointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& data) = 0;

 protected:
  ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& data) = 0;

 protected:
  ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& data) = 0;

 protected:
  ~IPointerClickHandler() = default;
};
class IInitializePotentialDragHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;

 protected:
  ~IInitializePotentialDragHandler() = default;
};
class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& data) = 0;

 protected:
  ~IBeginDragHandler() = default;
};
class IDragHandler {
 public:
  virtual void OnDrag(PointerEventData& data) = 0;

 protected:
  ~IDragHandler() = default;
};
class IEndDragHandler {
 public:
  virtual void OnEndDrag(PointerEventData& data) = 0;

 protected:
  ~IEndDragHandler() = default;
};
class IScrollHandler {
 public:
  virtual void OnScroll(PointerEventData& data) = 0;

 protected:
  ~IScrollHandler() = default;
};
class ISelectHandler {
 public:
  virtual void OnSelect() = 0;

 protected:
  ~ISelectHandler() = default;
};
class IDeselectHandler {
 public:
  virtual void OnDeselect() = 0;

 protected:
  ~IDeselectHandler() = default;
};
class IUpdateSelectedHandler {
 public:
  virtual void OnUpdateSelected() = 0;

 protected:
  ~IUpdateSelectedHandler() = default;
};

class EventSystem final : public EngineService {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  // Switched off, no pointer events are sent (state is dropped).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  float pixelDragThreshold = 10;
  // Two presses on the same handler within this many seconds count up.
  float multiClickSeconds = 0.3f;

  // Whether the pointer (a finger id, or the mouse) is over a UI raycast
  // target now. False for a finger that is not down.
  bool IsPointerOverGameObject(int pointerId = kMousePointerId);
  bool IsOverUi(Vec2 screenPoint) { return ObjectAt(screenPoint) != nullptr; }
  GameObject* ObjectAt(Vec2 screenPoint) { return ui_.ObjectAt(screenPoint); }
  void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results) { ui_.Raycast(screenPoint, results); }

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the old object (OnDeselect) and selects the new (OnSelect).
  void SetSelectedGameObject(GameObject* object);

  // The pointer's state, or null when it is not tracked.
  const PointerEventData* FindPointer(int pointerId) const;

  UiSystem& ui() { return ui_; }
  void OnPhase(FramePhase phase) override;

  // Bubbling helpers. GetEventHandler finds the first object at or above
  // `start` with an active, enabled component implementing H; Execute calls
  // `call(handler)` on every such component of `target` (exceptions logged)
  // and tells whether there was one.
  template <class H>
  static GameObject* GetEventHandler(GameObject* start);
  template <class H, class F>
  bool Execute(GameObject* target, F&& call);
  template <class H, class F>
  GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler) Execute<H>(handler, call);
    return handler;
  }

 private:
  PointerEventData& Pointer(int pointerId);
  void ProcessPointer(PointerEventData& data, Vec2 position, bool pressed, bool released, bool canceled);
  void Press(PointerEventData& data);
  void Release(PointerEventData& data, bool canceled);
  void Drag(PointerEventData& data);
  void ProcessScroll();
  void RaycastInto(PointerEventData& data);
  void DeselectIfSelectionChanged(GameObject* pressedObject);
  void ReleaseAll();
  void LogHandlerFailure(std::string_view what);

  Engine& engine_;
  InputSystem& input_;
  UiSystem& ui_;
  bool enabled_ = true;
  std::vector<PointerEventData> pointers_;
  std::vector<RaycastResult> hits_;
  Handle<GameObject> selected_;
  bool selecting_ = false;
};

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (size_t i = 0; i < o->componentCount(); ++i) {
      Component& c = o->componentAt(i);
      if (c.isActiveAndEnabled() && c.As<H>()) return o;
    }
  }
  return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* target, F&& call) {
  if (!target || !target->IsAlive()) return false;
  bool any = false;
  // Handlers may add or remove components: re-check the count every step.
  for (size_t i = 0; i < target->componentCount(); ++i) {
    Component& c = target->componentAt(i);
    auto* handler = c.As<H>();
    if (!handler || !c.isActiveAndEnabled()) continue;
    any = true;
    GuardedCall([this](std::string_view what) { LogHandlerFailure(what); }, [&] { call(*handler); });
  }
  return any;
}

}  // namespace engine
