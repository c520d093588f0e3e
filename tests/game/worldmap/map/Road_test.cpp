// The road as a player takes it, by taps through the real screens: menu,
// Play, world map, a node, the selection, Play, the battle, its result, and
// back to the world map with nothing of the battle left behind.
#include <gtest/gtest.h>

#include "WorldMapWorld.h"
#include "engine/anim/Animator.h"
#include "game/battle/hud/UIManager.h"
#include "game/foundation/shell/CommonPopups.h"

namespace {

using Gameplay::GameMode;
using Gameplay::StartGameData;

class RoadTest : public WorldMapWorld {
 protected:
  // From the world map, node `map` with the selection's stored heroes, won or lost.
  void PlayMap(int map, bool victory) {
    TapNode(map);
    ASSERT_TRUE(SelectionShown());
    PlayAndSetUp();
    ASSERT_EQ(Gameplay::GameController::Instance->refusedReason, "");
    EndBattle(victory);
  }
  float ScrollX() { return Map().scroll->normalizedPosition().x; }
};

TEST_F(RoadTest, AFreshProfileGoesStraightFromPlayIntoTheFirstBattle) {
  BootToMenu();
  PressPlay();
  ASSERT_TRUE(RunUntil([] { return Gameplay::GameController::Instance && Gameplay::GameController::Instance->IsSetUp(); }, 20));
  EXPECT_EQ(StartGameData::selectedMapId(), 0);
  EXPECT_EQ(StartGameData::selectedMode(), GameMode::CAMPAIGN);
  EXPECT_EQ(StartGameData::selectedDifficulty(), Gameplay::DifficultyType::NORMAL);
  EXPECT_EQ(StartGameData::selectedHeroes(), (std::vector<int>{0, 2}));
  EXPECT_FALSE(Stack().IsSceneInAnyStack(SelectHeroScene::kName));
  // Only the first map's lesson covers the battle while its opening plays.
  EXPECT_EQ(Stack().StackPopUp(), std::vector<std::string>{std::string(SceneNameConstants::BLOCK_PANEL_SCENE)})
      << "a popup opened on the way";
}

TEST_F(RoadTest, AVictoryScrollsToTheMapDrawsItsStarsAndRevealsTheNext) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 5); });
  PressPlay();
  ASSERT_TRUE(WorldMapShown());
  EXPECT_FALSE(Node(6).gameObject().activeSelf()) << "map 6 shows before map 5 is won";
  PlayMap(5, true);
  Tap("RewardPopupScene", "ButtonContinue");
  ASSERT_TRUE(RunUntil([this] { return WorldMapShown() && WorldMapController::Instance; }, 10));
  // The stars hide, then come back with their animation.
  EXPECT_FLOAT_EQ(ScrollX(), 0.25f);
  EXPECT_FALSE(Node(5).starsGo->activeSelf());
  Run(1.2);
  EXPECT_TRUE(Node(5).starsGo->activeInHierarchy());
  EXPECT_TRUE(Node(5).myAnimStar->GetCurrentAnimatorStateInfo().IsName("idle"));
  EXPECT_EQ(User().InfoData().GetMap(5)->Star, 3);
  int stars = 0;
  for (const auto& star : Node(5).ListStar) stars += star->gameObject().activeSelf();
  EXPECT_EQ(stars, 3);
  EXPECT_TRUE(Node(6).gameObject().activeSelf());
  EXPECT_TRUE(Node(6).newGo->activeSelf());
  EXPECT_TRUE(Node(6).myAnim->GetCurrentAnimatorStateInfo().IsName("new"));
  EXPECT_FLOAT_EQ(ScrollX(), 0.25f);
}

TEST_F(RoadTest, ADefeatCentresNothingNew) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 10); });
  PressPlay();
  PlayMap(5, false);
  Tap("RewardPopupScene", "ButtonQuit");
  ASSERT_TRUE(RunUntil([this] { return WorldMapShown() && !Gameplay::GameController::Instance; }, 10));
  Run(0.5);
  // The new screen centres the last starred map, not the one lost.
  EXPECT_FLOAT_EQ(ScrollX(), 9.0f / 20);
  EXPECT_EQ(User().InfoData().GetMap(5)->Star, 3);
}

TEST_F(RoadTest, TheLimitNoticeFollowsTheLastMapOnceAndAMissingRecordGivesNone) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 24); });
  PressPlay();
  Tap(WorldMapController::kName, "Bottom/Themes/ButtonTheme_1");
  PlayMap(24, true);
  LeaveResult("ButtonContinue");
  ASSERT_TRUE(Stack().IsSceneActive("NotifyRequirePopupScene"));
  auto* notice = dynamic_cast<UI::NotifyRequirePopupScene*>(Stack().GetController("NotifyRequirePopupScene"));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->lbText->text(), LocalizeUtils::GetText("worldmap/notify_limit_map"));
  EXPECT_TRUE(User().TutorialData().HadShowNotifyLimitMap_25());
  Stack().Close();
  Run(1);

  // Won again: no second notice.
  PlayMap(24, true);
  LeaveResult("ButtonContinue");
  EXPECT_FALSE(Stack().IsSceneActive("NotifyRequirePopupScene"));

  // A build limit beyond the maps names no record: no notice and nothing read out of range.
  User().TutorialData().SetHadShowNotifyLimitMap_25(false);
  build_.LimitNumberMap = 30;
  PlayMap(24, true);
  LeaveResult("ButtonContinue");
  EXPECT_FALSE(Stack().IsSceneActive("NotifyRequirePopupScene"));
  EXPECT_FALSE(User().TutorialData().HadShowNotifyLimitMap_25());
}

TEST_F(RoadTest, ANodePastTheLimitOrTheMapsShowsTheDevelopingNotice) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 24); });
  build_.LimitNumberMap = 24;
  PressPlay();
  Tap(WorldMapController::kName, "Bottom/Themes/ButtonTheme_1");
  TapObject(Node(24).gameObject());
  Run(0.5);
  EXPECT_FALSE(SelectionShown());
  auto* notice = dynamic_cast<UI::NotifyRequirePopupScene*>(Stack().GetController("NotifyRequirePopupScene"));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->lbText->text(), WorldMapController::kDevelopingText);
}

// Leaving a battle by any way leaves nothing of it: no battle scene, HUD,
// pools or battle popups, and after every way as many live objects as after
// the first two (which leave the templates the battle loaded in their cache
// and the stack's shields).
TEST_F(RoadTest, EveryWayBackFromABattleLeavesNothingOfIt) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 3); });
  PressPlay();
  Run(1);
  size_t after = 0;
  const struct {
    const char* name;
    bool victory;
    bool pause;  // quit from the pause popup instead of the result
    const char* button;
  } ways[] = {
      // The first two make the stack's shields, so the count is taken after them.
      {"quit from the pause popup", false, true, ""},
      {"continue after a victory", true, false, "ButtonContinue"},
      {"quit after a victory", true, false, "ButtonQuit"},
      {"quit after a defeat", false, false, "ButtonQuit"},
      {"quit from the pause popup again", false, true, ""},
      {"continue after a victory again", true, false, "ButtonContinue"},
  };
  int wayIndex = 0;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    TapNode(2);
    PlayAndSetUp();
    if (way.pause) {
      TapNamed("ButtonPause");
      Run(0.5);
      Tap("PausePopupScene", "Panel/ButtonQuit");
      Run(0.5);
      Tap("RequirePopupScene", "Panel/ButtonYes");
    } else {
      EndBattle(way.victory);
      Tap("RewardPopupScene", way.button);
    }
    ASSERT_TRUE(RunUntil([this] { return WorldMapShown() && !Gameplay::GameController::Instance; }, 10));
    Run(3);
    EXPECT_EQ(Stack().GetRoot(Gameplay::GamePlayScene::kName), nullptr);
    EXPECT_EQ(Stack().GetRoot("PausePopupScene"), nullptr);
    EXPECT_EQ(Stack().GetRoot("RewardPopupScene"), nullptr);
    EXPECT_EQ(Gameplay::UIManager::Instance, nullptr);
    EXPECT_EQ(Gameplay::GamePlayScene::Instance, nullptr);
    EXPECT_EQ(engine_.time().timeScale(), 1);
    EXPECT_EQ(engine_.scenes().Find("GameController"), nullptr);
    EXPECT_EQ(engine_.scenes().Find("BulletSpawner"), nullptr);
    if (wayIndex++ == 1) after = ObjectCount();
    if (after != 0) {
      EXPECT_EQ(ObjectCount(), after);
    }
  }
  // The world maps and selections the battles destroyed left the restore event.
  EventManager::RestoreData();
  EXPECT_EQ(LinesWith("A listener was never removed"), 0);
}

TEST_F(RoadTest, ABattleThatCannotStartGoesBackToTheMap) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 3); });
  PressPlay();
  StartGameData::ChooseMap(60);  // no layout, no waves
  StartGameData::ChooseMode(GameMode::CAMPAIGN);
  Stack().Screen(Gameplay::GamePlayScene::kName);
  ASSERT_TRUE(RunUntil([this] { return WorldMapShown() && !Gameplay::GameController::Instance; }, 10));
  Run(0.5);
  EXPECT_EQ(Stack().GetRoot(Gameplay::GamePlayScene::kName), nullptr);
  EXPECT_GE(LinesWith("the battle does not start: no map layout Maps/map_60"), 1);
}

}  // namespace
