// Every request path against the loopback server: address, method, headers in
// order, query or body; the test twins while IsTest; the fake user's refusals.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

#include "game/profile/net/BackUpHttpClient.h"
#include "engine/net/UrlEncode.h"
#include "game/foundation/platform/DataEncryption.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/SecurityHeader.h"
#include "net/GameServerFixture.h"
#include "support/gameserver/CommentRoutes.h"
#include "support/gameserver/GiftCodeRoutes.h"
#include "support/gameserver/TournamentRoutes.h"

namespace {

using engine::OrderedJson;
using test_support::Failure;
using test_support::NameValues;

// These lists are compared whole, so the order of the names counts as much as their presence.
const std::vector<std::string> kLogin = {"auth_provider", "auth_token", "api_version", "client_key"};
// The login headers followed by the encrypted security header in "data" and the open copy of its
// time in "time".
const std::vector<std::string> kSecured = {"auth_provider", "auth_token", "api_version", "client_key", "data", "time"};
const std::vector<std::string> kBackUpSave = {"auth_provider", "auth_token", "api_version", "client_key", "data",
                                              "time", "game_version", "type", "description", "game_id"};
// Also recognised by its address: the path test counts Content-Type just for cases that point at
// this very list.
const std::vector<std::string> kFormOnly = {"Content-Type"};
const std::vector<std::string> kNone = {};

// The headers the game sets, in the order received (the transport adds its
// own, a form's Content-Type among them unless the game names one).
std::vector<std::string> GameHeaders(const test_support::RecordedRequest& r, bool countContentType) {
  // The set is for lookup alone. The result follows the request's own header list, so the order of
  // arrival survives for the comparison.
  static const std::set<std::string> ours = {"auth_provider", "auth_token", "api_version", "client_key", "data",
                                             "time", "game_version", "type", "description", "game_id",
                                             "device_model"};
  std::vector<std::string> names;
  for (const auto& [name, value] : r.headers)
    if (ours.contains(name) || (countContentType && name == "Content-Type")) names.push_back(name);
  return names;
}

// One request path: how to send it and what the server should then have recorded. The same table
// drives the normal and test addresses, the fake user's refusals and the search of the log for
// secrets, so a new row is covered by all three tests.
struct PathCase {
  const char* name;
  std::function<void(GameClient&, GameClient::TextCallback)> send;
  const char* method;
  const char* path;      // below the root, normal base
  const char* testPath;  // below the root while IsTest
  // Points at one of the lists above and must not be a copy, since the form-only list is told by
  // its address.
  const std::vector<std::string>* headers;
  // For a GET an empty list is still compared and means no query at all. For a POST it means the
  // form is not checked, as with the backup, whose body changes with the profile.
  NameValues queryOrForm;      // query for GET, form for POST (empty: none)
  // Null and "" differ: "" demands an empty body, as for the tournament start, while null leaves
  // the check to the form list.
  const char* rawBody;         // expected raw body, or null
  const char* fakeUserWarning; // refused while the fake user is on, or null
};

// Expected values differ from the arguments where the client changes them: "VN" and "EN" go out in
// lower case, and the gift code loses the blanks and the tab around it. The order of rows matters
// too, because a test runs them one after another on the same client or server.
std::vector<PathCase> Cases() {
  return {
      {"tournament config", [](GameClient& c, auto cb) { c.tournamentClient().GetConfig(cb, false); }, "GET",
       "game/tournament/get-config", "game-test/tournament/get-config", &kSecured, {{"client_version", "120"}},
       nullptr, nullptr},
      {"update ranking", [](GameClient& c, auto cb) {
         // The run holds the score alone; the client adds "1", the season. It is 1 here because no
         // tournament was started on this client yet, so this row has to stay ahead of the "start"
         // row.
         OrderedJson run = OrderedJson::object();
         run["0"] = 5300;
         c.tournamentClient().UpdateRanking(run, cb, false);
       }, "POST", "game/tournament/update-ranking", "game-test/tournament/update-ranking", &kSecured, {},
       R"({"0":5300,"1":1})", "Can't update ranking: fake user is turned on"},
      {"buy energy", [](GameClient& c, auto cb) { c.tournamentClient().BuyEnergy(5, cb, false); }, "GET",
       "game/tournament/buy-energy", "game-test/tournament/buy-energy", &kSecured, {{"energy", "5"}}, nullptr,
       "Can't buy energy: fake user is turned on"},
      {"buy max energy", [](GameClient& c, auto cb) { c.tournamentClient().BuyMaxEnergy(cb, false); }, "GET",
       "game/tournament/buy-energy", "game-test/tournament/buy-energy", &kSecured, {}, nullptr,
       "Can't buy energy: fake user is turned on"},
      {"unclaimed ranking", [](GameClient& c, auto cb) { c.tournamentClient().GetUnclaimedRankingReward(cb, false); },
       "GET", "game/tournament/get-unclaimed-ranking", "game-test/tournament/get-unclaimed-ranking", &kSecured, {},
       nullptr, nullptr},
      {"claim reward", [](GameClient& c, auto cb) { c.tournamentClient().ClaimRankingReward(R"({"0":[3]})", cb, false); },
       "POST", "game/tournament/claim-reward", "game-test/tournament/claim-reward", &kSecured, {}, R"({"0":[3]})",
       "Can't claim ranking reward: fake user is turned on"},
      {"ranking", [](GameClient& c, auto cb) { c.tournamentClient().GetRanking(2, cb, false); }, "GET",
       "game/tournament/get-ranking", "game-test/tournament/get-ranking", &kSecured, {{"type", "2"}}, nullptr, nullptr},
      {"start", [](GameClient& c, auto cb) { c.tournamentClient().StartTournament(cb, false); }, "POST",
       "game/tournament/start", "game-test/tournament/start", &kSecured, {}, "",
       "Can't start tournament: fake user is turned on"},
      {"player data", [](GameClient& c, auto cb) { c.tournamentClient().GetPlayerRanking(cb, false); }, "GET",
       "game/tournament/get-player-data", "game-test/tournament/get-player-data", &kSecured, {}, nullptr, nullptr},
      {"set vip", [](GameClient& c, auto cb) { c.tournamentClient().SetVip(3, cb, false); }, "POST",
       "game/tournament/set-vip", "game-test/tournament/set-vip", &kSecured, {{"vip", "3"}}, nullptr,
       "Can't set vip: fake user is turned on"},
      {"update info", [](GameClient& c, auto cb) { c.playerClient().UpdateUserInfo("Mai", "VN", "EN", cb, false); },
       "POST", "game/player/update-info", "game-test/player/update-info", &kSecured,
       {{"name", "Mai"}, {"country", "vn"}, {"language", "en"}}, nullptr,
       "Can't update user info: fake user is turned on"},
      {"comments", [](GameClient& c, auto cb) { c.socialClient().GetComment(1, 12, "en", 20, cb, false); }, "GET",
       "game/social/get-comment", "game-test/social/get-comment", &kLogin,
       {{"game_mode", "1"}, {"map_id", "12"}, {"language", "en"}, {"offset", "20"}}, nullptr, nullptr},
      {"create comment", [](GameClient& c, auto cb) { c.socialClient().CreateComment(1, 12, "en", "Nice map, hold the bridge", cb, false); },
       "POST", "game/social/create-comment", "game-test/social/create-comment", &kLogin,
       {{"game_mode", "1"}, {"map_id", "12"}, {"language", "en"}, {"message", "Nice map, hold the bridge"}}, nullptr,
       "Can't create comment: fake user is turned on"},
      {"like comment", [](GameClient& c, auto cb) { c.socialClient().LikeComment("1", cb, false); }, "POST",
       "game/social/like-comment", "game-test/social/like-comment", &kLogin, {{"comment_id", "1"}}, nullptr,
       "Can't like comment: fake user is turned on"},
      {"events", [](GameClient& c, auto cb) { c.eventClient().GetAllEvent(cb, false); }, "GET", "game/event/get",
       "game-test/event/get", &kSecured, {}, nullptr, nullptr},
      {"gift code search", [](GameClient& c, auto cb) {
         // Ordered JSON keeps the insertion order, and the recorded query is compared in that
         // order: game_id, query, type.
         OrderedJson query = OrderedJson::object();
         query["game_id"] = 7;
         // The server answers a login's own claims only: the query is the signed-in token.
         query["query"] = "player-token-0001";
         query["type"] = 1;
         c.eventClient().GetAllGiftCodeReceived(cb, query, false);
       }, "GET", "giftcode/giftcode/admin/search", "giftcode/giftcode/admin/search", &kSecured,
       {{"game_id", "7"}, {"query", "player-token-0001"}, {"type", "1"}}, nullptr, nullptr},
      {"claim gift code", [](GameClient& c, auto cb) { c.giftCodeClient().ClaimGiftCode("  SPRING-24 \t", cb, false); },
       "POST", "giftcode/giftcode/claim", "giftcode/giftcode/claim", &kFormOnly,
       {{"game_id", "7"}, {"code", "SPRING-24"}, {"login_provider", "1"}, {"user_id", "player-token-0001"}}, nullptr,
       nullptr},
      {"feature check", [](GameClient& c, auto cb) { c.giftCodeClient().CheckGiftCodeEnabled(cb); }, "POST",
       "game/data/feature/check", "game-test/data/feature/check", &kFormOnly,
       {{"client_version", "1"}, {"feature", "ios_gift_code"}}, nullptr, nullptr},
      {"version check", [](GameClient& c, auto cb) { c.dataClient().CheckGameVersion(cb, false); }, "GET", "version",
       "version-test", &kNone, {{"version", "120"}, {"platform", "0"}}, nullptr, nullptr},
      {"backup", [](GameClient& c, auto cb) { c.backUpClient().SaveToCloud(BackUpType::MANUAL, "by hand", cb, false); },
       "POST", "backup/data/save", "backup-test/data/save", &kBackUpSave, {}, nullptr,
       "Can't save data to cloud: fake user is turned on"},
      {"download", [](GameClient& c, auto cb) { c.backUpClient().LoadFromCloud(cb, false); }, "GET",
       "backup/data/load", "backup-test/data/load", &kSecured, {}, nullptr, nullptr},
  };
}

class FamilyClientsTest : public GameServerFixture {
 protected:
  FamilyClientsTest() {
    // The claim row sends this code and expects 200, so the server must know it. The rule allows
    // one claim per player, which is why a test that claims twice clears the claims in between.
    server_.GiftCodes().AddCode({"SPRING-24", "[]", test_support::GiftCodeRule::OncePerPlayer, {}, {}});
  }
};

}  // namespace

TEST_F(FamilyClientsTest, EveryPathGoesOutAsTheServerExpects) {
  // Two full rounds over the table, first on the normal addresses, then on the test twins. Some
  // rows, such as the gift code, have the same address in both.
  for (const bool isTest : {false, true}) {
    lockScene_.IsTest = isTest;
    // The first round used up the player's single claim; without this the second round's claim
    // would be refused.
    server_.GiftCodes().ClearClaims();
    // A comment to like, and a player with a name and no comment yet.
    server_.Comments().Clear();
    // The like row names comment 1 and expects 200, so a comment has to be there before the rows
    // run.
    server_.Comments().Add(0, 0, "en", "Rowan", "A tip for the first map", 0);
    server_.SetPlayerName("player-token-0001", "Tester");
    // A tournament battle open, so its score is taken.
    test_support::TournamentRoutes::Player player;
    player.open = test_support::TournamentRoutes::Battle{1};
    test_support::TournamentRoutes::Of(server_)->SetPlayer("player-token-0001", player);
    // Started after the switch and the server's state are set, and once per round, so the second
    // round does not inherit the season remembered from the first round's start.
    StartClient();
    for (const PathCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.name) + (isTest ? " (test twin)" : ""));
      // Lets the size check below mean that this row sent exactly one request.
      server_.ClearRequests();
      Answer answer;
      c.send(client(), answer.Callback());
      ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
      EXPECT_EQ(answer.code, 200) << answer.text;
      const auto requests = server_.Requests();
      ASSERT_EQ(requests.size(), 1u);
      const auto& r = requests[0];
      EXPECT_EQ(r.method, c.method);
      EXPECT_EQ(r.path, "/" + std::string(isTest ? c.testPath : c.path));
      // A form's Content-Type is normally the transport's own and is left out. For the form-only
      // rows the game names it itself, so there it is counted.
      EXPECT_EQ(GameHeaders(r, c.headers == &kFormOnly), *c.headers);
      // The recorded values go in three ways: the query for a GET, the exact body where one is
      // given, otherwise the form. A POST with neither is checked by its address and headers
      // alone.
      if (std::string(c.method) == "GET") {
        EXPECT_EQ(r.query, c.queryOrForm);
      } else if (c.rawBody) {
        EXPECT_EQ(r.body, c.rawBody);
      } else if (!c.queryOrForm.empty()) {
        EXPECT_EQ(r.Form(), c.queryOrForm);
      }
    }
  }
}

// A row with a warning text must be stopped inside the client: no request, no callback, one log
// line. The other rows must go out, and under the fake login where they carry one. The answer's
// code is not checked, just that an answer came.
TEST_F(FamilyClientsTest, TheFakeUserSendsReadsAndIsRefusedWrites) {
  StartClient([](GameClientSettings& s) { s.isFakeUser = true; });
  for (const PathCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    server_.ClearRequests();
    // Both energy rows log the same warning, so a line left from the first would let the second
    // pass without logging anything.
    lines_.clear();
    Answer answer;
    c.send(client(), answer.Callback());
    if (c.fakeUserWarning) {
      // There is no callback to wait for, so a request sent by mistake gets this time to reach the
      // server.
      Settle();
      EXPECT_EQ(server_.RequestCount(), 0u);
      EXPECT_EQ(answer.calls, 0);
      EXPECT_TRUE(Logged(c.fakeUserWarning));
      continue;
    }
    ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The size is tested first because the form-only list has one entry and the empty list none,
    // so index 1 would be out of range.
    if (c.headers->size() >= 2 && (*c.headers)[1] == "auth_token") {
      EXPECT_EQ(requests[0].Header("auth_token"), "fake-player-0000");
      EXPECT_EQ(requests[0].Header("auth_provider"), "0");
    }
  }
}

// The season is fixed when the run starts and goes out under "1" with the score.
TEST_F(FamilyClientsTest, ARankingCarriesTheSeasonItsRunStartedIn) {
  StartClient();
  struct Case {
    int seasonAtStart;
    bool started;
    const char* body;
  };
  // Season 4 at the start is sent as 4. Season 0 is sent as 1. In the last case the season is 7
  // but no run was started, so 7 is not picked up and 1 is sent.
  const Case cases[] = {{4, true, R"({"1":4})"}, {0, true, R"({"1":1})"}, {7, false, R"({"1":1})"}};
  for (const Case& c : cases) {
    // A new client for each case, since the season of the last start is kept in the client and
    // would otherwise leak into the case that never starts.
    StartClient();
    // Set before the start call, which is the moment the client takes the season over.
    tournament_.season = c.seasonAtStart;
    Answer started;
    if (c.started) client().tournamentClient().StartTournament(started.Callback(), false);
    // For the case without a start the condition is true at once, so the pump does not wait for an
    // answer that will not come.
    ASSERT_TRUE(PumpUntil([&] { return !c.started || started.calls > 0; }));
    server_.ClearRequests();
    Answer ranked;
    // An empty run leaves the season as the sole entry of the body.
    client().tournamentClient().UpdateRanking(OrderedJson::object(), ranked.Callback(), false);
    ASSERT_TRUE(PumpUntil([&] { return ranked.calls > 0; }));
    EXPECT_EQ(server_.Requests().at(0).body, c.body);
  }
}

TEST_F(FamilyClientsTest, ValuesThatLookLikeQuerySyntaxArriveAsTheyWere) {
  StartClient();
  // Unescaped, the & would begin a second offset, the # would cut off the rest of the address, and
  // the + could be read as a space.
  const std::string language = "en&offset=0#top ?+%";
  Answer answer;
  client().socialClient().GetComment(1, 2, language, 3, answer.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
  const auto r = server_.Requests().at(0);
  EXPECT_EQ(r.Query("language"), language);
  // The real offset is 3; a 0 here would mean the text inside the language had been taken for a
  // parameter.
  EXPECT_EQ(r.Query("offset"), "3");
  EXPECT_EQ(r.query.size(), 4u);
}

// Each case spoils one setting and leaves the rest valid, so the status can be put down to that
// setting.
TEST_F(FamilyClientsTest, ServerRefusesWrongKeysVersionsAndHeaders) {
  struct Case {
    const char* name;
    std::function<void(GameClientSettings&)> adjust;
    int status;
    const char* text;
  };
  // The last three cases get the same status and text, so a caller cannot tell which part of the
  // security header was wrong. A null text is not compared.
  const Case cases[] = {
      {"wrong client key", [](GameClientSettings& s) { s.ClientKey = "other"; }, 403, nullptr},
      {"wrong API version", [](GameClientSettings& s) { s.TournamentApiVersion += 1; }, 400, nullptr},
      {"wrong pass phrase", [](GameClientSettings& s) { s.passphrase = "guess"; }, 403, "Sign-in failed."},
      {"wrong cipher", [](GameClientSettings& s) { s.saltKey = "other-salt"; }, 403, "Sign-in failed."},
      {"wrong version", [](GameClientSettings& s) { s.VersionForCheck = 1; }, 403, "Sign-in failed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartClient(c.adjust);
    Answer answer;
    client().tournamentClient().GetRanking(1, answer.Callback(), false);
    ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(answer.code, c.status);
    if (c.text) {
      EXPECT_EQ(answer.text, c.text);
    }
  }
  // Cleared after the loop, whose cases need a login. The client is then started with unchanged
  // settings, so the missing token is the one thing left to refuse.
  User().token_id.clear();
  StartClient();
  Answer noLogin;
  client().tournamentClient().GetRanking(1, noLogin.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return noLogin.calls > 0; }));
  EXPECT_EQ(noLogin.code, 403);
}

// The allowed difference is 300 seconds either way, ends included: 300 passes and 301 is refused.
// The extreme values are there because a plain difference between the smallest 64-bit number and
// the clock does not fit in 64 bits.
TEST_F(FamilyClientsTest, TheServerWeighsAnyRequestTimeAgainstItsClockWithoutOverflow) {
  StartClient();
  constexpr std::int64_t kServerSeconds = 1773136800;
  // The server's clock takes milliseconds, while the request times are in seconds.
  server_.SetClock(kServerSeconds * 1000);
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const struct {
    std::int64_t time;
    int status;
  } cases[] = {{kServerSeconds, 200},       {kServerSeconds + 300, 200}, {kServerSeconds - 300, 200},
               {kServerSeconds + 301, 403}, {kServerSeconds - 301, 403}, {kMin, 403},
               {kMin + 1, 403},             {kMax, 403},                 {0, 403}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // Sealed with the same time as the open "time" header, so the two agree and a refusal can come
    // from the clock comparison alone.
    const SecurityHelper::SecurityHeader sealed(client().GetVersionForCheck(), engine_.app().identifier, c.time,
                                                client().GetPassphrase());
    // The headers are put together by hand, in the order of the secured list, because the time has
    // to be chosen freely here.
    OrderedJson header = OrderedJson::object();
    header["auth_provider"] = 1;
    header["auth_token"] = "player-token-0001";
    header["api_version"] = client().GetTournamentApiVersion();
    header["client_key"] = client().GetServerClientKey();
    // Should encryption fail, empty data is sent, and the three cases that expect 200 would show
    // it.
    header["data"] = client().dataEncryption().Encrypt(sealed.ToJsonText()).value_or("");
    header["time"] = c.time;
    Answer answer;
    OrderedJson query = OrderedJson::object();
    query["type"] = 0;
    client().CreateGET(client().GetServerUrl() + "tournament/get-ranking", header, query, answer.Callback(), false);
    ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(answer.code, c.status);
  }
}

TEST_F(FamilyClientsTest, NoLogLineOfAnyRequestShowsASecretItCarriedOrAReplyEchoed) {
  // The login token is also the gift-code claim's "user_id"; it holds characters an address encodes.
  const std::string token = "player token/0001+secret";
  // The token is set both in the profile and in the login service below, so requests carry it
  // whichever of the two they read.
  SignIn(1, token);
  login_.userId = token;
  StartClient();
  // The reply repeats the token as a value of its own, inside running text and in encoded form,
  // and adds the three client keys, so masking by field name alone would not be enough.
  OrderedJson echo = OrderedJson::object();
  echo["user_id"] = token;
  echo["note"] = "signed in as " + token + ", link ?id=" + engine::PercentEncode(token);
  echo["keys"] = {client().GetServerClientKey(), client().GetBackUpClientKey(), client().GiftCodeClientKey()};
  // What the request carried, and the client's keys, which the reply echoed.
  const auto expectMasked = [&] {
    const auto requests = server_.Requests();
    // This ASSERT leaves just the lambda; the calling loop goes on with the next row.
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    // The three keys are searched for in all cases, because the reply echoes them even when the
    // request did not carry them.
    std::vector<std::string> secrets = {client().GetServerClientKey(), client().GetBackUpClientKey(),
                                        client().GiftCodeClientKey()};
    // Absent values are skipped: an empty string is found at position 0 of any line and would fail
    // the check every time.
    for (const std::string& sent :
         {r.Header("auth_token"), r.Header("client_key"), r.Header("data"), r.Query("user_id")})
      if (!sent.empty()) secrets.push_back(sent);
    for (const auto& [name, value] : r.Form())
      if (name == "user_id") secrets.push_back(value);
    // Without a single recorded line the search below would pass while proving nothing.
    ASSERT_FALSE(lines_.empty());
    for (const std::string& secret : secrets) {
      // A log line may hold an address, where the secret stands encoded, so both spellings are
      // looked for.
      for (const std::string& form : {secret, engine::PercentEncode(secret)}) {
        for (const auto& line : lines_)
          EXPECT_EQ(line.text.find(form), std::string::npos) << form << " in " << line.text;
      }
    }
  };
  for (const PathCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    server_.ClearRequests();
    lines_.clear();
    // The injected reply replaces the route's own answer, so the rows need no comment, battle or
    // name prepared on the server here.
    server_.FailNext(c.path, Failure::Status, {.status = 200, .body = engine::DumpJson(echo)});
    Answer answer;
    c.send(client(), answer.Callback());
    ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    expectMasked();
  }
  // The exception report has no caller to answer.
  SCOPED_TRACE("exception report");
  // Steps past the throttle on exception reports, which would otherwise drop this one soon after
  // the start.
  engine_.Step(3.5);
  server_.ClearRequests();
  lines_.clear();
  server_.FailNext("backup/data/exception/log", Failure::Status, {.status = 200, .body = engine::DumpJson(echo)});
  // The message itself contains the token, so the logged request is put to the test as well as the
  // reply.
  client().backUpClient().LogExceptionToServer("failed for " + token);
  ASSERT_TRUE(PumpUntil([&] { return server_.RequestCount() > 0; }));
  Settle();
  // Shows that the reply has been logged; checking earlier would miss the line most likely to
  // repeat the echo.
  ASSERT_TRUE(Logged("[Post][Response]"));
  expectMasked();
}
