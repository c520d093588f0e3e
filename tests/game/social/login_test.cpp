/*
 * Runs the login hub and its providers against local games, social and analytics services, from
 * start-up to the stored profile. A provider asks its service to sign in, the answer arrives when
 * the test pumps, and the result is saved in the user section before the tests read it there. The
 * hub, the profile and the hooks are reached through static pointers, so the fixture sets them up
 * and clears them around each test. Tests that build a provider of their own set the hub's
 * instance pointer to null during the login, so that saving reads that provider, and then restore
 * it.
 */
#include "SocialFixture.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/text/Redact.h"
#include "game/foundation/ServiceHooks.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/sections/UserInfo.h"
#include "game/social/DravAchievements.h"
#include "game/social/DravAnalytics.h"
#include "game/social/DravLoginProviders.h"
#include "game/social/FacebookService.h"
#include "game/social/SocialManager.h"

namespace {

class RecordingExceptionLog : public IExceptionLogClient {
 public:
  void SendExceptionLog(const std::string& message) override { sent.push_back(message); }
  std::vector<std::string> sent;
};

class LoginTest : public SocialFixture {
 protected:
  // store_ is declared before prefs_, so the store exists before the binding is made and outlives
  // it.
  LoginTest() : prefs_(store_) {
    Data::BaseUser::ResetInstance();
    // The hub uses the local services through these pointers, so they are set before it wakes and
    // cleared only after OnDestroy.
    SocialManager::Platform = {&platform->gamesService, &platform->socialNetwork, &platform->analytics};
    engine().app().deviceName = "Pixel Tester";
    hub.Awake();
    SocialHooks::updateLoadingTimeRemain = [this](float s) { loadingBounds.push_back(s); };
  }
  ~LoginTest() override {
    hub.OnDestroy();
    SocialManager::Platform = {};
    ServiceHooks::Clear();
    Data::BaseUser::ResetInstance();
  }

  static Data::UserInfo& User() { return Data::BaseUser::Instance().UserInfoData(); }
  engine::LocalGamesService& Games() { return platform->gamesService; }
  // Searches every captured line for the text anywhere in it, so a secret inside a longer message
  // is found too.
  bool LoggedAnywhere(const std::string& secret) const {
    for (const auto& l : lines)
      if (l.text.find(secret) != std::string::npos) return true;
    return false;
  }
  // Starts the hub and returns every answer received. An empty result means the callback never
  // ran, which is different from a single false.
  std::vector<bool> StartUp() {
    std::vector<bool> answers;
    hub.Init([&answers](bool ok) { answers.push_back(ok); });
    Pump();
    return answers;
  }

  engine::MemoryKeyValueStore store_;
  PlayerPrefsBinding prefs_;
  SocialManager hub;
  std::vector<float> loadingBounds;
};

// Nothing is pumped: with no network the answer comes inside Init, and the games service is never
// asked. The loading time is still bounded, once, by the default client timeout.
TEST_F(LoginTest, OfflineStartUpAnswersFalseAtOnceWithoutThePlatform) {
  engine().app().internetReachability = engine::NetworkReachability::NotReachable;
  std::vector<bool> answers;
  hub.Init([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(hub.CallbackLogin);
  EXPECT_EQ(Games().authenticateCalls, 0);
  EXPECT_EQ(loadingBounds, std::vector<float>{GameClientSettings{}.TimeOut});
}

TEST_F(LoginTest, StartUpSignsInThroughTheGamesServiceAndStoresTheLogin) {
  // Cleared first, so finding it true later shows that this start-up asked for the mail.
  Games().mailRequested = false;
  engine::GamesServiceSettings settings;
  std::vector<bool> answers;
  hub.Init([&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(answers.empty()) << "the platform answers later";
  Pump();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(Games().mailRequested);
  EXPECT_TRUE(Games().IsActive());
  EXPECT_FALSE(Games().debugLogging) << "follows the test switch";
  EXPECT_EQ(User().token_id, Games().LocalPlayer().id);
  EXPECT_FALSE(User().token_id.empty());
  EXPECT_EQ(User().auth_provider, 1);
  EXPECT_EQ(User().google_name, "Pixel Tester") << "an unnamed player takes the device name";
  EXPECT_EQ(CountLines("[Login] Callback Login: True"), 1);
  EXPECT_TRUE(hub.IsAuthenticated());
  EXPECT_TRUE(ProfileHooks::IsSignedIn());
  EXPECT_NE(PlayerPrefs::GetString("user_info"), "") << "the section was saved";
}

// A refusal and a cancelled sign-in look the same to the caller: one false and one log line. A
// service that never replies gives neither an answer nor a failure line, and no case writes a
// player id.
TEST_F(LoginTest, RefusedCancelledOrSilentSignInStoresNothing) {
  struct Case { engine::LocalGamesService::SignIn script; std::vector<bool> answers; };
  const Case cases[] = {{engine::LocalGamesService::SignIn::Failure, {false}},
                        {engine::LocalGamesService::SignIn::Cancel, {false}},
                        {engine::LocalGamesService::SignIn::Never, {}}};
  for (const Case& c : cases) {
    lines.clear();
    Games().signInAnswer = c.script;
    EXPECT_EQ(StartUp(), c.answers);
    EXPECT_EQ(User().token_id, "");
    EXPECT_EQ(CountLines("User Signed Failed"), c.answers.empty() ? 0 : 1);
  }
}

TEST_F(LoginTest, SignedInLoginSavesAgainAndAnswersAtOnce) {
  StartUp();
  // The id is wiped after the first login, so its return below can only come from the second login
  // saving again. authenticateCalls stays at 1 because the service is not asked twice.
  User().token_id.clear();
  std::vector<bool> answers;
  hub.Logins().Login([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(Games().authenticateCalls, 1);
  EXPECT_EQ(User().token_id, Games().LocalPlayer().id);
  EXPECT_EQ(CountLines("[Login] Ignore repeated call to Authenticate()."), 1);
}

// Only one callback is held at a time. A caller whose login is still pending loses its answer when
// another login starts, so nothing may depend on every callback being run.
TEST_F(LoginTest, SecondLoginWhilePendingReplacesTheCallbackAndAnswersOnce) {
  int first = 0, second = 0;
  hub.Logins().Login([&](bool) { ++first; });
  hub.Logins().Login([&](bool) { ++second; });
  Pump();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(LoginTest, AccountMailMovesToTheOldMailOnlyWhenItChanges) {
  struct Case { std::string stored; std::string mail; std::string gmail; std::string old; };
  // Only the first row, with two different mails, ends with the stored one as the old mail. In the
  // others the old mail ends equal to the new one, including the empty mail, which clears both.
  // GmailOld is not reset between rows, and each row expects a value different from the one
  // before, so every result was written by its own login.
  const Case cases[] = {
      {"old@example.invalid", "new@example.invalid", "new@example.invalid", "old@example.invalid"},
      {"same@example.invalid", "same@example.invalid", "same@example.invalid", "same@example.invalid"},
      {"old@example.invalid", "", "", ""},
      {"", "new@example.invalid", "new@example.invalid", "new@example.invalid"},
  };
  for (const Case& c : cases) {
    engine::GamesServiceSettings settings;
    settings.mail = c.mail;
    engine::LocalGamesService games(engine().log(), platform->answers, folder / "g2.json", settings, "Pixel Tester");
    DravLoginGooglePlayGame login(&games);
    SocialManager::Instance = nullptr;  // SaveData reads this provider
    User().Gmail = c.stored;
    login.Login(nullptr);
    Pump();
    // The hub is put back before the provider, which is local to this pass, is destroyed.
    SocialManager::Instance = &hub;
    EXPECT_EQ(User().Gmail, c.gmail) << c.stored << " -> " << c.mail;
    EXPECT_EQ(User().GmailOld, c.old) << c.stored << " -> " << c.mail;
  }
}

// Masking applies to the log only. The expected lines are built with RedactSecret, the two
// searches show that neither value appears in full, and the profile still holds the complete mail.
TEST_F(LoginTest, LogLinesKeepThePlayerIdAndMailMasked) {
  engine::GamesServiceSettings settings;
  settings.mail = "player.one@example.invalid";
  settings.playerName = "Mai";
  engine::LocalGamesService games(engine().log(), platform->answers, folder / "g3.json", settings, "Pixel Tester");
  DravLoginGooglePlayGame login(&games);
  SocialManager::Instance = nullptr;
  login.Login(nullptr);
  Pump();
  SocialManager::Instance = &hub;
  const std::string id = games.LocalPlayer().id;
  EXPECT_FALSE(LoggedAnywhere(id));
  EXPECT_FALSE(LoggedAnywhere("player.one@example.invalid"));
  EXPECT_EQ(CountLines("User signed in successfully: Mai (" + engine::RedactSecret(id) + ")"), 1);
  EXPECT_EQ(CountLines("[Login] email: " + engine::RedactSecret("player.one@example.invalid")), 1);
  EXPECT_EQ(User().Gmail, "player.one@example.invalid") << "the section keeps the mail itself";
}

// With no service to call, the sign-in throws inside Login. The exception does not reach the
// caller: it becomes a log line and a single false, without a pump.
TEST_F(LoginTest, SignInThatThrowsIsLoggedAndAnswersFalse) {
  DravLoginGooglePlayGame login(nullptr);
  std::vector<bool> answers;
  login.Login([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(CountLines("no games-service client"), 1);
}

TEST_F(LoginTest, CountryCodeTakesOnlyTwoCharacterCodes) {
  struct Case { std::string code; std::string after; };
  // The rows build on each other: "vn" is accepted, then the empty, three-letter and one-letter
  // codes leave it in place until "jp" replaces it. The profile hook must give the same value as
  // the hub after each step.
  const Case cases[] = {{"vn", "vn"}, {"", "vn"}, {"usa", "vn"}, {"d", "vn"}, {"jp", "jp"}};
  EXPECT_EQ(hub.countryCode, "us");
  for (const Case& c : cases) {
    hub.SetCountryCode(c.code);
    EXPECT_EQ(hub.countryCode, c.after) << c.code;
    EXPECT_EQ(ProfileHooks::CountryCode(), c.after);
  }
}

TEST_F(LoginTest, GuestReportsTheFakeUsersProviderOnlyWhileTheSwitchIsOn) {
  DravLoginDeviceInfo guest(&Games());
  EXPECT_EQ(guest.GetLoginProvider(), LoginProvider::GUEST);
  GameClientSettings settings;
  settings.isFakeUser = true;
  settings.fakeAuthProvider = 3;
  {
    GameClient client(settings);
    EXPECT_EQ(guest.GetLoginProvider(), LoginProvider::FACEBOOK);
    settings.isFakeUser = false;
  }
  GameClient client(settings);
  EXPECT_EQ(guest.GetLoginProvider(), LoginProvider::GUEST);
  EXPECT_TRUE(guest.IsAuthenticated());
  EXPECT_EQ(guest.GetLoginProviderString(), "Guest");
  SocialManager::Instance = nullptr;
  bool answered = false;
  // A guest login answers inside the call. It stores the games service's local player id as the
  // token, with provider 0.
  guest.Login([&](bool ok) { answered = ok; });
  SocialManager::Instance = &hub;
  EXPECT_TRUE(answered);
  EXPECT_EQ(User().token_id, Games().LocalPlayer().id);
  EXPECT_EQ(User().auth_provider, 0);
  // The client is local to this test, so the static pointer is cleared and does not outlive it.
  GameClient::Instance = nullptr;
}

// Three sign-ins through two providers write to the same user section, so the values at the end
// are those of the last one: the social network's id replaces the one stored by the game centre
// login.
TEST_F(LoginTest, GameCentreAndSocialNetworkProvidersSignInBehindTheSameInterface) {
  SocialManager::Instance = nullptr;
  DravLoginGameCenter centre(&Games());
  bool centreOk = false;
  centre.Login([&](bool ok) { centreOk = ok; });
  Pump();
  EXPECT_TRUE(centreOk);
  EXPECT_EQ(User().auth_provider, 2);
  EXPECT_EQ(centre.GetAccountName(), "");

  FacebookService facebook(&platform->socialNetwork);
  DravLoginFacebook social(&facebook);
  platform->socialNetwork.loginAnswer = engine::LocalSocialNetwork::Login::Cancel;
  std::vector<bool> answers;
  social.Login([&](bool ok) { answers.push_back(ok); });
  Pump();
  platform->socialNetwork.loginAnswer = engine::LocalSocialNetwork::Login::Success;
  User().name = "";
  social.Login([&](bool ok) { answers.push_back(ok); });
  Pump();
  // There is no pump after this login, so its true must have come inside the call.
  social.Login([&](bool ok) { answers.push_back(ok); });  // logged in already
  SocialManager::Instance = &hub;
  // One answer per login: false for the cancelled one, true for the retry on the same provider
  // object, true for the repeat. A cancelled login does not block the next.
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(User().token_id, "100000000000001");
  EXPECT_EQ(User().auth_provider, 3);
  EXPECT_EQ(User().google_name, "Pixel Tester");
  EXPECT_EQ(social.GetLoginProviderString(), "Facebook");
}

TEST_F(LoginTest, ProfileRefreshLoadsAchievementsOnceSignedInAndUnknownIdsReachTheServerLog) {
  RecordingExceptionLog serverLog;
  ServiceHooks::exceptionLog = &serverLog;
  int rebuilt = 0;
  SocialHooks::readAchievementData = [&] { ++rebuilt; };
  // The same refresh is run twice, before and after signing in. Only the second loads the
  // achievements and rebuilds their data, so the count goes from 0 to 1.
  Data::BaseUser::Instance().RefreshData();
  Pump();
  EXPECT_EQ(rebuilt, 0) << "not signed in";
  StartUp();
  Data::BaseUser::Instance().RefreshData();
  Pump();
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(hub.Achievements().Achievements().size(), 2u);
  // An unknown key does not throw; it is reported to the server's exception log with the key in
  // the message.
  hub.Achievements().IncrementAchievement("missing", 1);
  EXPECT_EQ(serverLog.sent, std::vector<std::string>{"[Achievement] Achievement not key: missing"});
}

// Analytics is started after the login because its user id is derived from the player id stored
// there. The derived id must not contain the player id itself.
TEST_F(LoginTest, AnalyticsStartsAfterTheLoginWithItsIdentity) {
  StartUp();
  hub.Analytics().Init();
  Pump();
  EXPECT_TRUE(platform->analytics.collectionEnabled);
  EXPECT_EQ(platform->analytics.userId, DravAnalytics::AnalyticsUserId(Games().LocalPlayer().id));
  EXPECT_EQ(platform->analytics.userId.find(Games().LocalPlayer().id), std::string::npos);
  // The level becomes part of the event name, so 2 is logged as "vip2".
  hub.LogVip(2);
  EXPECT_EQ(platform->analytics.events.back().name, "vip2");
}

}  // namespace
