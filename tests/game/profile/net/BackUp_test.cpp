// Cloud backup and download against the loopback server (kept across its
// restart), and the exception reports taken from the engine's log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/compress/Gzip.h"
#include "engine/crypto/Crypto.h"
#include "game/config/names/GameConstants.h"
#include "game/profile/net/BackUpHttpClient.h"
#include "game/profile/net/FamilyClients.h"
#include "net/GameServerFixture.h"

namespace {

using test_support::Failure;
using test_support::FailureOptions;

class BackUpTest : public GameServerFixture {
 protected:
  // Looked up anew on each call, because a test may replace the client halfway through; a
  // reference kept across that would dangle.
  BackUpHttpClient& backUp() { return client().backUpClient(); }

  // Pumps until the answer arrives, then settles and counts again, so a callback that fires twice
  // is caught. The checks are EXPECT and not ASSERT because a gtest ASSERT cannot be used in a
  // function that returns a value.
  Answer Load() {
    Answer answer;
    backUp().LoadFromCloud(answer.Callback(), false);
    EXPECT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    Settle();
    EXPECT_EQ(answer.calls, 1);
    return answer;
  }

  // Real time moves on: the exception throttle counts real seconds.
  void Wait(double seconds) { engine_.Step(seconds); }

  // Returns the server's whole count, not just the new reports. The pump's result is ignored on
  // purpose: a test that wants no further report asks for one more than it should get, waits out
  // the 1.5 seconds and compares the count. With 0 the pump ends at once and Settle alone gives a
  // stray report time to arrive.
  std::size_t ReportsAfterPumping(std::size_t expected) {
    PumpUntil([&] { return server_.ExceptionReports().size() >= expected; }, std::chrono::milliseconds(1500));
    Settle();
    return server_.ExceptionReports().size();
  }
};

// Builds a cloud text by hand: a four-byte little-endian length, the gzip member, then Base64 over
// both. The prefix is passed apart from the text so that a case can make it lie; 20u << 20 becomes
// the bytes 00 00 40 01.
std::string CloudText(std::uint32_t prefix, std::string_view plain, std::size_t cutMemberBy = 0) {
  std::vector<std::uint8_t> member = engine::GzipCompress(plain);
  // Cuts from the end, where gzip keeps its eight-byte checksum and length trailer; a cut of 5
  // leaves three of those bytes. The cut must not exceed the member's size, or the unsigned
  // subtraction wraps.
  member.resize(member.size() - cutMemberBy);
  engine::Bytes bytes = {static_cast<std::uint8_t>(prefix), static_cast<std::uint8_t>(prefix >> 8),
                         static_cast<std::uint8_t>(prefix >> 16), static_cast<std::uint8_t>(prefix >> 24)};
  bytes.insert(bytes.end(), member.begin(), member.end());
  return engine::Base64Encode(bytes);
}

}  // namespace

TEST_F(BackUpTest, SaveThenLoadGivesTheSameProfileAndStampsTheBackupTime) {
  StartClient();
  Answer saved;
  backUp().SaveToCloud(BackUpType::MANUAL, "by hand", saved.Callback(), true);
  ASSERT_TRUE(PumpUntil([&] { return saved.calls > 0; }));
  EXPECT_EQ(saved.code, 200);
  const std::string profile = CloudJson();
  EXPECT_EQ(server_.SavedProfile(1, "player-token-0001"), profile);
  EXPECT_FALSE(prefs_.GetString(PlayerPrefsConstants::TIME_BACKUP).empty());
  // The save passed true as its last argument and showed one waiting screen, which must also be
  // taken down once.
  EXPECT_EQ(screens_.shown, 1);
  EXPECT_EQ(screens_.hidden, 1);

  const Answer loaded = Load();
  EXPECT_EQ(loaded.code, 200);
  EXPECT_EQ(loaded.text, profile);
}

TEST_F(BackUpTest, AFailedOrRefusedBackupLeavesTheBackupTimeAlone) {
  StartClient();
  server_.FailNext("backup/data/save", Failure::Status, {.status = 500, .body = ""});
  Answer failed;
  backUp().SaveToCloud(BackUpType::MANUAL, "by hand", failed.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return failed.calls > 0; }));
  EXPECT_EQ(failed.code, 500);

  StartClient([](GameClientSettings& s) { s.isFakeUser = true; });
  Answer refused;
  backUp().SaveToCloud(BackUpType::MANUAL, "fake", refused.Callback(), false);
  // A refused save never calls back, so there is no answer to pump for; settling gives a wrong one
  // time to show up.
  Settle();
  EXPECT_EQ(refused.calls, 0);
  // The one request is the failed save from the first half, so the refused one never left the
  // client.
  EXPECT_EQ(server_.RequestCount(), 1u);
  EXPECT_FALSE(prefs_.Has(PlayerPrefsConstants::TIME_BACKUP));
}

TEST_F(BackUpTest, AnAutomaticBackupNeedsALoginAndTheFourthMap) {
  struct Case {
    const char* name;
    std::string userId;
    bool map3;
    bool sent;
  };
  const Case cases[] = {
      {"signed in, map 3 won", "player-token-0001", true, true},
      {"not signed in", "", true, false},
      {"map 3 not won", "player-token-0001", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartClient();
    // The server outlives the loop's clients, so its record is emptied to make the count below
    // belong to this case alone.
    server_.ClearRequests();
    login_.userId = c.userId;
    WinMap3(c.map3);
    backUp().AutoSaveToCloud("Auto save when complete map 3");
    Settle();
    Settle();
    ASSERT_EQ(server_.RequestCount(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(server_.Requests()[0].Header("type"), "0");
    }
  }
}

TEST_F(BackUpTest, AnAutomaticBackupDuringAManualOneLeavesTheManualAnswerAlone) {
  StartClient();
  // The delay keeps a save open long enough for the manual and the automatic one to overlap.
  server_.FailNext("backup/data/save", Failure::Delay, {.delay = std::chrono::milliseconds(300)});
  Answer manual;
  backUp().SaveToCloud(BackUpType::MANUAL, "by hand", manual.Callback(), true);
  backUp().AutoSaveToCloud("Back up when open rune chest");
  ASSERT_TRUE(PumpUntil([&] { return server_.RequestCount() == 2 && manual.calls > 0; }));
  Settle();
  Settle();
  // Exactly one call: the automatic backup's reply must neither reach the manual callback nor
  // replace it.
  EXPECT_EQ(manual.calls, 1);
  EXPECT_EQ(screens_.shown, screens_.hidden);
}

TEST_F(BackUpTest, DownloadsThatAreEmptyCutOrOversizedAnswerCleanly) {
  StartClient();
  const std::string plain = CloudJson();
  struct Case {
    const char* name;
    std::string body;
    bool notFound;
    int code;
    // An empty string and none differ here: "" demands an empty text, none demands the default
    // message.
    std::optional<std::string> text;  // none: the general error text
  };
  // The unreadable bodies are sent with status 200, so their 500 is the client's own verdict on
  // the text. The length prefix must match exactly: one byte more than the content is already
  // refused.
  const Case cases[] = {
      {"no backup: empty 200", "", false, 200, ""},
      {"no backup: 404", "", true, 404, {}},
      {"not Base64", "%%%%", false, 500, {}},
      {"gzip member cut short", CloudText(plain.size(), plain, 5), false, 500, {}},
      {"prefix says more", CloudText(plain.size() + 1, plain), false, 500, {}},
      {"prefix above 16 MiB", CloudText(20u << 20, plain), false, 500, {}},
      {"cut off reply", std::string(test_support::LoopbackServer::kMalformedBody), false, 500, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetLoadMissingAsNotFound(c.notFound);
    // With an empty body nothing is injected and the load route answers by itself; no save was
    // made in this test, so it has no backup to give.
    if (!c.body.empty()) server_.FailNext("backup/data/load", Failure::Status, {.status = 200, .body = c.body});
    const Answer answer = Load();
    EXPECT_EQ(answer.code, c.code);
    EXPECT_EQ(answer.text, c.text.value_or(Data::BaseData::DefaultMessage()));
  }
}

TEST_F(BackUpTest, ExceptionReportsAreThrottledAndNeedARealLogin) {
  StartClient();
  const std::string device = engine_.app().deviceModel;

  backUp().LogExceptionToServer("too early");  // 2 s after start at most
  EXPECT_EQ(ReportsAfterPumping(0), 0u);

  // Long enough to leave the quiet time after the start; the one second below is too short to
  // leave the one after a report.
  Wait(3.5);
  backUp().LogExceptionToServer("first of a burst");
  Wait(1.0);
  backUp().LogExceptionToServer("second, a second later");
  ASSERT_EQ(ReportsAfterPumping(2), 1u);
  EXPECT_EQ(server_.ExceptionReports()[0].text, "first of a burst");
  EXPECT_EQ(server_.ExceptionReports()[0].deviceModel, device);

  login_.userId.clear();
  // Waiting out the throttle first leaves the missing login as the sole reason for the refusal.
  Wait(3.5);
  backUp().LogExceptionToServer("no login");
  EXPECT_EQ(ReportsAfterPumping(2), 1u);
  EXPECT_TRUE(Logged("Can't log exception to cloud: fake user is turned on"));
}

TEST_F(BackUpTest, TheFakeUserNeverReportsExceptions) {
  StartClient([](GameClientSettings& s) { s.isFakeUser = true; });
  Wait(3.5);
  backUp().LogExceptionToServer("fake");
  EXPECT_EQ(ReportsAfterPumping(1), 0u);
  EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(BackUpTest, AnExceptionLoggedOnAnotherThreadIsReportedFromTheMainThread) {
  StartClient();
  Wait(3.5);
  std::thread worker([this] { engine_.log().Exception("worker failed"); });
  // The worker is finished before the first pump, so the report has to be carried over to the main
  // thread's steps.
  worker.join();
  ASSERT_EQ(ReportsAfterPumping(1), 1u);
  EXPECT_EQ(server_.ExceptionReports()[0].text, "worker failed:\n ");

  // Switched off in the build configuration: nothing goes out.
  lockScene_.LogExceptionToServer = false;
  Wait(3.5);
  engine_.log().Exception("not reported");
  EXPECT_EQ(ReportsAfterPumping(2), 1u);
}

TEST_F(BackUpTest, AFailedReportMakesNoOtherReport) {
  StartClient();
  Wait(3.5);
  server_.FailNext("backup/data/exception/log", Failure::Drop);
  engine_.log().Exception("lost");
  ASSERT_TRUE(PumpUntil([&] { return server_.RequestCount() > 0; }));
  // If the failed report were itself reported, the throttle could hide it; moving past the
  // throttle lets such a second request show.
  Wait(3.5);
  Settle();
  EXPECT_EQ(server_.RequestCount(), 1u);
  EXPECT_TRUE(server_.ExceptionReports().empty());
}

TEST_F(BackUpTest, AServerRestartedOnItsFileKeepsCloudSavesAndPlayerNames) {
  // The process id in the name keeps test runs going on at the same time from sharing a database.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("players-" + std::to_string(::getpid()) + ".sqlite");
  auto removeFile = [&] {
    // SQLite may leave -wal and -shm files beside the database. Removing a file that does not
    // exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  };
  removeFile();
  test_support::GameServerSettings settings = test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR);
  settings.databaseFile = file.string();
  // Each server gets a new client built from its own address list. The ASSERT leaves just this
  // lambda, not the test.
  auto pointAt = [&](test_support::GameServer& server) {
    GameClientSettings client = GameClientSettings::Load(engine_.resources());
    ASSERT_TRUE(client.Read(server.AddressesJson(), "loopback"));
    client_ = std::make_unique<GameClient>(std::move(client));
  };
  auto name = [&](const std::string& wanted) {
    Answer answer;
    client().playerClient().UpdateUserInfo(wanted, "VN", "EN", answer.Callback(), false);
    EXPECT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    return answer;
  };
  const std::string profile = CloudJson();
  {
    test_support::GameServer first(settings);
    pointAt(first);
    Answer saved;
    backUp().SaveToCloud(BackUpType::MANUAL, "by hand", saved.Callback(), false);
    ASSERT_TRUE(PumpUntil([&] { return saved.calls > 0; }));
    ASSERT_EQ(saved.code, 200);
    ASSERT_EQ(name("Mai").code, 200);
    // The client goes before the server it points at, which is destroyed at the end of this block.
    client_.reset();
  }
  {
    test_support::GameServer second(settings);
    pointAt(second);
    // Read straight from the second server before the download, so a loss in the file can be told
    // from a fault in loading.
    EXPECT_EQ(second.SavedProfile(1, "player-token-0001"), profile);
    const Answer loaded = Load();
    EXPECT_EQ(loaded.code, 200);
    EXPECT_EQ(loaded.text, profile);
    // The name is still held: its owner keeps it, another login is refused it.
    EXPECT_EQ(name("Mai").code, 200);
    SignIn(1, "player-token-0002");
    const Answer taken = name("Mai");
    EXPECT_EQ(taken.code, 400);
    EXPECT_EQ(taken.text, "This name is already taken.");
    // And the other login's own save is not the first one's.
    EXPECT_EQ(Load().text, "");
    client_.reset();
  }
  removeFile();
}
