/*
 * Throws an axe, a snowball and a fire ball, each launched by its own Init and carried on by
 * scheduled steps until it returns to the pool. The axe and the snowball do their damage on
 * contact with their target, with hasHit_ allowing one hit per flight; the fire ball does its
 * damage in StopMotion instead. A hit ends the axe's flight by cancelling its steps, while the
 * snowball keeps flying and leaves the return to StopMotion.
 */
#include "game/projectiles/ballistic/ThrownBullets.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/config/names/GameConstants.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"

namespace Bullet {

namespace {
constexpr float kLieTime = 2.0f;
constexpr float kFireBallFade = 0.5f;

// Order -1 puts the trail behind what is drawn at order 0 or above in the bullets' layer.
void TrailOnBullets(engine::TrailRenderer* trail) {
  if (!trail) return;
  trail->SetSortingLayerID(SortingLayerConstants::BULLET);
  trail->SetSortingOrder(-1);
}
}  // namespace

// The axe.

void FlyingAxe::Awake() { TrailOnBullets(myTrail.Get()); }

void FlyingAxe::Init(float damage_, float timeFly_, BaseUnit* shooter_, BaseUnit* target_) {
  if (!target_ || !IsUsableFlightTime(timeFly_, "a flying axe")) {
    PushBulletToPool();
    return;
  }
  damage = damage_;
  // Kept in the field because AllowCollide needs it to schedule the second half of the flight.
  timeFly = timeFly_;
  SetShooter(shooter_);
  SetTarget(target_);
  hasHit_ = false;
  aimedAtEnemy_ = IsEnemy(target_);
  if (auto* trail = myTrail.Get()) trail->Clear();
  gameObject().SetLayer(BulletLayers::kFlight);
  if (auto* r = myRender.Get()) r->SetSortingLayerID(SortingLayerConstants::BULLET);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  des = (aimedAtEnemy_ ? target_->GetFuturePosition(timeFly) : target_->Position()) + target_->effectPoint;
  if (auto* body = myRigidbody.Get()) {
    body->SetSimulated(true);
    Launch(*body, des, timeFly);
  }
  Schedule(&FlyingAxe::AllowCollide, timeFly * 0.5f);
}

// The steps are chained, not both set in Init: a 1 s flight collides from 0.5 s, this step then
// schedules the landing for 1 s, and a missed axe goes back at 3 s.
void FlyingAxe::AllowCollide() {
  gameObject().SetLayer(aimedAtEnemy_ ? BulletLayers::kEnemyBody : BulletLayers::kAllyBody);
  Schedule(&FlyingAxe::StopMotion, timeFly * 0.5f);
}

void FlyingAxe::StopMotion() {
  SetDepth(transform());
  gameObject().SetLayer(BulletLayers::kFlight);
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  if (auto* r = myRender.Get()) r->SetSortingLayerID(SortingLayerConstants::UNIT);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("attack");
  Schedule(&BaseBullet::PushBulletToPool, kLieTime);
}

void FlyingAxe::OnTriggerEnter2D(engine::Collider2D& other) {
  if (hasHit_ || IsInPool()) return;
  BaseUnit* aim = target();
  if (!aim || BodyUnit(other) != aim || aim->isDead) return;
  HitThroughShooter(aim, damage, DamageType::PHYSICS, AttackType::RANGED);
  ShowEffect(impactEffect, aim->Position() + aim->effectPoint);
  hasHit_ = true;
  // Drops the pending StopMotion, which would otherwise lay down an axe that has already gone
  // back.
  CancelSteps();
  PushBulletToPool();
}

void FlyingAxe::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myAnim", myAnim);
  v.Field("myRender", myRender);
  v.Field("myTrail", myTrail);
  v.Field("impactEffect", impactEffect);
}

// The snowball.

void SnowBall::Init(float damage_, bool isFreeze_, float freezeTime_, float timeFly, BaseUnit* shooter_,
                    BaseUnit* target_) {
  if (!target_ || !IsUsableFlightTime(timeFly, "a snowball")) {
    PushBulletToPool();
    return;
  }
  damage = damage_;
  isFreeze = isFreeze_;
  freezeTime = freezeTime_;
  SetShooter(shooter_);
  SetTarget(target_);
  // Remembered here because the shooter may be gone by the time of contact: only a ball thrown
  // without one skips the damage, though it can still freeze.
  hadShooter_ = shooter_ != nullptr;
  hasHit_ = false;
  if (auto* body = myRigidbody.Get()) Launch(*body, target_->GetFuturePosition(timeFly) + target_->effectPoint, timeFly);
  Schedule(&SnowBall::StopMotion, timeFly);
}

// Also runs after a hit, as the contact handler cancels nothing; it returns the ball in both
// cases.
void SnowBall::StopMotion() {
  ShowEffect(EffectIdConstants::SNOW_BALL, transform().position());
  PushBulletToPool();
}

void SnowBall::OnTriggerEnter2D(engine::Collider2D& other) {
  if (hasHit_ || IsInPool()) return;
  BaseUnit* aim = target();
  if (!aim || BodyUnit(other) != aim) return;
  hasHit_ = true;  // it flies on, but hits once
  if (hadShooter_) HitThroughShooter(aim, damage, DamageType::PHYSICS, AttackType::RANGED);
  // Asked again after the damage, which may have killed the target: a dead or lost one is not
  // frozen and gets the impact sound.
  aim = target();
  if (!isFreeze || !aim || aim->isDead) {
    PlayRandomClip(engine(), impactSound);
    return;
  }
  if (auto* freeze = TakeEffect<DynamicEffect>(EffectIdConstants::FROZEN)) {
    freeze->SetPosition(aim->Position());
    freeze->SetTime(freezeTime);
    freeze->SetTarget(aim);
    freeze->Init();
  }
  PlayClip(engine(), freezeSound);
}

void SnowBall::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myRigidbody", myRigidbody);
  VisitClips(v, "impactSound", impactSound);
  freezeSound.VisitField(v, "freezeSound");
}

// The fire ball.

void FireBall::Awake() { TrailOnBullets(myTrail.Get()); }

void FireBall::Init(float damage_, float timeFly, BaseUnit* shooter_, BaseUnit* target_) {
  if (!target_ || !IsUsableFlightTime(timeFly, "a fire ball")) {
    PushBulletToPool();
    return;
  }
  damage = damage_;
  SetShooter(shooter_);
  SetTarget(target_);
  if (auto* trail = myTrail.Get()) trail->Clear();
  flying = true;
  // StopMotion hid the sprite and stopped the body at the last landing, so both are switched on
  // again.
  if (auto* r = myRender.Get()) r->SetEnabled(true);
  if (auto* body = myRigidbody.Get()) {
    body->SetSimulated(true);
    Launch(*body, target_->GetFuturePosition(timeFly) + target_->effectPoint, timeFly);
  }
  Schedule(&FireBall::StopMotion, timeFly);
}

void FireBall::UpdateManually() {
  if (!flying) return;
  if (auto* body = myRigidbody.Get()) TurnAlong(*body);
}

// The damage needs no contact: the target is looked up now and hit however far it has moved from
// the landing point. The sprite is hidden at once but the trail is not, and the object stays 0.5 s
// more before it returns.
void FireBall::StopMotion() {
  flying = false;
  ShowEffect(myEffect, transform().position());
  if (auto* r = myRender.Get()) r->SetEnabled(false);
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  HitThroughShooter(target(), damage, DamageType::MAGIC, AttackType::RANGED);
  Schedule(&BaseBullet::PushBulletToPool, kFireBallFade);
}

void FireBall::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myEffect", myEffect);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myTrail", myTrail);
  v.Field("myRender", myRender);
  v.Field("speed", speed);
}

}  // namespace Bullet
