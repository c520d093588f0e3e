// The other single-target throws of the ballistic arc: the spinning axe
// (collidable from half the flight, like an arrow), the snowball (hits its
// target whenever it meets it, may freeze it, bursts at the end of its
// flight) and the fire ball (no contact: hits its target when it lands).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/LazyResource.h"
#include "engine/physics/Collider2D.h"
#include "game/projectiles/BaseBullet.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace Bullet {

class FlyingAxe : public engine::ComponentT<FlyingAxe, BaseBullet>, public engine::TriggerListener {
 public:
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::SpriteRenderer> myRender;
  engine::Handle<engine::TrailRenderer> myTrail;
  int impactEffect = -1;
  engine::Vec3 des{};
  float timeFly = 0;

  void Awake() override;
  void Init(float damage, float timeFly, BaseUnit* shooter, BaseUnit* target);
  // Collidable from here; lands timeFly / 2 later.
  void AllowCollide();
  void StopMotion();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  bool hasHit_ = false;
  bool aimedAtEnemy_ = false;
};

class SnowBall : public engine::ComponentT<SnowBall, BaseBullet>, public engine::TriggerListener {
 public:
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  ClipList impactSound;
  engine::LazyResource<engine::AudioClipRef> freezeSound;
  float freezeTime = 0;
  bool isFreeze = false;

  virtual void Init(float damage, bool isFreeze, float freezeTime, float timeFly, BaseUnit* shooter,
                    BaseUnit* target);
  void StopMotion();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void PlayImpact();
  bool hasHit_ = false;
  bool hadShooter_ = false;
};

class FireBall : public engine::ComponentT<FireBall, MovingBullet> {
 public:
  int myEffect = -1;
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::TrailRenderer> myTrail;
  engine::Handle<engine::SpriteRenderer> myRender;
  float speed = 6;  // shooters divide their distance by it for the flight time
  bool flying = false;

  void Awake() override;
  void Init(float damage, float timeFly, BaseUnit* shooter, BaseUnit* target);
  void UpdateManually() override;
  // The landing: the hit on the target wherever it now is.
  void StopMotion();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Bullet
