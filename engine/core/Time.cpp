#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

double Time::realtimeSinceStartup() const { return clock_ ? clock_->Now() - startReal_ : unscaledTime_; }

void Time::BeginFrame(double realDelta) {
  ++frameCount_;
  float dt = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(maximumDeltaTime_)));
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  unscaledTime_ += dt;
  time_ += deltaTime_;
}

}  // namespace engine
