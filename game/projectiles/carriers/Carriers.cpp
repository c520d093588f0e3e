/*
 * Throws projectiles on ballistic arcs that act only where they come down. Init refuses an
 * unusable flight time, otherwise places the object, launches its body and sets up the landing;
 * for the two balls, UpdateManually keeps them turned along their body while flying is set. Their
 * landing step stops the physics, hides the sprite, and then either sets off an area hit or runs a
 * callback before the ball goes back to its pool. The egg has no such step: a coroutine waits out
 * its whole flight, calls back and returns it.
 */
#include "game/projectiles/carriers/Carriers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/units/UnitHooks.h"

namespace Bullet {

namespace {
// Seconds taken off the flight when the landing is scheduled: a 1 s throw lands at 0.95 s.
constexpr float kLandingLead = 0.05f;
constexpr float kMagicBallRest = 0.4f;

void TrailBehindBullets(engine::TrailRenderer* trail) {
  if (!trail) return;
  trail->SetSortingLayerID(SortingLayerConstants::BULLET);
  trail->SetSortingOrder(-1);
}

// Depth follows height at a tenth, whatever z came in: a landing at y = 5 gets z = 0.5.
engine::Vec3 OnGround(engine::Vec3 p) { return {p.x, p.y, p.y / 10}; }
}  // namespace

// The big magic ball.

void BigMagicBall::Awake() { TrailBehindBullets(myTrail.Get()); }

void BigMagicBall::Init(float timeFly, engine::Vec3 startPos, engine::Vec3 endPos_, float damage_, float region_,
                        DamageType type) {
  // Checked before anything is stored: a refused ball goes straight back to the pool with no
  // effect, sound or area hit.
  if (!IsUsableFlightTime(timeFly, "a big magic ball")) {
    PushBulletToPool();
    return;
  }
  transform().SetPosition(startPos);
  endPos = OnGround(endPos_);
  damage = damage_;
  region = region_;
  damageType = type;
  // Cleared after the move to startPos, so that no streak is drawn from where the ball last lay.
  if (auto* trail = myTrail.Get()) trail->Clear();
  // StopMotion of the previous throw left the sprite hidden and the body out of the simulation, so
  // both are switched on again here.
  if (auto* r = myRender.Get()) r->SetEnabled(true);
  flying = true;
  gameObject().SetActive(true);
  if (auto* body = myRigidbody.Get()) {
    body->SetSimulated(true);
    Launch(*body, startPos, endPos, timeFly);
  }
  Schedule(&BigMagicBall::StopMotion, timeFly - kLandingLead);
}

void BigMagicBall::UpdateManually() {
  if (!flying) return;
  if (auto* body = myRigidbody.Get()) TurnAlong(*body);
}

void BigMagicBall::StopMotion() {
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  if (auto* r = myRender.Get()) r->SetEnabled(false);
  flying = false;
  // Effect and area hit use the stored endPos, not the transform, because the body is stopped
  // slightly before its flight is over.
  ShowEffect(effectPrefab, endPos);
  if (AreaHooks::areaHit)
    AreaHooks::areaHit->Blast(damageCirclePrefab, endPos, damage, region, damageType, AttackType::AOE, shooter(),
                              nullptr, 0, 0);
  PlayRandomClip(engine(), sound);
  // The ball is already hidden and still, but it stays out of the pool for another 0.4 s and
  // cannot be thrown again until then.
  Schedule(&BigMagicBall::PushBullet, kMagicBallRest);
}

void BigMagicBall::PushBullet() { PushBulletToPool(); }

void BigMagicBall::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("effectPrefab", effectPrefab);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myRender", myRender);
  v.Field("myTrail", myTrail);
  VisitClips(v, "sound", sound);
  v.Field("damageCirclePrefab", damageCirclePrefab);
  v.Field("region", region);
}

// The parabolic ball.

void ParabolBallBullet::Awake() { TrailBehindBullets(myTrail.Get()); }

void ParabolBallBullet::Init(float timeFly, engine::Vec3 startPos, engine::Vec3 endPos_, LandingCallback onFinish) {
  // A refused flight drops the callback without calling it, so the caller gets no landing report.
  if (!IsUsableFlightTime(timeFly, "a parabolic ball")) {
    PushBulletToPool();
    return;
  }
  transform().SetPosition(startPos);
  endPos = OnGround(endPos_);
  if (auto* trail = myTrail.Get()) trail->Clear();
  if (auto* r = myRender.Get()) r->SetEnabled(true);
  flying = true;
  gameObject().SetActive(true);
  if (auto* body = myRigidbody.Get()) body->SetSimulated(true);
  onFlyFinish = std::move(onFinish);
  if (auto* body = myRigidbody.Get()) Launch(*body, startPos, endPos, timeFly);
  Schedule(&ParabolBallBullet::StopMotion, timeFly - kLandingLead);
}

void ParabolBallBullet::UpdateManually() {
  if (!flying) return;
  if (auto* body = myRigidbody.Get()) TurnAlong(*body);
}

void ParabolBallBullet::StopMotion() {
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  if (auto* r = myRender.Get()) r->SetEnabled(false);
  flying = false;
  // Must run before the push below, which empties the delegate.
  if (onFlyFinish) onFlyFinish();
  // Its steps end with the landing: back to the pool, so the next cast reuses it.
  PushBullet();
}

void ParabolBallBullet::PushBullet() { PushBulletToPool(); }

// Overridden so that any return through this virtual call, a refused Init included, lets go of the
// callback; an idle ball then holds no link to its last caller.
void ParabolBallBullet::PushBulletToPool() {
  onFlyFinish = LandingCallback();
  BaseBullet::PushBulletToPool();
}

void ParabolBallBullet::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myRender", myRender);
  v.Field("myTrail", myTrail);
}

// The spider egg.

void EggSpiderBullet::Init(float timeFly_, engine::Vec3 position, engine::Vec3 positionEnd, LandingCallback done) {
  // Stored before the flight time is checked, so a refused egg already holds the new callback; it
  // is not called, since Fly never starts.
  onComplete = std::move(done);
  transform().SetPosition(position);
  if (!IsUsableFlightTime(timeFly_, "a spider egg")) {
    PushBulletToPool();
    return;
  }
  timeFly = timeFly_;
  if (auto* body = myRigidbody.Get()) Launch(*body, positionEnd, timeFly);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  StartCoroutine(Fly());
}

engine::Routine EggSpiderBullet::Fly() {
  // Waits the full timeFly, without the 0.05 s lead the two balls use.
  co_await Wait::WaitUtils::Wait(timeFly);
  if (onComplete) onComplete();
  PushBulletToPool();
}

void EggSpiderBullet::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myAnim", myAnim);
}

}  // namespace Bullet
