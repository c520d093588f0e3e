// The start-up chain's research step through the game's wiring: it applies at
// the first start-up, again at the next one only after a cloud restore, and
// the upgrade screen's close applies only after a purchase or a reset.
#include <gtest/gtest.h>

#include "WiringBattle.h"
#include "game/profile/sections/Info.h"

namespace {

class UpgradeStartupTest : public WiringBattle {
 protected:
  static void Research(int steps) {
    auto& info = BaseUser::Instance().InfoData();
    info.TowerUpgrades = {Data::Upgrade(0, steps), Data::Upgrade(1, 0), Data::Upgrade(2, 0), Data::Upgrade(3, 0)};
  }
  // What the upgrade screen does as it closes: applies only if upgrade or reset was pressed.
  static void CloseUpgradeScreen(bool pressed) {
    if (!pressed) return;
    UpgradeManager::Instance->CanReadTowerData = true;
    UpgradeManager::Instance->ApplyUpgrade();
  }
  static BaseTower* Archer() { return TowerSpawner::LoadTemplate("Towers/tower_0_0_0"); }
};

TEST_F(UpgradeStartupTest, TheResearchIsAppliedAtStartUpAfterARestoreAndWhenTheScreenClosesAfterAPurchase) {
  ASSERT_NE(UpgradeManager::Instance, nullptr);
  Frames(1);  // the manager starts listening for restores
  ASSERT_NE(Archer(), nullptr);
  const int plain = Archer()->cost;  // the first start-up applied a new profile's research: none
  ASSERT_GT(plain, 0);

  Research(5);
  menu->ReadUpgradeData();  // a later start-up with nothing restored applies nothing again
  EXPECT_EQ(Archer()->cost, plain);
  EventManager::OnRestoreData.Invoke();
  menu->ReadUpgradeData();
  const int cut = Archer()->cost;
  EXPECT_LT(cut, plain);

  Research(0);  // a reset, but the screen closes as if nothing was pressed
  CloseUpgradeScreen(false);
  EXPECT_EQ(Archer()->cost, cut);
  CloseUpgradeScreen(true);
  EXPECT_EQ(Archer()->cost, plain);
  CloseUpgradeScreen(true);  // applied again: the same values, nothing piles up
  EXPECT_EQ(Archer()->cost, plain);
}

}  // namespace
