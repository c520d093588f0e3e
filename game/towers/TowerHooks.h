// What the towers fire and place through the projectile and aura pools: each
// call takes a pooled object of the template's id, places it and starts it.
// The projectiles part implements ITowerShots over its bullet pool and
// registers it (TowerHooks::shots = &x); an aura pool registers ITowerAuras.
// With none registered a tower aims and animates but nothing flies (logged once).
#pragma once

#include "engine/core/Vector.h"

class BaseUnit;

// A fire stream its dragon keeps: started and stopped many times, never pooled again.
class ITowerStream {
 public:
  virtual ~ITowerStream() = default;
  // Shown and burning, damage a second, from the dragon's mouth to a ground point.
  virtual void Start(float damagePerSecond, engine::Vec3 from, engine::Vec3 to) = 0;
  // Ends the burning; the stream switches itself off a moment later.
  virtual void Stop() = 0;
  // Off at once.
  virtual void Deactivate() = 0;
};

class ITowerShots {
 public:
  virtual ~ITowerShots() = default;
  // An arrow from `from` at the target's position after `time`; sleepTime > 0 makes it a sleep arrow.
  virtual void Arrow(int id, engine::Vec3 from, float damage, float time, BaseUnit* shooter, BaseUnit* target,
                     float sleepTime = 0) = 0;
  virtual void ExplodeArrow(int id, engine::Vec3 from, float damage, float radius, float time, BaseUnit* shooter,
                            BaseUnit* target) = 0;
  // A rock that splashes where it lands; poisonTime > 0 makes it a poison rock.
  virtual void Rock(int id, engine::Vec3 from, float damage, float radius, float time, BaseUnit* shooter,
                    BaseUnit* target, float poisonTime = 0, float poisonDamage = 0) = 0;
  virtual void RockSpike(int id, engine::Vec3 at, float damage, BaseUnit* shooter, BaseUnit* target) = 0;
  virtual void ShockWave(int id, engine::Vec3 at, float scale, float damage, BaseUnit* shooter) = 0;
  virtual void MagicBall(int id, engine::Vec3 from, float damage, BaseUnit* caster, BaseUnit* target) = 0;
  // The template's flight speed of a fire ball (world units a second).
  virtual float FireBallSpeed(int id) = 0;
  virtual void FireBall(int id, engine::Vec3 from, float damage, float time, BaseUnit* shooter, BaseUnit* target) = 0;
  virtual void BigFireBall(int id, engine::Vec3 from, float damage, float radius, float duration, float slow,
                           float burn, float time, BaseUnit* shooter, engine::Vec3 destination) = 0;
  // A voodoo bolt curving in from one side (-1 or 1).
  virtual void LightBall(int, engine::Vec3, float, int, BaseUnit*, BaseUnit*) {}
  // A portal that opens at the point for `duration` seconds.
  virtual void SpaceHole(int, engine::Vec3, float) {}
  // A fire stream taken from the pool for good, switched off; null when there is none.
  virtual ITowerStream* FireStream(int) { return nullptr; }
};

// A placed aura; DestroyAura switches it off and returns it to its pool.
class ITowerAura {
 public:
  virtual ~ITowerAura() = default;
  virtual void DestroyAura() = 0;
};

class ITowerAuras {
 public:
  virtual ~ITowerAuras() = default;
  // A trueshot aura of that id at the position, started; null when the pool has none.
  virtual ITowerAura* TrueshotAura(int id, engine::Vec3 at, BaseUnit* owner, float radius, int priority,
                                   int critChanceBonus, float rangePercentBonus) = 0;
};

struct TowerHooks {
  static inline ITowerShots* shots = nullptr;
  static inline ITowerAuras* auras = nullptr;
  static void Clear() {
    shots = nullptr;
    auras = nullptr;
  }
};
