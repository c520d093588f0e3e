// The base of every pooled projectile and short-lived battle area. A shooter
// takes a bullet from BulletSpawner by id, places it and calls the set-up of
// the bullet's own class; the bullet then moves, hits through the combat
// chain and goes back to the pool by itself.
//
// Target and shooter are kept for the life they had at set-up: once a unit's
// object is handed out again, or sits idle in its pool, target() and
// shooter() answer null. A hit "through the shooter" (crit roll) falls back
// to a straight, uncredited hit when the shooter is gone.
//
// Timed steps run on the game's scheduler with the bullet as owner; the pool
// cancels them when the bullet comes back, so an idle bullet has none.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LazyResource.h"
#include "engine/core/Time.h"
#include "engine/core/Vector.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/units/LifeHandle.h"
#include "game/units/UnitTypes.h"

class BaseEffect;
class BaseUnit;
namespace engine {
class Collider2D;
class Engine;
class Rigidbody2D;
class TrailRenderer;
}  // namespace engine

namespace Bullet {

// The direction kind of a slash, passed as its number.
enum class DirectionType { UPDOWN = 0, LEFTRIGHT = 1, OTHER = 2 };

class BaseBullet : public engine::Component {
 public:
  // The pool queue it belongs to: the number in its template's path.
  int id = 0;
  float damage = 0;
  DamageType damageType = DamageType::PHYSICS;
  AttackType attackType = AttackType::RANGED;

  // The unit credited with the hit, in the life it had when set; else null.
  BaseUnit* shooter() const { return Present(shooter_); }
  // The unit aimed at, in the life it had when set; else null.
  BaseUnit* target() const { return Present(target_); }
  void SetShooter(BaseUnit* unit);
  void SetTarget(BaseUnit* unit);

  // Back to the pool; subclasses that hold callbacks or state clean up first.
  virtual void PushBulletToPool();

  // Set by the pool: true while the bullet is queued there.
  bool IsInPool() const { return isInPool_; }
  void SetInPool(bool inPool) { isInPool_ = inPool; }

  void VisitFields(engine::FieldVisitor& visitor) override;

  // The unit of a hit body (a UnitBody's unit); null for anything else.
  static BaseUnit* BodyUnit(engine::Collider2D& other);
  // The unit on the collider's object, or of its hit body; null for anything else.
  static BaseUnit* AnyUnit(engine::Collider2D& other);
  static bool IsEnemy(const BaseUnit* unit);
  // A unit whose object is active (neither idle in a pool nor gone).
  static BaseUnit* Present(const LifeHandle<BaseUnit>& unit);
  // The flight time a launch may use: finite; a non-finite one is logged.
  static bool IsUsableFlightTime(float t, const char* who);

 protected:
  // The hit with the shooter's crit roll; straight and uncredited without a shooter.
  void HitThroughShooter(BaseUnit* victim, float amount, DamageType type, AttackType attack);
  // The hit without a crit roll, the shooter (when present) as attacker. Negative heals.
  void HitStraight(BaseUnit* victim, float amount, DamageType type, AttackType attack);

  // Effect `effectId` of the effect pool started at `position` (none without a pool or id).
  static void ShowEffect(int effectId, engine::Vec3 position);
  static void ShowText(TEXT_TYPE type, engine::Vec3 position);
  // An effect of that id and kind from the effect pool, not yet started; null
  // without a pool, an id, or when the template is of another kind (sent back).
  template <class E>
  static E* TakeEffect(int effectId) {
    BaseEffect* e = TakeAnyEffect(effectId);
    if (!e) return nullptr;
    if (auto* typed = dynamic_cast<E*>(e)) return typed;
    ReturnEffect(e);
    return nullptr;
  }

  // Throws the body from where it stands to `to` in t seconds, from rest.
  void Launch(engine::Rigidbody2D& body, engine::Vec3 to, float t);
  void Launch(engine::Rigidbody2D& body, engine::Vec3 from, engine::Vec3 to, float t);
  // Points the bullet along the body's velocity.
  void TurnAlong(const engine::Rigidbody2D& body);
  static void SetDepth(engine::Transform& t);

  // Timed steps, owned by this bullet. The scheduler counts down in float
  // frame steps; a step due within the engine's time tolerance counts as due,
  // so a flight of t seconds lands in the frame that reaches t at any time scale.
  template <class T>
  void Schedule(void (T::*step)(), float delay) {
    if (auto* s = Scheduler()) s->Invoke(static_cast<T*>(this), step, delay - kStepTolerance);
  }
  static constexpr float kStepTolerance = static_cast<float>(engine::kTimeTolerance);
  void CancelSteps();
  static Invoke::IInvoke* Scheduler();

 private:
  static BaseEffect* TakeAnyEffect(int effectId);
  static void ReturnEffect(BaseEffect* effect);

  LifeHandle<BaseUnit> shooter_;
  LifeHandle<BaseUnit> target_;
  bool isInPool_ = false;
};

// A bullet moved by the battle loop: ticked while its object is enabled.
class MovingBullet : public BaseBullet, public ModuleUpdateManager::IUpdatable {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

// Layers a bullet takes (the physics table says which meet which).
struct BulletLayers {
  static constexpr int kFlight = 0;
  static constexpr int kEnemyArea = 11;
  static constexpr int kAllyArea = 13;
  static constexpr int kAllyBody = 17;
  static constexpr int kEnemyBody = 18;
  // The body layer of the target's side (ally side without a target).
  static int BodyOf(const BaseUnit* target) { return BaseBullet::IsEnemy(target) ? kEnemyBody : kAllyBody; }
  static int AreaOf(const BaseUnit* target) { return BaseBullet::IsEnemy(target) ? kEnemyArea : kAllyArea; }
};

// Bullet sounds: one clip, or one of several at random, through the sound
// manager (nothing without one); a list of clip paths read as one field.
using ClipList = std::vector<engine::LazyResource<engine::AudioClipRef>>;
void PlayClip(engine::Engine& engine, const engine::LazyResource<engine::AudioClipRef>& clip);
void PlayRandomClip(engine::Engine& engine, const ClipList& clips);
void VisitClips(engine::FieldVisitor& visitor, std::string_view name, ClipList& clips);

}  // namespace Bullet
