/*
 * Turns the enemies' shot requests into bullets from the pool. Each method takes a bullet of its
 * own class through Take, starts it with that class's Init and answers whether there was one. Egg
 * needs more, because its thrower is told later of the landing: it keeps a record per flying egg
 * in landings_ and reuses the records of eggs that are down.
 */
#include "game/projectiles/EnemyShots.h"

#include "engine/core/GameObject.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/areas/fields/FieldBullets.h"
#include "game/projectiles/ballistic/ThrownBullets.h"
#include "game/projectiles/carriers/Carriers.h"
#include "game/projectiles/curved/CurvedBullets.h"
#include "game/projectiles/homing/MagicBall.h"

namespace {
// A bullet of that class from the pool, already at its release point.
template <class T>
T* Take(int id, engine::Vec3 from) {
  // Without a pool there is no shot. Null also comes back for an unknown id, a bad template or a
  // bullet of another class.
  if (!BulletSpawner::Instance) return nullptr;
  T* bullet = BulletSpawner::Instance->GetBullet<T>(id);
  // Placed before the caller runs Init, because a launch that is given no start point begins at
  // the bullet's present position.
  if (bullet) bullet->transform().SetPosition(from);
  return bullet;
}
}  // namespace

PooledEnemyShots& PooledEnemyShots::Shared() {
  // Made at the first call and kept until the program ends, so the pointer stored in the enemies'
  // shot hook outlives every battle scene.
  static PooledEnemyShots shots;
  return shots;
}

bool PooledEnemyShots::Arrow(int id, engine::Vec3 from, float damage, float timeFly, BaseUnit* shooter,
                             BaseUnit* target) {
  auto* arrow = Take<Bullet::Arrow>(id, from);
  // The result says only that a bullet was taken and Init was called; whether Init accepted the
  // flight time is not looked at. Egg is the one shot that checks this.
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

bool PooledEnemyShots::Silk(int id, float time, engine::Vec3 at, bool isFlip) {
  auto* web = Take<Bullet::SilkSpiderBullet>(id, at);
  if (web) web->Init(time, at, isFlip);
  return web != nullptr;
}

void PooledEnemyShots::EggLanding::Landed() {
  // The record is freed before the call, so an egg thrown from inside the call can take it instead
  // of adding another.
  flying = false;
  egg = nullptr;
  // A copy: the call may throw another egg, which may take this record.
  const Delegate<int> call = onLanded;
  // The thrower may be gone: its pool or scene is torn down before its eggs.
  if (call && !call.IsTargetDestroyed()) call(token);
}

// Finds a record that is not in use, or adds one. The egg pointer serves only for comparison and
// is never followed.
PooledEnemyShots::EggLanding& PooledEnemyShots::FreeLanding(const void* egg) {
  EggLanding* free = nullptr;
  for (auto& landing : landings_) {
    // The pool has handed this egg out again, so a record still marked as flying belongs to a
    // flight that ended without landing. It is released, and the loop runs on after the first free
    // record so that such a leftover is always found.
    if (landing->flying && landing->egg == egg) landing->flying = false;
    if (!landing->flying && !free) free = landing.get();
  }
  // The records are held by pointer because flying eggs keep their addresses: the list may grow
  // without moving any of them.
  return free ? *free : *landings_.emplace_back(std::make_unique<EggLanding>());
}

bool PooledEnemyShots::Egg(int id, float timeFly, engine::Vec3 from, engine::Vec3 to, Delegate<int> onLanded,
                           int token) {
  auto* egg = Take<Bullet::EggSpiderBullet>(id, from);
  if (!egg) return false;
  EggLanding& landing = FreeLanding(egg);
  landing.onLanded = std::move(onLanded);
  landing.token = token;
  landing.egg = egg;
  // The record is complete before Init, since from then on the bullet holds its address and may
  // report the landing.
  landing.flying = true;
  egg->Init(timeFly, from, to, Bullet::LandingCallback(&landing, &EggLanding::Landed));
  // A flight it cannot make sends it straight back, and it never lands.
  if (egg->gameObject().activeSelf()) return true;
  // Landed will not run for this egg, so the record is freed here. The false answer tells the
  // caller that its token will not come back.
  landing.flying = false;
  landing.egg = nullptr;
  return false;
}
