/*
 * Drives a repeating cast: the update spends isReady on an animation trigger, the animation's
 * OpenDialog message starts the CastSpell routine, and that starts one CallMeteor routine per
 * chosen unit. Trigger events fill the target list, mainly while the object stands on the cast
 * layer, and the routine empties it afterwards. Speaking is a separate chain of delayed calls that
 * needs no table. Once jumpedDown_ is set, no new cast can begin.
 */
#include "game/projectiles/mapobjects/MeteorCaller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/projectiles/BaseBullet.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/projectiles/mapobjects/EnvironmentTable.h"
#include "game/projectiles/meteor/Meteor.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/VisualEffects.h"
#include "game/units/sensors/RangeUnit.h"

namespace Environments {

namespace {
constexpr size_t kReserved = 32;
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
}  // namespace

// Copies the template's settings only. Table numbers, gathered targets, flags and the routine id
// start fresh, and the copy reads its own row in Start.
BossNotaria::BossNotaria(const BossNotaria& other)
    : engine::ComponentT<BossNotaria>(other),
      myMeteor(other.myMeteor),
      myWarning(other.myWarning),
      myAnim(other.myAnim),
      dialog(other.dialog),
      text(other.text),
      quotes(other.quotes),
      textColor(other.textColor),
      callMeteor(other.callMeteor),
      prepareMeteor(other.prepareMeteor),
      smoke(other.smoke) {}

void BossNotaria::Awake() { targets.reserve(kReserved); }

void BossNotaria::Start() {
  const auto row = ReadDifficultyRow(
      text, {"cooldown", "num_of_meteor", "frequency", "damage", "radius", "warning_time"}, "BossNotaria");
  // With no row the numbers stay as they were and neither Init nor Ready arms the figure, but the
  // speaking chain below still starts.
  tableRead_ = row.has_value();
  if (row) {
    cooldown = row->RequireFloat("cooldown");
    // The cast drops the fraction: 3.7 in the table gives 3 meteors.
    numOfMeteors = static_cast<int>(row->RequireFloat("num_of_meteor"));
    frequency = row->RequireFloat("frequency");
    damage = row->RequireFloat("damage");
    radius = row->RequireFloat("radius");
    warningTime = row->RequireFloat("warning_time");
  }
  gameObject().SetLayer(kIdleLayer);
  if (auto* s = Scheduler())
    s->Invoke(this, &BossNotaria::StartSpeaking, static_cast<float>(RandomUtils::Range(30, 40)));
}

void BossNotaria::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void BossNotaria::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void BossNotaria::OnDestroy() {
  // A delayed call still pending would otherwise reach an object that is gone.
  if (auto* s = Scheduler()) s->CancelInvoke(this);
  if (last_) StopCoroutine(last_);
}

void BossNotaria::Init() {
  // An arming call that comes after the jump is ignored, as is one without table numbers.
  if (!tableRead_ || jumpedDown_) return;
  isReady = true;
  gameObject().SetLayer(kIdleLayer);
  targets.clear();
}

void BossNotaria::StartJumpDown() {
  // Cancelling removes the pending Ready and StartSpeaking calls; the flag is what makes Init,
  // Ready and OpenDialog refuse calls that still arrive later.
  jumpedDown_ = true;
  isReady = false;
  if (auto* s = Scheduler()) s->CancelInvoke(this);
  if (auto* a = myAnim.Get()) a->SetTrigger("skill1");
  Bullet::PlayClip(engine(), smoke);
}

void BossNotaria::StartSpeaking() {
  if (auto* a = myAnim.Get()) a->SetTrigger("idle");
  // Books its own next turn, so the chain runs on until CancelInvoke breaks it.
  if (auto* s = Scheduler())
    s->Invoke(this, &BossNotaria::StartSpeaking, static_cast<float>(RandomUtils::Range(30, 40)));
}

void BossNotaria::Speaking() {
  if (quotes.empty()) return;
  auto* bubble = Bullet::TakeEffect<DialogEffect>(kDialogEffect);
  if (!bubble) return;
  bubble->SetPosition(transform().position());
  // Usable as an index because the integer Range leaves out its upper end: three quotes give 0, 1
  // or 2.
  const std::string& quote = quotes[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(quotes.size())))];
  bubble->Init(quote, textColor, textColor, DialogEffect::DIALOG_POSITION::BOTTOM_RIGHT);
}

void BossNotaria::UpdateManually() {
  if (!isReady) return;
  // One readiness gives one trigger, not one per frame. The cooldown is booked at the same moment,
  // so it runs alongside the cast and not after it.
  isReady = false;
  if (auto* a = myAnim.Get()) a->SetTrigger("skill0");
  if (auto* s = Scheduler()) s->Invoke(this, &BossNotaria::Ready, cooldown);
}

void BossNotaria::OpenDialog() {
  if (jumpedDown_) return;
  if (auto* d = dialog.Get()) d->SetTrigger("idle");
  last_ = StartCoroutine(CastSpell());
}

engine::Routine BossNotaria::CastSpell() {
  // On this layer the trigger starts to meet units, and the short wait gives physics time to
  // report them before the list is read.
  gameObject().SetLayer(kCastLayer);
  co_await Wait::WaitUtils::Wait(kGatherTime);
  Bullet::PlayClip(engine(), callMeteor);
  Bullet::PlayClip(engine(), prepareMeteor);
  // Lost units are dropped before counting, so no meteor is allotted to an empty handle at this
  // point.
  targets.erase(std::remove_if(targets.begin(), targets.end(), [](const LifeHandle<BaseUnit>& t) { return !t; }),
                targets.end());
  // Units may leave during the cast: an index past the list is skipped without waiting.
  for (int index : GetTargets(numOfMeteors, static_cast<int>(targets.size()))) {
    // The exit handler can shrink the list during the waits below, and later units then move down
    // a place, so an index names a slot and not a fixed unit.
    if (index < 0 || index >= static_cast<int>(targets.size())) continue;
    BaseUnit* unit = targets[static_cast<size_t>(index)].Get();
    if (!unit) continue;
    // Where the unit stands now: the meteor falls there, not where it walks to.
    last_ = StartCoroutine(CallMeteor(unit->Position()));
    // Spaces the starts only; the meteor routines overlap. With frequency 0.5 and warningTime 2,
    // marks appear at about 0, 0.5 and 1, and their meteors are launched at 2, 2.5 and 3.
    co_await Wait::WaitUtils::Wait(frequency);
  }
  targets.clear();
  gameObject().SetLayer(kIdleLayer);
}

// The point is taken by value because the routine outlives the expression that produced it.
engine::Routine BossNotaria::CallMeteor(engine::Vec3 point) {
  if (auto* mark = Bullet::TakeEffect<BaseEffect>(myWarning)) {
    mark->SetPosition(point);
    // The mark gets the same time as the wait below, so warning and launch stay matched.
    mark->liveTime = warningTime;
    mark->Init();
  }
  co_await Wait::WaitUtils::Wait(warningTime);
  // Looked up after the wait, since a pool pointer taken before it might no longer hold.
  if (BulletSpawner* pool = BulletSpawner::Instance)
    if (auto* meteor = pool->GetBullet<Bullet::Meteor>(myMeteor))
      meteor->Init(point, METEOR_DIRECTION, damage, radius, kCastLayer);
}

std::vector<int> BossNotaria::GetTargets(int count, int range) {
  std::vector<int> out;
  if (range <= 0 || count <= 0) return out;
  out.reserve(static_cast<size_t>(std::max(count, range)));
  // With at least as many meteors as units, each unit gets one first and the surplus falls at
  // random: count 5 and range 3 give 0, 1, 2 and two more picks from those three.
  if (count >= range) {
    for (int i = 0; i < range; ++i) out.push_back(i);
    for (int i = range; i < count; ++i) out.push_back(RandomUtils::Range(0, range));
    return out;
  }
  std::vector<int> pool(static_cast<size_t>(range));
  for (int i = 0; i < range; ++i) pool[static_cast<size_t>(i)] = i;
  for (int i = 0; i < count; ++i) {
    // A drawn index leaves the pool, so none repeats. From 0, 1, 2, 3, drawing place 1 gives 1 and
    // leaves 0, 2, 3; place 1 again then gives 2.
    const auto p = static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(pool.size())));
    out.push_back(pool[p]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(p));
  }
  return out;
}

void BossNotaria::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  if (!unit) return;
  // A unit is listed once however often it enters; a second entry would draw more than its share
  // of meteors.
  for (const auto& t : targets)
    if (t.Get() == unit) return;
  targets.emplace_back(unit);
}

void BossNotaria::OnTriggerExit2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  if (!unit) return;
  // Also sweeps out handles that have gone empty, since their units can no longer be matched by
  // pointer.
  targets.erase(std::remove_if(targets.begin(), targets.end(),
                               [unit](const LifeHandle<BaseUnit>& t) { return !t || t.Get() == unit; }),
                targets.end());
}

bool BossNotaria::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kOpenDialog("OpenDialog");
  static const engine::MessageId kSpeaking("Speaking");
  if (id == kOpenDialog) {
    OpenDialog();
    return true;
  }
  if (id == kSpeaking) {
    Speaking();
    return true;
  }
  return engine::ComponentT<BossNotaria>::HandleMessage(id, arg);
}

void BossNotaria::VisitFields(engine::FieldVisitor& v) {
  // The numbers read from the table are not visited; Start fills them.
  v.Field("myMeteor", myMeteor);
  v.Field("myWarning", myWarning);
  v.Field("myAnim", myAnim);
  v.Field("dialog", dialog);
  v.Field("text", text);
  v.Field("quotes", quotes);
  v.Field("textColor", textColor);
  callMeteor.VisitField(v, "callMeteor");
  prepareMeteor.VisitField(v, "prepareMeteor");
  smoke.VisitField(v, "smoke");
}

}  // namespace Environments
