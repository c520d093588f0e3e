/*
 * Runs three kinds of stationary area, each started by an `Init` that stores the cast's values,
 * places the object and begins its timed steps. The fire stream keeps a list of who stands inside
 * through trigger enter and exit, and a repeating tick reads it. The skill field has no trigger of
 * its own: an animation message starts its strikes, and the damage circles report their victims
 * back through callbacks. The web acts at the moment of entry, once its collider is on. Objects
 * are used again, so steps left from an earlier use must be cancelled or recognised as old.
 */
#include "game/projectiles/areas/fields/FieldBullets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/StatusEffects.h"

namespace Bullet {

namespace {
// Room in an area's list of the units it holds, made with each pooled copy:
// a copy's first crowd then fills it without growing it mid-battle.
constexpr size_t kRoomForUnits = 32;
}  // namespace

// Fire stream

DragonFire::DragonFire(const DragonFire& other)
    : engine::ComponentT<DragonFire, BaseBullet>(other), myAnim(other.myAnim),
      fireStreamTransform(other.fireStreamTransform) {}

// The object sits at the ground point and the beam is turned back towards `start`. With start (0,
// 4) and des (3, 0), dx is -3 and dy is 4: the angle is about 127 degrees, the distance 5 and the
// x scale 2.5. 40 damage per second becomes 10 per tick, the first one 0.25 s after the cast.
void DragonFire::Init(float perSecond, engine::Vec3 start, engine::Vec3 des) {
  // `enemies` is kept: the trigger reports keep it true, and a stream cast
  // again while still shown gets no new entries for who stands inside.
  damage = perSecond * kTick;
  transform().SetPosition(des);
  if (auto* stream = fireStreamTransform.Get()) {
    const float dx = start.x - des.x;
    const float dy = start.y - des.y;
    stream->transform().SetLocalRotation(std::atan2(dy, dx) * 57.29578f);
    stream->transform().SetLocalScale(engine::Vec3{std::sqrt(dx * dx + dy * dy) * 0.5f, 1, 1});
  }
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  // A cast soon after a Stop must not be switched off by that Stop's pending step.
  if (auto* s = Scheduler()) s->CancelInvoke(this, &DragonFire::PushBullet);
  if (auto* s = Scheduler()) s->InvokeRepeating(this, &DragonFire::DealDamage, kTick, kTick);
}

// The damage tick is not cancelled here: units inside keep burning during the second in which the
// stop animation plays, until `PushBullet` ends both.
void DragonFire::Stop() {
  if (auto* anim = myAnim.Get()) anim->SetTrigger("stop");
  Schedule(&DragonFire::PushBullet, 1);
}

void DragonFire::DealDamage() {
  ticking_.assign(enemies.begin(), enemies.end());
  for (BaseUnit* unit : ticking_)
    unit->EventGetAttacked(damage, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, shooter(), unit);
}

void DragonFire::PushBullet() {
  // Its ticks end with it; the next Init arms them again.
  if (auto* s = Scheduler()) s->CancelInvoke(this, &DragonFire::DealDamage);
  gameObject().SetActive(false);
}

void DragonFire::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  // Fliers never get into the list, so the tick needs no type check of its own.
  if (!unit || unit->HasType(UnitType::FLY)) return;
  // One entry per unit keeps it at one hit per tick, and lets a single erase on exit remove it
  // fully.
  if (std::find(enemies.begin(), enemies.end(), unit) == enemies.end()) enemies.push_back(unit);
}

void DragonFire::OnTriggerExit2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  // A null or flying unit was never added, so the search finds nothing and the exit is ignored.
  if (auto it = std::find(enemies.begin(), enemies.end(), unit); it != enemies.end()) enemies.erase(it);
}

void DragonFire::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myAnim", myAnim);
  v.Field("fireStreamTransform", fireStreamTransform);
}

// Skill field

AarendelSkill0Bullet::AarendelSkill0Bullet(const AarendelSkill0Bullet& other)
    : engine::ComponentT<AarendelSkill0Bullet, BaseBullet>(other), TIME_PUSH_SKILL(other.TIME_PUSH_SKILL),
      TIME_DEAL_DAMAGE(other.TIME_DEAL_DAMAGE), NUMBER_DEALDAMAGE(other.NUMBER_DEALDAMAGE), myAnim(other.myAnim) {
  listEnemy.reserve(kRoomForUnits);
}

void AarendelSkill0Bullet::Init(float amount, float radius, DamageType dtype, float slow, float timeSlow,
                                float timeDelay, engine::Vec3 position, std::function<void(int)> report) {
  damage = amount;
  region = radius;
  damageType = dtype;
  slowPercent = slow;
  slowTime = timeSlow;
  delayTime = timeDelay;
  onEnemyDealDamage = std::move(report);
  transform().SetPosition(position);
  count = 0;
  // From here on, callbacks of circles started in an earlier use carry an old number and are
  // dropped.
  ++use_;
  gameObject().SetActive(true);
  transform().SetLocalScale(2);
  listEnemy.clear();
  StartCoroutine(Life());
}

// Sets the field's whole lifetime, independent of the strikes. With a delay of 1 s and the default
// 5 s, "idle" is triggered at 1 s and the field returns to the pool at 6 s.
engine::Routine AarendelSkill0Bullet::Life() {
  co_await Wait::WaitUtils::Wait(delayTime);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  co_await Wait::WaitUtils::Wait(TIME_PUSH_SKILL);
  PushBulletToPool();
}

void AarendelSkill0Bullet::ReadyDealDamage() { StartCoroutine(Strikes()); }

engine::Routine AarendelSkill0Bullet::Strikes() {
  // At least one strike, which also keeps the division below away from zero. 80 damage over 8
  // strikes gives 10 per circle.
  const int strikes = std::max(NUMBER_DEALDAMAGE, 1);
  for (int i = 0; i < strikes; ++i) {
    auto* circle = BulletSpawner::Instance
                       ? BulletSpawner::Instance->GetBullet<DamageCircle>(kDamageCircle)
                       : nullptr;
    if (circle) {
      // Copied into both callbacks, because the circle may call them after this field has gone
      // back and `use_` has moved on.
      const uint32_t use = use_;
      auto onVictim = [this, use](BaseUnit* unit) {
        if (use == use_) HandleOnDealDamage(unit);
      };
      // Each strike's count is told when its circle is done, after its last hit.
      auto onDone = [this, use] { Report(use); };
      circle->Init(damage / static_cast<float>(strikes), region, damageType, AttackType::AOE,
                   transform().position(), shooter(), nullptr, onVictim, 0, false, onDone);
    }
    // Also runs when no circle was available, so a missed strike still takes its turn. Eight
    // strikes at 0.25 s take 2 s plus at least a frame each.
    co_await engine::NextFrame{};
    co_await Wait::WaitUtils::Wait(TIME_DEAL_DAMAGE);
  }
}

void AarendelSkill0Bullet::HandleOnDealDamage(BaseUnit* unit) {
  if (!unit) return;
  // A handle that gives null cannot match, since `unit` is known to be non-null here.
  const bool known = std::any_of(listEnemy.begin(), listEnemy.end(),
                                 [unit](const LifeHandle<BaseUnit>& h) { return h.Get() == unit; });
  if (known) return;
  ++count;
  listEnemy.emplace_back(unit);
  // A unit killed by the hit still counts for the report, but gets no slow.
  if (unit->isDead) return;
  if (auto* slow = TakeEffect<SlowEffect>(kSlowEffect)) {
    // The fraction becomes a percentage here: 0.3 is passed as 30.
    slow->SetSlowData(slowPercent * 100, slowTime, unit);
    slow->Init();
  }
}

// Emptying `count` before the call makes each report cover only units new since the last one. If
// the first strike hits 5 units and the second hits the same 5 and 2 more, the reports are 5 and
// 2; a strike with nobody new reports nothing.
void AarendelSkill0Bullet::Report(uint32_t use) {
  if (use != use_ || count <= 0) return;
  const int struck = std::exchange(count, 0);
  if (onEnemyDealDamage) onEnemyDealDamage(struck);
}

void AarendelSkill0Bullet::PushBulletToPool() {
  if (IsInPool()) return;
  // Strikes still running belong to this use only.
  ++use_;
  // Lets go of whatever the caller's function captured, rather than holding it while the field
  // lies in the pool.
  onEnemyDealDamage = nullptr;
  BaseBullet::PushBulletToPool();
}

bool AarendelSkill0Bullet::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadyDealDamage");
  if (id != kReady) return BaseBullet::HandleMessage(id, arg);
  ReadyDealDamage();
  return true;
}

void AarendelSkill0Bullet::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("TIME_PUSH_SKILL", TIME_PUSH_SKILL);
  v.Field("TIME_DEAL_DAMAGE", TIME_DEAL_DAMAGE);
  v.Field("NUMBER_DEALDAMAGE", NUMBER_DEALDAMAGE);
  v.Field("myAnim", myAnim);
}

// Silk web

void SilkSpiderBullet::Init(float t, engine::Vec3 position, bool isFlip) {
  time = t;
  // Off until `Arm` runs: a pooled web may come back with the collider still enabled from its last
  // use.
  if (auto* c = mycollider.Get()) c->SetEnabled(false);
  transform().SetPosition(position);
  if (auto* sprite = spriteRenderer.Get()) sprite->SetFlipX(isFlip);
  Schedule(&SilkSpiderBullet::PushBulletToPool, kLife);
  StartCoroutine(Arm());
}

// With arming at 0.2 s and the return at 2 s, the web can catch units for about 1.8 s.
engine::Routine SilkSpiderBullet::Arm() {
  co_await Wait::WaitUtils::Wait(kArm);
  if (auto* c = mycollider.Get()) c->SetEnabled(true);
}

void SilkSpiderBullet::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  if (!unit) return;
  auto* silk = TakeEffect<StunEffect>(kSilkEffect);
  if (!silk) return;
  // The silk is flipped the same way as the victim's picture; a unit without a renderer counts as
  // not flipped.
  const auto* sprite = unit->myRenderer.Get();
  silk->SetStunData(time, unit->Position(), sprite && sprite->flipX(), unit, UnitSizeConstants::GetUnitSize(unit->mySize));
  silk->Init();
}

void SilkSpiderBullet::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("spriteRenderer", spriteRenderer);
  v.Field("mycollider", mycollider);
}

}  // namespace Bullet
