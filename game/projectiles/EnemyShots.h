// The ranged enemies' releases, served by the battle's bullet pool.
#pragma once

#include "game/units/enemies/EnemyShots.h"

class PooledEnemyShots : public IEnemyShots {
 public:
  // The one the bullet components register as the enemies' shots.
  static PooledEnemyShots& Shared();

  bool Arrow(int bulletId, engine::Vec3 from, float damage, float timeFly, BaseUnit* shooter,
             BaseUnit* target) override;
  bool Axe(int bulletId, engine::Vec3 from, float damage, float timeFly, BaseUnit* shooter, BaseUnit* target) override;
  bool MagicBall(int bulletId, engine::Vec3 from, float damage, BaseUnit* shooter, BaseUnit* target) override;
  bool SnowBall(int bulletId, engine::Vec3 from, float damage, bool freeze, float freezeTime, float timeFly,
                BaseUnit* shooter, BaseUnit* target) override;
  bool LifeSteal(int bulletId, engine::Vec3 from, float amount, int side, BaseUnit* shooter,
                 engine::Vec3 destination) override;
  bool IceAge(int bulletId, engine::Vec3 at, float damage, float freezeTime, float radius) override;
  bool BlowUp(int bulletId, engine::Vec3 at, int direction, float radius) override;
  bool BuffDamage(int bulletId, engine::Vec3 at, float radius, float damageShare, float speedShare,
                  float time) override;
};
