/*
 * Applies a change to a group of units for a limited time, then takes it back and returns to the
 * pool. The armour cut and the fright receive their victims as a list, and their `SetData` starts
 * the routine at once. The buff circle and the cleanse only store values in `SetData`, so `Init`
 * must follow; it opens a trigger circle for `kCollect` seconds to gather targets. Units are kept
 * as life handles and looked up again after each wait, since any of them may be gone by then.
 */
#include "game/projectiles/areas/stats/StatAreas.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/enemies/BaseEnemy.h"

namespace Bullet {

namespace {
// Room in an area's list of the units it holds, made with each pooled copy:
// a copy's first crowd then fills it without growing it mid-battle.
constexpr size_t kRoomForUnits = 32;
}  // namespace

namespace {

// Callers must rule out a null `unit` first: a handle whose unit is gone also gives null and would
// count as a match.
template <class T>
bool Holds(const std::vector<LifeHandle<T>>& list, const BaseUnit* unit) {
  return std::any_of(list.begin(), list.end(), [unit](const LifeHandle<T>& h) { return h.Get() == unit; });
}

}  // namespace

// Armour cut

RedureAmorResistance::RedureAmorResistance(const RedureAmorResistance& other)
    : engine::ComponentT<RedureAmorResistance, BaseBullet>(other) {
  victims.reserve(kRoomForUnits);
}

void RedureAmorResistance::SetData(float armor, float resistance, const std::vector<BaseEnemy*>& list, float t,
                                   float delay) {
  armorRedure = armor;
  resistanceRedure = resistance;
  victims.clear();
  for (BaseEnemy* enemy : list) victims.emplace_back(enemy);
  time = t;
  timeDelay = delay;
  StartCoroutine(IEInit());
}

// Cut and give-back use one formula with opposite signs: an armour of 20 with a cut of 5 goes to
// 15 and back to 20. Dead units are left alone both ways.
void RedureAmorResistance::Apply(float armor, float resistance, BaseUnit* unit, bool isRedure) {
  if (!unit || unit->isDead) return;
  const float sign = isRedure ? -1.0f : 1.0f;
  unit->armor += sign * armor;
  unit->resistance += sign * resistance;
}

void RedureAmorResistance::Awake() { cut_.reserve(16); }

// Reads the two amounts from the members both when cutting and when giving back, so they must stay
// unchanged for the whole use.
engine::Routine RedureAmorResistance::IEInit() {
  co_await Wait::WaitUtils::Wait(timeDelay);
  cut_.clear();
  for (const auto& victim : victims) {
    BaseUnit* unit = victim.Get();
    // A victim dead or gone by the end of the delay never enters `cut_`, so nothing is given back
    // to it later.
    if (!unit || unit->isDead) continue;
    Apply(armorRedure, resistanceRedure, unit, true);
    // The form is stored with the handle because the same life can change form, and the handle
    // alone would not show that.
    cut_.push_back({victim, unit->form()});
  }
  co_await Wait::WaitUtils::Wait(time);
  // A victim in another life or form by now started from its base values: nothing to give back.
  for (const Cut& cut : cut_) {
    BaseUnit* unit = cut.unit.Get();
    if (unit && unit->form() == cut.form) Apply(armorRedure, resistanceRedure, unit, false);
  }
  cut_.clear();
  victims.clear();
  PushBulletToPool();
}

// Fright

Frighten::Frighten(const Frighten& other) : engine::ComponentT<Frighten, BaseBullet>(other), delay(other.delay),
                                            time(other.time) {
  victims.reserve(kRoomForUnits);
}

void Frighten::SetData(const std::vector<BaseEnemy*>& list, BaseUnit* by, float timeDelay, float t) {
  victims.clear();
  for (BaseEnemy* enemy : list) victims.emplace_back(enemy);
  SetShooter(by);
  delay = timeDelay;
  time = t;
  StartCoroutine(IEInit());
}

// With a delay of 0.5 s and a time of 3 s, victims walk backwards from 0.5 s to 3.5 s. The handles
// are asked separately for each step, so an enemy lost in between is skipped.
engine::Routine Frighten::IEInit() {
  co_await Wait::WaitUtils::Wait(delay);
  for (const auto& victim : victims)
    if (BaseEnemy* enemy = victim.Get()) enemy->SetReverseMove(true);
  co_await Wait::WaitUtils::Wait(time);
  for (const auto& victim : victims)
    if (BaseEnemy* enemy = victim.Get()) enemy->SetReverseMove(false);
  victims.clear();
  PushBulletToPool();
}

// Buff circle

CircleBuff::CircleBuff(const CircleBuff& other)
    : engine::ComponentT<CircleBuff, BaseBullet>(other), myCircle(other.myCircle) {
  targets.reserve(kRoomForUnits);
}

void CircleBuff::SetData(float t, float radius, float armor, float resistance, int layer, engine::Vec3 position,
                         std::function<void()> done) {
  region = radius;
  armorBuff = armor;
  liveTime = t;
  resistanceBuff = resistance;
  gameObject().SetLayer(layer);
  transform().SetPosition(position);
  onComplete = std::move(done);
}

void CircleBuff::Init() {
  targets.clear();
  raised_ = false;
  // The radius is set before the collider is enabled, so that a pooled circle does not gather
  // units with its previous size.
  if (auto* c = myCircle.Get()) c->SetRadius(region);
  gameObject().SetActive(true);
  if (auto* c = myCircle.Get()) c->SetEnabled(true);
  // Kept so that `Expire` can stop the routine partway.
  routine_ = StartCoroutine(IEPush());
}

void CircleBuff::OnTriggerEnter2D(engine::Collider2D& other) {
  // The list is fixed once the raise is given (the trigger is off by then).
  if (raised_) return;
  BaseUnit* unit = AnyUnit(other);
  // A unit that enters twice during the window is listed once; a second entry would double its
  // raise.
  if (unit && !Holds(targets, unit)) targets.emplace_back(unit);
}

// Collects, raises, waits and takes back. The amounts must not change between raise and take-back,
// since both read the same members.
engine::Routine CircleBuff::IEPush() {
  co_await Wait::WaitUtils::Wait(kCollect);
  if (auto* c = myCircle.Get()) c->SetEnabled(false);
  for (const auto& target : targets) {
    if (BaseUnit* unit = target.Get()) {
      unit->armor += armorBuff;
      unit->resistance += resistanceBuff;
    }
  }
  // Set only after the whole list is raised, with no wait in between, so `TakeBack` finds either
  // all of the raise or none of it.
  raised_ = true;
  co_await Wait::WaitUtils::Wait(liveTime);
  TakeBack();
  co_await engine::NextFrame{};
  // Cleared before `Finish`, so an `Expire` called from within the completion callback does not
  // try to stop the routine that is running it.
  routine_ = 0;
  Finish();
}

// Armour 30 raised by 10 and then by 5 from elsewhere stands at 45 and ends at 35. Clearing the
// flag and the list makes a second call do nothing.
void CircleBuff::TakeBack() {
  // Exactly the raise: the unit keeps whatever else changed meanwhile.
  if (raised_)
    for (const auto& target : targets) {
      if (BaseUnit* unit = target.Get()) {
        unit->armor -= armorBuff;
        unit->resistance -= resistanceBuff;
      }
    }
  raised_ = false;
  targets.clear();
}

// Ends the buff early at any stage. During the collecting window nothing has been raised, so no
// stats are touched, but the completion callback still runs.
void CircleBuff::Expire() {
  if (IsInPool()) return;
  if (routine_) StopCoroutine(routine_);
  routine_ = 0;
  TakeBack();
  Finish();
}

void CircleBuff::Finish() {
  // Taken out of the member before the call, so the callback runs at most once even if it leads
  // back here.
  std::function<void()> done = std::exchange(onComplete, nullptr);
  if (done) done();
  PushBulletToPool();
}

void CircleBuff::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("myCircle", myCircle);
}

// Cleanse

RemoveDebuff::RemoveDebuff(const RemoveDebuff& other)
    : engine::ComponentT<RemoveDebuff, BaseBullet>(other), effect(other.effect), myCircle(other.myCircle) {
  targets.reserve(kRoomForUnits);
  hooked_.reserve(kRoomForUnits);
}

void RemoveDebuff::SetData(float t, float radius, int layer, engine::Vec3 position) {
  region = radius;
  liveTime = t;
  gameObject().SetLayer(layer);
  transform().SetPosition(position);
}

void RemoveDebuff::Init() {
  targets.clear();
  gameObject().SetActive(true);
  if (auto* c = myCircle.Get()) {
    c->SetRadius(region);
    c->SetEnabled(true);
  }
  StartCoroutine(IEPush());
}

void RemoveDebuff::OnTriggerEnter2D(engine::Collider2D& other) {
  const auto* c = myCircle.Get();
  // Entries count only while the window is open; without a circle nobody is gathered.
  if (!c || !c->enabled()) return;
  BaseUnit* unit = AnyUnit(other);
  if (unit && !Holds(targets, unit)) targets.emplace_back(unit);
}

// Each live target is cleansed, then given a visible effect and a hook that refuses new debuffs.
// With a positive `liveTime` every such target costs a frame, so a tenth target is cleansed about
// nine frames after the first, and the final wait starts only after the last.
engine::Routine RemoveDebuff::IEPush() {
  co_await Wait::WaitUtils::Wait(kCollect);
  if (auto* c = myCircle.Get()) c->SetEnabled(false);
  // The body suspends, so the loop goes by index and asks the handle again instead of keeping a
  // reference or pointer across the frame.
  for (size_t i = 0; i < targets.size(); ++i) {
    BaseUnit* unit = targets[i].Get();
    if (!unit || unit->isDead) continue;
    unit->RemoveAllEffectDebuff();
    // Without a duration this is a single cleanse: no effect is shown and no hook is set.
    if (liveTime <= 0) continue;
    co_await engine::NextFrame{};
    unit = targets[i].Get();  // a frame has passed
    if (!unit) continue;
    if (auto* shown = TakeEffect<DynamicEffect>(effect)) {
      shown->liveTime = liveTime;
      shown->SetTarget(unit);
      shown->Init();
      const float size = UnitSizeConstants::GetUnitSize(unit->mySize);
      if (shown->transform().localScale().x != size) shown->transform().SetLocalScale(size);
    }
    // Removing before adding leaves one subscription per unit, however often this is reached.
    unit->OnNewEffectAdded.Remove(this, &RemoveDebuff::HandleOnNewEffectAdded);
    unit->OnNewEffectAdded.Add(this, &RemoveDebuff::HandleOnNewEffectAdded);
    hooked_.emplace_back(unit);
  }
  co_await Wait::WaitUtils::Wait(liveTime);
  Unhook();
  co_await engine::NextFrame{};
  PushBulletToPool();
}

// Called while a new effect arrives on a hooked unit. Whatever the bearer does not class as a buff
// is marked unacceptable; buffs pass unchanged.
void RemoveDebuff::HandleOnNewEffectAdded(DynamicEffect* arriving) {
  if (!arriving) return;
  BaseUnit* bearer = arriving->target();
  if (bearer && !bearer->CheckIsEffectBuff(arriving)) arriving->isAcceptable = false;
}

// Runs at the normal end and again from `OnDisable`; the emptied list makes the second run do
// nothing. Units whose handle gives null are skipped.
void RemoveDebuff::Unhook() {
  for (const auto& unit : hooked_)
    if (BaseUnit* u = unit.Get()) u->OnNewEffectAdded.Remove(this, &RemoveDebuff::HandleOnNewEffectAdded);
  hooked_.clear();
}

void RemoveDebuff::OnDisable() {
  // Nothing of a use outlives its return, even one cut short.
  Unhook();
  targets.clear();
}

void RemoveDebuff::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("effect", effect);
  v.Field("myCircle", myCircle);
}

}  // namespace Bullet
