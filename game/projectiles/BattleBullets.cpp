/*
 * Registers the bullet components under the names templates use, and points the enemies' shot hook
 * at the shots taken from the pool. The unit components come first, then the pool and the single
 * bullets, and last the areas and power-up items through their own registrars.
 */
#include "game/projectiles/BattleBullets.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaBullets.h"
#include "game/projectiles/EnemyShots.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/ballistic/ThrownBullets.h"
#include "game/projectiles/burst/BurstBullets.h"
#include "game/projectiles/carriers/Carriers.h"
#include "game/projectiles/curved/CurvedBullets.h"
#include "game/projectiles/homing/MagicBall.h"
#include "game/projectiles/items/PowerUpItems.h"
#include "game/projectiles/meteor/Meteor.h"
#include "game/units/BattleUnits.h"

namespace {
// The first registration of a name wins. A second one under the same name is skipped without a
// message, so calling the registration again does not add these components twice.
template <class T>
void RegisterOnce(engine::Engine& engine, const char* name) {
  auto& components = engine.components();
  if (!components.IsRegistered(name)) components.Register<T>(name);
}
}  // namespace

// Has to run before the first bullet template is loaded, because templates find their components
// by these names.
void BattleBullets::RegisterComponents(engine::Engine& engine) {
  // Bullets are built of the engine parts and unit parts units are made of.
  BattleUnits::RegisterComponents(engine);
  RegisterOnce<BulletSpawner>(engine, "BulletSpawner");
  // Ranged enemies release what the pool holds.
  EnemyShotHooks::shots = &PooledEnemyShots::Shared();
  using namespace Bullet;
  // The string, not the class name, ties a template to its type. Changing a string here means
  // changing every template that uses it.
  RegisterOnce<Arrow>(engine, "Arrow");
  RegisterOnce<DeadArrow>(engine, "DeadArrow");
  RegisterOnce<IgnoreAmorArrow>(engine, "IgnoreAmorArrow");
  RegisterOnce<SleepArrow>(engine, "SleepArrow");
  RegisterOnce<FlyingAxe>(engine, "FlyingAxe");
  RegisterOnce<SnowBall>(engine, "SnowBall");
  RegisterOnce<FireBall>(engine, "FireBall");
  RegisterOnce<MagicBall>(engine, "MagicBall");
  RegisterOnce<MagicBossOrc>(engine, "MagicBossOrc");
  RegisterOnce<BallBullet>(engine, "BallBullet");
  RegisterOnce<LightBall>(engine, "LightBall");
  RegisterOnce<RangedLifeSteal>(engine, "RangedLifeSteal");
  RegisterOnce<Meteor>(engine, "Meteor");
  RegisterOnce<ExplodeArrow>(engine, "ExplodeArrow");
  RegisterOnce<RockThrow>(engine, "RockThrow");
  RegisterOnce<PoisonRockThrow>(engine, "PoisonRockThrow");
  RegisterOnce<BigFireBall>(engine, "BigFireBall");
  RegisterOnce<BigMagicBall>(engine, "BigMagicBall");
  RegisterOnce<ParabolBallBullet>(engine, "ParabolBallBullet");
  RegisterOnce<EggSpiderBullet>(engine, "EggSpiderBullet");
  AreaBullets::RegisterComponents(engine);
  PowerUp::BattleItems::RegisterComponents(engine);
}
