/*
 * Boots the game to its main menu, mostly offline, and checks the start-up chain through its log
 * lines, the calls recorded by the fake services and the stored preferences. Tests put their
 * preferences and profile in place before Boot, because the chain reads them from the store on its
 * way. They then run frames until the play button shows and tap through the menu and its popups.
 * Other cases cover a login that never answers in time, damaged saved data, and the news popup,
 * which opens by itself when the news text has a new length.
 */
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/TutorialData.h"
#include "game/profile/sections/UserInfo.h"

namespace {

class MainMenuTest : public StartupWorld {
 protected:
  // A finished tutorial in the store, read again by the chain.
  void StoreTutorialDone() {
    // The section is loaded, changed and saved before Boot; a change held only in memory would not
    // test what the chain reads back.
    Load();
    User().TutorialData().skipMap0 = 1;
    User().TutorialData().SaveData();
  }
};

TEST_F(MainMenuTest, OfflineStartReadsTheDataAndShowsPlayTwoSecondsLater) {
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return LineIndex("[MainMenu] Read game local data") >= 0; }, 3));
  // The log index stands for time: the steps must appear as region, login, version, data, even
  // though nothing is online.
  const int region = LineIndex("[MainMenu] Update region");
  const int login = LineIndex("[MainMenu] Login");
  const int version = LineIndex("[MainMenu] Verify Game Version");
  const int data = LineIndex("[MainMenu] Read game local data");
  EXPECT_LT(region, login);
  EXPECT_LT(login, version);
  EXPECT_LT(version, data);
  EXPECT_EQ(LinesWith("Update User Name from server"), 0) << "the login answered false";
  EXPECT_EQ(startup.Count("upgrades"), 1);
  EXPECT_EQ(startup.Count("quests"), 1);
  EXPECT_EQ(startup.Count("language"), 1) << "an unfinished tutorial opens the language choice";
  EXPECT_TRUE(Menu()->canPlay);
  EXPECT_TRUE(Menu()->languageButton->interactable());
  // Play must still be hidden 1.8 s after the data line and visible at 2.2 s, which brackets the
  // two seconds without depending on an exact frame.
  Run(1.8);
  EXPECT_FALSE(PlayShown());
  Run(0.4);
  EXPECT_TRUE(PlayShown());
  EXPECT_FALSE(LoadingBar::Instance->IsShowLoading());
  EXPECT_EQ(Stack().LoadingCount(), 0) << "the boot's overlay is closed";
  EXPECT_EQ(startup.Count("ads"), 1);
}

TEST_F(MainMenuTest, PlayOpensTheWorldMapOnceTheDataAreRead) {
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  Tap("MainMenu", "ReadyGo");
  Run(2);
  EXPECT_EQ(WorldMapStandIn::shows, 1);
}

TEST_F(MainMenuTest, StoredMustUpdateBlocksPlayEvenOffline) {
  // A 2 left in the store by an earlier check means a forced update, and no server is reachable
  // here to confirm or change it.
  PlayerPrefs::SetInt("verify_client_code", 2);
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  Tap("MainMenu", "ReadyGo");
  Run(1);
  ASSERT_EQ(Stack().StackPopUp(), SSSceneManager::Stack{"RequirePopupScene"});
  // No closes the question and leaves the game running, but the map stays shut and the next tap on
  // play asks again.
  Tap("RequirePopupScene", "Panel/ButtonNo");
  Run(1);
  EXPECT_EQ(WorldMapStandIn::shows, 0);
  EXPECT_FALSE(engine_.app().quitRequested());
  Tap("MainMenu", "ReadyGo");
  Run(1);
  ASSERT_EQ(Stack().StackPopUp(), SSSceneManager::Stack{"RequirePopupScene"}) << "asked again";
  Tap("RequirePopupScene", "Panel/ButtonYes");
  Run(1);
  EXPECT_EQ(startup.Count("store"), 1);
  EXPECT_TRUE(engine_.app().quitRequested());
  EXPECT_EQ(WorldMapStandIn::shows, 0);
}

TEST_F(MainMenuTest, PlainKeysOfTheWrongTypeReadAsTheirDefaults) {
  // Text is stored under keys that are read as integers, so both reads have to fall back to 0
  // instead of failing.
  PlayerPrefs::SetString("verify_client_code", "two");
  PlayerPrefs::SetString("count_newsfeed_check", "many");
  StoreTutorialDone();
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  Run(1);
  EXPECT_EQ(NewsStandIn::shows, 1) << "an unreadable stored length is 0: the news is new";
  Stack().Close();
  Run(1);
  Tap("MainMenu", "ReadyGo");
  Run(2);
  EXPECT_EQ(WorldMapStandIn::shows, 1) << "an unreadable update code does not block play";
}

TEST_F(MainMenuTest, BrokenSavedSectionsStillLetTheChainComplete) {
  // One value is JSON cut short and the other is no JSON at all. Both must leave the chain able to
  // finish, and the first must also survive under a second key.
  PlayerPrefs::SetString("user_info", "{\"i\": [broken");
  PlayerPrefs::SetString("daily_data", "not json at all");
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  EXPECT_TRUE(Menu()->canPlay);
  EXPECT_TRUE(PlayerPrefs::HasKey("user_info.unreadable")) << "what was stored is kept aside";
}

TEST_F(MainMenuTest, AProfileKeptAsideIsToldOnceWithWhereTheCopyIs) {
  const std::string keptAs = "/home/player/.local/share/lanedefence/prefs.sqlite.broken-20240101-120000";
  // Reported before any scene exists, so the path has to wait as pending until the menu has
  // finished loading.
  MainMenuScene::ReportDamagedProfile(keptAs);
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  Run(0.5);
  auto* notice = dynamic_cast<UI::NotifyRequirePopupScene*>(Stack().GetController("NotifyRequirePopupScene"));
  ASSERT_NE(notice, nullptr) << "no notice on the main menu";
  ASSERT_TRUE(Stack().IsSceneInAnyStack("NotifyRequirePopupScene"));
  EXPECT_NE(notice->lbText->text().find("could not be read"), std::string::npos) << notice->lbText->text();
  // The notice breaks the path at its last slash, with the folder on one line and the file name on
  // the next.
  EXPECT_NE(notice->lbText->text().find("/home/player/.local/share/lanedefence\nas prefs.sqlite.broken-20240101-120000"),
            std::string::npos)
      << notice->lbText->text();
  // Showing the notice empties the pending path, which is what keeps a second opening of the menu
  // quiet.
  EXPECT_TRUE(MainMenuScene::PendingDamagedProfile().empty());
  // Its one button says what it does, and closes it.
  engine::GameObject* label = Find("NotifyRequirePopupScene", "Panel/ButtonExit/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "OK");
  Tap("NotifyRequirePopupScene", "Panel/ButtonExit");
  Run(0.5);
  EXPECT_FALSE(Stack().IsSceneInAnyStack("NotifyRequirePopupScene"));
  // The menu opened again finishes its loading without a second notice.
  Menu()->OnSet({});
  // Play is still visible from the first loading, so the test first waits for it to hide;
  // otherwise the next wait would succeed at once and prove nothing.
  ASSERT_TRUE(RunUntil([&] { return !PlayShown(); }, 1));
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 12));
  Run(0.5);
  EXPECT_FALSE(Stack().IsSceneInAnyStack("NotifyRequirePopupScene"));
}

TEST_F(MainMenuTest, AReadableProfileBringsNoNotice) {
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  Run(0.5);
  EXPECT_FALSE(Stack().IsSceneInAnyStack("NotifyRequirePopupScene"));
}

TEST_F(MainMenuTest, StuckLoginCompletesTheBarElevenSecondsAfterOpeningAndLateAnswersChangeNothing) {
  startup.holdLogin = true;
  SetOnline(true);  // no game client: the region step has nothing to send with
  Boot();
  ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 1));
  // The bar's 10 s time-out and closing second end at 11 s. At 10.5 s the held login still blocks
  // the data step, and the next wait allows up to 1.5 s for the bar to finish without it.
  Run(10.5);
  EXPECT_EQ(LinesWith("[MainMenu] Read game local data"), 0);
  EXPECT_FALSE(PlayShown());
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 1.5));
  EXPECT_EQ(LinesWith("[WhileTimeOut] Set data local"), 1);
  EXPECT_EQ(LinesWith("[MainMenu] Read game local data"), 1);
  ASSERT_TRUE(startup.heldLogin);
  startup.signIn = true;
  // The login now succeeds after the time-out has already read the local data, so the chain must
  // not read it or start the quests a second time.
  startup.heldLogin(true);
  Run(1);
  EXPECT_EQ(LinesWith("[MainMenu] Read game local data"), 1) << "the late login does not read twice";
  EXPECT_EQ(startup.Count("quests"), 1);
}

// A row says what is stored before the start and what must follow: how often the news opens by
// itself and which length is left in the store.
struct NewsCase {
  bool tutorialDone;
  bool sameLengthStored;
  int wantShows;
  int wantStored;  // -1: the news text's length
};

class NewsFeedTest : public MainMenuTest, public testing::WithParamInterface<NewsCase> {};

TEST_P(NewsFeedTest, ANewLengthShowsOnceAfterTheTutorialAndIsOnlyStoredDuringIt) {
  const NewsCase& c = GetParam();
  const std::string news = engine_.resources().LoadText(MainMenuScene::kNewsPath).value_or("");
  ASSERT_FALSE(news.empty());
  int length = 0;
  // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
  // skipped, so a two-byte letter such as C3 A9 adds 1.
  for (unsigned char ch : news) length += (ch & 0xC0) != 0x80;
  if (c.tutorialDone) StoreTutorialDone();
  // The 3 works as a different length as long as the real news text is not three characters long.
  PlayerPrefs::SetInt("count_newsfeed_check", c.sameLengthStored ? length : 3);
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  Run(1);
  EXPECT_EQ(NewsStandIn::shows, c.wantShows);
  EXPECT_EQ(PlayerPrefs::GetInt("count_newsfeed_check"), c.wantStored < 0 ? length : c.wantStored);
  // With the tutorial finished, the language choice that an unfinished one opens must stay closed.
  if (c.tutorialDone) {
    EXPECT_EQ(startup.Count("language"), 0);
  }
}

// The last row has a new length during the tutorial: nothing is shown, yet the length is stored.
INSTANTIATE_TEST_SUITE_P(Cases, NewsFeedTest,
                         testing::Values(NewsCase{true, false, 1, -1}, NewsCase{true, true, 0, -1},
                                         NewsCase{false, false, 0, -1}));

TEST_F(MainMenuTest, NewsButtonOpensTheNewsAlsoWhenItWasSeen) {
  StoreTutorialDone();
  SetOnline(false);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return PlayShown(); }, 5));
  Run(1);
  // The automatic opening is the first show and stores the length, so the second show can only
  // come from the button.
  ASSERT_EQ(NewsStandIn::shows, 1);
  Stack().Close();
  Run(1);
  Tap("MainMenu", "ReadyGo/News");
  Run(1);
  EXPECT_EQ(NewsStandIn::shows, 2);
  EXPECT_EQ(Stack().StackPopUp(), SSSceneManager::Stack{"NewsFeedScene"});
}

}  // namespace
