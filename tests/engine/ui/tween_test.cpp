/*
 * Runs the widget tweens frame by frame against a real image and scroll rect, checking values
 * midway and at the end, and then lets a drag interrupt a running scroll tween.
 */
#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

using namespace uitest;

TEST_F(UiTest, WidgetTweensMoveFillAlphaAndScroll) {
  engine::Canvas& canvas = MakeCanvas("Screen");
  engine::Image& mask = MakeImage("Mask", canvas.gameObject(), {0, 0}, {300, 300});
  auto& tweens = engine_.Service<engine::TweenManager>();
  mask.SetFillAmount(1);
  bool done = false;
  engine::TweenFillAmount(tweens, mask, 0, 1).SetEase(engine::Ease::Linear).OnComplete([&] { done = true; });
  engine::TweenAlpha(tweens, mask, 0.5f, 1).SetEase(engine::Ease::Linear);
  Frames(30);
  // Thirty frames are about half of the one-second tweens: fill is halfway from 1 to 0, alpha
  // halfway from 1 to 0.5.
  EXPECT_NEAR(mask.fillAmount(), 0.5f, 0.05f);
  EXPECT_NEAR(mask.color().a, 0.75f, 0.05f);
  Frames(40);
  EXPECT_TRUE(done);
  EXPECT_EQ(mask.fillAmount(), 0);
  EXPECT_FLOAT_EQ(mask.color().a, 0.5f);

  auto& scroll = mask.gameObject().AddComponent<engine::ScrollRect>();
  GameObject& content = engine::CreateUiObject(engine_, "Content", &mask.gameObject());
  RectOf(content).SetAnchors({0, 1}, {1, 1});
  RectOf(content).SetPivot({0.5f, 1});
  RectOf(content).SetSizeDelta({0, 900});
  scroll.SetContent(&RectOf(content));
  scroll.SetHorizontal(false);
  scroll.SetMovementType(engine::ScrollMovement::Clamped);
  engine::TweenNormalizedPosition(tweens, scroll, 1, 0, 0.5f);
  Frames(40);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4f);

  // A drag takes over from a tween that allows it.
  engine::Tween t = engine::TweenNormalizedPosition(tweens, scroll, 1, 1, 2, false);
  // Dragging 100 of the 600 hidden units gives about 0.17, well short of the tween's target of 1.
  input().Drag({640, 300}, {640, 200}, 3);
  Frames(6);
  EXPECT_FALSE(t.IsActive());
  EXPECT_LT(scroll.verticalNormalizedPosition(), 0.5f);
}
