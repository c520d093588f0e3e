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
#include "game/battle/hooks/ScreenHooks.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/enemies/CasterSkills.h"
#include "game/units/enemies/BossMoggun.h"
#include "game/units/enemies/BossOrc.h"
#include "game/units/enemies/BossYeti.h"
#include "game/units/enemies/CorruptedEnt.h"
#include "game/units/enemies/MeleeEnemies.h"
#include "game/units/enemies/Notaria.h"
#include "game/units/enemies/OrcEnemies.h"
#include "game/units/enemies/RangedEnemies.h"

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
  RegisterOnce<BaseRangedEnemy>(engine, "BaseRangedEnemy");
  RegisterOnce<EnemyBow>(engine, "EnemyBow");
  RegisterOnce<EnemyGoblinCuthrow>(engine, "EnemyGoblinCuthrow");
  RegisterOnce<EnemyMage>(engine, "EnemyMage");
  RegisterOnce<IceTrollRanger>(engine, "IceTrollRanger");
  RegisterOnce<WargRider>(engine, "WargRider");
  RegisterOnce<EnemyOrc>(engine, "EnemyOrc");
  RegisterOnce<OrcSkill0>(engine, "OrcSkill0");
  RegisterOnce<OrcShaman>(engine, "OrcShaman");
  RegisterOnce<Unit::Notaria>(engine, "Notaria");
  RegisterOnce<Unit::BossMoggun>(engine, "BossMoggun");
  RegisterOnce<Skill::BossMoggunSkill0>(engine, "BossMoggunSkill0");
  RegisterOnce<Skill::BossMoggunSkill1>(engine, "BossMoggunSkill1");
  RegisterOnce<Unit::BossOrc>(engine, "BossOrc");
  RegisterOnce<Unit::BossYeti>(engine, "BossYeti");
  RegisterOnce<Skill::BossYetiSkill0>(engine, "BossYetiSkill0");
  RegisterOnce<Skill::BossYetiSkill1>(engine, "BossYetiSkill1");
  RegisterOnce<Skill::BossYetiSkill2>(engine, "BossYetiSkill2");
  RegisterOnce<Skill::BossOrcSkill0>(engine, "BossOrcSkill0");
  RegisterOnce<Skill::BossOrcSkill1>(engine, "BossOrcSkill1");
  RegisterOnce<Unit::EnemyCorruptedEnt>(engine, "EnemyCorruptedEnt");
  RegisterOnce<Skill::EnemyCorruptedEntSkill0>(engine, "EnemyCorruptedEntSkill0");
  RegisterOnce<Skill::SoulBindSkill>(engine, "SoulBindSkill");
  RegisterOnce<Skill::SummonWargSkill>(engine, "SummonWargSkill");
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

bool BattleUnits::BuildBattleScene(engine::Engine& engine, engine::Scene& scene, std::string& error) {
  // The pools register themselves as the battle's enemy and effect pools when they wake.
  engine.CreateObject("EnemySpawner", scene).AddComponent<EnemySpawner>();
  engine.CreateObject("EffectSpawner", scene).AddComponent<EffectSpawner>();
  return PhysicsLayers::Apply(engine, error);
}

void BattleUnits::Install() {
  Gameplay::BattleHooks::units = &Shared();
  Gameplay::ScreenHooks::RemoveSceneBuilders(&Shared());
  Gameplay::ScreenHooks::AddSceneBuilder(
      &Shared(), [](engine::Engine& engine, engine::Scene& scene, engine::GameObject&, std::string& error) {
        return BuildBattleScene(engine, scene, error);
      });
}

void BattleUnits::Uninstall() {
  if (Gameplay::BattleHooks::units == &Shared()) Gameplay::BattleHooks::units = nullptr;
  Gameplay::ScreenHooks::RemoveSceneBuilders(&Shared());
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
