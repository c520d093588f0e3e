#include "game/units/BattleUnits.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/core/GameObject.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/EffectKinds.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseFlyEnemy.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/units/sensors/RangeUnit.h"
#include "game/units/BaseUnit.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/enemies/MeleeEnemies.h"

namespace {
BattleUnits& Shared() {
  static BattleUnits units;
  return units;
}

CombatEvent::Listener WatchListener(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) {
  return CombatEvent::Listener(static_cast<const void*>(watcher), MethodId::Named("OnWatchedUnitKilled"),
                               [unit, watcher](float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
                                 watcher->OnWatchedUnitKilled(unit);
                               });
}
template <class T>
void RegisterOnce(engine::Engine& engine, const char* name) {
  auto& components = engine.components();
  if (!components.IsRegistered(name)) components.Register<T>(name);
}
}  // namespace

void BattleUnits::RegisterComponents(engine::Engine& engine) {
  // The engine parts unit templates are made of.
  auto& components = engine.components();
  if (!components.IsRegistered("Animator")) engine::RegisterAnimComponents(components);
  if (!components.IsRegistered("SpriteRenderer")) engine::RegisterRenderComponents(components);
  if (!components.IsRegistered("CircleCollider2D")) engine::RegisterPhysicsComponents(components);
  RegisterEffectAndAuraKinds(engine);
  RegisterOnce<EffectSpawner>(engine, "EffectSpawner");
  RegisterOnce<EnemySpawner>(engine, "EnemySpawner");
  RegisterOnce<BaseEnemy>(engine, "BaseEnemy");
  RegisterOnce<BaseFlyEnemy>(engine, "BaseFlyEnemy");
  RegisterOnce<EnemyGoblin>(engine, "EnemyGoblin");
  RegisterOnce<EnemyGreenSpider>(engine, "EnemyGreenSpider");
  RegisterOnce<EnemyRedSpider>(engine, "EnemyRedSpider");
  RegisterOnce<EnemyBabySpider>(engine, "EnemyBabySpider");
  RegisterOnce<Icetroll>(engine, "Icetroll");
  RegisterOnce<EnemyTroll>(engine, "EnemyTroll");
  RegisterOnce<EnemyWarg>(engine, "EnemyWarg");
  RegisterOnce<EnemyDarkwings>(engine, "EnemyDarkwings");
  RegisterOnce<BaseSkillEnemy>(engine, "BaseSkillEnemy");
  RegisterOnce<EnemyTrollSkill0>(engine, "EnemyTrollSkill0");
  RegisterOnce<EnemyWargSkill0>(engine, "EnemyWargSkill0");
  RegisterOnce<EnemyGreenSpiderSkill0>(engine, "EnemyGreenSpiderSkill0");
  RegisterOnce<EnemyRedSpiderSkill0>(engine, "EnemyRedSpiderSkill0");
  RegisterOnce<HealthBarModule>(engine, "HealthBarModule");
  RegisterOnce<UnitBody>(engine, "UnitBody");
  RegisterOnce<StunEffect>(engine, "StunEffect");
  RegisterOnce<ArmorReduceEffect>(engine, "ArmorReduceEffect");
  RegisterOnce<AffectStatEffect>(engine, "AffectStatEffect");
  RegisterOnce<PoisonEffect>(engine, "PoisonEffect");
  RegisterOnce<SlowEffect>(engine, "SlowEffect");
  RegisterOnce<MagicMarkEffect>(engine, "MagicMarkEffect");
  RegisterOnce<ArmorUpEffect>(engine, "ArmorUpEffect");
  RegisterOnce<BerserkEffect>(engine, "BerserkEffect");
  RegisterOnce<WeakenEffect>(engine, "WeakenEffect");
  RegisterOnce<SilentEffect>(engine, "SilentEffect");
  RegisterOnce<BleedEffect>(engine, "BleedEffect");
  RegisterOnce<HealingEffect>(engine, "HealingEffect");
  RegisterOnce<ImmortalEffect>(engine, "ImmortalEffect");
  RegisterOnce<Unit::range>(engine, "range");
  RegisterOnce<Unit::AllyRange>(engine, "AllyRange");
  RegisterOnce<RangeUnit>(engine, "RangeUnit");
  RegisterOnce<RangeMelleAttackUnit>(engine, "RangeMelleAttackUnit");
}

void BattleUnits::Install() { Gameplay::BattleHooks::units = &Shared(); }

void BattleUnits::Uninstall() {
  if (Gameplay::BattleHooks::units == &Shared()) Gameplay::BattleHooks::units = nullptr;
}

Gameplay::IBattleEnemy* BattleUnits::Enemy(BaseEnemy* enemy) const { return enemy; }

Gameplay::IBattleHero* BattleUnits::Hero(BaseUnit* unit) const { return dynamic_cast<Gameplay::IBattleHero*>(unit); }

BaseUnit* BattleUnits::UnitOn(engine::GameObject& object) const {
  if (auto* body = object.GetComponent<UnitBody>(); body && body->myUnit) return body->myUnit.Get();
  if (auto* unit = object.GetComponent<BaseUnit>()) return unit;
  return object.parent() ? object.parent()->GetComponent<BaseUnit>() : nullptr;
}

void BattleUnits::SelectUnit(BaseUnit* unit) {
  if (unit) unit->SelectUnit();
}

void BattleUnits::Watch(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) {
  if (unit && watcher) unit->OnGetKilled.Add(WatchListener(unit, watcher));
}

void BattleUnits::Unwatch(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) {
  if (unit && watcher) unit->OnGetKilled.Remove(WatchListener(unit, watcher));
}
