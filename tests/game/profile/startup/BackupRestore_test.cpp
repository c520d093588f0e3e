/*
 * Drives the cloud backup and restore popups through a booted game that talks to a test server. A
 * test stores a profile, boots to the world map, opens a popup, taps its buttons and answers the
 * yes/no question, then checks the notice, the daily counts, the gems and the number of open
 * loading overlays. The profile must be stored before the boot that reads it. A successful restore
 * reopens the main menu, which the tests recognise by one more "Read game local data" log line.
 */
#include "game/profile/startup/BackupRestore.h"

#include <gtest/gtest.h>

#include "ServerWorld.h"
#include "engine/ui/Text.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/UserInfo.h"

namespace {

// Stands in for the social hub. A test flips `authenticated` in the middle of a run to sign the
// player in or out; the VIP and achievement calls do nothing.
struct SignedIn : ISocialHub {
  bool authenticated = true;
  bool IsAuthenticated() const override { return authenticated; }
  std::string CountryCode() const override { return "DE"; }
  void LogVip(float) override {}
  void InitAchievements() override {}
};

class BackupRestoreTest : public MainMenuServerTest {
 protected:
  BackupRestoreTest() {
    ProfileHooks::social = &social;
    BackupRestorePopupScene::RegisterScene(engine_);
    // The tests' numbers depend on these limits: a count of 3 backups is refused, and so is the
    // third restore. Change them together with the cases.
    build_.LimitBackUp = 3;
    build_.LimitRestore = 2;
    Data::DailyBackupAndRestore::isJustRestore = false;  // run-wide: each test is a fresh run
  }
  // This body runs before `social` is destroyed and before the base fixture's teardown, so the
  // hook does not outlive the object it points to.
  ~BackupRestoreTest() override {
    ProfileHooks::social = nullptr;
    Data::DailyBackupAndRestore::isJustRestore = false;
  }

  // A profile in the store whose map index 3 has a star when `won`.
  void StoreProfile(bool won) {
    Load();
    Data::Info& info = User().InfoData();
    // A shorter list is grown so that index 3 exists before it is written.
    if (info.Maps.size() < 4) info.Maps.resize(4);
    info.Maps[3].Star = won ? 1 : 0;
    info.SaveData();
  }
  // Boots, plays on to the world map and opens the backup popup there.
  void OpenPopup() {
    // ASSERT macros return without a value, so this helper has to stay void. A failure here leaves
    // the helper, not the test that called it.
    Boot();
    ASSERT_TRUE(PumpUntil([&] { return PlayShown(); }, 12));
    Tap("MainMenu", "ReadyGo");
    Pump(2);
    ASSERT_EQ(WorldMapStandIn::shows, 1);
    Stack().PopUp("BackupRestorePopupScene");
    Pump(1);
  }
  // The condition is never true, so the whole span of game time is played.
  void Pump(double gameSeconds) { PumpUntil([] { return false; }, gameSeconds); }
  // The text of the notice on top, empty when none.
  std::string Notice() {
    // The notice's text object may still be found when its scene is not active, so both are
    // checked; otherwise an old notice could be read as a new one.
    engine::GameObject* text = Find("NotifyPopupScene", "Panel/Text");
    return text && Stack().IsSceneActive("NotifyPopupScene") ? text->GetComponent<engine::Text>()->text() : "";
  }
  void TapYes() {
    ASSERT_TRUE(Stack().IsSceneActive("RequirePopupScene"));
    Tap("RequirePopupScene", "Panel/ButtonYes");
  }
  Data::DailyBackupAndRestore& Counts() { return User().Daily().BackupRestore(); }
  // The boot accounts for one such line, so the count is 1 before any restore and 2 after the
  // first.
  int ReadCount() const {
    int n = 0;
    for (const auto& line : lines_) n += line.text == "[MainMenu] Read game local data";
    return n;
  }

  SignedIn social;
};

TEST_F(BackupRestoreTest, EachRefusedBackupTellsOneNotice) {
  struct Case {
    const char* name;
    bool won;
    int backupsToday;
    bool signedIn;
    bool online;
    const char* notice;
  };
  // Each row spoils one condition and keeps the other three good, so the notice names the
  // condition that refused. Index 3 in the profile is map 4 in the player's text.
  const Case cases[] = {
      {"map 3 unstarred", false, 0, true, true, "Cloud saves open once map 4 has a star."},
      {"daily limit", true, 3, true, true, "You have used all of today's cloud saves and loads."},
      {"logged out", true, 0, false, true, "Please sign in first."},
      {"offline", true, 0, true, false, "Please connect to the internet and try again."},
  };
  StoreProfile(true);
  OpenPopup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four conditions are set again in each round, so nothing carries over from the row
    // before.
    User().InfoData().Maps[3].Star = c.won ? 1 : 0;
    Counts().number_backup = c.backupsToday;
    social.authenticated = c.signedIn;
    SetOnline(c.online);
    Tap("BackupRestorePopupScene", "Panel/ButtonBackup");
    Pump(0.3);
    EXPECT_EQ(Notice(), c.notice);
    // The refusal has to come before the yes/no question is asked.
    EXPECT_FALSE(Stack().IsSceneActive("RequirePopupScene"));
    Pump(2.5);  // the notice closes itself
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("time_backup"));
}

TEST_F(BackupRestoreTest, ABackupStoresItsTimeAndCountAndAFailedOneNeither) {
  StoreProfile(true);
  OpenPopup();
  // The failure covers just the next save request, so the second backup below succeeds without
  // further setup.
  server.FailNext("backup/data/save", test_support::Failure::Status, {.status = 500, .body = "{}"});
  Tap("BackupRestorePopupScene", "Panel/ButtonBackup");
  Pump(1);
  TapYes();
  Pump(1);
  EXPECT_EQ(Counts().number_backup, 0) << "a failed backup keeps the allowance";
  EXPECT_FALSE(PlayerPrefs::HasKey("time_backup"));
  EXPECT_EQ(Stack().LoadingCount(), 0);
  // Lets the failure notice close before the button is tapped again.
  Pump(2.5);

  Tap("BackupRestorePopupScene", "Panel/ButtonBackup");
  Pump(1);
  TapYes();
  ASSERT_TRUE(PumpUntil([&] { return Notice() == "Your progress is saved to the cloud."; }, 3));
  EXPECT_EQ(Counts().number_backup, 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("time_backup"));
  EXPECT_EQ(Stack().LoadingCount(), 0);
  Pump(2.5);
  const std::string label = Find("BackupRestorePopupScene", "Panel/TimeBackup")->GetComponent<engine::Text>()->text();
  EXPECT_NE(label.find(PlayerPrefs::GetString("time_backup")), std::string::npos);
}

TEST_F(BackupRestoreTest, RestoreBringsTheBackupBackThroughAReloadedMainMenu) {
  StoreProfile(true);
  OpenPopup();
  // Read before the backup, so this is the amount the cloud copy holds.
  const float gems = User().MoneyData().Gem();
  Tap("BackupRestorePopupScene", "Panel/ButtonBackup");
  Pump(1);
  TapYes();
  ASSERT_TRUE(PumpUntil([&] { return Counts().number_backup == 1 && Stack().LoadingCount() == 0; }, 3));
  Pump(2.5);
  // The local profile moves 500 gems ahead and is saved, so getting the old amount back can only
  // come from the cloud copy. With 100 gems, the store holds 600 and the restore must bring back
  // 100.
  User().MoneyData().SetGem(gems + 500);
  User().MoneyData().SaveData();

  Tap("BackupRestorePopupScene", "Panel/ButtonRestore");
  Pump(1);
  TapYes();
  ASSERT_TRUE(PumpUntil([&] { return ReadCount() == 2; }, 5)) << "MainMenu reopened and read the data again";
  // The gems are compared after the reopened menu shows its play button, when the restored profile
  // is in place.
  ASSERT_TRUE(PumpUntil([&] { return PlayShown(); }, 12));
  EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems);
  EXPECT_EQ(Counts().number_restore, 1);
  EXPECT_EQ(Counts().number_backup, 1) << "the restore's new-day reset gives no backup back";
  EXPECT_EQ(Stack().LoadingCount(), 0);
}

TEST_F(BackupRestoreTest, BadDownloadsChangeNothingAndCloseTheOverlay) {
  struct Case {
    const char* name;
    std::function<void(test_support::GameServer&)> arrange;
    const char* notice;
  };
  // "none stored" must stay first: the two rows after it put a save on the server for player-7,
  // and nothing in this test removes it.
  const Case cases[] = {
      {"none stored", [](auto&) {}, "No cloud save was found for this account."},
      {"unreadable", [](auto& s) { s.StoreProfile(1, "player-7", "{not a profile"); },
       "Something went wrong. Please try again."},
      {"no profile inside", [](auto& s) { s.StoreProfile(1, "player-7", R"({"so":{}})"); },
       "Something went wrong. Please try again."},
      // The server's own text for the code (nullptr: whatever the message table holds).
      {"refused", [](auto& s) { s.FailNext("backup/data/load", test_support::Failure::Status, {.status = 403, .body = R"({"code":1012})"}); },
       nullptr},
      {"dropped", [](auto& s) { s.FailNext("backup/data/load", test_support::Failure::Drop); }, nullptr},
  };
  StoreProfile(true);
  OpenPopup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(server);
    const float gems = User().MoneyData().Gem();
    Tap("BackupRestorePopupScene", "Panel/ButtonRestore");
    Pump(1);
    TapYes();
    // Waits for any notice at all, because the last two rows do not fix its text.
    ASSERT_TRUE(PumpUntil([&] { return !Notice().empty(); }, 3));
    if (c.notice) {
      EXPECT_EQ(Notice(), c.notice);
    }
    EXPECT_EQ(Counts().number_restore, 0);
    EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems);
    EXPECT_EQ(Stack().LoadingCount(), 0);
    Pump(2.5);
  }
}

TEST_F(BackupRestoreTest, ADownloadAfterTheFlowsOverlayGaveUpChangesNothing) {
  StoreProfile(true);
  OpenPopup();
  const float gems = User().MoneyData().Gem();
  // The save goes straight to the server while the local gems still equal `gems`. The 500 added
  // afterwards would vanish if the late download were applied.
  server.StoreProfile(1, "player-7", User().GetDataCloud());
  User().MoneyData().SetGem(gems + 500);
  User().MoneyData().SaveData();
  server.FailNext("backup/data/load", test_support::Failure::Delay, {.delay = std::chrono::milliseconds(800)});
  Tap("BackupRestorePopupScene", "Panel/ButtonRestore");
  Pump(1);
  TapYes();
  // The request must be on its way before time jumps, or the overlay would give up with no reply
  // pending.
  ASSERT_TRUE(PumpUntil([&] { return Requested("data/load"); }, 3));
  // One frame of 10.5 game seconds passes the limit at once, while the server still holds back its
  // reply for 800 ms.
  engine_.RunFrames(1, 10.5);  // the flow's 10 s overlay gives up before the reply
  engine_.RunFrames(1, kFrame);
  EXPECT_EQ(Stack().LoadingCount(), 0);
  // Waits for the log line of the arriving reply. Without it the checks below would pass simply
  // because nothing had come yet.
  ASSERT_TRUE(PumpUntil([&] { return LinesWith("[LOAD FROM CLOUD] data=") > 0; }, 10));
  Pump(1);
  EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + 500);
  EXPECT_EQ(Counts().number_restore, 0);
  EXPECT_EQ(ReadCount(), 1) << "no reload of the main menu";
  EXPECT_NE(Notice(), "Your cloud save is loaded.");
  EXPECT_EQ(Stack().LoadingCount(), 0);
}

TEST_F(BackupRestoreTest, AnOlderCloudDayGivesNoAllowanceBackAndTheThirdRestoreIsRefused) {
  StoreProfile(true);
  OpenPopup();
  // Two of the three allowed backups are used, so a day reset that cleared the count would show as
  // 0.
  Counts().number_backup = 2;
  // A cloud save made three days ago: restoring it runs that day's reset.
  Data::Daily& daily = User().Daily();
  // The day is moved back just long enough to take the cloud copy, 3 * 86400 = 259200 seconds
  // before kNow, and then put back, so the running profile stays on today.
  const int64_t today = daily.TimeSeconds();
  daily.SetTimeSeconds(kNow - 3 * 86400);
  server.StoreProfile(1, "player-7", User().GetDataCloud());
  daily.SetTimeSeconds(today);
  for (int restore = 1; restore <= 3; ++restore) {
    SCOPED_TRACE(restore);
    // A restore leaves through the main menu, which closes the popup, so later rounds open it
    // again.
    if (!Stack().IsSceneActive("BackupRestorePopupScene")) {
      Stack().PopUp("BackupRestorePopupScene");
      Pump(1);
    }
    Tap("BackupRestorePopupScene", "Panel/ButtonRestore");
    Pump(1);
    // Two restores use up the limit of 2. The third is refused before any question, so there is no
    // TapYes in this round.
    if (restore == 3) {
      EXPECT_EQ(Notice(), "You have used all of today's cloud saves and loads.");
      break;
    }
    TapYes();
    // The boot read the data once and each restore adds one read: 2 after the first, 3 after the
    // second.
    ASSERT_TRUE(PumpUntil([&] { return ReadCount() == restore + 1 && PlayShown(); }, 15));
    EXPECT_EQ(Counts().number_restore, restore);
    EXPECT_EQ(Counts().number_backup, 2) << "today's backups stay used";
    EXPECT_EQ(Stack().LoadingCount(), 0);
  }
}

TEST_F(BackupRestoreTest, TheRestorePopupAsksToSignInFirstThenRestoresAndRefills) {
  // The fixture registers just the other popup, so this one is registered here before it is opened
  // by name.
  RestorePopupScene::RegisterScene(engine_);
  StoreProfile(true);
  OpenPopup();
  // Puts a save on the server, so that the card opened later has something to show and restore.
  Tap("BackupRestorePopupScene", "Panel/ButtonBackup");
  Pump(1);
  TapYes();
  ASSERT_TRUE(PumpUntil([&] { return Counts().number_backup == 1 && Stack().LoadingCount() == 0; }, 3));
  Pump(2.5);
  Tap("BackupRestorePopupScene", "Panel/ButtonExit");
  Pump(1);
  // Looks the label up at each call, because the popup is closed and opened again between the two
  // uses.
  auto name = [&] { return Find("RestorePopupScene", "Panel/Name")->GetComponent<engine::Text>()->text(); };

  // Signed out: the sign-in question first, and the card stays empty when it fails.
  social.authenticated = false;
  Stack().PopUp("RestorePopupScene");
  Pump(1);
  // Agrees to sign in, but the hub still reports signed out, so the attempt fails.
  TapYes();
  Pump(0.3);
  EXPECT_EQ(Notice(), "Please sign in first.");
  EXPECT_EQ(name(), "");
  Pump(2.5);
  Tap("RestorePopupScene", "Panel/ButtonExit");
  Pump(1);

  social.authenticated = true;
  Stack().PopUp("RestorePopupScene");
  Pump(1);
  EXPECT_FALSE(Stack().IsSceneActive("RequirePopupScene"));
  const Data::UserInfo& user = User().UserInfoData();
  // The card falls back to google_name when the profile's own name is empty.
  EXPECT_EQ(name(), user.name.empty() ? user.google_name : user.name);
  // Only the slash is checked, so the test does not depend on how many heroes there are.
  EXPECT_NE(Find("RestorePopupScene", "Panel/Heroes")->GetComponent<engine::Text>()->text().find('/'),
            std::string::npos);

  Tap("RestorePopupScene", "Panel/ButtonRestore");
  Pump(1);
  TapYes();
  ASSERT_TRUE(PumpUntil([&] { return ReadCount() == 2; }, 5)) << "MainMenu reopened and read the data again";
  EXPECT_EQ(Counts().number_restore, 1);
  EXPECT_EQ(Stack().LoadingCount(), 0);
}

}  // namespace
