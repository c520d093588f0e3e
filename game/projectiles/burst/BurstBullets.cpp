/*
 * Flies area shots that deal their damage during a short window near the landing. Init launches
 * the shot with victims_ closed; ChangeLayer moves it to a layer that meets units and opens
 * victims_, the trigger handler then hits each unit once, and StopMotion closes the window, shows
 * the burst and sends the shot back, at once or after a rest. A contact counts only while victims_
 * is open, and the list must be cleared for each flight. The poison rock reuses the plain rock's
 * flight and changes what a hit and the landing do.
 */
#include "game/projectiles/burst/BurstBullets.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/StatusEffects.h"

namespace Bullet {

namespace {
constexpr float kExplodeArrowRest = 0.3f;
constexpr float kPoisonRockRest = 0.3f;
constexpr float kFireBallRest = 0.5f;
constexpr float kVanishTime = 3.2f;
constexpr engine::Vec3 kTextOffset{0, 1, 0};

// Takes a handle, not a pointer, because the renderer may be gone when the wait ends. The second
// half matters: without it a unit object used again later would stay invisible.
engine::Routine VanishFor(engine::Handle<engine::SpriteRenderer> look, float seconds) {
  if (auto* r = look.Get()) r->SetEnabled(false);
  co_await Wait::WaitUtils::Wait(seconds);
  if (auto* r = look.Get()) r->SetEnabled(true);
}

void PlayGolemImpact() {
  if (SoundManager::Instance) SoundManager::Instance->PlayGolemImpact();
}
}  // namespace

// Answers true the first time a unit is seen since the last Clear and records it; another collider
// of the same unit, or a second entry, gets false and so no second hit. The pointers are only
// compared here.
bool BurstVictims::First(BaseUnit* unit) {
  if (std::find(hit_.begin(), hit_.end(), unit) != hit_.end()) return false;
  hit_.push_back(unit);
  return true;
}

// The explode arrow.

void ExplodeArrow::Awake() {
  if (auto* trail = myTrail.Get()) trail->SetSortingLayerID(SortingLayerConstants::BULLET);
}

void ExplodeArrow::Init(float damage_, float aoeRadius, float timeFly, BaseUnit* shooter_, BaseUnit* target_) {
  if (auto* trail = myTrail.Get()) trail->Clear();
  if (!target_ || !IsUsableFlightTime(timeFly, "an explode arrow")) {
    PushBulletToPool();
    return;
  }
  damage = damage_;
  SetShooter(shooter_);
  SetTarget(target_);
  aimedAtEnemy_ = IsEnemy(target_);
  victims_.Clear();
  victims_.open = false;
  if (auto* c = aoe.Get()) c->SetRadius(aoeRadius);
  gameObject().SetLayer(BulletLayers::kFlight);
  flying = true;
  // At an enemy's feet; at another unit's body point.
  des = aimedAtEnemy_ ? target_->GetFuturePosition(timeFly) : target_->Position() + target_->effectPoint;
  if (auto* body = myRigidbody.Get()) {
    body->SetSimulated(true);
    Launch(*body, des, timeFly);
  }
  // ChangeLayer adds kWindow again before StopMotion, so the burst comes at timeFly and the window
  // is the last kWindow seconds of the flight.
  Schedule(&ExplodeArrow::ChangeLayer, timeFly - kWindow);
}

void ExplodeArrow::UpdateManually() {
  if (!flying) return;
  if (auto* body = myRigidbody.Get()) TurnAlong(*body);
}

void ExplodeArrow::ChangeLayer() {
  gameObject().SetLayer(aimedAtEnemy_ ? BulletLayers::kEnemyArea : BulletLayers::kAllyArea);
  victims_.open = true;
  Schedule(&ExplodeArrow::StopMotion, kWindow);
}

void ExplodeArrow::StopMotion() {
  victims_.open = false;
  SetDepth(transform());
  gameObject().SetLayer(BulletLayers::kFlight);
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  flying = false;
  ShowEffect(impactEffect, transform().position());
  Schedule(&BaseBullet::PushBulletToPool, kExplodeArrowRest);
}

void ExplodeArrow::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!victims_.open || IsInPool()) return;
  BaseUnit* unit = AnyUnit(other);
  if (!unit || !victims_.First(unit)) return;
  // Everyone caught takes the full damage, the target included; unlike the rock there is no
  // reduced share.
  HitStraight(unit, damage, DamageType::MAGIC, AttackType::RANGED);
}

void ExplodeArrow::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myRender", myRender);
  v.Field("myTrail", myTrail);
  v.Field("impactEffect", impactEffect);
  v.Field("aoe", aoe);
}

// The rock.

void RockThrow::Init(float damage_, float damageRange, float timeFly, BaseUnit* shooter_, BaseUnit* target_) {
  // Rocks are for enemies only: another kind of target sends the rock straight back, so
  // ChangeLayer can use the enemy area layer without asking.
  if (!IsEnemy(target_) || !IsUsableFlightTime(timeFly, "a rock")) {
    PushBulletToPool();
    return;
  }
  damage = damage_;
  SetShooter(shooter_);
  SetTarget(target_);
  victims_.Clear();
  victims_.open = false;
  gameObject().SetLayer(BulletLayers::kFlight);
  if (auto* c = myRange.Get()) c->SetRadius(damageRange);
  if (auto* body = myRigidbody.Get()) Launch(*body, target_->GetFuturePosition(timeFly), timeFly);
  // The window opens kLead before timeFly and lasts kWindow, so StopMotion comes at timeFly -
  // kLead + kWindow, not necessarily at timeFly.
  Schedule(&RockThrow::ChangeLayer, timeFly - kLead);
}

void RockThrow::ChangeLayer() {
  gameObject().SetLayer(BulletLayers::kEnemyArea);
  victims_.open = true;
  Schedule(&RockThrow::StopMotion, kWindow);
}

void RockThrow::ShowImpact() {
  const engine::Vec3 at = transform().position();
  // Depth follows height: a burst at y = 5 gets z = 0.5 and one at y = 2 gets z = 0.2.
  ShowEffect(myEffect, {at.x, at.y, at.y / 10});
  ShowText(TEXT_TYPE::EXPLODE, at + kTextOffset);
  PlayGolemImpact();
}

void RockThrow::StopMotion() {
  victims_.open = false;
  ShowImpact();
  PushBulletToPool();
}

void RockThrow::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!victims_.open || IsInPool()) return;
  BaseUnit* unit = AnyUnit(other);
  if (!unit || !victims_.First(unit)) return;
  HitUnit(*unit);
}

void RockThrow::HitUnit(BaseUnit& unit) {
  // Only the target may take a critical hit; a gone target is splashed like anyone.
  if (&unit == target())
    HitThroughShooter(&unit, damage, DamageType::PHYSICS, AttackType::AOE);
  else
    HitStraight(&unit, damage * kSplashShare, DamageType::PHYSICS, AttackType::AOE);
  // Read after the hit, so a tiny unit that this rock kills explodes; larger dead ones are left
  // alone here.
  if (unit.isDead && unit.mySize == UnitSize::TINY) ExplodingDeath(unit);
}

void RockThrow::ExplodingDeath(BaseUnit& unit) {
  // Run by the engine, not by the rock, since the rock goes back to the pool long before the 3.2 s
  // are over.
  unit.engine().routines().Run(VanishFor(unit.myRenderer, kVanishTime), "battle");
  ShowEffect(EffectIdConstants::ENEMY_DEAD_EXPLODE, unit.Position());
}

void RockThrow::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myRange", myRange);
  v.Field("myEffect", myEffect);
}

// The poison rock.

void PoisonRockThrow::Init(float damage_, float damageRange, float timeFly, BaseUnit* shooter_, BaseUnit* target_) {
  // The last landing switched the body off, and the base Init launches it, so it is switched on
  // first.
  if (auto* body = myRigidbody.Get()) body->SetSimulated(true);
  RockThrow::Init(damage_, damageRange, timeFly, shooter_, target_);
  if (auto* r = myRenderer.Get()) r->SetEnabled(true);
}

// Target and bystanders are both hit straight: the target gets the full damage, but not through
// the shooter as with the plain rock. A unit that dies is not poisoned; it explodes whatever its
// size, unless it is a boss.
void PoisonRockThrow::HitUnit(BaseUnit& unit) {
  const float share = &unit == target() ? 1.0f : kSplashShare;
  HitStraight(&unit, damage * share, DamageType::PHYSICS, AttackType::AOE);
  if (unit.isDead) {
    if (!unit.HasType(UnitType::BOSS)) ExplodingDeath(unit);
    return;
  }
  if (auto* poison = TakeEffect<PoisonEffect>(myPoisonEffect)) {
    poison->SetData(poisonTime, unit.Position(), &unit, 1, false, poisonDamage);
    poison->Init();
  }
}

// Hides the rock and stops its body instead of returning at once; the object rests 0.3 s, and the
// next Init has to undo both.
void PoisonRockThrow::StopMotion() {
  victims_.open = false;
  ShowImpact();
  if (auto* r = myRenderer.Get()) r->SetEnabled(false);
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  Schedule(&BaseBullet::PushBulletToPool, kPoisonRockRest);
}

void PoisonRockThrow::VisitFields(engine::FieldVisitor& v) {
  RockThrow::VisitFields(v);
  v.Field("myPoisonEffect", myPoisonEffect);
  v.Field("poisonTime", poisonTime);
  v.Field("poisonDamage", poisonDamage);
  v.Field("myRenderer", myRenderer);
}

// The big fire ball.

void BigFireBall::Init(float damage_, float damageRange, float duration_, float slowAmount_, float burnDamage_,
                       float timeFly, BaseUnit* shooter_, engine::Vec3 destination) {
  if (!IsUsableFlightTime(timeFly, "a big fire ball")) {
    PushBulletToPool();
    return;
  }
  damage = damage_;
  duration = duration_;
  slowAmount = slowAmount_;
  // The parameter is a percentage and the field a fraction: 25 becomes 0.25. The burn receives it
  // with the flag true, where the poison rock passes its undivided poisonDamage with false.
  burnDamage = burnDamage_ / 100;
  SetShooter(shooter_);
  // Thrown at a point, so a target left from earlier use must not stay; units in the area are hit
  // alike.
  SetTarget(nullptr);
  victims_.Clear();
  victims_.open = false;
  gameObject().SetLayer(BulletLayers::kFlight);
  if (auto* c = myRange.Get()) c->SetRadius(damageRange);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  if (auto* body = myRigidbody.Get()) {
    body->SetSimulated(true);
    Launch(*body, destination, timeFly);
  }
  Schedule(&BigFireBall::ChangeLayer, timeFly - kWindow);
}

void BigFireBall::UpdateManually() {
  if (auto* body = myRigidbody.Get()) TurnAlong(*body);
}

void BigFireBall::ChangeLayer() {
  gameObject().SetLayer(BulletLayers::kEnemyArea);
  victims_.open = true;
  Schedule(&BigFireBall::StopMotion, kWindow);
}

void BigFireBall::StopMotion() {
  victims_.open = false;
  PlayClip(engine(), impactSound);
  const engine::Vec3 at = transform().position();
  ShowEffect(myEffect, {at.x, at.y, at.y / 10});
  ShowText(TEXT_TYPE::EXPLODE, at + kTextOffset);
  PlayGolemImpact();
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("fade");
  Schedule(&BaseBullet::PushBulletToPool, kFireBallRest);
}

void BigFireBall::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!victims_.open || IsInPool()) return;
  BaseUnit* unit = AnyUnit(other);
  if (!unit || !victims_.First(unit)) return;
  HitThroughShooter(unit, damage, DamageType::MAGIC, AttackType::RANGED);
  // Only survivors are slowed and burnt, both for the same duration; if one effect cannot be taken
  // the other is still applied.
  if (unit->isDead) return;
  if (auto* slow = TakeEffect<SlowEffect>(mySlowEffect)) {
    slow->SetSlowData(slowAmount, duration, unit);
    slow->Init();
  }
  if (auto* burn = TakeEffect<PoisonEffect>(myBurnEffect)) {
    burn->SetData(duration, unit->Position(), unit, 1, true, burnDamage);
    burn->Init();
  }
}

void BigFireBall::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myRange", myRange);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myAnim", myAnim);
  v.Field("myEffect", myEffect);
  v.Field("mySlowEffect", mySlowEffect);
  v.Field("myBurnEffect", myBurnEffect);
  v.Field("duration", duration);
  v.Field("slowAmount", slowAmount);
  v.Field("burnDamage", burnDamage);
  impactSound.VisitField(v, "impactSound");
}

}  // namespace Bullet
