/*
 * Pins down how UI rectangles are computed from canvas, anchors, pivot, size and scale, with
 * expected world rects worked out by hand for a 1280 x 720 screen with y pointing up. The
 * fixture's canvas and its centred panel are the parents for the cases, so expected numbers start
 * from the panel's 440..840 by 260..460. Tests change an input and read worldRect() straight away,
 * without running a frame, which means a read has to reflect pending changes by itself. The later
 * tests vary the canvas scale and the screen size, where pixels and canvas units stop being equal.
 */
#include <cmath>

#include "UiFixture.h"

using namespace uitest;
using engine::Canvas;
using engine::CanvasScaleMode;
using engine::RectTransform;

namespace {

class RectTest : public UiTest {
 protected:
  RectTest() {
    canvas_ = &MakeCanvas("Canvas");
    panel_ = &engine::CreateUiObject(engine_, "Panel", &canvas_->gameObject(), {400, 200});
  }
  Canvas* canvas_;
  GameObject* panel_;  // 400 x 200 at the screen centre: x 440..840, y 260..460
};

}  // namespace

TEST_F(RectTest, RootCanvasCoversTheScreen) {
  ExpectRectNear(RectOf(canvas_->gameObject()).worldRect(), {0, 0, 1280, 720});
  // The panel is centred by its default anchors: (1280 - 400) / 2 = 440 and (720 - 200) / 2 = 260.
  ExpectRectNear(RectOf(*panel_).worldRect(), {440, 260, 400, 200});
  // A parent that moves or scales the canvas's object does not move the screen.
  GameObject& holder = engine_.CreateObject("Holder");
  holder.transform().SetLocalPosition({300, -40, 0});
  holder.transform().SetLocalScale(2);
  // If the holder's transform leaked into the layout, the panel would come out 800 wide and
  // shifted by (300, -40). The same rect as before shows that a root canvas takes its place from
  // the screen.
  canvas_->transform().SetParent(&holder.transform(), false);
  ExpectRectNear(RectOf(*panel_).worldRect(), {440, 260, 400, 200});
}

TEST_F(RectTest, AnchorsPivotsAndOffsetsPlaceChildrenInTheirParent) {
  struct Case {
    const char* name;
    // Size is the anchor span times the parent's size, plus sizeDelta. The pivot lands at the same
    // fraction between the anchors, plus anchoredPosition, and the rect extends from there by
    // pivot times size.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect world;
  };
  // Top-left corner: the anchor is at (440, 460), the offset makes it (450, 440), and a pivot on
  // the top edge puts the lower side at 440 - 50 = 390. Stretched: the size is 400 - 20 by 200 -
  // 20, so a negative sizeDelta leaves a margin of 10 on each side.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {450, 390, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {450, 270, 380, 180}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {440, 265, 400, 30}},
      {"right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {50, 50}, {-5, 0}, {785, 335, 50, 50}},
      {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {640, 360, 100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& child = engine::CreateUiObject(engine_, c.name, panel_);
    RectTransform& rect = RectOf(child);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);
    ExpectRectNear(rect.worldRect(), c.world);
    // Read after worldRect() has forced the layout, to prove that laying out does not write a
    // changed value back into the anchored position.
    EXPECT_EQ(rect.anchoredPosition(), c.anchoredPosition);
  }
}

TEST_F(RectTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
  GameObject& corner = engine::CreateUiObject(engine_, "Corner", panel_, {20, 20});
  RectOf(corner).SetAnchors({1, 1}, {1, 1});
  // With pivot and anchors both at the top-right, the item's own corner sits on the panel's corner
  // (840, 460), so its rect starts at 840 - 20 and 460 - 20.
  RectOf(corner).SetPivot({1, 1});
  GameObject& fill = engine::CreateUiObject(engine_, "Fill", panel_);
  RectOf(fill).StretchToParent();
  ExpectRectNear(RectOf(corner).worldRect(), {820, 440, 20, 20});

  RectOf(*panel_).SetSizeDelta({600, 300});  // x 340..940, y 210..510
  ExpectRectNear(RectOf(corner).worldRect(), {920, 490, 20, 20});
  ExpectRectNear(RectOf(fill).worldRect(), {340, 210, 600, 300});

  engine_.app().screenWidth = 1920;  // the canvas follows the screen
  ExpectRectNear(RectOf(canvas_->gameObject()).worldRect(), {0, 0, 1920, 720});
  // The panel is re-centred on x 960 and spans 660..1260, which puts the corner item at 1260 - 20
  // = 1240. The height did not change, so y stays 490.
  ExpectRectNear(RectOf(corner).worldRect(), {1240, 490, 20, 20});
}

TEST_F(RectTest, MovingTheTransformDirectlyBecomesTheAnchoredPosition) {
  GameObject& item = engine::CreateUiObject(engine_, "Item", panel_, {40, 40});
  item.transform().SetPosition({100, 120, 0});
  // The anchored position is measured from the anchor point, here the panel's centre (640, 360),
  // so the world position turns into (-540, -240).
  EXPECT_EQ(RectOf(item).anchoredPosition(), (Vec2{100 - 640, 120 - 360}));
  ExpectRectNear(RectOf(item).worldRect(), {80, 100, 40, 40});

  // A local move set before the first layout counts too.
  GameObject& early = engine_.CreateObject("Early", panel_);
  early.transform().SetLocalPosition({30, 0, 0});
  early.AddComponent<RectTransform>();
  // The offset was stored before the object had a RectTransform. Adding the component must adopt
  // it instead of resetting the object to its anchor.
  EXPECT_EQ(RectOf(early).anchoredPosition(), (Vec2{30, 0}));

  // Scale multiplies the size around the pivot.
  item.transform().SetLocalScale(2);
  // The pivot stays at (100, 120) while 40 x 40 becomes 80 x 80, giving x 60..140 and y 80..160.
  // The two points below lie just inside and just outside that right edge.
  ExpectRectNear(RectOf(item).worldRect(), {60, 80, 80, 80});
  EXPECT_TRUE(RectOf(item).ContainsScreenPoint({139, 159}));
  EXPECT_FALSE(RectOf(item).ContainsScreenPoint({141, 100}));
}

TEST_F(RectTest, CanvasScaleFollowsTheReferenceResolution) {
  using Match = engine::CanvasScreenMatch;
  struct Case {
    CanvasScaleMode mode;
    Vec2 reference;
    float match;
    float constant;
    float scale;
    // Rows that leave this out get the width/height blend, the one setting here in which `match`
    // counts.
    Match screenMatch = Match::MatchWidthOrHeight;
  };
  // For the 1280 x 1440 reference the width factor is 1280 / 1280 = 1 and the height factor 720 /
  // 1440 = 0.5. Match 0 takes the first and match 1 the second. Match 0.5 gives their geometric
  // mean, sqrt(0.5) or about 0.707, not the average 0.75. The 1600 x 720 row has match 1, which
  // would give 1, yet expects 0.8 because Expand ignores the match.
  const Case cases[] = {
      {CanvasScaleMode::ConstantPixelSize, {1280, 720}, 0, 1, 1},
      {CanvasScaleMode::ConstantPixelSize, {1280, 720}, 0, 2, 2},
      {CanvasScaleMode::ScaleWithScreenSize, {640, 360}, 0, 1, 2},
      {CanvasScaleMode::ScaleWithScreenSize, {1280, 1440}, 0, 1, 1},
      {CanvasScaleMode::ScaleWithScreenSize, {1280, 1440}, 1, 1, 0.5f},
      {CanvasScaleMode::ScaleWithScreenSize, {1280, 1440}, 0.5f, 1, std::sqrt(0.5f)},
      // The smaller factor keeps the whole reference on screen, the larger fills it.
      {CanvasScaleMode::ScaleWithScreenSize, {1280, 1440}, 0, 1, 0.5f, Match::Expand},
      {CanvasScaleMode::ScaleWithScreenSize, {1600, 720}, 1, 1, 0.8f, Match::Expand},
      {CanvasScaleMode::ScaleWithScreenSize, {1280, 1440}, 0, 1, 1, Match::Shrink},
  };
  for (const Case& c : cases) {
    // All the cases share one canvas, so each setting is written every time; a skipped one would
    // carry over from the previous row.
    canvas_->SetScaleMode(c.mode);
    canvas_->SetReferenceResolution(c.reference);
    canvas_->SetMatchWidthOrHeight(c.match);
    canvas_->SetScreenMatch(c.screenMatch);
    canvas_->SetConstantScaleFactor(c.constant);
    EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-4f);
    // A panel of 400 x 200 canvas units covers 400 x 200 times the scale in pixels.
    Rect r = RectOf(*panel_).worldRect();
    EXPECT_NEAR(r.width, 400 * c.scale, 1e-2f);
    EXPECT_NEAR(r.x + r.width / 2, 640, 1e-2f);
    // The canvas's own rect is in screen pixels and must not grow or shrink with the scale factor.
    ExpectRectNear(RectOf(canvas_->gameObject()).worldRect(), {0, 0, 1280, 720}, 1e-2f);
  }
}

TEST_F(RectTest, AnExpandingCanvasKeepsCornerWidgetsByTheirCornersAndPlacesByScreenPoints) {
  canvas_->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  canvas_->SetReferenceResolution({1280, 720});
  canvas_->SetScreenMatch(engine::CanvasScreenMatch::Expand);
  // A 64-unit button 50 units in from the top-right corner of the reference.
  GameObject& corner = engine::CreateUiObject(engine_, "Corner", &canvas_->gameObject(), {64, 64});
  RectOf(corner).SetAnchors({1, 1}, {1, 1});
  RectOf(corner).SetAnchoredPosition({-50, -50});
  GameObject& placed = engine::CreateUiObject(engine_, "Placed", &canvas_->gameObject(), {80, 80});
  // Expand takes the smaller ratio to 1280 x 720. For 800 x 600 these are 0.625 and 0.833, so
  // 0.625; for 2560 x 1080 they are 2 and 1.5, so 1.5.
  const struct {
    int width, height;
    float scale;
  } screens[] = {{1280, 720, 1}, {960, 540, 0.75f}, {800, 600, 0.625f}, {1920, 1080, 1.5f}, {2560, 1080, 1.5f}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    engine_.app().screenWidth = s.width;
    engine_.app().screenHeight = s.height;
    EXPECT_NEAR(canvas_->scaleFactor(), s.scale, 1e-5f);
    const Rect r = RectOf(corner).worldRect();
    EXPECT_NEAR(r.width, 64 * s.scale, 1e-3f);
    // The 50-unit inset scales along with the button: at 800 x 600 the centre is 50 * 0.625 =
    // 31.25 pixels from the right edge, at x 768.75.
    EXPECT_NEAR(r.x + r.width / 2, static_cast<float>(s.width) - 50 * s.scale, 1e-3f);
    EXPECT_NEAR(r.y + r.height / 2, static_cast<float>(s.height) - 50 * s.scale, 1e-3f);
    // A screen point is a screen point whatever the scale; the size scales.
    RectOf(placed).SetScreenPosition({100, 200});
    EXPECT_NEAR(CentreOf(placed).x, 100, 1e-3f);
    EXPECT_NEAR(CentreOf(placed).y, 200, 1e-3f);
    EXPECT_NEAR(RectOf(placed).worldRect().width, 80 * s.scale, 1e-3f);
  }
}
