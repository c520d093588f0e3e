// The world map's side items by taps: the themes, the drop-down of further
// buttons and the player card; and the countdown label on its own.
#include <gtest/gtest.h>

#include "WorldMapWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/UserInfo.h"
#include "game/worldmap/widgets/SideItems.h"
#include "game/worldmap/widgets/TimeRemainUI.h"
#include "game/worldmap/widgets/WorldmapTheme.h"

namespace {

// The accessors look things up through Map() at each call and hold no pointers. The tests call
// them only after PressPlay().
class SideItemsTest : public WorldMapWorld {
 protected:
  WorldmapThemeController& Themes() { return *Map().themes; }
  WorldmapSelectThemeUI& ThemeButton(int t) { return *Themes().btns[static_cast<size_t>(t)]; }
  // Index 1 is the second theme's badge, counted from 0 like the buttons.
  bool ThemeBadge() { return Themes().badges[1]->IsActive(); }
  WorldmapOtherItemUI& Other() { return *Map().otherItems; }
};

TEST_F(SideItemsTest, TheSecondThemeIsGreyButOpensAndItsBadgeWaitsForMap19) {
  // 19 and the next test's 20 sit on either side of the limit: with 19 the second button is grey
  // and has no badge, with 20 it is coloured and badged.
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 19); });
  PressPlay();
  EXPECT_EQ(Themes().Selected(), WorldmapType::Worldmap0);
  EXPECT_TRUE(ThemeButton(1).myImage->grey());
  EXPECT_FALSE(ThemeBadge());
  EXPECT_TRUE(Map().btnMapContents0->activeInHierarchy());
  EXPECT_FALSE(Map().btnMapContents1->activeInHierarchy());
  // Grey, yet a tap opens it, and the choice is kept.
  Tap(WorldMapController::kName, "Bottom/Themes/ButtonTheme_1");
  EXPECT_EQ(Themes().Selected(), WorldmapType::Worldmap1);
  EXPECT_TRUE(Map().btnMapContents1->activeInHierarchy());
  EXPECT_FALSE(Map().btnMapContents0->activeInHierarchy());
  // The choice is stored as the theme's number, so Worldmap1 reads back as 1.
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsConstants::WorldmapSelectType), 1);
  EXPECT_FLOAT_EQ(Map().scroll->normalizedPosition().x, 0);
  Tap(WorldMapController::kName, "Bottom/Themes/ButtonTheme_0");
}

TEST_F(SideItemsTest, AStarOnMap19ShowsTheBadgeUntilTheThemeIsOpenedOnce) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 20); });
  PressPlay();
  EXPECT_FALSE(ThemeButton(1).myImage->grey());
  EXPECT_TRUE(ThemeBadge());
  Tap(WorldMapController::kName, "Bottom/Themes/ButtonTheme_1");
  EXPECT_FALSE(ThemeBadge());
  // Opening the theme also sets a flag in the profile's tutorial data, so the badge has a lasting
  // reason to stay away.
  EXPECT_TRUE(User().TutorialData().IsCompleteSelectWorldmap2());
  // Going back to the first theme shows that the badge does not return just because the second one
  // is no longer selected.
  Tap(WorldMapController::kName, "Bottom/Themes/ButtonTheme_0");
  EXPECT_FALSE(ThemeBadge());
}

TEST_F(SideItemsTest, TheDropDownClosesOnAPressElsewhereButNotOnItsOwnButtons) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 2); });
  PressPlay();
  EXPECT_FALSE(Other().otherGo->activeSelf());
  Tap(WorldMapController::kName, "Bottom/More/ButtonMore");
  // An ASSERT, because every later step presumes an open panel.
  ASSERT_TRUE(Other().isShow);
  EXPECT_TRUE(Other().otherGo->activeSelf());
  // The panel and btnDownGo swap places: one is hidden while the other shows.
  EXPECT_FALSE(Other().btnDownGo->activeSelf());
  // Its own button answers (the crystal mine is a later popup, refused) and it stays open.
  Tap(WorldMapController::kName, "Bottom/More/OtherPanel/ButtonMine");
  EXPECT_TRUE(Other().isShow);
  // The log line proves that the tap reached the button. A tap that missed could leave the panel
  // open too.
  EXPECT_GE(LinesWith("No scene named CrystalMinePopUp"), 1);
  // A press on the map closes it; the flag follows 0.1 s later.
  engine_.Service<engine::InputSystem>().Tap({640, 360});
  // Two frames are enough to hide the panel. The flag is checked only after a further 0.2 s, well
  // past its 0.1 s delay.
  engine_.RunFrames(2, kFrame);
  EXPECT_FALSE(Other().otherGo->activeSelf());
  EXPECT_TRUE(Other().btnDownGo->activeSelf());
  Run(0.2);
  EXPECT_FALSE(Other().isShow);
  // Left alone for 30 s, it stays open after the watch ends.
  Tap(WorldMapController::kName, "Bottom/More/ButtonMore");
  // 31 s passes the 30 s limit, so the same map press that closed the panel above now leaves it
  // open.
  Run(31);
  engine_.Service<engine::InputSystem>().Tap({640, 360});
  Run(0.3);
  EXPECT_TRUE(Other().otherGo->activeSelf());
}

TEST_F(SideItemsTest, ThePlayerCardFallsBackFromTheNameToTheLoginsToTheDevices) {
  const struct {
    const char* name;
    const char* login;
    const char* shown;
  } cases[] = {{"Ada", "Ada L", "Ada"}, {"", "Ada L", "Ada L"}, {"", "", "desktop"}};
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 1); });
  engine_.app().deviceName = "desktop";
  PressPlay();
  auto* card = Find(WorldMapController::kName, "Top/UserInfo")->GetComponent<UserInfoUI>();
  // Each row empties one more source, so the next one in line has to show. The lower-case country
  // also checks that the card puts it in capitals.
  for (const auto& c : cases) {
    Data::UserInfo& info = User().UserInfoData();
    info.name = c.name;
    info.google_name = c.login;
    info.country = "de";
    // The fields are written directly, so the event is raised by hand for the open card to read
    // them again.
    EventManager::OnUserInfoChange.Invoke();
    EXPECT_EQ(card->nameLb->text(), c.shown);
    EXPECT_EQ(card->countryLb->text(), "DE");
  }
}

// ---- the countdown ----

class CountdownTest : public ProfileTest {
 protected:
  CountdownTest() {
    Invoke::InvokeCallbackUtils::EnsureInstance();
    engine::GameObject& object = engine::CreateUiObject(engine_, "Countdown");
    label = &object.AddComponent<engine::Text>();
    countdown = &object.AddComponent<TimeRemainUI>();
    // The label is wired by hand, since no scene does it here.
    countdown->TimeLb = label;
  }
  // Frames of a third of a second, the longest step the engine takes.
  void Seconds(int n) { engine_.RunFrames(3 * n, 1.0 / 3); }
  engine::Text* label = nullptr;
  TimeRemainUI* countdown = nullptr;
};

TEST_F(CountdownTest, CountsDownOnGameTimeToZeroAndStaysThere) {
  // 3661 s is 1 h, 1 min and 1 s. The first second still shows the full value, so after n seconds
  // the label reads the start less n - 1.
  countdown->SetTimeRemain(3661, TimeRemainFormatType::HHMMSS);
  Seconds(1);
  EXPECT_EQ(label->text(), "01:01:01");
  Seconds(1);
  EXPECT_EQ(label->text(), "01:01:00");
  // From 01:01:00 there are exactly 3660 s left to zero. The five seconds after that check that
  // the count does not go negative.
  Seconds(3660);
  EXPECT_EQ(label->text(), "00:00:00");
  Seconds(5);
  EXPECT_EQ(label->text(), "00:00:00");
  // Paused: the count stands still.
  countdown->SetTimeRemain(10, TimeRemainFormatType::HHMMSS);
  Seconds(1);
  // Frames still run at time scale 0, but game time does not advance, so the label must not move.
  engine_.time().SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(label->text(), "00:00:10");
  engine_.time().SetTimeScale(1);
  // The time scale is back at 1 by now, so only the stop can be what holds the label at 10.
  countdown->StopUpdateTimeRemain();
  Seconds(3);
  EXPECT_EQ(label->text(), "00:00:10");
  countdown->SetText("soon");
  EXPECT_EQ(label->text(), "soon");
}

TEST_F(CountdownTest, TheDayFormatUsesTheLocalisedUnits) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit, so no part of the text is zero.
  countdown->SetTimeRemain(90061, TimeRemainFormatType::DDHHMMSS);
  Seconds(1);
  // The expected text is built from the same localised strings, so the test holds in whatever
  // language is loaded.
  EXPECT_EQ(label->text(), TimeManager::FormatSecondsToDDHHMMSS(90061, LocalizeUtils::GetText("default/format_day"),
                                                                LocalizeUtils::GetText("default/format_hour"),
                                                                LocalizeUtils::GetText("default/format_minutes"),
                                                                LocalizeUtils::GetText("default/format_seconds")));
}

}  // namespace
