// A tower built by taps on a build point of the real battle scene (map 0)
// shoots an enemy walking the map's lane; a sale gives the gold back.
#include <gtest/gtest.h>

#include "TowerBattleWorld.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/map/TowerPointController.h"
#include "game/towers/archer/ArcherTower.h"

namespace towers_test {
namespace {

// Walks a lane at a fixed speed on the battle loop.
class LaneWalker : public engine::ComponentT<LaneWalker, BaseUnit>, public ModuleUpdateManager::IUpdatable {
 public:
  const Map::WayPoint* lane = nullptr;
  size_t next = 1;
  float speed = 1;
  void OnEnable() override { ModuleUpdateManager::UpdateManager::Instance().Register(this); }
  void OnDisable() override { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }
  void UpdateManually() override {
    if (!lane || next >= lane->points.size()) return;
    float step = speed * engine().time().deltaTime();
    engine::Vec3 p = Position();
    while (step > 0 && next < lane->points.size()) {
      const engine::Vec3 goal = lane->points[next];
      const float d = std::hypot(goal.x - p.x, goal.y - p.y);
      if (d <= step) {
        p = goal;
        step -= d;
        ++next;
        continue;
      }
      p = {p.x + (goal.x - p.x) / d * step, p.y + (goal.y - p.y) / d * step, 0};
      step = 0;
    }
    p.z = p.y / 10;
    transform().SetPosition(p);
  }
};

class TowerBattleTest : public TowerBattleWorld {
 protected:
  void SetUp() override { StartMap(0); }

  RecordingShots shots;
};

TEST_F(TowerBattleTest, AnArcherBuiltByTwoTapsShootsAnEnemyWalkingTheLaneAndASaleRefundsIt) {
  const Map::WayPoint& lane = Map().GetWayPoint(0, 0);
  ASSERT_GE(lane.points.size(), 2u);
  // The build point nearest the lane.
  Gameplay::TowerPointController* point = nullptr;
  float best = 1e9f;
  for (auto* p : Map().BuildPoints()) {
    for (const engine::Vec3& q : lane.points) {
      const float d = std::hypot(q.x - p->transform().position().x, q.y - p->transform().position().y);
      if (d < best) best = d, point = p;
    }
  }
  ASSERT_NE(point, nullptr);
  const int gold = Data().Gold();
  TapPoint(*point);
  TapSlot(0);  // preview: stands, never attacks
  auto* preview = dynamic_cast<ArcherTower*>(point->myTower);
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(preview->canAttack);
  TapSlot(0);  // confirm: the same object, built
  auto* tower = dynamic_cast<ArcherTower*>(point->myTower);
  ASSERT_EQ(tower, preview);
  EXPECT_TRUE(tower->canAttack);
  EXPECT_EQ(tower->myPoint, point);
  EXPECT_EQ(Data().Gold(), gold - 70);

  engine::GameObject& o = engine().CreateObject("walker");
  o.SetLayer(8);
  o.AddComponent<engine::CircleCollider2D>(0.2f);
  LaneWalker& enemy = o.AddComponent<LaneWalker>();
  enemy.maxHealth = 1e6f;
  enemy.Init();
  enemy.lane = &lane;
  enemy.speed = 0.6f;
  o.transform().SetPosition(lane.points.front());
  for (int i = 0; i < 3000 && shots.shots.empty(); ++i) Frames(1);
  ASSERT_FALSE(shots.shots.empty()) << "the enemy never came into the archer's range";
  EXPECT_EQ(shots.shots.front().target, &enemy) << shots.shots.front().target->gameObject().name() << " layer " << shots.shots.front().target->gameObject().layer();
  EXPECT_EQ(shots.shots.front().kind, "arrow");

  // Sold before the first wave: all it took comes back, and it waits in the pool.
  TapPoint(*point);
  TapSlot(5);
  TapSlot(5);
  EXPECT_EQ(Data().Gold(), gold);
  EXPECT_EQ(point->myTower, nullptr);
  EXPECT_FALSE(tower->gameObject().activeSelf());
  EXPECT_EQ(pool->Parked(0, 0, 0), 1u);
}

}  // namespace
}  // namespace towers_test
