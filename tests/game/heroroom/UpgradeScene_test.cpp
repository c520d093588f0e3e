/*
 * Checks the upgrade screen's tower and power-up tabs by taps: buying levels, resetting, unlocking
 * lines and applying the research on leaving. The fixture gives the profile its stars and crystals
 * before Boot(); tests adjust the stored levels, open the screen from the world map and compare
 * labels, buttons and cells with the profile. Towers spend normal stars and power-ups nightmare
 * stars, two balances that must not touch each other. Some tests also call the panel's handler
 * directly, to reach states the buttons do not allow.
 */
#include <gtest/gtest.h>

#include "HeroRoomWorld.h"
#include "game/heroroom/upgrades/UpgradeItemUI.h"
#include "game/heroroom/upgrades/UpgradePanels.h"
#include "game/heroroom/upgrades/UpgradeScene.h"
#include "game/towers/upgrades/UpgradeManager.h"

namespace {

using HeroRoom::UpgradeItemUI;
using HeroRoom::UpgradeScene;

// 27 normal stars (nine maps of three), 12 nightmare stars (four of them at six).
class UpgradeSceneTest : public HeroRoomWorld {
 protected:
  UpgradeSceneTest() {
    Data::Info& info = User().InfoData();
    // A map at 6 counts three normal and three nightmare stars: 9 x 3 = 27 and 4 x 3 = 12.
    for (int m = 0; m < 9; ++m) info.Maps[static_cast<size_t>(m)].Star = m < 4 ? 6 : 3;
    Money().RefreshData();
    Money().SetCrystal(1000);
  }
  void Open() {
    Tap("WorldMap", "ButtonUpgrade");
    Run(0.5);
    ASSERT_TRUE(Stack().IsSceneActive("UpgradeScene"));
  }
  void Leave() {
    Tap("UpgradeScene", "ButtonBack");
    Run(0.5);
  }
  // Fills the records from the first one on; the list must not be longer than the records.
  // RefreshData then works out the stars left after the new levels, without which the balance
  // would still be that of the old ones.
  void SetLevels(std::vector<Data::Upgrade>& records, std::initializer_list<int> levels) {
    size_t i = 0;
    for (int level : levels) records[i++].Level = level;
    Money().RefreshData();
  }
  std::string Label() { return TextOf("UpgradeScene", "Stars/Count"); }
  // Line and level both count from 0, so Level1_2 is the third level of the second line. Null if
  // the object is not found.
  UpgradeItemUI* Cell(const char* panel, int line, int level) {
    engine::GameObject* object =
        Find("UpgradeScene", std::string("Board/") + panel + "/Level" + std::to_string(line) + "_" + std::to_string(level));
    return object ? object->GetComponent<UpgradeItemUI>() : nullptr;
  }
  // False for a button that is not there as well as for a disabled one.
  bool UpgradeEnabled() {
    engine::GameObject* button = Find("UpgradeScene", "Details/ButtonUpgrade");
    return button && button->GetComponent<engine::Button>()->interactable();
  }
  bool ResetEnabled() {
    engine::GameObject* button = Find("UpgradeScene", "Details/ButtonReset");
    return button && button->GetComponent<engine::Button>()->interactable();
  }
  // Counts the applications by their log lines; each match adds 1 through the bool.
  int Applied() const {
    int n = 0;
    for (const auto& line : lines_) n += line.text.find("[Upgrade] Apply Upgrade") != std::string::npos;
    return n;
  }
  Data::Info& Info() { return User().InfoData(); }
};

TEST_F(UpgradeSceneTest, TowerLevelsByTapsThenResetLeavesThePowerUpTab) {
  SetLevels(Info().TowerUpgrades, {4, 2, 1, 1, 0});
  Info().unlockPowerUpUpgrade[0] = true;
  SetLevels(Info().PowerUpUpgrades, {1, 0, 0, 0, 0});
  Boot();
  Open();
  // The levels 4, 2, 1, 1 and 0 take 15 of the 27 stars, which leaves 12.
  EXPECT_EQ(Label(), "12 / 27");
  // Line 1 has two levels: two bought signs, the third affordable, the last two grey.
  EXPECT_TRUE(Shown("UpgradeScene", "Board/Towers/Level1_0/Bought"));
  EXPECT_TRUE(Shown("UpgradeScene", "Board/Towers/Level1_1/Bought"));
  EXPECT_FALSE(Cell("Towers", 1, 2)->grey);
  EXPECT_TRUE(Cell("Towers", 1, 3)->grey);
  EXPECT_TRUE(Cell("Towers", 1, 4)->grey);
  Tap("UpgradeScene", "Board/Towers/Level1_3");
  EXPECT_FALSE(UpgradeEnabled()) << "not the next level";
  Tap("UpgradeScene", "Board/Towers/Level1_2");
  ASSERT_TRUE(UpgradeEnabled());
  // Two taps in one frame buy one level.
  Tap("UpgradeScene", "Details/ButtonUpgrade", 2);
  EXPECT_EQ(Info().TowerUpgrades[1].Level, 3);
  // The third level costs 3 stars, so 12 becomes 9; a second purchase from the double tap would
  // show in both the level and the label.
  EXPECT_EQ(Label(), "9 / 27");
  EXPECT_EQ(Money().StarUpgrade(), 9);

  Tap("UpgradeScene", "TabPowerUp");
  // One power-up level has taken one of the 12 nightmare stars, and the tower purchase took none.
  EXPECT_EQ(Label(), "11 / 12");
  // The power-ups' count is of nightmare stars only; the caption beside it says so on each tab.
  EXPECT_EQ(TextOf("UpgradeScene", "StarSource"), LocalizeUtils::GetText("upgrade/stars_nightmare"));
  Tap("UpgradeScene", "TabTower");
  EXPECT_EQ(TextOf("UpgradeScene", "StarSource"), LocalizeUtils::GetText("upgrade/stars_normal"));
  ASSERT_TRUE(ResetEnabled());
  Tap("UpgradeScene", "Details/ButtonReset");
  // The reset returns the 15 stars of the starting levels and the 3 just spent.
  EXPECT_EQ(Label(), "27 / 27");
  EXPECT_FALSE(ResetEnabled()) << "every level is 0";
  Tap("UpgradeScene", "TabPowerUp");
  EXPECT_EQ(Label(), "11 / 12");
  EXPECT_EQ(Info().PowerUpUpgrades[0].Level, 1);
}

TEST_F(UpgradeSceneTest, TheLastLevelAndTooFewStarsBuyNothing) {
  SetLevels(Info().TowerUpgrades, {5, 0, 0, 0, 0});
  Boot();
  Open();
  // With all five levels bought no cell of the line is the next one, so selecting any of them
  // leaves the button disabled.
  for (int level = 0; level < 5; ++level) {
    Tap("UpgradeScene", "Board/Towers/Level0_" + std::to_string(level));
    EXPECT_FALSE(UpgradeEnabled()) << level;
  }
  // A handler reached without the button (a stale redraw) still tests the level and the stars.
  auto* panel = Controller<UpgradeScene>("UpgradeScene")->SelectedPanel();
  panel->selectedCategory = 0;
  // Index 5 equals the stored level and would pass as the next one, so only the limit of five
  // levels can refuse it.
  panel->selectedItem = 5;
  EXPECT_FALSE(panel->OnClickUpgrade()) << "no sixth level";
  EXPECT_EQ(Info().TowerUpgrades[0].Level, 5);
  Money().SetStarUpgrade(0);
  // Here the level is the right next one, so the missing stars alone must refuse the purchase.
  panel->selectedCategory = 1;
  panel->selectedItem = 0;
  EXPECT_FALSE(panel->OnClickUpgrade()) << "no stars";
  EXPECT_EQ(Money().StarUpgrade(), 0);
}

TEST_F(UpgradeSceneTest, PowerUpLinesUnlockWithCrystalsAndSpendNightmareStars) {
  Info().unlockPowerUpUpgrade.assign(5, false);
  Info().unlockPowerUpUpgrade[0] = true;
  Boot();
  Open();
  Tap("UpgradeScene", "TabPowerUp");
  EXPECT_EQ(Label(), "12 / 12");
  EXPECT_FALSE(Cell("PowerUps", 0, 0)->grey) << "12 nightmare stars cover the first level";
  for (int level = 0; level < 5; ++level) EXPECT_TRUE(Cell("PowerUps", 1, level)->grey) << "locked line";
  EXPECT_TRUE(Shown("UpgradeScene", "Board/PowerUps/Lock1"));
  Tap("UpgradeScene", "Board/PowerUps/Level1_0");
  EXPECT_TRUE(Shown("UpgradeScene", "Details/ButtonUnlock"));
  EXPECT_FALSE(Shown("UpgradeScene", "Details/ButtonUpgrade"));
  EXPECT_TRUE(Shown("UpgradeScene", "Details/CrystalPanel"));
  EXPECT_EQ(TextOf("UpgradeScene", "Details/CrystalPanel/Count"), "1000");
  EXPECT_EQ(TextOf("UpgradeScene", "Details/ButtonUnlock/Price"), "300");
  // Two taps in one frame pay once.
  Tap("UpgradeScene", "Details/ButtonUnlock", 2);
  EXPECT_TRUE(Info().unlockPowerUpUpgrade[1]);
  // One unlock at 300 from 1000; a second payment would leave 400.
  EXPECT_EQ(Money().Crystal(), 700);
  EXPECT_FALSE(Shown("UpgradeScene", "Board/PowerUps/Lock1"));
  ASSERT_TRUE(Shown("UpgradeScene", "Details/ButtonUpgrade"));
  Tap("UpgradeScene", "Board/PowerUps/Level1_0");
  Tap("UpgradeScene", "Details/ButtonUpgrade");
  EXPECT_EQ(Info().PowerUpUpgrades[1].Level, 1);
  EXPECT_EQ(Money().NightmareStarUpgrade(), 11);
  EXPECT_EQ(Money().StarUpgrade(), 27) << "normal stars untouched";

  // Without nightmare stars a power-up level is grey, whatever the normal stars.
  Money().SetNightmareStarUpgrade(0);
  // Leaving the tab and coming back draws the board from the changed balance.
  Tap("UpgradeScene", "TabTower");
  Tap("UpgradeScene", "TabPowerUp");
  EXPECT_TRUE(Cell("PowerUps", 1, 1)->grey);
  // Too few crystals: the question, nothing charged.
  CloseNotices();
  // 10 crystals are less than the unlock price, so the tap must lead to the question and leave
  // both line and balance alone.
  Money().SetCrystal(10);
  Tap("UpgradeScene", "Board/PowerUps/Level2_0");
  Tap("UpgradeScene", "Details/ButtonUnlock");
  EXPECT_TRUE(Stack().IsSceneActive("RequirePopupScene"));
  EXPECT_FALSE(Info().unlockPowerUpUpgrade[2]);
  EXPECT_EQ(Money().Crystal(), 10);
}

TEST_F(UpgradeSceneTest, LeavingAfterAChangeAppliesTheResearchOnce) {
  UpgradeManager::Install(engine_, &storage_);
  Boot();
  // Booting may log applications of its own, so later counts are compared with this one.
  const int atStart = Applied();
  Open();
  Leave();
  EXPECT_EQ(Applied(), atStart) << "no change: only the caches";
  Open();
  Tap("UpgradeScene", "Board/Towers/Level0_0");
  Tap("UpgradeScene", "Details/ButtonUpgrade");
  Leave();
  EXPECT_EQ(Applied(), atStart + 1);
  EXPECT_FALSE(UpgradeManager::Instance->CanReadTowerData);
  // A visit without a purchase after one with a purchase: the earlier change must not be applied a
  // second time.
  Open();
  Leave();
  EXPECT_EQ(Applied(), atStart + 1);
}

}  // namespace

namespace {

// Takes over the star setup and helpers of UpgradeSceneTest for profiles and tables with bad
// contents.
class BadInputTest : public UpgradeSceneTest {};

TEST_F(BadInputTest, StoredLevelsOutOfRangeAndMissingCostRowsDrawWithoutBuying) {
  Info().TowerUpgrades[0].Level = 9;
  Info().TowerUpgrades[1].Level = -3;
  Boot();
  Open();
  auto* panel = Controller<UpgradeScene>("UpgradeScene")->SelectedPanel();
  // For drawing, the stored level is held between 0 and 5, so 9 counts as five bought signs and -3
  // as none.
  EXPECT_EQ(panel->BoughtForDrawing(0), 5);
  EXPECT_EQ(panel->BoughtForDrawing(1), 0);
  for (int level = 0; level < 5; ++level)
    EXPECT_TRUE(Shown("UpgradeScene", "Board/Towers/Level0_" + std::to_string(level) + "/Bought"));
  // Without the star table every level is grey and nothing can be bought.
  Data::BaseData::Instance().SetLocalData({}, LocalDataType::TowerUpgradeStar);
  // The round trip over the other tab makes the tower cells draw again, now without cost rows.
  Tap("UpgradeScene", "TabPowerUp");
  Tap("UpgradeScene", "TabTower");
  Tap("UpgradeScene", "Board/Towers/Level2_0");
  EXPECT_TRUE(Cell("Towers", 2, 0)->grey);
  EXPECT_FALSE(UpgradeEnabled());
  // The panel was fetched with the tower tab selected, so this calls the tower handler directly; a
  // missing cost row must refuse the purchase and not count as a price of 0.
  panel->selectedCategory = 2;
  panel->selectedItem = 0;
  EXPECT_FALSE(panel->OnClickUpgrade());
  EXPECT_EQ(Info().TowerUpgrades[2].Level, 0);
}

}  // namespace
