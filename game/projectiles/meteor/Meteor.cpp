/*
 * Moves a pooled meteor to its landing point and then lets its collider do the damage. Init places
 * it and puts it on the flight layer, UpdateManually steps it until Land switches to the target
 * layer, and OnTriggerEnter2D hits units only from then on. `isFlying` separates the two phases,
 * and `lastFlying` times the return to the pool.
 */
#include "game/projectiles/meteor/Meteor.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/MathUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"

namespace Bullet {

void Meteor::Init(engine::Vec3 des_, engine::Vec3 direction, float damage_, float radius, int layer_) {
  // The zeros mean no ignored resistance and no burn.
  Init(des_, direction, damage_, radius, layer_, 0, 0, 0);
}

void Meteor::Init(engine::Vec3 des_, engine::Vec3 direction, float damage_, float radius, int layer_,
                  float ignoreResistance_, float damagePercent_, float damagePercentTime_) {
  des = des_;
  transform().SetPosition(des + direction);
  damage = damage_;
  if (auto* c = myCollider.Get()) c->SetRadius(radius);
  layer = layer_;
  isFlying = true;
  gameObject().SetLayer(BulletLayers::kFlight);
  // Land clears the sprite, so a reused meteor needs it set again.
  if (auto* r = myRenderer.Get()) r->SetSprite(originSprite.Get(engine().resources()));
  // Turns the sprite along the flight, which runs opposite to `direction`. A start straight above,
  // (0, 10), gives -90 + 90 = 0 degrees; a start at (5, 5) gives -135 + 90 = -45.
  transform().SetRotation(std::atan2(-direction.y, -direction.x) * 57.29578f + 90);
  ignoreResistance = ignoreResistance_;
  damagePercent = damagePercent_;
  damagePercentTime = damagePercentTime_;
}

void Meteor::UpdateManually() {
  const double now = engine().time().time();
  if (!isFlying) {
    if (now - lastFlying > kScorchTime) PushBulletToPool();
    return;
  }
  const float step = speed * TimeManager::GetDeltaTime();
  const engine::Vec3 at = transform().position();
  // Landing as soon as the target is within one step avoids overshooting it. At speed 12 and a
  // frame of 0.02 s a step is 0.24.
  if (MathUtils::IsSmallerThanRange(at, des, step)) {
    Land();
    return;
  }
  const engine::Vec3 d = des - at;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The check avoids a division by zero when the meteor is already on the point.
  if (length > 0) transform().SetPosition(at + d * (step / length));
}

void Meteor::Land() {
  transform().SetPosition(des);
  // The layer changes only after the meteor is on its landing point, so the collider meets the
  // chosen side there and not along the way.
  gameObject().SetLayer(layer);
  isFlying = false;
  ShowEffect(myEffect, des);
  if (auto* r = myRenderer.Get()) r->SetSprite(nullptr);
  if (SoundManager::Instance) SoundManager::Instance->PlayItemMeteor();
  lastFlying = engine().time().time();
}

void Meteor::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isFlying || IsInPool()) return;
  BaseUnit* unit = AnyUnit(other);
  if (!unit) return;  // scenery, another bullet
  unit->SetIgnoreResistance(ignoreResistance);
  unit->EventGetAttacked(damage, DamageType::DIRECT_IGNORE_RESISTANCE, AttackType::RANGED, nullptr, unit);
  // The burn is for survivors and needs both a positive share and a positive time; written this
  // way, the test also turns away NaN.
  if (unit->isDead || !(damagePercent > 0) || !(damagePercentTime > 0)) return;
  if (auto* burn = TakeEffect<PoisonEffect>(poisonEffectPrefab)) {
    burn->SetData(damagePercentTime, unit->Position(), unit, 1, true, damagePercent);
    burn->Init();
  }
}

void Meteor::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myEffect", myEffect);
  v.Field("speed", speed);
  v.Field("myCollider", myCollider);
  v.Field("myRenderer", myRenderer);
  originSprite.VisitField(v, "originSprite");
  v.Field("poisonEffectPrefab", poisonEffectPrefab);
}

}  // namespace Bullet
