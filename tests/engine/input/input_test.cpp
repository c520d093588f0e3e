/*
 * Checks the input service by injecting touch, mouse, key and text events and reading back what
 * each frame shows. Injected events wait until Frame() runs, and a press and its release for one
 * finger, button or key land in separate frames, so the tests go strictly from injection to
 * Frame() to assertions. One-frame values such as button-down, scroll and typed text have to be
 * read before the following Frame(). Finger gestures are written as tables of expected frames and
 * compared by a shared helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class InputTest : public test_support::EngineFixture {
 protected:
  // The base fixture is constructed before this member, so engine_ exists by the time the
  // reference is bound.
  InputSystem& input_ = engine_.Service<InputSystem>();
};

// What one finger looks like in one frame.
struct FingerFrame {
  // When this is 0, ExpectFrame skips phase, position and delta, so rows for an empty frame leave
  // them as {}.
  int count;
  TouchPhase phase;
  Vec2 position;
  Vec2 delta;
  bool mouseDown, mouseHeld, mouseUp;
};

void ExpectFrame(const InputSystem& input, const FingerFrame& want, int frame) {
  SCOPED_TRACE("frame " + std::to_string(frame));
  // ASSERT leaves this helper but not the calling test: a wrong count skips the checks on touch 0,
  // and the caller's loop still goes on to the later frames.
  ASSERT_EQ(input.touchCount(), want.count);
  EXPECT_EQ(input.GetMouseButtonDown(0), want.mouseDown);
  EXPECT_EQ(input.GetMouseButton(0), want.mouseHeld);
  EXPECT_EQ(input.GetMouseButtonUp(0), want.mouseUp);
  if (want.count == 0) return;
  const engine::Touch& t = input.GetTouch(0);
  EXPECT_EQ(t.phase, want.phase);
  EXPECT_EQ(t.position, want.position);
  EXPECT_EQ(t.deltaPosition, want.delta);
  // One expected position serves both because the first finger drives the simulated mouse.
  EXPECT_EQ(input.mousePosition(), want.position);
}

}  // namespace

TEST_F(InputTest, HeadlessInputIsQuietAndInjectionWaitsForTheNextFrame) {
  Frame();
  EXPECT_EQ(input_.touchCount(), 0);
  EXPECT_FALSE(input_.GetMouseButton(0));
  EXPECT_FALSE(input_.anyKeyDown());

  input_.TouchDown(0, {10, 20});
  EXPECT_EQ(input_.touchCount(), 0);  // not before the frame starts
  Frame();
  EXPECT_EQ(input_.touchCount(), 1);
  // With no new event the touch survives the frame and its phase turns from Began to Stationary.
  Frame();
  EXPECT_EQ(input_.touchCount(), 1);  // still held, nothing new
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, FingerEventsAreSpreadOverFramesInOrder) {
  const Vec2 a{100, 100}, b{130, 90}, c{150, 80};
  struct Case {
    const char* name;
    // The lambdas capture nothing, which lets them convert to this plain function pointer; the
    // points therefore come in as arguments.
    void (*inject)(InputSystem&, Vec2, Vec2, Vec2);
    std::vector<FingerFrame> frames;
  };
  // Each list ends with an empty frame, to show that a finished touch is reported once and then
  // removed. In the drag, two steps from (100, 100) to (150, 80) move (25, -10) each and pass
  // (125, 90); the release then gets its own frame with zero delta.
  const std::vector<Case> cases = {
      {"tap",
       [](InputSystem& in, Vec2 a, Vec2, Vec2) { in.Tap(a); },
       {{1, TouchPhase::Began, a, {}, true, true, false},
        {1, TouchPhase::Ended, a, {}, false, false, true},
        {0, {}, {}, {}, false, false, false}}},
      {"down, moves and up injected together",
       [](InputSystem& in, Vec2 a, Vec2 b, Vec2 c) {
         in.TouchDown(0, a);
         in.TouchMove(0, b);
         in.TouchMove(0, c);  // merges with the move before it
         // The up may share a frame with the merged move but not with the down: frame 0 is Began
         // at (100, 100), frame 1 is Ended at (150, 80) with delta (50, -20).
         in.TouchUp(0, c);
       },
       {{1, TouchPhase::Began, a, {}, true, true, false},
        {1, TouchPhase::Ended, c, c - a, false, false, true},
        {0, {}, {}, {}, false, false, false}}},
      {"drag helper: one move per frame",
       [](InputSystem& in, Vec2 a, Vec2, Vec2 c) { in.Drag(a, c, 2); },
       {{1, TouchPhase::Began, a, {}, true, true, false},
        {1, TouchPhase::Moved, Vec2::Lerp(a, c, 0.5f), (c - a) * 0.5f, false, true, false},
        {1, TouchPhase::Moved, c, (c - a) * 0.5f, false, true, false},
        {1, TouchPhase::Ended, c, {}, false, false, true},
        {0, {}, {}, {}, false, false, false}}},
      {"cancel",
       [](InputSystem& in, Vec2 a, Vec2, Vec2) {
         in.TouchDown(0, a);
         // A cancel carries no position, so the touch ends where it last was, and the mouse button
         // is released as with a normal up.
         in.TouchCancel(0);
       },
       {{1, TouchPhase::Began, a, {}, true, true, false},
        {1, TouchPhase::Canceled, a, {}, false, false, true},
        {0, {}, {}, {}, false, false, false}}},
  };
  for (const Case& c0 : cases) {
    SCOPED_TRACE(c0.name);
    // All cases run on one fixture instance, so state from the previous case has to be cleared
    // here.
    input_.Reset();
    c0.inject(input_, a, b, c);
    for (size_t f = 0; f < c0.frames.size(); ++f) {
      Frame();
      ExpectFrame(input_, c0.frames[f], static_cast<int>(f));
    }
    EXPECT_EQ(input_.pendingEventCount(), 0u);
  }
}

TEST_F(InputTest, TwoFingersPinchWhileOnlyTheFirstDrivesTheMouse) {
  input_.TouchDown(0, {100, 100});
  input_.TouchDown(1, {200, 100});
  // Only events of the same finger wait for each other, so both downs arrive in this one frame.
  Frame();
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input_.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input_.mousePosition(), (Vec2{100, 100}));

  input_.TouchMove(0, {80, 100});
  input_.TouchMove(1, {240, 100});
  Frame();
  // Deltas are kept per finger: 80 - 100 = -20 for the first and 240 - 200 = 40 for the second.
  EXPECT_EQ(input_.GetTouch(0).deltaPosition, (Vec2{-20, 0}));
  EXPECT_EQ(input_.GetTouch(1).deltaPosition, (Vec2{40, 0}));
  EXPECT_EQ(input_.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input_.mousePosition(), (Vec2{80, 100}));

  input_.TouchUp(1, {240, 100});
  Frame();
  EXPECT_TRUE(input_.GetMouseButton(0));  // the second finger never was the mouse
  EXPECT_FALSE(input_.GetMouseButtonUp(0));
  input_.TouchUp(0, {80, 100});
  Frame();
  EXPECT_TRUE(input_.GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(InputTest, TouchesLeaveTheMouseAloneWhenSimulationIsOff) {
  input_.simulateMouseWithTouches = false;
  input_.Tap({5, 5});
  Frame();
  EXPECT_EQ(input_.touchCount(), 1);
  EXPECT_FALSE(input_.GetMouseButtonDown(0));
  EXPECT_EQ(input_.mousePosition(), (Vec2{0, 0}));
}

TEST_F(InputTest, MouseClickMovesPressesAndReleases) {
  input_.Click({300, 200});
  Frame();
  EXPECT_EQ(input_.mousePosition(), (Vec2{300, 200}));
  // The mouse starts at (0, 0), so the first delta equals the new position.
  EXPECT_EQ(input_.mouseDelta(), (Vec2{300, 200}));
  EXPECT_TRUE(input_.GetMouseButtonDown(0));
  EXPECT_EQ(input_.touchCount(), 0);  // a mouse is not a touch
  Frame();
  EXPECT_TRUE(input_.GetMouseButtonUp(0));
  EXPECT_EQ(input_.mouseDelta(), (Vec2{0, 0}));

  input_.MouseButton(1, true);
  // Scroll amounts within a frame add up, 2 + 1 = 3, and are gone a frame later, while button 1
  // stays held because no release is injected.
  input_.MouseScroll({0, 2});
  input_.MouseScroll({0, 1});
  Frame();
  EXPECT_TRUE(input_.GetMouseButtonDown(1));
  EXPECT_FALSE(input_.GetMouseButton(0));
  EXPECT_EQ(input_.mouseScrollDelta(), (Vec2{0, 3}));
  Frame();
  EXPECT_TRUE(input_.GetMouseButton(1));
  EXPECT_EQ(input_.mouseScrollDelta(), (Vec2{0, 0}));
}

TEST_F(InputTest, BackKeyAndHeldKeys) {
  input_.PressBack();
  Frame();
  EXPECT_TRUE(input_.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input_.GetKey(KeyCode::Escape));
  EXPECT_TRUE(input_.anyKeyDown());
  Frame();
  EXPECT_FALSE(input_.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input_.GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(input_.GetKeyUp(KeyCode::Escape));

  input_.Key(KeyCode::A, true);
  input_.Key(KeyCode::A, true);  // a repeat is no new press
  input_.PressBack();            // other keys are not held up by A
  Frame();
  EXPECT_TRUE(input_.GetKeyDown(KeyCode::A));
  EXPECT_TRUE(input_.GetKeyDown(KeyCode::Escape));
  // If the repeated A had been queued as a second press, it would show up as a key-down in this
  // frame.
  Frame();
  EXPECT_TRUE(input_.GetKey(KeyCode::A));
  EXPECT_FALSE(input_.GetKeyDown(KeyCode::A));
  EXPECT_FALSE(input_.GetKey(KeyCode::None));
  EXPECT_FALSE(input_.GetKey(KeyCode::Count));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
  input_.TypeText("12");
  // Pieces are joined in call order, and the backspace is delivered as a character instead of
  // erasing the 3.
  input_.TypeText("3\b");
  Frame();
  EXPECT_EQ(input_.inputString(), "123\b");
  Frame();
  EXPECT_EQ(input_.inputString(), "");
}

TEST_F(InputTest, QuickTapsAtOnePlaceCountUp) {
  struct Step {
    Vec2 position;
    int waitFrames;  // frames after the previous tap ended
    int tapCount;
  };
  // The second tap is only (5, 2) away and soon after, so it counts 2, and the third counts 3. The
  // fourth is 250 units away and restarts at 1; the fifth is at the same place but 60 frames
  // later, so it restarts too.
  const std::vector<Step> steps = {
      {{50, 50}, 0, 1}, {{55, 52}, 2, 2}, {{50, 50}, 2, 3}, {{300, 50}, 2, 1}, {{300, 50}, 60, 1}};
  for (const Step& s : steps) {
    for (int i = 0; i < s.waitFrames; ++i) Frame();
    input_.Tap(s.position);
    // The count is already set in the frame where the tap begins; the Frame() after the check
    // delivers the release, from which waitFrames is measured.
    Frame();
    EXPECT_EQ(input_.GetTouch(0).tapCount, s.tapCount);
    Frame();
  }
}
