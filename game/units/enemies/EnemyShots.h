// What the ranged enemies release, through the bullet pool. The projectiles
// part implements it and registers it when its components are registered;
// with none registered a ranged enemy's release throws nothing.
#pragma once

#include "engine/core/Vector.h"
#include "game/foundation/events/Delegate.h"

class BaseUnit;

class IEnemyShots {
 public:
  virtual ~IEnemyShots() = default;
  // Each takes a bullet of `bulletId` from the pool, puts it at `from` and
  // starts it at `target`; false when the pool had none of that kind.
  virtual bool Arrow(int bulletId, engine::Vec3 from, float damage, float timeFly, BaseUnit* shooter,
                     BaseUnit* target) = 0;
  virtual bool Axe(int bulletId, engine::Vec3 from, float damage, float timeFly, BaseUnit* shooter,
                   BaseUnit* target) = 0;
  virtual bool MagicBall(int bulletId, engine::Vec3 from, float damage, BaseUnit* shooter, BaseUnit* target) = 0;
  virtual bool SnowBall(int bulletId, engine::Vec3 from, float damage, bool freeze, float freezeTime, float timeFly,
                        BaseUnit* shooter, BaseUnit* target) = 0;
  // An orb from `from` curving to `destination`, where it heals the shooter by `amount`.
  virtual bool LifeSteal(int bulletId, engine::Vec3 from, float amount, int side, BaseUnit* shooter,
                         engine::Vec3 destination) = 0;
  // Areas laid at `at`: magic damage and a freeze; ground units killed and blown
  // that way (+1 right, -1 left); a damage and speed buff (fractions) to enemies.
  virtual bool IceAge(int, engine::Vec3, float, float, float) { return false; }
  virtual bool BlowUp(int, engine::Vec3, int, float) { return false; }
  virtual bool BuffDamage(int, engine::Vec3, float, float, float, float) { return false; }
  // The spider's web laid at `at`, binding for `time` seconds, drawn mirrored by `isFlip`.
  virtual bool Silk(int, float, engine::Vec3, bool) { return false; }
  // An egg thrown from `from` that lands at `to` after `timeFly` and then
  // calls `onLanded` with `token`. False when no egg flies: no call comes then.
  virtual bool Egg(int, float, engine::Vec3, engine::Vec3, Delegate<int>, int) { return false; }
};

struct EnemyShotHooks {
  static inline IEnemyShots* shots = nullptr;
};
