/*
 * Checks how a camera turns points between screen, viewport and world, which camera counts as the
 * main one, and how its fields are read from a template. Most tests place a camera with
 * MakeCamera, set its view and compare points within a small tolerance. The orthographic size is
 * half the visible height, and the width follows from the aspect of the camera's part of the
 * screen. A screen point's z is its distance in front of the camera, so a camera at z -10 puts
 * depth 10 on the world's z 0 plane.
 */
#include <cmath>

#include "RenderFixture.h"

using namespace rendertest;
using engine::Camera;
using engine::GameObject;
using engine::Rect;
using engine::Vec3;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

class CameraTest : public RenderTest {
 protected:
  // The default position looks at the z 0 plane from 10 units away. The engine owns the object,
  // and nothing here removes it, so cameras made in one test add up.
  Camera& MakeCamera(const std::string& name, Vec3 position = {0, 0, -10}) {
    GameObject& o = engine_.CreateObject(name);
    o.transform().SetPosition(position);
    return o.AddComponent<Camera>();
  }
};

// One camera setup. The rotation is in degrees, and the viewport is given in fractions of the
// screen, not in pixels.
struct ViewCase {
  const char* name;
  int screenWidth, screenHeight;
  Vec3 position;
  float rotation;
  float size;
  Rect viewport;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  // The sizes give different scales. Landscape shows 2 * 5.76 units over 720 pixels, which is 62.5
  // pixels a unit, and four_three shows 15.36 units over 768 pixels, which is 50.
  const ViewCase cases[] = {
      {"landscape", 1280, 720, {0, 0, -10}, 0, 5.76f, {0, 0, 1, 1}},
      {"moved", 1280, 720, {3, -2, -10}, 0, 4, {0, 0, 1, 1}},
      {"four_three", 1024, 768, {-1, 1, -10}, 0, 7.68f, {0, 0, 1, 1}},
      {"portrait", 720, 1280, {0, 0, -10}, 0, 5, {0, 0, 1, 1}},
      {"turned", 1280, 720, {2, 2, -10}, 90, 5, {0, 0, 1, 1}},
      {"half_viewport", 1280, 720, {0, 0, -10}, 0, 5, {0.5f, 0, 0.5f, 1}},
  };
  // Some points lie outside some views. Portrait is about 2.8 units wide on each side, so x = -7
  // is off the screen and must still convert without being clamped.
  const Vec3 worldPoints[] = {{0, 0, 0}, {3.5f, -1.25f, 0}, {-7, 4, 0.4f}};
  const Vec3 screenPoints[] = {{0, 0, 10}, {640, 360, 10}, {1279, 1, 5}, {17, 700, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.app().screenWidth = c.screenWidth;
    engine_.app().screenHeight = c.screenHeight;
    Camera& cam = MakeCamera(c.name, c.position);
    cam.transform().SetRotation(c.rotation);
    cam.SetOrthographicSize(c.size);
    cam.SetRect(c.viewport);
    // A round trip proves that the two conversions undo each other, not that either is right.
    // ScreenPointsMapToTheVisibleArea pins the actual values.
    for (Vec3 w : worldPoints) ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w)), w);
    // Pixel values run to about a thousand, where float rounding is coarser, hence the wider
    // tolerance.
    for (Vec3 s : screenPoints) ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s)), s, 1e-2f);
    for (Vec3 w : worldPoints) ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(w)), w);
    for (Vec3 s : screenPoints) ExpectNear(cam.ViewportToScreenPoint(cam.ScreenToViewportPoint(s)), s, 1e-2f);
  }
}

TEST_F(CameraTest, ScreenPointsMapToTheVisibleArea) {
  Camera& cam = MakeCamera("cam", {1, 2, -10});
  cam.SetOrthographicSize(5);
  // About 8.89 units. With the camera at (1, 2), the bottom left pixel (0, 0) shows x = 1 - 8.89
  // and y = 2 - 5 = -3.
  const float halfWidth = 5 * 1280.0f / 720.0f;
  EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
  ExpectNear(cam.ScreenToWorldPoint({0, 0, 10}), {1 - halfWidth, -3, 0});
  ExpectNear(cam.ScreenToWorldPoint({640, 360, 10}), {1, 2, 0});
  // Depth 0 stays in the camera's own plane, so z is -10 here and not 0.
  ExpectNear(cam.ScreenToWorldPoint({1280, 720, 0}), {1 + halfWidth, 7, -10});
  ExpectNear(cam.WorldToScreenPoint({1, 7, 0}), {640, 720, 10});
  ExpectNear(cam.WorldToViewportPoint({1, 2, 0}), {0.5f, 0.5f, 10});
  Rect r = cam.worldRect();
  EXPECT_NEAR(r.x, 1 - halfWidth, 1e-4f);
  EXPECT_FLOAT_EQ(r.height, 10);
}

TEST_F(CameraTest, TurnedCameraTurnsTheView) {
  Camera& cam = MakeCamera("cam");
  cam.transform().SetRotation(90);
  cam.SetOrthographicSize(5);
  // The right edge of the screen looks up the world's y axis.
  ExpectNear(cam.ScreenToWorldPoint({1280, 360, 10}), {0, 5 * 1280.0f / 720.0f, 0});
}

TEST_F(CameraTest, ViewportRectNarrowsTheAspectAndOffsetsPixels) {
  Camera& cam = MakeCamera("cam");
  // The right half of the screen starts at pixel 640 and is 640 wide, so the aspect drops from
  // 1280 / 720 to 640 / 720.
  cam.SetRect({0.5f, 0, 0.5f, 1});
  EXPECT_EQ(cam.pixelRect(), (Rect{640, 0, 640, 720}));
  EXPECT_FLOAT_EQ(cam.aspect(), 640.0f / 720.0f);
  // The middle of that half is 640 + 320 = 960, and it shows the point the camera stands over.
  ExpectNear(cam.ScreenToWorldPoint({960, 360, 10}), {0, 0, 0});
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneUnderThePoint) {
  Camera& cam = MakeCamera("cam", {4, 1, -10});
  engine::Ray ray = cam.ScreenPointToRay({640, 360, 0});
  ExpectNear(ray.origin, {4, 1, -10 + cam.nearClipPlane()});
  ExpectNear(ray.direction, {0, 0, 1});
  // The direction has length 1, so the parameter is a distance: 2 units on from the near plane.
  ExpectNear(ray.GetPoint(2), {4, 1, -8 + cam.nearClipPlane()});
}

TEST_F(CameraTest, SizeMustStayPositive) {
  Camera& cam = MakeCamera("cam");
  cam.SetOrthographicSize(4);
  cam.SetOrthographicSize(0);
  cam.SetOrthographicSize(-3);
  // NaN fails every ordered comparison, so a plain "size <= 0" test would let it through. It has
  // to be refused like zero and negative sizes, keeping the 4.
  cam.SetOrthographicSize(NAN);
  EXPECT_FLOAT_EQ(cam.orthographicSize(), 4);
}

TEST_F(CameraTest, EmptyScreenStillGivesFinitePoints) {
  // Width over height would be 0 / 0 here, and a NaN aspect would spread into the converted
  // points.
  engine_.app().screenWidth = 0;
  engine_.app().screenHeight = 0;
  Camera& cam = MakeCamera("cam");
  Vec3 w = cam.ScreenToWorldPoint({0, 0, 0});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
  Vec3 s = cam.WorldToScreenPoint({1, 1, 0});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraTest, MainIsTheLowestDepthTaggedActiveCamera) {
  EXPECT_EQ(Camera::main(engine_), nullptr);
  Camera& effect = MakeCamera("EffectCamera");
  effect.SetDepth(-5);  // lowest, but untagged
  Camera& solid = MakeCamera("SolidCamera");
  solid.gameObject().SetTag("MainCamera");
  solid.SetDepth(3);
  Camera& other = MakeCamera("Other");
  other.gameObject().SetTag("MainCamera");
  other.SetDepth(3);
  EXPECT_EQ(Camera::main(engine_), &solid);  // equal depth: the first enabled
  other.SetDepth(1);
  EXPECT_EQ(Camera::main(engine_), &other);
  // An inactive object drops out even though it has the tag and the lower depth.
  other.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(engine_), &solid);
  solid.gameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::main(engine_), nullptr);

  std::vector<Camera*> all;
  // The list ignores tags, so both untagged cameras are in it, while the inactive one is left out.
  Camera::GetAllCameras(engine_, all);
  EXPECT_EQ(all, (std::vector<Camera*>{&effect, &solid}));
}

TEST_F(CameraTest, TemplateFieldsAreRead) {
  // The mask 33 is 32 + 1, so bits 0 and 5 are set: the camera sees layers 0 and 5 but not layer
  // 1.
  constexpr const char* kJson = R"({
    "name": "SolidCamera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographicSize": 5.76, "depth": 2, "clearFlags": 2,
                      "backgroundColor": [0, 0, 0], "cullingMask": 33, "rect": [0, 0, 1, 0.5] } ]
  })";
  GameObject* t = engine_.templates().LoadFromJson("SolidCamera", kJson);
  ASSERT_NE(t, nullptr);
  GameObject& o = engine_.Instantiate(*t);
  auto* cam = o.GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.76f);
  EXPECT_FLOAT_EQ(cam->depth(), 2);
  EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::Depth);
  EXPECT_EQ(cam->backgroundColor(), engine::Color::Black());
  EXPECT_TRUE(cam->Sees(0));
  EXPECT_TRUE(cam->Sees(5));
  EXPECT_FALSE(cam->Sees(1));
  EXPECT_EQ(cam->rect(), (Rect{0, 0, 1, 0.5f}));
  // The template carries the same tag, yet the main camera is the instance made from it.
  EXPECT_EQ(Camera::main(engine_), cam);
}
