// What every request shares: replies turned into (text, code), failures into
// 500, the loading overlay, the masked log, refused header values, and the
// settings that name no server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/net/HttpService.h"

#include "game/profile/net/BackUpHttpClient.h"
#include "game/profile/net/FamilyClients.h"
#include "net/GameServerFixture.h"

namespace {

using test_support::Failure;
using test_support::FailureOptions;

// Sends requests from a real GameClient to the loopback server and checks what the caller, the log
// and the server get to see. A test usually starts the client, tells the server how to treat the
// coming request, sends it through a family client and runs frames until the Answer counts a call.
// The reply must be set up before the request goes out. The settings tests instead read JSON or
// files and look at the resulting values.
class GameClientTest : public GameServerFixture {};

}  // namespace

TEST_F(GameClientTest, RepliesReachTheCallerAsTextAndHttpStatus) {
  struct Case {
    const char* name;
    Failure failure;
    FailureOptions options;
    std::optional<std::string> text;  // none: the default error text
    int code;
  };
  // The code handed over is the HTTP status, not the code in the body: with status 400 and body
  // code 1026 the caller gets 400, and 1026 only picks the text from the message table. Code 26
  // has no row there, so the default text is used. A dropped connection has no status, so 500
  // takes its place.
  const Case cases[] = {
      {"table code", Failure::Status, {.status = 400, .body = R"({"code":1026})"}, "This name cannot be used.", 400},
      {"code the table lacks", Failure::Status, {.status = 403, .body = R"({"code":26})"}, {}, 403},
      {"empty error body", Failure::Status, {.status = 500, .body = ""}, {}, 500},
      {"error body not JSON", Failure::Status, {.status = 502, .body = "<html>bad gateway</html>"}, {}, 502},
      {"error body cut off", Failure::Status, {.status = 400, .body = R"({"code": 10)"}, {}, 400},
      {"empty success body", Failure::EmptyBody, {}, "", 200},
      {"success body cut off", Failure::MalformedBody, {}, std::string(test_support::LoopbackServer::kMalformedBody), 200},
      {"connection dropped", Failure::Drop, {}, std::string(kNoConnection), 500},
  };
  StartClient();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.FailNext("game/event/get", c.failure, c.options);
    Answer answer;
    client().eventClient().GetAllEvent(answer.Callback(), false);
    ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    // PumpUntil stops at the first call; these extra frames give a second, unwanted call time to
    // show up in the count.
    Settle();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.code, c.code);
    EXPECT_EQ(answer.text, c.text.value_or(Data::BaseData::DefaultMessage()));
  }
}

TEST_F(GameClientTest, AReplyTooLargeToAcceptGives500) {
  StartClient();
  engine_.Service<engine::HttpService>().client().SetMaxResponseBytes(1024);
  // The body is four times the limit of 1024 bytes, so the request fails in spite of its status
  // 200.
  server_.FailNext("game/event/get", Failure::Status, {.status = 200, .body = std::string(4096, 'x')});
  Answer answer;
  client().eventClient().GetAllEvent(answer.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
  EXPECT_EQ(answer.code, 500);
  EXPECT_EQ(answer.text, kNoConnection);
}

TEST_F(GameClientTest, AReplyLaterThanTheTimeOutGives500AndHidesTheOverlay) {
  // The client gives up after 0.3 s, the server holds its reply for 3 s and the wait below ends
  // after 2 s, so the answer cannot be the late reply.
  StartClient([](GameClientSettings& s) { s.TimeOut = 0.3f; });
  server_.FailNext("game/event/get", Failure::Delay, {.delay = std::chrono::milliseconds(3000)});
  Answer answer;
  client().eventClient().GetAllEvent(answer.Callback(), true);
  EXPECT_EQ(screens_.shown, 1);
  ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }, std::chrono::seconds(2)));
  EXPECT_EQ(answer.code, 500);
  EXPECT_EQ(answer.text, kNoConnection);
  EXPECT_EQ(screens_.hidden, 1);
  EXPECT_TRUE(Logged("Connection Timed Out!"));
}

TEST_F(GameClientTest, AHeaderValueWithALineBreakIsNeverSent) {
  StartClient();
  Answer answer;
  // A carriage return and line feed end a header line in HTTP, so this text would add a second
  // header. The caller must still get its callback, while the request count stays at zero.
  client().backUpClient().SaveToCloud(BackUpType::MANUAL, "two\r\nX-Injected: 1", answer.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
  EXPECT_EQ(answer.code, 500);
  EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(GameClientTest, TheLogNeverHoldsTheTokenTheSecurityHeaderOrTheProfile) {
  SignIn(2, "player-token-secret-42");
  const std::string profile = CloudJson();
  StartClient();
  Answer saved;
  client().backUpClient().SaveToCloud(BackUpType::MANUAL, "by hand", saved.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return saved.calls > 0; }));
  Answer loaded;
  client().backUpClient().LoadFromCloud(loaded.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return loaded.calls > 0; }));
  ASSERT_EQ(loaded.text, profile);
  // The save is the first request of this test, so index 0 holds its header and body. The check
  // for an empty value comes first because substr(8, 24) throws on a string shorter than 8.
  const std::string data = server_.Requests().at(0).Header("data");
  ASSERT_FALSE(data.empty());
  const std::string cloudText = server_.Requests().at(0).body;
  for (const auto& line : lines_) {
    // Searching for 24 characters from offset 8, not for the whole value, also finds a logged copy
    // that lost its start or end.
    EXPECT_EQ(line.text.find(cloudText.substr(8, 24)), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("player-token-secret-42"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(data.substr(8, 24)), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("mai@example.invalid"), std::string::npos) << line.text;
  }
  // Finding this line also proves that the save was logged, so the searches above did not pass on
  // an empty log.
  EXPECT_TRUE(Logged("[SAVE TO CLOUD] Plain data: " + std::to_string(profile.size()) + " bytes"));
}

TEST_F(GameClientTest, WithoutAServerEveryRequestFailsAtOnceAndSaysSoOnce) {
  StartClient([](GameClientSettings& s) { s = GameClientSettings{}; });
  Answer first;
  Answer second;
  client().tournamentClient().GetRanking(1, first.Callback(), false);
  client().dataClient().CheckGameVersion(second.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return first.calls > 0 && second.calls > 0; }, std::chrono::milliseconds(500)));
  EXPECT_EQ(first.code, 500);
  EXPECT_EQ(second.text, kNoConnection);
  EXPECT_EQ(server_.RequestCount(), 0u);
  int warnings = 0;
  for (const auto& line : lines_) warnings += line.text.find("No server address") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(GameClientTest, SettingsWithBrokenFilesOrAddressesMeanNoServer) {
  struct Case {
    const char* name;
    std::string json;
    // What Read returns is separate from whether the address is kept: without a scheme the JSON is
    // still readable, so Read gives true but ServerUrl stays empty.
    bool readable;
    std::string serverUrl;
  };
  const Case cases[] = {
      {"good", R"({"ServerUrl": "http://127.0.0.1:1/game/"})", true, "http://127.0.0.1:1/game/"},
      {"not JSON", R"({"ServerUrl": )", false, ""},
      {"wrong type", R"({"ServerUrl": 12})", false, ""},
      {"no scheme", R"({"ServerUrl": "127.0.0.1/game/"})", true, ""},
      {"no closing slash", R"({"ServerUrl": "http://127.0.0.1:1/game"})", true, ""},
      {"white space", R"({"ServerUrl": "http://127.0.0.1:1/ga me/"})", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameClientSettings settings;
    EXPECT_EQ(settings.Read(c.json, "case"), c.readable);
    EXPECT_EQ(settings.ServerUrl, c.serverUrl);
  }

  const GameClientSettings shipped = GameClientSettings::Load(engine_.resources());
  EXPECT_TRUE(shipped.ServerUrl.empty() && shipped.BackUpUrl.empty() && shipped.RegionServerUrl.empty());
  EXPECT_EQ(shipped.TimeOut, 15.f);
  EXPECT_FALSE(shipped.password.empty());

  const std::string path = ::testing::TempDir() + "game-client-local.json";
  // The unnamed stream is destroyed at the end of this statement, which closes the file before
  // Load opens it.
  std::ofstream(path) << server_.AddressesJson();
  setenv(GameClientSettings::kEnvironmentVariable, path.c_str(), 1);
  const GameClientSettings local = GameClientSettings::Load(engine_.resources());
  setenv(GameClientSettings::kEnvironmentVariable, (path + ".missing").c_str(), 1);
  const GameClientSettings missing = GameClientSettings::Load(engine_.resources());
  // The environment belongs to the whole process, so a leftover path would also reach the Load
  // call in the Settings() of later tests.
  unsetenv(GameClientSettings::kEnvironmentVariable);
  EXPECT_EQ(local.ServerUrl, server_.Root() + "game/");
  EXPECT_TRUE(missing.ServerUrl.empty());
  EXPECT_TRUE(Logged("No settings file"));
}

TEST_F(GameClientTest, AClientDestroyedWithRequestsOutIsNeverCalledBack) {
  StartClient();
  server_.FailNext("game/event/get", Failure::Delay, {.delay = std::chrono::milliseconds(200)});
  Answer answer;
  client().eventClient().GetAllEvent(answer.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return server_.RequestCount() > 0; }));
  client_.reset();
  // Frames run for 400 ms, twice the server's delay, so the late reply has time to arrive after
  // the client is gone.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(answer.calls, 0);
  EXPECT_EQ(GameClient::Instance, nullptr);
  EXPECT_EQ(ServiceHooks::regionClient, nullptr);
}

TEST_F(GameClientTest, ATimeOutOutsideItsBoundsIsBoundedWhereverItIsRead) {
  // Zero and negative values turn into 15, while values above the limit, such as 121, are cut to
  // kMaxTimeOut. Read still returns true: a value out of range is corrected, not refused.
  const struct {
    const char* json;
    float timeOut;
  } files[] = {{R"({"TimeOut": 30})", 30},      {R"({"TimeOut": 1e30})", GameClientSettings::kMaxTimeOut},
               {R"({"TimeOut": 0})", 15},       {R"({"TimeOut": -2.5})", 15},
               {R"({"TimeOut": 121})", GameClientSettings::kMaxTimeOut}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.json);
    GameClientSettings settings;
    EXPECT_TRUE(settings.Read(f.json, "case"));
    EXPECT_EQ(settings.TimeOut, f.timeOut);
  }
  // Settings made in code never pass Read: the client bounds them before the HTTP time-out is set.
  const struct {
    // JSON cannot write infinity or NaN, so these can only come from code. NaN fails both a
    // less-than and a greater-than test, yet it must end as 15; 2 is within bounds and stays.
    float given;
    float timeOut;
  } given[] = {{std::numeric_limits<float>::infinity(), GameClientSettings::kMaxTimeOut},
               {1e30f, GameClientSettings::kMaxTimeOut},
               {std::numeric_limits<float>::quiet_NaN(), 15},
               {2, 2}};
  for (const auto& g : given) {
    SCOPED_TRACE(g.given);
    StartClient([&](GameClientSettings& s) { s.TimeOut = g.given; });
    EXPECT_EQ(client().TimeOut(), g.timeOut);
    EXPECT_EQ(engine_.Service<engine::HttpService>().client().Timeout(),
              std::chrono::milliseconds(static_cast<long long>(g.timeOut * 1000)));
  }
}
