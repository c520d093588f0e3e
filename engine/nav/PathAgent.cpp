#include "engine/nav/PathAgent.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/nav/NavArea.h"

namespace engine {
namespace {

constexpr float kArrived = 1e-4f;

}  // namespace

PathAgent::PathAgent(const PathAgent& other)
    : ComponentT<PathAgent>(other), speed_(other.speed_), stoppingDistance_(other.stoppingDistance_) {}

bool PathAgent::SetDestination(Vec2 point) {
  if (!isActiveAndEnabled()) {
    engine().log().Warning("[Nav] \"" + name() + "\" cannot take a destination while its agent is disabled");
    return false;
  }
  Stop();
  held_ = false;
  NavArea& area = engine().Service<NavArea>();
  Vec2 resolved;
  if (!area.ResolveDestination(point, resolved) || !area.FindPath(transform().position().xy(), resolved, corners_)) {
    corners_.clear();
    invalidPending_ = true;
    return false;
  }
  destination_ = resolved;
  startPending_ = true;
  return true;
}

void PathAgent::Stop() {
  ++generation_;
  corners_.clear();
  next_ = 0;
  startPending_ = invalidPending_ = false;
  velocity_ = {};
}

void PathAgent::SetStopped(bool stopped) {
  held_ = stopped;
  if (stopped) velocity_ = {};
}

float PathAgent::remainingDistance() const {
  if (corners_.empty()) return 0;
  float total = Vec2::Distance(transform().position().xy(), corners_[next_]);
  for (size_t i = next_ + 1; i < corners_.size(); ++i) total += Vec2::Distance(corners_[i - 1], corners_[i]);
  return total;
}

Vec2 PathAgent::steeringTarget() const { return corners_.empty() ? transform().position().xy() : corners_[next_]; }

void PathAgent::Step(float dt) {
  velocity_ = {};
  const uint32_t generation = generation_;
  if (invalidPending_) {
    invalidPending_ = false;
    if (events_.invalid) events_.invalid();
    return;
  }
  if (corners_.empty()) return;
  if (startPending_) {
    startPending_ = false;
    if (events_.started) events_.started();
    if (generation != generation_) return;
  }
  if (held_) return;

  Transform& t = transform();
  Vec3 at = t.position();
  const Vec2 from = at.xy();
  Vec2 pos = from;
  // Never past the point where the stopping distance is left.
  float travel = std::clamp(remainingDistance() - stoppingDistance_, 0.0f, speed_ * dt);
  while (next_ < corners_.size()) {
    Vec2 target = corners_[next_];
    float d = Vec2::Distance(pos, target);
    if (d > travel) {
      if (travel > 0) pos += (target - pos) * (travel / d);
      break;
    }
    pos = target;
    travel -= d;
    if (next_ + 1 == corners_.size()) break;
    ++next_;
    t.SetPosition({pos.x, pos.y, at.z});
    if (events_.pointReached) events_.pointReached(target);
    if (generation != generation_) return;
    at = t.position();  // the listener may have moved it (its depth, say)
    pos = at.xy();
  }
  t.SetPosition({pos.x, pos.y, at.z});
  if (dt > 0) velocity_ = (pos - from) / dt;
  if (remainingDistance() <= stoppingDistance_ + kArrived) Arrive();
}

void PathAgent::Arrive() {
  ++generation_;
  corners_.clear();
  next_ = 0;
  if (events_.reached) events_.reached();
}

void PathAgent::OnEnable() { engine().Service<NavArea>().Add(*this); }

void PathAgent::OnDisable() {
  Stop();
  if (auto* area = engine().FindService<NavArea>()) area->Remove(*this);
}

void PathAgent::VisitFields(FieldVisitor& visitor) {
  visitor.Field("speed", speed_);
  visitor.Field("stoppingDistance", stoppingDistance_);
  SetSpeed(speed_);
  SetStoppingDistance(stoppingDistance_);
}

}  // namespace engine
