// Map 0 played headless on the manual clock with the real enemy pool, the
// shipped enemy templates and the normal enemy table: two stand-in towers that
// hit what enters their circle win it; without them the gate loses it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/BattleWorld.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/UnitLoaders.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/units/BattleUnits.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

// A tower stand-in: its enemy-only circle reports to it, and every interval it
// shoots the first living enemy it sees through the combat chain.
class FakeKiller : public engine::ComponentT<FakeKiller, BaseUnit>, public Unit::HasRangeUnit {
 public:
  float interval = 0.5f;
  float damage = 30;

  void OnDetectEnemyInRange(BaseUnit* unit) override {
    if (unit) enemyInSight.push_back(unit);
  }
  void OnEnemyGetOutRange(BaseUnit* unit) override { std::erase(enemyInSight, unit); }
  void Update() override {
    wait_ -= engine().time().deltaTime();
    if (wait_ > 0) return;
    for (BaseUnit* enemy : enemyInSight) {
      if (enemy->isDead) continue;
      EventAttack(damage, DamageType::PHYSICS, AttackType::RANGED, this, enemy);
      ++shots;
      wait_ = interval;
      return;
    }
  }
  int shots = 0;

 private:
  float wait_ = 0;
};

class Map0BattleTest : public BattleWorld {
 protected:
  Map0BattleTest() {
    BattleUnits::RegisterComponents(engine());
    BattleUnits::Install();
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    build_.LoadConfiguration("release");
    LockScene::Instance = &build_;
    storage_.ConfigureFromData();
    storage_.ReloadData<EnemyDataLoader>();
    EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [this](BaseEnemy* e) {
      ++spawnedById[e->id];
      objects.insert(e);
    }));
  }
  ~Map0BattleTest() override {
    BattleUnits::Uninstall();
    LockScene::Instance = nullptr;
  }

  void PlayMap0() {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp()) << Controller()->refusedReason;
    // The battle scene builds its own pool.
    spawner = EnemySpawner::Instance;
    ASSERT_NE(spawner, nullptr);
    EventManager::FinishGame.Add(Delegate<bool>(this, MethodId::Named("end"), [this](bool v) { ends.push_back(v); }));
  }
  // Two killers beside the lane, a third and two thirds of the way along.
  void PlaceKillers() {
    for (float at : {0.33f, 0.66f}) {
      engine::GameObject& o = engine().CreateObject("killer");
      o.transform().SetPosition(Map().GetPositionByPercent(0, 1, at));
      auto& killer = o.AddComponent<FakeKiller>();
      killer.Init();
      engine::GameObject& sensor = engine().CreateObject("range", &o);
      sensor.SetLayer(11);
      auto& circle = sensor.AddComponent<engine::CircleCollider2D>(2.5f);
      auto& r = sensor.AddComponent<Unit::range>();
      r.myHost = &killer;
      r.myCircle = &circle;
      r.Awake();
      killers.push_back(&killer);
    }
  }
  // Calls every wave as soon as its button shows, until the battle ends or time runs out.
  void PlayOut(double seconds) {
    for (double t = 0; t < seconds && ends.empty(); t += 0.5) {
      StartByTwoTaps();
      engine().RunFrames(10, 0.05);
    }
  }
  size_t EnemyObjects() const { return spawner->gameObject().childCount(); }

  LockScene build_;
  DataStorage storage_;
  EnemySpawner* spawner = nullptr;
  std::vector<FakeKiller*> killers;
  std::vector<bool> ends;
  std::map<int, int> spawnedById;
  std::set<BaseEnemy*> objects;
};

TEST_F(Map0BattleTest, TwoTowersWinTheRealWavesWithPooledEnemies) {
  PlayMap0();
  PlaceKillers();
  PlayOut(400);
  ASSERT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(spawnedById, (std::map<int, int>{{0, 20}, {1, 10}, {2, 9}}));
  EXPECT_EQ(Data().CurrentHealth(), 20);
  EXPECT_LT(objects.size(), 39u) << "killed enemies come back from the pool";
  EXPECT_EQ(objects.size(), EnemyObjects());
  EXPECT_GT(Data().Gold(), 220);
  EXPECT_GE(killers[0]->shots + killers[1]->shots, 39);
}

TEST_F(Map0BattleTest, WithoutTowersTheGateLosesIt) {
  PlayMap0();
  PlayOut(400);
  ASSERT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(Data().CurrentHealth(), 0);
}

TEST_F(Map0BattleTest, ASecondIdenticalWaveCreatesNoEnemy) {
  const std::string header =
      "gold;health;time_show_button_next;time_auto_next_wave;rate_3_star;rate_2_star;tower_lock;wave;no;time;enemy_id;"
      "gate\n";
  Data::BaseData::Instance().map_data[0] = MakeTextAsset(
      "map0_twice", header + "220;20;10;30;18;10;;0;0;1;0;0\nx;;;;;;;0;1;1.5;1;0\nx;;;;;;;0;2;1.5;0;0\n"
                             "x;;;;;;;1;0;1;0;0\nx;;;;;;;1;1;1.5;1;0\nx;;;;;;;1;2;1.5;0;0\n");
  PlayMap0();
  PlaceKillers();
  StartByTwoTaps();
  engine().RunFrames(400, 0.05);  // the first wave dies and its enemies are back in the pool
  const size_t afterFirst = EnemyObjects();
  EXPECT_EQ(afterFirst, 3u);
  EXPECT_EQ(spawner->Parked(0) + spawner->Parked(1), 3u);
  PlayOut(120);
  ASSERT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(EnemyObjects(), afterFirst);
  EXPECT_EQ(objects.size(), 3u);
}

}  // namespace
