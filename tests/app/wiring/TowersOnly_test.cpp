// Map 0 by taps with towers only: two level-0 archers on the points nearest
// the road, built before the first wave, hold it; with no tower the gate falls.
#include <gtest/gtest.h>

#include "WiringBattle.h"

namespace {

class TowersOnlyTest : public WiringBattle {};

TEST_F(TowersOnlyTest, TwoArchersNearTheRoadWinMapZero) {
  LoadCampaign(0);
  const std::vector<Gameplay::TowerPointController*> points = PointsByLane();
  ASSERT_GE(points.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    Order(*points[i], 0);
    ASSERT_NE(points[i]->myTower, nullptr) << "point " << i;
    EXPECT_EQ(points[i]->myTower->level, 0);
  }
  StartNextWave();
  PlayOut(900);
  ASSERT_EQ(ends, std::vector<bool>{true}) << "lives left " << Gameplay::GameData::Instance().CurrentHealth();
  int built = 0;
  for (auto* p : points) built += p->myTower ? 1 : 0;
  EXPECT_EQ(built, 2);
  EXPECT_EQ(points[0]->myTower->level, 0);
  EXPECT_EQ(points[1]->myTower->level, 0);
}

TEST_F(TowersOnlyTest, MapZeroWithoutTowersIsLostAtTheGate) {
  LoadCampaign(0);
  StartNextWave();
  PlayOut(900);
  ASSERT_EQ(ends, std::vector<bool>{false});
  EXPECT_LE(Gameplay::GameData::Instance().CurrentHealth(), 0);
  EXPECT_GT(spawned, 0);
}

}  // namespace
