/*
 * Holds what all bullets share: the way back to the pool, the two ways of hitting, effects and
 * texts, launching a body, and access to the scheduler. A hit goes either through the shooter's
 * EventAttack or straight to the victim's EventGetAttacked. The bullet pool, effect pool, text
 * hook, scheduler and sound manager are reached through global pointers that may be null; each is
 * tested before use, so a bullet still works in a scene that lacks them.
 */
#include "game/projectiles/BaseBullet.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/flow/GamePlayUtils.h"
#include "engine/core/Engine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitHooks.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"

namespace Bullet {

// Without a pool the bullet does for itself what PushBullet would: it drops its timed steps and
// switches its object off. The object is not destroyed.
void BaseBullet::PushBulletToPool() {
  if (BulletSpawner::Instance) {
    BulletSpawner::Instance->PushBullet(this);
  } else {
    CancelSteps();
    gameObject().SetActive(false);
  }
}

void BaseBullet::SetShooter(BaseUnit* unit) { shooter_ = LifeHandle<BaseUnit>(unit); }

void BaseBullet::SetTarget(BaseUnit* unit) { target_ = LifeHandle<BaseUnit>(unit); }

void BaseBullet::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("damage", damage);
  v.Field("damageType", damageType);
  v.Field("attackType", attackType);
}

BaseUnit* BaseBullet::BodyUnit(engine::Collider2D& other) {
  auto* body = other.gameObject().GetComponent<UnitBody>();
  return body ? body->myUnit.Get() : nullptr;
}

BaseUnit* BaseBullet::AnyUnit(engine::Collider2D& other) {
  // A unit on the collider's own object wins; only without one is the hit body followed to its
  // unit.
  if (auto* unit = other.gameObject().GetComponent<BaseUnit>()) return unit;
  return BodyUnit(other);
}

bool BaseBullet::IsEnemy(const BaseUnit* unit) { return unit && unit->As<BaseEnemy>() != nullptr; }

BaseUnit* BaseBullet::Present(const LifeHandle<BaseUnit>& unit) {
  BaseUnit* u = unit.Get();
  // activeInHierarchy also counts a unit as absent when only a parent of its object is switched
  // off.
  return u && u->gameObject().activeInHierarchy() ? u : nullptr;
}

bool BaseBullet::IsUsableFlightTime(float t, const char* who) {
  // Refuses NaN and both infinities. Zero and negative times pass, so this is no check of the
  // range.
  if (std::isfinite(t)) return true;
  Log::Error(std::string("[Bullet] ") + who + " refused a flight time that is not a number");
  return false;
}

void BaseBullet::HitThroughShooter(BaseUnit* victim, float amount, DamageType type, AttackType attack) {
  if (!victim) return;
  // shooter() is asked once and the answer kept, so the unit that makes the attack and the unit
  // credited with it are the same.
  if (BaseUnit* by = shooter())
    by->EventAttack(amount, type, attack, by, victim);
  else
    victim->EventGetAttacked(amount, type, attack, nullptr, victim);
}

void BaseBullet::HitStraight(BaseUnit* victim, float amount, DamageType type, AttackType attack) {
  if (victim) victim->EventGetAttacked(amount, type, attack, shooter(), victim);
}

BaseEffect* BaseBullet::TakeAnyEffect(int effectId) {
  // A negative id means that no effect is set, and gives null without a log line.
  return effectId >= 0 && EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(effectId) : nullptr;
}

void BaseBullet::ReturnEffect(BaseEffect* effect) {
  Log::Error("[Bullet] effect " + std::to_string(effect->id) + " is not of the kind its bullet starts");
  // The effect was already taken from its pool, so it must be pushed back or the pool would lose
  // it.
  effect->PushEffect();
}

void BaseBullet::ShowEffect(int effectId, engine::Vec3 position) {
  BaseEffect* effect = TakeAnyEffect(effectId);
  if (!effect) return;
  // The position is set before Init, so the effect starts in the right place.
  effect->SetPosition(position);
  effect->Init();
}

void BaseBullet::ShowText(TEXT_TYPE type, engine::Vec3 position) {
  if (UnitHooks::effects) UnitHooks::effects->ShowText(type, position);
}

void BaseBullet::Launch(engine::Rigidbody2D& body, engine::Vec3 to, float t) {
  Launch(body, transform().position(), to, t);
}

void BaseBullet::Launch(engine::Rigidbody2D& body, engine::Vec3 from, engine::Vec3 to, float t) {
  // A reused body may still carry its last flight's speed: the impulse is the whole velocity.
  body.SetVelocity({0, 0});
  Gameplay::GamePlayUtils::AddForceBullet(&transform(), &body, from, to, t);
}

void BaseBullet::TurnAlong(const engine::Rigidbody2D& body) {
  const engine::Vec2 v = body.velocity();
  // A body at rest has no direction. atan2(0, 0) would turn the bullet to angle 0, so it keeps its
  // last rotation instead.
  if (v.x == 0 && v.y == 0) return;
  // The factor turns radians into degrees: a velocity of (3, 3) gives 45, and (-2, 0) gives 180.
  transform().SetRotation(std::atan2(v.y, v.x) * 57.29578f);
}

void BaseBullet::SetDepth(engine::Transform& t) { t.SetPosition(Gameplay::GamePlayUtils::UpdatePosition(t.position())); }

void BaseBullet::CancelSteps() {
  if (auto* s = Scheduler()) s->CancelInvoke(this);
}

Invoke::IInvoke* BaseBullet::Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// Registration follows the object's enabled state, so a bullet parked inactive in the pool gets no
// ticks.
void MovingBullet::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void MovingBullet::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void PlayClip(engine::Engine& engine, const engine::LazyResource<engine::AudioClipRef>& clip) {
  // An empty path stands for no sound, and is not looked up in the resources.
  if (!SoundManager::Instance || clip.path().empty()) return;
  if (const auto& loaded = clip.Get(engine.resources())) SoundManager::Instance->PlaySound(loaded);
}

void PlayRandomClip(engine::Engine& engine, const ClipList& clips) {
  if (clips.empty()) return;
  // Relies on Range leaving out its upper bound: with 3 clips the index must be 0, 1 or 2.
  PlayClip(engine, clips[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(clips.size())))]);
}

// Serves visitors that read the field and visitors that fill it. The paths are copied out, shown
// to the visitor and written back, so if it turns one path into three, the list grows to three
// clips with those paths.
void VisitClips(engine::FieldVisitor& v, std::string_view name, ClipList& clips) {
  std::vector<std::string> paths;
  for (const auto& c : clips) paths.push_back(c.path());
  v.Field(name, paths);
  clips.resize(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) clips[i].SetPath(paths[i]);
}

}  // namespace Bullet
