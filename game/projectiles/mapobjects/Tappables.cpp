/*
 * Waits for the first wave, then turns taps on two kinds of map object into pooled area attacks.
 * MapObjectTaps receives the tapped object and looks up its parents for the component that should
 * react. The cone's `isReady` comes back from its own Cooldown routine. The flower's takes a
 * longer way: a delayed Bloom starts the idle animation, and only the animation's "Ready" message
 * lets the next tap through. Both components subscribe in Start, unsubscribe on the first wave and
 * again in OnDestroy.
 */
#include "game/projectiles/mapobjects/Tappables.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/loading/Loaders.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/profile/startup/MainMenuController.h"
#include "game/projectiles/BaseBullet.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/projectiles/areas/DamageCircle.h"
#include "game/projectiles/items/PowerUpAreas.h"
#include "game/projectiles/mapobjects/Creatures.h"
#include "game/units/effects/BaseEffect.h"

namespace Environments {

namespace {
// Only z changes: an object at y = -12 gets z = -1.2. It runs once from Start, so moving the
// object later does not update its depth.
void DepthFromHeight(engine::Transform& t) {
  engine::Vec3 p = t.position();
  p.z = p.y / 10;
  t.SetPosition(p);
}
}  // namespace

// ---- pine cone ----

PinealExplode::PinealExplode(const PinealExplode& other)
    : engine::ComponentT<PinealExplode>(other),
      sound(other.sound),
      myAnim(other.myAnim),
      particle(other.particle),
      data(other.data) {}

// A row set beforehand wins over the loaded tables. Without any row the cone is never subscribed,
// so `isReady` stays false and taps do nothing.
void PinealExplode::Start() {
  if (!data && MainMenuController::Instance)
    if (auto* loader = MainMenuController::Instance->dataStorage.GetDataLoader<EnvironmentDataLoader>())
      data = loader->PinealExplodeItem();
  if (!data) Log::Error("[PinealExplode] " + gameObject().name() + " has no table row; it stays asleep");
  // Removing first keeps a single subscription even if Start runs again.
  EventManager::NewWaveStarted.Remove(this, &PinealExplode::EventManager_NewWaveStarted);
  if (data) EventManager::NewWaveStarted.Add(this, &PinealExplode::EventManager_NewWaveStarted);
  DepthFromHeight(transform());
  isReady = false;
  ShowParticleObject(false);
}

void PinealExplode::OnDestroy() { EventManager::NewWaveStarted.Remove(this, &PinealExplode::EventManager_NewWaveStarted); }

void PinealExplode::EventManager_NewWaveStarted(int) {
  // Only the first wave may wake the cone. If it stayed subscribed, a later wave would set
  // `isReady` in the middle of a cooldown and cut it short.
  EventManager::NewWaveStarted.Remove(this, &PinealExplode::EventManager_NewWaveStarted);
  if (auto* a = myAnim.Get()) a->SetTrigger("loop");
  isReady = true;
}

void PinealExplode::OnClickBtn() {
  if (!isReady || !data) return;
  Init(data->Damage, data->Region, data->GetDamageType(), data->StunTime, transform().position());
}

// Does not look at `isReady`; that check belongs to OnClickBtn. Without a bullet pool the damage
// and stun are skipped, but the burst, cooldown and sound still run.
void PinealExplode::Init(float damage, float region, int damageType, float stunTime, engine::Vec3 position) {
  if (auto* a = myAnim.Get()) a->SetTrigger("attack");
  if (BulletSpawner* pool = BulletSpawner::Instance) {
    if (auto* c = pool->GetBullet<Bullet::DamageCircle>(kDamageCircle))
      c->Init(damage, region, static_cast<DamageType>(damageType), AttackType::AOE, position, nullptr, nullptr, nullptr,
              0, false, nullptr);
    // A row with a stun time of 0 gives a plain blast and takes no second circle from the pool.
    if (stunTime > 0)
      if (auto* s = pool->GetBullet<Bullet::StunCircle>(kStunCircle))
        s->Init(region, stunTime, position, nullptr, nullptr, 0.1f);
  }
  if (auto* burst = Bullet::TakeEffect<BaseEffect>(kExplosionEffect)) {
    burst->SetPosition(transform().position());
    // The table row's region wins over the argument here, while the damage circle above uses the
    // argument. OnClickBtn passes the row's own value, so the two agree for a tap.
    burst->SetSize(data ? data->Region : region);
    burst->gameObject().SetActive(true);
    burst->Init();
  }
  StartCoroutine(Cooldown(data ? data->Cooldown : 0));
  StartCoroutine(ShowParticle());
  Bullet::PlayClip(engine(), sound);
}

// Clears `isReady` as its first step and gives it back together with the "loop" animation, so the
// look and the state change at the same moment.
engine::Routine PinealExplode::Cooldown(float seconds) {
  isReady = false;
  co_await Wait::WaitUtils::Wait(seconds);
  if (auto* a = myAnim.Get()) a->SetTrigger("loop");
  isReady = true;
}

engine::Routine PinealExplode::ShowParticle() {
  // The particle's object has to be active before Play is called on it.
  ShowParticleObject(true);
  if (auto* p = particle.Get()) p->Play();
  co_await Wait::WaitUtils::Wait(kParticleTime);
  ShowParticleObject(false);
}

void PinealExplode::ShowParticleObject(bool on) {
  auto* p = particle.Get();
  if (!p) return;
  if (!on) p->Stop();
  // The burst sits on a child; one on the cone itself is only stopped.
  if (&p->gameObject() != &gameObject()) p->gameObject().SetActive(on);
}

void PinealExplode::VisitFields(engine::FieldVisitor& v) {
  sound.VisitField(v, "sound");
  v.Field("myAnim", myAnim);
  v.Field("particle", particle);
}

// ---- frozen flower ----

void FrozenFlower::Start() {
  EventManager::NewWaveStarted.Remove(this, &FrozenFlower::EventManager_NewWaveStarted);
  EventManager::NewWaveStarted.Add(this, &FrozenFlower::EventManager_NewWaveStarted);
  DepthFromHeight(transform());
}

void FrozenFlower::OnDestroy() { EventManager::NewWaveStarted.Remove(this, &FrozenFlower::EventManager_NewWaveStarted); }

void FrozenFlower::EventManager_NewWaveStarted(int) {
  // Wakes the flower once. `isReady` is not set here: the idle animation has to report back
  // through HandleMessage first.
  EventManager::NewWaveStarted.Remove(this, &FrozenFlower::EventManager_NewWaveStarted);
  if (auto* a = myAnim.Get()) a->SetTrigger("idle");
}

void FrozenFlower::OnTap() {
  if (!isReady) return;
  if (auto* a = myAnim.Get()) a->SetTrigger("attack");
  const engine::Vec3 at = transform().position();
  if (auto* burst = Bullet::TakeEffect<BaseEffect>(kBurstEffect)) {
    burst->SetPosition(at);
    burst->Init();
  }
  if (BulletSpawner* pool = BulletSpawner::Instance) {
    if (auto* nova = pool->GetBullet<Bullet::FrostNova>(kFrostNova)) {
      // Scale, place and slow time are written before Init starts the nova, as a pooled one may
      // still carry values from its last use.
      nova->transform().SetLocalScale(FROST_NOVA_SCALE);
      nova->transform().SetPosition(at);
      nova->slowTime = timeFreeze;
      nova->Init();
    }
  }
  isReady = false;
  // With a cooldown of 25, a tap at second 100 brings Bloom at second 125. The flower accepts the
  // next tap only when the animation then sends "Ready", so the real wait is the cooldown plus
  // that part of the animation.
  if (auto* s = Invoke::InvokeProxy::Iinvoke()) s->Invoke(this, &FrozenFlower::Bloom, cooldown);
}

void FrozenFlower::Bloom() {
  if (auto* a = myAnim.Get()) a->SetTrigger("idle");
}

// Takes "Ready" and hands other messages to the base class. The id is static, so it is built from
// its name only once.
bool FrozenFlower::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("Ready");
  if (id != kReady) return engine::ComponentT<FrozenFlower>::HandleMessage(id, arg);
  Ready();
  return true;
}

void FrozenFlower::VisitFields(engine::FieldVisitor& v) {
  v.Field("cooldown", cooldown);
  v.Field("timeFreeze", timeFreeze);
  v.Field("myAnim", myAnim);
}

// ---- the camera's taps ----

bool MapObjectTaps::OnTap(engine::GameObject& object) {
  // The search goes through the parents because the touched collider may sit on a child. True is
  // returned even if the cone or flower is asleep or cooling down: the tap was on a map object
  // either way.
  if (auto* cone = object.GetComponentInParent<PinealExplode>()) {
    cone->OnClickBtn();
    return true;
  }
  if (auto* flower = object.GetComponentInParent<FrozenFlower>()) {
    flower->OnTap();
    return true;
  }
  if (auto* sheep = object.GetComponentInParent<Sheep>()) {
    sheep->OnMouseUpAsButton();
    return true;
  }
  return false;
}

namespace {
// One instance for the whole run; Uninstall recognises the hook by its address.
MapObjectTaps& Shared() {
  static MapObjectTaps taps;
  return taps;
}
}  // namespace

void MapObjectTaps::Install() { Gameplay::BattleHooks::mapObjects = &Shared(); }

void MapObjectTaps::Uninstall() {
  // A hook that someone else has installed since then is left in place.
  if (Gameplay::BattleHooks::mapObjects == &Shared()) Gameplay::BattleHooks::mapObjects = nullptr;
}

}  // namespace Environments
