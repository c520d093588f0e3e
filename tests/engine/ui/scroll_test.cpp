#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using namespace uitest;
using engine::ScrollMovement;
using engine::ScrollRect;

namespace {

// A 300 x 300 viewport at the screen centre (x 490..790, y 210..510) holding
// a 300 x 900 content whose top starts at the viewport's top.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    canvas_ = &MakeCanvas("Screen");
    engine::Image& view = MakeImage("Viewport", canvas_->gameObject(), {0, 0}, {300, 300});
    view.gameObject().AddComponent<engine::RectMask>();
    scroll_ = &view.gameObject().AddComponent<ScrollRect>();
    content_ = &engine::CreateUiObject(engine_, "Content", &view.gameObject());
    RectOf(*content_).SetAnchors({0, 1}, {1, 1});
    RectOf(*content_).SetPivot({0.5f, 1});
    RectOf(*content_).SetSizeDelta({0, 900});
    scroll_->SetContent(&RectOf(*content_));
    scroll_->SetHorizontal(false);
    scroll_->SetMovementType(ScrollMovement::Clamped);
    scroll_->SetInertia(false);
    scroll_->onValueChanged().AddListener([this](Vec2 p) { reports_.push_back(p.y); });
  }
  float ContentY() { return RectOf(*content_).anchoredPosition().y; }

  engine::Canvas* canvas_;
  ScrollRect* scroll_;
  GameObject* content_;
  std::vector<float> reports_;
};

}  // namespace

TEST_F(ScrollTest, NormalisedPositionRoundTrips) {
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);  // top shown
  for (float v : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE(v);
    scroll_->SetVerticalNormalizedPosition(v);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), v, 1e-4f);
    EXPECT_NEAR(ContentY(), (1 - v) * 600, 1e-3f);  // 600 of the 900 are hidden
  }
  // Content that fits reads 0 whatever is asked.
  RectOf(*content_).SetSizeDelta({0, 200});
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, HorizontalContentRoundTripsToo) {
  scroll_->SetHorizontal(true);
  scroll_->SetVertical(false);
  RectOf(*content_).SetAnchors({0, 0}, {0, 1});
  RectOf(*content_).SetPivot({0, 0.5f});
  RectOf(*content_).SetSizeDelta({1200, 0});
  RectOf(*content_).SetAnchoredPosition({0, 0});
  EXPECT_FLOAT_EQ(scroll_->horizontalNormalizedPosition(), 0);  // left edge shown
  scroll_->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(RectOf(*content_).anchoredPosition().x, -450, 1e-3f);
  EXPECT_NEAR(scroll_->normalizedPosition().x, 0.5f, 1e-4f);
}

TEST_F(ScrollTest, DraggingMovesTheContentWithTheFingerAndCancelsClicks) {
  engine::Image& item = MakeImage("Item", *content_, {0, 0}, {200, 80});
  RectOf(item.gameObject()).SetAnchors({0.5f, 1}, {0.5f, 1});
  RectOf(item.gameObject()).SetAnchoredPosition({0, -100});  // in view: 100 below the top
  int clicks = 0;
  item.gameObject().AddComponent<engine::Button>().onClick().AddListener([&] { ++clicks; });
  const Vec2 start = CentreOf(item.gameObject());
  input().Drag(start, start + Vec2{30, 120}, 4);
  Frames(6);
  EXPECT_NEAR(ContentY(), 120, 1e-3f);  // vertical only: the sideways part is ignored
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(item.GetComponent<engine::Button>()->isPressed());
  EXPECT_FALSE(scroll_->isDragging());

  input().Drag(start, start - Vec2{0, 400}, 4);  // past the top: clamped
  Frames(6);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);

  scroll_->SetDragEnabled(false);
  input().Drag(start, start + Vec2{0, 120}, 4);
  Frames(6);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndInertiaCarriesAFlick) {
  scroll_->SetMovementType(ScrollMovement::Elastic);
  const Vec2 start{640, 300};
  input().Drag(start, start - Vec2{0, 150}, 3);  // pull the top down past its edge
  Frames(4);
  float stretched = ContentY();
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -150);  // the rubber band gives less than the finger moved
  Frames(60);                  // released: back at the edge
  EXPECT_NEAR(ContentY(), 0, 0.5f);

  scroll_->SetInertia(true);
  input().Drag(start, start + Vec2{0, 200}, 4);
  Frames(5);  // the last move and the release
  float released = ContentY();
  EXPECT_GT(scroll_->velocity().y, 0);
  Frames(10);
  EXPECT_GT(ContentY(), released);
  Frames(600);
  EXPECT_EQ(scroll_->velocity().y, 0);
  EXPECT_LE(ContentY(), 600.5f);
}

TEST_F(ScrollTest, ValueChangesAreReportedOncePerFrameAndTheWheelScrolls) {
  Frame();
  reports_.clear();
  scroll_->SetVerticalNormalizedPosition(0.5f);
  scroll_->SetVerticalNormalizedPosition(0.25f);
  EXPECT_TRUE(reports_.empty());  // reported at the frame's late update
  Frame();
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NEAR(reports_[0], 0.25f, 1e-4f);
  Frame();
  EXPECT_EQ(reports_.size(), 1u);  // nothing moved

  input().MouseMove({640, 360});
  input().MouseScroll({0, 1});  // wheel up: towards the top
  Frame();
  EXPECT_NEAR(ContentY(), 0.75f * 600 - 1, 1e-3f);
}
