// Settings: battle slots, the language under "language_local" and the stored
// graphics quality.
#include "ProfileTestSupport.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Setting.h"

namespace {

// Checks settings through three places where they show: the "setting" text, the separate
// "language_local" number and the device values of the test engine. The constructor fixes the
// language to "en" and counts language changes, but does not load, so tests can store their text
// first. Slots are read through GetSelectedHero, which also takes hero ownership into account.
class SettingTest : public ProfileTest {
 protected:
  SettingTest() {
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    EventManager::OnLanguageChange.Add(this, &SettingTest::OnLanguage);
  }
  void OnLanguage() { ++languageChanges; }
  Data::Setting& Setting() { return User().SettingData(); }
  int languageChanges = 0;
};

TEST_F(SettingTest, AHeroTakesOneSlotOnly) {
  Load();
  User().InfoData().Heroes[4].Unlock = 1;
  Setting().SelectHero(0, 4);
  // Moving hero 4 to slot 1 empties slot 0, which then reads -1.
  Setting().SelectHero(1, 4);
  EXPECT_EQ(Setting().GetSelectedHero(0), -1);
  EXPECT_EQ(Setting().GetSelectedHero(1), 4);
  // With the key removed, its return proves that SelectHero saves by itself, even though the slot
  // then reads -1 for the unowned hero 2.
  store_.Delete("setting");
  Setting().SelectHero(3, 2);
  EXPECT_TRUE(store_.Has("setting"));
  EXPECT_EQ(Setting().GetSelectedHero(3), -1);
  Setting().SelectHero(2, 6);  // hero 6 is not owned
  EXPECT_EQ(Setting().GetSelectedHero(2), -1);
  Setting().SelectHero(2, 99);  // outside the hero list
  EXPECT_EQ(Setting().GetSelectedHero(2), 99);
}

TEST_F(SettingTest, StoredSlotsQualityAndSound) {
  store_.SetString("setting", R"({"h0":2,"h1":2,"m":0,"q":0})");
  Load();
  EXPECT_EQ(Setting().OnMusic(), 0);
  EXPECT_EQ(Setting().QualityLevel(), 0);
  // The player's stored quality reaches the device, not the default one.
  EXPECT_EQ(engine_.app().qualityLevel, 0);
  // An unowned hero would read -1 in both slots and hide the point: of two slots storing the same
  // hero, the later one keeps it.
  User().InfoData().Heroes[2].Unlock = 1;
  EXPECT_EQ(Setting().GetSelectedHero(0), -1);
  EXPECT_EQ(Setting().GetSelectedHero(1), 2);

  Data::BaseUser::ResetInstance();
  store_.SetString("setting", R"({"m":1})");
  Load();
  // With no "q" stored the setting is 2 while the device runs at 1, so the two values are checked
  // separately.
  EXPECT_EQ(Setting().QualityLevel(), 2);
  EXPECT_EQ(engine_.app().qualityLevel, 1);
}

TEST_F(SettingTest, ParsingACopyLeavesTheDeviceAlone) {
  Load();
  // 77 and 5 are marker values that the parsed settings would not produce, so any write to the
  // device during ParseCopy would show. InsertData is the step that applies the settings.
  engine_.app().targetFrameRate = 77;
  engine_.app().qualityLevel = 5;
  std::string error;
  auto copy = Setting().ParseCopy(R"({"b":1,"q":0,"m":0})", error);
  ASSERT_TRUE(copy) << error;
  EXPECT_EQ(engine_.app().targetFrameRate, 77);
  EXPECT_EQ(engine_.app().qualityLevel, 5);
  Setting().InsertData(*copy);
  EXPECT_EQ(engine_.app().targetFrameRate, 30);
  EXPECT_EQ(engine_.app().qualityLevel, 0);
}

TEST_F(SettingTest, LanguageIsStoredAndAnnouncedOnlyWhenItChanges) {
  // The language is already "en", so this must neither write the key nor raise the event.
  Setting().SetLanguage(Language::LanguageType::en);
  EXPECT_EQ(languageChanges, 0);
  EXPECT_FALSE(store_.Has("language_local"));
  Setting().SetLanguage(Language::LanguageType::fr);
  EXPECT_EQ(languageChanges, 1);
  EXPECT_EQ(store_.GetInt("language_local"), 10);
  EXPECT_EQ(LocalizeUtils::Store()->CurrentLanguage(), "fr");
}

TEST_F(SettingTest, ApplyLanguageReadsThePlainKeyAndRefusesUnknownOnes) {
  const struct {
    int stored;
    const char* code;
  } cases[] = {{9, "es"}, {99, "en"}, {-1, "en"}};
  for (const auto& c : cases) {
    // Starting from "vi" shows that "en" for 99 and -1 is a real fallback and not the language
    // left over from before.
    LocalizeUtils::Store()->SetCurrentLanguage("vi");
    store_.SetInt("language_local", c.stored);
    Setting().ApplyLanguage();
    EXPECT_EQ(LocalizeUtils::Store()->CurrentLanguage(), c.code) << c.stored;
  }
}

}  // namespace
