// Towers on the shipped data: an engine on the manual clock with the tower
// rows, skill tables and templates of data/, the battle layers, the game's
// scheduler and update loop, a tower pool, and recorders in place of the
// projectile, aura and effect pools. Enemies are plain units on the enemy
// layer that the tests move by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/map/TowerPointController.h"
#include "game/config/ConfigHooks.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/UnitLoaders.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/towers/BaseTower.h"
#include "game/towers/TowerHooks.h"
#include "game/towers/TowerSpawner.h"
#include "game/towers/TowerUnits.h"
#include "game/towers/TowersAssets.h"
#include "game/towers/skills/BaseSkill.h"
#include "game/units/PhysicsLayers.h"
#include "support/battle/FakeUnits.h"

namespace towers_test {

// What the towers fired, in order.
struct Shot {
  // The name of the recorder call, such as "arrow" or "rock"; Count compares it exactly.
  std::string kind;
  int id = 0;
  float damage = 0;
  BaseUnit* shooter = nullptr;
  BaseUnit* target = nullptr;
  // The meaning depends on kind: "explode" keeps its radius here, "fireball" its time, "lightball"
  // its side and "spacehole" its duration. It is 0 for "spike", "ball" and "bigfireball".
  float extra = 0;  // sleep time, poison time or scale
  // The starting point for shots that fly, the place of effect for "spike", "wave" and
  // "spacehole", and the destination for "bigfireball".
  engine::Vec3 at;
};

// Takes the place of the projectile pools: constructing it sets the global hook, and each shot
// becomes one entry in shots. Nothing flies or hits, so a test sees what a tower asked for and
// targets take no damage from it.
class RecordingShots final : public ITowerShots {
 public:
  RecordingShots() { TowerHooks::shots = this; }
  ~RecordingShots() override {
    // The hook is cleared only while it still points here, so a recorder installed later is not
    // cut off.
    if (TowerHooks::shots == this) TowerHooks::shots = nullptr;
  }
  void Arrow(int id, engine::Vec3 from, float damage, float, BaseUnit* s, BaseUnit* t, float sleep) override {
    // The unnamed parameter is dropped; the sleep time goes into extra.
    shots.push_back({"arrow", id, damage, s, t, sleep, from});
  }
  void ExplodeArrow(int id, engine::Vec3 from, float damage, float radius, float, BaseUnit* s, BaseUnit* t) override {
    shots.push_back({"explode", id, damage, s, t, radius, from});
  }
  void Rock(int id, engine::Vec3 from, float damage, float, float, BaseUnit* s, BaseUnit* t, float poison,
            float) override {
    shots.push_back({"rock", id, damage, s, t, poison, from});
  }
  void RockSpike(int id, engine::Vec3 at, float damage, BaseUnit* s, BaseUnit* t) override {
    shots.push_back({"spike", id, damage, s, t, 0, at});
  }
  void ShockWave(int id, engine::Vec3 at, float scale, float damage, BaseUnit* s) override {
    shots.push_back({"wave", id, damage, s, nullptr, scale, at});
  }
  void MagicBall(int id, engine::Vec3 from, float damage, BaseUnit* s, BaseUnit* t) override {
    shots.push_back({"ball", id, damage, s, t, 0, from});
  }
  // A fixed speed, so flight times worked out from it can be repeated: 10 units at speed 5 take 2
  // seconds.
  float FireBallSpeed(int) override { return 5; }
  void FireBall(int id, engine::Vec3 from, float damage, float time, BaseUnit* s, BaseUnit* t) override {
    shots.push_back({"fireball", id, damage, s, t, time, from});
  }
  void BigFireBall(int id, engine::Vec3 /*from*/, float damage, float, float, float, float, float, BaseUnit* s,
                   engine::Vec3 to) override {
    // This shot has a destination and no target unit, so the target is null and the starting point
    // is not kept.
    shots.push_back({"bigfireball", id, damage, s, nullptr, 0, to});
  }
  void LightBall(int id, engine::Vec3 from, float damage, int side, BaseUnit* s, BaseUnit* t) override {
    shots.push_back({"lightball", id, damage, s, t, static_cast<float>(side), from});
  }
  void SpaceHole(int id, engine::Vec3 at, float duration) override {
    shots.push_back({"spacehole", id, 0, nullptr, nullptr, duration, at});
  }
  // A stream the test can watch: started (shown), stopped, switched off.
  struct Stream final : ITowerStream {
    bool shown = false;
    int starts = 0;
    float damage = 0;
    engine::Vec3 to;
    void Start(float dps, engine::Vec3, engine::Vec3 at) override {
      shown = true;
      ++starts;
      damage = dps;
      to = at;
    }
    // Stop and Deactivate leave the same mark, so a test can see that a stream ended but not by
    // which call.
    void Stop() override { shown = false; }
    void Deactivate() override { shown = false; }
  };
  // Each call makes a new stream, which stays owned here. Holding it by unique_ptr keeps the
  // returned pointer valid when the vector grows.
  ITowerStream* FireStream(int) override { return streams.emplace_back(std::make_unique<Stream>()).get(); }
  std::vector<std::unique_ptr<Stream>> streams;

  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& s : shots) n += s.kind == kind ? 1 : 0;
    return n;
  }
  std::vector<Shot> shots;
};

// The aura counterpart of RecordingShots, with the same rule for setting and clearing its hook.
class RecordingAuras final : public ITowerAuras {
 public:
  struct Aura final : ITowerAura {
    // DestroyAura sets this flag and frees nothing, so a test can still read the aura through
    // placed afterwards.
    bool destroyed = false;
    float radius = 0;
    int crit = 0;
    void DestroyAura() override { destroyed = true; }
  };
  RecordingAuras() { TowerHooks::auras = this; }
  ~RecordingAuras() override {
    if (TowerHooks::auras == this) TowerHooks::auras = nullptr;
  }
  // Only the radius and the crit value are kept. The caller gets a plain pointer to an aura that
  // placed owns.
  ITowerAura* TrueshotAura(int, engine::Vec3, BaseUnit*, float radius, int, int crit, float) override {
    auto& a = placed.emplace_back(std::make_unique<Aura>());
    a->radius = radius;
    a->crit = crit;
    return a.get();
  }
  std::vector<std::unique_ptr<Aura>> placed;
};

// An enemy as the sensors see it.
class Walker : public engine::ComponentT<Walker, BaseUnit> {};

// Runs the battle loop in the engine's update phase, as the battle controller does.
class LoopDriver : public engine::ComponentT<LoopDriver> {
 public:
  void Update() override { ModuleUpdateManager::UpdateManager::Instance().Update(); }
};

// Builds a small game around the engine for each test and takes it down again. Much of the state
// involved is global (hooks, rows, user, cached texts, events), so it is reset on both sides and
// tests can run in any order within one process.
class TowerFixture : public ::testing::Test {
 protected:
  // Seconds per engine step, so 50 steps make one second.
  static constexpr double kStep = 0.02;
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.dataRoot = TD_DATA_DIR;
    // Time moves only when a test steps the engine, so results do not depend on the machine's
    // speed.
    c.manualClock = true;
    return c;
  }

  TowerFixture() : engine_(Config()), binding_(engine_) {
    Log::IsTest = true;
    RandomUtils::Seed(2026);  // the chance rolls repeat from run to run
    // The sink is added before any data is loaded, so warnings from the setup are recorded too.
    // Lines below Warning are ignored.
    engine_.log().AddSink([this](const engine::LogLine& line) {
      if (line.level >= engine::LogLevel::Warning) logged.push_back(line.text);
    });
    Data::BaseData::Reset();
    BaseUser::ResetInstance();
    LocalizeUtils::cachedLocalizeTexts.clear();
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    ModuleUpdateManager::UpdateManager::Reset();
    // Templates name their components by type, as in "ArcherTower", so the types are registered
    // before templates are loaded.
    TowerUnits::RegisterComponents(engine_);
    TowerUnits::Install();
    std::string error;
    // A fatal assertion cannot be used in a constructor, so a failure here is reported and the
    // setup goes on.
    EXPECT_TRUE(PhysicsLayers::Apply(engine_, error)) << error;
    Invoke::InvokeCallbackUtils::EnsureInstance();
    engine_.CreateObject("loop").AddComponent<LoopDriver>();
    assets = TowersAssets::Install();
    storage.ConfigureFromData();
    // Rows and skill tables are in place before InitAllData runs over the templates. A tower that
    // finds no row keeps the values it had and logs a line.
    storage.ReloadData<TowerDataLoader>();
    Skill::TowerSkillCatalog::RegisterWith(storage);
    storage.ReadSkillData();
    if (assets) assets->InitAllData();
    // The engine's object owns the spawner; pool is a plain pointer that is good for as long as
    // engine_ lives.
    pool = &engine_.CreateObject("TowerSpawner").AddComponent<TowerSpawner>();
  }
  // This body runs before the members are destroyed, so the hooks and delegates are taken down
  // while the engine still exists.
  ~TowerFixture() override {
    TowersAssets::Uninstall();
    TowerUnits::Uninstall();
    Gameplay::BattleHooks::Clear();
    ModuleUpdateManager::UpdateManager::Reset();
    EventManager::ResetDelegate();
    EventManager::TowerObjectCreated = {};
    Data::BaseData::Reset();
    BaseUser::ResetInstance();
    LocalizeUtils::cachedLocalizeTexts.clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(kStep);
  }
  // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none: 4
  // seconds give 200 frames even if the division yields 199.999.
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }

  Gameplay::TowerPointController& Point(engine::Vec3 at = {}) {
    engine::GameObject& o = engine_.CreateObject("point");
    o.transform().SetPosition(at);
    return o.AddComponent<Gameplay::TowerPointController>();
  }
  // A tower of that kind built on a new point at `at`, as the tower menu builds it.
  template <class T = BaseTower>
  T* Build(int id, int level, int branch, engine::Vec3 at = {}) {
    // Null when the pool has no template for these three numbers; no point is created then.
    BaseTower* t = pool->GetTower(id, level, branch);
    if (!t) return nullptr;
    Gameplay::TowerPointController& p = Point(at);
    // The tower is moved to its place before InitTower, so it is initialised where it will stand.
    t->SetPosition(at);
    t->InitTower(p);
    p.myTower = t;
    // One frame lets the engine and the battle loop run once with the tower in place before the
    // test looks at it.
    Frames(1);
    // Null if the tower is not a T; it has been built and stands on its point all the same.
    return dynamic_cast<T*>(t);
  }
  Walker& Enemy(engine::Vec3 at, bool flying = false, float health = 1000) {
    engine::GameObject& o = engine_.CreateObject("enemy");
    // Layer 8 is the enemy layer, and the small circle below gives the sensors something to find
    // there.
    o.SetLayer(8);
    o.transform().SetPosition(at);
    o.AddComponent<engine::CircleCollider2D>(0.2f);
    Walker& w = o.AddComponent<Walker>();
    // Health and type are set before Init, so the unit is initialised with them.
    w.maxHealth = health;
    if (flying) w.myType = {UnitType::FLY};
    w.Init();
    return w;
  }
  // Counts the lines that contain the fragment, not its occurrences. Tests that need an exact
  // number from a certain moment clear logged first.
  int Logged(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : logged) n += l.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }
  engine::Engine& engine() { return engine_; }

  // Declared before engine_, so it is destroyed after it: the log sink may still write here while
  // the engine shuts down.
  std::vector<std::string> logged;
  engine::Engine engine_;
  GameEngineBinding binding_;
  DataStorage storage;
  TowersAssets* assets = nullptr;
  TowerSpawner* pool = nullptr;
  // The recorders come after engine_, so they are ready before the constructor body runs and are
  // gone, with their hooks cleared, before the engine is destroyed.
  RecordingShots shots;
  RecordingAuras auras;
  battle_fakes::FakeEffects effects;
};

}  // namespace towers_test
