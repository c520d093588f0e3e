/*
 * Moves a hero in one of two ways that share one arrival callback. A straight move is driven by
 * Update, which advances the hero and counts timeMove down; an agent walk is driven by the path
 * agent, whose events fix depth and facing and report the arrival. Both end in MoveComplete, and
 * an agent walk that cannot start or loses its destination turns into a straight move to
 * NextPoint. Positions written here carry y / 10 as depth, so lengths are measured in three
 * dimensions.
 */
#include "game/heroes/modules/BaseHeroMovementModule.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/hud/HeroButton.h"
#include "game/heroes/base/BaseHero.h"

namespace {
// Depth counts in the length: 10 up also means 1 in z, so about 10.05. Travel time and direction
// both use this length, which is why a straight move still covers the right x and y.
float Distance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

// Members are copied by hand, so a new setting must be added to this list or copies start with its
// default.
BaseHeroMovementModule::BaseHeroMovementModule(const BaseHeroMovementModule& other)
    : engine::ComponentT<BaseHeroMovementModule>(other),
      agent(other.agent),
      myRigi(other.myRigi),
      myHero(other.myHero),
      myRenderer(other.myRenderer),
      moveType(other.moveType),
      heroMoveType(other.heroMoveType),
      direction(other.direction),
      NextPoint(other.NextPoint),
      RallyPoint(other.RallyPoint),
      MoveSpeed(other.MoveSpeed),
      CanControl(other.CanControl),
      CheckMoveBack(other.CheckMoveBack),
      LimitMoveFast(other.LimitMoveFast),
      LimitWidth(other.LimitWidth),
      LimitHeight(other.LimitHeight) {}

// Needs the agent handle set beforehand; without an agent no events are hooked up and MoveAI falls
// back to the straight line.
void BaseHeroMovementModule::Awake() {
  engine::PathAgent* a = agent.Get();
  if (!a) return;
  a->SetOnDestinationInvalid([this] { OnDestinationInvalid(); });
  a->SetOnDestinationReached([this] { OnDestinationReached(); });
  a->SetOnPointReached([this](engine::Vec2 p) { OnPathPointReached(p); });
  a->SetOnNavigationStarted([this] { OnNavigationStarted(); });
}

engine::Vec3 BaseHeroMovementModule::HeroPosition() const { return transform().position(); }

void BaseHeroMovementModule::PlaceHero(engine::Vec3 position) { transform().SetPosition(position); }

void BaseHeroMovementModule::SetSortingUnit() {
  if (auto* r = myRenderer.Get()) r->SetSortingLayerName("unit");
}

// Speed, target and callback are stored before the move starts because both movers and the agent
// events read them. The callback of a move still running is replaced without being called. The new
// serial lets MoveComplete notice that a callback has started another move.
void BaseHeroMovementModule::Move(engine::Vec3 p, float speed, HeroMoveType kind, MoveCallback onComplete) {
  p = WithDepth(p);
  MoveSpeed = speed;
  NextPoint = p;
  onMoveComplete = std::move(onComplete);
  ++moveSerial_;
  if (kind == HeroMoveType::AI)
    MoveAI(p);
  else
    MoveNotAI(p);
  IsMove = true;
}

void BaseHeroMovementModule::MoveNotAI(engine::Vec3 p) {
  moveType = MoveType::NORMAL;
  heroMoveType = HeroMoveType::NOT_AI;
  // The agent is halted first, or it would keep steering the hero while Update moves it too.
  if (auto* a = agent.Get()) {
    a->Stop();
    a->SetSpeed(0);
  }
  SetSortingUnit();
  // Six units at speed 3 take 2 seconds. A speed of 0 gives infinity or NaN, which the next check
  // catches.
  timeMove = Distance(HeroPosition(), p) / MoveSpeed;
  // A move of no length or speed would never count down: it ends on its next frame.
  zeroMovePending_ = !std::isfinite(timeMove) || timeMove <= 0;
  if (zeroMovePending_) timeMove = 0;
  UpdateDirection(p);
}

void BaseHeroMovementModule::MoveAI(engine::Vec3 p) {
  moveType = MoveType::NORMAL;
  heroMoveType = HeroMoveType::AI;
  engine::PathAgent* a = agent.Get();
  // Written as a negated comparison so that a NaN speed is refused as well as 0 and below.
  if (!a || !a->gameObject().activeInHierarchy() || !(MoveSpeed > 0)) {
    MoveNotAI(p);  // no agent to walk with: the straight line
    return;
  }
  zeroMovePending_ = false;
  a->Stop();
  a->SetSpeed(MoveSpeed);
  SetSortingUnit();
  timeMove = Distance(HeroPosition(), p) / MoveSpeed;
  UpdateDirection(p);
  if (!a->SetDestination({p.x, p.y})) MoveNotAI(p);
}

void BaseHeroMovementModule::Update() {
  if (heroMoveType == HeroMoveType::AI) {
    // During an agent walk timeMove is a flag, not a clock: any positive value becomes 1 and stays
    // there until an arrival or a stop sets it to 0.
    if (timeMove > 0) timeMove = 1;
    return;
  }
  // A stunned or dead hero's straight move is frozen, not cancelled: the timer stands still and
  // the move goes on afterwards.
  if ((timeMove <= 0 && !zeroMovePending_) || !CheckCanMove()) return;
  if (zeroMovePending_) {
    zeroMovePending_ = false;
    PlaceHero(NextPoint);
  } else {
    const float dt = engine().time().deltaTime();
    engine::Vec3 p = HeroPosition();
    p.x += direction.x * dt * MoveSpeed;
    p.y += direction.y * dt * MoveSpeed;
    PlaceHero(WithDepth(p));
    timeMove -= dt;
    if (timeMove > 0) return;
  }
  // Cleared before the callback, which may start a new move and set it again.
  IsMove = false;
  MoveComplete(HeroPosition());
}

void BaseHeroMovementModule::MoveComplete(engine::Vec3 position) {
  SetSortingUnit();
  if (!onMoveComplete) return;
  const uint64_t serial = moveSerial_;
  // Calling the member directly would destroy the function while it runs if the callback replaced
  // it. The serial check then keeps the new move's callback from being wiped.
  MoveCallback callback = onMoveComplete;  // it may start a new move and replace it
  callback(position);
  if (serial == moveSerial_) onMoveComplete = nullptr;
}

// A stop counts as an arrival: a waiting callback is called with the place where the hero stands.
// Use StopMoveIgnoreCallback to end a move silently.
void BaseHeroMovementModule::StopMove() {
  if (auto* a = agent.Get()) a->Stop();
  timeMove = 0;
  zeroMovePending_ = false;
  MoveComplete(HeroPosition());
}

void BaseHeroMovementModule::StopMoveIgnoreCallback() {
  // Must come first, since StopMove would otherwise call it.
  onMoveComplete = nullptr;
  StopMove();
}

// Goes around Move on purpose of the serial and callback, so the original order is still reported
// when the straight line ends.
void BaseHeroMovementModule::OnDestinationInvalid() { MoveNotAI(NextPoint); }

void BaseHeroMovementModule::OnDestinationReached() {
  timeMove = 0;
  MoveComplete(HeroPosition());
}

void BaseHeroMovementModule::OnPathPointReached(engine::Vec2) {
  PlaceHero(WithDepth(HeroPosition()));
  if (auto* a = agent.Get()) {
    const engine::Vec2 next = a->steeringTarget();
    UpdateDirection({next.x, next.y, next.y / 10});
  }
}

void BaseHeroMovementModule::OnNavigationStarted() {
  PlaceHero(WithDepth(HeroPosition()));
  UpdateDirection(NextPoint);
}

void BaseHeroMovementModule::UpdateDirection(engine::Vec3 p) {
  const engine::Vec3 from = HeroPosition();
  const float d = Distance(from, p);
  engine::Vec3 v{p.x - from.x, p.y - from.y, p.z - from.z};
  // A hero already on the point gets a zero direction instead of a division by 0; SetDirection
  // then flips the sprite, as 0 passes its test.
  if (d > 0) v = {v.x / d, v.y / d, v.z / d};
  else v = {0, 0, 0};
  SetDirection(v);
}

void BaseHeroMovementModule::SetDirection(engine::Vec3 value) {
  direction = value;
  if (auto* r = myRenderer.Get()) r->SetFlipX(direction.x >= 0);
}

bool BaseHeroMovementModule::IsFlip() const {
  auto* r = myRenderer.Get();
  return r && r->flipX();
}

bool BaseHeroMovementModule::CheckCanMove() const {
  const BaseHero* hero = myHero.Get();
  return !hero || (!hero->isStun() && !hero->isDead);
}

bool BaseHeroMovementModule::CheckCanMoveBack() const {
  return Distance(HeroPosition(), RallyPoint) >= 0.3f && !MoveReady;
}

// True means outside. Limits reach both ways from the origin, so a width of 8 allows x from -8 to
// 8; a 0 in either limit turns the test off.
bool BaseHeroMovementModule::CheckLimitPositionMap(engine::Vec3 p) const {
  if (LimitWidth == 0 || LimitHeight == 0) return false;
  return std::fabs(p.x) > LimitWidth || std::fabs(p.y) > LimitHeight;
}

engine::Vec3 BaseHeroMovementModule::WalkablePoint(engine::Vec3 p) const {
  const engine::NavArea* area = engine().FindService<engine::NavArea>();
  engine::Vec2 resolved;
  if (!area || !area->hasWalkableRegion() || !area->ResolveDestination({p.x, p.y}, resolved)) return p;
  return WithDepth({resolved.x, resolved.y, p.z});
}

void BaseHeroMovementModule::SetRallyPoint(engine::Vec3 p) { RallyPoint = WithDepth(p); }

void BaseHeroMovementModule::SetNextPoint(engine::Vec3 p) { NextPoint = WithDepth(p); }

void BaseHeroMovementModule::VisitFields(engine::FieldVisitor& v) {
  v.Field("agent", agent);
  v.Field("myRigi", myRigi);
  v.Field("myHero", myHero);
  v.Field("myRenderer", myRenderer);
  v.Field("LimitMoveFast", LimitMoveFast);
}
