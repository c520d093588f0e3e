// Area hits: pooled bullets that do not fly. Each is placed on the map, its
// circle trigger meets the units its layer meets, it acts once on each unit
// that enters while it is switched on, and it goes back to the bullet pool by
// itself. The template's layer decides the side (11 enemies, 13 the player's).
//
// Callbacks handed to an area are kept in std::function: a lambda capturing
// at most two pointers (or a pointer and a number) is stored in place, so
// arming an area allocates nothing. They are dropped when the area returns.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/projectiles/BaseBullet.h"
#include "game/units/UnitHooks.h"

class BaseUnit;

namespace Bullet {

using UnitCallback = std::function<void(BaseUnit*)>;
using DoneCallback = std::function<void()>;

// The common area hit (bullet 37 and every template that holds one). After
// its delay it hits every living unit inside, and each that walks in during
// the next 0.1 s, once per entry: through the shooter's attack chain (crit
// roll) when armed with canCrit and the shooter still lives that life, else
// straight to the victim. `callback` runs right after each hit; `onComplete`
// exactly once, when the area returns, after its last hit.
class DamageCircle : public engine::ComponentT<DamageCircle, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kWindow = 0.1f;

  engine::Handle<engine::CircleCollider2D> myCircle;
  int explodeEffect = -1;  // effect id of the explosion InitExplodeEffect shows; -1 none
  float effectTime = 0;
  UnitCallback callback;
  bool canCrit = false;
  DoneCallback onComplete;

  void Init(float damage, float region, DamageType damageType, AttackType attackType, engine::Vec3 position,
            BaseUnit* shooter, BaseUnit* target, UnitCallback callback, float timeDelay, bool canCrit,
            DoneCallback onComplete);
  // The explosion visual on the target, sized by region; nothing without a target or effect.
  void InitExplodeEffect(float effectTime, float region, BaseUnit* target);
  // Drops the callback, runs onComplete once, then returns to the pool.
  void PushBulletToPool() override;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The shared life of the delayed circles: trigger off, wait `delay` (0 or
// less: one frame), trigger on for `window` seconds, then PushBulletToPool.
engine::Routine DelayedWindow(BaseBullet& area, engine::Handle<engine::CircleCollider2D> circle, float delay,
                              float window);

// The magic mark's blast (AreaHooks::areaHit): a DamageCircle of the pool
// with its explosion on the marked unit, never critical.
class CircleAreaHit final : public IAreaHit {
 public:
  void Blast(int damageEffect, engine::Vec3 position, float damage, float region, DamageType damageType,
             AttackType attackType, BaseUnit* shooter, BaseUnit* target, float delay, float timeExplode) override;
};

}  // namespace Bullet
