// A druid temple on a build point of the real battle scene (map 0): the tower
// menu's rally tap sends its dragon to the tapped point.
#include <gtest/gtest.h>

#include <cmath>

#include "../TowerBattleWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/map/TowerPointController.h"
#include "game/towers/druid/DruidTemple.h"

namespace towers_test {
namespace {

// Plays one rally order through the real scene's menu: the test buys the summon, waits for the
// dragon to settle, taps the build point, the menu slot and a spot on the ground, then reads back
// the temple's rally point and the dragon's state.
class DruidTempleBattleTest : public TowerBattleWorld {
 protected:
  void SetUp() override { StartMap(0); }

  RecordingShots shots;
};

TEST_F(DruidTempleBattleTest, TheMenusRallyTapSendsTheDragonToThePoint) {
  // The build point nearest the middle of the screen.
  Gameplay::TowerPointController* point = nullptr;
  // Distance is measured from the world origin on defaultPos; on a tie the earlier point stays.
  for (auto* p : Map().BuildPoints())
    if (!point || std::hypot(p->defaultPos.x, p->defaultPos.y) < std::hypot(point->defaultPos.x, point->defaultPos.y))
      point = p;
  ASSERT_NE(point, nullptr);
  auto* temple = dynamic_cast<DruidTemple*>(pool->GetTower(2, 3, 1));
  ASSERT_NE(temple, nullptr);
  temple->SetPosition(point->transform().position());
  temple->InitTower(*point);
  point->myTower = temple;
  temple->OnUpgradeSkill(0);
  Seconds(5);
  MageDragon* dragon = temple->myDragon.Get();
  ASSERT_NE(dragon, nullptr);
  ASSERT_EQ(dragon->myAIState(), MageDragon::AI_STATE::IDLE);

  const engine::Vec3 rally = temple->druidRallyModule.rallyPoint;
  const engine::Vec3 inside = rally + engine::Vec3{0.3f, 0, 0};
  // A collider on layer 23 must already cover the spot, so a failure here points to the setup and
  // not to the menu.
  ASSERT_NE(engine().Service<engine::PhysicsWorld>().OverlapPoint({inside.x, inside.y}, engine::LayerBit(23)), nullptr);
  TapPoint(*point);
  ASSERT_TRUE(Slot(3).gameObject().activeSelf()) << "the menu of a druid temple has a rally button";
  TapSlot(3);
  TapWorld(inside);
  const engine::Vec3 moved = temple->druidRallyModule.rallyPoint;
  EXPECT_NEAR(moved.x, inside.x, 0.05f);
  EXPECT_NEAR(moved.y, inside.y, 0.05f);
  EXPECT_EQ(dragon->myAIState(), MageDragon::AI_STATE::MOVE);
  Seconds(2);
  EXPECT_EQ(dragon->myAIState(), MageDragon::AI_STATE::IDLE);
  // The tap may land up to 0.05 off the aimed spot, so the dragon is held to the stored rally
  // point, where 1e-4 is enough.
  EXPECT_NEAR(dragon->Position().x, moved.x, 1e-4);
  EXPECT_NEAR(dragon->Position().y, moved.y, 1e-4);
}

}  // namespace
}  // namespace towers_test
