/*
 * Turns a destination into a list of corners and walks the object along it. SetDestination() only
 * fills the run state and sets flags; Step() turns those flags into callbacks, then spends the
 * frame's travel corner by corner. Callbacks can call back into the agent, so Stop() and Arrive()
 * bump a generation that Step() compares after a callback.
 */
#include "engine/nav/PathAgent.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/nav/NavArea.h"

namespace engine {
namespace {

constexpr float kArrived = 1e-4f;

}  // namespace

bool PathAgent::SetDestination(Vec2 point) {
  if (!isActiveAndEnabled()) {
    engine().log().Warning("[Nav] \"" + name() + "\" cannot take a destination while its agent is disabled");
    return false;
  }
  Stop();
  run_.held = false;
  NavArea& area = engine().Service<NavArea>();
  Vec2 resolved;
  if (!area.ResolveDestination(point, resolved) || !area.FindPath(transform().position().xy(), resolved, run_.corners)) {
    run_.corners.clear();
    run_.invalidPending = true;
    return false;
  }
  run_.destination = resolved;
  run_.startPending = true;
  return true;
}

void PathAgent::Stop() {
  ++run_.generation;
  run_.corners.clear();
  run_.next = 0;
  run_.startPending = run_.invalidPending = false;
  run_.velocity = {};
}

void PathAgent::SetStopped(bool stopped) {
  run_.held = stopped;
  if (stopped) run_.velocity = {};
}

float PathAgent::remainingDistance() const {
  if (run_.corners.empty()) return 0;
  float total = Vec2::Distance(transform().position().xy(), run_.corners[run_.next]);
  for (size_t i = run_.next + 1; i < run_.corners.size(); ++i) total += Vec2::Distance(run_.corners[i - 1], run_.corners[i]);
  return total;
}

Vec2 PathAgent::steeringTarget() const { return run_.corners.empty() ? transform().position().xy() : run_.corners[run_.next]; }

void PathAgent::Step(float dt) {
  run_.velocity = {};
  const uint32_t generation = run_.generation;
  if (run_.invalidPending) {
    run_.invalidPending = false;
    if (run_.events.invalid) run_.events.invalid();
    return;
  }
  if (run_.corners.empty()) return;
  if (run_.startPending) {
    run_.startPending = false;
    if (run_.events.started) run_.events.started();
    if (generation != run_.generation) return;
  }
  if (run_.held) return;

  Transform& t = transform();
  Vec3 at = t.position();
  const Vec2 from = at.xy();
  Vec2 pos = from;
  // Never past the point where the stopping distance is left.
  float travel = std::clamp(remainingDistance() - stoppingDistance_, 0.0f, speed_ * dt);
  // With travel 5 and corners 3 and then 4 away, the first is reached, 2 is left, and the position
  // ends half way to the second.
  while (run_.next < run_.corners.size()) {
    Vec2 target = run_.corners[run_.next];
    float d = Vec2::Distance(pos, target);
    if (d > travel) {
      if (travel > 0) pos += (target - pos) * (travel / d);
      break;
    }
    pos = target;
    travel -= d;
    // `next` stays on the last corner, because remainingDistance() below still indexes it.
    if (run_.next + 1 == run_.corners.size()) break;
    ++run_.next;
    t.SetPosition({pos.x, pos.y, at.z});
    if (run_.events.pointReached) run_.events.pointReached(target);
    // A new generation means `corners` is no longer the list this loop walks, so the position is
    // left as the callback made it.
    if (generation != run_.generation) return;
    at = t.position();  // the listener may have moved it (its depth, say)
    pos = at.xy();
  }
  t.SetPosition({pos.x, pos.y, at.z});
  if (dt > 0) run_.velocity = (pos - from) / dt;
  if (remainingDistance() <= stoppingDistance_ + kArrived) Arrive();
}

void PathAgent::Arrive() {
  ++run_.generation;
  // The path goes before the callback, so a destination set inside it is not wiped out.
  run_.corners.clear();
  run_.next = 0;
  if (run_.events.reached) run_.events.reached();
}

void PathAgent::OnEnable() { engine().Service<NavArea>().Add(*this); }

void PathAgent::OnDisable() {
  Stop();
  if (auto* area = engine().FindService<NavArea>()) area->Remove(*this);
}

void PathAgent::VisitFields(FieldVisitor& visitor) {
  visitor.Field("speed", speed_);
  visitor.Field("stoppingDistance", stoppingDistance_);
  // Passing the values back through the setters turns a negative one read from data into 0.
  SetSpeed(speed_);
  SetStoppingDistance(stoppingDistance_);
}

}  // namespace engine
