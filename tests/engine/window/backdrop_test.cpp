// The still back of a view, drawn once and copied: every frame must look
// exactly as if each item were drawn again, whatever changes.
#include <functional>

#include "WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

using namespace windowtest;
using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

// Each test rests on FrameMatches, which steps the engine once and draws the same state twice, so
// that a difference in pixels can come only from the backdrop. BuildScene sets camera_, ground_
// and unit_; they point into the current engine's objects and are stale once that engine is reset.
class BackdropTest : public WindowTest {
 public:  // the change table's lambdas reach in
  // Ground, road, rock, tinted road, turned ground and mirrored road, at orders -20 to 0. Another
  // still map sprite added to BuildScene below order 5 changes this count.
  static constexpr int kStill = 6;  // map sprites before the animated one

  // A map of still sprites (opaque, see-through, placeholder, tinted, turned
  // and mirrored), an animated map sprite sorted after them, a unit on top
  // and a HUD image.
  void BuildScene() {
    WritePng(root_ / "pictures" / "ground.png", 16, 16, {40, 140, 40, 255});
    WritePng(root_ / "pictures" / "road.png", 8, 8, {160, 130, 90, 128});
    WritePng(root_ / "pictures" / "unit.png", 8, 8, {220, 220, 40, 255});
    WritePng(root_ / "art" / "a.png", 8, 8, {230, 20, 20, 255});
    WritePng(root_ / "art" / "b.png", 8, 8, {20, 20, 230, 255});
    WriteText(root_ / "art" / "manifest.json",
              R"({"pictures": {"MapObjects/flag": {"frames": ["a.png", "b.png"], "fps": 4, "size": [1, 1]}}})");
    Open();
    GameObject& cam = engine().CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition(Vec3{0, 0, -10});
    camera_ = &cam.AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(5);
    camera_->SetBackgroundColor({0.1f, 0.1f, 0.2f, 1});
    // At 18 pixels a unit the ground covers 216 x 144 of the 320 x 180 pixels, so the camera's
    // background stays in view round it and a changed background colour shows.
    ground_ = &Map("ground", {0, 0}, {12, 8}, -20);
    Map("road", {-2, 0.5f}, {9, 2}, -10);
    Map("MapObjects/rock", {4, 2}, {2, 2}, 0);  // no file: a placeholder
    Map("road", {2, -2}, {3, 3}, 0).SetColor({1, 0.5f, 0.5f, 0.8f});
    SpriteRenderer& turned = Map("ground", {-5, -3}, {2, 1}, 0);
    turned.transform().SetRotation(30);
    turned.SetFlipX(true);
    Map("road", {6, -3}, {2, 2}, 0).transform().SetLocalScale(Vec3{-1.5f, 1, 1});
    // Order 5 puts the flag after the still sprites. Among them it would cut short the run a
    // backdrop can hold, as the walker does in a later test.
    Map("MapObjects/flag", {0, 3}, {1, 1}, 5);
    unit_ = &Map("unit", {1, 0}, {1, 1}, 0);
    unit_->SetSortingLayerName("unit");
    engine::Canvas& canvas = engine::CreateCanvas(engine(), "HUD");
    GameObject& bar = engine::CreateUiObject(engine(), "bar", &canvas.gameObject(), {120, 20});
    // Centred 70 pixels above the middle, the bar covers rows 10 to 30 while the ground starts at
    // row 18, so its half-transparent black blends over map pixels.
    bar.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 70});
    bar.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.5f});
  }
  SpriteRenderer& Map(const std::string& path, Vec2 at, Vec2 size, int order) {
    GameObject& o = engine().CreateObject(path);
    o.transform().SetPosition(Vec3{at.x, at.y, 0});
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetSpritePath(path);
    sprite.SetSize(size);
    sprite.SetSortingLayerName("map");
    sprite.SetSortingOrder(order);
    return sprite;
  }

  std::vector<Color> Pixels() {
    std::vector<Color> out;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) out.push_back(window_->PixelAt(x, y));
    return out;
  }
  // Steps a frame and draws it; true when it looks exactly like every item
  // drawn again.
  bool FrameMatches() {
    // One step serves both draws, so the animated flag shows the same frame in each and the pixels
    // can be compared with no tolerance.
    engine().Step(1.0 / 60);
    window_->renderer().SetBackdrops(false);
    window_->Draw();
    const std::vector<Color> direct = Pixels();
    // The draw with backdrops comes last, so that the counters a test reads after this call tell
    // of that draw.
    window_->renderer().SetBackdrops(true);
    window_->Draw();
    return Pixels() == direct;
  }
  size_t fromBackdrop() { return window_->renderer().backdropItems(); }
  uint64_t drawn() { return window_->renderer().backdropsDrawn(); }

  engine::Camera* camera_ = nullptr;
  SpriteRenderer* ground_ = nullptr;
  SpriteRenderer* unit_ = nullptr;
};

}  // namespace

TEST_F(BackdropTest, AStillMapIsDrawnOnceAndCopiedWithTheSamePixels) {
  BuildScene();
  EXPECT_TRUE(FrameMatches());
  EXPECT_EQ(fromBackdrop(), 0u) << "the first frame has nothing that stood still";
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(FrameMatches());
    EXPECT_EQ(fromBackdrop(), static_cast<size_t>(kStill)) << "the animated flag and the unit are drawn";
  }
  // Six frames have passed: the second drew the backdrop and the later ones copied it.
  EXPECT_EQ(drawn(), 1u);
}

TEST_F(BackdropTest, EveryChangeLooksAsIfDrawnAgain) {
  struct Case {
    const char* name;
    std::function<void(BackdropTest&)> change;
    bool redraws;
  };
  const Case cases[] = {
      {"moved", [](BackdropTest& t) { t.ground_->transform().SetPosition(Vec3{0.5f, 0, 0}); }, true},
      {"tinted", [](BackdropTest& t) { t.ground_->SetColor({0.5f, 1, 1, 1}); }, true},
      {"mirrored", [](BackdropTest& t) { t.ground_->SetFlipY(true); }, true},
      {"turned", [](BackdropTest& t) { t.ground_->transform().SetRotation(10); }, true},
      {"scaled", [](BackdropTest& t) { t.ground_->transform().SetLocalScale(Vec3{0.5f, 0.5f, 1}); }, true},
      {"resized", [](BackdropTest& t) { t.ground_->SetSize({6, 6}); }, true},
      {"new picture", [](BackdropTest& t) { t.ground_->SetSpritePath("road"); }, true},
      {"hidden", [](BackdropTest& t) { t.ground_->gameObject().SetActive(false); }, true},
      {"one more", [](BackdropTest& t) { t.Map("MapObjects/tree", {-3, 2}, {1, 2}, -15); }, true},
      {"camera moved", [](BackdropTest& t) { t.camera_->transform().SetPosition(Vec3{1, 0, -10}); }, true},
      {"camera zoomed", [](BackdropTest& t) { t.camera_->SetOrthographicSize(4); }, true},
      {"background", [](BackdropTest& t) { t.camera_->SetBackgroundColor({0.3f, 0, 0, 1}); }, true},
      {"unit moved", [](BackdropTest& t) { t.unit_->transform().SetPosition(Vec3{2, 1, 0}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window and engine for each case keep one change from leaking into the next. BuildScene
    // then sets the fixture's pointers again.
    window_.reset();
    engine_.reset();
    BuildScene();
    ASSERT_TRUE(FrameMatches());
    // The backdrop is drawn in this second frame, so the count taken next already includes it and
    // later growth comes from the change alone.
    ASSERT_TRUE(FrameMatches());
    const uint64_t before = drawn();
    c.change(*this);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(FrameMatches()) << "frame " << frame << " after";
    if (c.redraws) {
      // The three frames after a change may draw the backdrop once or twice. From a count of 1
      // that allows 2 or 3, while drawing it anew in each frame would give 4 and fail.
      EXPECT_GT(drawn(), before);
      EXPECT_LE(drawn(), before + 2);
    } else {
      // The unit lies on top of the backdrop, so moving it leaves the copied pixels valid.
      EXPECT_EQ(drawn(), before);
    }
  }
}

TEST_F(BackdropTest, AMapSpriteMovingEachFrameEndsTheBackdropWithoutRedrawingIt) {
  BuildScene();
  SpriteRenderer& walker = Map("road", {0, 0}, {1, 1}, -15);  // sorts second
  for (int frame = 0; frame < 10; ++frame) {
    SCOPED_TRACE(frame);
    // Order -15 falls between the ground (-20) and the road (-10). The walker differs in each
    // frame after the first, so the still run ends before it, at one sprite.
    walker.transform().SetPosition(Vec3{0.1f * static_cast<float>(frame), 0, 0});
    EXPECT_TRUE(FrameMatches());
  }
  EXPECT_EQ(fromBackdrop(), 1u) << "only the ground sorts before it";
  EXPECT_EQ(drawn(), 1u);
}

TEST_F(BackdropTest, AViewThatDoesNotClearDrawsEachItemOverWhatIsBelow) {
  BuildScene();
  GameObject& top = engine().CreateObject("Overlay");
  top.transform().SetPosition(Vec3{0, 0, -10});
  auto& overlay = top.AddComponent<engine::Camera>();
  overlay.SetDepth(1);
  // The second view covers the right half and keeps the colours already there. Its see-through
  // sprites must blend with those colours, which a separately drawn back would not contain.
  overlay.SetClearFlags(engine::CameraClearFlags::Depth);
  overlay.SetRect({0.5f, 0, 0.5f, 1});
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(FrameMatches());
  EXPECT_EQ(fromBackdrop(), static_cast<size_t>(kStill)) << "the main camera's only";
}
