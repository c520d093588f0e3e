/*
 * Advances the scaled and unscaled clocks from one real delta per frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

double Time::realtimeSinceStartup() const { return clock_ ? clock_->Now() - startReal_ : unscaledTime_; }

void Time::BeginFrame(double realDelta) {
  ++frameCount_;
  // A negative delta counts as 0; with the default maximum, 2 s becomes 1/3 s.
  const double dt = std::clamp(realDelta, 0.0, static_cast<double>(maximumDeltaTime_));
  preciseUnscaledDeltaTime_ = dt;
  preciseDeltaTime_ = dt * timeScale_;
  unscaledDeltaTime_ = static_cast<float>(dt);
  deltaTime_ = static_cast<float>(preciseDeltaTime_);
  unscaledTime_ += dt;
  time_ += preciseDeltaTime_;
}

}  // namespace engine
