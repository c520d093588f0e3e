/*
 * Links units to the rest of the battle through hook pointers and a scene builder. Install
 * publishes one shared BattleUnits and one avatar source, and the builder creates the enemy and
 * effect pools when a scene is built. RegisterComponents is a separate step that makes the
 * component kinds known to the engine by name. Through the hook, battle code finds the unit on an
 * object, follows a unit's hits and death, and reads its numbers for the panel.
 */
#include "game/units/BattleUnits.h"

#include <optional>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/PathUtils.h"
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
#include "game/battle/hooks/NoticeHooks.h"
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
#include "game/units/enemies/EnemyMinibossSpider.h"

namespace {
// Made on first use and kept at one address, which Uninstall compares with the hook and which also
// serves as the key for the scene builder.
BattleUnits& Shared() {
  static BattleUnits units;
  return units;
}

CombatEvent::Listener WatchListener(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) {
  // The watcher and the method name identify the listener, because two closures cannot be
  // compared. Unwatch can therefore build a fresh listener and still remove the one Watch added.
  // Both pointers are held raw, so a watcher must unwatch before it is destroyed.
  return CombatEvent::Listener(static_cast<const void*>(watcher), MethodId::Named("OnWatchedUnitKilled"),
                               [unit, watcher](float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
                                 watcher->OnWatchedUnitKilled(unit);
                               });
}
// A watched unit's hits, taken and dealt, reach its watcher after the damage is booked.
CombatEvent::Listener ChangeListener(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) {
  // One key serves both OnTakeDamage and OnDealDamage, as each event keeps its own listeners. The
  // unit is captured, so the watcher is told about the unit it follows, whichever side of the hit
  // that was.
  return CombatEvent::Listener(static_cast<const void*>(watcher), MethodId::Named("OnWatchedUnitChanged"),
                               [unit, watcher](float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
                                 watcher->OnWatchedUnitChanged(unit);
                               });
}

// The picture of the enemy pool's template of a kind.
class PoolAvatars final : public Gameplay::IEnemyAvatars {
 public:
  std::optional<std::string> Avatar(int enemyId) const override {
    // The template the pool copies: the same object for the same path.
    engine::Engine* engine = GameEngine::TryGet();
    const std::string path = PrefabPathUtils::Enemy(enemyId);
    // Without an enemy pool there is no answer, even if the template exists. Exists is asked
    // first, so Load runs only for a path that is there.
    if (!EnemySpawner::Instance || enemyId < 0 || !engine || !engine->templates().Exists(path)) return std::nullopt;
    engine::GameObject* prefab = engine->templates().Load(path);
    // A template without a BaseEnemy is not an enemy and gets no answer.
    if (!prefab || !prefab->GetComponent<BaseEnemy>()) return std::nullopt;
    const auto* renderer = prefab->GetComponent<engine::SpriteRenderer>();
    // An empty string means the enemy is known but has no sprite renderer, while nullopt means
    // there is no such enemy to show.
    return renderer ? renderer->spritePath() : std::string();
  }
};
PoolAvatars& Avatars() {
  static PoolAvatars avatars;
  return avatars;
}

template <class T>
void RegisterOnce(engine::Engine& engine, const char* name) {
  auto& components = engine.components();
  // Makes a second registration harmless: the first type registered under a name keeps it, and a
  // later one is passed over silently.
  if (!components.IsRegistered(name)) components.Register<T>(name);
}
}  // namespace

void BattleUnits::RegisterComponents(engine::Engine& engine) {
  // The engine parts unit templates are made of.
  auto& components = engine.components();
  // One name stands for its whole group in these three tests: if Animator is already registered,
  // the other animation parts are taken to be there too.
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
  // The registered names leave out the namespace, so Unit::Notaria is found as "Notaria". Two
  // classes with the same short name would clash, and RegisterOnce would keep only the first.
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
  RegisterOnce<Unit::EnemyMinibossSpider>(engine, "EnemyMinibossSpider");
  RegisterOnce<Skill::EnemyMinibossSpiderSkill0>(engine, "EnemyMinibossSpiderSkill0");
  RegisterOnce<Skill::EnemyMinibossSpiderSkill1>(engine, "EnemyMinibossSpiderSkill1");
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
  // The layer setup decides the result. If it fails, the caller gets false and the two pool
  // objects are already in the scene.
  return PhysicsLayers::Apply(engine, error);
}

void BattleUnits::Install() {
  Gameplay::BattleHooks::units = &Shared();
  Gameplay::NoticeHooks::avatars = &Avatars();
  // Removes the builder of an earlier Install first; with two of them, a scene would get two enemy
  // pools and two effect pools.
  Gameplay::ScreenHooks::RemoveSceneBuilders(&Shared());
  Gameplay::ScreenHooks::AddSceneBuilder(
      &Shared(), [](engine::Engine& engine, engine::Scene& scene, engine::GameObject&, std::string& error) {
        return BuildBattleScene(engine, scene, error);
      });
}

void BattleUnits::Uninstall() {
  // The hook is cleared only while it still points here, so an implementation installed later
  // stays in place.
  if (Gameplay::BattleHooks::units == &Shared()) Gameplay::BattleHooks::units = nullptr;
  if (Gameplay::NoticeHooks::avatars == &Avatars()) Gameplay::NoticeHooks::avatars = nullptr;
  Gameplay::ScreenHooks::RemoveSceneBuilders(&Shared());
}

Gameplay::IBattleEnemy* BattleUnits::Enemy(BaseEnemy* enemy) const { return enemy; }

// Gives null for a unit that is not a hero, and for a null unit.
Gameplay::IBattleHero* BattleUnits::Hero(BaseUnit* unit) const { return dynamic_cast<Gameplay::IBattleHero*>(unit); }

BaseUnit* BattleUnits::UnitOn(engine::GameObject& object) const {
  // The body's link wins over a unit on the object itself. A body whose link is empty does not end
  // the search, which goes on to the object and then to its parent.
  if (auto* body = object.GetComponent<UnitBody>(); body && body->myUnit) return body->myUnit.Get();
  if (auto* unit = object.GetComponent<BaseUnit>()) return unit;
  // Looks just one level up, so a collider nested deeper needs a UnitBody to be traced to its
  // unit.
  return object.parent() ? object.parent()->GetComponent<BaseUnit>() : nullptr;
}

void BattleUnits::SelectUnit(BaseUnit* unit) {
  if (unit) unit->SelectUnit();
}

void BattleUnits::Watch(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) {
  if (!unit || !watcher) return;
  // On a killing hit the death is announced from inside the unit's OnTakeDamage handler, which
  // runs before listeners added later. The watcher thus hears of the kill first and may then get a
  // change call for the same hit, so it must accept a change after a death.
  unit->OnGetKilled.Add(WatchListener(unit, watcher));
  // Heals sent through OnTakeDamage are reported here as well, not just losses.
  unit->OnTakeDamage.Add(ChangeListener(unit, watcher));
  unit->OnDealDamage.Add(ChangeListener(unit, watcher));
}

void BattleUnits::Unwatch(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) {
  if (!unit || !watcher) return;
  // Each Remove mirrors an Add in Watch; an event added there needs its partner here, or the unit
  // would go on calling a watcher that has left.
  unit->OnGetKilled.Remove(WatchListener(unit, watcher));
  unit->OnTakeDamage.Remove(ChangeListener(unit, watcher));
  unit->OnDealDamage.Remove(ChangeListener(unit, watcher));
}

void BattleUnits::FillPanel(BaseUnit& unit, Gameplay::UnitPanelStats& out) {
  engine::SpriteRenderer* renderer = unit.myRenderer.Get();
  // Falls back to a renderer on the unit's own object when the myRenderer link is empty.
  if (!renderer) renderer = unit.GetComponent<engine::SpriteRenderer>();
  // Assigned, not built from a conditional: that would copy the path on every hit.
  if (renderer) {
    out.avatar = renderer->spritePath();
  } else {
    out.avatar.clear();
  }
  out.name = unit.myName;
  // No tag is supplied here; clearing it keeps the text of the unit shown before from staying in a
  // reused panel record.
  out.tag.clear();
  out.health = unit.health;
  out.maxHealth = unit.maxHealth;
  // Armour, resistance, speeds and range are the current values, so a change made to them during
  // battle shows in the panel, and not the bases that Init restores.
  out.armor = unit.armor;
  out.resistance = unit.resistance;
  out.moveSpeed = unit.moveSpeed;
  out.minDamage = unit.minDamage;
  out.maxDamage = unit.maxDamage;
  out.minRangedDamage = unit.minRangedDamage;
  out.maxRangedDamage = unit.maxRangedDamage;
  out.attackRange = unit.attackRange;
  out.attackSpeed = unit.attackSpeed;
  // Only MAGIC counts as magic; the direct damage types, even the one that works against
  // resistance, give false.
  out.magicDamage = unit.damageType == DamageType::MAGIC;
  out.magicRangedDamage = unit.damageRangeType == DamageType::MAGIC;
}

bool BattleUnits::PanelStats(BaseUnit* unit, Gameplay::UnitPanelStats& out) const {
  // Without a unit the record is left untouched, so the caller must check the result before
  // showing it.
  if (!unit) return false;
  out.kind = Gameplay::UnitPanelStats::Kind::Unit;
  FillPanel(*unit, out);
  return true;
}
