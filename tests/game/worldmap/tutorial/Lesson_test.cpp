// The first map's lesson script on the booted game, entered the way a new
// player enters it (menu Play goes straight into map 0): the opening, the
// skip, the victory held until the closing dialog, withheld kill gold,
// unsellable towers, and the replay after a win.
#include <gtest/gtest.h>

#include "WorldMapWorld.h"
#include "engine/core/Templates.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/battle/map/MapController.h"
#include "game/battle/state/GameData.h"
#include "game/worldmap/scripts/MapEvent0.h"
#include "game/worldmap/tutorial/DialogPopupScene.h"

namespace {

using MapScripts::MapEvent0;

class LessonTest : public WorldMapWorld {
 protected:
  // The script on map 0's layout, with the lesson's portraits and no pointer lists.
  void EnterMapZero(const std::function<void(Data::BaseUser&)>& edit = {}, bool throughTheNode = false) {
    engine::GameObject* layout = engine_.templates().Load("Maps/map_0");
    ASSERT_NE(layout, nullptr);
    if (!layout->GetComponent<MapEvent0>()) {
      auto& script = layout->AddComponent<MapEvent0>();
      script.characters = {"HerosIcons/Hero_0/hero_large_0", "HerosIcons/Hero_2/hero_large_2"};
    }
    BootToMenu(edit);
    PressPlay();
    if (throughTheNode) {
      TapNode(0);
      PlayAndSetUp();
    } else {
      WaitForBattle();
    }
    ASSERT_NE(Script(), nullptr);
  }
  MapEvent0* Script() {
    auto* map = Map::MapController::Instance;
    return map ? map->gameObject().GetComponent<MapEvent0>() : nullptr;
  }
  bool DialogOpen() { return Stack().IsSceneActive(DialogPopupScene::kName) && DialogPopupScene::Instance; }
  Gameplay::GameData& Battle() { return Gameplay::GameData::Instance(); }
  Data::HeroItem& Hero0() { return *User().InfoData().GetHeroItem(0); }
};

TEST_F(LessonTest, OpeningThenSkipAtTheFirstDialog) {
  EnterMapZero();
  EXPECT_TRUE(Script()->running);
  EXPECT_TRUE(Stack().IsSceneActive("BlockPanelScene"));
  EXPECT_TRUE(Gameplay::CameraController::Instance->canNotZoom);
  const int start = Script()->gold;
  ASSERT_TRUE(RunUntil([this] { return DialogOpen(); }, 6)) << "dialog 0 never opened";
  EXPECT_FALSE(Stack().IsSceneActive("BlockPanelScene"));
  EXPECT_EQ(Battle().Gold(), 70 + 90);  // barracks and mage of level 0
  Run(0.7);
  Tap(DialogPopupScene::kName, "GamePlayGo/ButtonSkip");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }, 3));
  Run(0.5);
  Tap("RequirePopupScene", "Panel/ButtonYes");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RewardPopupScene"); }, 15)) << "not won at once";
  EXPECT_EQ(Battle().Gold(), start);  // nothing withheld yet
  EXPECT_TRUE(User().TutorialData().IsSkipMap0());
  EXPECT_EQ(Hero0().Level, 2);
  EXPECT_FLOAT_EQ(Hero0().Exp, 32);
  EXPECT_EQ(engine_.time().timeScale(), 1);
  EXPECT_FALSE(Script()->running);
}

TEST_F(LessonTest, NoAtTheSkipQuestionGoesOn) {
  EnterMapZero();
  ASSERT_TRUE(RunUntil([this] { return DialogOpen(); }, 6));
  Run(0.7);
  Tap(DialogPopupScene::kName, "GamePlayGo/ButtonSkip");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }, 3));
  Run(0.5);
  Tap("RequirePopupScene", "Panel/ButtonNo");
  Run(1);
  EXPECT_TRUE(DialogOpen());
  EXPECT_FALSE(User().TutorialData().IsSkipMap0());
  EXPECT_TRUE(Script()->running);
  // Read to its end, the first dialog hands over to the skill button's overlay.
  for (int i = 0; i < 4 && DialogOpen(); ++i) Tap(DialogPopupScene::kName, "TouchArea");
  ASSERT_TRUE(RunUntil([this] { return !DialogOpen(); }, 3));
  Run(0.5);
  EXPECT_TRUE(Gameplay::GamePlayScene::Instance->selectJaveSkillTutorial->activeSelf());
}

TEST_F(LessonTest, ABattleEndingMidLessonLeavesNoOverlayOverTheResult) {
  EnterMapZero();
  ASSERT_TRUE(RunUntil([this] { return DialogOpen(); }, 6));
  Run(0.7);
  for (int i = 0; i < 4 && DialogOpen(); ++i) Tap(DialogPopupScene::kName, "TouchArea");
  engine::GameObject* overlay = Gameplay::GamePlayScene::Instance->selectJaveSkillTutorial.Get();
  ASSERT_TRUE(RunUntil([overlay] { return overlay->activeSelf(); }, 3));
  Gameplay::GameController::Instance->UpdateUI(true);  // as the test build's win key does
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RewardPopupScene"); }, 15));
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(Script()->running);
  EXPECT_EQ(engine_.time().timeScale(), 1);
  EXPECT_EQ(Gameplay::CameraController::Instance->cameraState, Gameplay::CameraController::CAMERA_STATE::FREE);
}

TEST_F(LessonTest, AFieldClearedEarlyWaitsForTheClosingDialog) {
  EnterMapZero();
  Gameplay::GameController& battle = *Gameplay::GameController::Instance;
  // Everything sent and nobody left while the lesson still has steps to show.
  battle.SetLastEnemy();
  ASSERT_EQ(battle.activeEnemy, 0);
  Run(2);
  EXPECT_FALSE(battle.IsEndGame()) << "won before the lesson's end";
  EXPECT_TRUE(Script()->running);
  // The closing dialog read: the lesson ends, then the battle.
  Script()->count = 9;
  Script()->HandlePopupDialogClosed();
  EXPECT_FALSE(Script()->running);
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RewardPopupScene"); }, 15)) << "won once it ends";
  EXPECT_TRUE(battle.IsEndGame());
  EXPECT_EQ(Hero0().Level, 2);
}

TEST_F(LessonTest, KillGoldIsWithheldAndTowersStayUnsellable) {
  EnterMapZero();
  Battle().SetGold(100);
  battle_fakes::FakeEnemy& enemy = units.AddEnemy(0);
  enemy.goldDrop = 12;
  EventManager::OnUnitKillAnEnemy(enemy.key(), nullptr);
  EXPECT_EQ(Battle().Gold(), 0);
  EXPECT_EQ(Script()->goldKillEnemy, 12);
  battle_fakes::FakeTower& tower = units.AddTower(1);
  EventManager::OnNewTowerBuilt(tower.key());
  EXPECT_TRUE(tower.unsellable);
  // The golem lesson's pointer closed: kills pay from now on.
  Script()->count = 7;
  Script()->HandlePopupTutorClosed();
  Battle().SetGold(100);
  EventManager::OnUnitKillAnEnemy(enemy.key(), nullptr);
  EXPECT_EQ(Battle().Gold(), 112);
  EXPECT_EQ(Script()->goldKillEnemy, 12);
  // A skip now pays start gold and the withheld drops, in place of what is left.
  Script()->SkipTutorial();
  EXPECT_EQ(Battle().Gold(), Script()->gold + 12);
}

TEST_F(LessonTest, ReplayAfterTheFirstStarIsAnOrdinaryBattle) {
  EnterMapZero([](Data::BaseUser& user) { StarMaps(user, 1); }, true);
  EXPECT_FALSE(Script()->running);
  EXPECT_FALSE(Script()->enabled());
  Run(4);
  EXPECT_FALSE(DialogOpen());
  EXPECT_FALSE(Stack().IsSceneActive("BlockPanelScene"));
  EXPECT_FALSE(Gameplay::CameraController::Instance->canNotZoom);
  battle_fakes::FakeTower& tower = units.AddTower(1);
  EventManager::OnNewTowerBuilt(tower.key());
  EXPECT_FALSE(tower.unsellable);
}

}  // namespace
