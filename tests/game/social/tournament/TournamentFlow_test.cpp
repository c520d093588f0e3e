// The tournament's road by taps against the loopback server over real HTTP:
// the name popup, the result paid once across retries, the season rewards
// claimed once across repeated and lost replies, a refused battle start,
// and the server restarted on its file.
#include "TournamentWorld.h"
#include "support/gameserver/ServerDatabase.h"

#include "game/foundation/shell/CommonPopups.h"
#include "game/profile/sections/Info.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using Tournament::GamePlayData;
using Tournament::TournamentResultScene;
using Tournament::TournamentScene;
using Tournament::TournamentSetNameScene;

// The key under which the loopback server files this player; the tests use it to set and read the
// server's side directly, past the client.
constexpr const char* kToken = "player-token-0001";

// Fixture for the whole road through the tournament. Its tests compare the device's profile with
// the server's own record of the player, since most cases are about the two drifting apart and
// meeting again.
class TournamentFlowTest : public TournamentWorld {
 protected:
  float Gems() { return User().MoneyData().Gem(); }
  // The notices shown so far (the short popup's texts).
  std::string Notice() {
    engine::GameObject* root = Stack().GetRoot("NotifyPopupScene");
    if (!root || !root->activeInHierarchy()) return "";
    engine::GameObject* content = root->Find("Panel/Text");
    engine::Text* text = content ? content->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
  }
  // Looks for a part of the text, so a notice can be reworded around it. An empty fragment would
  // match at once, even with no notice up.
  bool WaitNotice(std::string_view fragment) {
    return WaitReplies([&] { return Notice().find(fragment) != std::string::npos; }, 5);
  }
  // Empties the field, taps it for focus and then types through the input system as a player
  // would. A failed ASSERT in here leaves only this helper, and the calling test runs on.
  void TypeName(const std::string& name) {
    WaitReplies([this] { return Notice().empty(); });  // the notice covers the field
    engine::GameObject* field = Find(TournamentSetNameScene::kName, "Panel/InputField");
    ASSERT_NE(field, nullptr);
    field->GetComponent<engine::InputField>()->SetText("");
    TapObject(*field);
    engine_.Service<engine::InputSystem>().TypeText(name);
    Run(0.1);
  }
  // A player who scored in season 1, now in season 2's play.
  void EndedSeason(int tier) {
    // Call this before Open, so that the client's first load already finds the ended season. The
    // record holds a score of 400 in season 1, and the clock then moves on into season 2.
    Routes().SetPlayer(kToken, {.name = "Mai Tran", .energy = 3, .tier = tier, .seasons = {{1, {400, 9, {0}}}}});
    Later(700);
  }
};

TEST_F(TournamentFlowTest, TheNamePopupRefusesShortAndTakenNamesAndOpensTheTournamentOnAGoodOne) {
  // Another player holds this name on the server, so only the server can refuse it.
  server_.SetPlayerName("someone-else", "Taken Name");
  OpenTournament([](Data::BaseUser& u) { Player(u, ""); });
  ASSERT_TRUE(WaitReplies([this] { return Stack().IsSceneActive(TournamentSetNameScene::kName); }));
  Run(0.5);
  // Seven characters as typed but three once the spaces at the ends are cut, which is under the
  // minimum of 4. The device refuses it by itself, so no update request is counted.
  TypeName("  Abc  ");
  Tap(TournamentSetNameScene::kName, "Panel/ButtonOk");
  EXPECT_TRUE(WaitNotice("4 to 20"));
  EXPECT_EQ(Requests("player/update-info"), 0);
  TypeName("Taken Name");
  Tap(TournamentSetNameScene::kName, "Panel/ButtonOk");
  EXPECT_TRUE(WaitNotice("already taken"));
  EXPECT_TRUE(Stack().IsSceneActive(TournamentSetNameScene::kName));
  EXPECT_EQ(Find(TournamentSetNameScene::kName, "Panel/InputField")->GetComponent<engine::InputField>()->text(), "");
  // Exactly at the limit of 20 characters: 18 Cyrillic letters of two bytes and 2 spaces make 38
  // bytes. A limit counted in bytes would refuse it.
  TypeName("Дмитрий Алексеевич П");  // 20 characters, 38 bytes
  Tap(TournamentSetNameScene::kName, "Panel/ButtonOk");
  ASSERT_TRUE(WaitOpen());
  EXPECT_EQ(User().UserInfoData().name, "Дмитрий Алексеевич П");
  EXPECT_EQ(Requests("tournament/get-config"), 1);
}

TEST_F(TournamentFlowTest, TheResultPaysItsGemsOnceAcrossARetryAndAnotherShowing) {
  Open();
  // The server's battle is opened as the battle start would.
  Service().StartGame({}, false);
  Settle();
  const float before = Gems();
  GamePlayData record;
  record.SetWave(4);
  record.SetScore(300);
  record.SetGem(7);
  // 30 kills at 10 points each make the 300 set as the score above, so the client's figure and the
  // server's agree.
  record.monster_killed = {{0, 30}};
  // The serial marks this record. Both showings below carry copies with the same serial, which
  // makes the second a repeat and not a new battle.
  record.serial = Service().NextRecordSerial();
  // The first upload fails, which brings up the popup that offers another try.
  server_.FailNext("game-test/tournament/update-ranking", test_support::Failure::Status, {.status = 500, .body = "{}"});
  Stack().PopUp(TournamentResultScene::kName, std::any(record));
  ASSERT_TRUE(WaitReplies([this] { return Stack().IsSceneActive("RequirePopupScene"); }));
  // The gems are paid while the upload has still failed, so neither the retry nor the next showing
  // may pay them again.
  EXPECT_EQ(Gems(), before + 7);
  Run(0.5);
  Tap("RequirePopupScene", "Panel/ButtonYes");  // try again
  ASSERT_TRUE(WaitNotice("score has been updated"));
  EXPECT_EQ(Gems(), before + 7) << "the retry pays nothing again";
  EXPECT_EQ(Service().Data().BestScore(), 300);
  EXPECT_EQ(Routes().GetPlayer(kToken)->seasons.at(1).score, 300) << "30 kills of enemy 0 at 10";
  // The same record shown again pays nothing either.
  Stack().CloseAllPopUp();
  Run(0.5);
  Stack().PopUp(TournamentResultScene::kName, std::any(record));
  Settle();
  EXPECT_EQ(Gems(), before + 7);
  // The server's side of the same rule: after a failed upload, a retry and a second showing, one
  // battle is counted.
  EXPECT_EQ(Routes().GetPlayer(kToken)->scoredBattles, 1) << "the same body again is counted once";
}

TEST_F(TournamentFlowTest, SeasonRewardsAreClaimedOnceAcrossALostReplyAndARepeatedClaim) {
  EndedSeason(1);  // silver: 20 gems and one power item of id 1
  Open();
  EXPECT_TRUE(Service().Data().CanReceive());
  const float before = Gems();
  const int items = User().InfoData().Items.at(1).Quantity;
  // The server pays and the reply is lost on its way.
  server_.FailNext("game-test/tournament/claim-reward", test_support::Failure::EmptyBody);
  Tap(TournamentScene::kName, "ButtonCollect");
  Settle();
  // The device adds nothing without a reply it can read. It keeps the claim as pending, and that
  // is what lets the next tap fetch rewards the server has already given.
  EXPECT_EQ(Gems(), before);
  EXPECT_TRUE(Service().HasPendingClaim());
  // Collect again: the stored claim goes again with its key and pays once.
  Tap(TournamentScene::kName, "ButtonCollect");
  ASSERT_TRUE(WaitReplies([this] { return Stack().IsSceneActive("RewardGiftPopupScene"); }));
  EXPECT_EQ(Gems(), before + 20);
  EXPECT_EQ(User().InfoData().Items.at(1).Quantity, items + 1);
  EXPECT_FALSE(Service().HasPendingClaim());
  EXPECT_FALSE(Service().Data().CanReceive());
  Stack().CloseAllPopUp();
  Run(0.5);
  // A new claim of the same id gives nothing; Collect says there is nothing.
  std::optional<std::vector<Tournament::TournamentConfig::Reward>> again;
  // Tells that the callback has run, apart from what it carried; the checks after the wait then
  // tell a missing result from an empty list.
  bool answered = false;
  Service().ClaimRankingReward({1}, [&](const auto& rewards) {
    again = rewards;
    answered = true;
  });
  ASSERT_TRUE(WaitReplies([&] { return answered; }));
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->empty());
  Tap(TournamentScene::kName, "ButtonCollect");
  EXPECT_TRUE(WaitNotice("nothing to collect"));
  EXPECT_EQ(Gems(), before + 20);
  // Stored with the claim: the reloaded profile holds them.
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(Gems(), before + 20);
}

TEST_F(TournamentFlowTest, ARefusedBattleStartGoesHomeWithTheServersMessage) {
  Open();
  // The server has 0 energy and the device 1. The gate therefore lets the player through to the
  // hero selection, and the refusal comes only when the battle starts.
  Routes().SetPlayer(kToken, {.name = "Mai Tran", .energy = 0});
  Service().Data().Energy = 1;  // the device still thinks one is left
  Tap(TournamentScene::kName, "ButtonPlay");
  ASSERT_TRUE(WaitReplies([this] { return SelectionShown(); }));
  Run(0.5);
  Tap(SelectHeroScene::kName, "Panel/ButtonPlay");
  ASSERT_TRUE(WaitReplies([this] { return Requests("tournament/start") == 1; }));
  EXPECT_TRUE(WaitNotice("energy")) << Notice();
  // Being back on the map is not enough: the battle's controller must be gone too.
  ASSERT_TRUE(WaitReplies([this] { return WorldMapShown() && !Gameplay::GameController::Instance; }));
  // Counted again after the way home, to show that the refused start was not sent a second time.
  EXPECT_EQ(Requests("tournament/start"), 1);
  EXPECT_EQ(Service().Data().DataVersion(), 0);
}

TEST_F(TournamentFlowTest, ShownAgainInTheSeasonItOnlyReloadsANewSeasonRunsTheChainAgain) {
  Open();
  ASSERT_EQ(Requests("tournament/get-config"), 1);
  Tap(TournamentScene::kName, "ButtonExit");
  ASSERT_TRUE(WaitReplies([this] { return WorldMapShown(); }));
  Run(0.5);
  Tap(WorldMapController::kName, "Right/ButtonTournament");
  ASSERT_TRUE(WaitReplies([this] { return Stack().IsSceneActive(TournamentScene::kName); }));
  Settle();
  // The count is still 1, so coming back within the season did not fetch the config again.
  EXPECT_EQ(Requests("tournament/get-config"), 1) << "the same season";
  Tap(TournamentScene::kName, "ButtonExit");
  ASSERT_TRUE(WaitReplies([this] { return WorldMapShown(); }));
  Run(0.5);
  Later(700);  // season 2
  Tap(WorldMapController::kName, "Right/ButtonTournament");
  ASSERT_TRUE(WaitReplies([this] { return Requests("tournament/get-config") == 2; }));
  // A second wait, because the request is counted before its reply has reached the screen. Screen
  // may be null in between, hence the check first.
  ASSERT_TRUE(WaitReplies([this] { return Screen() && Screen()->isOpen && Screen()->seasonCurrent == 2; }));
}

TEST_F(TournamentFlowTest, ARefusedVipUploadIsMarkedForTheNextRefresh) {
  Open();
  // The order matters: 99 is refused and leaves the mark at 1, then 3 is accepted and has to clear
  // it to 0. The server ends with 3, so the refused value was never stored.
  for (const auto& [vip, mark] : std::vector<std::pair<int, int>>{{99, 1}, {3, 0}}) {
    bool answered = false;
    Service().SetVip(vip, [&](bool) { answered = true; }, false);
    ASSERT_TRUE(WaitReplies([&] { return answered; }));
    EXPECT_EQ(PlayerPrefs::GetInt(Tournament::TournamentKeys::kCheckForceUpdateVip), mark) << vip;
  }
  EXPECT_EQ(Routes().GetPlayer(kToken)->vip, 3);
}

TEST_F(TournamentFlowTest, TheServerRestartedOnItsFileKeepsEnergyRanksAndClaims) {
  // Declared first and so destroyed last, after both servers have let go of the database file
  // inside it.
  engine::TempFolder folder;
  test_support::GameServerSettings settings = test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR);
  settings.databaseFile = (folder.path() / "game-server.sqlite").string();
  {
    // The inner block ends this server before the second one opens the same file, so what the
    // second knows can only come from the file.
    test_support::GameServer first(settings);
    test_support::TournamentRoutes::Of(first)->SetPlayer(
        kToken, {.name = "Mai Tran", .energy = 6, .tier = 2, .elo = 1400, .seasons = {{1, {400, 9, {0}}}}, .claimed = {1}});
    // A row this server cannot read: kept as stored, whatever the others' saves do.
    test_support::ServerDatabase(settings.databaseFile)
        .Run("INSERT INTO tournament_players (token, state) VALUES ('broken', '{not json')");
  }
  test_support::GameServer restarted(settings);
  const auto routes = test_support::TournamentRoutes::Of(restarted);
  const auto player = routes->GetPlayer(kToken);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->energy, 6);
  EXPECT_EQ(player->tier, 2);
  EXPECT_EQ(player->elo, 1400);
  EXPECT_EQ(player->claimed, (std::set<int>{1}));
  EXPECT_EQ(player->seasons.at(1).score, 400);
  // An unreadable row gives no player, yet it does not keep the server from starting or from
  // loading the good row.
  EXPECT_FALSE(routes->GetPlayer("broken"));
  // Makes the server save something after the restart. Were a save to rewrite the table from the
  // players in memory, the broken row would be lost here.
  routes->SetPlayer("another-token", {.name = "Lan", .energy = 1});
  const auto rows = test_support::ServerDatabase(settings.databaseFile)
                        .Rows("SELECT state FROM tournament_players WHERE token = 'broken'");
  // Stops the test when the row is gone, since the next line reads the first row.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(test_support::ServerDatabase::Text(rows[0][0]), "{not json");
}

}  // namespace
