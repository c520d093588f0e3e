// The game's own wiring plays map 0 headless: the start-up's table load and
// upgrade step, the real enemy, bullet, tower, aura and effect pools of the
// battle scene, archer towers built and upgraded by taps on the HUD, and the
// waves started by taps, to the victory popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/wiring/BattleWiring.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/map/TowerPointController.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/startup/MainMenuController.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/towers/BaseTower.h"
#include "game/towers/TowerHooks.h"
#include "game/towers/TowerSpawner.h"
#include "game/towers/upgrades/UpgradeManager.h"
#include "game/units/auras/AuraSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemySpawner.h"

namespace {

class BattleWiringTest : public BattleFixture {
 protected:
  static constexpr double kStep = 0.02;

  BattleWiringTest() {
    BaseUser::ResetInstance();
    LocalizeUtils::cachedLocalizeTexts.clear();
    engine().Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine().Service<LocalizationService>().store.SetCurrentLanguage("en");
    ModuleUpdateManager::UpdateManager::Reset();
    Invoke::InvokeCallbackUtils::EnsureInstance();
    Gameplay::GamePlayScene::Register(engine());
    // As the game starts: the tables' owner, then the wiring, then the start-up chain's reading.
    menu = &MainMenuController::Create(engine());
    BattleWiring::Install(engine(), &menu->dataStorage);
    menu->Init();
    EventManager::FinishGame.Add(Delegate<bool>(this, MethodId::Named("end"), [this](bool v) { ends.push_back(v); }));
    EventManager::NewEnemySpawned.Add(
        Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [this](BaseEnemy*) { ++spawned; }));
  }
  ~BattleWiringTest() override {
    BattleWiring::Uninstall();
    TowerHooks::Clear();
    ModuleUpdateManager::UpdateManager::Reset();
    EventManager::TowerObjectCreated = {};
    BaseUser::ResetInstance();
    LocalizeUtils::cachedLocalizeTexts.clear();
  }

  void Frames(int n) { engine().RunFrames(n, kStep); }
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
  engine::Vec2 ScreenOf(engine::Vec3 world) {
    const engine::Vec3 s = Gameplay::CameraController::Instance->myCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Tap(engine::Vec2 screen) {
    engine().Service<engine::InputSystem>().Tap(screen);
    Frames(3);
  }
  void TapPoint(Gameplay::TowerPointController& p) { Tap(ScreenOf(p.transform().position())); }
  void TapSlot(size_t i) {
    Gameplay::TowerButton* button = Gameplay::TowerOption::Instance->myButton[i];
    if (button && button->gameObject().activeInHierarchy())
      Tap(button->GetComponent<engine::RectTransform>()->worldCenter());
  }
  // Twice on a slot of the point's menu: the first shows, the second confirms.
  void Order(Gameplay::TowerPointController& p, size_t slot) {
    TapPoint(p);
    TapSlot(slot);
    TapSlot(slot);
  }
  void StartNextWave() {
    for (Map::StartWaveButton* b : Gameplay::StartButtonManager::Instance->btnInUsed) {
      if (!b->gameObject().activeSelf()) continue;
      Tap(b->ScreenPosition());
      Tap(b->ScreenPosition());
      return;
    }
  }
  // The build points by their distance to the first lane, nearest first.
  std::vector<Gameplay::TowerPointController*> PointsByLane() {
    const Map::WayPoint& lane = Map::MapController::Instance->GetWayPoint(0, 0);
    auto distance = [&lane](Gameplay::TowerPointController* p) {
      float best = 1e9f;
      for (const engine::Vec3& q : lane.points)
        best = std::min(best, std::hypot(q.x - p->transform().position().x, q.y - p->transform().position().y));
      return best;
    };
    std::vector<Gameplay::TowerPointController*> points = Map::MapController::Instance->BuildPoints();
    std::sort(points.begin(), points.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
    return points;
  }

  MainMenuController* menu = nullptr;
  RecordingScreens screens;
  std::vector<bool> ends;
  int spawned = 0;
};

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

}  // namespace
