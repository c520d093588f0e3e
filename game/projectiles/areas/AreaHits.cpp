/*
 * Arms the area bullets and applies their effect to the units they touch. An arming call stores
 * what the trigger handler will need, sizes the collider or sets its layer where the kind needs
 * it, and starts a routine or a schedule that ends in PushBulletToPool. The hp, stun and fan
 * circles keep their trigger off until a delay has passed, while the others can meet units as soon
 * as they are armed. Copies are pooled and keep their fields between lives, so an arming call has
 * to set again whatever its handler reads.
 */
#include "game/projectiles/areas/AreaHits.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/VisualEffects.h"
#include "game/units/enemies/BaseEnemy.h"

namespace Bullet {

namespace {
// Room in an area's list of the units it holds, made with each pooled copy:
// a copy's first crowd then fills it without growing it mid-battle.
constexpr size_t kRoomForUnits = 32;
}  // namespace

namespace {

// A handle with no collider behind it is skipped, so the area then keeps the size it had.
void SetRadius(engine::Handle<engine::CircleCollider2D>& circle, float radius) {
  if (auto* c = circle.Get()) c->SetRadius(radius);
}

void SetOn(engine::Handle<engine::CircleCollider2D>& circle, bool on) {
  if (auto* c = circle.Get()) c->SetEnabled(on);
}

// Null entries in the effect list are passed over; one immortal effect is enough.
bool HasImmortal(const BaseUnit& unit) {
  return std::any_of(unit.myEffects.begin(), unit.myEffects.end(), [](const DynamicEffect* e) {
    return e && e->myType == DynamicEffect::EFFECT_TYPE::IMMORTAL;
  });
}

// Shows a hidden sprite again after a while, whatever life its unit is in by then.
engine::Routine ShowAgain(engine::Handle<engine::SpriteRenderer> sprite, float delay) {
  // The wait holds a handle, not a pointer, so a sprite destroyed meanwhile is simply not found
  // afterwards.
  co_await Wait::WaitUtils::Wait(delay);
  if (auto* s = sprite.Get()) s->SetEnabled(true);
}

}  // namespace

// Hp circle

void HpTakenCircleBullet::SetData(float amount, BaseUnit* by, BaseUnit* aimedAt, DamageType dtype,
                                  AttackType atype) {
  // A starting value only: each contact with a living victim overwrites it with a share of that
  // victim's health. Call this before Init, which sets neither the shooter nor the damage and
  // attack types.
  damage = amount;
  SetShooter(by);
  SetTarget(aimedAt);
  damageType = dtype;
  attackType = atype;
}

void HpTakenCircleBullet::Init(engine::Vec3 position, float percent, UnitCallback onTake, float timeDelay) {
  transform().SetPosition(position);
  hpPercent = percent;
  onTakeDamage = std::move(onTake);
  // Switched off before the object goes active; otherwise units already standing there would be
  // met before the delay is over.
  SetOn(myCircle, false);
  gameObject().SetActive(true);
  StartCoroutine(DelayedWindow(*this, myCircle, timeDelay, DamageCircle::kWindow));
}

void HpTakenCircleBullet::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* victim = AnyUnit(other);
  // The callback hears first, within this one handler: a contact order between objects decides nothing.
  if (onTakeDamage) onTakeDamage(victim);
  // Tested after the callback, so a unit that the callback itself killed is not hit. With a share
  // of 0 or less the area only reports contacts and harms nobody.
  if (!victim || victim->isDead || hpPercent <= 0) return;
  // The share is a fraction, not a number out of 100: with maxHealth 500 and hpPercent 0.2 the
  // victim takes 100.
  damage = victim->maxHealth * hpPercent;
  HitStraight(victim, damage, damageType, attackType);
}

void HpTakenCircleBullet::PushBulletToPool() {
  // Dropped here so that a pooled copy does not keep the last caller's captures alive until it is
  // armed again.
  onTakeDamage = nullptr;
  BaseBullet::PushBulletToPool();
}

void HpTakenCircleBullet::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  // Only the collider comes from the template; the share and the callback are given with each
  // Init.
  v.Field("myCircle", myCircle);
}

// Stun circle

void StunCircle::Init(float region, float t, engine::Vec3 position, BaseUnit* by, BaseUnit* aimedAt,
                      float timeDelay) {
  SetRadius(myCircle, region);
  time = t;
  SetShooter(by);
  SetTarget(aimedAt);
  transform().SetPosition(position);
  // Off until StunWindow switches it on, so activating the object below stuns nobody early.
  SetOn(myCircle, false);
  gameObject().SetActive(true);
  StartCoroutine(StunWindow(timeDelay));
  // StunWindow only switches the trigger off, so the return is scheduled apart from it. A delay of
  // 2 brings the circle back after 3 s; a negative delay counts as 0 and gives 1 s.
  Schedule(&StunCircle::PushBulletToPool, std::max(timeDelay, 0.0f) + 1);
}

engine::Routine StunCircle::StunWindow(float delay) {
  co_await Wait::WaitUtils::Wait(delay);
  SetOn(myCircle, true);
  // One physics step of contacts: a frame shorter than the fixed step may run none.
  auto& world = engine().Service<engine::PhysicsWorld>();
  // The loop yields at least one frame and ends once this count has moved. Armed at step 100, two
  // short frames may still read 100; the first frame that reads 101 lets the trigger go off.
  const int64_t armedAt = world.stepCount();
  do {
    co_await engine::NextFrame{};
  } while (world.stepCount() == armedAt);
  SetOn(myCircle, false);
}

void StunCircle::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* victim = AnyUnit(other);
  if (!victim || victim->isDead) return;
  // Taken only after the victim has been accepted, so no effect leaves the pool for a dead unit.
  // Each victim gets its own, lasting the time stored by Init.
  auto* stun = TakeEffect<DynamicEffect>(stunEffect);
  if (!stun) return;
  stun->SetData(time, victim->Position(), victim, 1);
  stun->Init();
}

void StunCircle::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myCircle", myCircle);
  v.Field("stunEffect", stunEffect);
}

// Sensing circle

void CircleColliderBullet::Init(float region, float t, engine::Vec3 position, UnitCallback in, UnitCallback out,
                                int layerTarget) {
  SetRadius(myCircle, region);
  transform().SetPosition(position);
  inRange = std::move(in);
  outRange = std::move(out);
  // Layer, radius and callbacks are all in place before the trigger goes live, so the first
  // contacts are already filtered and reported correctly.
  gameObject().SetLayer(layerTarget);
  SetOn(myCircle, true);
  gameObject().SetActive(true);
  Schedule(&CircleColliderBullet::IEHide, t);
}

void CircleColliderBullet::IEHide() {
  // Dropped first: going out of the world reports everyone inside as leaving.
  inRange = nullptr;
  // This has to precede the return, or outRange would be called for units that never walked out.
  outRange = nullptr;
  PushBulletToPool();
}

void CircleColliderBullet::OnTriggerEnter2D(engine::Collider2D& other) {
  // Either callback may be empty; contacts of that kind then go unreported.
  if (BaseUnit* unit = AnyUnit(other); unit && inRange) inRange(unit);
}

void CircleColliderBullet::OnTriggerExit2D(engine::Collider2D& other) {
  if (BaseUnit* unit = AnyUnit(other); unit && outRange) outRange(unit);
}

void CircleColliderBullet::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myCircle", myCircle);
}

// Fan

DamageFanShape::DamageFanShape(const DamageFanShape& other)
    : engine::ComponentT<DamageFanShape, BaseBullet>(other), myCircle(other.myCircle), angle(other.angle),
      direction(other.direction) {
  // The list is not copied, only its room is made: up to 32 victims fit without an allocation, and
  // a 33rd makes it grow.
  victims.reserve(kRoomForUnits);
}

void DamageFanShape::SetData(float amount, float region, DamageType dtype, AttackType atype, float fanAngle,
                             engine::Vec3 facing, engine::Vec3 position, float timeDelay, BaseUnit* by) {
  damage = amount;
  SetRadius(myCircle, region);
  damageType = dtype;
  attackType = atype;
  angle = fanAngle;
  direction = facing;
  transform().SetPosition(position);
  SetShooter(by);
  SetOn(myCircle, false);
  // Empties the list of the previous use but keeps its storage. Callers must have read their
  // victims before arming this copy again.
  victims.clear();
  gameObject().SetActive(true);
  // A window left from an earlier arming would otherwise run on and send this copy back to the
  // pool in the middle of the new one.
  if (window_) StopCoroutine(window_);
  window_ = StartCoroutine(DelayedWindow(*this, myCircle, timeDelay, kWindow));
}

void DamageFanShape::OnTriggerEnter2D(engine::Collider2D& other) {
  // The cast gives null both for a collider without a unit and for a unit that is not an enemy, so
  // one test covers the two.
  auto* enemy = dynamic_cast<BaseEnemy*>(AnyUnit(other));
  if (!enemy) return;
  HitStraight(enemy, damage, damageType, attackType);
  // Listed even if the hit has just killed it, so readers should check isDead. The pointers are
  // not owned, and an enemy that leaves and re-enters within the window appears twice.
  victims.push_back(enemy);
}

void DamageFanShape::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myCircle", myCircle);
  v.Field("angle", angle);
}

// Rock spike

void RockSpike::Init(float amount, BaseUnit* by, BaseUnit* aimedAt) {
  damage = amount;
  SetShooter(by);
  SetTarget(aimedAt);
  // ChangeLayer left the last life on the flight layer, so the hitting layer is restored at each
  // arming.
  gameObject().SetLayer(BulletLayers::kEnemyArea);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  Schedule(&RockSpike::PushBulletToPool, kLife);
}

void RockSpike::ChangeLayer() { gameObject().SetLayer(BulletLayers::kFlight); }

void RockSpike::OnTriggerEnter2D(engine::Collider2D& other) {
  if (BaseUnit* unit = AnyUnit(other)) HitThroughShooter(unit, damage, DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME);
}

bool RockSpike::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  // Static, so the id is made from its name once and later messages only compare ids.
  static const engine::MessageId kChangeLayer("ChangeLayer");
  // Messages other than this one go on to the base class, whose answer is returned.
  if (id != kChangeLayer) return BaseBullet::HandleMessage(id, arg);
  ChangeLayer();
  return true;
}

void RockSpike::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myAnim", myAnim);
}

// Shock wave

void ShockWave::Init(float amount, BaseUnit* by) {
  damage = amount;
  SetShooter(by);
  // The trigger sits on the range child, so its layer is the one to restore, not this object's
  // own.
  if (auto* range = myRange.Get()) range->SetLayer(BulletLayers::kEnemyArea);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  Schedule(&ShockWave::PushBulletToPool, kLife);
}

void ShockWave::ChangeLayer() {
  if (auto* range = myRange.Get()) range->SetLayer(BulletLayers::kFlight);
}

void ShockWave::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  // Contacts arrive here through the child's relay, which calls this handler directly.
  if (unit && !unit->HasType(UnitType::FLY))
    HitThroughShooter(unit, damage, DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME);
}

bool ShockWave::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kChangeLayer("ChangeLayer");
  if (id != kChangeLayer) return BaseBullet::HandleMessage(id, arg);
  ChangeLayer();
  return true;
}

void ShockWave::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myAnim", myAnim);
  v.Field("myRange", myRange);
}

// Blow-up

void BlowUp::Init(int side, float radius) {
  // Kept for the contacts to come: the sign decides which way each victim is thrown.
  direction = side;
  SetRadius(myCollider, radius);
  Schedule(&BlowUp::PushBulletToPool, kLife);
}

void BlowUp::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  // Checked before anything is done, so a unit passed over here loses no health, gets no effect
  // and stays visible.
  if (!unit || unit->HasType(UnitType::FLY) || HasImmortal(*unit)) return;
  // Direct damage of a billion stands for a kill whatever the unit's health.
  HitStraight(unit, 1e9f, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME);
  // Read once, so that both effects start from the same spot.
  const engine::Vec3 at = unit->Position();
  if (auto* fly = TakeEffect<FlyAwayEffect>(kFlyAwayEffect)) {
    fly->SetPosition(at);
    // Only the sign counts: a direction of 5 gives 1, while 0 or -1 gives -1.
    fly->Init(direction > 0 ? 1 : -1, unit);
  }
  if (auto* blow = TakeEffect<BaseEffect>(kBlowEffect)) {
    blow->SetPosition(at);
    blow->SetDirection(direction > 0);
    blow->Init();
  }
  if (auto* sprite = unit->myRenderer.Get()) {
    sprite->SetEnabled(false);
    // Run by the engine's routines and not by this bullet, because the 3 s wait outlasts the
    // bullet's 0.2 s life.
    engine().routines().Run(ShowAgain(unit->myRenderer, 3));
  }
}

void BlowUp::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myCollider", myCollider);
}

// Ice age

void IceAge::Init(float amount, float freeze, float radius) {
  damage = amount;
  timeFreeze = freeze;
  SetRadius(myCollider, radius);
  transform().SetLocalScale(0);
  // The growth takes exactly as long as the scheduled life, so full size is reached as the area
  // returns. A radius of 2 reaches only 1 while the scale is 0.5, so units further out are met
  // later.
  engine().Service<engine::TweenManager>().Scale(gameObject(), 1, kLife);
  Schedule(&IceAge::PushBulletToPool, kLife);
}

void IceAge::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  if (!unit) return;
  // Towers freeze without damage.
  if (!unit->HasType(UnitType::TOWER)) HitStraight(unit, damage, DamageType::MAGIC, AttackType::RANGED);
  // Tested after the damage, so a unit this hit has killed is not frozen.
  if (unit->isDead) return;
  if (auto* frozen = TakeEffect<DynamicEffect>(kFrozenEffect)) {
    frozen->SetTarget(unit);
    // Set before the effect's Init, so it starts with this area's freeze time and not one left
    // from an earlier use.
    frozen->liveTime = timeFreeze;
    frozen->Init();
  }
}

void IceAge::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myCollider", myCollider);
}

// Roar

void BuffDamage::Init(float radius, float damageShare, float speedShare, float t) {
  // The radius acts at once, while the shares and the time wait in fields until a unit enters.
  SetRadius(myCollider, radius);
  damagePercent = damageShare;
  speedPercent = speedShare;
  buffTime = t;
  Schedule(&BuffDamage::PushBulletToPool, kLife);
}

void BuffDamage::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  if (!unit) return;
  // A fresh effect for each unit, so that every buff runs on its own; when the pool has none to
  // give, the unit goes without.
  if (auto* berserk = TakeEffect<BerserkEffect>(kBerserkEffect)) {
    berserk->SetPosition(unit->Position());
    berserk->Init(unit, damagePercent, speedPercent, 0, buffTime);
  }
}

void BuffDamage::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myCollider", myCollider);
}

}  // namespace Bullet
