// The hell rules popup as a hell battle opens it: the battle stands still
// while it is up and goes on at its own speed after.
#include <gtest/gtest.h>

#include "WorldMapWorld.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/worldmap/modes/ChallengeRuleScene.h"

namespace {

class ChallengeRulesTest : public WorldMapWorld {
 protected:
  ChallengeRuleScene* Popup() {
    return dynamic_cast<ChallengeRuleScene*>(Stack().GetController(ChallengeRuleScene::kName));
  }
};

TEST_F(ChallengeRulesTest, AHellBattleStopsWhileItsRulesShowAndGoesOnAtDoubleSpeed) {
  // Map 3's rules: no mage towers, at most 2 heroes, at least 15 lives.
  BootToMenu([](Data::BaseUser& user) {
    StarMaps(user, 4, 6);
    user.SettingData().SelectHero(0, 0);
    user.SettingData().SelectHero(1, 2);
    user.SettingData().SelectHero(2, -1);
    user.InfoData().GetHeroItem(2)->Unlock = 1;
  });
  PressPlay();
  TapNode(3);
  TapObject(Selection().listMode[2]->gameObject());
  PlayAndSetUp();
  ASSERT_EQ(Gameplay::StartGameData::selectedMode(), Gameplay::GameMode::CHALLENGE);
  TapNamed("ButtonSpeed");
  ASSERT_FLOAT_EQ(engine_.time().timeScale(), 2);

  TapNamed("Challenge");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(ChallengeRuleScene::kName); }, 3));
  Run(0.5);
  EXPECT_FLOAT_EQ(engine_.time().timeScale(), 0);
  ChallengeRuleScene& popup = *Popup();
  ASSERT_EQ(popup.conditionsUI.size(), 4u);
  EXPECT_EQ(popup.conditionsUI[0]->detailsLb->text(), LocalizeUtils::GetText("map/challenge_condition_type_3"));
  EXPECT_EQ(popup.conditionsUI[1]->detailsLb->text(),
            LocalizeUtils::GetFormattedText("map/challenge_condition_type_5", {2}));
  EXPECT_EQ(popup.conditionsUI[2]->detailsLb->text(), LocalizeUtils::GetText("map/challenge_condition_type_6"));
  EXPECT_FALSE(popup.conditionsUI[3]->gameObject().activeSelf()) << "a fourth line for three rules";
  // Two heroes of two allowed: kept; the lives rule never shows a broken sign.
  EXPECT_FALSE(popup.conditionsUI[1]->isPassGo->activeSelf());
  EXPECT_FALSE(popup.conditionsUI[2]->isPassGo->activeSelf());

  Tap(ChallengeRuleScene::kName, "Panel/ButtonClose");
  Run(1);
  EXPECT_FALSE(Stack().IsSceneActive(ChallengeRuleScene::kName));
  EXPECT_FLOAT_EQ(engine_.time().timeScale(), 2);
}

TEST_F(ChallengeRulesTest, ABrokenRuleShowsItsSignExceptForLives) {
  BootToMenu();
  WorldMap::Install(engine_);
  Stack().PopUp(ChallengeRuleScene::kName,
                std::any(std::vector<Gameplay::ChallengeRuleItem>{{"no barracks", false, ChallengeConditionType::BARRACK},
                                                                  {"lives", false, ChallengeConditionType::HEART}}));
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(ChallengeRuleScene::kName); }, 3));
  ChallengeRuleScene& popup = *Popup();
  EXPECT_TRUE(popup.conditionsUI[0]->isPassGo->activeSelf());
  EXPECT_FALSE(popup.conditionsUI[1]->isPassGo->activeSelf());
  EXPECT_FALSE(popup.conditionsUI[2]->gameObject().activeSelf());
  // Anything but a rule list leaves the lines as they are.
  popup.OnSet(std::any(42));
  EXPECT_EQ(popup.conditionsUI[0]->detailsLb->text(), "no barracks");
}

}  // namespace
