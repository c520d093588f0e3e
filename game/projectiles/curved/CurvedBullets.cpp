/*
 * Moves bullets along Bezier curves without physics, one step per UpdateManually. Init calls Begin
 * before building the curve, because Begin records the start point from which the control points
 * are laid out; it then fixes the end point and the number of steps. Each update asks the
 * subclass's PointAt for the place at count / numOfStep, and when count reaches numOfStep
 * OnFinishMoving takes over. There one subclass hits its target through the shooter, while the
 * other heals the shooter.
 */
#include "game/projectiles/curved/CurvedBullets.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/projectiles/curved/Bezier.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/EffectSpawner.h"

namespace Bullet {

void CurvedBullet::Awake() {
  if (auto* t = trail.Get()) t->SetSortingLayerID(SortingLayerConstants::BULLET);
}

int CurvedBullet::StepsFor(float time) {
  float step = TimeManager::GetDeltaTime();
  if (!(step > 0)) {
    engine::Engine* e = GameEngine::TryGet();
    const int rate = e && e->app().targetFrameRate > 0 ? e->app().targetFrameRate : 60;
    step = 1.0f / static_cast<float>(rate);
  }
  // Rounds down and adds one: 0.5 s at a step of 0.03 s is 16.67, which gives 17 steps.
  const float steps = std::floor(time / step) + 1;
  // A NaN, negative or huge result falls back to 1, which keeps the cast defined and the division
  // by numOfStep away from zero.
  return steps >= 1 && steps < 1e6f ? static_cast<int>(steps) : 1;
}

void CurvedBullet::Begin(float damage_, int side_, BaseUnit* shooter_) {
  if (auto* t = trail.Get()) t->Clear();
  damage = damage_;
  side = side_;
  SetShooter(shooter_);
  if (auto* r = myRenderer.Get()) r->SetEnabled(true);
  // Read from the transform, so the bullet must already stand at its fire point when Init runs.
  originPosition = transform().position();
  count = 0;
}

// With 17 steps, t runs from 0/17 to 17/17 over 18 calls; the first leaves the bullet in place and
// the last finishes the flight.
void CurvedBullet::UpdateManually() {
  // The curve is taken afresh from where the bullet is: t = 1 puts it on the end point.
  transform().SetPosition(PointAt(static_cast<float>(count) / static_cast<float>(numOfStep)));
  if (count >= numOfStep) {
    OnFinishMoving();
    return;
  }
  ++count;
}

void CurvedBullet::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("trail", trail);
  v.Field("myRenderer", myRenderer);
  v.Field("curveMagnitude", curveMagnitude);
  v.Field("explodeEffect", explodeEffect);
}

void LightBall::Init(float damage_, int side_, BaseUnit* shooter_, BaseUnit* target_) {
  if (!target_) {
    PushBulletToPool();
    return;
  }
  Begin(damage_, side_, shooter_);
  SetTarget(target_);
  const engine::Vec3 aim = target_->Position() + target_->effectPoint;
  const engine::Vec3 d = aim - originPosition;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // At speed 6, a target 3 units away takes 0.5 s; one 9 units away would take 1.5 s and is cut to
  // 1 s. A speed of zero or less also gives 1 s.
  timeFly = speed > 0 && distance / speed < 1 ? distance / speed : 1;
  // The end point is the predicted place, while the control points below are laid off the line to
  // where the target stands now.
  lastTargetPosition = target_->GetFuturePosition(timeFly) + target_->effectPoint;
  // From (0, 0) to a target at (4, 0) with side 1 and magnitude 0.5, the control points are (1, 2)
  // and (3, -2), which makes the S; side -1 mirrors it.
  tempPoint = originPosition + d * 0.25f + Turned(d, side) * curveMagnitude;
  tempPoint1 = originPosition + d * 0.75f + Turned(d, -side) * curveMagnitude;
  numOfStep = StepsFor(timeFly);
}

engine::Vec3 LightBall::PointAt(float t) const {
  return Bezier::GetPoint(transform().position(), tempPoint, tempPoint1, lastTargetPosition, t);
}

void LightBall::OnFinishMoving() {
  HitThroughShooter(target(), damage, DamageType::MAGIC, AttackType::RANGED);
  PushBullet();
}

void LightBall::PushBullet() {
  if (SoundManager::Instance) SoundManager::Instance->PlayMageImpact();
  // Shown where the bullet ended, which can lie apart from the target if it did not move as
  // predicted.
  ShowEffect(explodeEffect, transform().position());
  PushBulletToPool();
}

void LightBall::VisitFields(engine::FieldVisitor& v) {
  CurvedBullet::VisitFields(v);
  v.Field("speed", speed);
}

void RangedLifeSteal::Init(float damage_, int side_, BaseUnit* shooter_, engine::Vec3 des_) {
  Begin(damage_, side_, shooter_);
  des = des_;
  timeFly = kFlightTime;
  const engine::Vec3 d = des - originPosition;
  // A single control point beside the middle gives a plain bow: from (0, 0) to (4, 0) with side 1
  // and magnitude 0.5 it is (2, 2).
  tempPoint = originPosition + d * 0.5f + Turned(d, side) * curveMagnitude;
  numOfStep = StepsFor(timeFly);
}

engine::Vec3 RangedLifeSteal::PointAt(float t) const {
  return Bezier::GetPoint(transform().position(), tempPoint, des, t);
}

void RangedLifeSteal::OnFinishMoving() {
  // The heal is an attack with negative damage: a drain of 20 arrives as -20.
  BaseUnit* drinker = shooter();
  // A shaman in another life, or dead, is healed by nobody.
  if (drinker && !drinker->isDead)
    drinker->EventGetAttacked(-damage, DamageType::DIRECT, AttackType::RANGED, nullptr, drinker);
  // An orb with side -1 heals too but shows no effect, so a pair sent on opposite sides shows it
  // once.
  if (side > 0) {
    if (auto* e = TakeEffect<BaseEffect>(explodeEffect)) {
      e->SetPosition(transform().position());
      const auto* look = drinker ? drinker->myRenderer.Get() : nullptr;
      e->SetDirection(look && look->flipX());
      e->Init();
    }
  }
  PushBulletToPool();
}

}  // namespace Bullet
