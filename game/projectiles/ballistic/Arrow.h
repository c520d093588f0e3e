// Arrows: thrown on a ballistic arc at a unit's predicted point, collidable
// from half the flight, they hit only their own target and lie 2 s where
// they land when they miss. The derived arrows change only the hit.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/LazyResource.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/projectiles/BaseBullet.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace Bullet {

class Arrow : public engine::ComponentT<Arrow, MovingBullet>, public engine::TriggerListener {
 public:
  // When the impact effect shows.
  enum class EFFECT_TYPE { NONE = 0, ON_STOP = 1, ON_IMPACT = 2, BOTH = 3 };

  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::SpriteRenderer> myRender;
  engine::Handle<engine::TrailRenderer> myTrail;
  engine::LazyResource<engine::SpriteRef> flySprite;     // state[0]
  engine::LazyResource<engine::SpriteRef> groundSprite;  // state[1]
  int impactEffect = -1;  // effect id, -1 for none
  EFFECT_TYPE myEffectType = EFFECT_TYPE::NONE;
  bool flying = false;
  engine::Vec3 des{};

  void Awake() override;
  // At a unit (the caller checked there is one); a flight time that is not a number returns the arrow.
  void Init(float damage, float timeFly, BaseUnit* shooter, BaseUnit* target);
  // At a point on the ground: it never hits anything.
  void Init(float timeFly, engine::Vec3 position);
  void UpdateManually() override;
  void AllowCollide();
  void StopMotion();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // The hit on the living target; the base hits through the shooter, physical.
  virtual void HitTarget(BaseUnit& target);
  void ShowImpactOn(BaseUnit& target);
  // After the hit: steps cancelled, back to the pool.
  void EndAfterHit();

  bool hasHit_ = false;
  bool aimedAtEnemy_ = false;

 private:
  void StartFlight(float timeFly);
};

// Kills anything but a boss outright, with the headshot word.
class DeadArrow : public engine::ComponentT<DeadArrow, Arrow> {
 protected:
  void HitTarget(BaseUnit& target) override;
};

// A hit that ignores armour.
class IgnoreAmorArrow : public engine::ComponentT<IgnoreAmorArrow, Arrow> {
 protected:
  void HitTarget(BaseUnit& target) override;
};

// Puts its target to sleep a frame after the hit, then returns.
class SleepArrow : public engine::ComponentT<SleepArrow, Arrow> {
 public:
  float sleepTime = 0;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine SleepNextFrame();
};

}  // namespace Bullet
