/*
 * Chases a moving target at a fixed speed and hits it once, when the distance left fits within one
 * frame's step. Init goes through Aim, which stores the shot and sends the ball back to its pool
 * if there is no target; UpdateManually then steers afresh toward the target's present position.
 */
#include "game/projectiles/homing/MagicBall.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/units/BaseUnit.h"

namespace Bullet {

void HomingBall::Awake() {
  if (auto* trail = myTrail.Get()) trail->SetSortingLayerID(SortingLayerConstants::BULLET);
}

void HomingBall::OnEnable() {
  // A reused ball would otherwise appear with the trail of its last flight.
  if (auto* trail = myTrail.Get()) trail->Clear();
  MovingBullet::OnEnable();
}

bool HomingBall::Aim(float damage_, BaseUnit* caster, BaseUnit* target_) {
  damage = damage_;
  SetShooter(caster);
  SetTarget(target_);
  isCollide = false;
  if (target()) return true;
  PushBulletToPool();
  return false;
}

void HomingBall::UpdateManually() {
  BaseUnit* aim = target();
  if (!aim) {
    PushBulletToPool();
    return;
  }
  // Blocks a second hit if the ball is updated again before Aim clears the flag.
  if (isCollide) return;
  const float step = speed * TimeManager::GetDeltaTime();
  const engine::Vec3 at = transform().position();
  const engine::Vec3 d = aim->Position() + aim->effectPoint - at;
  const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
  // At speed 8 and a 0.02 s frame the step is 0.16: a ball 1 unit away moves on, one 0.1 away
  // hits. A distance of zero also goes to the hit, so the division below never sees zero.
  if (squared > step * step) {
    // The factor turns radians into degrees: a target straight above gives 90.
    transform().SetRotation(std::atan2(d.y, d.x) * 57.29578f);
    transform().SetPosition(at + d * (step / std::sqrt(squared)));
    return;
  }
  // Within a step: it hits from where it is.
  isCollide = true;
  HitThroughShooter(aim, damage, DamageType::MAGIC, AttackType::RANGED);
  ShowEffect(myEffect, aim->Position() + aim->effectPoint);
  PushBulletToPool();
}

void HomingBall::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("speed", speed);
  v.Field("myEffect", myEffect);
  v.Field("myTrail", myTrail);
}

void MagicBall::Init(float damage_, BaseUnit* caster, BaseUnit* target_) { Aim(damage_, caster, target_); }

void BallBullet::Init(float damage_, float speed_, DamageType type, engine::Vec3 position, BaseUnit* caster,
                      BaseUnit* target_) {
  speed = speed_;
  damageType = type;
  transform().SetPosition(position);
  // Without a target the ball is already back in its pool, so its animation must not be started.
  if (!Aim(damage_, caster, target_)) return;
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
}

void BallBullet::VisitFields(engine::FieldVisitor& v) {
  HomingBall::VisitFields(v);
  v.Field("myAnim", myAnim);
}

}  // namespace Bullet
