// Lobbed carriers: ballistic throws that act only where they land. The big
// magic ball sets off an area hit of the bullet pool (through AreaHooks), the
// parabolic ball and the spider egg call their shooter back. Callbacks are
// delegates: a member function allocates nothing per throw.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/foundation/events/Delegate.h"
#include "game/projectiles/BaseBullet.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace Bullet {

using LandingCallback = Delegate<>;

class BigMagicBall : public engine::ComponentT<BigMagicBall, MovingBullet> {
 public:
  int effectPrefab = -1;
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::SpriteRenderer> myRender;
  engine::Handle<engine::TrailRenderer> myTrail;
  ClipList sound;
  int damageCirclePrefab = 37;  // the area hit's bullet id
  engine::Vec3 endPos{};
  bool flying = false;
  float region = 0;

  void Awake() override;
  // The caller set the shooter first; the area hit never crits.
  void Init(float timeFly, engine::Vec3 startPos, engine::Vec3 endPos, float damage, float region,
            DamageType damageType);
  void UpdateManually() override;
  void StopMotion();
  void PushBullet();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class ParabolBallBullet : public engine::ComponentT<ParabolBallBullet, MovingBullet> {
 public:
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::SpriteRenderer> myRender;
  engine::Handle<engine::TrailRenderer> myTrail;
  engine::Vec3 endPos{};
  bool flying = false;
  LandingCallback onFlyFinish;

  void Awake() override;
  // Calls back 0.05 s before the flight ends, then goes back to the pool.
  void Init(float timeFly, engine::Vec3 startPos, engine::Vec3 endPos, LandingCallback onFlyFinish);
  void UpdateManually() override;
  void StopMotion();
  void PushBullet();
  void PushBulletToPool() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class EggSpiderBullet : public engine::ComponentT<EggSpiderBullet, BaseBullet> {
 public:
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::Animator> myAnim;
  float timeFly = 0;
  LandingCallback onComplete;  // kept until the next Init

  void Init(float timeFly, engine::Vec3 position, engine::Vec3 positionEnd, LandingCallback onComplete);
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine Fly();
};

}  // namespace Bullet
