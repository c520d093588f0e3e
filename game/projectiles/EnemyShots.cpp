#include "game/projectiles/EnemyShots.h"

#include "engine/core/GameObject.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/ballistic/ThrownBullets.h"
#include "game/projectiles/curved/CurvedBullets.h"
#include "game/projectiles/homing/MagicBall.h"

namespace {
// A bullet of that class from the pool, already at its release point.
template <class T>
T* Take(int id, engine::Vec3 from) {
  if (!BulletSpawner::Instance) return nullptr;
  T* bullet = BulletSpawner::Instance->GetBullet<T>(id);
  if (bullet) bullet->transform().SetPosition(from);
  return bullet;
}
}  // namespace

PooledEnemyShots& PooledEnemyShots::Shared() {
  static PooledEnemyShots shots;
  return shots;
}

bool PooledEnemyShots::Arrow(int id, engine::Vec3 from, float damage, float timeFly, BaseUnit* shooter,
                             BaseUnit* target) {
  auto* arrow = Take<Bullet::Arrow>(id, from);
  if (arrow) arrow->Init(damage, timeFly, shooter, target);
  return arrow != nullptr;
}

bool PooledEnemyShots::Axe(int id, engine::Vec3 from, float damage, float timeFly, BaseUnit* shooter,
                           BaseUnit* target) {
  auto* axe = Take<Bullet::FlyingAxe>(id, from);
  if (axe) axe->Init(damage, timeFly, shooter, target);
  return axe != nullptr;
}

bool PooledEnemyShots::MagicBall(int id, engine::Vec3 from, float damage, BaseUnit* shooter, BaseUnit* target) {
  auto* ball = Take<Bullet::MagicBall>(id, from);
  if (ball) ball->Init(damage, shooter, target);
  return ball != nullptr;
}

bool PooledEnemyShots::SnowBall(int id, engine::Vec3 from, float damage, bool freeze, float freezeTime,
                                float timeFly, BaseUnit* shooter, BaseUnit* target) {
  auto* ball = Take<Bullet::SnowBall>(id, from);
  if (ball) ball->Init(damage, freeze, freezeTime, timeFly, shooter, target);
  return ball != nullptr;
}

bool PooledEnemyShots::LifeSteal(int id, engine::Vec3 from, float amount, int side, BaseUnit* shooter,
                                 engine::Vec3 destination) {
  auto* orb = Take<Bullet::RangedLifeSteal>(id, from);
  if (orb) orb->Init(amount, side, shooter, destination);
  return orb != nullptr;
}

bool PooledEnemyShots::IceAge(int id, engine::Vec3 at, float damage, float freezeTime, float radius) {
  auto* area = Take<Bullet::IceAge>(id, at);
  if (area) area->Init(damage, freezeTime, radius);
  return area != nullptr;
}

bool PooledEnemyShots::BlowUp(int id, engine::Vec3 at, int direction, float radius) {
  auto* area = Take<Bullet::BlowUp>(id, at);
  if (area) area->Init(direction, radius);
  return area != nullptr;
}

bool PooledEnemyShots::BuffDamage(int id, engine::Vec3 at, float radius, float damageShare, float speedShare,
                                  float time) {
  auto* area = Take<Bullet::BuffDamage>(id, at);
  if (area) area->Init(radius, damageShare, speedShare, time);
  return area != nullptr;
}
