/*
 * Runs particle effects on two tracks. The timing track, clock_ against particlesUntil_, decides
 * when a system is alive and when its stop action runs; the particle track, particles_, only feeds
 * drawing, so a system that emits nothing still lasts its full time. Tick drives both: it advances
 * the clock, ages the particles out, emits the new ones, then checks for the end. Public calls go
 * through ForEach to a per-system step, such as PlaySelf or StopSelf, on this system and, if
 * asked, on its active descendants.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Depth first, parent before child. An inactive child cuts off its whole subtree, even descendants
// that are active themselves.
template <class F>
void VisitDescendants(const GameObject& object, F& action) {
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = object.child(i);
    if (!child.activeSelf()) continue;
    if (auto* system = child.GetComponent<ParticleSystem>()) action(*system);
    VisitDescendants(child, action);
  }
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
  action(*this);
  if (withChildren) VisitDescendants(gameObject(), action);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    // Pausing an idle system does nothing, so a later Play starts it normally.
    if (s.playing_ || s.HasParticles()) s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.ClearSelf(); });
}

void ParticleSystem::Restart(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    // The flags go down first: PlaySelf would only resume a paused system and would ignore a
    // playing one. No stop action runs here.
    s.playing_ = s.paused_ = s.emitting_ = false;
    s.ClearSelf();
    s.PlaySelf();
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = playing_ || HasParticles();
  if (!withChildren || alive) return alive;
  auto check = [&alive](ParticleSystem& s) { alive = alive || s.playing_ || s.HasParticles(); };
  VisitDescendants(gameObject(), check);
  return alive;
}

// Resuming keeps the cycle where it was. A system that was stopped and then paused with particles
// still out has playing_ false, so it unfreezes and starts a new cycle.
void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;
    if (playing_) return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  // The first particles come out at once.
  particlesUntil_ = std::max(particlesUntil_, clock_ + startLifetime_);
  particles_.reserve(static_cast<size_t>(maxParticles_));
  // One particle leaves now and the count of owed ones starts at zero, so at 10 a second the next
  // is due after 0.1 seconds.
  emitDue_ = 0;
  if (emissionRate_ > 0) Emit();
}

void ParticleSystem::ClearSelf() {
  // Makes HasParticles() false at once. While the system emits, the next Tick moves this time
  // forward again.
  particlesUntil_ = clock_;
  particles_.clear();
}

void ParticleSystem::SetMaxParticles(int count) {
  maxParticles_ = std::clamp(count, 0, kMaxParticles);
  // Particles are stored oldest first, so lowering the limit drops the newest. The alive timing is
  // untouched.
  if (particles_.size() > static_cast<size_t>(maxParticles_)) particles_.resize(static_cast<size_t>(maxParticles_));
  if (playing_) particles_.reserve(static_cast<size_t>(maxParticles_));
}

void ParticleSystem::Emit() {
  // A particle that finds no room is dropped, not postponed: Tick has it counted as paid either
  // way.
  if (particles_.size() >= static_cast<size_t>(maxParticles_) || startLifetime_ <= 0) return;
  constexpr float kDegrees = 3.14159265358979f / 180;
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  // The larger axis scale counts, so the area stays a circle under uneven or mirrored scale:
  // radius 2 at scale (-3, 1) reaches 6.
  const float reach = shapeRadius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
  // Uniform over the disc: the square root keeps the centre from crowding.
  const float r = reach * std::sqrt(random_.Value());
  const float around = random_.Range(0.0f, 360.0f) * kDegrees;
  // Direction 90 on an object turned by 30 with a spread of 40 gives headings from 100 to 140
  // degrees.
  const float heading = (direction_ + t.rotation() + random_.Range(-spread_ / 2, spread_ / 2)) * kDegrees;
  Particle p;
  p.position = t.position() + Vec3{r * std::cos(around), r * std::sin(around), 0};
  p.velocity = Vec2{std::cos(heading), std::sin(heading)} * startSpeed_;
  p.size = startSize_;
  p.color = color_;
  p.lifetime = startLifetime_;
  particles_.push_back(p);
}

// Compacts in place: survivors move down over dead particles in their old order. kept can't pass
// the particle being read, so nothing unread is overwritten.
void ParticleSystem::Simulate(double dt) {
  const float step = static_cast<float>(dt);
  size_t kept = 0;
  for (Particle& p : particles_) {
    p.age += step;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position, so gravity already shows in this step's movement.
    p.velocity += gravity_ * step;
    p.position += Vec3{p.velocity.x * step, p.velocity.y * step, 0};
    const float f = p.age / p.lifetime;
    // Worked out from the current startSize_, not the size at birth, so a changed setting also
    // reaches particles already out. Size 0.2 with factor 3 is 0.4 at half life.
    p.size = startSize_ * (1 + (sizeOverLifetime_ - 1) * f);
    const Color tint = Color::Lerp(Color::White(), colorOverLifetime_, f);
    p.color = {color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, color_.a * tint.a};
    particles_[kept++] = p;
  }
  particles_.resize(kept);
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  // Read before the flags are cleared, so stopping a dead system doesn't run its stop action. If
  // particles remain, Tick runs it when the last one dies.
  bool wasAlive = playing_ || HasParticles();
  playing_ = emitting_ = paused_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearSelf();
  if (wasAlive && !HasParticles()) Finished();
}

void ParticleSystem::Tick(float scaledDelta, float unscaledDelta) {
  // clock_ stands still while paused or dead, which freezes the remaining lifetime too.
  if (paused_ || (!playing_ && !HasParticles())) return;
  double dt = static_cast<double>(useUnscaledTime_ ? unscaledDelta : scaledDelta) * simulationSpeed_;
  clock_ += dt;
  // Runs before emission, so particles born in this step start at age 0.
  Simulate(dt);
  if (playing_ && emitting_) {
    // Emission owed up to the end of the step, or to the end of a one-shot cycle.
    const double emitting = !loop_ ? std::max(0.0, std::min(dt, duration_ - cycleTime_)) : dt;
    // At 10 a second, a step of 0.25 owes 2.5: two leave now and the half carries over.
    emitDue_ += emitting * emissionRate_;
    for (; emitDue_ >= 1; emitDue_ -= 1) Emit();
    cycleTime_ += dt;
    if (!loop_ && cycleTime_ >= duration_) {
      // Emission ended inside this step, not at its end.
      double end = clock_ - (cycleTime_ - duration_);
      // Held at the full duration, so time() doesn't overshoot. A cycle of 5 at 4.9 plus a step of
      // 0.25 reaches 5.15, which puts the end 0.15 before clock_.
      cycleTime_ = duration_;
      emitting_ = false;
      particlesUntil_ = std::max(particlesUntil_, end + startLifetime_);
    } else {
      // Keeps the overshoot, 5.15 becoming 0.15 for a duration of 5, so loops don't drift. fmod by
      // zero would give NaN, hence the check.
      if (loop_ && duration_ > 0) cycleTime_ = std::fmod(cycleTime_, static_cast<double>(duration_));
      particlesUntil_ = clock_ + startLifetime_;
    }
  }
  // Ages are summed in float and the clock in double, so a particle can outlast the clock's
  // verdict by rounding. The clock wins.
  if (!HasParticles()) particles_.clear();
  if (HasParticles() || (playing_ && emitting_)) return;
  // Cleared before the action, so the next Tick returns early and the action runs once per play.
  playing_ = false;
  Finished();
}

void ParticleSystem::Finished() {
  switch (stopAction_) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject().SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      engine().Destroy(gameObject());
      break;
  }
}

const SpriteRef& ParticleSystem::sprite() const {
  if (!spriteLoaded_) {
    // The flag, not the pointer, marks the load as done, so a null result is kept instead of being
    // looked up on each call.
    spriteLoaded_ = true;
    sprite_ = spritePath_.empty() ? nullptr : engine().resources().LoadSprite(spritePath_);
  }
  return sprite_;
}

void ParticleSystem::SetSprite(SpriteRef sprite) {
  // Taken before the move, which may leave the argument empty.
  spritePath_ = sprite ? sprite->path : std::string();
  sprite_ = std::move(sprite);
  spriteLoaded_ = true;
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // This system only: a descendant starts by its own playOnAwake_.
  if (playOnAwake_) Restart(false);
}

void ParticleSystem::OnDisable() {
  // Doesn't go through StopSelf, so being disabled runs no stop action, also when a stop action is
  // what disabled the object.
  playing_ = emitting_ = paused_ = false;
  ClearSelf();
  Renderer::OnDisable();
}

void ParticleSystem::VisitFields(FieldVisitor& visitor) {
  Renderer::VisitFields(visitor);
  visitor.Field("duration", duration_);
  visitor.Field("loop", loop_);
  visitor.Field("startLifetime", startLifetime_);
  visitor.Field("simulationSpeed", simulationSpeed_);
  visitor.Field("playOnAwake", playOnAwake_);
  visitor.Field("useUnscaledTime", useUnscaledTime_);
  visitor.Field("stopAction", stopAction_);
  std::string path = spritePath_;
  visitor.Field("sprite", path);
  // Only a changed path drops the cached sprite; the next sprite() call then loads the new one.
  if (path != spritePath_) {
    spritePath_ = path;
    sprite_ = nullptr;
    spriteLoaded_ = false;
  }
  visitor.Field("color", color_);
  visitor.Field("emissionRate", emissionRate_);
  visitor.Field("maxParticles", maxParticles_);
  visitor.Field("startSpeed", startSpeed_);
  visitor.Field("startSize", startSize_);
  visitor.Field("sizeOverLifetime", sizeOverLifetime_);
  visitor.Field("colorOverLifetime", colorOverLifetime_);
  visitor.Field("gravity", gravity_);
  visitor.Field("shapeRadius", shapeRadius_);
  visitor.Field("direction", direction_);
  visitor.Field("spread", spread_);
  ClampSettings();
}

// The visitor writes the fields directly, past the setters' limits. Sending each value through its
// own setter restores them: a rate of -3 becomes 0, a maximum of 5000 becomes 1000.
void ParticleSystem::ClampSettings() {
  SetDuration(duration_);
  SetStartLifetime(startLifetime_);
  SetSimulationSpeed(simulationSpeed_);
  SetEmissionRate(emissionRate_);
  SetMaxParticles(maxParticles_);
  SetStartSize(startSize_);
  SetSizeOverLifetime(sizeOverLifetime_);
  SetShapeRadius(shapeRadius_);
  SetSpread(spread_);
}

}  // namespace engine
