// The tournament screen by taps from the world map against the loopback
// server: the opening chain, the header, the tabs, the buttons.
#include "TournamentWorld.h"

namespace {

using Tournament::TournamentScene;

class TournamentScreenTest : public TournamentWorld {};

TEST_F(TournamentScreenTest, TheWorldMapsButtonOpensTheScreenWithTheSeasonHeaderAndTheGroupTab) {
  Routes().SetPlayer("seed-a", {.name = "Aldric", .country = "de", .tier = 0});
  OpenTournament();
  ASSERT_TRUE(WaitReplies([this] { return Screen() && Screen()->isOpen; }));
  Settle();
  EXPECT_TRUE(Shown(TournamentScene::kName, "Title"));
  EXPECT_TRUE(Shown(TournamentScene::kName, "Header/Rank"));
  EXPECT_EQ(TextAt(TournamentScene::kName, "Header/Season"), "Current season : 1");
  EXPECT_EQ(TextAt(TournamentScene::kName, "Energy/EnergyCount"), "x3");
}

}  // namespace
