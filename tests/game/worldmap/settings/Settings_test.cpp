// The world map's settings panel and the language choice, driven by taps
// from the main menu: switches stored and applied, the qualities, the gift
// code and achievements entries, the one result code, the language and
// country choices with their rows, glow, stored language and redraw, the
// country choice as the tournament's name popup opens it, and the test
// builds' maintenance popup.
#include <gtest/gtest.h>

#include "WorldMapWorld.h"
#include "engine/ui/Button.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/config/tables/BaseData.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/SocialData.h"
#include "game/profile/sections/UserInfo.h"
#include "game/worldmap/language/SelectLanguageScene.h"
#include "game/worldmap/settings/SettingButton.h"
#include "game/worldmap/settings/SettingPopupScene.h"
#include "game/worldmap/settings/WorldMapSettingScene.h"

namespace {

using Gameplay::PopupCallbackType;

// The handler is registered as an object and method pair, so the counter must outlive its
// registration.
struct LanguageEvents {
  int count = 0;
  void On() { ++count; }
};

// Only the achievements calls are counted, the other links do nothing. The one signedIn flag
// drives both the login answer and the user id, so the two can't disagree.
struct FakeLinks final : WorldMap::ISocialLinks {
  bool signedIn = false;
  int achievements = 0, flushes = 0;
  void LogEvent(std::string_view) override {}
  void LogEvent(std::string_view, std::string_view, double) override {}
  void StartMap(int, int, int) override {}
  void SelectHero(int, std::string_view) override {}
  bool IsAuthenticated() const override { return signedIn; }
  std::string GetUserID() const override { return signedIn ? "player-7" : ""; }
  void ShowAchievementsUI() override { ++achievements; }
  void OpenFacebookGroup() override {}
  void FlushAchievements() override { ++flushes; }
};

// Taken from the scene classes themselves, so a renamed scene can't leave the tests waiting for an
// old name.
constexpr const char* kSettings = WorldMapSettingScene::kName;
constexpr const char* kLanguages = SelectLanguageScene::kLanguageName;

// Holds the services and listeners that the panel reaches through static hooks, so each test gets
// a new set with its counts at zero.
class SettingsTest : public WorldMapWorld {
 protected:
  // The members are already constructed when this body runs, so their addresses can be handed to
  // the static hook and event here.
  SettingsTest() {
    settingStartup.Install();  // in front of the fake start-up services
    WorldMap::WorldMapHooks::social = &links;
    EventManager::OnLanguageChange.Add({&events, &LanguageEvents::On});
  }
  // The event is static and outlives the fixture: without the removal, the next language change
  // would call into a destroyed counter. This runs before the base destructor, so the world still
  // exists during both steps.
  ~SettingsTest() override {
    EventManager::OnLanguageChange.Remove({&events, &LanguageEvents::On});
    settingStartup.Uninstall();
  }
  // A profile past the tutorial, so the menu does not open the choice by itself.
  void OpenSettings(int stars = 3) {
    // The edit is handed in with the boot because the menu decides from the profile what to open
    // first.
    BootToMenu([&](Data::BaseUser& user) {
      StarMaps(user, stars);
    });
    // A fresh profile's menu opens the choice first; the player leaves it.
    if (Stack().IsSceneActive(kLanguages)) {
      Stack().Close();
      Run(1);
    }
    PressPlay();
    Tap(WorldMapController::kName, "Top/ButtonSetting");
    // A fatal assertion leaves only this helper, not the test that called it, and it requires the
    // helper to return void.
    ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(kSettings); }, 3));
    Run(0.5);
  }
  engine::GameObject* Entry(const std::string& name) { return Find(kSettings, "Panel/" + name); }
  // The name must be an entry that carries a SettingButton, as neither lookup is checked. Quality
  // has the same precondition for a plain button.
  SettingButton& Button(const std::string& name) { return *Entry(name)->GetComponent<SettingButton>(); }
  engine::Button& Quality(const char* name) { return *Entry(name)->GetComponent<engine::Button>(); }
  Data::Setting& Settings() { return User().SettingData(); }
  WorldMapSettingScene& Panel() { return *dynamic_cast<WorldMapSettingScene*>(Stack().GetController(kSettings)); }
  // Valid only once the language choice has been opened, since the controller is looked up by name
  // and dereferenced unchecked.
  SelectLanguageScene& Choice() { return *dynamic_cast<SelectLanguageScene*>(Stack().GetController(kLanguages)); }
  // Turns a language's index into its cell, four to a row: index 12 gives Row_3/Entry_0. The
  // country choice has seven to a row, so its tests write their own paths.
  std::string EntryPath(int index) {
    return "Panel/List/Content/Row_" + std::to_string(index / 4) + "/Entry_" + std::to_string(index % 4);
  }
  // The extra second lets the choice close and the screens below redraw before the caller looks at
  // them.
  void ChooseLanguage(int index) {
    Tap(kLanguages, EntryPath(index));
    Run(1);
  }

  SettingStartup settingStartup;
  FakeLinks links;
  LanguageEvents events;
};

TEST_F(SettingsTest, SwitchesAreStoredAppliedAndShownByTheirOffIndicator) {
  OpenSettings();
  // The value is a function rather than a number, so that it reads the live setting again after
  // each tap.
  struct Case {
    const char* button;
    std::function<int()> value;
  };
  const Case cases[] = {
      {"ButtonSound", [this] { return Settings().OnSound(); }},
      {"ButtonMusic", [this] { return Settings().OnMusic(); }},
      {"ButtonShake", [this] { return Settings().OnShake(); }},
      {"ButtonBattery", [this] { return Settings().BatterySave(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The starting value is read, not assumed, so the case holds whichever way a switch is set by
    // default.
    const int before = c.value();
    const int vibrations = engine_.app().vibrations();
    Tap(kSettings, std::string("Panel/") + c.button);
    // The first tap must flip the switch and the second bring it back, which leaves each setting
    // as it was found.
    EXPECT_EQ(c.value(), before == 0 ? 1 : 0);
    EXPECT_EQ(Button(c.button).offGo->activeSelf(), c.value() == 0);
    // The app's counter is cumulative, so only the difference over this one tap counts. Shake
    // going from 1 to 0 must add nothing, and the other switches never add any. The string_view
    // makes this a comparison of text, not of pointers.
    EXPECT_EQ(engine_.app().vibrations() - vibrations,
              std::string_view(c.button) == "ButtonShake" && c.value() == 1 ? 1 : 0);
    Tap(kSettings, std::string("Panel/") + c.button);
    EXPECT_EQ(c.value(), before);
    EXPECT_EQ(Button(c.button).offGo->activeSelf(), before == 0);
  }
  // The second shake tap falls outside the difference taken in the loop, so the total is what
  // covers it: 0 for switching off plus 1 for switching on.
  EXPECT_EQ(engine_.app().vibrations(), 1) << "shake off then on vibrates once";
  EXPECT_TRUE(Entry("ButtonGiftCode")->activeSelf()) << "the gift code switch is on by default";
  EXPECT_FALSE(Entry("ButtonAchievement")->activeSelf()) << "not signed in";
}

TEST_F(SettingsTest, TheCurrentQualityIsNotTappableAndAChoiceIsStoredThenApplied) {
  OpenSettings();
  EXPECT_TRUE(Quality("ButtonQualityLow").interactable());
  EXPECT_TRUE(Quality("ButtonQualityMedium").interactable());
  // High is the level a new profile starts with, and the button of the current level is the one
  // that is locked.
  EXPECT_FALSE(Quality("ButtonQualityHigh").interactable());
  Tap(kSettings, "Panel/ButtonQualityLow");
  // The stored level is checked right after the tap, but the app's own level only after a further
  // second and a half, because applying it comes later than storing it.
  EXPECT_EQ(Settings().QualityLevel(), 0);
  EXPECT_FALSE(Quality("ButtonQualityLow").interactable());
  EXPECT_TRUE(Quality("ButtonQualityHigh").interactable());
  Run(1.5);
  EXPECT_EQ(engine_.app().qualityLevel, 0);
  // The bar may not exist at all, so its instance is tested before the stack is asked about
  // loading.
  EXPECT_FALSE(LoadingBar::Instance && Stack().IsShowLoading()) << "the overlay times out";
}

TEST_F(SettingsTest, GiftCodeNeedsItsSwitchAndAchievementsTheLogin) {
  // Both are set before the panel opens, because the entries' visibility is checked as soon as it
  // is up.
  build_.OpenGiftCode = false;
  links.signedIn = true;
  OpenSettings();
  EXPECT_FALSE(Entry("ButtonGiftCode")->activeSelf());
  // A hidden entry can't be tapped, so the handler is called directly to show that it checks the
  // switch itself.
  Button("ButtonGiftCode").OnClickBtn();  // even pressed from code it opens nothing
  Run(0.5);
  // Asking for a scene that isn't there logs its name, so no such line means that the popup was
  // not even requested.
  EXPECT_EQ(LinesWith("GiftCodeScene"), 0);
  EXPECT_TRUE(Stack().IsSceneActive(kSettings));
  ASSERT_TRUE(Entry("ButtonAchievement")->activeSelf());
  Tap(kSettings, "Panel/ButtonAchievement");
  EXPECT_EQ(links.achievements, 1);
  EXPECT_EQ(links.flushes, 1);
  // Changed while the panel is open: the switch is read at each tap, so it stops the flush but not
  // the achievements screen.
  build_.OpenAchievements = false;
  Tap(kSettings, "Panel/ButtonAchievement");
  EXPECT_EQ(links.achievements, 2) << "the screen opens without the flush";
  EXPECT_EQ(links.flushes, 1);
}

// The result code is static and so survives the panel. These steps cover its three rules: None
// changes nothing, opening clears it, and once set it keeps its first value.
TEST_F(SettingsTest, OneResultCodeReachesTheMapAndTheFirstOneWins) {
  OpenSettings();
  Stack().Close();
  Run(1);
  EXPECT_TRUE(WorldMapShown()) << "None: the map stays";

  Tap(WorldMapController::kName, "Top/ButtonSetting");
  Run(1);
  EXPECT_EQ(WorldMapSettingScene::CallbackType(), PopupCallbackType::None) << "reset on every opening";
  // Both codes are set before the panel closes. The second must be ignored, or the map would
  // reload instead of leaving for the menu.
  WorldMapSettingScene::SetCallbackType(PopupCallbackType::GoToMainMenu);
  WorldMapSettingScene::SetCallbackType(PopupCallbackType::ReloadWorldMap);
  EXPECT_EQ(WorldMapSettingScene::CallbackType(), PopupCallbackType::GoToMainMenu);
  Stack().Close();
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("MainMenu"); }, 5)) << "the map went to the menu";
}

TEST_F(SettingsTest, AFreshProfileIsOfferedEveryLanguageInRowsOfFour) {
  BootToMenu();
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(kLanguages); }, 3)) << "the first run opens the choice";
  Run(0.5);
  SelectLanguageScene& choice = Choice();
  // Three full rows and a last one of three make 15 languages.
  ASSERT_EQ(choice.GetNumberOfCells(), 4);
  EXPECT_EQ(choice.listSplits.back().size(), 3u);
  EXPECT_FLOAT_EQ(choice.GetCellViewSize(), 130);
  // The entry's own index must match its place in the grid, since a wrong one would select another
  // language than the one tapped.
  for (int index = 0; index < Language::kLanguageCount; ++index) {
    engine::GameObject* entry = Find(kLanguages, EntryPath(index));
    ASSERT_NE(entry, nullptr) << index;
    auto* item = entry->GetComponent<LanguageItemItemUI>();
    EXPECT_EQ(item->_index, index);
    EXPECT_EQ(item->_selectGlow->activeSelf(), index == 0) << "the glow on English";
  }
  // The sixteenth cell exists because rows are built whole, but it has no language and must stay
  // hidden.
  EXPECT_EQ(Find(kLanguages, "Panel/List/Content/Row_3/Entry_3")->activeSelf(), false);
  EXPECT_EQ(Find(kLanguages, EntryPath(12) + "/Title")->GetComponent<engine::Text>()->text(), "Русский");
}

TEST_F(SettingsTest, RussianRedrawsTheOpenScreensStoresTheChoiceAndPostsOnce) {
  OpenSettings();
  // Kept from before the change, so the test can tell a real translation from a title that merely
  // matches the table.
  const std::string englishTitle = Find(kSettings, "Panel/Title")->GetComponent<engine::Text>()->text();
  Tap(kSettings, "Panel/ButtonLanguage");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(kLanguages); }, 3));
  Run(0.5);
  ChooseLanguage(static_cast<int>(Language::LanguageType::ru));
  EXPECT_EQ(Settings().GetLanguageType(), Language::LanguageType::ru);
  // The default of -1 is no language's number, so a missing key fails here instead of passing as a
  // language.
  EXPECT_EQ(PlayerPrefs::GetInt("language_local", -1), static_cast<int>(Language::LanguageType::ru));
  EXPECT_EQ(events.count, 1);
  EXPECT_FALSE(Stack().IsSceneActive(kLanguages));
  EXPECT_EQ(Find(kSettings, "Panel/Title")->GetComponent<engine::Text>()->text(),
            LocalizeUtils::Store()->GetTextIn("ru", "settings/title"));
  EXPECT_NE(Find(kSettings, "Panel/Title")->GetComponent<engine::Text>()->text(), englishTitle);
  // The map lies under two popups at the time of the choice, and its caption must be redrawn as
  // well.
  EXPECT_EQ(Find(WorldMapController::kName, "Top/ButtonSetting/Caption")->GetComponent<engine::Text>()->text(),
            LocalizeUtils::Store()->GetTextIn("ru", "worldmap/btn_settings"));

  Tap(kSettings, "Panel/ButtonLanguage");
  Run(1);
  // Russian is index 12, so its cell is row 3, item 0.
  EXPECT_TRUE(Choice().rows[3]->listUI[0]->_selectGlow->activeSelf()) << "the glow follows the language";
  ChooseLanguage(static_cast<int>(Language::LanguageType::ru));
  EXPECT_EQ(events.count, 1) << "the same language posts nothing";
}

TEST_F(SettingsTest, ALanguageWithoutTextsShowsEnglishAndIsLoggedOnce) {
  OpenSettings();
  Tap(kSettings, "Panel/ButtonLanguage");
  Run(1);
  ChooseLanguage(static_cast<int>(Language::LanguageType::vi));
  // The choice itself is kept even though it has no texts; only the lookup falls back to English.
  EXPECT_EQ(Settings().GetLanguageType(), Language::LanguageType::vi);
  EXPECT_EQ(Find(kSettings, "Panel/Title")->GetComponent<engine::Text>()->text(), "Settings");
  EXPECT_EQ(LocalizeUtils::GetText("worldmap/btn_shop"), "Shop");
  // One line for the whole language and none for each missing text, or every redraw would flood
  // the log.
  EXPECT_EQ(LinesWith("language 'vi' has no texts"), 1);
  EXPECT_EQ(LinesWith("in language 'vi'"), 0);
}

TEST_F(SettingsTest, CountryModeHandsBackTheChoiceOrTheStoredCountry) {
  OpenSettings();
  User().UserInfoData().country = "fr";
  std::vector<std::string> results;
  SelectLanguageData data;
  data.type = SelectLanguageType::SetCountry;
  data.SplitCount = 7;
  // Nine codes at seven a row fill one row and put two in the next, hence the two cells expected
  // below.
  data.list = {"us", "vn", "de", "fr", "ru", "jp", "kr", "br", "it"};
  data.callback = [&results](const std::string& code) { results.push_back(code); };
  // The same request is opened twice, which works because std::any(data) takes a copy each time.
  for (bool choose : {true, false}) {
    Stack().PopUp(SelectLanguageScene::kCountryName, std::any(data));
    Run(1);
    auto& choice = *dynamic_cast<SelectLanguageScene*>(Stack().GetController(SelectLanguageScene::kCountryName));
    ASSERT_EQ(choice.GetNumberOfCells(), 2);
    EXPECT_FLOAT_EQ(choice.GetCellViewSize(), 80);
    if (choose) {
      // Row 1, entry 1 is index 7 + 1 = 8, the last code, "it".
      Tap(SelectLanguageScene::kCountryName, "Panel/List/Content/Row_1/Entry_1");
    } else {
      // Leaving without a choice still runs the callback, with the stored "fr", so the opener gets
      // an answer either way.
      Key(engine::KeyCode::Escape);
    }
    Run(1);
  }
  EXPECT_EQ(results, (std::vector<std::string>{"it", "fr"}));
  EXPECT_EQ(events.count, 0);

  // Neither a list nor a callback: the scene must close by itself without calling the empty
  // function.
  Stack().PopUp(SelectLanguageScene::kCountryName, std::any(SelectLanguageData{SelectLanguageType::SetCountry, {}, 7, {}}));
  Run(1);
  EXPECT_FALSE(Stack().IsSceneActive(SelectLanguageScene::kCountryName)) << "no list: closed";
  EXPECT_EQ(LinesWith("opened without a list"), 1);
}

// What the tournament's name popup does with its country button: the country
// table's codes, seven a row, and a chosen code as its flag.
struct FakeSetNameOpener {
  std::string flag = "CountryImage/us";
  std::vector<std::string> handed;
  void OnClickCountry() {
    SelectLanguageData data;
    data.type = SelectLanguageType::SetCountry;
    data.SplitCount = 7;
    for (const auto& [code, name] : Data::BaseData::Instance().GetCountries()) data.list.push_back(code);
    // The callback captures this object, so the opener must live until the popup has closed.
    data.callback = [this](const std::string& code) {
      handed.push_back(code);
      // An empty code is recorded but leaves the flag as it was.
      if (!code.empty()) flag = "CountryImage/" + code;
    };
    SSSceneManager::Instance()->PopUp(SelectLanguageScene::kCountryName, std::any(data));
  }
};

TEST_F(SettingsTest, TheTournamentsNamePopupGetsTheTappedCountryOfTheCountryTable) {
  OpenSettings();
  Stack().Close();
  Run(1);
  const auto& countries = Data::BaseData::Instance().GetCountries();
  // More than 14 countries guarantee two full rows, which the loop and the tap on index 9 rely on.
  ASSERT_GT(countries.size(), 14u) << "the shipped country table";
  // Deliberately not the country tapped later, so the two answers can be told apart.
  User().UserInfoData().country = countries[2].first;
  FakeSetNameOpener opener;
  opener.OnClickCountry();
  Run(1);
  auto& choice = *dynamic_cast<SelectLanguageScene*>(Stack().GetController(SelectLanguageScene::kCountryName));
  // Rounds up to whole rows: 15 countries give (15 + 6) / 7 = 3.
  EXPECT_EQ(choice.GetNumberOfCells(), static_cast<int>((countries.size() + 6) / 7));
  for (size_t i = 0; i < 14; ++i) {
    const std::string path = "Panel/List/Content/Row_" + std::to_string(i / 7) + "/Entry_" + std::to_string(i % 7);
    engine::GameObject* entry = Find(SelectLanguageScene::kCountryName, path);
    ASSERT_NE(entry, nullptr) << path;
    std::string code = countries[i].first;
    // The entry shows its code in capitals while the callback hands back the table's own spelling.
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(entry->GetComponent<LanguageItemItemUI>()->_flagCode->text(), code) << "in the table's order";
  }
  // Row 1, entry 2 is index 7 + 2 = 9.
  Tap(SelectLanguageScene::kCountryName, "Panel/List/Content/Row_1/Entry_2");
  Run(1);
  EXPECT_FALSE(Stack().IsSceneActive(SelectLanguageScene::kCountryName));
  EXPECT_EQ(opener.flag, "CountryImage/" + countries[9].first);

  opener.OnClickCountry();
  Run(1);
  Key(engine::KeyCode::Escape);
  Run(1);
  EXPECT_EQ(opener.handed, (std::vector<std::string>{countries[9].first, countries[2].first}))
      << "the back key hands back the stored country";
  EXPECT_EQ(opener.flag, "CountryImage/" + countries[2].first);
  EXPECT_EQ(Settings().GetLanguageType(), Language::LanguageType::en) << "a country is no language";
}

// Adds to the settings fixture a way to dirty the records and to check that they were cleared.
class MaintenanceTest : public SettingsTest {
 protected:
  // Gives every field that SocialCleared looks at, and the calendar, a value other than its
  // cleared one, so a clear that misses a field shows.
  void Spoil() {
    Data::FacebookData& social = User().SocialData().Facebook();
    social.like = social.join = 1;
    social.received_like = social.received_join = true;
    Data::DailyFacebook& day = User().Daily().Facebook();
    day.invite = day.share = 2;
    day.received_invite = day.received_share = true;
    Data::RollupData& calendar = User().Daily().Rollup();
    calendar.day_rollup = 5;
    calendar.received = true;
  }
  // True only when all eight fields are back to zero or false. A false result therefore says that
  // something is left, not that nothing was touched.
  bool SocialCleared() {
    const Data::FacebookData& social = User().SocialData().Facebook();
    const Data::DailyFacebook& day = User().Daily().Facebook();
    return social.like == 0 && !social.received_like && social.join == 0 && !social.received_join &&
           day.invite == 0 && !day.received_invite && day.share == 0 && !day.received_share;
  }
  void TapMaintenance(const char* button) {
    Tap(SettingPopupScene::kName, std::string("Panel/") + button);
    Run(0.5);
  }
};

TEST_F(MaintenanceTest, ATestBuildClearsTheSocialAndCheckInRecordsAndStoresThem) {
  OpenSettings();
  ASSERT_TRUE(Entry("ButtonMaintenance")->activeSelf());
  Tap(kSettings, "Panel/ButtonMaintenance");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(SettingPopupScene::kName); }, 3));
  Spoil();
  TapMaintenance("ButtonClearSocial");
  EXPECT_TRUE(SocialCleared());
  EXPECT_EQ(User().Daily().Rollup().day_rollup, 5) << "the calendar is a button of its own";
  // The stored text is read as well as the object, since a clear that is not saved would be undone
  // at the next start.
  const std::string social = PlayerPrefs::GetString(PlayerPrefsConstants::SOCIAL_DATA);
  EXPECT_NE(social.find("\"lr\":false"), std::string::npos) << social;
  TapMaintenance("ButtonClearCheckIn");
  EXPECT_EQ(User().Daily().Rollup().day_rollup, 0);
  EXPECT_FALSE(User().Daily().Rollup().received);
  const std::string daily = PlayerPrefs::GetString(PlayerPrefsConstants::DAILY_DATA);
  EXPECT_NE(daily.find("\"ir\":false"), std::string::npos) << daily;
  EXPECT_NE(daily.find("\"d\":0"), std::string::npos) << daily;

  TapMaintenance("ButtonAchievement");
  EXPECT_EQ(links.achievements, 0);
  EXPECT_TRUE(Stack().IsSceneActive("NotifyPopupScene")) << "not signed in: the notice";
  // The notice has to go first, as it lies over the button that is tapped next.
  Stack().Close();
  Run(1);
  links.signedIn = true;
  TapMaintenance("ButtonAchievement");
  EXPECT_EQ(links.achievements, 1);
  // The test world has no such scene, so the refusal in the log is the evidence that the button
  // asked for it. Counting from before the tap leaves out earlier lines.
  const int refused = LinesWith("No scene named BackupRestorePopupScene");
  TapMaintenance("ButtonBackup");
  EXPECT_EQ(LinesWith("No scene named BackupRestorePopupScene"), refused + 1) << "the backup popup is asked for";
}

TEST_F(MaintenanceTest, AnyOtherBuildNeitherShowsNorRunsIt) {
  build_.IsTest = false;
  OpenSettings();
  EXPECT_FALSE(Entry("ButtonMaintenance")->activeSelf());
  Spoil();
  Stack().PopUp(SettingPopupScene::kName);
  Run(1);
  EXPECT_FALSE(Stack().IsSceneActive(SettingPopupScene::kName)) << "it closes itself";
  // The controller can still be found after its popup has closed, which lets the handlers be
  // called without any button.
  auto* popup = dynamic_cast<SettingPopupScene*>(Stack().GetController(SettingPopupScene::kName));
  ASSERT_NE(popup, nullptr);
  popup->OnClickClearFacebookData();
  popup->OnClickClearDailyGift();
  popup->OnClickShowAchievement();
  EXPECT_FALSE(SocialCleared());
  EXPECT_EQ(User().Daily().Rollup().day_rollup, 5);
  EXPECT_EQ(links.achievements, 0);
  // One line for the popup's own opening and one for each of the three handlers called above.
  EXPECT_EQ(LinesWith("for test builds only"), 4);
}

}  // namespace
