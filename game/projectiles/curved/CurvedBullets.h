// Bullets that follow a Bezier curve fixed at launch, one step per battle-loop
// frame, without physics: they always arrive. The number of steps comes from
// the frame time at launch (the target frame step while paused), at least 1.
#pragma once

#include "engine/core/Handle.h"
#include "game/projectiles/BaseBullet.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace Bullet {

class CurvedBullet : public MovingBullet {
 public:
  engine::Handle<engine::TrailRenderer> trail;
  engine::Handle<engine::SpriteRenderer> myRenderer;
  int side = 1;               // +1 or -1: the side the curve bends to first
  float curveMagnitude = 0.5f;  // how far the control points stand off, per length of the line
  int explodeEffect = -1;
  float timeFly = 0;
  int numOfStep = 1;
  int count = 0;
  engine::Vec3 originPosition{};
  engine::Vec3 tempPoint{};

  void Awake() override;
  void UpdateManually() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
  virtual void OnFinishMoving() = 0;

  // The steps of a flight of that time at the present frame step.
  static int StepsFor(float timeFly);
  // The vector turned by +90 degrees times `sign` about z.
  static engine::Vec3 Turned(engine::Vec3 d, int sign) { return sign >= 0 ? engine::Vec3{-d.y, d.x, d.z} : engine::Vec3{d.y, -d.x, d.z}; }

 protected:
  void Begin(float damage, int side, BaseUnit* shooter);
  virtual engine::Vec3 PointAt(float t) const = 0;
};

// The voodoo bolt: pairs weave to the target's predicted point on mirrored S curves.
class LightBall : public engine::ComponentT<LightBall, CurvedBullet> {
 public:
  float speed = 6;  // sets the flight time, at most 1 s
  engine::Vec3 lastTargetPosition{};
  engine::Vec3 tempPoint1{};

  void Init(float damage, int side, BaseUnit* shooter, BaseUnit* target);
  // The hit on the target wherever it now is; nobody when it is gone.
  void OnFinishMoving() override;
  void PushBullet();
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  engine::Vec3 PointAt(float t) const override;
};

// The shaman's drain: an orb from the victim back to the shaman, healing him on arrival.
class RangedLifeSteal : public engine::ComponentT<RangedLifeSteal, CurvedBullet> {
 public:
  static constexpr float kFlightTime = 0.5f;
  engine::Vec3 des{};

  void Init(float damage, int side, BaseUnit* shooter, engine::Vec3 des);
  void OnFinishMoving() override;

 protected:
  engine::Vec3 PointAt(float t) const override;
};

}  // namespace Bullet
