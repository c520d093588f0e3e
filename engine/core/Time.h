// Frame time: scaled and unscaled frame deltas, the time scale (0 pauses,
// 2 doubles), time since start, real time since start and the frame count.
// Real time comes from a Clock; tests use a ManualClock and step it.
//
// Time that accumulates (time(), the physics accumulator, routine waits,
// animator clocks) is summed in double from the double frame deltas, and every
// "has this moment come" test goes through TimeReached: 50 frames of 0.02 s
// reach a 1 s wait, a 1 s animation event and the 50th fixed step in the
// same frame.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary fixed origin; never goes backwards.
  virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
 public:
  double Now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

// Moments closer than this count as reached, so frame deltas that add up to a
// wait, an event time or a fixed step reach it in that frame despite rounding.
inline constexpr double kTimeTolerance = 1e-5;
constexpr bool TimeReached(double now, double due) { return now + kTimeTolerance >= due; }

class Time {
 public:
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The same deltas in double, for whatever sums them up over many frames.
  double preciseDeltaTime() const { return preciseDeltaTime_; }
  double preciseUnscaledDeltaTime() const { return preciseUnscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  // Negative scales are treated as 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Scaled seconds since start.
  double time() const { return time_; }
  // Unscaled seconds since start, advanced frame by frame.
  double unscaledTime() const { return unscaledTime_; }
  // Real seconds since the engine started, read from the clock now.
  double realtimeSinceStartup() const;
  int64_t frameCount() const { return frameCount_; }

  // The physics step (seconds).
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : fixedDeltaTime_; }
  // A frame delta never exceeds this (a stall does not teleport everything).
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt > 0 ? dt : maximumDeltaTime_; }

 private:
  friend class Engine;
  void BeginFrame(double realDelta);

  const Clock* clock_ = nullptr;
  double startReal_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double preciseDeltaTime_ = 0;
  double preciseUnscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  double time_ = 0;
  double unscaledTime_ = 0;
  int64_t frameCount_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
};

}  // namespace engine
