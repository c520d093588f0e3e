// The three replies the client reads itself (region and clock, version check)
// and the player-info requests.
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "game/config/names/GameConstants.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/RegionHttpClient.h"
#include "net/GameServerFixture.h"

namespace {

using test_support::Failure;
using test_support::FailureOptions;

// Checks how replies about region, version and player change the game's state as well as what the
// caller hears. Region requests go through the client and move TimeManager's clock; version checks
// go through DataService, which keeps the code in memory and in the preferences; name and language
// changes go through PlayerService. Since these are global objects, a test that runs several cases
// must undo what the previous case left behind. The time below lies far from the device clock, so
// a sync is easy to tell.
constexpr std::int64_t kServerTime = 1893456000000;  // 2030-01-01

class RegionVersionPlayerTest : public GameServerFixture {
 protected:
  struct RegionAnswer {
    int calls = 0;
    bool success = false;
    std::string country;
  };
  RegionAnswer AskRegion() {
    RegionAnswer answer;
    client().regionHttpClient().GetRegion([&](bool ok, const std::string& code) {
      ++answer.calls;
      answer.success = ok;
      answer.country = code;
    });
    EXPECT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
    return answer;
  }
  std::int64_t ClockMs() { return TimeManager::ToMiliseconds(TimeManager::Instance().Now()); }

  // The record is copied into a static so that the result can be used after the callback has
  // returned; the next Verify overwrites it. A null result means either a null record or no answer
  // at all, and `answered` tells the two apart.
  const ParseVerifyGameVersion* Verify(bool& answered) {
    static ParseVerifyGameVersion copy;
    const ParseVerifyGameVersion* result = nullptr;
    answered = false;
    DataService::Instance().VerifyTournamentVersion(
        [&](const ParseVerifyGameVersion* record) {
          answered = true;
          if (record) copy = *record, result = &copy;
        },
        false);
    EXPECT_TRUE(PumpUntil([&] { return answered; }));
    return result;
  }
};

}  // namespace

TEST_F(RegionVersionPlayerTest, AGoodRegionReplySyncsTheClockAndGivesTheCountry) {
  StartClient();
  server_.SetClock(kServerTime);
  server_.SetCountry("de", "Germany");
  const RegionAnswer answer = AskRegion();
  EXPECT_TRUE(answer.success);
  EXPECT_EQ(answer.country, "de");
  EXPECT_TRUE(TimeManager::Instance().IsSyncedTimeWithServer);
  // The tolerance of 5000 ms covers the time the clock moves on while the reply travels and frames
  // run.
  EXPECT_NEAR(static_cast<double>(ClockMs()), static_cast<double>(kServerTime), 5000.0);

  // The foundation's hook answers through the same request.
  std::optional<bool> hooked;
  ServiceHooks::regionClient->RequestRegion([&](bool ok) { hooked = ok; });
  ASSERT_TRUE(PumpUntil([&] { return hooked.has_value(); }));
  EXPECT_TRUE(*hooked);
}

TEST_F(RegionVersionPlayerTest, AnyBadRegionReplyFallsBackToTheDeviceClockAndUs) {
  struct Case {
    const char* name;
    std::function<void(test_support::GameServer&)> spoil;
  };
  // In the plain text, key 0 is the time and key 1 the country code. The time must be a number and
  // plausible: the right value in quotes fails, and so does 12. Several of these replies name a
  // valid country, yet the result is "us", so a reply with a bad time is dropped as a whole.
  const Case cases[] = {
      {"bad digest", [](auto& s) { s.SetRegionDigestCorrupt(true); }},
      {"empty body", [](auto& s) { s.FailNext("region", Failure::EmptyBody); }},
      {"server error", [](auto& s) { s.FailNext("region", Failure::Status, {.status = 500, .body = "{}"}); }},
      {"dropped", [](auto& s) { s.FailNext("region", Failure::Drop); }},
      {"not JSON inside", [](auto& s) { s.SetRegionPlainText("time=now"); }},
      {"no time", [](auto& s) { s.SetRegionPlainText(R"({"1":"de","2":"Germany"})"); }},
      {"time as text", [](auto& s) { s.SetRegionPlainText(R"({"0":"1893456000000","1":"de"})"); }},
      {"implausible time", [](auto& s) { s.SetRegionPlainText(R"({"0":12,"1":"de","2":"Germany"})"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetClock();
    StartClient();
    server_.SetClock(kServerTime);
    // These two lines undo the spoiling of the case before, so they must run ahead of c.spoil.
    server_.SetRegionDigestCorrupt(false);
    server_.SetRegionPlainText(std::nullopt);
    c.spoil(server_);
    const RegionAnswer answer = AskRegion();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.country, "us");
    EXPECT_FALSE(TimeManager::Instance().IsSyncedTimeWithServer);
    // A clock still on device time lies more than a day (86400000 ms) before the server's, so a
    // sync by mistake would fail here.
    EXPECT_LT(ClockMs(), kServerTime - 86400000);
  }
}

TEST_F(RegionVersionPlayerTest, ACountryThatIsNotTwoLettersIsIgnored) {
  StartClient();
  // The reply still counts as a success because its time is good; only the country is left empty,
  // not replaced by "us". "1a" has the right length but holds a digit.
  for (const char* country : {"usa", "", "1a"}) {
    SCOPED_TRACE(country);
    server_.SetCountry(country, "Somewhere");
    const RegionAnswer answer = AskRegion();
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.country, "");
  }
}

TEST_F(RegionVersionPlayerTest, VersionCodesAreStoredForTheRunAndAcrossRuns) {
  StartClient();
  struct Case {
    int shouldBelow;
    int forceBelow;
    VerifyResponseCode code;
    bool playable;
  };
  // The running version lies below 150, as the last row shows. Minimums of 0 ask for nothing, 200
  // alone suggests an update, and with 200 and 150 both unmet the forced update wins. Only that
  // one stops play.
  const Case cases[] = {{0, 0, VerifyResponseCode::Normal, true},
                        {200, 0, VerifyResponseCode::ShouldUpdate, true},
                        {200, 150, VerifyResponseCode::ForceUpdate, false}};
  for (const Case& c : cases) {
    server_.SetMinimumVersions(c.shouldBelow, c.forceBelow);
    bool answered = false;
    const ParseVerifyGameVersion* record = Verify(answered);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->code, c.code);
    EXPECT_EQ(DataService::Instance().GameVerifyResponseCode(), c.code);
    EXPECT_EQ(prefs_.GetInt("verify_client_code", -1), static_cast<int>(c.code));
    EXPECT_EQ(DataService::Instance().CheckVerifySuccess(), c.playable);
  }
}

TEST_F(RegionVersionPlayerTest, AnUnreadableVersionReplyStillAnswersAndKeepsTheCode) {
  StartClient();
  // Stores ShouldUpdate first, so that a bad reply which reset the code to Normal would be
  // noticed.
  server_.SetMinimumVersions(200, 0);
  bool answered = false;
  ASSERT_NE(Verify(answered), nullptr);
  // In turn: JSON cut off, a code of the wrong type, a number that is no known code, and a server
  // error.
  const FailureOptions unreadable[] = {{.status = 200, .body = R"({"code": 1, "data": {"mess)"},
                                       {.status = 200, .body = R"({"code":"one"})"},
                                       {.status = 200, .body = R"({"code":9})"},
                                       {.status = 500, .body = ""}};
  for (const FailureOptions& reply : unreadable) {
    SCOPED_TRACE(reply.body);
    server_.FailNext("version", Failure::Status, reply);
    EXPECT_EQ(Verify(answered), nullptr);
    EXPECT_TRUE(answered);
    EXPECT_EQ(DataService::Instance().GameVerifyResponseCode(), VerifyResponseCode::ShouldUpdate);
  }
}

TEST_F(RegionVersionPlayerTest, CheckVerifyVersionAsksOnceThenAnswersAtOnce) {
  StartClient();
  server_.SetMinimumVersions(200, 150);
  std::optional<bool> first;
  DataService::Instance().CheckVerifyVersion([&](bool ok) { first = ok; });
  ASSERT_TRUE(PumpUntil([&] { return first.has_value(); }));
  EXPECT_FALSE(*first);
  EXPECT_EQ(notices_.texts.size(), 1u);

  server_.ClearRequests();
  std::optional<bool> second;
  DataService::Instance().CheckVerifyVersion([&](bool ok) { second = ok; });
  // No frame has run since the call, so the answer must have come from inside it, out of the
  // stored result.
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(*second);
  EXPECT_EQ(notices_.texts.size(), 1u);
  Settle();
  EXPECT_EQ(server_.RequestCount(), 0u);

  // A reply that never arrives still answers, with the connection notice.
  DataService::Reset();
  server_.FailNext("version", Failure::Drop);
  std::optional<bool> dropped;
  DataService::Instance().CheckVerifyVersion([&](bool ok) { dropped = ok; });
  ASSERT_TRUE(PumpUntil([&] { return dropped.has_value(); }));
  EXPECT_FALSE(*dropped);
  // One more than before: the first notice is still in the list.
  EXPECT_EQ(notices_.texts.size(), 2u);
}

TEST_F(RegionVersionPlayerTest, ATakenNameIsRefusedWith400) {
  StartClient();
  server_.SetPlayerName("someone-else", "Mai");
  std::optional<int> code;
  PlayerService::Instance().UpdateUserInfo("Mai", "VN", "EN", [&](int c) { code = c; }, false);
  ASSERT_TRUE(PumpUntil([&] { return code.has_value(); }));
  EXPECT_EQ(*code, 400);

  Answer answer;
  // The service above passes on only the status; the client also gives the text, found through
  // code 1029 in the message table.
  client().playerClient().UpdateUserInfo("Mai", "VN", "EN", answer.Callback(), false);
  ASSERT_TRUE(PumpUntil([&] { return answer.calls > 0; }));
  EXPECT_EQ(answer.text, "This name is already taken.");
}

TEST_F(RegionVersionPlayerTest, ALanguageChangeSendsOnlyANewTwoLetterCode) {
  StartClient();
  struct Case {
    const char* code;
    bool sent;
  };
  // "en" is already the profile's language, and the next two are not two letters long. "VI" comes
  // last because it changes the language the others are compared with.
  const Case cases[] = {{"en", false}, {"eng", false}, {"", false}, {"VI", true}};
  ASSERT_FALSE(prefs_.Has(PlayerPrefsConstants::USER_INFO));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    server_.ClearRequests();
    PlayerService::Instance().UpdateUserInfoFromLanguage(c.code, false);
    Settle();
    ASSERT_EQ(server_.RequestCount(), c.sent ? 1u : 0u);
    if (c.sent) {
      // The third form field carries the language in lower case, while the profile keeps "VI" as
      // given.
      EXPECT_EQ(server_.Requests()[0].Form().at(2).second, "vi");
    }
  }
  EXPECT_EQ(User().language, "VI");
  EXPECT_TRUE(prefs_.Has(PlayerPrefsConstants::USER_INFO));

  // Without a token even a new, well-formed code sends nothing.
  User().token_id.clear();
  server_.ClearRequests();
  PlayerService::Instance().UpdateUserInfoFromLanguage("fr", false);
  Settle();
  EXPECT_EQ(server_.RequestCount(), 0u);
}
