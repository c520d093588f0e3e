// The tournament's records, season clock and reply handling, on the fixed
// device clock and a profile in memory; no server is reached.
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/RandomUtils.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/UserInfo.h"
#include "game/social/tournament/records/TournamentRecords.h"
#include "game/social/tournament/service/TournamentReplies.h"
#include "game/social/tournament/service/TournamentService.h"

namespace {

using Tournament::GamePlayData;
using Tournament::TournamentConfig;
using Tournament::TournamentService;

// The worked example: start 1000, duration 600, maintenance 60.
constexpr const char* kConfig =
    R"({"0":7,"1":{"0":600,"1":60,"2":4,"3":{"0":[{"0":0,"1":0,"2":10}]},"4":1000},)"
    R"("2":{"2":5,"3":0},"3":{"0":5,"2":20},"6":1200,"7":{"0":10,"1":{"0":10,"5":25}}})";

// Starts from a reset service and an empty profile at second 1200, the same time the worked
// example carries as the server's, so reading that example gives an offset of 0.
class TournamentServiceTest : public ProfileTest {
 protected:
  TournamentServiceTest() {
    TournamentService::Reset();
    Load();
    At(1200);
  }
  ~TournamentServiceTest() override { TournamentService::Reset(); }

  // The game clock at `seconds` (synced there).
  void At(std::int64_t seconds) {
    // The clock counts milliseconds. Syncing after the change is what makes the game clock take
    // the new time.
    clock_.ms = seconds * 1000;
    SyncClock(true);
  }
  static TournamentService& Service() { return TournamentService::Instance(); }
  // A text that can't be read fails the test here but yields an empty configuration, so the caller
  // never dereferences an empty optional.
  static TournamentConfig Config(std::string_view text = kConfig) {
    std::string error;
    std::optional<TournamentConfig> config = Tournament::ReadConfig(text, error);
    EXPECT_TRUE(config) << error;
    return config.value_or(TournamentConfig{});
  }
  // The reply's callback as (status, canOpen); (-1, false) when it was not called.
  std::pair<int, bool> Reply(const std::optional<std::string>& text, int status) {
    // The starting pair can't come from a real reply, so a callback that is never called shows up
    // as a mismatch.
    std::pair<int, bool> got{-1, false};
    Service().HandleConfigReply(text, status, [&](int s, bool open) { got = {s, open}; });
    return got;
  }
};

TEST_F(TournamentServiceTest, TheSeasonClockFollowsTheWorkedExample) {
  const TournamentConfig config = Config();
  Service().SetConfig(&config);
  struct Case {
    std::int64_t time;
    int season;
    std::int64_t end;
  };
  // A season cycle is 600 + 60 = 660 seconds, and season n ends its play at 1000 + 660n - 60. At
  // 1659 the time since the start is 659, still season 1; at 1660 it is a full cycle, so season 2
  // begins and ends at 2260. The start second itself is still season 0, whose end works out as
  // 940.
  for (const Case& c : {Case{1000, 0, 940}, Case{1001, 1, 1600}, Case{1600, 1, 1600}, Case{1659, 1, 1600},
                        Case{1660, 2, 2260}, Case{2320, 3, 2920}}) {
    At(c.time);
    EXPECT_EQ(Service().GetCurrentSeason(), c.season) << c.time;
    EXPECT_EQ(Service().GetTimeEndCurrentSeason(), c.end) << c.time;
  }
  // Maintenance on the plain clock, after season 1's play.
  At(1200);
  // The loop above left the clock at 2320, in season 3. Setting the configuration again at 1200
  // stores season 1's end, which the maintenance check needs.
  Service().SetConfig(&config);
  ASSERT_EQ(Service().Data().SeasonEndTime(), 1600);
  // Maintenance excludes both edges: play still counts at 1600, and 1660 already belongs to the
  // next season.
  for (const auto& [time, inside] : std::vector<std::pair<std::int64_t, bool>>{
           {1599, false}, {1600, false}, {1601, true}, {1659, true}, {1660, false}}) {
    At(time);
    EXPECT_EQ(Service().CheckDuringMaintenance(), inside) << time;
  }
}

TEST_F(TournamentServiceTest, TheOffsetLabelsAndAnUnusableSeasonLength) {
  EXPECT_TRUE(Service().CheckDuringMaintenance()) << "no configuration counts as maintenance";
  const TournamentConfig config = Config();
  Service().SetConfig(&config);
  Service().SetDeltaCurrentTime(1500);  // the server says 1500 while the device says 1200
  // The offset is server time minus device time, 1500 - 1200 = 300, and it moves the tournament
  // clock without touching the device's.
  EXPECT_EQ(Service().DeltaWithServer(), 300);
  Service().SetDeltaCurrentTime(0);
  EXPECT_EQ(Service().DeltaWithServer(), 300) << "0 keeps the offset";
  EXPECT_EQ(Service().GetCurrentSeason(), 1);
  // Labels repeat from 1 to 4: season 5 is labelled 1 again and season 8 is 4. Season 0, before
  // the start, takes 4 as the one preceding 1.
  for (const auto& [season, label] : std::vector<std::pair<int, int>>{{0, 4}, {1, 1}, {4, 4}, {5, 1}, {8, 4}, {9, 1}})
    EXPECT_EQ(TournamentService::SeasonLabel(season), label) << season;
  // Play and maintenance of 0: no season can be counted; the configuration is not usable.
  TournamentConfig flat = Config();
  // With both lengths 0 the cycle is 0 seconds long, which can't divide the elapsed time. The
  // configuration must then be given version 0, and both season queries answer 0.
  flat.season->duration = 0;
  flat.season->maintenance_duration = 0;
  Service().SetConfig(&flat);
  EXPECT_EQ(Service().Data().DataVersion(), 0);
  EXPECT_EQ(Service().GetCurrentSeason(), 0);
  EXPECT_EQ(Service().GetTimeEndCurrentSeason(), 0);
  // Lengths near the 32-bit edge: the season end is taken in 64 bits.
  TournamentConfig wide = Config();
  // Each length fits in a signed 32-bit number, but their sum of 4000000000 does not. The time
  // since the start is 4000000100, one full cycle and 100 seconds, hence season 2, ending at
  // 6000000100.
  wide.season->tournament_start = 100;
  wide.season->duration = 2000000000;
  wide.season->maintenance_duration = 2000000000;
  // Set before the configuration, so that the season is worked out at the new time.
  Service().SetDeltaCurrentTime(4000000200);  // tournament time just into season 2
  Service().SetConfig(&wide);
  EXPECT_EQ(Service().GetCurrentSeason(), 2);
  EXPECT_EQ(Service().GetTimeEndCurrentSeason(), 100 + 2 * 4000000000LL - 2000000000LL);
  EXPECT_EQ(Service().Data().DataVersion(), 7);
}

TEST_F(TournamentServiceTest, EveryConfigurationReplyForm) {
  const std::string cached = Config().ToJsonText();
  TournamentConfig noStart = Config();
  noStart.season->tournament_start = 0;
  struct Case {
    const char* name;
    bool cache;
    std::optional<std::string> text;
    int status;
    std::pair<int, bool> answer;
    int version;
    std::int64_t delta;
  };
  // The status is handed back as it came, so a 200 alone does not mean the tournament can open;
  // the second half of the answer decides. A bare number is the server's time, with blanks around
  // it allowed: 1500 gives an offset of 300 in either case, but opens the tournament only when a
  // cached configuration is there to use. A version of 0 marks a failed reply.
  const std::vector<Case> cases = {
      {"a refusal", true, std::string("{}"), 500, {500, false}, 0, 0},
      {"no text: the cached copy, still a failure", true, std::nullopt, 200, {200, false}, 0, 0},
      {"an empty text: the offset again", false, std::string(), 200, {200, false}, 0, 0},
      {"the whole configuration", false, std::string(kConfig), 200, {200, true}, 7, 0},
      {"the bare time with a cached copy", true, std::string(" 1500 "), 200, {200, true}, 7, 300},
      {"the bare time without one", false, std::string("1500"), 200, {200, false}, 0, 300},
      {"no start", false, noStart.ToJsonText(), 200, {200, false}, 0, 0},
      {"unreadable", true, std::string("{\"0\":"), 200, {200, false}, 0, 0},
      {"a negative length", false, std::string(R"({"0":1,"1":{"0":-600,"1":60,"4":1000},"6":1200})"), 200,
       {200, false}, 0, 0},
  };
  for (const Case& c : cases) {
    // Resetting the service does not clear the preferences, so the cached copy is deleted as well.
    // Without that, the configuration stored by an earlier case would turn the bare time without a
    // copy into a success.
    TournamentService::Reset();
    PlayerPrefs::DeleteKey(PlayerPrefsConstants::TOURNAMENT_CONFIG_DATA);
    if (c.cache) PlayerPrefs::SetString(PlayerPrefsConstants::TOURNAMENT_CONFIG_DATA, cached);
    EXPECT_EQ(Reply(c.text, c.status), c.answer) << c.name;
    EXPECT_EQ(Service().Data().DataVersion(), c.version) << c.name;
    EXPECT_EQ(Service().DeltaWithServer(), c.delta) << c.name;
    // A failure saves the state with version 0; the stored text never carries it.
    EXPECT_FALSE(PlayerPrefs::GetString(PlayerPrefsConstants::TOURNAMENT_USER_DATA).empty()) << c.name;
  }
  EXPECT_TRUE(Logged("[TOURNAMENT] Get config fail: "));
  // No start: cached although it fails.
  TournamentService::Reset();
  // The preferences must hold the start of 0 even though the answer was a refusal, so a cached
  // text is not proof of an open tournament.
  Reply(noStart.ToJsonText(), 200);
  EXPECT_NE(PlayerPrefs::GetString(PlayerPrefsConstants::TOURNAMENT_CONFIG_DATA).find("\"4\":0"), std::string::npos);
}

TEST_F(TournamentServiceTest, TheSavedStateTheResultRecordAndTheMap) {
  PlayerPrefs::SetString(PlayerPrefsConstants::TOURNAMENT_USER_DATA, R"({"s":1600,"g":true,"r":3,"b":152.0})");
  // A version of 9 is put in first so that the 0 after loading shows it was cleared and not just
  // left at its default.
  Service().Data().SetDataVersion(9);
  Service().LoadData();
  EXPECT_EQ(Service().Data().SeasonEndTime(), 1600);
  EXPECT_EQ(Service().Data().RankCurrent(), 3);
  EXPECT_EQ(Service().Data().BestScore(), 152.0f);
  EXPECT_EQ(Service().Data().DataVersion(), 0);
  EXPECT_FALSE(Service().Data().CanReceive()) << "the flag is the server's to tell";
  // A text where the season end should be a number makes the whole state unreadable, and the 1600
  // loaded before must not survive.
  PlayerPrefs::SetString(PlayerPrefsConstants::TOURNAMENT_USER_DATA, R"({"s":"later"})");
  Service().LoadData();
  EXPECT_EQ(Service().Data().SeasonEndTime(), 0) << "an unreadable state starts afresh";
  EXPECT_TRUE(Logged("[Tournament] Saved state unreadable"));

  GamePlayData record;
  EXPECT_EQ(record.ToJsonText(), R"({"1":0,"2":0,"3":0,"4":{},"5":0,"6":[]})");
  // The limits sit in the setters: a season below 1 becomes 1 and a negative wave becomes 0, while
  // a record nobody has filled keeps its zeros.
  record.SetSeason(0);
  record.SetWave(-3);
  EXPECT_EQ(record.season, 1);
  EXPECT_EQ(record.wave, 0);

  // Two maps make 0 and 1 the valid ids. An id equal to the count falls back to 0, as does a
  // configuration without its player part.
  Data::BaseData::Instance().configData.TournamentMaxNumberMap = 2;
  TournamentConfig config = Config();
  EXPECT_EQ(config.GetMapId(), 0);
  config.player->map_to_play = 1;
  EXPECT_EQ(config.GetMapId(), 1);
  config.player->map_to_play = 2;
  EXPECT_EQ(config.GetMapId(), 0) << "at the map count";
  config.player.reset();
  EXPECT_EQ(config.GetMapId(), 0);
  // A configuration holding nothing but rewards must still be read. The reward keys 0, 1 and 2 are
  // id, type and quantity, giving 2, 1 and 3.
  const TournamentConfig power = Config(R"({"1":{"3":{"1":[{"0":2,"1":1,"2":3}]}}})");
  const auto& reward = power.season->rewards.at(1).front();
  EXPECT_EQ(std::tie(reward.id, reward.type, reward.quantity), std::make_tuple(2, 1, 3));
}

TEST_F(TournamentServiceTest, PlayerRecordRepliesByStatus) {
  Data::UserInfo& info = User().UserInfoData();
  struct Case {
    const char* name;
    std::string local;
    std::string text;
    int status;
    int answer;
    std::string nameAfter;
    bool otherAccount;
  };
  // A name is adopted when the local one is empty and the server's is long enough. Length is
  // counted in characters: the Cyrillic name has 20 of them but takes 38 bytes in UTF-8, so a byte
  // count would treat it as much longer. A text that can't be read is logged and still answered
  // with its status.
  const std::vector<Case> cases = {
      {"adopts the server's name", "", R"({"1":"Linh Pham","2":"de","5":4,"7":true,"8":2})", 200, 200, "Linh Pham", false},
      {"a name of 3 characters is not adopted", "", R"({"1":"Abc","7":true})", 200, 200, "", false},
      {"20 characters in Cyrillic are", "", R"({"1":"Дмитрий Алексеевич П","7":true})", 200, 200,
       "Дмитрий Алексеевич П", false},
      {"unreadable: logged, answered", "Mai", "{\"1\":", 200, 200, "Mai", false},
      {"another account", "Mai", "", 404, 404, "Mai", true},
      {"refused login", "Mai", "", 401, 401, "Mai", false},
  };
  for (const Case& c : cases) {
    info.name = c.local;
    // The flag starts on for the replies with status 200, so those cases prove it gets cleared,
    // and off for the others, so the 404 has to raise it and the 401 has to leave it alone.
    info.SetUserLoginOtherAccount(!c.otherAccount && c.status == 200);
    int answer = -1;
    Service().HandlePlayerRankingReply(c.text, c.status, [&](int s) { answer = s; }, false);
    EXPECT_EQ(answer, c.answer) << c.name;
    EXPECT_EQ(info.name, c.nameAfter) << c.name;
    EXPECT_EQ(info.UserLoginOtherAccount, c.otherAccount) << c.name;
    // Just the first case carries this energy value, so the fields that come with it are checked
    // there and not after the shorter replies.
    if (c.text.find("\"5\":4") != std::string::npos) {
      EXPECT_EQ(Service().Data().Energy, 4);
      EXPECT_EQ(info.country, "de");
      EXPECT_EQ(PlayerPrefs::GetInt(Tournament::TournamentKeys::kPlayerVipCurrent), 2);
    }
  }
  // The first reply stored 2; the later ones without that field put it back to 0, so an old level
  // does not outlive a reply that omits it.
  EXPECT_EQ(PlayerPrefs::GetInt(Tournament::TournamentKeys::kPlayerVipCurrent), 0);
  EXPECT_TRUE(Logged("[Tournament] Get player ranking parse json error: "));
  // 400 and 403 without a name: the reply's own status.
  info.name.clear();
  int answer = -1;
  Service().HandlePlayerRankingReply("", 403, [&](int s) { answer = s; }, false);
  EXPECT_EQ(answer, 403);
}

TEST_F(TournamentServiceTest, AClaimReplyIsCheckedWholeBeforeItPays) {
  const std::vector<int> asked = {3, 4};
  struct Case {
    const char* name;
    const char* text;
    bool readable;
  };
  // One bad entry makes the whole reply unreadable, so a caller never gets part of a reward list.
  // An empty map is readable and pays nothing, while a well-formed reward under id 5 is refused
  // because the request named 3 and 4.
  const std::vector<Case> cases = {
      {"gems and a power item", R"({"3":[{"0":0,"1":0,"2":20}],"4":[{"0":2,"1":1,"2":1}]})", true},
      {"crystal, rune key, special item, energy", R"({"3":[{"0":0,"1":9,"2":5},{"0":0,"1":17,"2":1},{"0":1,"1":18,"2":1},{"0":0,"1":13,"2":2}]})", true},
      {"nothing", "{}", true},
      {"an id not asked for", R"({"5":[{"0":0,"1":0,"2":20}]})", false},
      {"a hero", R"({"3":[{"0":4,"1":7,"2":1}]})", false},
      {"quantity 0", R"({"3":[{"0":0,"1":0,"2":0}]})", false},
      {"quantity past the bound", R"({"3":[{"0":0,"1":0,"2":100001}]})", false},
      {"a negative id", R"({"3":[{"0":-1,"1":0,"2":1}]})", false},
      {"not a map", "[1,2]", false},
      {"cut", R"({"3":[{"0":0)", false},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Tournament::ReadClaimedRewards(c.text, asked, error).has_value(), c.readable) << c.name << ": " << error;
  }
  std::string error;
  // One byte over the limit. Reward ids must also be non-negative, so one bad id refuses the list
  // along with its good one.
  EXPECT_FALSE(Tournament::ReadRewardIds(std::string(Tournament::kMaxReplyBytes + 1, ' '), error));
  EXPECT_FALSE(Tournament::ReadRewardIds("[1,-2]", error));
  EXPECT_EQ(Tournament::ReadRewardIds("[1,2]", error).value(), (std::vector<int>{1, 2}));
}

TEST_F(TournamentServiceTest, TheEstimatedPlaceBelowTheShownRows) {
  using Tournament::TournamentPlayerData;
  // A player without points gets this fixed number, not a random one; the screen hides the own row
  // for it.
  EXPECT_EQ(TournamentPlayerData::GetFakeOrder(0, 500, 50), 9999999999LL);
  // Twenty seeds sample the random spread. The arguments are the player's score, the last shown
  // score and the number of rows; a gap of 400 and 50 rows must land from 475 to 495, below the
  // rows on screen.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    RandomUtils::Seed(seed);
    const std::int64_t place = TournamentPlayerData::GetFakeOrder(100, 500, 50);
    EXPECT_GE(place, 475);
    EXPECT_LE(place, 495);
  }
  // A player above the last row gives a negative gap of 400, so the result can fall below zero and
  // is exact without seeding.
  EXPECT_EQ(TournamentPlayerData::GetFakeOrder(500, 100, 10), -385) << "no spread when the player is above";
}

}  // namespace
