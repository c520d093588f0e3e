/*
 * Runs three pooled area objects: a nova that freezes what touches it and may weaken or poison the
 * caught enemies shortly after, a ward that heals units while they stand in it, and a mine that
 * arms after a delay and blasts when a ground unit steps on it. A setup call activates the object;
 * scheduled steps, coroutines and contact callbacks then carry it to its return to the pool. Each
 * object lists the units it met in room reserved once, and units beyond that room are left out of
 * the list.
 */
#include "game/projectiles/items/PowerUpAreas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "game/foundation/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/projectiles/areas/DamageCircle.h"
#include "game/projectiles/areas/stats/StatAreas.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace Bullet {

namespace {
// Room for the units one object meets in a life, set aside once so a battle
// frame does not grow the lists.
constexpr size_t kReserved = 64;
}  // namespace

// ---- frost nova ----

FrostNova::FrostNova(const FrostNova& other)
    : engine::ComponentT<FrostNova, BaseBullet>(other),
      myAnim(other.myAnim),
      myEffect(other.myEffect),
      slowTime(other.slowTime),
      myParticle(other.myParticle),
      reducerBullet(other.reducerBullet),
      poisonEffect(other.poisonEffect) {
  // Copying a vector does not carry over spare room, so a clone reserves its own. OnTriggerEnter2D
  // records an enemy only while there is room, and with none it would record nobody.
  victims.reserve(kReserved);
}

void FrostNova::Init(float slow, float armor, float resistance, float poison, bool ulti) {
  slowTime = slow;
  reduceArmor = armor;
  reduceResistance = resistance;
  damagePerSec = poison;
  // Set before Start, which reads it to decide whether the freeze sound plays.
  isUltiAshe = ulti;
  Start(true);
}

// The plain nova has no follow-up and keeps slowTime as it stands. It also leaves isUltiAshe
// alone, relying on PushBullet to have cleared it.
void FrostNova::Init() {
  reduceArmor = 0;
  reduceResistance = 0;
  damagePerSec = 0;
  Start(false);
}

void FrostNova::Start(bool followUp) {
  gameObject().SetActive(true);
  if (!isUltiAshe && SoundManager::Instance) SoundManager::Instance->PlayItemFreeze();
  if (auto* a = myAnim.Get()) a->SetTrigger("idle");
  if (auto* p = myParticle.Get()) p->Play();
  Schedule(&FrostNova::Fade, slowTime);
  if (followUp) StartCoroutine(FollowUp());
}

engine::Routine FrostNova::FollowUp() {
  // The wait gives contacts time to fill victims; run at once, the follow-up would find the list
  // empty.
  co_await Wait::WaitUtils::Wait(kFollowUp);
  if ((reduceArmor > 0 || reduceResistance > 0) && BulletSpawner::Instance) {
    if (auto* reducer = BulletSpawner::Instance->GetBullet<RedureAmorResistance>(reducerBullet))
      reducer->SetData(reduceArmor, reduceResistance, victims, slowTime, 0);
  }
  if (damagePerSec > 0) {
    for (BaseEnemy* enemy : victims) {
      // The list holds plain pointers, so enemies that died or were switched off since the contact
      // are passed over.
      if (!enemy || !enemy->gameObject().activeInHierarchy() || enemy->isDead) continue;
      auto* poison = TakeEffect<PoisonEffect>(poisonEffect);
      if (!poison) break;
      poison->SetData(slowTime, enemy->Position(), enemy, 1, false, damagePerSec);
      poison->Init();
    }
  }
}

void FrostNova::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  auto* freeze = TakeEffect<DynamicEffect>(myEffect);
  if (!freeze) return;
  freeze->SetTarget(unit);
  // The full time counts from the contact: with a slowTime of 3 s, a unit entering after 1 s is
  // held until second 4, although the nova starts to fade at second 3.
  freeze->liveTime = slowTime;
  freeze->Init();  // refused without a unit
  // Other units get the effect but are not listed. An enemy met when the list is full is likewise
  // held but spared the follow-up.
  if (auto* enemy = dynamic_cast<BaseEnemy*>(unit))
    if (victims.size() < victims.capacity()) victims.push_back(enemy);
}

void FrostNova::Fade() {
  if (auto* a = myAnim.Get()) a->SetTrigger("fade");
  Schedule(&FrostNova::PushBullet, kFadeTime);
}

void FrostNova::PushBullet() {
  if (auto* p = myParticle.Get()) p->Pause();
  isUltiAshe = false;
  victims.clear();
  PushBulletToPool();
}

void FrostNova::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myAnim", myAnim);
  v.Field("myEffect", myEffect);
  v.Field("slowTime", slowTime);
  v.Field("myParticle", myParticle);
  v.Field("reducerBullet", reducerBullet);
  v.Field("poisonEffect", poisonEffect);
}

// ---- healing ward ----

HealingWard::HealingWard(const HealingWard& other)
    : engine::ComponentT<HealingWard, BaseBullet>(other),
      myCollider(other.myCollider),
      myEffect(other.myEffect),
      healPerSec(other.healPerSec),
      myAnim(other.myAnim),
      immortalEffect(other.immortalEffect),
      immortalTime(other.immortalTime) {}

// Heal treats a list at its capacity as full, so without this room the ward would heal nobody.
void HealingWard::Awake() { given_.reserve(kReserved); }

void HealingWard::OnEnable() {
  if (live_.capacity() == 0) live_.reserve(kReserved);
  // live_ is shared by the wards and holds those now enabled; HealOn searches it for another ward
  // to take a unit over.
  live_.push_back(this);
}

void HealingWard::OnDisable() { std::erase(live_, this); }

void HealingWard::Init(float range, float liveTime, float immortal) {
  isCanImmortal = true;
  given_.clear();
  if (SoundManager::Instance) SoundManager::Instance->PlayItemHealing();
  if (auto* c = myCollider.Get()) c->SetRadius(range);
  // Fade left the ward on layer 0. It must be back on the active layer to count in Heals().
  gameObject().SetLayer(kActiveLayer);
  gameObject().SetActive(true);
  if (auto* a = myAnim.Get()) a->SetTrigger("idle");
  Schedule(&HealingWard::Fade, liveTime);
  immortalTime = immortal;
  StartCoroutine(ImmortalWindow());
}

engine::Routine HealingWard::ImmortalWindow() {
  co_await Wait::WaitUtils::Wait(kImmortalWindow);
  // Units that enter after this window still get healing, but no immortality and no debuff
  // removal.
  isCanImmortal = false;
}

// A fading ward is still active in the scene but already off its layer, so it no longer counts as
// healing.
bool HealingWard::Heals() const { return gameObject().activeInHierarchy() && gameObject().layer() == kActiveLayer; }

// Starts the healing effect on a unit and remembers it in given_, one entry per unit. A unit
// already listed keeps its entry and gets a fresh effect, which is how HealOn hands it to another
// ward.
void HealingWard::Heal(BaseUnit& unit) {
  Given* entry = nullptr;
  for (Given& g : given_)
    if (g.unit.Get() == &unit) entry = &g;
  if (!entry) {
    // Without an entry, OnTriggerExit2D could not find and end the healing, so the unit gets none.
    if (given_.size() == given_.capacity()) return;  // a full ward takes no more
    entry = &given_.emplace_back(Given{LifeHandle<BaseUnit>(&unit), nullptr});
  }
  auto* healing = TakeEffect<HealingEffect>(myEffect);
  if (!healing) return;
  healing->SetTarget(&unit);
  healing->healPerSec = healPerSec;
  healing->liveTime = 0;
  healing->Init();
  // If the effect did not attach, the entry stays with an empty handle: the unit still counts as
  // standing here, and HealOn can try again later.
  entry->healing = healing->IsAttached() ? LifeHandle<HealingEffect>(healing) : nullptr;
}

// Example: a unit stands in wards A and B with the same effect and leaves A. If no effect with
// that id is left on it, B still lists the unit and starts healing it. The ward being left must
// have erased its own entry first, or it could be picked again.
void HealingWard::HealOn(BaseUnit& unit, int healing) {
  if (unit.isDead) return;
  for (const DynamicEffect* e : unit.myEffects)
    if (e && e->id == healing) return;  // still healed
  for (HealingWard* ward : live_) {
    if (!ward->Heals() || ward->myEffect != healing) continue;
    for (const Given& g : ward->given_)
      if (g.unit.Get() == &unit) {
        // Heal finds the existing entry and adds none, so the list is not changed under the loop.
        // Returning at once keeps the unit to one new healing.
        ward->Heal(unit);
        return;
      }
  }
}

void HealingWard::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  if (!unit) return;
  Heal(*unit);
  if (isCanImmortal && immortalTime > 0) {
    // Old debuffs are stripped before the immortality is applied.
    unit->RemoveAllEffectDebuff();
    if (auto* immortal = TakeEffect<DynamicEffect>(immortalEffect)) {
      immortal->SetData(immortalTime, unit->Position(), unit, UnitSizeConstants::GetUnitSize(unit->mySize));
      immortal->Init();
    }
  }
}

void HealingWard::OnTriggerExit2D(engine::Collider2D& other) {
  BaseUnit* unit = AnyUnit(other);
  if (!unit) return;
  // Only this ward's healing goes: another ward the unit still stands in heals on.
  for (size_t i = given_.size(); i-- > 0;) {
    // The walk runs backwards, so erasing an entry does not skip the next. Entries whose unit is
    // gone are erased along the way, which frees room in a list that does not grow.
    BaseUnit* holder = given_[i].unit.Get();
    if (holder && holder != unit) continue;
    HealingEffect* healing = given_[i].healing.Get();
    // Effects are pooled and may have moved on, so the effect must still be attached to this very
    // unit before it is removed.
    if (healing && holder && healing->IsAttached() && healing->target() == unit) healing->OnGetRemove();
    given_.erase(given_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  HealOn(*unit, myEffect);
}

void HealingWard::Fade() {
  // Off every layer: the engine reports each unit as leaving, which ends its healing.
  gameObject().SetLayer(0);
  if (auto* a = myAnim.Get()) a->SetTrigger("fade");
  // given_ is emptied only in PushBullet, because the leave reports caused by the layer change
  // still need its entries.
  Schedule(&HealingWard::PushBullet, kFadeTime);
}

void HealingWard::PushBullet() {
  isCanImmortal = true;
  given_.clear();
  PushBulletToPool();
}

void HealingWard::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myCollider", myCollider);
  v.Field("myEffect", myEffect);
  v.Field("healPerSec", healPerSec);
  v.Field("myAnim", myAnim);
  v.Field("immortalEffect", immortalEffect);
  v.Field("immortalTime", immortalTime);
}

// ---- land mine ----

LandMineBullet::LandMineBullet(const LandMineBullet& other)
    : engine::ComponentT<LandMineBullet, BaseBullet>(other),
      damageCircle(other.damageCircle),
      stunCircle(other.stunCircle),
      hpTakenCircle(other.hpTakenCircle),
      explosionEffect(other.explosionEffect),
      waitingEffect(other.waitingEffect),
      myRange(other.myRange),
      region(other.region),
      range(other.range),
      time(other.time),
      timeDelay(other.timeDelay) {}

void LandMineBullet::Awake() {
  // The copy constructor leaves this list out, so each mine reserves its own; HandleOnTakeDamage
  // adds nothing beyond this room.
  hit_.reserve(kReserved);
  if (!myRange) Log::Error("[LandMine] " + gameObject().name() + " has no range sensor; it never goes off");
}

void LandMineBullet::SetData(engine::Vec3 position, float blast, float reach, float amount, DamageType type,
                             float stun, float delay, float takePercentHp, float percentDead) {
  gameObject().SetActive(true);
  transform().SetPosition(position);
  region = blast;
  range = reach;
  damage = amount;
  damageType = type;
  attackType = AttackType::AOE;
  time = stun;
  timeDelay = delay;
  takenPercentHp = takePercentHp;
  percentHpDead = percentDead;
  // The mine is harmless until Arming sets this.
  canDeadDamage = false;
  hit_.clear();
  if (RangeUnit* sensor = myRange.Get()) {
    if (auto* c = sensor->myCircle.Get()) c->SetRadius(range);
    // Removed before it is added, so a mine set twice without a return to the pool is not called
    // twice per unit.
    sensor->EnemyInRange.Remove(this, &LandMineBullet::HandleEnemyInRange);
    sensor->EnemyInRange.Add(this, &LandMineBullet::HandleEnemyInRange);
    subscribed_ = true;
  }
  // Its blast's circles wait in the pool from the placing on, so the blast
  // itself (perhaps many seconds later, in a busy moment) makes no object.
  if (BulletSpawner* pool = BulletSpawner::Instance) {
    pool->Prewarm(damageCircle, 1);
    pool->Prewarm(stunCircle, 1);
    if (takenPercentHp > 0) pool->Prewarm(hpTakenCircle, 1);
  }
  StartCoroutine(Arming(timeDelay));
  // Gives back the effect of an earlier placing before unitEffect_ is overwritten and the link to
  // it lost.
  DropWaitingEffect();
  if (auto* waiting = TakeEffect<BaseEffect>(waitingEffect)) {
    waiting->SetPosition(position);
    waiting->liveTime = 0;
    waiting->gameObject().SetActive(true);
    waiting->Init();
    unitEffect_ = LifeHandle<BaseEffect>(waiting);
  }
}

engine::Routine LandMineBullet::Arming(float delay) {
  engine::CircleCollider2D* circle = myRange ? myRange->myCircle.Get() : nullptr;
  // The sensor is off during the delay, so that switching it on later produces new reports, even
  // for units that never moved.
  if (circle) circle->SetEnabled(false);
  co_await Wait::WaitUtils::Wait(delay);
  // Set before the circle comes back on, or HandleEnemyInRange would turn away the units it then
  // reports.
  canDeadDamage = true;
  // Switched on again, it reports the units already standing on it.
  if (RangeUnit* sensor = myRange.Get())
    if (auto* c = sensor->myCircle.Get()) c->SetEnabled(true);
}

void LandMineBullet::HandleEnemyInRange(BaseUnit* unit) {
  // A flying unit does not set the mine off and leaves it armed for the next one.
  if (!canDeadDamage || !unit || unit->HasType(UnitType::FLY)) return;
  // Disarmed first, so a second unit reported in the same moment cannot start a second blast.
  canDeadDamage = false;
  if (RangeUnit* sensor = myRange.Get()) sensor->EnemyInRange.Remove(this, &LandMineBullet::HandleEnemyInRange);
  subscribed_ = false;
  DropWaitingEffect();
  if (auto* blast = TakeEffect<BaseEffect>(explosionEffect)) {
    blast->SetPosition(transform().position());
    blast->transform().SetLocalScale(region);
    blast->Init();
  }
  StartCoroutine(Explode());
}

// After the fuse it places the damage circle, the health circle if a share is to be taken, and the
// stun circle. With a health circle, the mine stays out of the pool until the weakened units have
// been executed; otherwise it returns at once.
engine::Routine LandMineBullet::Explode() {
  co_await Wait::WaitUtils::Wait(kFuse);
  const engine::Vec3 at = transform().position();
  BulletSpawner* pool = BulletSpawner::Instance;
  engine::Handle<engine::CircleCollider2D> damageOn, shareOn;
  if (pool) {
    if (auto* c = pool->GetBullet<DamageCircle>(damageCircle)) {
      c->Init(damage, region, damageType, AttackType::AOE, at, nullptr, nullptr, nullptr, 0, false, nullptr);
      damageOn = c->myCircle;
    }
    if (takenPercentHp > 0) {
      if (auto* c = pool->GetBullet<HpTakenCircleBullet>(hpTakenCircle)) {
        c->SetData(0, nullptr, nullptr, DamageType::MAGIC, AttackType::AOE);
        // The callback only notes the unit; its health is judged later in Execute, once the damage
        // has landed.
        c->Init(at, takenPercentHp, [this](BaseUnit* u) { HandleOnTakeDamage(u); }, 0);
        if (auto* circle = c->myCircle.Get()) circle->SetRadius(region);
        shareOn = c->myCircle;
      }
    }
    if (auto* c = pool->GetBullet<StunCircle>(stunCircle)) c->Init(region, time, at, nullptr, nullptr, kStunDelay);
  }
  // The health circle reports a unit in the same step as the damage circle
  // hits it, in whichever order the two were made. So the execution waits
  // for the step after both circles are on, when every hit of it is in.
  if (shareOn) {
    auto& world = engine().Service<engine::PhysicsWorld>();
    int64_t onAt = -1;
    // onAt keeps the physics step at which both circles were first seen on: if that is 120, the
    // wait ends on the first frame that finds 121 or more. Frames alone would not do, since
    // several can pass within one physics step. After 50 frames it goes on with whatever hit_
    // holds.
    for (int frame = 0; frame < 50; ++frame) {
      co_await engine::NextFrame{};
      if (onAt < 0) {
        const auto* a = damageOn.Get();
        const auto* b = shareOn.Get();
        // A damage circle that is gone does not hold up the wait, but the health circle must be
        // seen switched on.
        if ((!a || a->enabled()) && b && b->enabled()) onAt = world.stepCount();
      } else if (world.stepCount() > onAt) {
        break;
      }
    }
    for (const auto& unit : hit_) Execute(unit.Get());
    hit_.clear();
  }
  PushBulletToPool();
}

void LandMineBullet::HandleOnTakeDamage(BaseUnit* target) {
  if (target && hit_.size() < hit_.capacity()) hit_.emplace_back(target);
}

void LandMineBullet::Execute(BaseUnit* target) {
  if (!target || target->isDead || percentHpDead <= 0) return;
  // percentHpDead is a fraction: at 0.1 and a maximum of 500, a unit below 50 health is executed
  // and one at exactly 50 is spared. Bosses are always spared.
  if (target->health >= percentHpDead * target->maxHealth || target->HasType(UnitType::BOSS)) return;
  target->EventGetAttacked(kExecution, damageType, attackType, shooter(), target);
}

void LandMineBullet::DropWaitingEffect() {
  // The handle yields nothing once the effect's life is over, so an effect that already ended is
  // not pushed a second time.
  if (BaseEffect* e = unitEffect_.Get(); e && EffectSpawner::Instance) EffectSpawner::Instance->PushEffect(e);
  unitEffect_.Reset();
}

void LandMineBullet::PushBulletToPool() {
  // A second return is ignored, so the mine cannot enter the pool twice.
  if (IsInPool()) return;
  // The sensor must not go on calling a mine that lies in the pool. After a blast the link is
  // already cut and subscribed_ is false.
  if (subscribed_)
    if (RangeUnit* sensor = myRange.Get()) sensor->EnemyInRange.Remove(this, &LandMineBullet::HandleEnemyInRange);
  subscribed_ = false;
  canDeadDamage = false;
  hit_.clear();
  DropWaitingEffect();
  BaseBullet::PushBulletToPool();
}

void LandMineBullet::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("damageCircle", damageCircle);
  v.Field("stunCircle", stunCircle);
  v.Field("hpTakenCircle", hpTakenCircle);
  v.Field("explosionEffect", explosionEffect);
  v.Field("waitingEffect", waitingEffect);
  v.Field("myRange", myRange);
  v.Field("region", region);
  v.Field("range", range);
  v.Field("timeDelay", timeDelay);
}

}  // namespace Bullet
