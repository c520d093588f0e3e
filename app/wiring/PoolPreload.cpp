#include "app/wiring/PoolPreload.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "game/battle/map/MapController.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/PathUtils.h"
#include "game/heroes/aarendel/Aarendel.h"
#include "game/heroes/base/BaseHero.h"
#include "game/config/units/SkillTables.h"
#include "game/heroes/pools/HeroSpawner.h"
#include "game/heroes/skills/BaseSkillHero.h"
#include "game/heroes/zelos/Zelos.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/meteor/Meteor.h"
#include "game/projectiles/items/PowerUpItems.h"
#include "game/towers/BaseTower.h"
#include "game/towers/TowersAssets.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/towers/golem/TreeMinion.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/towers/upgrades/UpgradeManager.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/EnemySpawner.h"

namespace {

// Effects the code shows by its own ids on every battle, named by no
// template: the hit spark, the damage text, the gold counter and the kill
// spark of every blow and kill.
constexpr struct {
  int id;
  size_t count;
} kEveryBattleEffects[] = {{5, 24}, {14, 16}, {18, 4}, {69, 12}};

// The template fields that hold a pooled bullet's or effect's id. What a
// battle preloads is read from its templates through these names: the
// heroes', the towers', the waves' enemies' and the items', and those of the
// bullets and effects they name in turn.
const std::set<std::string_view> kBulletFields = {
    "ballBullet",  "bigFireBall", "bigMagicBall", "damageCircle",  "damageCirclePrefab", "damageEffect",
    "fanBullet",   "frostNova",   "hpTakenCircle", "magicBall",    "myArrow",            "myAxe",
    "myBullet",    "myFire",      "myFireBall",    "myLandMine",   "myLightBall",        "myMagic",
    "myMagicBall", "myMeteor",    "myRock",        "myShockWave",  "mySpaceHole",        "mySpike",
    "myWard",      "poisonBomb",  "reduceBullet",  "reducerBullet", "removeDebuff",      "slashBullet",
    "stunCircle",  "volleyArrow", "circleBuff",    "colliderBullet"};
const std::set<std::string_view> kEffectFields = {
    "attackHitEffect", "auraEffect",    "blastEffect",    "bleedEffect",       "buffEffect",     "burnEffect",
    "burstEffect",     "castEffect",    "disappearEffect", "efAttack",         "efAttackRange",  "efHealth",
    "effect",          "effectBoss",    "effectDead",     "effectDust",        "effectOrc",      "effectPrefab",
    "explodeEffect",   "explosionEffect", "guardEffect",  "healEffect",        "hitEffect",      "immortalEffect",
    "impactEffect",    "magicCircle",   "markEffect",     "meleeHitEffect",    "myBigHand",      "myBurnEffect",
    "myEffect",        "myExplosion",   "myPoisonEffect", "mySlowEffect",      "myWarning",      "myWeakenEffect",
    "poisonEffect",    "poisonEffectPrefab", "powerHitEffect", "rebornEffect", "regionEffect",   "roarAuraEffect",
    "roarEffect",      "silentEffect",  "skillEffect",    "slowEffect",        "strikeEffect",   "stunEffect",
    "teleportEffect",  "waitingEffect", "zoneEffect",     "statEffect",        "flashEffect"};

// How many of one id a source may have out at once: two of its bullets in
// flight or effects shown, for each of its kind that can be on the field.
// A hero's blows and areas reach several units at a time. Capped, as the
// field has only so many units to shoot at and wear effects.
constexpr size_t kPerSource = 2, kHeroReach = 6, kItemUses = 2;
constexpr size_t kMostBullets = 32, kMostEffects = 40;

using CodeIds = PoolPreload::CodeIds;
template <class T>
bool Is(engine::Component& c) {
  return dynamic_cast<T*>(&c) != nullptr;
}
// The towers' and heroes' (the enemies' and the map's are in PoolPreloadUnits.cpp).
const std::vector<CodeIds>& TowerAndHeroCodeIds() {
  static const std::vector<CodeIds> table = {
      {&Is<BaseTower>,
       {},
       {BaseTower::kBuildEffect, UpgradeManager::kPoisonEffect, UpgradeManager::kArmorReduceEffect,
        UpgradeManager::kStunEffect, UpgradeManager::kLifeStealEffect}},
      {&Is<Archer>,
       {Archer::kSleepArrow, Archer::kQuickArrow, Archer::kExplodeArrow, Archer::kPiercingArrow},
       {Archer::kPiercingEffect}},
      {&Is<Soldier>, {}, {Soldier::kLifeStealEffect}},
      {&Is<ElfWarrior>, {}, {ElfWarrior::kBleedEffect}},
      {&Is<TreeMinion>, {}, {TreeMinion::kSlowEffect}},
      {&Is<BaseHero>, {}, {BaseHero::kLifeStealEffect}},
      {&Is<ZelosSkill0>, {ZelosSkill0::kDamageCircle}, {ZelosSkill0::kSlowEffect}},
      {&Is<Aarendel>, {Aarendel::kBall}, {}},
      {&Is<AarendelSkill0>, {AarendelSkill0::kField}, {}},
      {&Is<AarendelSkill3>, {AarendelSkill3::kDamageCircle}, {}},
  };
  return table;
}

// What a battle can put out at once, per bullet and effect id.
struct Demand {
  std::map<int, size_t> bullets, effects;
};

// Reads one template tree: its pooled ids, weighted by how many of its source
// can be on the field, and the templates it names, read the same way. A
// template is read once per source, so a reference loop ends.
class DemandReader final : public engine::FieldVisitor {
 public:
  DemandReader(engine::Engine& engine, Demand& demand) : engine_(engine), demand_(demand) {}

  void Source(const std::string& path, size_t count) {
    Begin(count);
    Read(path);
  }
  void Source(engine::GameObject& object, size_t count) {
    Begin(count);
    Read(object);
  }

  void Field(std::string_view name, int& value) override {
    if (value < 0) return;
    if (kBulletFields.count(name)) Bullet(value);
    if (kEffectFields.count(name)) Effect(value);
  }
  void Field(std::string_view, std::string& value) override { Named(value); }
  void Field(std::string_view, std::vector<std::string>& values) override {
    for (const std::string& v : values) Named(v);
  }
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, engine::Vec2&) override {}
  void Field(std::string_view, engine::Vec3&) override {}
  void Field(std::string_view, engine::Color&) override {}
  void Field(std::string_view, std::vector<int>&) override {}
  void Field(std::string_view, std::vector<float>&) override {}
  void Field(std::string_view, std::vector<engine::Vec3>&) override {}

 protected:
  void Ref(std::string_view, engine::HandleBase&, Resolver) override {}
  void RefList(std::string_view, RefListView, Resolver) override {}

 private:
  // An id without a template is left out: its user logs the gap when it asks.
  void Bullet(int id, size_t reach = 1) {
    const std::string path = PrefabPathUtils::Bullet(id);
    if (engine_.templates().Exists(path) && Add(demand_.bullets, id, kMostBullets, reach)) Read(path);
  }
  void Effect(int id, size_t reach = 1) {
    const std::string path = PrefabPathUtils::Effect(id);
    if (engine_.templates().Exists(path) && Add(demand_.effects, id, kMostEffects, reach)) Read(path);
  }
  // True the first time this source names the id.
  bool Add(std::map<int, size_t>& into, int id, size_t most, size_t reach) {
    if (!seenIds_.insert({&into, id}).second) return false;
    size_t& n = into[id];
    n = std::min(most, n + kPerSource * count_ * reach);
    return true;
  }
  // A template path is read in turn; an animator controller's name is loaded
  // into the animators' cache, so a unit switching its look (a raging orc,
  // say) does not read and parse the file mid-battle.
  void Named(const std::string& path) {
    if (path.ends_with(".json")) {
      if (controllers_.insert(path).second && engine_.resources().TextExists("anims/" + path))
        engine_.Service<engine::AnimatorSystem>().LoadController(path);
      return;
    }
    if (path.empty() || path.find('/') == std::string::npos || !engine_.templates().Exists(path)) return;
    Read(path);
  }
  void Read(const std::string& path) {
    if (!seen_.insert(path).second) return;
    if (engine::GameObject* object = engine_.templates().Exists(path) ? engine_.templates().Load(path) : nullptr)
      Read(*object);
  }
  void Read(engine::GameObject& object) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
      engine::Component& component = object.componentAt(i);
      component.VisitFields(*this);
      WarmPictures(component);
      // A hero's skill acts through its skill object, a template of its own named by id.
      if (auto* skill = dynamic_cast<BaseSkillHero*>(&component); skill && skill->SkillObjectId() >= 0)
        Read(PrefabPathUtils::SkillHero(skill->SkillObjectId()));
      for (const auto* table : {&TowerAndHeroCodeIds(), &PoolPreload::UnitCodeIds()}) {
        for (const CodeIds& code : *table) {
          if (!code.carries(component)) continue;
          for (int id : code.bullets) Bullet(id, code.reach);
          for (int id : code.effects) Effect(id, code.reach);
        }
      }
    }
    for (size_t i = 0; i < object.childCount(); ++i) Read(object.child(i));
  }

  // Pictures a bullet reads on its first flight, read now into the shared
  // cache: a kind first shot mid-battle would load them then.
  void WarmPictures(engine::Component& component) {
    engine::Resources& resources = engine_.resources();
    if (auto* arrow = dynamic_cast<Bullet::Arrow*>(&component)) {
      arrow->flySprite.Get(resources);
      arrow->groundSprite.Get(resources);
    } else if (auto* meteor = dynamic_cast<Bullet::Meteor*>(&component)) {
      meteor->originSprite.Get(resources);
    }
  }
  void Begin(size_t count) {
    seen_.clear();
    seenIds_.clear();
    count_ = count;
  }

  engine::Engine& engine_;
  Demand& demand_;
  std::set<std::string> seen_;
  std::set<std::pair<const void*, int>> seenIds_;
  std::set<std::string> controllers_;
  size_t count_ = 1;
};
// Scheduler callers per pooled object, with room for towers, heroes and the HUD.
constexpr size_t kCallersBeyondPools = 256;
// Spare routine frames of each size up to 2 KiB, and room for routines
// running at once: skills that start a burst of routines (a strike's damage
// circles, say) do not allocate at their first peak.
constexpr size_t kSpareRoutineFrames = 48, kRoutineFrameBytes = 2048;
// More of the small ones: a blow that hides every unit it throws runs one per unit.
constexpr size_t kSpareSmallRoutineFrames = 128, kSmallRoutineFrameBytes = 512;
constexpr size_t kRoutinesBeyondPools = 256;

int ownerKey = 0;

bool Build(engine::Engine& engine, engine::Scene& scene, engine::GameObject&, std::string&) {
  engine.CreateObject("PoolPreload", scene).AddComponent<PoolPreload>();
  return true;
}

// Per enemy id, the most entries one wave has (every gate); a wave called
// early can overlap the one before, so twice that, never above the map's total.
std::vector<size_t> EnemiesAliveAtOnce(const Gameplay::GameData& data) {
  std::vector<size_t> most, total;
  for (const Gameplay::EnemyWave& wave : data.enemyWaves) {
    std::vector<size_t> inWave;
    for (const auto& [gate, entries] : wave.enemySpawns) {
      for (const Gameplay::EnemySpawnInfo& e : entries) {
        if (e.id < 0) continue;
        const size_t id = static_cast<size_t>(e.id);
        if (id >= inWave.size()) inWave.resize(id + 1, 0);
        if (id >= total.size()) total.resize(id + 1, 0);
        ++inWave[id];
        ++total[id];
      }
    }
    if (inWave.size() > most.size()) most.resize(inWave.size(), 0);
    for (size_t id = 0; id < inWave.size(); ++id) most[id] = std::max(most[id], inWave[id]);
  }
  for (size_t id = 0; id < most.size(); ++id) most[id] = std::min(total[id], 2 * most[id]);
  return most;
}

}  // namespace

void PoolPreload::Install() {
  Gameplay::ScreenHooks::RemoveSceneBuilders(&ownerKey);
  Gameplay::ScreenHooks::AddSceneBuilder(&ownerKey, Build);
}

void PoolPreload::Uninstall() { Gameplay::ScreenHooks::RemoveSceneBuilders(&ownerKey); }

void PoolPreload::Awake() { EventManager::FinishLoadHeroData.Add(this, &PoolPreload::Preload); }

void PoolPreload::OnDestroy() { EventManager::FinishLoadHeroData.Remove(this, &PoolPreload::Preload); }

// The battle's set-up read for what it can use: the waves' enemies (as many
// of each as can be alive at once), every tower the catalog offers (one on
// each build point), the heroes in the pool and the guardian the bag may
// summon, the items and the map's own objects.
void PoolPreload::Preload() {
  Demand demand;
  DemandReader reader(engine(), demand);
  const std::vector<size_t> enemyCounts = EnemiesAliveAtOnce(Gameplay::GameData::Instance());
  for (size_t id = 0; id < enemyCounts.size(); ++id)
    if (enemyCounts[id] > 0) reader.Source(PrefabPathUtils::Enemy(static_cast<int>(id)), enemyCounts[id]);
  Map::MapController* map = Map::MapController::Instance;
  if (const size_t points = map ? map->BuildPoints().size() : 0; points > 0)
    reader.Source(std::string(TowersAssets::kPath), points);
  std::set<int> heroes = {static_cast<int>(HeroType::Galio)};
  if (HeroSpawner* pool = HeroSpawner::Instance) {
    for (BaseHero* hero : pool->listHero) heroes.insert(hero->id);
    for (BaseHero* hero : pool->listActiveHero) heroes.insert(hero->id);
  }
  for (int id : heroes)
    if (id >= 0) reader.Source(PrefabPathUtils::Hero(id), kHeroReach);
  for (int id = 0; id < kPowerTypeCount; ++id) reader.Source("Items/item_" + std::to_string(id), kItemUses);
  if (map) reader.Source(map->gameObject(), 1);
  // On top of what the templates ask: a hero's burst may show the hit spark
  // while every blow still shows its own.
  for (const auto& e : kEveryBattleEffects) demand.effects[e.id] += e.count;

  size_t pooled = 0;
  if (EnemySpawner* enemies = EnemySpawner::Instance) {
    for (size_t id = 0; id < enemyCounts.size(); ++id) {
      if (enemyCounts[id] == 0) continue;
      enemies->Prewarm(static_cast<int>(id), enemyCounts[id]);
      pooled += enemies->Parked(static_cast<int>(id));
    }
  }
  if (BulletSpawner* bullets = BulletSpawner::Instance) {
    for (const auto& [id, count] : demand.bullets) {
      bullets->Prewarm(id, count);
      pooled += bullets->Parked(id);
    }
  }
  if (EffectSpawner* effects = EffectSpawner::Instance) {
    for (const auto& [id, count] : demand.effects) {
      effects->Prewarm(id, count);
      pooled += effects->Parked(id);
    }
  }
  if (Invoke::InvokeCallbackUtils* scheduler = Invoke::InvokeCallbackUtils::Instance)
    scheduler->Reserve(pooled + kCallersBeyondPools);
  engine::PrewarmRoutineFrames(kSpareSmallRoutineFrames, kSmallRoutineFrameBytes);
  engine::PrewarmRoutineFrames(kSpareRoutineFrames, kRoutineFrameBytes);
  engine().routines().Reserve(pooled + kRoutinesBeyondPools);
}
