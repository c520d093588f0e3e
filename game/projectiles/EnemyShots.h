// The enemies' releases (arrows, balls, areas, the spider's web and eggs), served by the battle's bullet pool.
#pragma once

#include <memory>
#include <vector>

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
  bool Silk(int bulletId, float time, engine::Vec3 at, bool isFlip) override;
  bool Egg(int bulletId, float timeFly, engine::Vec3 from, engine::Vec3 to, Delegate<int> onLanded,
           int token) override;

 private:
  // What one egg in flight calls back. Records are never freed, so an egg
  // always calls into live memory; one is reused once its egg has landed or
  // has been thrown again (its earlier flight, lost, can no longer call).
  // The egg is only compared, never reached through this pointer.
  struct EggLanding {
    Delegate<int> onLanded;
    int token = 0;
    const void* egg = nullptr;
    bool flying = false;
    void Landed();
  };
  EggLanding& FreeLanding(const void* egg);
  std::vector<std::unique_ptr<EggLanding>> landings_;
};
