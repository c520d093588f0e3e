/*
 * Makes the area components available to templates by name and connects the units' blast hook to
 * one shared hit object. RegisterComponents fills the engine's registry and skips names it already
 * holds, so running it again on the same engine changes nothing. Install and Uninstall touch only
 * the hook, and both work on the same shared object.
 */
#include "game/projectiles/areas/AreaBullets.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/projectiles/areas/fields/FieldBullets.h"
#include "game/projectiles/areas/slash/SlashAndHole.h"
#include "game/projectiles/areas/stats/StatAreas.h"
#include "game/units/UnitHooks.h"

namespace {

// Built on first use and kept until the program ends, so the pointer Install hands out never
// dangles. Its address also tells Uninstall whether the hook is still ours.
Bullet::CircleAreaHit& Shared() {
  static Bullet::CircleAreaHit hit;
  return hit;
}

template <class T>
void RegisterOnce(engine::ComponentRegistry& components, const char* name) {
  // The first registration of a name stays; a later one for the same name is dropped.
  if (!components.IsRegistered(name)) components.Register<T>(name);
}

}  // namespace

void AreaBullets::RegisterComponents(engine::Engine& engine) {
  using namespace Bullet;
  auto& c = engine.components();
  RegisterOnce<AreaTriggerRelay>(c, "AreaTriggerRelay");
  RegisterOnce<DamageCircle>(c, "DamageCircle");
  RegisterOnce<HpTakenCircleBullet>(c, "HpTakenCircleBullet");
  RegisterOnce<StunCircle>(c, "StunCircle");
  RegisterOnce<CircleColliderBullet>(c, "CircleColliderBullet");
  RegisterOnce<DamageFanShape>(c, "DamageFanShape");
  RegisterOnce<RockSpike>(c, "RockSpike");
  RegisterOnce<ShockWave>(c, "ShockWave");
  RegisterOnce<BlowUp>(c, "BlowUp");
  RegisterOnce<IceAge>(c, "IceAge");
  RegisterOnce<BuffDamage>(c, "BuffDamage");
  RegisterOnce<DragonFire>(c, "DragonFire");
  RegisterOnce<AarendelSkill0Bullet>(c, "AarendelSkill0Bullet");
  RegisterOnce<SilkSpiderBullet>(c, "SilkSpiderBullet");
  RegisterOnce<RedureAmorResistance>(c, "RedureAmorResistance");
  RegisterOnce<Frighten>(c, "Frighten");
  RegisterOnce<CircleBuff>(c, "CircleBuff");
  RegisterOnce<RemoveDebuff>(c, "RemoveDebuff");
  RegisterOnce<BurningSlashBullet>(c, "BurningSlashBullet");
  RegisterOnce<SpaceHole>(c, "SpaceHole");
}

void AreaBullets::Install() { AreaHooks::areaHit = &Shared(); }

void AreaBullets::Uninstall() {
  // Cleared only while it still points here, so a hook that someone else has set since is left
  // alone.
  if (AreaHooks::areaHit == &Shared()) AreaHooks::areaHit = nullptr;
}
