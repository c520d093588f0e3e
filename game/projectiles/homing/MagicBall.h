// Homing balls: moved by the battle loop toward their target's body point at
// a fixed speed, they hit through the shooter once within one frame's step.
// A target that is gone (idle in its pool, or in a new life) sends the ball
// back unspent; a dead one still there is reached and takes nothing.
#pragma once

#include "engine/core/Handle.h"
#include "game/projectiles/BaseBullet.h"

namespace engine {
class Animator;
class TrailRenderer;
}  // namespace engine

namespace Bullet {

// The chase shared by the magic ball and the ball bullet.
class HomingBall : public MovingBullet {
 public:
  float speed = 8;
  int myEffect = -1;  // impact effect id, -1 for none
  engine::Handle<engine::TrailRenderer> myTrail;
  bool isCollide = false;

  void Awake() override;
  void OnEnable() override;
  void UpdateManually() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // Stores the shot; false (the ball went back) without a target.
  bool Aim(float damage, BaseUnit* caster, BaseUnit* target);
};

class MagicBall : public engine::ComponentT<MagicBall, HomingBall> {
 public:
  // The caller placed the ball at its fire point.
  void Init(float damage, BaseUnit* caster, BaseUnit* target);
};

// The orc boss's bolt: a magic ball with its own template.
class MagicBossOrc : public engine::ComponentT<MagicBossOrc, MagicBall> {};

class BallBullet : public engine::ComponentT<BallBullet, HomingBall> {
 public:
  engine::Handle<engine::Animator> myAnim;

  // The hit is magic whatever `damageType` holds.
  void Init(float damage, float speed, DamageType damageType, engine::Vec3 position, BaseUnit* caster,
            BaseUnit* target);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Bullet
