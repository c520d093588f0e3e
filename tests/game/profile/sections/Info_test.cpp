// Owned heroes, maps and upgrades: skill points, stars by mode, skins and the
// power-up unlock flags of older saves.
#include "ProfileTestSupport.h"
#include "game/profile/sections/Info.h"

namespace {

// Checks the hero, map and upgrade data of a profile, partly by changing its public fields and
// partly by storing text and loading it. The fixture loads from an empty store, so tests start
// from the new profile's defaults. Tests of stored text replace the "info" entry, reset the user
// instance and load again. Limits on levels are checked after RefreshData, which logs what it
// lowers.
class InfoTest : public ProfileTest {
 protected:
  InfoTest() { Load(); }
  Data::Info& Info() { return User().InfoData(); }
};

TEST_F(InfoTest, NewProfileOwnsTheFirstHeroWithItsStartingSkills) {
  Data::HeroItem& hero = *Info().GetHeroItem(0);
  EXPECT_TRUE(hero.IsUnlocked());
  EXPECT_EQ(hero.Level, 1);
  ASSERT_EQ(hero.Actives().size(), 1u);
  EXPECT_EQ(hero.Actives()[0].level, 1);
  EXPECT_EQ(hero.Passives().size(), 3u);
  EXPECT_EQ(hero.GetPointSkill(), 0);
  EXPECT_EQ(hero.Skins, (std::vector<int>{0}));
  EXPECT_EQ(Info().GetItem(4)->Quantity, 2);
  // With no stars on the maps there is no current map, and the answer is -1 and not map 0.
  EXPECT_EQ(Info().GetMapIdCurrent(), -1);
  EXPECT_EQ(Info().GetHeroItem(kHeroes), nullptr);
  EXPECT_EQ(Info().GetItem(-1), nullptr);
  EXPECT_EQ(Info().GetTowerUpgradeLevel(7), 0);
}

TEST_F(InfoTest, SkillPoints) {
  Data::HeroItem& hero = *Info().GetHeroItem(0);
  hero.Level = 5;
  hero.Actives()[0].level = 1;
  hero.Passives()[0].level = 1;
  hero.Passives()[1].level = 1;
  // Points are the hero's level less the skill levels taken: 5 - (1 + 1 + 1) = 2.
  EXPECT_EQ(hero.UpdatePointSkill(), 2);
  hero.ResetAllLevelSkill();
  // The reset returns 4 of the 5 points and not 5, since one skill level stays taken, just as a
  // level 1 hero starts with one active skill and 0 points.
  EXPECT_EQ(hero.GetPointSkill(), 4);
  Data::HeroItem& locked = *Info().GetHeroItem(3);
  // A locked hero reports -1 until its points are worked out; the update then gives 0.
  EXPECT_EQ(locked.GetPointSkill(), -1);
  EXPECT_EQ(locked.UpdatePointSkill(), 0);
}

TEST_F(InfoTest, StarsByMode) {
  const struct {
    int star, normal, hard, hell;
    Data::StarType mode;
  } cases[] = {{0, 0, 0, 0, Data::StarType::NORMAL}, {2, 2, 0, 0, Data::StarType::NORMAL},
               {5, 3, 2, 0, Data::StarType::HARD},   {8, 3, 3, 2, Data::StarType::CHANGLLENGE},
               {12, 3, 3, 3, Data::StarType::CHANGLLENGE}};
  // Stars fill normal, hard and hell in turn, three to a mode: 8 splits into 3, 3 and 2. A total
  // above 9, such as 12, is capped at 3 in the last mode too.
  for (const auto& c : cases) {
    EXPECT_EQ(Data::Info::GetNumberStar(c.star, Data::StarType::NORMAL), c.normal) << c.star;
    EXPECT_EQ(Data::Info::GetNumberStar(c.star, Data::StarType::HARD), c.hard) << c.star;
    EXPECT_EQ(Data::Info::GetNumberStar(c.star, Data::StarType::CHANGLLENGE), c.hell) << c.star;
    EXPECT_EQ(Data::Info::GetStarMode(c.star), c.mode) << c.star;
  }
  Info().Maps[0].Star = 8;
  Info().Maps[4].Star = 5;
  // Star 8 gives 3 normal and 3 hard, star 5 gives 3 normal and 2 hard, so the sums are 6 and 5.
  // The current map is 4 although maps 1 to 3 between them have no stars.
  EXPECT_EQ(Info().GetStarNormal(), 6);
  EXPECT_EQ(Info().GetStarHard(), 5);
  EXPECT_EQ(Info().GetMapIdCurrent(), 4);
}

TEST_F(InfoTest, SkinsAreSelectedOnlyWhenOwnedAndSavedOnPurchase) {
  Data::HeroItem& hero = *Info().GetHeroItem(0);
  hero.Skins = {0, 1};
  hero.SetSkinSelect(2);
  EXPECT_EQ(hero.GetSkinSelect(), 0);
  // Skin 1 is already owned, so buying it again writes nothing; skin 2 is new, is selected at once
  // and saves both keys.
  hero.UpdateBuySkin(1);
  EXPECT_FALSE(store_.Has("skin_hero_data"));
  hero.UpdateBuySkin(2);
  EXPECT_EQ(hero.GetSkinSelect(), 2);
  EXPECT_TRUE(store_.Has("info"));
  // The list holds the selected skin by hero index; comparing its start keeps the check
  // independent of the number of heroes.
  EXPECT_EQ(store_.GetString("skin_hero_data").substr(0, 10), R"({"li":[2,0)");

  Data::BaseUser::ResetInstance();
  Load();
  User().InfoData().RefreshData();
  EXPECT_EQ(User().InfoData().GetHeroItem(0)->GetSkinSelect(), 2);
}

TEST_F(InfoTest, ShortPowerUpUnlockListIsPaddedAndLevelsAboveLimitsLowered) {
  // One stored flag must grow to five, with the added ones false. The stored levels 99 and 9 are
  // lowered to 30 and 5, and the log names the values from before the lowering.
  store_.SetString("info", R"({"ul":[true],"he":[{"le":99,"un":1.0,"pa":[{"level":9}],"i":0,"t":7}]})");
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(Info().unlockPowerUpUpgrade, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(Info().PowerUpUpgrades.size(), 5u);
  Info().RefreshData();
  EXPECT_EQ(Info().Heroes[0].Level, 30);
  EXPECT_EQ(Info().Heroes[0].Passives()[0].level, 5);
  EXPECT_TRUE(Logged("Heroes level is exceed max level, id=0, level=99"));
  EXPECT_TRUE(Logged("Heroes passive skill is exceed max level, id=0, level=9"));
}

TEST_F(InfoTest, StoredLevelZeroLoadsAsOne) {
  store_.SetString("info", R"({"he":[{"le":0,"un":1.0}]})");
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(Info().Heroes[0].Level, 1);
}

}  // namespace
