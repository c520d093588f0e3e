/*
 * Turns injected touch, mouse, key and text events into state that stays fixed for one frame. The
 * injection methods only append to a queue; in the Input phase, OnPhase clears the previous
 * frame's edges, applies what the queue allows, lets a touch drive mouse button 0, and works out
 * the mouse movement. An event that changes a press state ends its source's turn for that frame,
 * and the source's remaining events wait in order. The composite gestures, such as taps and drags,
 * are ordinary events with a delay that spreads them over frames. The queries only read the
 * resulting state.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

// The engine must outlive this object: the destructor calls it to unsubscribe, and ApplyTouch
// reads its clock.
InputSystem::InputSystem(Engine& engine) : engine_(engine) { engine_.SubscribePhase(FramePhase::Input, *this); }

InputSystem::~InputSystem() { engine_.UnsubscribePhase(FramePhase::Input, *this); }

// --- injection ----------------------------------------------------------------

void InputSystem::Push(Event event) { queue_.push_back(std::move(event)); }

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  // Stationary is not an event: BeginFrame gives it to every finger still down, and a move
  // replaces it.
  if (phase == TouchPhase::Stationary) return;
  Event e;
  e.kind = EventKind::Touch;
  e.source = fingerId;
  e.phase = phase;
  e.position = position;
  Push(std::move(e));
}

void InputSystem::TouchDown(int fingerId, Vec2 position) { InjectTouch(fingerId, TouchPhase::Began, position); }
void InputSystem::TouchMove(int fingerId, Vec2 position) { InjectTouch(fingerId, TouchPhase::Moved, position); }
void InputSystem::TouchUp(int fingerId, Vec2 position) { InjectTouch(fingerId, TouchPhase::Ended, position); }
// The empty position is never read: ApplyTouch leaves a cancelled touch where it was.
void InputSystem::TouchCancel(int fingerId) { InjectTouch(fingerId, TouchPhase::Canceled, {}); }

void InputSystem::Tap(Vec2 position, int fingerId) {
  TouchDown(fingerId, position);
  TouchUp(fingerId, position);
  // The delay is used up in the frame that applies the press, so the release lands in the frame
  // right after it.
  queue_.back().delay = 1;
}

void InputSystem::Drag(Vec2 from, Vec2 to, int steps, int fingerId) {
  // A count of zero or less still gives one move, straight to the end point.
  steps = std::max(steps, 1);
  TouchDown(fingerId, from);
  for (int i = 1; i <= steps; ++i) {
    TouchMove(fingerId, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    // One move per frame. From x = 0 to x = 100 in 4 steps, the press comes in frame 1, moves to
    // 25, 50, 75 and 100 in frames 2 to 5, and the release in frame 6.
    queue_.back().delay = 1;
  }
  TouchUp(fingerId, to);
  queue_.back().delay = 1;
}

void InputSystem::MouseMove(Vec2 position) {
  Event e;
  e.kind = EventKind::MouseMove;
  e.position = position;
  Push(std::move(e));
}

void InputSystem::MouseButton(int button, bool down) {
  // Apply uses the number as an index into buttons_ without checking it again.
  if (button < 0 || button >= kMouseButtons) return;
  Event e;
  e.kind = EventKind::MouseButton;
  e.source = button;
  e.down = down;
  Push(std::move(e));
}

void InputSystem::Click(Vec2 position) {
  // The move is queued before the press and is a separate source, so with nothing else waiting
  // both take effect in the same frame and the press is seen at the new position.
  MouseMove(position);
  MouseButton(0, true);
  MouseButton(0, false);
  queue_.back().delay = 1;
}

void InputSystem::MouseScroll(Vec2 delta) {
  Event e;
  e.kind = EventKind::Scroll;
  e.position = delta;
  Push(std::move(e));
}

void InputSystem::Key(KeyCode key, bool down) {
  if (key == KeyCode::None || key >= KeyCode::Count) return;
  Event e;
  e.kind = EventKind::Key;
  e.source = static_cast<int>(key);
  e.down = down;
  Push(std::move(e));
}

void InputSystem::PressKey(KeyCode key) {
  // Repeats the test in Key because of the last line: had Key queued nothing, back() would delay
  // some unrelated event or be called on an empty queue.
  if (key == KeyCode::None || key >= KeyCode::Count) return;
  Key(key, true);
  Key(key, false);
  queue_.back().delay = 1;
}

void InputSystem::TypeText(std::string_view utf8) {
  if (utf8.empty()) return;
  Event e;
  e.kind = EventKind::Text;
  // Copies the text, since the caller's view may be gone by the time the frame applies it.
  e.text = std::string(utf8);
  Push(std::move(e));
}

// Held buttons and keys simply stop being held, without an up edge, and touches vanish without an
// Ended phase. The mouse position stays as it was.
void InputSystem::Reset() {
  queue_.clear();
  touches_.clear();
  for (auto& b : buttons_) b = {};
  for (auto& k : keys_) k = {};
  realMouseHeld_ = false;
  primaryFinger_ = -1;
  scrollDelta_ = {};
  inputString_.clear();
}

// --- queries ------------------------------------------------------------------

const Touch* InputSystem::FindTouch(int fingerId) const {
  // At most one entry matches: a finger that ended stays listed for the rest of that frame, and
  // its next press has to wait until BeginFrame has removed it. The pointer goes stale once
  // touches_ changes.
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && buttons_[button].held;
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && buttons_[button].down;
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && buttons_[button].up;
}

bool InputSystem::GetKey(KeyCode key) const {
  return key > KeyCode::None && key < KeyCode::Count && keys_[static_cast<int>(key)].held;
}
bool InputSystem::GetKeyDown(KeyCode key) const {
  return key > KeyCode::None && key < KeyCode::Count && keys_[static_cast<int>(key)].down;
}
bool InputSystem::GetKeyUp(KeyCode key) const {
  return key > KeyCode::None && key < KeyCode::Count && keys_[static_cast<int>(key)].up;
}
// Looks at this frame's presses, not at what is held. Mouse buttons count too, and so does a touch
// that acts as button 0.
bool InputSystem::anyKeyDown() const {
  for (const auto& k : keys_)
    if (k.down) return true;
  for (const auto& b : buttons_)
    if (b.down) return true;
  return false;
}

// --- frame --------------------------------------------------------------------

void InputSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // The order matters: old edges must go before new ones are set, the simulated mouse needs the
  // touches already updated, and the delta comes last because both steps before it can move the
  // mouse.
  BeginFrame();
  ApplyQueue();
  SimulateMouse();
  mouseDelta_ = mousePosition_ - previousMouse_;
}

void InputSystem::BeginFrame() {
  // Lifted and cancelled touches are removed one frame late, so that queries can see their last
  // phase for a full frame.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Only the edges are cleared; `held` lasts until a release or Reset.
  for (auto& b : buttons_) b.down = b.up = false;
  for (auto& k : keys_) k.down = k.up = false;
  scrollDelta_ = {};
  inputString_.clear();
  previousMouse_ = mousePosition_;
}

// Moves, scrolls and text have one stream each. The kind is part of the key, so finger 0 and mouse
// button 0 never hold each other up.
InputSystem::SourceKey InputSystem::KeyOf(const Event& e) {
  switch (e.kind) {
    case EventKind::MouseMove:
    case EventKind::Scroll:
    case EventKind::Text:
      return {e.kind, 0};
    default:
      return {e.kind, e.source};
  }
}

bool InputSystem::Contains(const std::vector<SourceKey>& list, SourceKey key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// Events of one source keep their order; a source that changed state this
// frame, or whose earlier event waits, defers the rest of its events.
void InputSystem::ApplyQueue() {
  changed_.clear();
  deferred_.clear();
  later_.clear();
  for (Event& e : queue_) {
    SourceKey key = KeyOf(e);
    // The delay is left alone here: it starts to count only once the events before it have been
    // applied.
    if (Contains(deferred_, key)) {
      later_.push_back(std::move(e));
      continue;
    }
    // For a tap, the press is applied and its finger noted in changed_; the release then arrives
    // with delay 1, drops to 0 and waits. In the next frame it finds neither a delay nor a change
    // and is applied.
    if (e.delay > 0 || Contains(changed_, key)) {
      if (e.delay > 0) --e.delay;
      deferred_.push_back(key);
      later_.push_back(std::move(e));
      continue;
    }
    // Events that return false don't end the turn, so several moves or scrolls of one source can
    // be applied in the same frame.
    if (Apply(e)) changed_.push_back(key);
  }
  // The waiting events become the queue in their old order. The clear then discards the leftovers
  // of the old queue, whose waiting events were moved out.
  queue_.swap(later_);
  later_.clear();
}

bool InputSystem::Apply(const Event& e) {
  switch (e.kind) {
    case EventKind::Touch:
      return ApplyTouch(e);
    case EventKind::MouseMove:
      mousePosition_ = e.position;
      return false;
    case EventKind::MouseButton: {
      ButtonState& b = buttons_[e.source];
      // Noted before the early return below, so a real press is remembered even while a touch
      // already holds the button.
      if (e.source == 0) realMouseHeld_ = e.down;
      // Repeated presses without a release raise no second edge, and a release of something not
      // held is ignored.
      if (b.held == e.down) return false;
      b.held = e.down;
      (e.down ? b.down : b.up) = true;
      return true;
    }
    case EventKind::Scroll:
      scrollDelta_ += e.position;
      return false;
    case EventKind::Key: {
      ButtonState& k = keys_[e.source];
      if (k.held == e.down) return false;
      k.held = e.down;
      (e.down ? k.down : k.up) = true;
      return true;
    }
    case EventKind::Text:
      inputString_ += e.text;
      return false;
  }
  return false;
}

bool InputSystem::ApplyTouch(const Event& e) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.source; });
  Touch* touch = it != touches_.end() ? &*it : nullptr;
  // A touch that ended this frame is still in the list but takes no more events.
  bool live = touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
  switch (e.phase) {
    case TouchPhase::Began: {
      if (live) {  // a second press of a finger already down is just a move
        touch->deltaPosition += e.position - touch->position;
        touch->position = e.position;
        return false;
      }
      double now = engine_.time().unscaledTime();
      // The time runs from the last lift to this press, and a negative lastTapTime_ means nothing
      // has been lifted yet. After a lift at 2.0 s, a press at 2.4 s within 40 pixels raises the
      // count, while one at 2.6 s starts again at 1.
      bool repeat = lastTapTime_ >= 0 && now - lastTapTime_ <= kMultiTapSeconds &&
                    Vec2::Distance(e.position, lastTapPosition_) <= kMultiTapPixels;
      Touch t;
      t.fingerId = e.source;
      t.phase = TouchPhase::Began;
      t.position = e.position;
      t.tapCount = repeat ? lastTapCount_ + 1 : 1;
      touches_.push_back(t);
      return true;
    }
    case TouchPhase::Moved:
      if (!live) return false;
      // Adds up, so moves of 3 and 4 pixels in one frame report 7.
      touch->deltaPosition += e.position - touch->position;
      touch->position = e.position;
      // A press that also moves in its first frame stays Began; otherwise code waiting for the
      // press would miss it.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      return false;
    case TouchPhase::Ended:
      if (!live) return false;
      touch->deltaPosition += e.position - touch->position;
      touch->position = e.position;
      touch->phase = TouchPhase::Ended;
      // Recorded for any lifted finger, however long it was held, and at the place of the lift. A
      // cancelled touch leaves these values alone.
      lastTapTime_ = engine_.time().unscaledTime();
      lastTapPosition_ = e.position;
      lastTapCount_ = touch->tapCount;
      return true;
    case TouchPhase::Canceled:  // the system took the finger away where it was
      if (!live) return false;
      touch->phase = TouchPhase::Canceled;
      return true;
    case TouchPhase::Stationary:
      return false;
  }
  return false;
}

// The first finger down (while no other drives the mouse) acts as mouse
// button 0 until it lifts.
void InputSystem::SimulateMouse() {
  if (!simulateMouseWithTouches) return;
  // A stale finger can remain if simulation was switched off while it was down and it lifted in
  // the meantime.
  if (primaryFinger_ >= 0 && !FindTouch(primaryFinger_)) primaryFinger_ = -1;
  if (primaryFinger_ < 0) {
    for (const Touch& t : touches_) {
      // Only a fresh press can take over the mouse. If finger 0 lifts while finger 1 rests on the
      // screen, finger 1 doesn't become the mouse; the next new press does.
      if (t.phase != TouchPhase::Began) continue;
      primaryFinger_ = t.fingerId;
      break;
    }
  }
  const Touch* primary = primaryFinger_ >= 0 ? FindTouch(primaryFinger_) : nullptr;
  if (!primary) return;
  mousePosition_ = primary->position;
  ButtonState& b = buttons_[0];
  bool lifted = primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled;
  // If a real mouse already holds the button, the touch moves the pointer but raises no second
  // press.
  if (primary->phase == TouchPhase::Began && !b.held) {
    b.held = true;
    b.down = true;
  } else if (lifted && b.held && !realMouseHeld_) {
    // Reached only when no real mouse holds the button, so lifting the finger can't release a
    // button that is still pressed.
    b.held = false;
    b.up = true;
  }
  if (lifted) primaryFinger_ = -1;
}

}  // namespace engine
