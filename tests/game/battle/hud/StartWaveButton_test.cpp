// Start-wave buttons: the screen edge each gate's button takes, merging of
// close gates, the preview of merged gates, and the countdown ring.
#include <gtest/gtest.h>

#include "BattleWorld.h"

namespace {

using Loc = Map::StartWaveButton::LOCATION;

// Starts from a fixed camera with the map's own buttons hidden, so edges and active counts depend
// on what a test sets up. Tests place buttons with Init, show them with ShowButton and merge them
// with SortAllBtn.
class StartWaveButtonTest : public BattleWorld {
 protected:
  void SetUp() override {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    Camera().SetPosition({0, 0, -10});
    Buttons().HideAllBtn();
  }
  Map::StartWaveButton& Button(int i) { return *Buttons().btnInUsed[static_cast<size_t>(i)]; }
};

TEST_F(StartWaveButtonTest, EachGateTakesTheEdgeNearestItsEntry) {
  struct Case {
    float x, y;
    Loc edge;
  };
  // The map runs from 6.6 down to -6.6.
  const Case cases[] = {{0, 2, Loc::LEFT}, {5, 2, Loc::RIGHT}, {-3, 6.6f, Loc::TOP}, {2, -6.6f, Loc::BOTTOM},
                        {2, -9, Loc::BOTTOM}, {-12, 0, Loc::LEFT}};
  for (const Case& c : cases) {
    Button(0).Init(c.x, c.y, c.y / 10, 0);
    // Between the map's borders x decides, and x = 0 goes LEFT; at or past 6.6 or -6.6, y decides,
    // as with -9 for BOTTOM.
    EXPECT_EQ(Button(0).myLocation, c.edge) << c.x << "," << c.y;
    const engine::Vec2 s = Button(0).ScreenPosition();
    // On a side edge the button slides vertically, so rangePos bounds y; on the top and bottom
    // edges it bounds x.
    if (c.edge == Loc::LEFT || c.edge == Loc::RIGHT) {
      EXPECT_GE(s.y, Button(0).rangePos.first);
      EXPECT_LE(s.y, Button(0).rangePos.second);
    } else {
      EXPECT_GE(s.x, Button(0).rangePos.first);
      EXPECT_LE(s.x, Button(0).rangePos.second);
    }
  }
}

TEST_F(StartWaveButtonTest, GatesCloserThanOneUnitShareAButtonTheBossOneStays) {
  struct Case {
    float apart;
    int iconA, iconB;
    int survivors;
    // Index of the button that stays, or -1 where both stay and no merged gates are checked.
    int keeper;
  };
  // 0.99 merges but exactly 1.0 does not. With equal icons button 1 stays; icon 2 on button 0
  // makes that one stay instead.
  for (Case c : {Case{0.99f, 0, 0, 1, 1}, Case{1.0f, 0, 0, 2, -1}, Case{0.5f, 2, 0, 1, 0}}) {
    Buttons().HideAllBtn();
    Button(0).Init(-11, 1, 0.1f, 0);
    Button(1).Init(-11, 1 + c.apart, 0.1f, 1);
    Buttons().ShowButton(0, 0);
    Buttons().ShowButton(1, 0);
    // Icons are set before SortAllBtn, which weighs them when it picks the button to keep.
    Button(0).EnemyIcon = static_cast<Map::EnemyIconType>(c.iconA);
    Button(1).EnemyIcon = static_cast<Map::EnemyIconType>(c.iconB);
    Buttons().SortAllBtn();
    EXPECT_EQ(Buttons().ActiveCount(), c.survivors) << c.apart;
    if (c.keeper >= 0) {
      EXPECT_EQ(Button(c.keeper).Gates.size(), 2u);
    }
  }
}

TEST_F(StartWaveButtonTest, AMergedButtonPreviewsBothGates) {
  Data().ClearListEnemy();
  // Belongs to wave 0, so it must stay out of the wave 1 preview: the count is 5, not 6.
  Data().AddEnemy(0, 9, 1, 2, 0);
  for (int i = 0; i < 3; ++i) Data().AddEnemy(1, i, 1, 2, 0);  // three goblins at gate 0
  for (int i = 0; i < 2; ++i) Data().AddEnemy(1, 3 + i, 1, 2, 1);  // two at gate 1
  Data().SetCurrentWave(1);
  // Comes after the enemies are added, as the statistic is made from them.
  Data().CreateWaveStatistic(1);
  Button(0).Init(-11, 1, 0.1f, 0);
  Button(1).Init(-11, 1.5f, 0.15f, 1);
  Buttons().ShowButton(0, 0);
  Buttons().ShowButton(1, 0);
  Buttons().SortAllBtn();
  ASSERT_TRUE(Button(1).gameObject().activeSelf());
  TapButton(Button(1));
  ASSERT_TRUE(Button(1).isSelected);
  // The button's own gate comes first, then the one it took over.
  EXPECT_EQ(Button(1).Gates, (std::vector<int>{1, 0}));
  const auto rows = Hud().waveInfo->ShownRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->count, 5);
}

TEST_F(StartWaveButtonTest, ACountdownEndingWhileSelectedClosesThePreviewAndTheButton) {
  // The second argument is the countdown in seconds; 0 means none.
  Buttons().ShowButton(0, 2);
  TapButton(Button(0));
  ASSERT_TRUE(Hud().waveInfo->gameObject().activeSelf());
  Seconds(1);
  EXPECT_TRUE(Button(0).gameObject().activeSelf());
  EXPECT_NEAR(Button(0).ringFill, 0.5f, 0.05f);
  Seconds(1.1);
  EXPECT_FALSE(Button(0).gameObject().activeSelf());
  EXPECT_FALSE(Hud().waveInfo->gameObject().activeSelf());
  // A button without a countdown stays.
  Buttons().ShowButton(0, 0);
  Seconds(30);
  EXPECT_TRUE(Button(0).gameObject().activeSelf());
}

}  // namespace
