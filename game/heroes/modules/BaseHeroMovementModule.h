// Moves a hero to a point, in a straight line at its speed or through the
// path agent, and reports the arrival once. Holds the rally and next points,
// the facing, the map limits, and the flags and timer of the hero's resting.
// Player orders and walks toward a skill point use the agent; automatic
// moves (back to the rally point, to an enemy, after a stun) go straight.
// Special movers (fly, teleport, jump) derive from it; the virtual operations
// come in a fixed order: keep it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/heroes/base/HeroTypes.h"

class BaseHero;
namespace engine {
class PathAgent;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
namespace Gameplay {
class HeroButton;
}

class BaseHeroMovementModule : public engine::ComponentT<BaseHeroMovementModule> {
 public:
  using MoveCallback = std::function<void(engine::Vec3)>;

  engine::Handle<engine::PathAgent> agent;
  engine::Handle<engine::Rigidbody2D> myRigi;
  engine::Handle<BaseHero> myHero;
  engine::Handle<engine::SpriteRenderer> myRenderer;
  engine::Handle<Gameplay::HeroButton> btnHeroUI;
  MoveType moveType = MoveType::NORMAL;
  HeroMoveType heroMoveType = HeroMoveType::NOT_AI;
  engine::Vec3 direction{};
  engine::Vec3 NextPoint{};
  engine::Vec3 RallyPoint{};
  float MoveSpeed = 0;
  bool CanControl = true;
  float timeRallyCurrent = 0;
  bool CheckMoveBack = true;
  bool MoveReady = false;
  bool IsMove = false;
  float timeMove = 0;
  float LimitMoveFast = 0;
  float LimitWidth = 0, LimitHeight = 0;

  BaseHeroMovementModule() = default;
  // A copy keeps the settings; the running move and its callback stay behind.
  BaseHeroMovementModule(const BaseHeroMovementModule& other);

  // ---- virtual operations, in slot order ----
  void Awake() override;
  void Update() override;
  virtual void Move(engine::Vec3 position, float moveSpeed, HeroMoveType kind, MoveCallback onMoveComplete);
  virtual void MoveComplete(engine::Vec3 position);

  void StopMove();
  void StopMoveIgnoreCallback();
  void MoveNotAI(engine::Vec3 position);
  void MoveAI(engine::Vec3 position);
  void UpdateDirection(engine::Vec3 position);
  void SetDirection(engine::Vec3 value);
  bool IsFlip() const;
  bool CheckCanMove() const;
  bool CheckCanMoveBack() const;
  bool CheckLimitPositionMap(engine::Vec3 position) const;
  // Where a player's order ends up: the nearest point of the map's walkable
  // region (the point itself without one, or when it cannot be resolved).
  engine::Vec3 WalkablePoint(engine::Vec3 position) const;
  void SetRallyPoint(engine::Vec3 p);
  void SetNextPoint(engine::Vec3 p);
  void SetLimitMap(float width, float height) {
    LimitWidth = width;
    LimitHeight = height;
  }
  bool HasMoveCallback() const { return static_cast<bool>(onMoveComplete); }

  // The agent events.
  void OnDestinationInvalid();
  void OnDestinationReached();
  void OnPathPointReached(engine::Vec2 point);
  void OnNavigationStarted();

  void VisitFields(engine::FieldVisitor& visitor) override;

  // Depth: a battle point is drawn by its height.
  static engine::Vec3 WithDepth(engine::Vec3 p) { return {p.x, p.y, p.y / 10}; }

 protected:
  engine::Vec3 HeroPosition() const;
  void PlaceHero(engine::Vec3 position);
  void SetSortingUnit();

 private:
  MoveCallback onMoveComplete;
  uint64_t moveSerial_ = 0;
  bool zeroMovePending_ = false;  // a straight move without a positive time  // tells a callback's own move from one it started
};
