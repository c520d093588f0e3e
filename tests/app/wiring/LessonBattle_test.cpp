// The first map's lesson as a new player plays it: the script from map 0's
// layout, real towers, heroes and enemies behind the live screen stack, and a
// scripted player that answers whatever the lesson shows by a tap where a
// player's finger would go: a dialog's touch area, an overlay's ringed
// control, a pointer screen's arrow. Every pointer step is held against the
// control or the map spot it names before it is tapped.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "HeroTaps.h"
#include "LiveStack.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "game/battle/hooks/PlayerBattleProfile.h"
#include "game/battle/hooks/PlayerBattleSession.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "engine/ui/Image.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/map/TowerPointController.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/TutorialData.h"
#include "game/towers/TowerSpawner.h"
#include "game/worldmap/scripts/MapEvent0.h"
#include "game/worldmap/tutorial/DialogPopupScene.h"
#include "game/worldmap/tutorial/TutorialScene.h"
#include "game/worldmap/tutorial/Tutorials.h"

namespace {

using MapScripts::MapEvent0;
using Tutorial::TutorialScene;

// What each pointer step must lie on: a HUD control by name, a build point by
// name, or the road ("road": walkable ground inside a rally area).
const std::vector<std::vector<std::string>> kTargets = {
    {"road"},
    {"road"},
    {"point_1", "TowerButton_1", "TowerButton_1"},
    {"point_1", "TowerButton_3", "road"},
    {"point_0", "TowerButton_2", "TowerButton_2"},
    {"StartWaveButton_0", "StartWaveButton_0"},
    {"point_2", "TowerButton_0", "TowerButton_0"},
    {"point_5", "TowerButton_3", "TowerButton_3"},
    {"road"},
};
// The lesson tower each list builds: build point -> tower kind.
const std::map<std::string, int> kLessonTowers = {{"point_1", 1}, {"point_0", 2}, {"point_2", 0}, {"point_5", 3}};

class LessonBattleTest : public LiveStack<HeroTaps> {
 protected:
  LessonBattleTest() {
    Gameplay::BattleProfile::profile = &profile;
    Gameplay::ScreenHooks::session = &session;  // the bag spends from the player's stock
    Tutorial::Install(engine());
    EventManager::UseItem.Add(Delegate<int, int>(this, MethodId::Named("used"), [this](int id, int) { used.push_back(id); }));
    // Subscribed before the lesson is, so it sees the lesson as the battle ends.
    EventManager::FinishGame.Add(Delegate<bool>(this, MethodId::Named("lesson-at-end"), [this](bool) {
      endedMidLesson = Script() && Script()->running;
    }));
  }
  ~LessonBattleTest() override {
    PlayerPrefs::DeleteAll();
    Tutorial::Uninstall();
    Gameplay::BattleProfile::profile = nullptr;
    Gameplay::ScreenHooks::session = nullptr;
  }

  void OpenMapZero() {
    chosenHeroes = {0, 2};
    Gameplay::StartGameData::ChooseMap(0);
    Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
    Gameplay::StartGameData::ChooseHeroes(&chosenHeroes);
    stack->Screen(Gameplay::GamePlayScene::kName);
    Settle();
    auto* controller = Gameplay::GameController::Instance;
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->IsSetUp()) << controller->refusedReason;
    ASSERT_NE(Script(), nullptr) << "map 0's layout carries the lesson";
  }
  MapEvent0* Script() {
    auto* map = Map::MapController::Instance;
    return map ? map->gameObject().GetComponent<MapEvent0>() : nullptr;
  }

  // What a pointer step lies on: the HUD control its ray finds, else the build point or road under it.
  std::string TargetOf(const Tutorial::TutorialComponent& step, engine::Vec2 screen) {
    if (step.myType != Tutorial::POINT_TYPE::POSITION) {
      std::vector<engine::RaycastResult> hits;
      if (engine::GraphicRaycaster* gr = TutorialScene::mainGraphicRaycaster.Get()) gr->Raycast(screen, hits);
      if (!hits.empty() && hits.front().gameObject) return hits.front().gameObject->name();
    }
    const engine::Vec3 w = Gameplay::CameraController::Instance->myCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
    std::vector<engine::Collider2D*> under;
    engine().Service<engine::PhysicsWorld>().OverlapPointAll({w.x, w.y}, under);
    bool ground = false, rally = false;
    for (engine::Collider2D* c : under) {
      if (!c) continue;
      if (c->gameObject().CompareTag(TagConstants::TOWER_POINT)) return c->gameObject().name();
      ground = ground || c->gameObject().layer() == 22;
      rally = rally || c->gameObject().layer() == 23;
    }
    return ground && rally ? "road" : "nothing";
  }

  // One answer to whatever the lesson shows; false when it shows nothing.
  bool Answer() {
    if (DialogPopupScene* dialog = DialogPopupScene::Instance; dialog && stack->IsSceneActive(DialogPopupScene::kName)) {
      if (!dialog->isClosing) PressIn(DialogPopupScene::kName, "TouchArea");
      Frames(5);
      return true;
    }
    if (TutorialScene* pointer = TutorialScene::Instance) {
      const int list = Script()->count;
      const int step = pointer->count;
      if (step < 0 || step >= static_cast<int>(pointer->myData.data.size())) {
        Frames(5);
        return true;
      }
      const engine::Vec2 at = pointer->pointerScreen;
      if (list < static_cast<int>(kTargets.size()) && step < static_cast<int>(kTargets[list].size())) {
        EXPECT_EQ(TargetOf(pointer->myData.data[static_cast<size_t>(step)], at), kTargets[list][step])
            << "pointer list " << list << " step " << step;
      }
      pointed.insert(list * 10 + step);
      Tap(at);
      Frames(10);
      return true;
    }
    if (Tutorial::TutorialOverlay* overlay = MapScripts::MapEvent0::ShownOverlay()) {
      Tap(overlay->gameObject().Find("Button")->GetComponent<engine::RectTransform>()->worldCenter());
      ++overlays;
      Frames(10);
      return true;
    }
    return false;
  }

  Gameplay::PlayerBattleProfile profile;
  Gameplay::PlayerBattleSession session;
  std::set<int> pointed;
  std::vector<int> used;
  int overlays = 0;
  bool endedMidLesson = false;
};

TEST_F(LessonBattleTest, ANewPlayerPlaysTheLessonByTapsToAVictory) {
  OpenMapZero();
  ASSERT_TRUE(Script()->running);
  EXPECT_EQ(Script()->Combats().size(), 2u) << "the opening's staged fights";
  const int startGold = Script()->gold;
  bool withheldSeen = false;
  auto speedShown = [] {
    engine::Image* speed = Gameplay::UIManager::Instance ? Gameplay::UIManager::Instance->ImgSpeedUp.Get() : nullptr;
    return speed && speed->gameObject().activeInHierarchy();
  };
  EXPECT_FALSE(speedShown()) << "the lesson plays at its own speed";
  bool speedAfterLesson = false, lessonOverSeen = false;
  for (int i = 0; i < 6000 && ends.empty(); ++i) {
    if (!Script()->running && Script()->count == 9 && !lessonOverSeen) {
      lessonOverSeen = true;
      speedAfterLesson = speedShown();
    }
    if (Answer()) continue;
    // Nothing to answer: the battle plays on, the player calling waves early once the lesson lets them.
    // While a pointer holds time still, nothing may earn or cost gold.
    const bool still = engine().time().timeScale() == 0;
    const int goldBefore = Gameplay::GameData::Instance().Gold();
    Seconds(0.5);
    if (still && engine().time().timeScale() == 0) {
      EXPECT_EQ(Gameplay::GameData::Instance().Gold(), goldBefore) << "gold moved while time stood, step " << Script()->count;
    }
    if (Script()->count >= 6 && !TutorialScene::Instance) StartNextWave();
    if (Script()->count < 8 && Script()->goldKillEnemy > 0) {
      withheldSeen = true;
      EXPECT_LE(Gameplay::GameData::Instance().Gold(), 200) << "kill gold is withheld";
    }
  }
  ASSERT_EQ(ends, std::vector<bool>{true}) << "lesson step " << Script()->count;
  EXPECT_FALSE(endedMidLesson) << "won only once the closing dialog was read";
  EXPECT_EQ(Script()->count, 9);
  EXPECT_FALSE(Script()->running);
  EXPECT_TRUE(withheldSeen);
  EXPECT_TRUE(lessonOverSeen) << "the battle went on after the lesson";
  EXPECT_TRUE(speedAfterLesson) << "the speed button is back once the lesson is over";
  EXPECT_EQ(Script()->tutorial.Get(), nullptr) << "the opening's staging is gone";
  EXPECT_EQ(overlays, 4) << "skill, portrait, bag and guardian";
  EXPECT_EQ(pointed.size(), 20u) << "every step of the nine lists";
  EXPECT_EQ(engine().time().timeScale(), 1);
  EXPECT_EQ(Gameplay::CameraController::Instance->cameraState, Gameplay::CameraController::CAMERA_STATE::FREE);

  // The lesson towers stand where their lists built them and cannot be sold; the pool's templates stay sellable.
  for (Gameplay::TowerPointController* point : Map::MapController::Instance->BuildPoints()) {
    auto it = kLessonTowers.find(point->gameObject().name());
    if (it == kLessonTowers.end()) continue;
    auto* tower = dynamic_cast<BaseTower*>(point->myTower);
    ASSERT_NE(tower, nullptr) << it->first;
    EXPECT_EQ(tower->id, it->second) << it->first;
    EXPECT_TRUE(tower->unsellable) << it->first;
  }
  for (BaseTower* t : Gameplay::GameController::Instance->basicTower) {
    if (!t) continue;
    EXPECT_FALSE(t->unsellable) << "template of kind " << t->id;
  }

  Settle();
  Data::BaseUser& user = Data::BaseUser::Instance();
  EXPECT_GE(user.InfoData().GetMap(0)->Star, 1);
  EXPECT_FALSE(user.TutorialData().IsSkipMap0());
  EXPECT_EQ(user.InfoData().GetHeroItem(0)->Level, 2);
  EXPECT_GE(user.InfoData().GetHeroItem(0)->Exp, 32) << "and what the last waves brought";
  EXPECT_EQ(used, std::vector<int>{MapEvent0::kGuardianItem}) << "one guardian summoned";
  EXPECT_GT(startGold, 0);
}

// Skipped at the seventh dialog, with kills already withheld: won at once,
// the withheld gold handed back, hero 0 at level 2, the bag on, and the
// skip kept so the lesson never comes back.
TEST_F(LessonBattleTest, SkippedAtTheSeventhDialogItIsWonWithTheWithheldGoldBackAndTheBagOn) {
  OpenMapZero();
  auto atSeventhDialog = [this] {
    DialogPopupScene* dialog = DialogPopupScene::Instance;
    return Script()->count == 7 && dialog && stack->IsSceneActive(DialogPopupScene::kName) && !dialog->isClosing;
  };
  for (int i = 0; i < 6000 && ends.empty() && !atSeventhDialog(); ++i) {
    if (Answer()) continue;
    Seconds(0.5);
    if (Script()->count >= 6 && !TutorialScene::Instance) StartNextWave();
  }
  ASSERT_TRUE(atSeventhDialog()) << "lesson step " << Script()->count;
  const int withheld = Script()->goldKillEnemy;
  const int given = Script()->gold;
  EXPECT_GT(withheld, 0) << "the waves' kills so far were withheld";
  Gameplay::InventoryButton* bag = Gameplay::GamePlayScene::Instance->inventory.Get();
  ASSERT_NE(bag, nullptr);
  EXPECT_FALSE(bag->button->interactable()) << "the bag waits for its own lesson";
  Frames(40);
  PressIn(DialogPopupScene::kName, "GamePlayGo/ButtonSkip");
  ASSERT_TRUE(stack->IsSceneActive("RequirePopupScene"));
  PressIn("RequirePopupScene", "Panel/ButtonYes");
  for (int i = 0; i < 900 && ends.empty(); ++i) Frames(1);
  ASSERT_EQ(ends, std::vector<bool>{true}) << "won at once";
  EXPECT_EQ(Gameplay::GameData::Instance().Gold(), given + withheld) << given << " + " << withheld;
  EXPECT_TRUE(bag->button->interactable());
  EXPECT_FALSE(Script()->running);
  Settle();
  Data::BaseUser& user = Data::BaseUser::Instance();
  EXPECT_TRUE(user.TutorialData().IsSkipMap0());
  EXPECT_EQ(user.InfoData().GetHeroItem(0)->Level, 2);
  EXPECT_GE(user.InfoData().GetMap(0)->Star, 1);
}

}  // namespace
