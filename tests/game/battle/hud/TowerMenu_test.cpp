// The tower menu by taps on the real HUD: what each kind of point shows, two
// taps to build and upgrade, the gold of every action, the sale before the
// first wave, the rally and the refusals.
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/map/TowerPointController.h"

namespace {

using Gameplay::TowerButton;
using Gameplay::TowerOption;
using Gameplay::TowerPointController;

class TowerMenuTest : public BattleWorld {
 protected:
  void SetUp() override {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    point = Map().BuildPoints().front();
  }
  void TapPoint() { Tap(ScreenOf(point->transform().position())); }
  TowerOption& Menu() { return *TowerOption::Instance; }
  TowerButton& Slot(int i) { return *Menu().myButton[static_cast<size_t>(i)]; }
  void TapSlot(int i) { Tap(Slot(i).GetComponent<engine::RectTransform>()->worldCenter()); }
  std::vector<int> ActiveSlots() {
    std::vector<int> slots;
    for (int i = 0; i < 6; ++i)
      if (Slot(i).gameObject().activeInHierarchy()) slots.push_back(i);
    return slots;
  }
  battle_fakes::FakeTower& Standing() { return *reinterpret_cast<battle_fakes::FakeTower*>(point->myTower); }
  TowerPointController* point = nullptr;
};

TEST_F(TowerMenuTest, BuildUpgradeAndSellByTapsMoveTheGoldAndASaleBeforeTheFirstWaveRefundsAll) {
  TapPoint();
  ASSERT_TRUE(Menu().gameObject().activeSelf());
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Hud().myUIState(), Gameplay::UI_STATE::SOFT);
  TapSlot(0);  // preview
  ASSERT_NE(point->myTower, nullptr);
  EXPECT_FALSE(Standing().canAttack);
  EXPECT_EQ(Data().Gold(), 220);
  TapSlot(0);  // confirm
  EXPECT_EQ(Data().Gold(), 150);
  EXPECT_EQ(Standing().calls, std::vector<std::string>{"InitTower"});
  EXPECT_FALSE(point->PlotVisible());
  EXPECT_FALSE(Menu().gameObject().activeSelf());

  TapPoint();
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{4, 5}));  // one branch: slot 4, and the sale
  TapSlot(4);
  TapSlot(4);
  EXPECT_EQ(Data().Gold(), 40);
  EXPECT_EQ(Standing().level, 1);
  Data().SetGold(500);
  TapPoint();
  TapSlot(4);
  TapSlot(4);
  EXPECT_EQ(Data().Gold(), 340);
  EXPECT_EQ(Standing().level, 2);
  // Level 2 offers both branches on slots 0 and 1; the sale shows all the tower took.
  TapPoint();
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(Slot(5).cost->text(), "340");
  TapSlot(5);
  TapSlot(5);
  EXPECT_EQ(Data().Gold(), 680);
  EXPECT_EQ(point->myTower, nullptr);
  EXPECT_TRUE(point->PlotVisible());
}

// Listeners of a build change the tower they are given (the first map's lesson
// makes it unsellable): an upgrade hands them the tower now standing, never the
// next level's template shared by the whole run.
TEST_F(TowerMenuTest, AnUpgradeAnnouncesTheTowerOnThePoint) {
  std::vector<BaseTower*> built;
  EventManager::NewTowerBuilt.Add(
      Delegate<BaseTower*>(&built, MethodId::Named("built"), [&](BaseTower* t) { built.push_back(t); }));
  TapPoint();
  TapSlot(0);
  TapSlot(0);
  TapPoint();
  TapSlot(4);
  TapSlot(4);
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[1], point->myTower);
  EXPECT_EQ(Standing().level, 1);
  EXPECT_EQ(Data().Gold(), 40);
}

TEST_F(TowerMenuTest, AfterTheFirstWaveASalePaysTheSellValue) {
  TapPoint();
  TapSlot(2);
  TapSlot(2);
  EXPECT_EQ(Data().Gold(), 130);  // the mage costs 90
  StartByTwoTaps();
  TapPoint();
  EXPECT_EQ(Slot(5).cost->text(), std::to_string(Standing().sellValue));
  TapSlot(5);
  TapSlot(5);
  EXPECT_EQ(Data().Gold(), 130 + 63);
}

TEST_F(TowerMenuTest, AnotherBuildChoiceReplacesThePreviewAndClosingRemovesIt) {
  TapPoint();
  TapSlot(1);
  BaseTower* first = point->myTower;
  TapSlot(2);
  EXPECT_NE(point->myTower, first);
  EXPECT_EQ(Standing().id, 2);
  EXPECT_FALSE(Slot(1).isConfirm);
  EXPECT_TRUE(Slot(2).isConfirm);
  Tap({640, 700});  // the battlefield elsewhere
  EXPECT_EQ(point->myTower, nullptr);
  EXPECT_EQ(towers.out, 0);
  EXPECT_EQ(Hud().myUIState(), Gameplay::UI_STATE::FREE);
  EXPECT_EQ(Data().Gold(), 220);
}

TEST_F(TowerMenuTest, UnaffordableAndLockedChoicesRefuseUntilTheGoldComes) {
  int refusals = 0;
  TowerButton::OnNotEnoughGold.Add(
      Delegate<TowerButton*, TowerButton::ACTION>(&refusals, MethodId::Named("n"), [&](TowerButton*, TowerButton::ACTION) { ++refusals; }));
  Data().SetGold(75);
  Data().AddLockTower(TowerInfo(3, 0, 0));
  TapPoint();
  EXPECT_TRUE(Slot(2).notEnough);  // 90
  EXPECT_EQ(Slot(3).cost->text(), "---");
  TapSlot(2);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(point->myTower, nullptr);
  TapSlot(3);
  EXPECT_EQ(point->myTower, nullptr);
  Data().SetGold(95);  // the price is met while the menu is open
  EXPECT_FALSE(Slot(2).notEnough);
  TapSlot(2);
  TapSlot(2);
  EXPECT_EQ(Data().Gold(), 5);
}

TEST_F(TowerMenuTest, LastLevelOffersSkillsAndAMaxedSkillBuysNothing) {
  Data().listLock.clear();  // map 0 locks the last level
  Data().SetGold(5000);
  TapPoint();
  TapSlot(0);
  TapSlot(0);
  for (int level = 0; level < 2; ++level) {
    TapPoint();
    TapSlot(4);
    TapSlot(4);
  }
  TapPoint();
  TapSlot(1);  // branch 1 of the two at level 2
  TapSlot(1);
  EXPECT_EQ(Standing().level, 3);
  EXPECT_EQ(Standing().branch, 1);
  TapPoint();
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{0, 1, 5}));
  for (int price : {50, 80, 120}) {
    const int gold = Data().Gold();
    TapPoint();
    TapSlot(0);
    TapSlot(0);
    EXPECT_EQ(Data().Gold(), gold - price);
  }
  TapPoint();
  EXPECT_EQ(Slot(0).cost->text(), "max");
  const int gold = Data().Gold();
  TapSlot(0);
  TapSlot(0);
  EXPECT_EQ(Data().Gold(), gold);
}

TEST_F(TowerMenuTest, RallyTakesOneTapAndTheNextTapOnTheRoad) {
  TapPoint();
  TapSlot(1);
  TapSlot(1);  // barracks
  TapPoint();
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{3, 4, 5}));
  TapSlot(3);
  EXPECT_EQ(Hud().myUIState(), Gameplay::UI_STATE::RALLY);
  EXPECT_FALSE(Menu().gameObject().activeSelf());
  const engine::Vec3 road = Map().path[0].wayPoint[0].points[1];
  Tap(ScreenOf(road));
  EXPECT_EQ(Standing().calls.back(), "RallyCancel");
  EXPECT_NE(std::find(Standing().calls.begin(), Standing().calls.end(), "Rally ok"), Standing().calls.end());
  EXPECT_EQ(Hud().myUIState(), Gameplay::UI_STATE::FREE);
  EXPECT_EQ(effects.Count(70), 1);
  // Away from the road the rally is refused, and the state still ends free.
  Seconds(0.2);  // past the HUD's lock after the rally tap
  TapPoint();
  TapSlot(3);
  Tap({1000, 650});
  EXPECT_NE(std::find(Standing().calls.begin(), Standing().calls.end(), "Rally refused"), Standing().calls.end());
  EXPECT_EQ(effects.Count(72), 1);
}

}  // namespace
