// A particle effect. Playing, it emits for `duration` seconds (again and again
// when looping); every particle lives `startLifetime` seconds. So after
// emission ends (the duration ran out, or Stop) the system stays alive until
// the last particle has died. Time is the scaled frame time (unscaled on
// request) times `simulationSpeed`.
//
// Particles are simulated for drawing only (the game reads the timing above):
// `emissionRate` a second, the first one at once, at most `maxParticles` out;
// each leaves from a random point of a circle of `shapeRadius` around the
// object, heading `direction` degrees (turned with the object) give or take
// half of `spread`, at `startSpeed`, then falls with `gravity`. They live in
// world space: a moving emitter leaves its particles behind. Over its life a
// particle's size goes from `startSize` to startSize x `sizeOverLifetime` and
// its colour from `color` to color x `colorOverLifetime`. The backend draws
// particles() with sprite(). The buffer is reserved when the system plays, so
// a playing system allocates nothing per frame.
//
// isPlaying: playing and not paused; a non-looping system stops playing by
// itself once its last particle died. isAlive: still playing, or particles
// left. When a system stops being alive by itself or through Stop, its
// stopAction runs (nothing, deactivate the object, or destroy it).
// "withChildren" calls also reach the systems of active descendants.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Vector.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
  Vec3 position;  // world space
  Vec2 velocity;  // world units a second
  float size = 0;  // edge of the drawn sprite, world units at scale 1
  Color color;
  float age = 0;  // seconds lived (simulated time)
  float lifetime = 0;
};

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

  // What the backend draws for each particle.
  const SpriteRef& sprite() const;
  void SetSprite(SpriteRef sprite);
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  // The particles out now, oldest first. Valid until the system next changes.
  std::span<const Particle> particles() const { return particles_; }
  // Negative values count as 0; maxParticles is capped at kMaxParticles.
  static constexpr int kMaxParticles = 1000;
  float emissionRate() const { return emissionRate_; }
  void SetEmissionRate(float perSecond) { emissionRate_ = perSecond > 0 ? perSecond : 0; }
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count);
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float startSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size > 0 ? size : 0; }
  float sizeOverLifetime() const { return sizeOverLifetime_; }
  void SetSizeOverLifetime(float factor) { sizeOverLifetime_ = factor > 0 ? factor : 0; }
  Color colorOverLifetime() const { return colorOverLifetime_; }
  void SetColorOverLifetime(Color tint) { colorOverLifetime_ = tint; }
  Vec2 gravity() const { return gravity_; }
  void SetGravity(Vec2 gravity) { gravity_ = gravity; }
  float shapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius) { shapeRadius_ = radius > 0 ? radius : 0; }
  float direction() const { return direction_; }
  void SetDirection(float degrees) { direction_ = degrees; }
  float spread() const { return spread_; }
  void SetSpread(float degrees) { spread_ = degrees > 0 ? degrees : 0; }

  // playOnAwake restarts the system each time it becomes active and enabled;
  // deactivation stops and clears it.
  void OnEnable() override;
  void OnDisable() override;
  // "duration", "loop", "startLifetime", "simulationSpeed", "playOnAwake",
  // "useUnscaledTime", "stopAction" (0 none, 1 disable, 2 destroy), "sprite",
  // "color", "emissionRate", "maxParticles", "startSpeed", "startSize",
  // "sizeOverLifetime", "colorOverLifetime", "gravity", "shapeRadius",
  // "direction", "spread" and the sorting fields.
  void VisitFields(FieldVisitor& visitor) override;

 protected:
  bool ticks() const override { return true; }
  void Tick(float scaledDelta, float unscaledDelta) override;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& action);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void ClearSelf();
  void Finished();
  void Simulate(double dt);
  void Emit();
  void ClampSettings();

  float duration_ = 5;
  bool loop_ = true;
  float startLifetime_ = 5;
  float simulationSpeed_ = 1;
  bool playOnAwake_ = true;
  bool useUnscaledTime_ = false;
  ParticleStopAction stopAction_ = ParticleStopAction::None;
  std::string spritePath_;
  mutable SpriteRef sprite_;
  mutable bool spriteLoaded_ = false;
  Color color_ = Color::White();
  float emissionRate_ = 10;
  int maxParticles_ = 50;
  float startSpeed_ = 1;
  float startSize_ = 0.2f;
  float sizeOverLifetime_ = 1;
  Color colorOverLifetime_ = Color::White();
  Vec2 gravity_{};
  float shapeRadius_ = 0;
  float direction_ = 90;
  float spread_ = 360;

  std::vector<Particle> particles_;
  double emitDue_ = 0;  // particles owed by emission so far, fractions kept
  Random random_{0x9e3779b97f4a7c15ull};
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
