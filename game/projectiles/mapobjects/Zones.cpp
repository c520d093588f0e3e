/*
 * Tracks which units stand in a ground zone and applies or takes back the zone's effect as they
 * cross its trigger. Toxic ground keeps a list of victims, poisons on entry, and every two seconds
 * switches its collider off and on to rebuild that list from who is really there. The indoor area
 * moves enemies to another layer and remembers what it changed, so that leaving restores just
 * that. Both lists are reserved in Awake, before the triggers use them.
 */
#include "game/projectiles/mapobjects/Zones.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace Environments {

namespace {
// Also the basis of the size limit: both zones refuse a unit once the list reaches its reserved
// capacity, so adding one never reallocates.
constexpr size_t kReserved = 64;

// Matches by effect id alone, so poison with this id counts whoever applied it.
DynamicEffect* PoisonOf(BaseUnit& unit) {
  for (DynamicEffect* e : unit.myEffects)
    if (e && e->id == ToxicArea::kPoisonEffect) return e;
  return nullptr;
}
}  // namespace

// ---- toxic ground ----

void ToxicArea::Awake() { victim.reserve(kReserved); }

void ToxicArea::Start() {
  collider_ = gameObject().GetComponent<engine::Collider2D>();
  if (!collider_) {
    Log::Error("[ToxicArea] " + gameObject().name() + " has no trigger; it poisons nobody");
    return;
  }
  if (auto* s = Invoke::InvokeProxy::Iinvoke()) s->InvokeRepeating(this, &ToxicArea::CheckDealDamage, 0, TIME_CHECK);
  gameObject().SetLayer(kLayer);
}

void ToxicArea::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  if (!unit || unit->HasType(UnitType::FLY)) return;
  // A unit with several colliders can enter more than once; it is listed only once.
  for (const auto& v : victim)
    if (v.Get() == unit) return;
  if (victim.size() == victim.capacity()) return;  // a full zone takes no more
  victim.emplace_back(unit);
  // Goes over the whole list, so a newcomer also prolongs the poison of the units already inside.
  DealDamage();
}

void ToxicArea::OnTriggerExit2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  if (!unit) return;
  if (DynamicEffect* poison = PoisonOf(*unit)) poison->OnGetRemove();
  // Handles that have become empty are dropped along with the leaving unit.
  victim.erase(std::remove_if(victim.begin(), victim.end(),
                              [unit](const LifeHandle<BaseUnit>& v) { return !v || v.Get() == unit; }),
               victim.end());
}

void ToxicArea::DealDamage() {
  for (const auto& v : victim) {
    BaseUnit* unit = v.Get();
    if (!unit) continue;
    // A poisoned unit gets 3 more seconds instead of a second effect, so this zone does not stack
    // poison.
    if (DynamicEffect* poison = PoisonOf(*unit)) {
      poison->IncreaseTime(EFFECT_TIME);
      continue;
    }
    auto* poison = Bullet::TakeEffect<PoisonEffect>(kPoisonEffect);
    // If no effect can be had for this unit, the rest of the list is not tried either.
    if (!poison) return;
    poison->SetData(EFFECT_TIME, unit->Position(), unit, 1, false, damagePerSec);
    poison->Init();
  }
}

void ToxicArea::CheckDealDamage() { StartCoroutine(IECheckDealDamage()); }

// Off and on again: the units really inside leave and come in afresh.
engine::Routine ToxicArea::IECheckDealDamage() {
  // The handle is read again after the wait because the collider may be gone by then. The two
  // waits add up to 0.2 s, which leaves room before the next check 2 s later.
  if (auto* c = collider_.Get()) c->SetEnabled(false);
  co_await Wait::WaitUtils::Wait(0.1f);
  if (auto* c = collider_.Get()) c->SetEnabled(true);
  co_await Wait::WaitUtils::Wait(0.1f);
  DealDamage();
}

void ToxicArea::VisitFields(engine::FieldVisitor& v) { v.Field("damagePerSec", damagePerSec); }

// ---- indoor area ----

void IndoorArea::Awake() { hidden_.reserve(kReserved); }

void IndoorArea::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  if (!unit) return;
  engine::GameObject& o = unit->gameObject();
  // Only a living enemy in plain sight is hidden; what another area or a
  // carrier has moved elsewhere is theirs to put back.
  if (o.layer() != kEnemy || unit->isDead) return;
  if (hidden_.size() == hidden_.capacity()) return;
  o.SetLayer(kHidden);
  const bool ranged = unit->maxRangedDamage > 0;
  if (ranged) Unit::SetRangeSensorsOn(*unit, false);
  // Remembers whether the range sensors were switched off here, so a melee unit's sensors are not
  // touched on the way out.
  hidden_.push_back({LifeHandle<BaseUnit>(unit), ranged});
}

void IndoorArea::OnTriggerExit2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  if (!unit) return;
  for (size_t i = 0; i < hidden_.size(); ++i) {
    if (hidden_[i].unit.Get() != unit) continue;
    // Copied out first, because the erase below destroys the entry. The entry goes even if the
    // unit is then left as it is.
    const bool rangeOff = hidden_[i].rangeOff;
    hidden_.erase(hidden_.begin() + static_cast<std::ptrdiff_t>(i));
    // A unit that died inside, or was moved off layer 2 by someone else, stays where it is.
    if (unit->isDead || unit->gameObject().layer() != kHidden) return;
    unit->gameObject().SetLayer(kEnemy);
    if (rangeOff) Unit::SetRangeSensorsOn(*unit, true);
    return;
  }
}

}  // namespace Environments
