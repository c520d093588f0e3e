// The towers' shots through the battle's bullet pool: each takes a bullet of
// the template's id and class, places it at its start and starts it.
// Install() registers it as TowerHooks::shots (unless one is registered).
#pragma once

#include "game/towers/TowerHooks.h"

class TowerBulletShots final : public ITowerShots {
 public:
  static void Install();
  static void Uninstall();

  void Arrow(int id, engine::Vec3 from, float damage, float time, BaseUnit* shooter, BaseUnit* target,
             float sleepTime) override;
  void ExplodeArrow(int id, engine::Vec3 from, float damage, float radius, float time, BaseUnit* shooter,
                    BaseUnit* target) override;
  void Rock(int id, engine::Vec3 from, float damage, float radius, float time, BaseUnit* shooter, BaseUnit* target,
            float poisonTime, float poisonDamage) override;
  void RockSpike(int id, engine::Vec3 at, float damage, BaseUnit* shooter, BaseUnit* target) override;
  void ShockWave(int id, engine::Vec3 at, float scale, float damage, BaseUnit* shooter) override;
  void MagicBall(int id, engine::Vec3 from, float damage, BaseUnit* caster, BaseUnit* target) override;
  float FireBallSpeed(int id) override;
  void FireBall(int id, engine::Vec3 from, float damage, float time, BaseUnit* shooter, BaseUnit* target) override;
  void BigFireBall(int id, engine::Vec3 from, float damage, float radius, float duration, float slow, float burn,
                   float time, BaseUnit* shooter, engine::Vec3 destination) override;
  void LightBall(int id, engine::Vec3 from, float damage, int side, BaseUnit* shooter, BaseUnit* target) override;
  void SpaceHole(int id, engine::Vec3 at, float duration) override;
  ITowerStream* FireStream(int id) override;
};
