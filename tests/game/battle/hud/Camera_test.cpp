// The battle camera from injected touches: tap, hold, drags, a press on a
// widget, a pinch; the clamp to the map; and what a tap lands on.
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/battle/FakeModes.h"
#include "support/battle/FakeProfile.h"

namespace {

using State = Gameplay::CameraController::CAMERA_STATE;

// Counts the camera's tap, move and zoom events while a test injects touches through the input
// system. The handlers are added after Play(0), so they hang on the camera of the battle being
// tested.
class CameraTest : public BattleWorld {
 protected:
  void SetUp() override {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    Camera().OnTap.Add(Delegate<engine::Vec3>(this, MethodId::Named("tap"), [this](engine::Vec3) { ++taps; }));
    Camera().OnCameraMove.Add(Delegate<>(this, MethodId::Named("move"), [this] { ++moves; }));
    Camera().OnCameraZoom.Add(Delegate<>(this, MethodId::Named("zoom"), [this] { ++zooms; }));
  }
  engine::InputSystem& Input() { return engine().Service<engine::InputSystem>(); }
  int taps = 0, moves = 0, zooms = 0;
};

TEST_F(CameraTest, ASixteenByNineScreenZoomsBetweenFourAndFiveSeventySix) {
  EXPECT_FLOAT_EQ(Camera().ratio, 1);
  EXPECT_FLOAT_EQ(Camera().minOrtho, 4);
  // Half the height of the view: 5.76 shows 11.52 units by 20.48 at 16:9. The battle opens at this
  // limit, zoomed fully out.
  EXPECT_FLOAT_EQ(Camera().maxOrtho, 5.76f);
  EXPECT_FLOAT_EQ(Camera().myCamera->orthographicSize(), 5.76f);
}

TEST_F(CameraTest, TouchFrames) {
  // Each case runs its touches, then compares how many tap and move events came out. A drag counts
  // as one move however many steps it has, and never also as a tap.
  struct Case {
    const char* what;
    std::function<void(engine::InputSystem&)> touch;
    int taps, moves;
  };
  const Case cases[] = {
      {"a tap", [](engine::InputSystem& in) { in.Tap({700, 300}); }, 1, 0},
      {"a hold of a second",
       [this](engine::InputSystem& in) {
         in.TouchDown(0, {700, 300});
         Seconds(1.1);
         in.TouchUp(0, {700, 300});
       },
       0, 0},
      {"a quick drag",
       [this](engine::InputSystem& in) {
         in.TouchDown(0, {700, 300});
         Frames(1);
         in.TouchMove(0, {760, 300});
         Frames(1);
         in.TouchUp(0, {760, 300});
       },
       0, 1},
      {"a slow drag far from where it went down",
       [this](engine::InputSystem& in) {
         // Twelve steps of 6 pixels end at 700 + 72 = 772, where the finger is lifted. No single
         // step is large; only the distance from the first touch adds up.
         in.TouchDown(0, {700, 300});
         for (int i = 1; i <= 12; ++i) {
           in.TouchMove(0, {700.0f + 6 * i, 300});
           Frames(1);
         }
         in.TouchUp(0, {772, 300});
       },
       0, 1},
      {"a press on a widget dragged onto the field",
       [this](engine::InputSystem& in) {
         const engine::Vec2 gold = Hud().textGold->GetComponent<engine::RectTransform>()->worldCenter();
         // The label has to be a raycast target for the press to land on it. The drag then leaves
         // it, yet the camera must still ignore the whole gesture.
         Hud().textGold->SetRaycastTarget(true);
         in.TouchDown(0, gold);
         in.TouchMove(0, {gold.x + 200, gold.y - 300});
         Frames(2);
         in.TouchUp(0, {gold.x + 200, gold.y - 300});
       },
       0, 0},
  };
  for (const Case& c : cases) {
    // Counters and position start afresh, so a drag in one case cannot shift the camera or the
    // counts of the next.
    taps = moves = 0;
    Camera().SetPosition({0, 0, -10});
    c.touch(Input());
    Frames(4);
    EXPECT_EQ(taps, c.taps) << c.what;
    EXPECT_EQ(moves, c.moves) << c.what;
    EXPECT_EQ(Camera().cameraState, State::FREE) << c.what;
  }
}

TEST_F(CameraTest, APinchZoomsAndThePositionStaysInsideTheNewLimits) {
  Camera().myCamera->SetOrthographicSize(4);
  Camera().SetBounds(-12, 12, 6.6f, -6.6f);
  // At size 4 the view is 4 * 16 / 9 = 7.11 wide to each side, so x may reach 12 - 7.11 = 4.89 and
  // y 6.6 - 4 = 2.6. The camera starts almost at the corner, where any zoom out has to push it
  // back.
  Camera().SetPosition({4.8f, 2.6f, -10});
  Input().TouchDown(0, {600, 360});
  Input().TouchDown(1, {700, 360});
  Frames(2);
  // The zoom event comes when the second finger is down, before either has moved.
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(Camera().cameraState, State::ZOOM);
  Input().TouchMove(0, {620, 360});  // fingers together: zoom out
  Input().TouchMove(1, {680, 360});
  Frames(2);
  const float size = Camera().myCamera->orthographicSize();
  // The fingers close from 100 to 60 pixels apart, and the 40 lost are scaled by orthoZoomSpeed.
  EXPECT_NEAR(size, 4 + 40 * Camera().orthoZoomSpeed, 1e-4);
  const engine::Vec3 p = Camera().transform().position();
  EXPECT_LE(p.x, 12 - size * 16.0f / 9.0f + 1e-4f);
  EXPECT_LE(p.y, 6.6f - size + 1e-4f);
  Input().TouchUp(0, {620, 360});
  Input().TouchUp(1, {680, 360});
  Frames(3);
  EXPECT_EQ(Camera().cameraState, State::FREE);
  // Lifting the two fingers one after the other must not be taken for a tap.
  EXPECT_EQ(taps, 0);
}

TEST_F(CameraTest, BoundsNarrowerThanTheViewCentreTheCamera) {
  Camera().SetPosition({3, 2, -10});
  Camera().SetBounds(-8, 6, 4, -2);  // 14 x 6: narrower than 20.48 x 11.52
  const engine::Vec3 p = Camera().transform().position();
  // With no room to clamp, each axis takes the middle of its bounds: (-8 + 6) / 2 = -1 and (4 - 2)
  // / 2 = 1. The depth is kept.
  EXPECT_FLOAT_EQ(p.x, -1);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(p.z, -10);
}

TEST_F(CameraTest, ATapSelectsTheFirstUnitWhoseRuleHasItsComponent) {
  auto body = [this](const char* name, const char* tag, engine::Vec3 at) -> engine::GameObject& {
    engine::GameObject& o = engine().CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    o.AddComponent<engine::CircleCollider2D>(0.4f);
    return o;
  };
  const engine::Vec3 spot{6, 3, 0};
  // Both bodies share one spot, so the tap hits both colliders and only the unit placed on the
  // soldier can decide the choice.
  body("empty_tower", "tower", spot);  // a "tower" hit without a unit is skipped
  engine::GameObject& soldier = body("soldier", "soldier", spot);
  BaseUnit* unit = units.AddHero(40).key();
  units.PlaceOn(soldier, unit);
  Frames(2);
  Tap(ScreenOf(spot));
  ASSERT_EQ(units.selected.size(), 1u);
  EXPECT_EQ(units.selected[0], unit);
  EXPECT_EQ(Hud().currentUnit, unit);
}

TEST_F(CameraTest, AShakeEndsWhereItStartedAndANewOneStopsTheOldWhereItIs) {
  auto offset = [this](engine::Vec3 from) {
    const engine::Vec3 p = Camera().transform().position();
    return std::abs(p.x - from.x) + std::abs(p.y - from.y);
  };
  const engine::Vec3 start = Camera().transform().position();
  Camera().Shake(0.5f, {0.3f, 0.3f, 0}, 10, 90);
  float widest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // The widest offset proves that the view moved at all; without it a shake that did nothing
    // would pass the check on where it ends.
    widest = std::max(widest, offset(start));
  }
  EXPECT_GT(widest, 0.01f);
  EXPECT_FLOAT_EQ(offset(start), 0);

  // Stop a shake while the view is off its start.
  Camera().Shake(0.5f, {0.3f, 0.3f, 0}, 10, 90);
  // Steps until the view is measurably off its start, because a shake also passes through its
  // centre. The assertion below fails the test if 24 frames never gave such a moment.
  for (int i = 0; i < 24 && offset(start) < 1e-3f; ++i) Frames(1);
  const engine::Vec3 stopped = Camera().transform().position();
  ASSERT_GT(offset(start), 1e-3f);
  Camera().Shake(0.2f, {0.1f, 0.1f, 0}, 10, 90);  // not completed: the new one shakes around where it stopped
  Seconds(0.4);
  // Measured from the stopped position, not from start: the offset left by the interrupted shake
  // stays.
  EXPECT_FLOAT_EQ(offset(stopped), 0);
}

TEST_F(CameraTest, UntilTheTutorialIsDoneItsPointerSaysWhereATapLands) {
  const engine::Vec3 point = Map().BuildPoints().front()->transform().position();
  // A point on the road, away from the build point under the tutorial's pointer. If the tower menu
  // opens after a tap here, the pointer's position was used instead of the finger's.
  const engine::Vec2 elsewhere = ScreenOf(Map().path[0].wayPoint[0].points[1]);
  battle_fakes::FakeTutorialPointer tutorial;
  const engine::Vec2 p = ScreenOf(point);
  tutorial.pointer = {p.x, p.y, 0};
  auto menuOpens = [&] {
    // Closing the UI before the tap and after reading the state keeps one answer from leaking into
    // the next call.
    Hud().CloseCurrentUI(true);
    Tap(elsewhere);
    const bool open = Gameplay::TowerOption::Instance->gameObject().activeSelf();
    Hud().CloseCurrentUI(true);
    return open;
  };
  EXPECT_TRUE(menuOpens());  // no profile: the pointer counts
  // From here the profile's flag counts too: the pointer replaces the tap only while it is open
  // and the tutorial is not done. The last two checks each break one of these conditions.
  battle_fakes::FakeProfile profile;
  profile.tutorialDone = false;
  EXPECT_TRUE(menuOpens());
  tutorial.open = false;
  EXPECT_FALSE(menuOpens());
  tutorial.open = true;
  profile.tutorialDone = true;
  EXPECT_FALSE(menuOpens());
}

}  // namespace
