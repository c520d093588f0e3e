// Easing curves for tweens: the usual families in their In, Out and InOut
// forms. Every curve maps 0 to 0 and 1 to 1; Back and Elastic leave [0, 1] on
// the way (overshoot), the others stay inside. Values are stored as their
// integer (declaration order), so the order is part of the data formats.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of t; t is clamped to [0, 1] first. An unknown value is linear.
float EaseValue(Ease ease, float t);

}  // namespace engine
