// A test wave on map 0's layout, played to victory by two plain units that
// shoot the shipped arrow and rock templates at the real enemies of the
// enemy pool walking the map's lane.
#include <memory>
#include <vector>

#include "game/battle/BattleWorld.h"
#include "game/config/units/UnitData.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/burst/BurstBullets.h"
#include "game/units/BattleUnits.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemySpawner.h"

namespace {

// A tower stand-in: every `interval` seconds it throws its bullet at the
// nearest living enemy in range.
class TestTower : public engine::ComponentT<TestTower, BaseUnit> {
 public:
  int bullet = 23;
  bool rock = false;
  float interval = 0.5f;
  float range = 5;
  int shots = 0;

  void Update() override {
    wait_ -= engine().time().deltaTime();
    if (wait_ > 0) return;
    BaseEnemy* aim = Nearest();
    if (!aim) return;
    wait_ = interval;
    ++shots;
    if (rock) {
      auto* r = BulletSpawner::Instance->GetBullet<Bullet::RockThrow>(bullet);
      r->transform().SetPosition(Position());
      r->Init(5, 1.0f, 0.8f, this, aim);
    } else {
      auto* a = BulletSpawner::Instance->GetBullet<Bullet::Arrow>(bullet);
      a->transform().SetPosition(Position());
      a->Init(6, 0.4f, this, aim);
    }
  }

 private:
  BaseEnemy* Nearest() const {
    std::vector<BaseEnemy*> all;
    EnemySpawner::Instance->gameObject().GetComponentsInChildren<BaseEnemy>(all);
    BaseEnemy* best = nullptr;
    float bestDistance = range * range;
    for (BaseEnemy* e : all) {
      if (e->isDead) continue;
      const engine::Vec3 d = e->Position() - Position();
      const float squared = d.x * d.x + d.y * d.y;
      if (squared < bestDistance) {
        bestDistance = squared;
        best = e;
      }
    }
    return best;
  }
  float wait_ = 0;
};

class MapBattleTest : public BattleWorld {
 protected:
  MapBattleTest() {
    BattleBullets::RegisterComponents(engine());
    Invoke::InvokeCallbackUtils::EnsureInstance();
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    engine::GameObject& pools = engine().CreateObject("Pools");
    engine().scenes().DontDestroyOnLoad(pools);
    enemyPool = &engine().CreateObject("EnemySpawner", &pools).AddComponent<EnemySpawner>();
    engine().CreateObject("EffectSpawner", &pools).AddComponent<EffectSpawner>();
    engine().CreateObject("BulletSpawner", &pools).AddComponent<BulletSpawner>();
    UnitHooks::effects = nullptr;  // no combat words: their templates are not part of this
    BattleUnits::Install();
  }
  ~MapBattleTest() override { BattleUnits::Uninstall(); }

  EnemySpawner* enemyPool = nullptr;
  std::vector<bool> ends;
};

TEST_F(MapBattleTest, TwoTowersShootingArrowsAndRocksWinATestWaveOnMapZero) {
  // One wave of five plain melee enemies (id 1) through gate 0.
  Data::BaseData::Instance().map_data[0] = MakeTextAsset(
      "test wave",
      "gold;health;time_show_button_next;time_auto_next_wave;rate_3_star;rate_2_star;tower_lock;wave;no;time;enemy_id;gate\n"
      "220;20;10;30;18;10;;0;0;1;1;0\n"
      "x;;;;;;;0;1;1.5;1;0\nx;;;;;;;0;2;1.5;1;0\nx;;;;;;;0;3;1.5;1;0\nx;;;;;;;0;4;1.5;1;0\n");
  Play(0, Gameplay::GameMode::CAMPAIGN, {});
  ASSERT_TRUE(Controller()->IsSetUp()) << Controller()->refusedReason;
  EventManager::FinishGame.Add(Delegate<bool>(this, MethodId::Named("end"), [this](bool v) { ends.push_back(v); }));
  auto row = std::make_shared<BaseEnemyData>();
  row->Id = 1;
  row->health = 40;
  row->moveSpeed = 0.8f;
  row->goldDrop = 5;
  row->life = 1;
  enemyPool->enemiesData.assign(2, nullptr);
  enemyPool->enemiesData[1] = row;

  // Towers beside the lane, a third and two thirds of the way down it.
  const Map::WayPoint& lane = Map().GetWayPoint(0);
  ASSERT_GE(lane.points.size(), 2u);
  std::vector<TestTower*> towers;
  for (int i = 0; i < 2; ++i) {
    const engine::Vec3 at = lane.points[lane.points.size() * static_cast<size_t>(i + 1) / 3];
    TestTower& t = engine().CreateObject("tower").AddComponent<TestTower>();
    t.transform().SetPosition({at.x, at.y + 1.2f, 0});
    t.rock = i == 0;  // the rocks first, so both towers get their share
    t.bullet = t.rock ? 2 : 23;
    t.Init();
    towers.push_back(&t);
  }
  StartByTwoTaps();
  for (int i = 0; i < 120 && ends.empty(); ++i) Seconds(0.5);
  ASSERT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(Data().CurrentHealth(), 20);  // nobody got through
  EXPECT_GT(towers[0]->shots, 0);
  EXPECT_GT(towers[1]->shots, 0);
  EXPECT_EQ(Controller()->activeEnemy, 0);
}

}  // namespace
