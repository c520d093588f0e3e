// The battle kinds over scripted battles: won, lost and left; listeners held
// once; sales and survival in a later battle; the shared survival counter.
#include <gtest/gtest.h>

#include "QuestWorld.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Info.h"

namespace {

// The fields are id, quantity, order, description, type, target, count, victim, reward and loop.
// An @ splits levels: row 0 wants 3 kills for its first reward, then 5 for its second. Rows 1 and
// 2 differ in order, 50 against 100, and that changes when a build counts.
constexpr const char* kBattleRows =
    "0;0;50;x;KILL;ENEMY;3@5;;5_gem@6_gem;0\n"
    "1;0;50;x;BUILD;TOWER;5;;5_gem;0\n"
    "2;0;100;x;BUILD;TOWER;10;;5_gem;0\n"
    "3;0;50;x;PLAY;PLAY;5;;5_gem;0\n"
    "4;0;50;x;COUNT;WAVE;1;;5_gem;0\n"
    "5;0;50;x;SURVIVAL;HERO;5;;5_gem;0\n"
    "6;0;100;x;SELL;TOWER;5;;5_gem;0\n"
    "7;0;50;x;USE;ITEM;5;;5_gem;0\n"
    "8;0;50;x;CAST;HERO;5;;5_gem;0\n";

// Sends the battle events by hand in a fixed order; no real battle runs, which is why null units
// and towers are enough.
class BattleKindsTest : public QuestWorld {
 protected:
  // Two kills, one build, a wave called early, a sale, a skill and an item.
  static void Play(bool finished, bool won, bool heroDies = false) {
    // Must come first: the kill quest starts listening on this event, so a kill sent before it
    // would be lost.
    EventManager::OnStartGame();
    EventManager::OnUnitKillAnEnemy(nullptr, nullptr);
    EventManager::OnUnitKillAnEnemy(nullptr, nullptr);
    EventManager::OnNewTowerBuilt(nullptr);
    // A value above 0 means the wave was called early; 0 means it came by itself.
    EventManager::OnIsNextWaveCalledEarly(5);
    EventManager::OnTowerSold(nullptr);
    EventManager::OnHeroSkill(0);
    EventManager::OnUseItem(0, 1);
    // The death has to come before the finish, because the survival quest makes up its mind when
    // the battle ends.
    if (heroDies) EventManager::OnKillAnHero(nullptr);
    if (finished) EventManager::OnFinishGame(won);
    EventManager::ResetDelegate();  // the battle controller goes, finished or not
  }
  std::vector<int> Counts() {
    std::vector<int> out;
    // Ids in ascending order, which is the order of the numbers in each case's want list.
    for (int id = 0; id <= 8; ++id) out.push_back(Normal(id).currentCount());
    return out;
  }
};

// A lost battle counts the same as a won one. A battle left early drops what is held until the
// finish, such as kills, while sales, items and skills have already counted. Of the two build
// quests, only the one of order 100 keeps its build.
TEST_F(BattleKindsTest, EachKindAfterAWonALostAndALeftBattle) {
  struct Case {
    const char* name;
    bool finished, won;
    std::vector<int> want;  // kill, build, build>=100, play, wave, survival, sell, use, cast
  };
  const Case cases[] = {
      {"won", true, true, {2, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"lost", true, false, {2, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"left", false, false, {0, 0, 1, 0, 0, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Done before Build, so the quests bind to fresh records; otherwise the counts of the case
    // before would be added.
    Data::BaseUser::ResetInstance();
    // One hero is chosen because the survival quest does not count a battle played without heroes.
    Gameplay::StartGameData::selectedHeroes() = {0};
    Build(kBattleRows);
    Play(c.finished, c.won);
    EXPECT_EQ(Counts(), c.want);
  }
}

TEST_F(BattleKindsTest, OneListenerPerHandlerAfterTwoInitRunsAndAfterABattleIsLeft) {
  Build(kBattleRows);
  // Other code may listen to the same events, so the test compares with the numbers after the
  // first build and not with fixed ones.
  const size_t start = EventManager::StartGame.Count(), finish = EventManager::FinishGame.Count();
  const size_t kills = EventManager::UnitKillAnEnemy.Count();
  manager_->Init();
  EXPECT_EQ(EventManager::StartGame.Count(), start);
  EXPECT_EQ(EventManager::FinishGame.Count(), finish);
  // A battle that is left sends no finish event, so quests that tidied up only at the finish would
  // leave listeners behind.
  Play(false, false);
  manager_->Init();
  EXPECT_EQ(EventManager::StartGame.Count(), start);
  EXPECT_EQ(EventManager::FinishGame.Count(), finish);
  // A battle in progress: its kill listener goes with the quests that held it.
  EventManager::OnStartGame();
  // The kill listener is there only during a battle, so the start event adds exactly one.
  EXPECT_EQ(EventManager::UnitKillAnEnemy.Count(), kills + 1);
  manager_->Init();
  EXPECT_EQ(EventManager::UnitKillAnEnemy.Count(), kills);
  EventManager::OnUnitKillAnEnemy(nullptr, nullptr);  // no destroyed quest is called
  EventManager::ResetDelegate();
}

// The first battle leaves one sale and one survival. In the second, the sale count starts over and
// reaches 1, not 2, and the hero's death puts the survival run back to 0, in the quest and in the
// profile.
TEST_F(BattleKindsTest, SalesAndHeroDeathsOfALaterBattleCount) {
  Gameplay::StartGameData::selectedHeroes() = {0};
  Build(kBattleRows);
  Play(true, true);
  EXPECT_EQ(Normal(5).currentCount(), 1);
  Play(true, true, /*heroDies=*/true);
  EXPECT_EQ(Normal(6).currentCount(), 1) << "the sale of the second battle counts from 0";
  EXPECT_EQ(Normal(5).currentCount(), 0) << "a hero died in the second battle";
  EXPECT_EQ(User().AnalyticData().PassMapHeroNotDeads, 0);
}

// Both quests read one counter in the profile. If each raised it, two battles would make it 4; it
// must be 2. The second battle is lost and still counts, as no hero died.
TEST_F(BattleKindsTest, TwoSurvivalQuestsMoveTheSharedCounterOncePerBattle) {
  Gameplay::StartGameData::selectedHeroes() = {0};
  Build("0;0;50;x;SURVIVAL;HERO;5;;5_gem;0\n1;0;50;x;SURVIVAL;HERO;3;;5_gem;0\n");
  Play(true, true);
  Play(true, false);
  EXPECT_EQ(User().AnalyticData().PassMapHeroNotDeads, 2);
  // Building the quests again shows that both take their count from the shared counter, whatever
  // their targets.
  manager_->Init();
  EXPECT_EQ(Normal(0).currentCount(), 2);
  EXPECT_EQ(Normal(1).currentCount(), 2);
}

// The first battle brings the wave, survival and build quests to 1, so the zeros at the end are
// real resets.
TEST_F(BattleKindsTest, AGameWithoutHeroesOrWithAWaveThatCameByItselfResets) {
  Build(kBattleRows);
  Gameplay::StartGameData::selectedHeroes() = {0};
  Play(true, true);
  Gameplay::StartGameData::selectedHeroes().clear();
  EventManager::OnStartGame();
  EventManager::OnIsNextWaveCalledEarly(4);
  // The wave called early just before does not save the count: one wave that comes by itself puts
  // it back to 0.
  EventManager::OnIsNextWaveCalledEarly(0);
  EventManager::OnFinishGame(false);
  EventManager::ResetDelegate();
  EXPECT_EQ(Normal(4).currentCount(), 0);
  EXPECT_EQ(Normal(5).currentCount(), 0);
  EXPECT_EQ(Normal(1).currentCount(), 0) << "the last game's builds";
}

// A plain quest counts one for a fitting map, while an achievement jumps to its target. Plain
// quests want a multiple of 3 stars, and nightmare ones also more than 3, so 6 fits but 3 and 5 do
// not. For achievements 1 star is enough, or 4 on nightmare.
TEST_F(BattleKindsTest, CompletedMapsByModeTargetAchievementFlagAndStars) {
  struct Case {
    const char* name;
    const char* target;
    bool achievement;
    Gameplay::GameMode mode;
    int map, stars;
    int want;
  };
  const Case cases[] = {
      {"3 stars of N = 3", "MAP", false, Gameplay::GameMode::CAMPAIGN, 2, 3, 1},
      {"2 stars are no multiple", "MAP", false, Gameplay::GameMode::CAMPAIGN, 2, 2, 0},
      {"another map", "MAP", false, Gameplay::GameMode::CAMPAIGN, 1, 3, 0},
      {"tournament", "MAP", false, Gameplay::GameMode::TOURNAMENT, 2, 3, 0},
      {"hero trial", "MAP", false, Gameplay::GameMode::HERO_TRIAL, 2, 3, 0},
      {"nightmare needs more than N", "MAP_NIGHTMARE", false, Gameplay::GameMode::CAMPAIGN, 2, 3, 0},
      {"nightmare 6 stars", "MAP_NIGHTMARE", false, Gameplay::GameMode::CAMPAIGN, 2, 6, 1},
      {"nightmare 5 stars", "MAP_NIGHTMARE", false, Gameplay::GameMode::CAMPAIGN, 2, 5, 0},
      {"achievement: one star reaches", "MAP", true, Gameplay::GameMode::CAMPAIGN, 2, 1, 4},
      {"achievement nightmare: 4 stars reach", "MAP_NIGHTMARE", true, Gameplay::GameMode::CAMPAIGN, 2, 4, 4},
      {"achievement nightmare: 3 stars do not", "MAP_NIGHTMARE", true, Gameplay::GameMode::CAMPAIGN, 2, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data::BaseUser::ResetInstance();
    // The 4 is the target count and the 2 after it is the map. That is why the achievement cases
    // expect 4, and why map 1 counts nothing.
    const std::string row = std::string("0;0;50;ach_map;COMPLETE;") + c.target + ";4;2;5_gem;0\n";
    if (c.achievement) {
      SetTable(LocalDataType::QuestAchievement, row);
      // The platform must list the achievement as still locked, or no quest is made for it.
      achievements_.list = {{"ach_map", {false, 0}}};
      Build("");
      manager_->ReadAchievementData();
    } else {
      Build(row);
    }
    // The mode is global state read when the map is completed. It is set just before the event and
    // put back after it, so that neither the next case nor another test inherits it.
    Gameplay::StartGameData::ChooseMode(c.mode);
    EventManager::OnCompleteMap(c.map, c.stars);
    Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
    Quest::BaseQuest* quest = c.achievement ? manager_->mapAchievement.Find(0) : manager_->mapQuest.Find(0);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->currentCount(), c.want);
  }
}

// No event is sent here: the counts come from the profile at the moment the quests are bound. The
// profile must therefore be filled before Init.
TEST_F(BattleKindsTest, BindingChecksOfWonMapsAndOwnedHeroes) {
  Load();
  User().InfoData().GetMap(2)->Star = 3;
  User().InfoData().GetMap(3)->Star = 2;
  User().InfoData().GetHeroItem(0)->Unlock = 1;  // the first record is never counted
  User().InfoData().GetHeroItem(2)->Unlock = 1;
  User().InfoData().GetHeroItem(3)->Unlock = 1;
  // The first two rows ask for maps 2 and 3, with 3 and 2 stars. Three heroes are unlocked, but
  // the first is left out, so the last row starts at 2.
  SetTable(LocalDataType::QuestNormal,
           "0;0;50;x;COMPLETE;MAP;1;2;5_gem;0\n1;0;50;x;COMPLETE;MAP;1;3;5_gem;0\n2;0;50;x;BUY;HERO;5;;5_gem;0\n");
  manager_->Init();
  EXPECT_EQ(Normal(0).currentCount(), 1);
  EXPECT_EQ(Normal(1).currentCount(), 0) << "2 stars are no multiple of 3";
  EXPECT_EQ(Normal(2).currentCount(), 2);
}

}  // namespace
