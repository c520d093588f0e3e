// The encyclopedia, player info, tutorial and analytics sections.
#include "ProfileTestSupport.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/DataVersion.h"
#include "game/profile/sections/Guide.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/TutorialData.h"
#include "game/profile/sections/UserInfo.h"

namespace {

// The constructor loads the profile before a test body runs, so a test that needs other stored
// text must write it to store_ and load that section again itself.
class SmallSections : public ProfileTest {
 protected:
  SmallSections() { Load(); }
};

TEST_F(SmallSections, GuideUnlocksTheEnemiesOfTheMapsReached) {
  // Enemy 0 is stored as not met and the tower list is empty, so the unlocks expected below for
  // enemy 0 and tower 0 cannot come from these stored flags.
  store_.SetString("guide", R"({"en":[{"u":0},{"u":1}],"to":[]})");
  User().GuideData().LoadAndInsertData();
  User().InfoData().Maps[4].Star = 1;
  User().GuideData().RefreshData();
  const Data::Guide& guide = User().GuideData();
  for (int enemy : {0, 1, 2, 3, 4, 6, 7, 8, 10}) EXPECT_TRUE(guide.CheckUnlockEnemy(enemy)) << enemy;
  for (int enemy : {5, 9, 21}) EXPECT_FALSE(guide.CheckUnlockEnemy(enemy)) << enemy;
  EXPECT_TRUE(guide.CheckUnlockTower(0));
  // An id below zero, or one equal to kTowers, must answer false.
  EXPECT_FALSE(guide.CheckUnlockTower(-1));
  EXPECT_FALSE(guide.CheckUnlockTower(kTowers));
  EXPECT_TRUE(store_.Has("guide"));
}

TEST_F(SmallSections, UserInfoFillsBadCodes) {
  const struct {
    const char* country;
    const char* language;
    const char* countryAfter;
    const char* languageAfter;
  } cases[] = {{"", "iv", "us", "en"}, {"vn", "eng", "vn", "en"}, {"jp", "ja", "jp", "ja"}};
  // Country and language are repaired apart from each other: "vn" survives beside the bad "eng",
  // and the last row shows that good codes pass unchanged.
  for (const auto& c : cases) {
    Data::UserInfo& info = User().UserInfoData();
    info.country = c.country;
    info.language = c.language;
    info.RefreshData();
    EXPECT_EQ(info.country, c.countryAfter);
    EXPECT_EQ(info.language, c.languageAfter);
  }
  Data::UserInfo& info = User().UserInfoData();
  info.Gmail = "a@x";
  // The answer has to flip: it is false while no old name is set, and true once "b@x" is recorded
  // beside the different Gmail "a@x".
  EXPECT_FALSE(info.CheckShowOldEmail());
  EXPECT_TRUE(info.CheckAccountOldName("b@x"));
  info.SetAccountOldName("b@x");
  EXPECT_TRUE(info.CheckShowOldEmail());
}

TEST_F(SmallSections, TutorialFollowsTheMapsReached) {
  Data::TutorialData& tutorial = User().TutorialData();
  EXPECT_FALSE(tutorial.IsCompleteTutorial());
  User().InfoData().Maps[0].Star = 1;
  // No refresh comes between the star and this check, so the answer has to follow the maps
  // directly.
  EXPECT_TRUE(tutorial.IsCompleteTutorial());
  tutorial.RefreshData();  // an older profile: done once
  EXPECT_TRUE(tutorial.IsCompleteTournament());
  // Clearing the flag by hand shows that a later refresh does not grant it again while map 2 has
  // no star.
  tutorial.completeTournament = 0;
  tutorial.RefreshData();
  EXPECT_FALSE(tutorial.IsCompleteTournament());
  User().InfoData().Maps[2].Star = 1;
  User().InfoData().Maps[20].Star = 1;
  tutorial.RefreshData();
  EXPECT_TRUE(tutorial.IsCompleteTournament());
  EXPECT_TRUE(tutorial.IsCompleteSelectWorldmap2());
  // The record is deleted first, so finding it again below proves that SetAndSaveSkipMap wrote it.
  store_.Delete("tutorial_data");
  tutorial.SetAndSaveSkipMap(3);
  EXPECT_FALSE(tutorial.IsSkipMap0());
  EXPECT_TRUE(store_.Has("tutorial_data"));
}

TEST_F(SmallSections, AnalyticsCountersAndWhatARestartKeeps) {
  Data::AnalyticsData& analytics = User().AnalyticData();
  analytics.SetSession(1, 0, PowerType::Meteor);
  analytics.SetSession(1, 0, PowerType::Meteor);
  // Branch -1 adds to the total alone. Three calls give number 3, and the single call with branch
  // 1 grows the list to {0, 1}.
  for (int branch : {-1, -1, 1}) analytics.SetSession(1, 0, TowerType::Archer, branch);
  EXPECT_EQ(analytics.GetSession(PowerType::Meteor)->number(), 2);
  EXPECT_EQ(analytics.GetSession(TowerType::Archer)->number(), 3);
  EXPECT_EQ(analytics.GetSession(TowerType::Archer)->others(), (std::vector<int>{0, 1}));
  analytics.ClearSessionPowerItem();
  EXPECT_EQ(analytics.GetSession(PowerType::Meteor)->number(), 0);
  EXPECT_EQ(Data::AnalyticsData::GetKeySession(Data::SessionType::HeroScene), "Data.SessionTypeHeroScene");
  EXPECT_EQ(Data::AnalyticsData::GetKeySession(HeroType::Lyna), "HeroTypeLyna");

  analytics.SetFirstOpenIAP();
  analytics.GemEarned = 40;
  analytics.NumberPlayMapFails()[3] = 2;
  // The new instance starts from the store, so whatever is not saved before the reset is lost.
  analytics.SaveData();
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_FALSE(User().AnalyticData().CheckFirstOpenIAP());
  EXPECT_EQ(User().AnalyticData().GemEarned, 40);
  EXPECT_EQ(User().AnalyticData().NumberPlayMapFails()[3], 2);
}

TEST_F(SmallSections, DataVersions) {
  Data::DataVersion& versions = User().DataVersion();
  // A version that was never set reads as 0.
  EXPECT_EQ(versions.GetVersion(2, "maps"), 0);
  versions.SetVersion(2, "maps", 7);
  versions.SaveData();
  Data::BaseUser::ResetInstance();
  // Versions have a load call of their own, so the full Load() is not needed here.
  User().LoadVersionData();
  EXPECT_EQ(User().DataVersion().GetVersion(2, "maps"), 7);
}

}  // namespace
