// Heroes on the shipped hero rows: an engine on the manual clock with the
// battle layers, the game's scheduler and update loop, an effect pool, the
// hero pools, and hero templates made here (unit, movement, attack and data
// modules, a melee sensor, an optional ranged sensor, an experience sensor,
// aura and grave). Enemies are real enemy units walking a straight lane.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/map/WayPoint.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/UnitLoaders.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/HeroData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/heroes/HeroesBattle.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/data/BaseHeroDataModule.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/pools/HeroSpawner.h"
#include "game/heroes/pools/SkillHeroSpawner.h"
#include "game/heroes/sensors/RangeExp.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/units/BattleUnits.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace heroes_test {

// Runs the battle loop in the engine's update phase, as the battle controller does.
class LoopDriver : public engine::ComponentT<LoopDriver> {
 public:
  void Update() override { ModuleUpdateManager::UpdateManager::Instance().Update(); }
};

struct HeroShape {
  float melee = 1.0f;   // melee sensor radius (the data row replaces it at InitHero)
  float ranged = 0;     // ranged sensor radius; 0: none
  float expRadius = 3;  // experience sensor radius
};

class HeroFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.dataRoot = TD_DATA_DIR;
    c.manualClock = true;
    return c;
  }

  HeroFixture() : engine_(Config()), binding_(engine_) {
    Log::IsTest = true;
    RandomUtils::Seed(2028);
    engine_.log().AddSink([this](const engine::LogLine& line) {
      if (line.level >= engine::LogLevel::Warning) logged.push_back(line.text);
    });
    Data::BaseData::Reset();
    BaseUser::ResetInstance();
    build_.LoadConfiguration("release");
    LockScene::Instance = &build_;
    ModuleUpdateManager::UpdateManager::Reset();
    BattleUnits::RegisterComponents(engine_);
    HeroesBattle::RegisterComponents(engine_);
    HeroesBattle::Install();
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine_, error)) << error;
    Invoke::InvokeCallbackUtils::EnsureInstance();
    engine_.CreateObject("loop").AddComponent<LoopDriver>();
    storage.ConfigureFromData();
    storage.ReloadData<HeroDataLoader>();
    engine_.CreateObject("EffectSpawner").AddComponent<EffectSpawner>();
    pool = &engine_.CreateObject("HeroSpawner").AddComponent<HeroSpawner>();
    skills = &engine_.CreateObject("SkillHeroSpawner").AddComponent<SkillHeroSpawner>();
    Gameplay::StartGameData::SetSelectedMode(Gameplay::GameMode::CAMPAIGN);
    lane.AddPoint(-6, 0, 0);
    lane.AddPoint(6, 0, 0);
  }
  ~HeroFixture() override {
    HeroesBattle::Uninstall();
    Gameplay::BattleHooks::Clear();
    ModuleUpdateManager::UpdateManager::Reset();
    EventManager::ResetDelegate();
    LockScene::Instance = nullptr;
    Gameplay::StartGameData::SetSelectedMode(Gameplay::GameMode::CAMPAIGN);
    BaseHero::SetExpClosed(false);
    Data::BaseData::Reset();
    BaseUser::ResetInstance();
  }

  // The player's record of a hero (level, experience, skill levels).
  Data::HeroItem& Record(int id, int level, float exp = 0, std::vector<int> actives = {},
                         std::vector<int> passives = {}) {
    auto& heroes = BaseUser::Instance().InfoData().Heroes;
    if (heroes.size() <= static_cast<size_t>(id)) heroes.resize(static_cast<size_t>(id) + 1);
    Data::HeroItem& h = heroes[static_cast<size_t>(id)];
    h.Id = id;
    h.Level = level;
    h.Exp = exp;
    h.actives.clear();
    h.passives.clear();
    for (int l : actives) h.actives.emplace_back().level = l;
    for (int l : passives) h.passives.emplace_back().level = l;
    if (auto row = Row(id)) row->UpdateCacheData(level, 0, {}, nullptr);
    return h;
  }
  std::shared_ptr<BaseHeroData> Row(int id) {
    return Data::BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, id);
  }

  // Registers "Heros/hero_<id>": the unit, its modules and children.
  void HeroTemplate(int id, HeroShape shape = {}) {
    shaped_.insert(id);
    engine_.templates().Register(PrefabPathUtils::Hero(id), [id, shape](engine::Engine& e, engine::GameObject& root) {
      root.SetLayer(BaseHero::kLayerAlive);
      root.AddComponent<engine::CircleCollider2D>(0.2f);
      auto Sensor = [&](const char* name, float radius) -> engine::GameObject& {
        engine::GameObject& o = e.CreateObject(name, &root);
        o.SetLayer(BaseHero::kLayerSensor);
        o.AddComponent<engine::CircleCollider2D>(radius);
        return o;
      };
      engine::GameObject& melee = Sensor("detect_attack", shape.melee);
      auto& meleeSensor = melee.AddComponent<RangeMelleAttackUnit>();
      meleeSensor.myCircle = melee.GetComponent<engine::CircleCollider2D>();
      RangeUnit* rangedSensor = nullptr;
      if (shape.ranged > 0) {
        engine::GameObject& ranged = Sensor("detect_range", shape.ranged);
        rangedSensor = &ranged.AddComponent<RangeUnit>();
        rangedSensor->myCircle = ranged.GetComponent<engine::CircleCollider2D>();
      }
      engine::GameObject& expGo = Sensor("exp", shape.expRadius);
      auto& exp = expGo.AddComponent<RangeExp>();
      engine::GameObject& aura = e.CreateObject("aura", &root);
      engine::GameObject& grave = e.CreateObject("grave", &root);
      auto& move = root.AddComponent<BaseHeroMovementModule>();
      auto& attack = root.AddComponent<BaseHeroAttackModule>();
      auto& data = root.AddComponent<BaseHeroDataModule>();
      auto& hero = root.AddComponent<BaseHero>();
      hero.id = id;
      hero.movementModule = &move;
      hero.attackModule = &attack;
      hero.dataModule = &data;
      hero.aura = &aura;
      hero.graveGo = &grave;
      hero.myType = {UnitType::HERO};
      move.myHero = &hero;
      attack.myHero = &hero;
      attack.myDetectAttack = &meleeSensor;
      if (rangedSensor) attack.myDetectRange = rangedSensor;
      exp.myHost = &hero;
    });
  }

  // A hero of that id taken from the pool, placed, activated and initialised
  // as the battle controller does.
  BaseHero& Spawn(int id, engine::Vec3 at = {}, HeroShape shape = {}) {
    // The shipped hero templates carry the hero classes: the tests build their own.
    if (!shaped_.count(id)) HeroTemplate(id, shape);
    if (!BaseUser::Instance().InfoData().GetHeroItem(id)) Record(id, 1);
    BaseHero* hero = pool->GetHeroUnit(id);
    EXPECT_NE(hero, nullptr);
    hero->SetPosition({at.x, at.y, at.y / 10});
    hero->SetActive(true);
    hero->InitHero(true);
    return *hero;
  }

  // An enemy on the lane through y = at.y, starting at `at`, walking right at `speed`.
  BaseEnemy& Enemy(engine::Vec3 at, float speed = 0, float health = 1000, int expGain = 10, bool flying = false) {
    auto& way = lanes.emplace_back(std::make_unique<Map::WayPoint>());
    way->AddPoint(at.x, at.y, at.y / 10);
    way->AddPoint(at.x + 20, at.y, at.y / 10);
    engine::GameObject& o = engine_.CreateObject("enemy");
    o.AddComponent<engine::CircleCollider2D>(0.2f);
    BaseEnemy& enemy = o.AddComponent<BaseEnemy>();
    enemy.maxHealth = health;
    enemy.maxMoveSpeed = speed;
    enemy.maxDamage = enemy.minDamage = 1;
    enemy.maxAttackSpeed = 1;
    enemy.expGain = expGain;
    if (flying) enemy.myType = {UnitType::FLY};
    enemy.Init(*way);
    return enemy;
  }
  void Kill(BaseUnit& unit) { unit.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, &unit); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(kStep);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
  int Logged(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : logged) n += l.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }
  engine::Engine& engine() { return engine_; }

  // Lanes outlive the engine's objects that walk them.
  Map::WayPoint lane;
  std::vector<std::unique_ptr<Map::WayPoint>> lanes;
  std::vector<std::string> logged;
  engine::Engine engine_;
  GameEngineBinding binding_;
  LockScene build_;
  DataStorage storage;
  HeroSpawner* pool = nullptr;
  std::set<int> shaped_;
  SkillHeroSpawner* skills = nullptr;
};

}  // namespace heroes_test
