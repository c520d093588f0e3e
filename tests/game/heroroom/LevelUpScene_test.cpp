/*
 * Opens HeroLevelUpScene with each kind of record it accepts and checks which hero slots show,
 * that game time stops and resumes, and that the closing action runs once. Tests put the record in
 * a std::any, pass it to PopUp, let half a second pass and close with the OK button. The time
 * scale is engine state that outlives the popup, so it is checked after closing as well.
 */
#include <gtest/gtest.h>

#include "HeroRoomWorld.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/heroroom/levelup/LevelUpScene.h"

namespace {

using HeroRoom::HeroLevelUpData;
using HeroRoom::LevelUpScene;
using BattlePair = std::pair<std::vector<Gameplay::HeroProgress>, std::function<void()>>;

class LevelUpSceneTest : public HeroRoomWorld {
 protected:
  LevelUpScene& Popup() { return *Controller<LevelUpScene>("HeroLevelUpScene"); }
  // Reads each slot's own active flag, so a hidden parent does not change the result.
  std::vector<bool> Slots() {
    std::vector<bool> shown;
    for (auto& slot : Popup().ItemsUI) shown.push_back(slot->gameObject().activeSelf());
    return shown;
  }
  void CloseByOk() {
    Tap("HeroLevelUpScene", "Panel/ButtonOk");
    Run(0.5);
  }
};

TEST_F(LevelUpSceneTest, BattlePairShowsItsHeroesStopsTimeAndRunsTheActionOnce) {
  Boot();
  int results = 0;
  engine_.time().SetTimeScale(2);
  // The pair is built as the named type because std::any returns a value only as the exact type
  // stored; a pair holding the bare lambda would be another type.
  const BattlePair pair{{{0, 0, 12}, {42, 0, 12}}, [&results] { ++results; }};
  Stack().PopUp("HeroLevelUpScene", std::any(pair));
  Run(0.5);
  ASSERT_TRUE(Stack().IsSceneActive("HeroLevelUpScene"));
  EXPECT_EQ(engine_.time().timeScale(), 0);
  EXPECT_EQ(Slots(), (std::vector<bool>{true, false, false})) << "a hero the profile lacks is left out";
  EXPECT_TRUE(Logged("the profile has no hero 42"));
  CloseByOk();
  // The scale returns to the 2 set before opening, not to a fixed 1.
  EXPECT_EQ(engine_.time().timeScale(), 2);
  EXPECT_EQ(results, 1);

  // Opened again without a record: nothing shown, the battle's action not run again.
  Stack().PopUp("HeroLevelUpScene", std::any());
  Run(0.5);
  EXPECT_FALSE(Popup().heroGo->activeSelf());
  CloseByOk();
  EXPECT_EQ(results, 1);
  EXPECT_EQ(engine_.time().timeScale(), 2);
}

TEST_F(LevelUpSceneTest, LongerListsShowAsManyAsTheSlotsAndTheHeroRoomPassesNoAction) {
  Boot();
  engine_.time().SetTimeScale(1);
  std::vector<Data::HeroItem> heroes;
  for (int id : {0, 2, 3, 4, 5}) heroes.push_back(Hero(id));
  Stack().PopUp("HeroLevelUpScene", std::any(HeroLevelUpData(heroes, nullptr)));
  Run(0.5);
  EXPECT_EQ(Slots(), (std::vector<bool>{true, true, true}));
  CloseByOk();
  // One hero after a full list: slots two and three, lit by the earlier popup, must be dark again.
  Stack().PopUp("HeroLevelUpScene", std::any(HeroLevelUpData({Hero(0)}, nullptr)));
  Run(0.5);
  EXPECT_EQ(Slots(), (std::vector<bool>{true, false, false}));
  CloseByOk();
  EXPECT_EQ(engine_.time().timeScale(), 1);
}

TEST_F(LevelUpSceneTest, TheNextPopupOpensFromTheClosingAction) {
  Boot();
  // As the battle's end does: the action opens the next popup while this one closes.
  const BattlePair pair{{{0, 0, 12}}, [] { PopUpUtils::ShowNotifyPopup("the result"); }};
  Stack().PopUp("HeroLevelUpScene", std::any(pair));
  Run(0.5);
  CloseByOk();
  // The action puts a new popup on the stack during the close, so the close must remove its own
  // screen and leave the new one standing.
  EXPECT_FALSE(Stack().IsSceneActive("HeroLevelUpScene"));
  ASSERT_TRUE(Stack().IsSceneActive("NotifyPopupScene"));
  EXPECT_EQ(TextOf("NotifyPopupScene", "Panel/Text"), "the result");
}

}  // namespace
