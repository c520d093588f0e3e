/*
 * Samples the show and hide animations of a panel at chosen moments and compares scale or position
 * with the expected curve. Game time is stopped for the whole fixture, so any movement comes from
 * real time. Until advances in whole steps of 0.025 s.
 */
#include "game/foundation/shell/SSMotion.h"

#include <gtest/gtest.h>

#include "FoundationFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

namespace {

constexpr double kStep = 0.025;  // real seconds per frame

class MotionTest : public FoundationFixture {
 protected:
  MotionTest() {
    engine::GameObject& canvas = engine::CreateCanvas(engine(), "Screen").gameObject();
    panel_ = &engine::CreateUiObject(engine(), "Panel", &canvas, {400, 300});
    // Paused game: transitions run on real time all the same.
    engine().time().SetTimeScale(0);
  }
  engine::Vec2 Position() { return panel_->GetComponent<engine::RectTransform>()->anchoredPosition(); }
  // Real seconds since the play started, advanced by whole frames.
  void Until(double& clock, double seconds) {
    // The small tolerance absorbs rounding in the summed steps; without it a sum just below the
    // target would cost one frame too many.
    while (clock + 1e-9 < seconds) {
      engine().Step(kStep);
      clock += kStep;
    }
  }
  engine::GameObject* panel_;
};

TEST_F(MotionTest, ScaleOvershootsThenSettlesAndShrinksOut) {
  auto& motion = panel_->AddComponent<SSuGUIScaleAnimation>();
  engine().Step(kStep);  // started: a scene opened without a manager plays its show at once
  motion.Reset(AnimType::SHOW);
  EXPECT_EQ(panel_->transform().localScale(), (engine::Vec3{0, 0, 0}));
  motion.PlayShow();
  EXPECT_FLOAT_EQ(motion.TimeShow(), 0.25f);
  double t = 0;
  // 0.175 s is 70% of the 0.25 s show, where the scale peaks at 1.15.
  Until(t, 0.175);
  EXPECT_NEAR(panel_->transform().localScale().x, 1.15f, 1e-3f);
  Until(t, 0.25);
  EXPECT_NEAR(panel_->transform().localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(motion.m_State, AnimType::NO_ANIM);

  motion.Reset(AnimType::HIDE);
  motion.PlayHide();
  t = 0;
  // The hide mirrors the show, with its peak at 30%, or 0.075 s.
  Until(t, 0.075);
  EXPECT_NEAR(panel_->transform().localScale().x, 1.15f, 1e-3f);
  Until(t, 0.25);
  EXPECT_NEAR(panel_->transform().localScale().x, 0.0f, 1e-3f);
}

TEST_F(MotionTest, HorizontalSlideComesFromTheRightAndCoversHalfTheScreenBack) {
  // An odd width, so that half of it shows where a fraction is kept: 640.5 midway through the
  // show, 640 at the end of PlayHideBack.
  engine().app().screenWidth = 1281;
  auto& motion = panel_->AddComponent<SSuGUIHorizontalSlideAnimation>();
  engine().Step(kStep);
  motion.PlayShow();
  // A step of no length places the panel at its start without moving the clock.
  engine().Step(0);
  EXPECT_NEAR(Position().x, 1281, 1e-3f);
  double t = 0;
  Until(t, 0.125);
  EXPECT_NEAR(Position().x, 640.5f, 1e-2f);
  Until(t, 0.25);
  EXPECT_NEAR(Position().x, 0, 1e-3f);
  motion.PlayHideBack();
  t = 0;
  Until(t, 0.25);
  EXPECT_NEAR(Position().x, -640, 1e-3f) << "half the width, as a whole number";
}

}  // namespace
