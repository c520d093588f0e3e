// The game's own wiring plays map 0 headless: the start-up's table load and
// upgrade step, the real enemy, bullet, tower, aura and effect pools of the
// battle scene, archer towers built and upgraded by taps on the HUD, and the
// waves started by taps, to the victory popup.
#include <gtest/gtest.h>

#include "WiringBattle.h"

namespace {

class BattleWiringTest : public WiringBattle {};

TEST_F(BattleWiringTest, MapZeroIsWonWithArcherTowersBuiltAndUpgradedByTaps) {
  // The start-up chain applied the research once; the permanent-upgrade manager is waiting for a purchase.
  ASSERT_NE(UpgradeManager::Instance, nullptr);
  EXPECT_FALSE(UpgradeManager::Instance->CanReadTowerData);

  Gameplay::StartGameData::ChooseMap(0);
  Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
  std::vector<int> noHeroes;
  Gameplay::StartGameData::ChooseHeroes(&noHeroes);
  engine().scenes().LoadScene(Gameplay::GamePlayScene::kName);
  auto controller = [] { return Gameplay::GameController::Instance; };
  for (int i = 0; i < 120 && controller() && !controller()->IsSetUp() && controller()->refusedReason.empty(); ++i)
    Frames(1);
  ASSERT_NE(controller(), nullptr);
  ASSERT_TRUE(controller()->IsSetUp()) << controller()->refusedReason;
  // The wiring's pools are the battle's.
  ASSERT_NE(BulletSpawner::Instance, nullptr);
  ASSERT_NE(AuraSpawner::Instance, nullptr);
  ASSERT_NE(EnemySpawner::Instance, nullptr);
  ASSERT_EQ(Gameplay::BattleHooks::towerPool, TowerSpawner::Instance);

  const std::vector<Gameplay::TowerPointController*> points = PointsByLane();
  ASSERT_GE(points.size(), 4u);
  for (size_t i = 0; i < 3; ++i) Order(*points[i], 0);  // three archers: 210 of the 220 gold
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(points[i]->myTower, nullptr) << "point " << i;
    EXPECT_TRUE(points[i]->myTower->canAttack);
  }
  StartNextWave();

  // Between waves: the kill gold builds archers on the next points, then raises the built ones.
  size_t nextPoint = 3;
  for (int second = 0; second < 600 && ends.empty(); ++second) {
    Seconds(1);
    if (second % 3 != 0) continue;
    const int gold = Gameplay::GameData::Instance().Gold();
    if (nextPoint < points.size() && gold >= 70) {
      Order(*points[nextPoint], 0);
      if (points[nextPoint]->myTower) ++nextPoint;
    } else {
      for (size_t i = 0; i < nextPoint; ++i)
        if (points[i]->myTower && points[i]->myTower->level < 2) {
          Order(*points[i], 4);
          break;
        }
    }
    StartNextWave();
  }
  ASSERT_EQ(ends, std::vector<bool>{true}) << "lives left " << Gameplay::GameData::Instance().CurrentHealth();
  EXPECT_GE(spawned, 30);  // the waves' 39 rows, less the kind no template is made for yet
  EXPECT_GT(Gameplay::GameData::Instance().CurrentHealth(), 0);
  EXPECT_EQ(controller()->activeEnemy, 0);
  int raised = 0;
  for (auto* p : points) raised += p->myTower && p->myTower->level > 0 ? 1 : 0;
  EXPECT_GT(raised, 0);
  Seconds(5);  // the map's end delay, then the result popup
  EXPECT_EQ(screens.Count("PopUp RewardPopupScene"), 1);
}

// The build limits (hero skill levels, the enemies' skill rows) live on a root kept across scene
// loads: a battle loaded after the menu still reads them, so the boss Veyla summons her wargs with
// her cooldown and walks her lane, where without them she cast at her gate without end.
TEST_F(BattleWiringTest, TheBuildLimitsOutliveTheBattleLoadSoTheBossWalksAndSummonsAtHerPace) {
  LockScene* limits = LockScene::Instance;
  ASSERT_NE(limits, nullptr);
  LoadCampaign(21);
  ASSERT_EQ(LockScene::Instance, limits);
  EXPECT_GT(LockScene::Instance->LimitMaxSkillHero, 0);

  int wargs = 0;
  EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(this, MethodId::Named("wargs"), [&wargs](BaseEnemy* e) {
    if (e->id == 7) ++wargs;
  }));
  const Map::WayPoint& lane = Map::MapController::Instance->GetWayPoint(0, 0);
  BaseEnemy* boss = EnemySpawner::Instance->GetEnemy(16);
  ASSERT_NE(boss, nullptr);
  boss->Init(lane);
  boss->health = boss->maxHealth = 1e7f;  // no tower stands: she lives through the stretch
  const engine::Vec3 gate = boss->transform().position();
  Seconds(20);
  EventManager::NewEnemySpawned.Remove(Delegate<BaseEnemy*>(this, MethodId::Named("wargs"), nullptr));
  const engine::Vec3 at = boss->transform().position();
  EXPECT_GT(std::hypot(at.x - gate.x, at.y - gate.y), 2.0f) << "she stayed at her gate";
  EXPECT_GE(wargs, 1);
  EXPECT_LE(wargs, 12) << "she summons without a cooldown";
}

}  // namespace
