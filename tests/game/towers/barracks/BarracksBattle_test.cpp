// A barracks built by taps on a build point of the real battle scene (map 0):
// its soldiers stop an enemy walking the lane and kill it, and the tower
// menu's rally tap moves them, inside the rally circle only.
#include <gtest/gtest.h>

#include <cmath>

#include "TowerBattleWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/map/TowerPointController.h"
#include "game/towers/barracks/BarrackTower.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"

namespace towers_test {
namespace {

class BarracksBattleTest : public TowerBattleWorld {
 protected:
  // The scene is started in SetUp, so each test begins on a fresh map 0 with nothing built.
  void SetUp() override { StartMap(0); }
};

TEST_F(BarracksBattleTest, ABarracksBuiltByTapsStopsAnEnemyOnTheLaneKillsItAndRalliesByTap) {
  const Map::WayPoint& lane = Map().GetWayPoint(0, 0);
  // A lane needs a start and at least one further point for an enemy to walk along.
  ASSERT_GE(lane.points.size(), 2u);
  // The build point whose default rally position lies nearest the lane.
  Gameplay::TowerPointController* point = nullptr;
  float best = 1e9f;
  for (auto* p : Map().BuildPoints()) {
    for (const engine::Vec3& q : lane.points) {
      // The distance is taken to the lane's points, not to the segments between them, which is
      // close enough to choose a build point.
      const float d = std::hypot(q.x - p->defaultPos.x, q.y - p->defaultPos.y);
      // The strict comparison keeps the first of several equally near points, so the choice is the
      // same in each run.
      if (d < best) best = d, point = p;
    }
  }
  ASSERT_NE(point, nullptr);
  // Read before the purchase, so the difference below is the price of this one tower.
  const int gold = Data().Gold();
  TapPoint(*point);
  TapSlot(1);  // preview
  TapSlot(1);  // confirm
  auto* barracks = dynamic_cast<BarrackTower*>(point->myTower);
  ASSERT_NE(barracks, nullptr);
  EXPECT_EQ(Data().Gold(), gold - barracks->cost);
  ASSERT_EQ(barracks->trainModule().NumberTroopCurrent(), 3);
  // The troop gets time to reach its places; state NONE afterwards means that no soldier is still
  // rallying or fighting.
  Seconds(4);
  for (Soldier* s : barracks->trainModule().Troops()) EXPECT_EQ(s->myState(), Soldier::AI_STATE::NONE);

  // An enemy walking the lane from its start.
  engine::GameObject& o = engine().CreateObject("walker");
  auto& enemy = o.AddComponent<BaseEnemy>();
  // The enemy's stats are set by hand before Init puts it on the lane.
  enemy.maxHealth = 60;
  enemy.maxMoveSpeed = 0.8f;
  enemy.maxAttackSpeed = 1;
  enemy.Init(lane);
  o.AddComponent<engine::CircleCollider2D>(0.25f);
  engine::GameObject& body = engine().CreateObject("body", &o);
  // The body is a child on a layer of its own, and UnitBody leads from its collider back to the
  // enemy.
  body.SetLayer(16);
  body.AddComponent<UnitBody>().myUnit = &enemy;
  body.AddComponent<engine::CircleCollider2D>(0.3f);
  int i = 0;
  // Runs until a soldier is the enemy's target. The cast gives null for no target as well as for
  // any other unit, and the frame limit ends the loop if the two never meet.
  for (; i < 4000 && !dynamic_cast<Soldier*>(enemy.target); ++i) Frames(1);
  ASSERT_NE(dynamic_cast<Soldier*>(enemy.target), nullptr) << "no soldier ever took the enemy on";
  // A short wait lets the enemy come to a halt before its place is taken as the reference.
  Seconds(1);
  const engine::Vec3 held = enemy.Position();
  for (i = 0; i < 3000 && !enemy.isDead; ++i) {
    Frames(1);
    // The enemy may die in the frame just run, and its position matters only while it lives.
    if (!enemy.isDead) {
      ASSERT_LT(std::hypot(enemy.Position().x - held.x, enemy.Position().y - held.y), 1e-3f);
    }
  }
  EXPECT_TRUE(enemy.isDead) << "the soldiers never killed the enemy";
  Seconds(3);
  // With the enemy dead, no soldier may hold on to it as a target.
  for (Soldier* s : barracks->trainModule().Troops()) EXPECT_EQ(s->target, nullptr);

  // The rally: a tap off the map's rally areas is refused, one on the road moves the troop.
  const engine::Vec3 rally = barracks->barrackRallyModule.rallyPoint;
  auto& physics = engine().Service<engine::PhysicsWorld>();
  // Layer 23 carries the map's rally areas; a point outside them has no overlap in this mask.
  const uint32_t areas = engine::LayerBit(23);
  engine::Vec3 off = point->transform().position();
  // Searches straight up from the build point in steps of 0.25 until a place lies outside the
  // rally areas. The assertion below catches a search that ran out.
  for (float dy = 0; dy < 6 && physics.OverlapPoint({off.x, off.y}, areas); dy += 0.25f)
    off = point->transform().position() + engine::Vec3{0, dy, 0};
  ASSERT_EQ(physics.OverlapPoint({off.x, off.y}, areas), nullptr);
  TapPoint(*point);
  ASSERT_TRUE(Slot(3).gameObject().activeSelf()) << "the menu of a barracks has a rally button";
  TapSlot(3);
  TapWorld(off);
  // Exact equality is meant: a refused tap must leave the rally point untouched.
  EXPECT_EQ(barracks->barrackRallyModule.rallyPoint, rally);
  TapPoint(*point);
  TapSlot(3);
  const engine::Vec3 inside = rally + engine::Vec3{0.3f, 0, 0};
  // Makes sure the second tap really lands in a rally area, so a refusal there could not be blamed
  // on the map.
  ASSERT_NE(physics.OverlapPoint({inside.x, inside.y}, areas), nullptr);
  TapWorld(inside);
  const engine::Vec3 moved = barracks->barrackRallyModule.rallyPoint;
  EXPECT_NE(moved, rally);
  // The tap went 0.3 to the side, well beyond the 0.05 of slack, so an unmoved rally point could
  // not pass.
  EXPECT_NEAR(moved.x, inside.x, 0.05f);
  EXPECT_NEAR(moved.y, inside.y, 0.05f);
  // Read right after the tap, while the soldiers are still on their way.
  for (Soldier* s : barracks->trainModule().Troops()) EXPECT_EQ(s->myState(), Soldier::AI_STATE::RALLY);
}

TEST_F(BarracksBattleTest, AnUpgradeByTapsKeepsTheRalliedTroopsPlaceAndASaleByTapsPoolsTheTroop) {
  Gameplay::TowerPointController* point = Map().BuildPoints().front();
  ASSERT_NE(point, nullptr);
  TapPoint(*point);
  TapSlot(1);
  TapSlot(1);
  auto* barracks = dynamic_cast<BarrackTower*>(point->myTower);
  ASSERT_NE(barracks, nullptr);
  Seconds(4);
  const engine::Vec3 tapped = barracks->barrackRallyModule.rallyPoint + engine::Vec3{0.2f, 0.1f, 0};
  TapPoint(*point);
  TapSlot(3);
  TapWorld(tapped);
  // The point is read back from the tower, so the upgrade is compared with what the tower really
  // held and not with the tapped position.
  const engine::Vec3 rally = barracks->barrackRallyModule.rallyPoint;
  // The soldiers need time to walk there, since the places they reach are what the upgrade has to
  // keep.
  Seconds(3);
  // The list is copied because the upgrade gives the point another tower. The old soldiers are
  // still read afterwards: they are deactivated, not destroyed.
  const std::vector<Soldier*> old = barracks->trainModule().Troops();
  // Taken after the first purchase, so only the upgrade's cost is missing below.
  const int gold = Data().Gold();
  TapPoint(*point);
  TapSlot(4);  // the one next level: preview, then confirm
  TapSlot(4);
  auto* next = dynamic_cast<BarrackTower*>(point->myTower);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, barracks);
  EXPECT_EQ(next->level, 1);
  EXPECT_EQ(Data().Gold(), gold - next->cost);
  EXPECT_EQ(next->barrackRallyModule.rallyPoint, rally);
  ASSERT_EQ(next->trainModule().NumberTroopCurrent(), 3);
  for (size_t i = 0; i < old.size(); ++i) {
    // Old and new soldiers are paired by index, so the order of the troop has to survive the
    // upgrade.
    Soldier* heir = next->trainModule().Troops()[i];
    EXPECT_EQ(heir->id, 1);
    EXPECT_EQ(heir->Position(), old[i]->Position());  // stands where its predecessor stood
    EXPECT_FALSE(old[i]->gameObject().activeSelf());
  }
  // Copied before the sale, so the soldiers can still be checked once the tower has left the
  // point.
  const std::vector<Soldier*> troop = next->trainModule().Troops();
  TapPoint(*point);
  // Slot 5 sells the tower and, like building, takes one tap to preview and one to confirm.
  TapSlot(5);
  TapSlot(5);
  EXPECT_EQ(point->myTower, nullptr);
  for (Soldier* s : troop) EXPECT_FALSE(s->gameObject().activeSelf());
  // The pool files towers by id, level and branch, so the sold tower lies under level 1, apart
  // from the level 0 tower it replaced.
  EXPECT_EQ(pool->Parked(1, 1, 0), 1u);
}

}  // namespace
}  // namespace towers_test
