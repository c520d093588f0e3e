#include "game/projectiles/BattleBullets.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaBullets.h"
#include "game/units/BattleUnits.h"

namespace {
template <class T>
void RegisterOnce(engine::Engine& engine, const char* name) {
  auto& components = engine.components();
  if (!components.IsRegistered(name)) components.Register<T>(name);
}
}  // namespace

void BattleBullets::RegisterComponents(engine::Engine& engine) {
  // Bullets are built of the engine parts and unit parts units are made of.
  BattleUnits::RegisterComponents(engine);
  RegisterOnce<BulletSpawner>(engine, "BulletSpawner");
  AreaBullets::RegisterComponents(engine);
}
