// The later maps' scripts from their layouts, in battles opened the way a
// player opens them: the new-tower notices of maps 1 to 4 (campaign plays
// until the first star, never in a trial or challenge) and map 7's herald at
// the first wave through gate 2.
#include <gtest/gtest.h>

#include "WorldMapWorld.h"
#include "engine/anim/Animator.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/map/MapController.h"
#include "game/battle/state/GameData.h"
#include "game/worldmap/scripts/MapEvents.h"

namespace {

using Gameplay::CameraController;

class MapEventsTest : public WorldMapWorld {
 protected:
  bool NoticeOpen() { return Stack().IsSceneActive(SceneNameConstants::NEW_TOWER_SCENE); }
  // A campaign node tapped on the world map, the first `starred` maps starred.
  void PlayCampaign(int map, int starred) {
    BootToMenu([&](Data::BaseUser& user) { StarMaps(user, starred); });
    PressPlay();
    ASSERT_TRUE(WorldMapShown());
    TapNode(map);
    PlayAndSetUp();
    Run(0.5);
  }
  // The battle opened in another mode, as the trial and challenge screens open it.
  void PlayInMode(int map, Gameplay::GameMode mode) {
    BootToMenu([&](Data::BaseUser& user) { StarMaps(user, map); });
    PressPlay();
    ASSERT_TRUE(WorldMapShown());
    chosen = {0};
    Gameplay::StartGameData::ChooseMap(map);
    Gameplay::StartGameData::ChooseMode(mode);
    Gameplay::StartGameData::ChooseHeroes(&chosen);
    Stack().Screen(Gameplay::GamePlayScene::kName);
    WaitForBattle();
    Run(0.5);
  }
  template <class T>
  T* Script() {
    auto* map = Map::MapController::Instance;
    return map ? map->gameObject().GetComponent<T>() : nullptr;
  }
  std::vector<int> chosen;
};

TEST_F(MapEventsTest, EachNewMapPresentsItsTowersUntilItsFirstStar) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 1); });
  PressPlay();
  ASSERT_TRUE(WorldMapShown());
  for (int map = 1; map <= 4; ++map) {
    SCOPED_TRACE(map);
    TapNode(map);
    PlayAndSetUp();
    Run(0.5);
    auto* notice = Script<MapScripts::NewTowerNotice>();
    ASSERT_NE(notice, nullptr) << "the layout carries the script";
    EXPECT_EQ(notice->MapIndex(), map);
    ASSERT_TRUE(NoticeOpen());
    EXPECT_EQ(CameraController::Instance->cameraState, CameraController::CAMERA_STATE::LOCK);
    EXPECT_EQ(engine_.time().timeScale(), 1) << "the notice leaves the battle's time alone";
    Tap("NewTowerPopupScene", "Panel/ButtonClose");
    Run(0.5);
    EXPECT_FALSE(NoticeOpen());
    EXPECT_EQ(CameraController::Instance->cameraState, CameraController::CAMERA_STATE::FREE);
    EndBattle(true);
    LeaveResult("ButtonContinue");
    // Starred now: the replay is an ordinary battle.
    TapNode(map);
    PlayAndSetUp();
    Run(0.5);
    EXPECT_FALSE(NoticeOpen());
    EndBattle(false);
    LeaveResult("ButtonQuit");
  }
}

TEST_F(MapEventsTest, NoNoticeInAHeroTrial) {
  PlayInMode(2, Gameplay::GameMode::HERO_TRIAL);
  ASSERT_NE(Script<MapScripts::MapEvent2>(), nullptr);
  EXPECT_FALSE(NoticeOpen());
  EXPECT_FALSE(Script<MapScripts::MapEvent2>()->shown);
}

TEST_F(MapEventsTest, NoNoticeInAChallenge) {
  PlayInMode(3, Gameplay::GameMode::CHALLENGE);
  ASSERT_NE(Script<MapScripts::MapEvent3>(), nullptr);
  EXPECT_FALSE(NoticeOpen());
}

TEST_F(MapEventsTest, MapSevensHeraldShowsAtTheFirstWaveThroughGateTwo) {
  PlayCampaign(7, 7);
  auto* script = Script<MapScripts::MapEvent7>();
  ASSERT_NE(script, nullptr);
  engine::GameObject* herald = Map::MapController::Instance->gameObject().Find("anchors/anchor_herald/hawk");
  ASSERT_NE(herald, nullptr);
  // This world draws nothing, so the layout's animator is given here.
  if (!script->myAnim) script->myAnim = &herald->AddComponent<engine::Animator>();
  herald->SetActive(false);
  engine::GameObject& hawk = *herald;
  EXPECT_FALSE(hawk.activeSelf());
  // Each wave called as soon as its button shows; the herald waits for the first that uses gate 2.
  bool throughGateTwo = false;
  for (int second = 0; second < 240 && !throughGateTwo; ++second) {
    Run(1);
    for (Map::StartWaveButton* b : Gameplay::StartButtonManager::Instance->btnInUsed) {
      if (!b || !b->gameObject().activeInHierarchy()) continue;
      const std::vector<int>& gates = Gameplay::GameData::Instance().usedGate;  // the next wave's
      throughGateTwo = std::find(gates.begin(), gates.end(), 2) != gates.end();
      TapObject(b->gameObject());
      TapObject(b->gameObject());
      Run(0.3);
      EXPECT_EQ(hawk.activeSelf(), throughGateTwo);
      break;
    }
  }
  ASSERT_TRUE(throughGateTwo) << "no wave of map 7 came through gate 2";
  EXPECT_TRUE(hawk.activeSelf());
  EXPECT_FALSE(script->listening);
  Run(8.5);
  EXPECT_EQ(Script<MapScripts::MapEvent7>(), nullptr) << "the script goes with its herald";
}

}  // namespace
