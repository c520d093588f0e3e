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
namespace {
TEST_F(TournamentScreenTest, DebugRows) {
  Routes().SetPlayer("seed-a", {.name = "Aldric", .country = "de", .tier = 0, .seasons = {{1, {500, 10, {1}}}}});
  OpenTournament();
  WaitReplies([this] { return Screen() && Screen()->isOpen; });
  Settle();
  engine::GameObject* content = Find(Tournament::TournamentScene::kName, "Viewport/Content");
  ASSERT_NE(content, nullptr);
  for (size_t i = 0; i < content->childCount(); ++i) {
    engine::GameObject& c = content->child(i);
    auto* rt = c.GetComponent<engine::RectTransform>();
    std::printf("%s active %d pos %f name '%s'\n", c.name().c_str(), c.activeSelf(), rt->anchoredPosition().y,
                c.Find("Name") ? c.Find("Name")->GetComponent<engine::Text>()->text().c_str() : "-");
  }
}
}  // namespace
