// Walks its object to a destination along the NavArea's walkable region at a
// steady speed (no acceleration), on scaled time; z is left as it is.
//
// SetDestination finds the path at once (hasPath, corners and
// remainingDistance are known on return); the events come from the agent's
// frame step: navigation started on the first step of a new path, point
// reached for each corner of the path on the way, destination reached when
// the remaining distance is within stoppingDistance (the agent then has no
// path), destination invalid on the step after a refused SetDestination.
// A callback may start a new path or stop; the old path's step ends there.
//
// Stop() ends the navigation (no event). SetStopped(true) holds the agent on
// its path without moving; Resume() or a new destination lets it go on.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Vector.h"

namespace engine {

class NavArea;

class PathAgent final : public ComponentT<PathAgent> {
 public:
  PathAgent() = default;
  // A copy has the settings only: no path and no listeners (they belong to
  // the agent they were given to).
  PathAgent(const PathAgent&) = default;

  // False when the destination is invalid (see NavArea) or the agent is not
  // active and enabled (logged; no event then). The old path is dropped
  // either way.
  bool SetDestination(Vec2 point);
  void Stop();
  bool isStopped() const { return run_.held; }
  void SetStopped(bool stopped);
  void Resume() { SetStopped(false); }

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance > 0 ? distance : 0; }

  bool hasPath() const { return !run_.corners.empty(); }
  // True between SetDestination and the step that reports the start.
  bool pathPending() const { return run_.startPending; }
  // The walkable point the agent goes to (the wanted one, or its nearest walkable point).
  Vec2 destination() const { return run_.destination; }
  // Along the rest of the path; 0 without a path.
  float remainingDistance() const;
  // The corner it heads for now (its own position without a path).
  Vec2 steeringTarget() const;
  // The corners still ahead, the last being the destination.
  const std::vector<Vec2>& corners() const { return run_.corners; }
  size_t nextCorner() const { return run_.next; }
  // World units per second during the last step.
  Vec2 velocity() const { return run_.velocity; }

  void SetOnNavigationStarted(std::function<void()> callback) { run_.events.started = std::move(callback); }
  void SetOnPointReached(std::function<void(Vec2 point)> callback) { run_.events.pointReached = std::move(callback); }
  void SetOnDestinationReached(std::function<void()> callback) { run_.events.reached = std::move(callback); }
  void SetOnDestinationInvalid(std::function<void()> callback) { run_.events.invalid = std::move(callback); }

  void OnEnable() override;
  void OnDisable() override;
  // "speed", "stoppingDistance".
  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class NavArea;
  void Step(float dt);
  void Arrive();
  struct Events {
    std::function<void()> started;
    std::function<void(Vec2)> pointReached;
    std::function<void()> reached;
    std::function<void()> invalid;
  };

  float speed_ = 3.5f;
  float stoppingDistance_ = 0;
  // Runtime state: a copy starts without it.
  struct Run {
    Events events;
    std::vector<Vec2> corners;
    size_t next = 0;
    Vec2 destination;
    Vec2 velocity;
    bool held = false;
    bool startPending = false;
    bool invalidPending = false;
    uint32_t generation = 0;  // bumped by every new path or stop
    int32_t listIndex = -1;
  };
  FreshOnCopy<Run> run_;
};

}  // namespace engine
