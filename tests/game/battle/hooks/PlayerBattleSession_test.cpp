// The battle screen's session over the player's real profile: the stock a
// used item leaves, the usage counters, failed plays and the video's gems,
// read back after a restart.
#include <gtest/gtest.h>

#include "game/battle/hooks/PlayerBattleSession.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"

namespace {

class PlayerBattleSessionTest : public ProfileTest {
 protected:
  Gameplay::PlayerBattleSession session;
};

TEST_F(PlayerBattleSessionTest, AUsedItemLeavesTheStockSavedAndAnEmptyStockStaysAtZero) {
  Load();
  ASSERT_GE(User().InfoData().Items.size(), 2u);
  User().InfoData().Items[1].Quantity = 1;
  User().InfoData().Items[0].Quantity = -3;
  EXPECT_EQ(session.ItemQuantity(0), 0);
  session.SpendItem(1);
  session.SpendItem(1);
  EXPECT_EQ(session.ItemQuantity(1), 0);
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(User().InfoData().Items[1].Quantity, 0);
  EXPECT_EQ(session.ItemQuantity(99), 0);
}

TEST_F(PlayerBattleSessionTest, UsageFailedPlaysAndGemsAreKept) {
  Load();
  session.CountPowerItem(2, 1);
  session.CountPowerItem(2, 1);
  session.CountTower(1, -1);
  session.CountTower(1, 1);
  session.CountPowerItem(9, 1);  // no such power type
  EXPECT_EQ(session.PowerUsage()[2], 2);
  EXPECT_EQ(session.TowerUsage()[1], (std::array<int, 3>{2, 0, 1}));
  session.ClearUsage();
  EXPECT_EQ(session.PowerUsage()[2], 0);
  EXPECT_EQ(session.TowerUsage()[1][0], 0);

  session.SetFailedPlays(3, 2);
  EXPECT_EQ(session.FailedPlays(3), 2);
  EXPECT_EQ(session.FailedPlays(-1), 0);
  const float gems = User().MoneyData().Gem();
  session.GrantGems(12);
  session.GrantGems(-5);
  session.SaveOnLeave();
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + 12);
  EXPECT_EQ(session.FailedPlays(3), 2);
}

}  // namespace
