/*
 * Runs the common area hit from arming to return, and builds the magic mark's blast out of it.
 * Init stores the hit and starts DelayedWindow, which opens the trigger after the delay; contacts
 * then do the damage, and the routine ends in PushBulletToPool, where the completion callback
 * runs. Blast takes a circle from the bullet pool and arms it without callbacks.
 */
#include "game/projectiles/areas/DamageCircle.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/enemies/BaseFlyEnemy.h"

namespace Bullet {

// The handle is taken by value because the routine outlives the call that starts it. The area is
// held by reference, so it must exist until the routine ends or is stopped.
engine::Routine DelayedWindow(BaseBullet& area, engine::Handle<engine::CircleCollider2D> circle, float delay,
                              float window) {
  co_await Wait::WaitUtils::Wait(delay);
  if (auto* c = circle.Get()) c->SetEnabled(true);
  co_await Wait::WaitUtils::Wait(window);
  // A virtual call, so each kind of circle drops its own callbacks on the way back.
  area.PushBulletToPool();
}

void DamageCircle::Init(float amount, float region, DamageType dtype, AttackType atype, engine::Vec3 position,
                        BaseUnit* by, BaseUnit* aimedAt, UnitCallback perVictim, float timeDelay, bool mayCrit,
                        DoneCallback done) {
  damage = amount;
  if (auto* c = myCircle.Get()) c->SetRadius(region);
  SetShooter(by);
  SetTarget(aimedAt);
  damageType = dtype;
  attackType = atype;
  transform().SetPosition(position);
  callback = std::move(perVictim);
  canCrit = mayCrit;
  onComplete = std::move(done);
  // Dormant through the delay: it meets nothing until the routine switches it on.
  if (auto* c = myCircle.Get()) c->SetEnabled(false);
  gameObject().SetActive(true);
  StartCoroutine(DelayedWindow(*this, myCircle, timeDelay, kWindow));
}

void DamageCircle::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* victim = AnyUnit(other);
  if (!victim || victim->isDead) return;
  // With no shooter left to roll for it, a hit that could be critical still lands, as a plain one.
  if (canCrit && shooter())
    HitThroughShooter(victim, damage, damageType, attackType);
  else
    HitStraight(victim, damage, damageType, attackType);
  if (callback) callback(victim);
}

void DamageCircle::PushBulletToPool() {
  // A second return in the same life stops here, so it can't touch the callbacks or enter the pool
  // twice.
  if (IsInPool()) return;
  callback = nullptr;
  // Taken out first: what it does may arm another circle, or this one again.
  DoneCallback done = std::exchange(onComplete, nullptr);
  if (done) done();
  BaseBullet::PushBulletToPool();
}

void DamageCircle::InitExplodeEffect(float time, float region, BaseUnit* aimedAt) {
  effectTime = time;
  // The time is stored even when there is nothing to show; a negative effect id means no
  // explosion.
  if (explodeEffect < 0 || !aimedAt) return;
  auto* effect = TakeEffect<BaseEffect>(explodeEffect);
  if (!effect) return;
  engine::Vec3 position = aimedAt->Position();
  // A flying enemy blows up where its body is drawn, above its shadow.
  if (auto* fly = dynamic_cast<BaseFlyEnemy*>(aimedAt))
    if (auto* body = fly->bofyTf.Get()) position = body->transform().position();
  effect->SetPosition(position);
  // The region serves directly as the scale: 3 gives scale 3. It is written only when it differs
  // from what the pooled effect already has.
  if (effect->transform().localScale().x != region) effect->transform().SetLocalScale(region);
  effect->liveTime = effectTime;
  effect->Init();
}

void DamageCircle::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myCircle", myCircle);
  v.Field("explodeEffect", explodeEffect);
  v.Field("effectTime", effectTime);
}

void CircleAreaHit::Blast(int damageEffect, engine::Vec3 position, float damage, float region, DamageType damageType,
                          AttackType attackType, BaseUnit* shooter, BaseUnit* target, float delay,
                          float timeExplode) {
  if (!BulletSpawner::Instance) return;
  auto* circle = BulletSpawner::Instance->GetBullet<DamageCircle>(damageEffect);
  if (!circle) return;  // the pool logged why
  // With canCrit false the hits go straight to the victims, even though a shooter is given.
  circle->Init(damage, region, damageType, attackType, position, shooter, target, nullptr, delay, false, nullptr);
  // The explosion starts now, while the damage still waits for its delay.
  circle->InitExplodeEffect(timeExplode, region, target);
}

}  // namespace Bullet
