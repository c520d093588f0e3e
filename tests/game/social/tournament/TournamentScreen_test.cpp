// The tournament screen by taps from the world map against the loopback
// server: the opening chain, the header, the tabs, the buttons.
#include "TournamentWorld.h"

#include "game/foundation/RandomUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/social/tournament/service/TournamentReplies.h"

namespace {

using Tournament::TournamentScene;

class TournamentScreenTest : public TournamentWorld {
 protected:
  // Makes the tab current before returning it, through a static index that stays set after the
  // call. The screen must already be open, and an index outside Contents throws.
  Tournament::TournamentContentUI& Tab(int index) {
    Tournament::TournamentContentUI::IndexCurrent = index;
    return *Screen()->Contents.at(static_cast<size_t>(index)).Get();
  }
  // Season rows by score, highest first, none of them the player's.
  static std::string SeasonRows(int rows, int topScore, int step) {
    // The lowest score is topScore - step * (rows - 1): 50 rows from 990 in steps of 10 end at
    // 500. The estimate of the player's place starts from that last row.
    std::string text = "[";
    for (int i = 0; i < rows; ++i)
      text += (i ? "," : "") + std::string(R"({"1":"Rival )") + std::to_string(i) + R"(","2":"de","4":)" +
              std::to_string(topScore - step * i) + R"(,"5":9})";
    return text + "]";
  }
  // Refers to the service's own record, so what a test writes here is what the tab reads when it
  // handles a reply.
  Tournament::TournamentPlayerData& Own() { return Service().Data().PlayerData(); }
  std::string OwnPlace() { return TextAt(TournamentScene::kName, "Own/OwnRow/Place"); }
  bool OwnShown() { return Shown(TournamentScene::kName, "Own/OwnRow"); }
};

// The opening chain's first two steps: a game the server says must update
// stops at the world map with a notice and asks the tournament nothing; an
// offline device opens the screen behind its waiting overlay, sends nothing,
// and goes on by itself once the connection is back.
TEST_F(TournamentScreenTest, TheOpeningStopsForAForcedUpdateAndWaitsOfflineUntilTheConnectionIsBack) {
  // Start-up may already have asked the tournament something, so the test compares this count
  // before and after a step instead of expecting an absolute number.
  auto tournamentRequests = [this] {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path.find("tournament/") != std::string::npos;
    return n;
  };
  BootToMenu([](Data::BaseUser& u) { Player(u); });
  PressPlay();
  ASSERT_TRUE(WorldMapShown());
  const int version = GameClientSettings::Load(engine_.resources()).VersionForCheck;

  // One above the client's own version, so the check must answer with a forced update.
  server_.SetMinimumVersions(version + 1, version + 1);
  // Drops the verdict left from start-up; with a kept one the tap could pass without asking the
  // server again.
  DataService::Instance().clientVerifyResponseCode = VerifyResponseCode::None;
  const int beforeUpdate = tournamentRequests();
  Tap(WorldMapController::kName, "Right/ButtonTournament");
  ASSERT_TRUE(WaitReplies([this] { return Stack().IsSceneActive("NotifyPopupScene"); }, 5));
  Settle();
  EXPECT_FALSE(Stack().IsSceneActive(TournamentScene::kName));
  EXPECT_EQ(TextAt("NotifyPopupScene", "Panel/Text"), LocalizeUtils::GetText("social/error"));
  EXPECT_EQ(DataService::Instance().GameVerifyResponseCode(), VerifyResponseCode::ForceUpdate);
  EXPECT_EQ(tournamentRequests(), beforeUpdate) << "nothing asked of the tournament";
  Stack().CloseAllPopUp();
  Run(0.6);

  // The client has to be verified again while the connection is up. The flag turns true only for a
  // good answer, so the wait ends in a failure if the update is still demanded, and the offline
  // part then tests the connection alone.
  server_.SetMinimumVersions(0, 0);
  DataService::Instance().clientVerifyResponseCode = VerifyResponseCode::None;
  bool verified = false;
  DataService::Instance().CheckVerifyVersion([&](bool ok) { verified = ok; });
  ASSERT_TRUE(WaitReplies([&] { return verified; }));
  SetOnline(false);
  const int beforeOffline = tournamentRequests();
  Tap(WorldMapController::kName, "Right/ButtonTournament");
  ASSERT_TRUE(WaitReplies([this] { return Screen() != nullptr; }, 3));
  // The pause gives a stray request time to leave, so the unchanged count below means something.
  Settle(1.5);
  EXPECT_TRUE(Shown(TournamentScene::kName, "CheckWait"));
  EXPECT_FALSE(Screen()->isOpen);
  EXPECT_EQ(tournamentRequests(), beforeOffline) << "nothing sent while offline";
  SetOnline(true);
  ASSERT_TRUE(WaitOpen());
  EXPECT_FALSE(Shown(TournamentScene::kName, "CheckWait"));
  EXPECT_GT(tournamentRequests(), beforeOffline);
}

TEST_F(TournamentScreenTest, TheWorldMapsButtonOpensTheScreenWithTheSeasonHeaderAndTheGroupTab) {
  Routes().SetPlayer("seed-a", {.name = "Aldric", .country = "de", .tier = 0});
  std::vector<std::string> lines;
  // The sink is added before the screen opens because the id is logged during the opening chain;
  // it refers to the local list and is removed once the opening is done.
  const auto sink = engine_.log().AddSink([&lines](const engine::LogLine& l) { lines.push_back(l.text); });
  ASSERT_NO_FATAL_FAILURE(Open());
  engine_.log().RemoveSink(sink);
  // The login id is the player's token with the servers: the opening logs it masked, never whole.
  int idLines = 0;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("player-token-0001"), std::string::npos) << line;
    idLines += line.find("[Tournament] TournamentUserId: ") != std::string::npos;
  }
  EXPECT_EQ(idLines, 1);
  EXPECT_TRUE(Shown(TournamentScene::kName, "Title"));
  EXPECT_TRUE(Shown(TournamentScene::kName, "Header/Rank"));
  EXPECT_EQ(TextAt(TournamentScene::kName, "Header/Season"), "Current season : 1");
  EXPECT_EQ(TextAt(TournamentScene::kName, "Energy/EnergyCount"), "x3");
}

}  // namespace

namespace {

TEST_F(TournamentScreenTest, TheGroupTabFindsThePlayerThirdAndTheHeaderTakesTheRecordsTier) {
  Open();
  // The tier comes from the player's record, where 2 reads as Gold, and not from the group reply
  // handled next.
  Own().playerData().rank = 2;
  Tab(0).HandleRanking(R"({"1":[{"1":"Aldric","4":900},{"1":"Brenna","4":800},{"1":"Mai Tran","2":"vn","4":700,"5":12},)"
                       R"({"1":"Corvin","4":600}],"2":3})");
  // The place is the row's position counted from 1: Mai Tran is the third of four rows, with 700
  // points.
  EXPECT_EQ(Own().groupData()->order, 3);
  EXPECT_EQ(Own().groupData()->score, 700);
  EXPECT_EQ(TextAt(TournamentScene::kName, "Header/Rank"), "Gold");
  EXPECT_EQ(Service().Data().RankCurrent(), 2);
  EXPECT_FALSE(OwnShown()) << "the group tab shows no own row";
  Run(0.2);
  EXPECT_EQ(TextAt(TournamentScene::kName, "Viewport/Content/RankRow/Name"), "Aldric");
}

TEST_F(TournamentScreenTest, TheOwnSeasonRowIsFoundKeptOrEstimated) {
  Open();
  struct Case {
    const char* name;
    int groupScore;
    std::int64_t previous;
    std::string rows;
    std::int64_t order;  // -1: an estimate from 475 to 495; -2: one past 9999
    bool shown;
    const char* place;
  };
  // The cases cover the sources of the place: a score of 0 gets the huge hidden number, a listed
  // player takes the row's position even over a kept 57, a kept place beats an estimate, and the
  // rest are estimated. With score 10 against a last row of 299971 the gap alone is past 9999, so
  // the place reads N/A.
  const std::vector<Case> cases = {
      {"30 rows without the player, score 0", 0, 0, SeasonRows(30, 3000, 10), 9999999999LL, false, ""},
      {"a kept place", 80, 57, SeasonRows(30, 3000, 10), 57, true, "57"},
      {"an estimate", 100, 0, SeasonRows(50, 990, 10), -1, true, nullptr},
      {"an estimate past 9999", 10, 0, SeasonRows(30, 300000, 1), -2, true, "N/A"},
      {"the player listed", 80, 57, R"([{"1":"Aldric","4":900,"5":3},{"1":"Mai Tran","4":80,"5":4}])", 2, true, "2"},
  };
  for (const Case& c : cases) {
    // Seeded in each pass, so an estimate does not depend on the cases run before it.
    RandomUtils::Seed(7);
    auto group = std::make_shared<Tournament::TournamentItem>();
    group->player_name = "Mai Tran";
    group->score = c.groupScore;
    group->wave = 4;
    // The group record must be in place before the reply is handled, since the estimate takes the
    // player's score from it.
    Own().SetPlayerGroupData(group);
    auto previous = std::make_shared<Tournament::TournamentItem>();
    previous->order = c.previous;
    // A previous place of 0 stands for no earlier season record at all, hence the null pointer.
    Own().SetPlayerSeasonData(c.previous ? previous : nullptr);
    Tournament::TournamentContentUI& tab = Tab(1);
    // One tab object serves all the cases, so its index is set back before each reply.
    tab.seasonIndex = -1;
    tab.HandleRanking(c.rows);
    const std::int64_t order = Own().seasonData()->order;
    if (c.order == -2) {
      EXPECT_GT(order, 9999) << c.name;
    } else if (c.order < 0) {
      EXPECT_GE(order, 475) << c.name;
      EXPECT_LE(order, 495) << c.name;
    } else {
      EXPECT_EQ(order, c.order) << c.name;
    }
    EXPECT_EQ(OwnShown(), c.shown) << c.name;
    // The plain estimate has no fixed place text because its value is random within the range, so
    // just its visibility is checked.
    if (c.shown && c.place) {
      EXPECT_EQ(OwnPlace(), c.place) << c.name;
    }
  }
}

TEST_F(TournamentScreenTest, AnEmptyGrandReplyEmptiesTheTabAndSaysSo) {
  Open();
  Tournament::TournamentContentUI& tab = Tab(2);
  tab.HandleRanking(std::string());
  // A null pointer means that no rows are loaded, while an empty list means a reply came with
  // none; the empty reply must give the second.
  ASSERT_TRUE(tab.data);
  EXPECT_TRUE(tab.data->empty());
  EXPECT_TRUE(WaitReplies([this] { return Stack().IsSceneActive("NotifyPopupScene"); }, 2));
  // Unreadable rows change nothing; a huge reply is refused whole.
  tab.ClearData();
  // Ten bytes over the limit. The data was cleared just before, so a pointer that is still null
  // shows the reply left nothing behind.
  tab.HandleRanking(std::string(Tournament::kMaxReplyBytes + 10, '['));
  EXPECT_FALSE(tab.data);
}

TEST_F(TournamentScreenTest, AServerNameIsDrawnAsPlainTextAndABadCountryAsThePlaceholder) {
  Open();
  // The name carries markup and the country has three characters, so both have to be handled as
  // text from outside: with rich text off the tags are drawn as letters, and the flag falls back
  // to a question mark.
  Tab(1).HandleRanking(R"([{"1":"<color=red>Evil</color>","2":"xx1","4":50,"5":2}])");
  Run(0.3);
  engine::GameObject* row = Find(TournamentScene::kName, "Viewport/Content/RankRow");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->Find("Name")->GetComponent<engine::Text>()->richText());
  EXPECT_EQ(row->Find("Flag/Code")->GetComponent<engine::Text>()->text(), "?");
}

}  // namespace
