// Easing curves: their ends, known midpoints and overshoots.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneWithClampedInput) {
  // The cast walks through the enum by number, so it relies on the curves being numbered from 0 to
  // kEaseCount - 1 without gaps.
  for (int i = 0; i < engine::kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0), 0.0f, 1e-5) << i;
    EXPECT_NEAR(EaseValue(e, 1), 1.0f, 1e-5) << i;
    // Times outside 0 to 1 are clamped, so -3 gives the start value and 7 the end value.
    EXPECT_NEAR(EaseValue(e, -3), 0.0f, 1e-5) << i;
    EXPECT_NEAR(EaseValue(e, 7), 1.0f, 1e-5) << i;
  }
}

TEST(EaseTest, KnownValuesAlongTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float value;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InQuart, 0.5f, 0.0625f},  {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(EaseValue(k.ease, k.t), k.value, 1e-5) << static_cast<int>(k.ease) << " at " << k.t;
}

TEST(EaseTest, BackAndElasticOvershootWhileTheOthersStayInside) {
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
  // An elastic curve swings several times, so its extremes are searched over 99 samples instead of
  // read at one point.
  float low = 0, high = 0;
  for (int i = 1; i < 100; ++i) {
    low = std::min(low, EaseValue(Ease::InElastic, i / 100.0f));
    high = std::max(high, EaseValue(Ease::OutElastic, i / 100.0f));
  }
  EXPECT_LT(low, -0.01f);
  EXPECT_GT(high, 1.01f);
  for (Ease e : {Ease::InQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBounce, Ease::InOutExpo})
    for (int i = 0; i <= 100; ++i) {
      // The small margin allows for float rounding at the ends, where the value touches 0 or 1.
      float v = EaseValue(e, i / 100.0f);
      EXPECT_GE(v, -1e-6f) << static_cast<int>(e);
      EXPECT_LE(v, 1 + 1e-6f) << static_cast<int>(e);
    }
}

}  // namespace
