// A particle effect as state only: no particles are simulated, but the system
// keeps the timing the game relies on. Playing, it emits for `duration`
// seconds (again and again when looping); every particle lives
// `startLifetime` seconds. So after emission ends (the duration ran out, or
// Stop) the system stays alive until the last particle has died. Time is
// the scaled frame time (unscaled on request) times `simulationSpeed`.
//
// isPlaying: playing and not paused; a non-looping system stops playing by
// itself once its last particle died. isAlive: still playing, or particles
// left. When a system stops being alive by itself or through Stop, its
// stopAction runs (nothing, deactivate the object, or destroy it).
// "withChildren" calls also reach the systems of active descendants.
#pragma once

#include <string>

#include "engine/core/LazyResource.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem final : public ComponentT<ParticleSystem, Renderer> {
 public:
  DrawKind drawKind() const override { return DrawKind::Particles; }

  // Starts emitting from time 0 (a paused system resumes instead). Nothing
  // when already playing.
  void Play(bool withChildren = true);
  // Ends emission; particles already out live on unless cleared.
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes the particles out now (emission goes on when playing).
  void Clear(bool withChildren = true);
  // Clear, then Play from the start.
  void Restart(bool withChildren = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && !HasParticles(); }
  bool IsAlive(bool withChildren = true) const;
  // Whether particles are out now.
  bool HasParticles() const { return clock_ < particlesUntil_; }
  // Seconds into the current emission cycle.
  float time() const { return static_cast<float>(cycleTime_); }

  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds > 0 ? seconds : 0; }
  float simulationSpeed() const { return simulationSpeed_; }
  void SetSimulationSpeed(float speed) { simulationSpeed_ = speed > 0 ? speed : 0; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }
  ParticleStopAction stopAction() const { return stopAction_; }
  void SetStopAction(ParticleStopAction action) { stopAction_ = action; }

  // What the backend may draw while particles are out.
  const SpriteRef& sprite() const;
  void SetSprite(SpriteRef sprite) { sprite_.Set(std::move(sprite)); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  // playOnAwake restarts the system each time it becomes active and enabled;
  // deactivation stops and clears it.
  void OnEnable() override;
  void OnDisable() override;
  // "duration", "loop", "startLifetime", "simulationSpeed", "playOnAwake",
  // "useUnscaledTime", "stopAction" (0 none, 1 disable, 2 destroy), "sprite",
  // "color" and the sorting fields.
  void VisitFields(FieldVisitor& visitor) override;

 protected:
  bool ticks() const override { return true; }
  void Tick(float scaledDelta, float unscaledDelta) override;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& action);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void ClearSelf() { particlesUntil_ = clock_; }
  void Finished();

  float duration_ = 5;
  bool loop_ = true;
  float startLifetime_ = 5;
  float simulationSpeed_ = 1;
  bool playOnAwake_ = true;
  bool useUnscaledTime_ = false;
  ParticleStopAction stopAction_ = ParticleStopAction::None;
  LazyResource<SpriteRef> sprite_;
  Color color_ = Color::White();

  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  // Simulated seconds since the component was made, the time into the
  // emission cycle, and the simulated time at which the last particle dies.
  double clock_ = 0;
  double cycleTime_ = 0;
  double particlesUntil_ = 0;
};

}  // namespace engine
