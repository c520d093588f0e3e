// The other members of the area-hit family. Each is armed by one call right
// after it is taken from the bullet pool and returns by itself; they differ
// from DamageCircle in what they do to a unit that enters, how their life is
// timed and which units they accept. A collider without a unit is ignored
// (the hp circle's callback excepted).
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/projectiles/areas/DamageCircle.h"

class BaseEnemy;

namespace Bullet {

// Takes a share of each living victim's maximum health (the land mine).
// onTakeDamage hears every entering collider first, with its unit or null.
class HpTakenCircleBullet : public engine::ComponentT<HpTakenCircleBullet, BaseBullet>,
                            public engine::TriggerListener {
 public:
  engine::Handle<engine::CircleCollider2D> myCircle;
  float hpPercent = 0;
  UnitCallback onTakeDamage;

  void SetData(float damage, BaseUnit* shooter, BaseUnit* target, DamageType damageType, AttackType attackType);
  void Init(engine::Vec3 position, float hpPercent, UnitCallback onTakeDamage, float timeDelay);
  void PushBulletToPool() override;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Stuns the living units inside when its delay ends (one physics step of
// contacts), and is back in the pool delay + 1 s after Init.
class StunCircle : public engine::ComponentT<StunCircle, BaseBullet>, public engine::TriggerListener {
 public:
  engine::Handle<engine::CircleCollider2D> myCircle;
  int stunEffect = 38;
  float time = 0;

  void Init(float region, float time, engine::Vec3 position, BaseUnit* shooter, BaseUnit* target, float timeDelay);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine StunWindow(float delay);
};

// Tells its callbacks who comes in and goes out (dead units too) on the layer
// it is given, for `time` seconds; IEHide drops both callbacks and returns it.
class CircleColliderBullet : public engine::ComponentT<CircleColliderBullet, BaseBullet>,
                             public engine::TriggerListener {
 public:
  engine::Handle<engine::CircleCollider2D> myCircle;
  UnitCallback inRange;
  UnitCallback outRange;

  void Init(float region, float time, engine::Vec3 position, UnitCallback inRange, UnitCallback outRange,
            int layerTarget);
  void IEHide();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Hits every enemy entering its whole circle in a 0.3 s window after its
// delay and lists it in `victims` for the caller, who reads them after the
// window. `angle` and `direction` are only stored.
class DamageFanShape : public engine::ComponentT<DamageFanShape, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kWindow = 0.3f;

  engine::Handle<engine::CircleCollider2D> myCircle;
  std::vector<BaseEnemy*> victims;  // valid until the next SetData
  float angle = 0;
  engine::Vec3 direction{};

  DamageFanShape() = default;
  // A copy starts with no victims.
  DamageFanShape(const DamageFanShape& other);

  void SetData(float damage, float region, DamageType damageType, AttackType attackType, float angle,
               engine::Vec3 direction, engine::Vec3 position, float timeDelay, BaseUnit* shooter);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::RoutineId window_ = 0;
};

// A rock spike raised where it stands; its strike animation calls
// ChangeLayer, which ends the hits. Every unit met is hit through the shooter.
class RockSpike : public engine::ComponentT<RockSpike, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kLife = 1.5f;
  engine::Handle<engine::Animator> myAnim;

  void Init(float damage, BaseUnit* shooter, BaseUnit* target);
  void ChangeLayer();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A ground shock wave sized by its scale; its trigger is on the child
// `myRange` (which carries an AreaTriggerRelay). Flying units are untouched.
class ShockWave : public engine::ComponentT<ShockWave, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kLife = 0.5f;
  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::GameObject> myRange;

  void Init(float damage, BaseUnit* shooter);
  void ChangeLayer();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The yeti's smash: kills every ground unit without an immortal effect and
// throws it away (effects 68 and 64); its sprite shows again 3 s later.
class BlowUp : public engine::ComponentT<BlowUp, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kLife = 0.2f;
  static constexpr int kFlyAwayEffect = 68;
  static constexpr int kBlowEffect = 64;
  engine::Handle<engine::CircleCollider2D> myCollider;
  int direction = 1;  // +1 or -1

  void Init(int direction, float radius);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The yeti's freeze: damages every unit but towers and freezes the living
// (effect 4); it grows from nothing over its half-second life.
class IceAge : public engine::ComponentT<IceAge, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kLife = 0.5f;
  static constexpr int kFrozenEffect = 4;
  engine::Handle<engine::CircleCollider2D> myCollider;
  float timeFreeze = 0;

  void Init(float damage, float timeFreeze, float radius);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The yeti's roar: a berserk effect (26) on every unit it meets.
class BuffDamage : public engine::ComponentT<BuffDamage, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kLife = 0.5f;
  static constexpr int kBerserkEffect = 26;
  engine::Handle<engine::CircleCollider2D> myCollider;
  float damagePercent = 0, speedPercent = 0, buffTime = 0;

  void Init(float radius, float damagePercent, float speedPercent, float time);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Bullet
