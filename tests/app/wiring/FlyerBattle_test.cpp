// Shots from the real towers and bullet templates at real enemy templates
// walking a campaign lane: arrows land where they aim (a flyer's body is in
// the air, a tall enemy's body above its feet) and mages throw magic balls.
#include <gtest/gtest.h>

#include "WiringBattle.h"

namespace {

class FlyerBattleTest : public WiringBattle {
 protected:
  // Hits the enemy takes walking past one tower of the slot's kind, built on the point nearest the
  // lane, moved to the lane's way in, which every enemy passes first (the layouts keep their points
  // inside the view, away from the gate).
  int HitsPast(size_t slot, int enemyId) {
    passed = false;
    LoadCampaign(21);
    Gameplay::GameData::Instance().SetGold(5000);
    Gameplay::TowerPointController* point = PointsByLane().front();
    const engine::Vec3 gate = Map::MapController::Instance->GetWayPoint(0, 0).points.front();
    point->transform().SetPosition({gate.x + 1.6f, gate.y - 1.4f, (gate.y - 1.4f) / 10});
    Order(*point, slot);
    if (!point->myTower) return -1;
    BaseEnemy* enemy = EnemySpawner::Instance->GetEnemy(enemyId);
    if (!enemy) return -1;
    enemy->Init(Map::MapController::Instance->GetWayPoint(0, 0));
    enemy->health = 1e7f;  // walks the whole lane
    int hits = 0;
    float last = enemy->health;
    // A minute of battle at most; a hit enemy that is hit thrice is enough.
    for (int frame = 0; frame < 3000 && hits < 3 && enemy->gameObject().layer() == 8; ++frame) {
      Frames(1);
      if (enemy->health < last) ++hits;
      last = enemy->health;
    }
    passed = enemy->gameObject().layer() != 8;
    return hits;
  }
  bool passed = false;  // the enemy went through the gate
};

TEST_F(FlyerBattleTest, ArchersAndMagesHitFlyersAndTallEnemies) {
  struct Case {
    size_t slot;  // 0 archer, 2 mage
    int enemy;    // 14 the flyer, 13 and 16 tall, 0 a goblin
  };
  for (const Case c : {Case{0, 14}, Case{2, 14}, Case{0, 13}, Case{0, 16}, Case{2, 0}})
    EXPECT_GE(HitsPast(c.slot, c.enemy), 3) << "slot " << c.slot << ", enemy " << c.enemy;
}

TEST_F(FlyerBattleTest, GolemsLeaveFlyersAlone) {
  EXPECT_EQ(HitsPast(3, 14), 0);
  EXPECT_TRUE(passed);
}

}  // namespace
