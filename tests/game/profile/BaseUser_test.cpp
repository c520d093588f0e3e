// The whole profile: the cloud text, restore, the settings reset it brings,
// and the social badge count.
#include "ProfileTestSupport.h"
#include "engine/json/Json.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/EventData.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/sections/SocialData.h"

namespace {

using BaseUserTest = ProfileTest;

// Treats the profile as one text: what GetDataCloud writes, which texts SetDataFromCloud accepts,
// and what a restore does to the settings and the stored sections. The tests shape a section in
// memory or in the store, restore, and then read both sides again. The refusal tests expect memory
// to stay as it was, and between them they also check that User() is the same object and that the
// stored money is untouched. The last test is separate and counts the social badge.
TEST_F(BaseUserTest, CloudTextHoldsTheElevenSectionsAsStored) {
  Load();
  User().MoneyData().SetGem(321);
  std::string error;
  auto json = engine::ParseJson(User().GetDataCloud(), error);
  ASSERT_TRUE(json) << error;
  std::vector<std::string> members;
  for (auto it = json->begin(); it != json->end(); ++it) members.push_back(it.key());
  // Sorted, so the check covers which members exist and not the order they are written in.
  std::sort(members.begin(), members.end());
  EXPECT_EQ(members, (std::vector<std::string>{"0", "1", "2", "cm", "da", "i", "mo", "qe", "sh", "so", "ui"}));
  // Compares parsed values, so differences in spacing would not matter.
  EXPECT_EQ((*json)["mo"], *engine::ParseJson(User().MoneyData().ToJsonText(), error));
}

TEST_F(BaseUserTest, RestoreRoundTripsAndResetsSettingsButKeepsTheLanguage) {
  Load();
  User().InfoData().Maps[3].Star = 5;
  User().MoneyData().SetGem(444);
  store_.SetString("game_event_data", R"({"2":3,"9":{"x":[1]}})");
  // The line above writes to the store behind the profile's back; the section must read it before
  // the cloud text is taken.
  User().EventData().LoadAndInsertData();
  const std::string cloud = User().GetDataCloud();

  store_.SetInt("language_local", 9);
  Data::Setting& before = User().SettingData();
  // Music off and a selected hero are the values the restore has to undo: they come back as 1 and
  // -1.
  before.SetOnMusic(0);
  before.SelectHero(0, 4);
  // The reference named before points into the profile dropped here, so it is not used from this
  // line on.
  Data::BaseUser::ResetInstance();
  store_.DeleteAll();
  // Only the language is put back after the wipe, so a 9 at the end shows that the settings reset
  // left it alone.
  store_.SetInt("language_local", 9);

  ASSERT_TRUE(User().SetDataFromCloud(cloud));
  EXPECT_EQ(User().InfoData().Maps[3].Star, 5);
  EXPECT_EQ(User().MoneyData().Gem(), 444);
  EXPECT_EQ(store_.GetString("game_event_data"), R"({"2":3,"9":{"x":[1]}})");
  EXPECT_EQ(User().SettingData().OnMusic(), 1);
  EXPECT_EQ(User().SettingData().GetSelectedHero(0), -1);
  EXPECT_EQ(User().SettingData().QualityLevel(), 2);
  EXPECT_EQ(store_.GetInt("language_local"), 9);
}

TEST_F(BaseUserTest, RestoreWithoutEventsSavesTheFreshEventsSection) {
  Load();
  store_.SetString("game_event_data", R"({"2":3})");
  std::string cloud = User().GetDataCloud();
  std::string error;
  auto json = engine::ParseJson(cloud, error);
  // Member "2" holds the events section. Without it the stored {"2":3} must not survive the
  // restore; an empty section is saved over it.
  json->erase("2");
  ASSERT_TRUE(User().SetDataFromCloud(engine::DumpJson(*json)));
  EXPECT_EQ(store_.GetString("game_event_data"), "{}");
}

TEST_F(BaseUserTest, UnreadableRestoreTextReplacesNothing) {
  Load();
  User().MoneyData().SetGem(55);
  User().MoneyData().SaveData();
  // The address is kept to show that a refused text does not even swap the profile object.
  Data::BaseUser* before = &User();
  // In turn: an empty text, one cut short, a wrong value type inside a section, an array at the
  // top, and an array where a section belongs.
  for (const char* text : {"", "{", R"({"mo":{"g":"x"}})", R"([1,2])", R"({"i":[]})"}) {
    std::string error;
    EXPECT_FALSE(User().SetDataFromCloud(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(&User(), before) << text;
    EXPECT_EQ(User().MoneyData().Gem(), 55) << text;
  }
  EXPECT_TRUE(Logged("[CLOUD] Data could is empty"));
}

TEST_F(BaseUserTest, ARestoreTextWithoutTheCoreSectionsIsNoProfile) {
  Load();
  User().MoneyData().SetGem(55);
  User().SaveData();
  const std::string stored = store_.GetString("money");
  std::string error;
  auto cloud = engine::ParseJson(User().GetDataCloud(), error);
  ASSERT_TRUE(cloud) << error;
  // Works on a copy, so each text starts from the complete profile and lacks just the named
  // members.
  const auto without = [&](std::initializer_list<const char*> members) {
    engine::Json copy = *cloud;
    for (const char* member : members) copy.erase(member);
    return engine::DumpJson(copy);
  };
  // "i" and "mo" are the core. The texts have neither, have both as null, lack one at a time, or
  // hold only other sections.
  const std::string texts[] = {"{}", R"({"i":null,"mo":null})", without({"i"}), without({"mo"}),
                               R"({"so":{},"da":{}})"};
  for (const std::string& text : texts) {
    // Cut to 60 characters, since some of these texts are whole profiles.
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_FALSE(User().SetDataFromCloud(text, &error));
    EXPECT_NE(error.find("no profile"), std::string::npos) << error;
    EXPECT_EQ(User().MoneyData().Gem(), 55);
    EXPECT_EQ(store_.GetString("money"), stored);
  }
  // The core alone is a profile: older backups lack later sections.
  EXPECT_TRUE(User().SetDataFromCloud(without({"2", "cm", "0", "1"})));
  EXPECT_EQ(User().MoneyData().Gem(), 55);
}

TEST_F(BaseUserTest, SocialBadgeCountsRewardsWaiting) {
  struct Case {
    int invite, share, like, join;
    bool receivedShare;
    int expected;
  };
  // An invite count of 2 adds to the badge, but 0 and 3 do not. Four counters at 1 give 4, and a
  // share reward already received drops out, leaving 3.
  const Case cases[] = {
      {0, 0, 0, 0, false, 0}, {3, 0, 0, 0, false, 0}, {2, 0, 0, 0, false, 1},
      {1, 1, 1, 1, false, 4}, {1, 1, 1, 1, true, 3},
  };
  Load();
  for (const Case& c : cases) {
    // Every round sets all five inputs, so no case inherits a value from the one before.
    Data::DailyFacebook& day = User().Daily().Facebook();
    Data::FacebookData& social = User().SocialData().Facebook();
    day.invite = c.invite;
    day.share = c.share;
    day.received_share = c.receivedShare;
    social.like = c.like;
    social.join = c.join;
    EXPECT_EQ(User().GetCountNotifyFacebook(3, 2, 2, 2), c.expected) << c.invite << c.share << c.like << c.join;
  }
}

}  // namespace
