#include <fstream>
#include <sstream>

#include "PlatformFixture.h"
#include "engine/platform/AdClients.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/platform/StandInSettings.h"

namespace engine {
namespace {

// Returns the whole file as one string. A missing file and an empty one both give an empty string,
// so a comparison with expected text fails in either case.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(PlatformFixture, AnswersComeOnlyFromPumpAfterTheirDelay) {
  std::vector<int> order;
  // Posted first but due last: the pumps add 0, 0.5 and 0.5 seconds, so its 1.0 second delay is
  // only reached by the third one.
  answers.Post(1.0, [&] { order.push_back(2); });
  answers.Post(0, [&] {
    order.push_back(1);
    answers.Post(0, [&] { order.push_back(3); });  // posted while pumping: next pump
  });
  EXPECT_TRUE(order.empty());
  answers.Pump(0);
  EXPECT_EQ(order, (std::vector<int>{1}));
  answers.Pump(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  answers.Pump(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST_F(PlatformFixture, SettingsFileOfTheGameReadsAndUnknownWordsKeepDefaults) {
  StandInSettings shipped = StandInSettings::FromFile(std::string(TD_DATA_DIR) + "/config/platform-standins.json", log);
  // This has to come before the broken text is parsed below, because that logs "Cannot read" and
  // the log lines are never cleared within a test.
  EXPECT_FALSE(Logged("Cannot read"));
  EXPECT_FALSE(shipped.gamesService.achievementIds.empty());

  // Valid JSON, but a number stands where the section's object belongs. The problem is logged
  // under the given name "test" and signIn keeps its default.
  StandInSettings broken = StandInSettings::FromText("{\"gamesService\": 3}", "test", log);
  EXPECT_TRUE(Logged("Cannot read test"));
  EXPECT_EQ(broken.gamesService.signIn, "success");

  GamesServiceSettings odd;
  odd.signIn = "maybe";
  LocalGamesService games(log, answers, folder / "games.json", odd, "phone");
  EXPECT_EQ(games.signInAnswer, LocalGamesService::SignIn::Success);
  EXPECT_TRUE(Logged("Unknown answer \"maybe\""));
}

TEST_F(PlatformFixture, GamesServiceSignInAnswersAsScripted) {
  // For each scripted sign-in: how many times the callback must run and whether the player ends up
  // signed in. Never expects no callback at all, not a callback with false.
  struct Case { LocalGamesService::SignIn script; int answers; bool signedIn; };
  const Case cases[] = {
      {LocalGamesService::SignIn::Success, 1, true},
      {LocalGamesService::SignIn::Failure, 1, false},
      {LocalGamesService::SignIn::Cancel, 1, false},
      {LocalGamesService::SignIn::Never, 0, false},
  };
  for (const Case& c : cases) {
    // Each case opens a new service on the same games.json. The Success case runs first, so the
    // later ones also show that a signed-in state does not carry over to the next service.
    LocalGamesService games(log, answers, folder / "games.json", {}, "phone");
    games.signInAnswer = c.script;
    std::vector<bool> got;
    games.Authenticate([&](bool ok) { got.push_back(ok); });
    EXPECT_TRUE(got.empty()) << "never inside the call";
    answers.PumpAll();
    ASSERT_EQ(static_cast<int>(got.size()), c.answers);
    // got is empty in the Never case, so its first element may only be read when an answer was
    // expected.
    if (c.answers == 1) {
      EXPECT_EQ(got[0], c.signedIn);
    }
    EXPECT_EQ(games.IsSignedIn(), c.signedIn);
  }
}

TEST_F(PlatformFixture, GamesServiceKeepsItsPlayerAndAchievementsInItsFile) {
  GamesServiceSettings settings;
  settings.mail = "player@example.com";
  settings.achievementIds = {"a", "b"};
  std::string firstId;
  {
    LocalGamesService games(log, answers, folder / "games.json", settings, "phone");
    // The id is taken in the inner scope so that it can be compared after this service is
    // destroyed and another has opened the same file.
    firstId = games.LocalPlayer().id;
    EXPECT_EQ(games.LocalPlayer().name, "phone");
    EXPECT_EQ(games.LocalPlayer().mail, "") << "mail only after a sign-in that asked for it";
    games.Initialize(true, false);
    games.Authenticate(nullptr);
    answers.PumpAll();
    EXPECT_EQ(games.LocalPlayer().mail, "player@example.com");
    // From a fresh file, adding 30 leaves "a" at 30 percent and not completed, while reporting 100
    // completes "b". Both callbacks are null, which the service has to accept.
    games.IncrementAchievement("a", 30, nullptr);
    games.ReportProgress("b", 100, nullptr);
    answers.PumpAll();
  }
  // The different name "other" makes this a new service in all but its file, so the matching id
  // and progress must have come from games.json. Achievements are in the order of the ids in the
  // settings: "a" at 0, "b" at 1.
  LocalGamesService again(log, answers, folder / "games.json", settings, "other");
  EXPECT_EQ(again.LocalPlayer().id, firstId);
  ASSERT_EQ(again.achievements().size(), 2u);
  EXPECT_EQ(again.achievements()[0].percentCompleted, 30);
  EXPECT_FALSE(again.achievements()[0].completed);
  EXPECT_TRUE(again.achievements()[1].completed);
  EXPECT_FALSE(again.achievements()[1].lastReportedDate.empty());
}

TEST_F(PlatformFixture, BrokenStandInFileIsKeptAsideAndStartedFresh) {
  { std::ofstream(folder / "games.json") << "{not json"; }
  GamesServiceSettings settings;
  settings.achievementIds = {"a"};
  LocalGamesService games(log, answers, folder / "games.json", settings, "phone");
  // The unreadable text must survive unchanged under the .broken name, while the service goes on
  // with a new player id and the one achievement from the settings.
  EXPECT_TRUE(Logged("games.json does not parse"));
  EXPECT_EQ(ReadAll(folder / "games.json.broken"), "{not json");
  EXPECT_EQ(games.achievements().size(), 1u);
  EXPECT_FALSE(games.LocalPlayer().id.empty());
}

TEST_F(PlatformFixture, GamesServiceRefusesReportsWhileSignedOutOrScriptedToFail) {
  GamesServiceSettings settings;
  settings.achievementIds = {"a"};
  LocalGamesService games(log, answers, folder / "games.json", settings, "phone");
  std::vector<bool> got;
  // Sent before signing in, so it is refused, and the refusal still reaches the callback through
  // the queue.
  games.IncrementAchievement("a", 5, [&](bool ok) { got.push_back(ok); });
  games.Authenticate(nullptr);
  answers.PumpAll();
  games.reportSucceeds = false;
  games.IncrementAchievement("a", 5, [&](bool ok) { got.push_back(ok); });
  // Set back before the queue is pumped, yet the report above still answers false: the scripted
  // outcome is fixed when the call is made, not when its answer is delivered.
  games.reportSucceeds = true;
  games.IncrementAchievement("unknown", 5, [&](bool ok) { got.push_back(ok); });
  games.IncrementAchievement("a", 5, [&](bool ok) { got.push_back(ok); });
  answers.PumpAll();
  EXPECT_EQ(got, (std::vector<bool>{false, false, false, true}));
  // Three of the four reports were refused, so just the last one counts: progress is 5, not 10 or
  // 15.
  EXPECT_EQ(games.achievements()[0].percentCompleted, 5);
}

TEST_F(PlatformFixture, SocialNetworkLoginDialogsAndTokens) {
  LocalSocialNetwork social(log, answers, {});
  social.Init(nullptr);
  answers.PumpAll();
  EXPECT_TRUE(social.IsInitialized());

  social.loginAnswer = LocalSocialNetwork::Login::Cancel;
  // Stays empty until the callback runs, which lets the check below tell a cancelled login from
  // one that never answered.
  std::optional<LoginAnswer> login;
  social.LogInWithReadPermissions({"public_profile"}, [&](const LoginAnswer& a) { login = a; });
  answers.PumpAll();
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->cancelled);
  EXPECT_FALSE(social.IsLoggedIn());

  social.loginAnswer = LocalSocialNetwork::Login::Success;
  social.LogInWithReadPermissions({"public_profile"}, nullptr);
  answers.PumpAll();
  ASSERT_TRUE(social.CurrentAccessToken());
  EXPECT_EQ(social.CurrentAccessToken()->userId, "100000000000001");
  // The token carries exactly the permissions that were asked for.
  EXPECT_EQ(social.CurrentAccessToken()->permissions, (std::vector<std::string>{"public_profile"}));

  // Expected outcome of each scripted invite dialog. Empty is an answer that is neither cancelled
  // nor an error and names nobody, so it differs from Cancel just by its flag.
  struct InviteCase { LocalSocialNetwork::Invite script; bool present; bool cancelled; bool hasError; size_t recipients; };
  const InviteCase invites[] = {
      {LocalSocialNetwork::Invite::Recipients, true, false, false, 3},
      {LocalSocialNetwork::Invite::Cancel, true, true, false, 0},
      {LocalSocialNetwork::Invite::Error, true, false, true, 0},
      {LocalSocialNetwork::Invite::Empty, true, false, false, 0},
  };
  social.inviteRecipients = 3;
  for (const InviteCase& c : invites) {
    social.inviteAnswer = c.script;
    std::optional<AppRequestAnswer> got;
    social.AppRequest("m", "t", [&](const std::optional<AppRequestAnswer>& a) { got = a; });
    answers.PumpAll();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->cancelled, c.cancelled);
    EXPECT_EQ(!got->error.empty(), c.hasError);
    // An absent recipient list counts as 0, so the cases without recipients pass whether the list
    // is missing or empty.
    EXPECT_EQ(got->recipients ? got->recipients->size() : 0u, c.recipients);
  }
  social.shareAnswer = LocalSocialNetwork::Share::Empty;
  // The Empty script hands the callback an empty optional, so a separate flag is needed to prove
  // that the callback ran at all.
  bool shareAnswered = false;
  social.ShareLink("market://x", "", "", [&](const std::optional<ShareAnswer>& a) {
    shareAnswered = true;
    EXPECT_FALSE(a);
  });
  answers.PumpAll();
  EXPECT_TRUE(shareAnswered);
  social.LogOut();
  // Logging out takes effect at once, without a pump.
  EXPECT_FALSE(social.IsLoggedIn());
}

TEST_F(PlatformFixture, AnalyticsWritesJsonLinesAndFixesDependenciesLater) {
  LocalAnalytics analytics(log, answers, folder / "analytics.jsonl", {});
  analytics.dependencies = LocalAnalytics::Dependencies::Fixable;
  // A fixable dependency is still reported as Missing until FixDependencies has been answered;
  // then the status becomes Available.
  EXPECT_EQ(analytics.CheckDependencies(), DependencyStatus::Missing);
  std::optional<DependencyStatus> fixed;
  analytics.FixDependencies([&](DependencyStatus s) { fixed = s; });
  EXPECT_FALSE(fixed);
  answers.PumpAll();
  EXPECT_EQ(fixed, DependencyStatus::Available);

  analytics.SetUserId("u1");
  // One parameter of each type. 1 << 40 is 1099511627776, too large for 32 bits, so a narrowed
  // integer would show up in the file.
  analytics.LogEvent({"use_gem", {{"gem", 2.5}, {"count", std::int64_t{1} << 40}, {"name", std::string("x")}}});
  // The file is read while analytics is still alive, so each line must have reached it by the time
  // the call returns. Parameters keep the order in which they were given.
  EXPECT_EQ(ReadAll(folder / "analytics.jsonl"),
            "{\"userId\":\"u1\"}\n"
            "{\"event\":\"use_gem\",\"parameters\":[{\"name\":\"gem\",\"type\":\"double\",\"value\":2.5},"
            "{\"name\":\"count\",\"type\":\"long\",\"value\":1099511627776},"
            "{\"name\":\"name\",\"type\":\"string\",\"value\":\"x\"}]}\n");

  LocalAnalytics never(log, answers, folder / "other.jsonl", {});
  never.dependencies = LocalAnalytics::Dependencies::Missing;
  // fixed still holds Available from the first half, so finding Missing afterwards proves that
  // this callback ran as well.
  never.FixDependencies([&](DependencyStatus s) { fixed = s; });
  answers.PumpAll();
  EXPECT_EQ(fixed, DependencyStatus::Missing);
}

TEST_F(PlatformFixture, PlacementAdsAnswerAfterTheirDelay) {
  // The last row scripts Finished for an ad that is not ready and expects Failed: readiness
  // overrides the scripted result.
  struct Case { PlacementResult script; bool ready; PlacementResult expected; };
  const Case cases[] = {
      {PlacementResult::Finished, true, PlacementResult::Finished},
      {PlacementResult::Skipped, true, PlacementResult::Skipped},
      {PlacementResult::Failed, true, PlacementResult::Failed},
      {PlacementResult::Finished, false, PlacementResult::Failed},
  };
  for (const Case& c : cases) {
    LocalPlacementAds ads(log, answers, {});
    ads.Initialize("game-1", true);
    ads.result = c.script;
    ads.ready = c.ready;
    std::optional<PlacementResult> got;
    ads.Show("rewardedVideo", [&](PlacementResult r) { got = r; });
    if (c.ready) {
      EXPECT_TRUE(ads.IsShowing());
    }
    // The two pumps add up to 1.1 seconds. With default settings a ready ad must still be showing
    // at 0.5 and have answered by 1.1; for an ad that is not ready, just the final result is
    // checked.
    answers.Pump(0.5);
    if (c.ready) {
      EXPECT_FALSE(got) << "still showing";
    }
    answers.Pump(0.6);
    EXPECT_EQ(got, c.expected);
    EXPECT_FALSE(ads.IsShowing());
  }
}

TEST_F(PlatformFixture, AdUnitReportsItsEventsInOrder) {
  // The exact event sequence for each way a show can end. "loaded" comes from Load and the rest
  // from Show; "closed" is last in each row, after "rewarded" or "left" where there is one.
  struct Case { LocalAdUnitAds::ShowEnd end; std::vector<std::string> events; };
  const Case cases[] = {
      {LocalAdUnitAds::ShowEnd::Rewarded, {"loaded", "opened", "started", "rewarded", "closed"}},
      {LocalAdUnitAds::ShowEnd::Closed, {"loaded", "opened", "started", "closed"}},
      {LocalAdUnitAds::ShowEnd::Left, {"loaded", "opened", "started", "left", "closed"}},
  };
  for (const Case& c : cases) {
    LocalAdUnitAds ads(log, answers, {});
    std::vector<std::string> seen;
    AdUnitEvents& e = ads.events();
    e.loaded = [&] { seen.push_back("loaded"); };
    // Recorded although no row expects it, so an unexpected load failure would make the comparison
    // fail.
    e.failedToLoad = [&](const std::string&) { seen.push_back("failed"); };
    e.opened = [&] { seen.push_back("opened"); };
    e.started = [&] { seen.push_back("started"); };
    e.rewarded = [&](const std::string&, double) { seen.push_back("rewarded"); };
    e.closed = [&] { seen.push_back("closed"); };
    e.leftApplication = [&] { seen.push_back("left"); };
    ads.showEnd = c.end;
    ads.Initialize("app");
    ads.Load("unit");
    answers.PumpAll();
    ASSERT_TRUE(ads.IsLoaded());
    ads.Show();
    answers.PumpAll();
    EXPECT_EQ(seen, c.events);
    // One show uses up the loaded ad, so another Load is needed before showing again.
    EXPECT_FALSE(ads.IsLoaded());
  }
  LocalAdUnitAds failing(log, answers, {});
  failing.loadAnswer = LocalAdUnitAds::LoadAnswer::Failed;
  std::string message;
  failing.events().failedToLoad = [&](const std::string& m) { message = m; };
  failing.Load("unit");
  answers.PumpAll();
  EXPECT_FALSE(failing.IsLoaded());
  // A failed load must come with a reason; an empty message here would also mean that the callback
  // never ran.
  EXPECT_FALSE(message.empty());
}

}  // namespace
}  // namespace engine
