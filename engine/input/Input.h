// Touch, mouse and keyboard input as per-frame state. Events are injected
// (by tests, or by the window backend before each frame) and applied at the
// start of the next frame's Input phase; queries then describe that frame
// until the next one starts. Headless by default: with nothing injected there
// are no touches, no buttons held and no keys down.
//
// Screen positions are pixels with the origin at the bottom-left corner and y
// up, the same as the UI's world rects (the window backend flips its own y).
//
// Each finger, mouse button and key changes state at most once per frame:
// events for the same source queue up and are applied one per frame, in
// order, so a press and a release injected together show as a press in one
// frame and a release in the next (a quick tap is never lost). Consecutive
// moves of the same source merge into one. Touches also drive mouse button 0
// and the mouse position (simulateMouseWithTouches, on by default), so code
// that reads the mouse works on a touch screen too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // pixels
  Vec2 deltaPosition;  // moved since the previous frame
  // Quick successive taps near the same place count up from 1.
  int tapCount = 1;
};

// Keys the game and the text fields read. Escape is the back key.
// clang-format off
enum class KeyCode {
  None,
  Escape,
  Return,
  Backspace,
  Tab,
  Space,
  Delete,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  LeftShift,
  LeftControl,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on
inline constexpr KeyCode kBackKey = KeyCode::Escape;

class InputSystem final : public EngineService {
 public:
  static constexpr int kMouseButtons = 3;
  // Taps closer than this in time and distance raise the tap count.
  static constexpr float kMultiTapSeconds = 0.5f;
  static constexpr float kMultiTapPixels = 40.0f;

  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  // --- injection (applied at the next frame) -------------------------------
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position);
  // The finger leaves where it is, without a release there.
  void TouchCancel(int fingerId);
  // A generic form of the four above (Stationary is ignored).
  void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
  // Down now, up one frame later, at the same place.
  void Tap(Vec2 position, int fingerId = 0);
  // Down at `from`, `steps` moves evenly towards `to` on the following frames,
  // then up at `to`.
  void Drag(Vec2 from, Vec2 to, int steps = 4, int fingerId = 0);

  void MouseMove(Vec2 position);
  void MouseButton(int button, bool down);
  // Moves the mouse there, presses button 0 there, releases it one frame later.
  void Click(Vec2 position);
  void MouseScroll(Vec2 delta);

  void Key(KeyCode key, bool down);
  // Down now, up one frame later.
  void PressKey(KeyCode key);
  void PressBack() { PressKey(kBackKey); }
  // Typed text for focused text fields; '\b' erases, '\n' ends the edit.
  void TypeText(std::string_view utf8);

  // Drops queued events and releases everything held (focus loss).
  void Reset();

  // --- per-frame state ------------------------------------------------------
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Trap: valid for 0 <= index < touchCount() only.
  const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
  // The touch with this finger id, or null.
  const Touch* FindTouch(int fingerId) const;
  bool touchSupported = true;
  bool simulateMouseWithTouches = true;

  Vec2 mousePosition() const { return mousePosition_; }
  // Moved since the previous frame.
  Vec2 mouseDelta() const { return mouseDelta_; }
  Vec2 mouseScrollDelta() const { return scrollDelta_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKeyDown() const;
  // Text typed this frame.
  const std::string& inputString() const { return inputString_; }

  // Events still waiting for a later frame.
  size_t pendingEventCount() const { return queue_.size(); }

  void OnPhase(FramePhase phase) override;

 private:
  enum class EventKind : uint8_t { Touch, MouseMove, MouseButton, Scroll, Key, Text };
  struct Event {
    EventKind kind = EventKind::Touch;
    int source = 0;  // finger id, button or key
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    int delay = 0;  // frames to wait after the source's previous event
    Vec2 position;
    std::string text;
  };
  struct SourceKey {
    EventKind kind;
    int source;
    bool operator==(const SourceKey&) const = default;
  };
  struct ButtonState {
    bool held = false, down = false, up = false;
  };

  void Push(Event event);
  void BeginFrame();
  void ApplyQueue();
  // Applies one event; true when it changed a press state (which ends the
  // source's turn for this frame).
  bool Apply(const Event& event);
  bool ApplyTouch(const Event& event);
  void SimulateMouse();
  static SourceKey KeyOf(const Event& event);
  static bool Contains(const std::vector<SourceKey>& list, SourceKey key);

  Engine& engine_;
  std::vector<Event> queue_;
  std::vector<Event> later_;
  std::vector<Touch> touches_;
  std::vector<SourceKey> changed_;   // scratch: sources that changed state this frame
  std::vector<SourceKey> deferred_;  // scratch: sources with an event left for later
  ButtonState buttons_[kMouseButtons];
  ButtonState keys_[static_cast<int>(KeyCode::Count)];
  Vec2 mousePosition_;
  Vec2 previousMouse_;
  Vec2 mouseDelta_;
  Vec2 scrollDelta_;
  std::string inputString_;
  bool realMouseHeld_ = false;  // button 0 held by a real mouse, not a touch
  int primaryFinger_ = -1;      // the touch that drives the simulated mouse
  double lastTapTime_ = -1;
  Vec2 lastTapPosition_;
  int lastTapCount_ = 0;
};

}  // namespace engine
