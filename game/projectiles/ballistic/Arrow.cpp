/*
 * Takes an arrow from launch to its return to the pool. Both Init forms launch it and schedule
 * StopMotion, but only the one aimed at a unit lets it collide. A contact with the target then
 * ends the flight early and cancels the landing; otherwise the arrow lies on the ground before it
 * goes back. hasHit_ keeps a flight to one hit at most. DeadArrow and IgnoreAmorArrow replace only
 * the HitTarget step, SleepArrow the whole contact handler.
 */
#include "game/projectiles/ballistic/Arrow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"

namespace Bullet {

namespace {
constexpr float kLieTime = 2.0f;
constexpr float kDeadShotDamage = 1000000000.0f;
}  // namespace

void Arrow::Awake() {
  if (auto* trail = myTrail.Get()) trail->SetSortingLayerID(SortingLayerConstants::BULLET);
}

// Undoes the last landing, since the object is reused: layer, sprite, sorting layer and the
// switched-off body are set back. The caller must have set des before this, as Launch aims at it.
void Arrow::StartFlight(float timeFly) {
  if (auto* trail = myTrail.Get()) trail->Clear();
  gameObject().SetLayer(BulletLayers::kFlight);
  if (auto* r = myRender.Get()) {
    r->SetSortingLayerID(SortingLayerConstants::BULLET);
    r->SetSprite(flySprite.Get(engine().resources()));
  }
  if (auto* body = myRigidbody.Get()) {
    body->SetSimulated(true);
    Launch(*body, des, timeFly);
  }
  flying = true;
}

void Arrow::Init(float damage_, float timeFly, BaseUnit* shooter_, BaseUnit* target_) {
  if (!target_ || !IsUsableFlightTime(timeFly, "an arrow")) {
    PushBulletToPool();
    return;
  }
  damage = damage_;
  SetShooter(shooter_);
  SetTarget(target_);
  hasHit_ = false;
  aimedAtEnemy_ = IsEnemy(target_);
  des = (aimedAtEnemy_ ? target_->GetFuturePosition(timeFly) : target_->Position()) + target_->effectPoint;
  StartFlight(timeFly);
  // For a flight of 0.8 s the arrow can collide from 0.4 s, lands at 0.8 s and, on a miss, goes
  // back to the pool at 2.8 s.
  Schedule(&Arrow::AllowCollide, timeFly * 0.5f);
  Schedule(&Arrow::StopMotion, timeFly);
}

void Arrow::Init(float timeFly, engine::Vec3 position) {
  if (!IsUsableFlightTime(timeFly, "an arrow")) {
    PushBulletToPool();
    return;
  }
  // Never collidable: no target to hit.
  hasHit_ = true;
  des = position;
  StartFlight(timeFly);
  Schedule(&Arrow::StopMotion, timeFly);
}

void Arrow::UpdateManually() {
  if (!flying) return;
  if (auto* body = myRigidbody.Get()) TurnAlong(*body);
}

void Arrow::AllowCollide() {
  gameObject().SetLayer(aimedAtEnemy_ ? BulletLayers::kEnemyBody : BulletLayers::kAllyBody);
}

// Runs only if no hit cancelled it. The flight layer and the stopped body keep a unit that walks
// over the lying arrow from being hit.
void Arrow::StopMotion() {
  SetDepth(transform());
  gameObject().SetLayer(BulletLayers::kFlight);
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  if (auto* r = myRender.Get()) {
    r->SetSortingLayerID(SortingLayerConstants::UNIT);
    r->SetSprite(groundSprite.Get(engine().resources()));
  }
  flying = false;
  if (myEffectType == EFFECT_TYPE::ON_STOP || myEffectType == EFFECT_TYPE::BOTH)
    ShowEffect(impactEffect, transform().position());
  Schedule(&BaseBullet::PushBulletToPool, kLieTime);
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
  // One hit per flight: a second body collider of the target, or a contact
  // reported in the step the arrow went back, changes nothing.
  if (hasHit_ || IsInPool()) return;
  BaseUnit* aim = target();
  if (!aim || BodyUnit(other) != aim || aim->isDead) return;
  HitTarget(*aim);
  // BOTH still shows one effect per flight: here on a hit, or in StopMotion on a miss, because the
  // hit cancels that step.
  if (myEffectType == EFFECT_TYPE::ON_IMPACT || myEffectType == EFFECT_TYPE::BOTH) ShowImpactOn(*aim);
  EndAfterHit();
}

void Arrow::HitTarget(BaseUnit& aim) { HitThroughShooter(&aim, damage, DamageType::PHYSICS, AttackType::RANGED); }

void Arrow::ShowImpactOn(BaseUnit& aim) { ShowEffect(impactEffect, aim.Position() + aim.effectPoint); }

// The cancel drops the StopMotion that Init scheduled, so the landing and its delayed return do
// not follow a hit.
void Arrow::EndAfterHit() {
  hasHit_ = true;
  CancelSteps();
  PushBulletToPool();
}

void Arrow::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myRender", myRender);
  v.Field("myTrail", myTrail);
  flySprite.VisitField(v, "flySprite");
  groundSprite.VisitField(v, "groundSprite");
  v.Field("impactEffect", impactEffect);
  v.Field("myEffectType", myEffectType);
}

// Bosses take the base hit with the arrow's own damage; for the rest that damage is not used and
// kDeadShotDamage goes in as DIRECT.
void DeadArrow::HitTarget(BaseUnit& aim) {
  if (aim.HasType(UnitType::BOSS)) {
    Arrow::HitTarget(aim);
    return;
  }
  HitThroughShooter(&aim, kDeadShotDamage, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME);
  ShowText(TEXT_TYPE::HEADSHOT, aim.Position() + aim.effectHeadPoint);
}

void IgnoreAmorArrow::HitTarget(BaseUnit& aim) {
  HitThroughShooter(&aim, damage, DamageType::DIRECT, AttackType::RANGED);
}

void SleepArrow::OnTriggerEnter2D(engine::Collider2D& other) {
  if (hasHit_ || IsInPool()) return;
  BaseUnit* aim = target();
  if (!aim || BodyUnit(other) != aim) return;  // the chain drops hits on the dead
  HitThroughShooter(aim, damage, DamageType::PHYSICS, AttackType::RANGED);
  hasHit_ = true;
  CancelSteps();
  StartCoroutine(SleepNextFrame());
}

engine::Routine SleepArrow::SleepNextFrame() {
  co_await engine::NextFrame{};
  // Read again after the frame, as the hit may have killed the target; without a living one no
  // sleep is given, but the arrow still returns.
  BaseUnit* aim = target();
  if (aim && !aim->isDead) {
    if (auto* stun = TakeEffect<DynamicEffect>(EffectIdConstants::SLEEP)) {
      stun->SetPosition(aim->Position());
      stun->SetTime(sleepTime);
      stun->SetTarget(aim);
      stun->Init();
    }
    if (myEffectType == EFFECT_TYPE::ON_IMPACT || myEffectType == EFFECT_TYPE::BOTH) ShowImpactOn(*aim);
  }
  PushBulletToPool();
}

void SleepArrow::VisitFields(engine::FieldVisitor& v) {
  Arrow::VisitFields(v);
  v.Field("sleepTime", sleepTime);
}

}  // namespace Bullet
