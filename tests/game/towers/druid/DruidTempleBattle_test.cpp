// A druid temple on a build point of the real battle scene (map 0): the tower
// menu's rally tap sends its dragon to the tapped point.
#include <gtest/gtest.h>

#include <cmath>

#include "../TowerFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/map/TowerPointController.h"
#include "game/towers/druid/DruidTemple.h"

namespace towers_test {
namespace {

class DruidTempleBattleTest : public BattleWorld {
 protected:
  DruidTempleBattleTest() {
    TowerUnits::RegisterComponents(engine());
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    Invoke::InvokeCallbackUtils::EnsureInstance();
    engine::GameObject& kept = engine().CreateObject("TowerSpawner");
    engine().scenes().DontDestroyOnLoad(kept);
    pool = &kept.AddComponent<TowerSpawner>();
    TowersAssets* assets = TowersAssets::Install();
    storage.ConfigureFromData();
    storage.ReloadData<TowerDataLoader>();
    Skill::TowerSkillCatalog::RegisterWith(storage);
    storage.ReadSkillData();
    if (assets) assets->InitAllData();
  }
  ~DruidTempleBattleTest() override {
    TowersAssets::Uninstall();
    TowerUnits::Uninstall();
  }
  void SetUp() override {
    Gameplay::BattleHooks::towerPool = pool;
    TowerUnits::Install();
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp()) << Controller()->refusedReason;
  }
  Gameplay::TowerButton& Slot(int i) { return *Gameplay::TowerOption::Instance->myButton[static_cast<size_t>(i)]; }
  void TapSlot(int i) { Tap(Slot(i).GetComponent<engine::RectTransform>()->worldCenter()); }
  void TapPoint(Gameplay::TowerPointController& p) { Tap(ScreenOf(p.transform().position())); }
  void TapWorld(engine::Vec3 at) { Tap(ScreenOf(at)); }

  DataStorage storage;
  TowerSpawner* pool = nullptr;
  RecordingShots shots;
};

TEST_F(DruidTempleBattleTest, TheMenusRallyTapSendsTheDragonToThePoint) {
  // The build point nearest the middle of the screen.
  Gameplay::TowerPointController* point = nullptr;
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
  EXPECT_NEAR(dragon->Position().x, moved.x, 1e-4);
  EXPECT_NEAR(dragon->Position().y, moved.y, 1e-4);
}

}  // namespace
}  // namespace towers_test
