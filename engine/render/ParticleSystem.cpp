#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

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
    if (s.playing_ || s.HasParticles()) s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.ClearSelf(); });
}

void ParticleSystem::Restart(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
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
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  bool wasAlive = playing_ || HasParticles();
  playing_ = emitting_ = paused_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearSelf();
  if (wasAlive && !HasParticles()) Finished();
}

void ParticleSystem::Tick(float scaledDelta, float unscaledDelta) {
  if (paused_ || (!playing_ && !HasParticles())) return;
  double dt = static_cast<double>(useUnscaledTime_ ? unscaledDelta : scaledDelta) * simulationSpeed_;
  clock_ += dt;
  if (playing_ && emitting_) {
    cycleTime_ += dt;
    if (!loop_ && cycleTime_ >= duration_) {
      // Emission ended inside this step, not at its end.
      double end = clock_ - (cycleTime_ - duration_);
      cycleTime_ = duration_;
      emitting_ = false;
      particlesUntil_ = std::max(particlesUntil_, end + startLifetime_);
    } else {
      if (loop_ && duration_ > 0) cycleTime_ = std::fmod(cycleTime_, static_cast<double>(duration_));
      particlesUntil_ = clock_ + startLifetime_;
    }
  }
  if (HasParticles() || (playing_ && emitting_)) return;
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

const SpriteRef& ParticleSystem::sprite() const { return sprite_.Get(engine().resources()); }

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake_) Restart(false);
}

void ParticleSystem::OnDisable() {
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
  sprite_.VisitField(visitor, "sprite");
  visitor.Field("color", color_);
  SetDuration(duration_);
  SetStartLifetime(startLifetime_);
  SetSimulationSpeed(simulationSpeed_);
}

}  // namespace engine
