/*
 * Each Input phase feeds the touches, or the mouse when no finger is down, through ProcessPointer,
 * which turns them into Press, Drag and Release. Pointer state lives in pointers_ between frames,
 * because a release or drag needs to know what the press hit. Each step raycasts into the shared
 * hits_ buffer, picks a handler by walking up from the hit object, and calls it through Execute.
 * Selection is separate state that a press can clear.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

EventSystem::EventSystem(Engine& engine)
    : engine_(engine), input_(engine.Service<InputSystem>()), ui_(engine.Service<UiSystem>()) {
  engine_.SubscribePhase(FramePhase::Input, *this);
  pointers_.reserve(8);
}

EventSystem::~EventSystem() { engine_.UnsubscribePhase(FramePhase::Input, *this); }

void EventSystem::LogHandlerFailure(std::string_view what) {
  engine_.log().Exception(GuardedFailureLine("EventSystem", "handler", what));
}

// Disabling releases at once, because OnPhase returns early from then on and a held widget would
// otherwise get no pointer-up.
void EventSystem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled_) ReleaseAll();
}

// Lets go of every pointer as if it had been canceled.
void EventSystem::ReleaseAll() {
  for (auto& data : pointers_)
    if (data.pressed) Release(data, true);
  // The mouse entry goes too, so its click history restarts and the next press counts as 1.
  pointers_.clear();
}

// Finds or creates the entry. The reference points into pointers_, so it holds only until the
// vector grows or is erased from.
PointerEventData& EventSystem::Pointer(int pointerId) {
  for (auto& p : pointers_)
    if (p.pointerId == pointerId) return p;
  PointerEventData& data = pointers_.emplace_back();
  data.pointerId = pointerId;
  return data;
}

const PointerEventData* EventSystem::FindPointer(int pointerId) const {
  for (const auto& p : pointers_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

// Tests the live input position rather than pointers_, so the answer does not depend on a press
// having been tracked.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
  Vec2 position;
  if (pointerId == kMousePointerId) {
    position = input_.mousePosition();
  } else {
    const Touch* touch = input_.FindTouch(pointerId);
    if (!touch) return false;
    position = touch->position;
  }
  return ObjectAt(position) != nullptr;
}

// Selection handlers may call back into this method; selecting_ makes such nested calls do nothing
// but log a warning.
void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selecting_) {
    engine_.log().Warning("[EventSystem] selection changed while a selection change runs; ignored");
    return;
  }
  if (object == selected_.Get()) return;
  selecting_ = true;
  GameObject* old = selected_.Get();
  // Cleared before OnDeselect runs, so that handler sees no current selection, while OnSelect
  // below already sees the new one.
  selected_ = nullptr;
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  selected_ = object;
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

// --- frame ----------------------------------------------------------------------------

void EventSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input || !enabled_) return;
  const int touches = input_.touchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const Touch& t = input_.GetTouch(i);
      bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      ProcessPointer(Pointer(t.fingerId), t.position, t.phase == TouchPhase::Began, lifted,
                     t.phase == TouchPhase::Canceled);
    }
  } else {
    ProcessPointer(Pointer(kMousePointerId), input_.mousePosition(), input_.GetMouseButtonDown(0),
                   input_.GetMouseButtonUp(0), false);
  }
  // Fingers that are gone (lifted, or dropped by the input service) are forgotten.
  for (auto& data : pointers_) {
    // A finger that vanished without an Ended or Canceled phase still owes its widget a
    // pointer-up, so it is released before the erase below.
    if (data.pointerId == kMousePointerId || input_.FindTouch(data.pointerId)) continue;
    if (data.pressed) Release(data, true);
  }
  // A lifted finger is still reported this frame, but Release has cleared its pressed flag, so it
  // is dropped here. The same test drops a finger that was already down when events were switched
  // on, as its Began was never seen. The mouse entry stays, keeping lastPress and clickCount for
  // the next press.
  std::erase_if(pointers_, [&](const PointerEventData& d) {
    if (d.pointerId == kMousePointerId) return false;
    const Touch* t = input_.FindTouch(d.pointerId);
    return !t || (!d.pressed && t->phase != TouchPhase::Began);
  });
  ProcessScroll();
  if (GameObject* selected = selected_.Get(); selected && selected->activeInHierarchy())
    Execute<IUpdateSelectedHandler>(selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

// The position is stored before Press, which copies it and raycasts from it. Movement is sent
// before the release, so a drag gets its last step. A mouse button that goes down and up in one
// frame runs Press and then Release; a release without a tracked press is ignored.
void EventSystem::ProcessPointer(PointerEventData& data, Vec2 position, bool pressed, bool released, bool canceled) {
  // The stored position may be old or unset at a press, so the delta starts at zero.
  data.delta = pressed ? Vec2{} : position - data.position;
  data.position = position;
  if (pressed) Press(data);
  if (data.pressed && !pressed) Drag(data);
  if (released && data.pressed) Release(data, canceled);
}

void EventSystem::RaycastInto(PointerEventData& data) {
  ui_.Raycast(data.position, hits_);
  data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
}

// Pressing the selected object or a plain child of it keeps the selection; pressing empty space
// gives a null handler and clears it. The newly pressed object is not selected here.
void EventSystem::DeselectIfSelectionChanged(GameObject* pressedObject) {
  GameObject* handler = GetEventHandler<ISelectHandler>(pressedObject);
  if (handler != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(PointerEventData& data) {
  data.pressed = true;
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  RaycastInto(data);
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
  // Runs before OnPointerDown, so a handler that selects its object there is not deselected again
  // by the same press.
  DeselectIfSelectionChanged(hit);

  GameObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An object that handles only clicks still becomes pointerPress, which Release needs for the
  // click.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
  double now = engine_.time().unscaledTime();
  // Measured from the previous press, not the first: with 0.3 seconds, presses at 10.0, 10.2 and
  // 10.4 on one handler count 1, 2 and 3. Unscaled time keeps this independent of the game's time
  // scale.
  bool repeat = pressed && pressed == data.lastPress.Get() && now - data.clickTime < multiClickSeconds;
  data.clickCount = repeat ? data.clickCount + 1 : 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = hit;

  // Looked up apart from the press handler, so a button inside a draggable parent can take the
  // press while the parent takes the drag.
  GameObject* drag = GetEventHandler<IDragHandler>(hit);
  data.pointerDrag = drag;
  // The handler may clear useDragThreshold here, and the drag then begins with the first movement.
  Execute<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (!drag || data.delta.SqrMagnitude() <= 0) return;
  if (!data.dragging) {
    float threshold = pixelDragThreshold;
    // Measured from the press point, so slow movement adds up. With a threshold of 10, going from
    // (100,100) to (106,108) gives 36 + 64 = 100 and starts the drag.
    bool far = (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold;
    if (data.useDragThreshold && !far) return;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  // On later frames pointerPress is already null, and Execute returns at once for a null target.
  if (GameObject* press = data.pointerPress.Get(); press != drag) {
    // The drag takes the pointer: the pressed widget is released without a click.
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Raycasts again, since a click depends on what lies under the pointer now, not at the press.
void EventSystem::Release(PointerEventData& data, bool canceled) {
  RaycastInto(data);
  GameObject* press = data.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* upHandler = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
  // Read again because OnPointerUp may have changed pointerPress or destroyed its object.
  press = data.pointerPress.Get();
  if (!canceled && press && press == upHandler && data.eligibleForClick)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  // Must precede the reset of pointerPress below; Press compares against it to count repeated
  // clicks.
  data.lastPress = data.pointerPress;
  data.pressed = false;
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
}

void EventSystem::ProcessScroll() {
  Vec2 delta = input_.mouseScrollDelta();
  if (delta.SqrMagnitude() <= 0) return;
  PointerEventData& data = Pointer(kMousePointerId);
  // Set here because OnPhase skips the mouse while touches are active.
  data.position = input_.mousePosition();
  data.scrollDelta = delta;
  RaycastInto(data);
  ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                   [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
