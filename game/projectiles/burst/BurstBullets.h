// Ballistic throws that burst over an area where they come down: they fly on
// the flight layer and, shortly before landing, take an area layer for a short
// window in which every unit entering their circle is hit once. They burst
// where they land even when their target died or is gone.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "game/projectiles/BaseBullet.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace Bullet {

// The once-per-unit bookkeeping of a burst window (reused, so a steady battle does not allocate).
class BurstVictims {
 public:
  static constexpr size_t kReserved = 64;
  // Room for a crowded burst from the start; a copy starts empty with the same room.
  BurstVictims() { hit_.reserve(kReserved); }
  BurstVictims(const BurstVictims&) : BurstVictims() {}
  BurstVictims& operator=(const BurstVictims&) { return *this; }
  void Clear() { hit_.clear(); }
  // True the first time the unit is offered in this burst.
  bool First(BaseUnit* unit);
  // Open from the layer change to the stop: contacts count only then.
  bool open = false;

 private:
  std::vector<BaseUnit*> hit_;
};

class ExplodeArrow : public engine::ComponentT<ExplodeArrow, MovingBullet>, public engine::TriggerListener {
 public:
  static constexpr float kWindow = 0.1f;

  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::SpriteRenderer> myRender;
  engine::Handle<engine::TrailRenderer> myTrail;
  int impactEffect = -1;
  engine::Handle<engine::CircleCollider2D> aoe;
  bool flying = false;
  engine::Vec3 des{};

  void Awake() override;
  void Init(float damage, float aoe, float timeFly, BaseUnit* shooter, BaseUnit* target);
  void UpdateManually() override;
  void ChangeLayer();
  void StopMotion();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  bool aimedAtEnemy_ = false;
  BurstVictims victims_;
};

class RockThrow : public engine::ComponentT<RockThrow, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kLead = 0.25f;
  static constexpr float kWindow = 0.2f;
  static constexpr float kSplashShare = 0.6f;

  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::CircleCollider2D> myRange;
  int myEffect = -1;

  // The target must be an enemy; without one the rock goes back unthrown.
  virtual void Init(float damage, float damageRange, float timeFly, BaseUnit* shooter, BaseUnit* target);
  virtual void StopMotion();
  void ChangeLayer();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

  // The unit vanishes for 3.2 s behind the exploding-death effect.
  static void ExplodingDeath(BaseUnit& unit);

 protected:
  virtual void HitUnit(BaseUnit& unit);
  void ShowImpact();
  BurstVictims victims_;
};

class PoisonRockThrow : public engine::ComponentT<PoisonRockThrow, RockThrow> {
 public:
  int myPoisonEffect = -1;
  float poisonTime = 0;
  float poisonDamage = 0;  // per second
  engine::Handle<engine::SpriteRenderer> myRenderer;

  void Init(float damage, float damageRange, float timeFly, BaseUnit* shooter, BaseUnit* target) override;
  void StopMotion() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void HitUnit(BaseUnit& unit) override;
};

class BigFireBall : public engine::ComponentT<BigFireBall, MovingBullet>, public engine::TriggerListener {
 public:
  static constexpr float kWindow = 0.15f;

  engine::Handle<engine::CircleCollider2D> myRange;
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::Animator> myAnim;
  int myEffect = -1;
  int mySlowEffect = -1;
  int myBurnEffect = -1;
  float duration = 0;
  float slowAmount = 0;  // percent of speed removed
  float burnDamage = 0;  // share of maximum health per second
  engine::LazyResource<engine::AudioClipRef> impactSound;

  // burnDamage is a percent.
  void Init(float damage, float damageRange, float duration, float slowAmount, float burnDamage, float timeFly,
            BaseUnit* shooter, engine::Vec3 destination);
  void UpdateManually() override;
  void ChangeLayer();
  void StopMotion();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  BurstVictims victims_;
};

}  // namespace Bullet
