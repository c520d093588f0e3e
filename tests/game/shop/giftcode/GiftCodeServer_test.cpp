// The loopback gift-code server over real HTTP, through the game's own
// clients: the claim's form and rules, the search over recorded claims, and
// claims kept across a restart on the same database file.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/GameServerFixture.h"
#include "support/gameserver/GiftCodeRoutes.h"

namespace {

using test_support::GiftCodeRoutes;
using test_support::GiftCodeRule;
using test_support::ServerGiftCode;

constexpr const char* kHundredGems = R"([{"id":0,"number":100,"type":0,"star":0,"level":0}])";

// Each refusal code gets its own message row, so a test can tell from the text the client hands
// back which rule refused the claim.
class GiftCodeServerTest : public GameServerFixture {
 protected:
  GiftCodeServerTest() {
    // The client reads a refusal's code into its message.
    std::vector<ServerMessageModel> rows = Messages();
    for (int code : {1001, 1030, 1101, 1102, 1103, 1104, 1105}) {
      ServerMessageModel row;
      row.code = code;
      row.message = "message " + std::to_string(code);
      rows.push_back(row);
    }
    // Replaces the whole message table with the fixture's rows plus the ones added here. It comes
    // before StartClient, so the messages are there for the first reply.
    Data::BaseData::Instance().SetServerMessages(rows);
    server_.GiftCodes().AddCode({"LANE100", kHundredGems, GiftCodeRule::OncePerPlayer, {}, {}});
    StartClient();
  }

  Answer Claim(const std::string& code) {
    Answer answer;
    // Starts the request and then pumps until the callback has run, so the caller gets a finished
    // answer. A reply that never comes fails the expectation here.
    client().giftCodeClient().ClaimGiftCode(code, answer.Callback(), false);
    EXPECT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    return answer;
  }

  // A negative game id stands for the client's own, so a test can pass a wrong one on purpose. The
  // ordered JSON keeps the keys as they are added, and that order ends up in the request's query
  // string.
  Answer Search(const std::string& query, int gameId = -1, int type = 1) {
    engine::OrderedJson parameters = engine::OrderedJson::object();
    parameters["game_id"] = gameId < 0 ? client().GetGiftCodeGameId() : gameId;
    parameters["query"] = query;
    parameters["type"] = type;
    Answer answer;
    client().eventClient().GetAllGiftCodeReceived(answer.Callback(), parameters, false);
    EXPECT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    return answer;
  }

  static std::string CodeOf(int code) { return "message " + std::to_string(code); }
};

TEST_F(GiftCodeServerTest, EachRuleGivesItsItemsOnceAndRefusesWithItsCode) {
  // The limits are set from the server's own clock: OLDCODE ran out one second ago, and LATERCODE
  // has 3,600,000 ms, an hour, to go. Codes with an empty limit do not run out.
  const std::int64_t now = server_.NowMilliseconds();
  server_.GiftCodes().AddCode({"ONLYONE", kHundredGems, GiftCodeRule::OnceInAll, {}, {}});
  server_.GiftCodes().AddCode({"OLDCODE", kHundredGems, GiftCodeRule::OncePerPlayer, now - 1000, {}});
  server_.GiftCodes().AddCode({"LATERCODE", kHundredGems, GiftCodeRule::OncePerPlayer, now + 3'600'000, {}});
  server_.GiftCodes().AddCode({"FORMAI", kHundredGems, GiftCodeRule::IssuedOnly, {}, {{1, "player-token-0001"}}});
  server_.GiftCodes().AddCode({"FOROTHER", kHundredGems, GiftCodeRule::IssuedOnly, {}, {{1, "someone-else"}}});
  // Someone else has used the single claim of ONLYONE, so this player is refused without ever
  // having claimed it.
  server_.GiftCodes().RecordClaim({"ONLYONE", 0, "first-player", now});

  struct Case {
    const char* code;
    int status;
    std::string body;
  };
  const std::string gems = R"({"item":[{"id":0,"level":0,"number":100,"star":0,"type":0}]})";
  // The rows run in order against one server and build on each other: LANE100 and FORMAI are
  // granted first and refused the second time. The lower-case lane100 is unknown because codes are
  // matched with their case.
  const Case cases[] = {
      {"LANE100", 200, gems},
      {"LANE100", 400, CodeOf(GiftCodeRoutes::kClaimedBefore)},
      {"NOSUCHCODE", 400, CodeOf(GiftCodeRoutes::kUnknownCode)},
      {"ONLYONE", 400, CodeOf(GiftCodeRoutes::kUsedUp)},
      {"OLDCODE", 400, CodeOf(GiftCodeRoutes::kExpired)},
      {"LATERCODE", 200, gems},
      {"FORMAI", 200, gems},
      {"FORMAI", 400, CodeOf(GiftCodeRoutes::kClaimedBefore)},
      {"FOROTHER", 400, CodeOf(GiftCodeRoutes::kNotIssued)},
      {"lane100", 400, CodeOf(GiftCodeRoutes::kUnknownCode)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Answer answer = Claim(c.code);
    EXPECT_EQ(answer.code, c.status);
    // Gifts are compared as parsed JSON, so key order and spacing do not matter. A refusal is
    // compared as the exact message text.
    if (c.status == 200) EXPECT_EQ(nlohmann::json::parse(answer.text, nullptr, false), nlohmann::json::parse(c.body));
    else EXPECT_EQ(answer.text, c.body);
  }
  // Another player still gets the per-player code.
  login_.userId = "player-token-0002";
  EXPECT_EQ(Claim("LANE100").code, 200);
  // ONLYONE was recorded by hand; LANE100 for two players, LATERCODE and FORMAI were granted. The
  // refused claims left nothing behind.
  EXPECT_EQ(server_.GiftCodes().Claims().size(), 5u);  // the recorded one and four granted
}

TEST_F(GiftCodeServerTest, AFormThatIsNotWholeOrWellFormedIsRefusedAndRecordsNothing) {
  struct Case {
    const char* name;
    std::string code;
    std::string userId;
    int provider;
  };
  // Each row spoils one field and keeps the others good. LANE100 exists and would be granted to
  // user u with provider 1, so the refusal can only come from the form.
  const Case cases[] = {
      {"three characters", "ABC", "u", 1},
      {"thirty-three characters", std::string(33, 'A'), "u", 1},
      {"no user", "LANE100", "  ", 1},
      {"user too long", "LANE100", std::string(129, 'u'), 1},
      {"provider 4", "LANE100", "u", 4},
      {"provider -1", "LANE100", "u", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    login_.userId = c.userId;
    login_.provider = c.provider;
    const Answer answer = Claim(c.code);
    EXPECT_EQ(answer.code, 400);
    // The same code 1001 answers for every bad field, before the code itself is looked up.
    EXPECT_EQ(answer.text, CodeOf(1001));
  }
  // Lengths are counted in characters: four two-byte letters pass the form.
  login_.userId = "u";
  login_.provider = 1;
  // Eight bytes but four characters. The answer for an unknown code shows that the form was
  // accepted and only the lookup failed.
  EXPECT_EQ(Claim("ÄÖÜß").text, CodeOf(GiftCodeRoutes::kUnknownCode));
  // 32 characters is the longest code accepted, one less than the refused case above.
  EXPECT_EQ(Claim(std::string(32, 'A')).text, CodeOf(GiftCodeRoutes::kUnknownCode));
  EXPECT_TRUE(server_.GiftCodes().Claims().empty());
}

TEST_F(GiftCodeServerTest, TheSearchListsTheLoginsOwnClaimsInOrderWhateverTheProviderAndRefusesAnothers) {
  EXPECT_EQ(Claim("LANE100").code, 200);
  // Recorded under provider 3 while the login uses provider 1; it must still be listed because the
  // user id is the same. Its time of 5 is far earlier than that of the LANE100 claim, yet it comes
  // second, so the list follows the order of recording.
  server_.GiftCodes().RecordClaim({"LANEWINS02", 3, "player-token-0001", 5});
  server_.GiftCodes().RecordClaim({"LANEWINS03", 1, "someone-else", 6});

  const Answer found = Search("player-token-0001");
  ASSERT_EQ(found.code, 200);
  const nlohmann::json list = nlohmann::json::parse(found.text, nullptr, false);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["code"], "LANE100");
  EXPECT_EQ(list[1]["code"], "LANEWINS02");
  EXPECT_EQ(list[1]["login_provider"], 3);

  // Another login's claims are refused whole, whether it has any or not.
  for (const char* other : {"someone-else", "nobody", "player-token-000"}) {
    SCOPED_TRACE(other);
    // The last name is the login's own id without its final digit, so a match on the beginning of
    // the id would let it through. The ids must be equal.
    const Answer refused = Search(other);
    EXPECT_EQ(refused.code, 403);
    EXPECT_EQ(refused.text, CodeOf(GiftCodeRoutes::kNotThisLogin));
  }
  server_.GiftCodes().ClearClaims();
  // With no claims left the login's own search is still answered, with an empty list and not a
  // refusal.
  EXPECT_EQ(Search("player-token-0001").text, "[]");
  // A wrong game id, a wrong type and an empty query are bad requests and get 400, unlike the 403
  // for somebody else's id.
  EXPECT_EQ(Search("player-token-0001", client().GetGiftCodeGameId() + 1).code, 400);
  EXPECT_EQ(Search("player-token-0001", -1, 2).code, 400);
  EXPECT_EQ(Search("").code, 400);
  // The path order the game's search sends.
  const auto requests = server_.Requests();
  // Request 0 is the claim and request 1 the first search. The target is cut at the question mark,
  // so only the parameters and their order are compared.
  EXPECT_EQ(requests[1].target.substr(requests[1].target.find('?')),
            "?game_id=" + std::to_string(client().GetGiftCodeGameId()) + "&query=player-token-0001&type=1");
}

TEST(GiftCodeServerRestart, ARestartedServerOnTheSameFileKnowsEveryCodeAndClaim) {
  // The process id in the name keeps test runs side by side from sharing a database.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("giftcodes-" + std::to_string(::getpid()) + ".sqlite");
  // Clears a file left by an earlier run that had the same process id, whose claims would spoil
  // the counts.
  std::filesystem::remove(file);
  test_support::GameServerSettings settings = test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR);
  settings.databaseFile = file.string();
  {
    // The inner block closes this server, and with it the database, before the next one opens the
    // same file.
    test_support::GameServer server(settings);
    server.GiftCodes().AddCode({"LANE100", kHundredGems, GiftCodeRule::OnceInAll, {}, {}});
    server.GiftCodes().RecordClaim({"LANE100", 2, "kept-player", 77});
  }
  {
    test_support::GameServer server(settings);
    // Seeding runs on a database that already holds LANE100 and its claim. It must neither drop
    // the claim nor make the code usable again.
    server.GiftCodes().SeedFromFile(TD_DATA_DIR "/../tests/support/gameserver/local-giftcodes.json");
    const auto claims = server.GiftCodes().Claims();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].userId, "kept-player");
    EXPECT_EQ(claims[0].provider, 2);
    // The request is built by hand and given to the routes directly, without HTTP or a client. The
    // answer is therefore the raw code and not a message text.
    test_support::RecordedRequest again;
    again.method = "POST";
    // A user who never claimed anything, so the refusal rests on the stored claim of kept-player
    // and the rule that allows one claim in all.
    again.body = "game_id=" + std::to_string(settings.giftCodeGameId) + "&code=LANE100&login_provider=1&user_id=new";
    EXPECT_EQ(server.GiftCodes().Claim(again).body, R"({"code":1102})");  // used up before the restart
  }
  // SQLite may keep -wal and -shm files beside the database. They are removed after both servers
  // have closed it.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST(GiftCodeServerRestart, LocalPlayIssuesTheEventCodesToThePlayerOfEachStart) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("giftcodes-local-" + std::to_string(::getpid()) + ".sqlite");
  std::filesystem::remove(file);
  test_support::GameServerSettings settings = test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR);
  settings.databaseFile = file.string();
  const std::string shipped = TD_DATA_DIR "/../tests/support/gameserver/local-giftcodes.json";
  // Claims straight through the routes as the given user with provider 0, so one server can be
  // asked for several players in turn.
  auto claim = [&](test_support::GameServer& server, const std::string& code, const std::string& user) {
    test_support::RecordedRequest r;
    r.method = "POST";
    r.body = "game_id=" + std::to_string(settings.giftCodeGameId) + "&code=" + code + "&login_provider=0&user_id=" + user;
    return server.GiftCodes().Claim(r);
  };
  {
    test_support::GameServer server(settings);
    // The second argument names the player to whom the file's event codes are issued at this
    // start.
    server.GiftCodes().SeedFromFile(shipped, "guest-a");
    const test_support::Reply paid = claim(server, "RUNETRIO01", "guest-a");
    EXPECT_EQ(paid.status, 200);
    EXPECT_NE(paid.body.find(R"("type":18)"), std::string::npos) << paid.body;
    // The code exists and guest-a could claim it, but it was not issued to guest-b yet.
    EXPECT_EQ(claim(server, "RUNETRIO01", "guest-b").body, R"({"code":1104})");
    EXPECT_EQ(claim(server, "LANE100", "guest-b").status, 200);  // an ordinary code is anyone's
  }
  {
    // Another data folder's player starts the server on the same file.
    test_support::GameServer server(settings);
    // Issues the event codes to guest-b as well and leaves guest-a's earlier claim in place.
    server.GiftCodes().SeedFromFile(shipped, "guest-b");
    EXPECT_EQ(claim(server, "LANEWINS01", "guest-b").status, 200);
    EXPECT_EQ(claim(server, "RUNETRIO01", "guest-a").body, R"({"code":1105})");  // claimed before the restart
  }
  {
    test_support::GameServer server(settings);
    server.GiftCodes().SeedFromFile(shipped);  // no player yet: nobody new
    // Nobody has claimed RUNESTAR01 in this test, so the refusal comes only from its not being
    // issued to guest-c.
    EXPECT_EQ(claim(server, "RUNESTAR01", "guest-c").body, R"({"code":1104})");
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

}  // namespace
