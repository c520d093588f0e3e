// The VIP screen opened by taps over the shipped VIP tables: the cells, the
// bar and its texts at level 0, within a level and at the limit, the mine
// line of each cell, and the world map's badge cleared by a visit.
#include "ShopWorld.h"
#include "engine/ui/ScrollRect.h"
#include "game/shop/vip/VipScene.h"

namespace {

class VipScreenTest : public ShopWorld {
 protected:
  VipScene& Screen() { return *Controller<VipScene>(VipScene::kName); }
  VipItemUI& Cell(int level) { return *Screen().listUI.at(static_cast<size_t>(level)).Get(); }
  std::string Details(int level) { return Cell(level).detailsLb->text(); }
  std::string Status(int level) { return Cell(level).buyLb->text(); }
};

TEST_F(VipScreenTest, ALevelZeroPlayerSeesEveryLevelToReach) {
  Boot();
  Open("ButtonVip", VipScene::kName);
  VipScene& screen = Screen();
  ASSERT_EQ(screen.listUI.size(), 11u);
  EXPECT_FALSE(Cell(0).gameObject().activeSelf());
  for (int level = 1; level <= 10; ++level) EXPECT_TRUE(Cell(level).gameObject().activeSelf()) << level;
  EXPECT_EQ(Status(1), "Reach 100 points to unlock");
  EXPECT_EQ(Status(10), "Reach 80000 points to unlock");
  EXPECT_FALSE(Cell(1).achievedGo->activeSelf());
  EXPECT_FALSE(Cell(1).vipCurrentGo->activeSelf());
  EXPECT_EQ(Cell(3).vipIndexLb[0]->text(), "VIP 3");
  EXPECT_EQ(screen.totalSpentLb->text(), "0");
  EXPECT_EQ(screen.chargeLb->text(), "100 more points to the next VIP level");
  EXPECT_EQ(screen.progressLb->text(), "0/100");
  EXPECT_EQ(screen.vipInfo->VipLb->text(), "1");
  EXPECT_FLOAT_EQ(screen.fillAmountImg->transform().localScale().x, 0);
  // The bonus list: one "* " line per bonus, an empty line between them, then the mine's line.
  EXPECT_EQ(Details(1),
            "* Campaign gems +5%\n\n* Daily gift gems +10%\n\n* Daily gift crystals +10%\n\n"
            "* Free tournament battles +1 a day\n\n* Crystal mine +5%\n");
  EXPECT_NE(Details(2).find("* Crystal mine +10%\n"), std::string::npos);  // level 2 reads the mine's position 1
  EXPECT_NE(Details(2).find("* Hero revive time -1 s\n"), std::string::npos);
}

TEST_F(VipScreenTest, WithinALevelAndAtTheLimit) {
  Money().SetVipPoint(700);  // level 2 (500), next 1000
  Boot();
  Open("ButtonVip", VipScene::kName);
  VipScene& screen = Screen();
  EXPECT_EQ(screen.totalSpentLb->text(), "700");
  EXPECT_EQ(screen.progressLb->text(), "200/500");
  EXPECT_EQ(screen.chargeLb->text(), "300 more points to the next VIP level");
  EXPECT_FLOAT_EQ(screen.fillAmountImg->transform().localScale().x, 0.7f);  // the absolute points against the next threshold
  EXPECT_EQ(screen.vipInfo->VipLb->text(), "3");
  // Under the ring the 3 of a level-2 player is captioned as the level to reach, not as "VIP".
  engine::GameObject* caption = Find(VipScene::kName, "Top/NextName");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), "Next VIP level");
  EXPECT_EQ(Status(1), "Reached");
  EXPECT_EQ(Status(2), "Reached");
  EXPECT_EQ(Status(3), "Reach 1000 points to unlock");
  EXPECT_TRUE(Cell(2).vipCurrentGo->activeSelf());
  EXPECT_TRUE(Cell(2).achievedGo->activeSelf());
  EXPECT_TRUE(Cell(1).achievedGo->activeSelf());
  EXPECT_FALSE(Cell(1).vipCurrentGo->activeSelf());
  EXPECT_FLOAT_EQ(Cell(2).myTfScale->transform().localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(Cell(1).myTfScale->transform().localScale().x, 1.0f);
  EXPECT_EQ(Cell(2).detailsLb->color(), Cell(2).currentColor);
  EXPECT_EQ(Cell(1).detailsLb->color(), Cell(1).normalColor);
  const float withinLevel = screen.scroller->horizontalNormalizedPosition();

  Tap(VipScene::kName, "ButtonExit");
  Money().SetVipPoint(90000);  // the last level, 10 = the build's limit
  EXPECT_EQ(Money().VipCurrent(), 10);
  CloseNotices();  // the new level's notice
  Open("ButtonVip", VipScene::kName);
  EXPECT_EQ(screen.chargeLb->text(), "0 more points to the next VIP level");
  EXPECT_EQ(screen.progressLb->text(), "10000/0");
  EXPECT_EQ(screen.vipInfo->VipLb->text(), "10");  // the next level's number, clamped
  EXPECT_FLOAT_EQ(screen.fillAmountImg->transform().localScale().x, 1);
  EXPECT_EQ(Status(10), "Reached");
  Run(0.5);
  // One cell further than the level alone: (10 + 1) / 11, the content's end.
  EXPECT_GT(screen.scroller->horizontalNormalizedPosition(), withinLevel);
  EXPECT_FLOAT_EQ(screen.scroller->horizontalNormalizedPosition(), 1);
}

TEST_F(VipScreenTest, AVisitClearsTheWorldMapBadgeUntilTheLevelChanges) {
  Boot();
  Money().SetVipPoint(150);
  CloseNotices();
  EXPECT_TRUE(Money().GetBadgeVip());
  Open("ButtonVip", VipScene::kName);
  EXPECT_FALSE(Money().GetBadgeVip());
  Tap(VipScene::kName, "ButtonExit");
  Money().SetVipPoint(600);
  CloseNotices();
  EXPECT_TRUE(Money().GetBadgeVip());
  // The shop button opens the shop.
  Open("ButtonVip", VipScene::kName);
  Tap(VipScene::kName, "Top/ButtonShop");
  Run(0.5);
  EXPECT_TRUE(Stack().IsSceneActive("ShopScene"));
}

TEST_F(VipScreenTest, EmptyTablesLeaveTheListAndAnEmptyBar) {
  Data::BaseData::Instance().SetLocalData({}, LocalDataType::VipItem);
  Money().SetVipPoint(0);
  Boot();
  Open("ButtonVip", VipScene::kName);
  VipScene& screen = Screen();
  EXPECT_TRUE(screen.listUI.empty());
  EXPECT_EQ(screen.totalSpentLb->text(), "0");
  EXPECT_EQ(screen.progressLb->text(), "0/0");
  EXPECT_FLOAT_EQ(screen.fillAmountImg->transform().localScale().x, 0);  // a target of 0: an empty bar, never NaN
}

}  // namespace
