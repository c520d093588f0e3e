/*
 * Loads enemy and hero tables through a DataStorage configured by a JSON manifest, then reads the
 * results back from the store. The enemy tests check four difficulty tables that share one set of
 * skill tables, and that a set with unequal row counts is refused as a whole. The hero tests check
 * how base, growth, skill and shop tables are combined, and which faults stop a load and which are
 * only logged. Each manifest must be configured before LoadData, and a later LoadData on the same
 * storage uses it again.
 */
#include "game/config/loading/UnitLoaders.h"

#include "UnitTestSupport.h"

namespace {

using namespace LocalData;

// Only the hell and tournament files vary, so a test can swap in a short or missing table while
// the rest stays valid. The skill files are numbered 0 and 3 to leave a gap in the numbering.
std::string EnemyManifest(std::string_view hell, std::string_view tournament) {
  return std::string(R"({"loaders": [{"loader": "EnemyDataLoader", "assets": {
      "enemy": "units/enemy_normal.csv", "enemyHard": "units/enemy_nightmare.csv",
      "enemyChallenge": "units/)") +
         std::string(hell) + R"(", "enemyTournament": "units/)" + std::string(tournament) + R"(",
      "enemySkills": ["units/enemy2_skill0.csv", "units/enemy2_skill3.csv"]}}]})";
}

class EnemyLoaderTest : public UnitConfigTest {
 protected:
  BaseEnemyDataRef Enemy(LocalDataType table, int id) { return Store().GetLocalData<BaseEnemyData>(table, id); }
};

TEST_F(EnemyLoaderTest, FourTablesShareTheSkillTablesAndTournamentUsesTheHellLevel) {
  SetText("enemy/enemy_name2", "Brute");
  ASSERT_TRUE(Load(EnemyManifest("enemy_hell.csv", "enemy_tournament.csv")));
  for (LocalDataType table : {LocalDataType::EnemyNormal, LocalDataType::EnemyHard, LocalDataType::EnemyChallenge,
                              LocalDataType::EnemyTournament}) {
    // All four tables need the same number of rows, as EnemyCountTest shows from the failing side.
    EXPECT_EQ(Store().GetNumberFromMap(table), 3) << ToString(table);
  }
  EXPECT_FLOAT_EQ(Enemy(LocalDataType::EnemyHard, 0)->health, 150.0f);
  EXPECT_FLOAT_EQ(Enemy(LocalDataType::EnemyTournament, 0)->health, 210.0f);
  auto normal = Enemy(LocalDataType::EnemyNormal, 1);
  EXPECT_EQ(normal->GoldDrop(), 20);
  EXPECT_EQ(normal->Life(), 2);
  EXPECT_EQ(normal->ChanceDropGem(), 10);
  EXPECT_EQ(normal->ExpGain(), 8);
  EXPECT_EQ(normal->DamageType(), 1);
  EXPECT_FLOAT_EQ(normal->hpRegen, 0.0f);  // no regen_rate column
  // An enemy without skill files gives an empty list from GetSkills but null from Skills, so
  // callers of the latter need a null check.
  EXPECT_TRUE(normal->GetSkills().empty());
  EXPECT_EQ(normal->Skills(), nullptr);

  auto brute = Enemy(LocalDataType::EnemyNormal, 2);
  EXPECT_EQ(brute->MyName, "Brute");
  // Positions follow the loaded files, not the numbers in their names: skill 3 is found at index
  // 1.
  ASSERT_EQ(brute->GetSkills().size(), 2u);  // skills 0 and 3, in that order
  EXPECT_FLOAT_EQ(brute->GetSkills()[0].Value(), 100.0f);
  EXPECT_FLOAT_EQ(brute->GetSkills()[1].Range(), 1.5f);
  // The skill tables exist once and are shared by pointer. The difficulty only decides which level
  // GetSkills reads: 100 for normal, 110 for hard and 120 for challenge, with tournament reading
  // 120 as well.
  EXPECT_EQ(Enemy(LocalDataType::EnemyHard, 2)->Skills(), brute->Skills());  // the same table objects
  EXPECT_FLOAT_EQ(Enemy(LocalDataType::EnemyHard, 2)->GetSkills()[0].Value(), 110.0f);
  EXPECT_FLOAT_EQ(Enemy(LocalDataType::EnemyChallenge, 2)->GetSkills()[0].Value(), 120.0f);
  EXPECT_FLOAT_EQ(Enemy(LocalDataType::EnemyTournament, 2)->GetSkills()[0].Value(), 120.0f);
  EXPECT_EQ(Enemy(LocalDataType::EnemyTournament, 2)->GetSkills()[0].DamageType(), 1);
  // Comparing addresses shows that the second call returns the same list instead of building a new
  // one.
  EXPECT_EQ(&brute->GetSkills(), &brute->GetSkills());  // cached

  auto* loader = storage_.GetDataLoader<EnemyDataLoader>();
  // The name is turned into a position in the skill list, so skill 3 gives 1, and a skill that was
  // not listed gives -1.
  EXPECT_EQ(loader->GetEnemySkillIndex("enemy2_skill3"), 1);
  EXPECT_EQ(loader->GetEnemySkillIndex("enemy2_skill1"), -1);
}

// The two file names are relative to the units folder, which EnemyManifest puts in front.
struct CountCase {
  const char* name;
  const char* hell;
  const char* tournament;
};

class EnemyCountTest : public EnemyLoaderTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(EnemyCountTest, AShorterTableIsAVisibleErrorAndKeepsThePreviousTables) {
  const CountCase& c = GetParam();
  EXPECT_FALSE(Load(EnemyManifest(c.hell, c.tournament)));
  // The normal table is complete in every case here, yet it is not stored either: the four tables
  // are published together or not at all.
  EXPECT_FALSE(Store().HasLocalData(LocalDataType::EnemyNormal));
  EXPECT_FALSE(Store().IsReadyForBattle());
  EXPECT_NE(Store().NotReadyReason().find("EnemyNormal"), std::string::npos);
  ASSERT_EQ(storage_.LoadErrors().size(), 1u);
  EXPECT_NE(storage_.LoadErrors()[0].find("EnemyDataLoader refused its tables"), std::string::npos);

  // A second storage fills the same store with good tables, so that the reload below has something
  // it could overwrite.
  DataStorage good;
  ASSERT_TRUE(good.Configure(EnemyManifest("enemy_hell.csv", "enemy_tournament.csv")));
  ASSERT_TRUE(good.LoadData());
  auto before = Store().GetLocalData<BaseEnemyData>(LocalDataType::EnemyChallenge, 2);
  // The first storage still holds the faulty manifest, so it fails again. Comparing the pointers
  // afterwards proves that the earlier row object is still in place, not replaced by an equal one.
  EXPECT_FALSE(storage_.LoadData());
  EXPECT_EQ(Store().GetLocalData<BaseEnemyData>(LocalDataType::EnemyChallenge, 2), before);
}

INSTANTIATE_TEST_SUITE_P(Tables, EnemyCountTest,
                         ::testing::Values(CountCase{"ShortHell", "enemy_short.csv", "enemy_tournament.csv"},
                                           CountCase{"ShortTournament", "enemy_hell.csv", "enemy_short.csv"},
                                           CountCase{"MissingTournament", "enemy_hell.csv", "none.csv"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyLoaderTest, NormalAndNightmareMismatchKeepsTheSpecificLogLine) {
  // Here the nightmare table is the short one. This pair has its own message, which the test
  // compares word for word.
  EXPECT_FALSE(Load(R"({"loaders": [{"loader": "EnemyDataLoader", "assets": {
      "enemy": "units/enemy_normal.csv", "enemyHard": "units/enemy_short.csv",
      "enemyChallenge": "units/enemy_hell.csv", "enemyTournament": "units/enemy_tournament.csv"}}]})"));
  EXPECT_TRUE(Logged("[ReadEnemy] Error enemy and enemy hard match count mismatch", engine::LogLevel::Error));
}

class HeroLoaderTest : public UnitConfigTest {
 protected:
  // Hero 1 names a growth file that does not exist, so the manifest loads only when the hero limit
  // leaves that hero out.
  static constexpr std::string_view kManifest = R"({"loaders": [
      {"loader": "HeroDataLoader", "assets": {
          "heroes": [
              {"heroBase": "units/hero_0.csv", "heroUpgrade": "units/hero_0_level.csv",
               "heroSkills": ["units/jarvan_skill0.csv", "units/jarvan_skill1.csv"]},
              {"heroBase": "units/hero_1.csv", "heroUpgrade": "units/none.csv",
               "heroSkills": ["units/jarvan_skill0.csv", "units/jarvan_skill1.csv", "units/jarvan_skill1.csv"]}],
          "heroExp": "units/hero_exp.csv", "heroUnlock": "units/hero_unlock.csv"}}]})";
};

TEST_F(HeroLoaderTest, HeroRowsReadRowZeroAsFractionsWithTheirSkillTables) {
  SetText("hero/hero_name0", "Jarvan");
  ASSERT_FALSE(Load(kManifest));  // hero 1's growth table is missing
  EXPECT_TRUE(Logged("A unit table needs a data row", engine::LogLevel::Error));

  // With the limit at 1 the loader stops after hero 0 and never needs the missing table, so the
  // same manifest now succeeds.
  lock_.LimitNumberHero = 1;
  ClearLog();
  ASSERT_TRUE(storage_.LoadData());
  ASSERT_EQ(Store().GetNumberFromMap(LocalDataType::Hero), 1);
  auto hero = Store().GetLocalData<BaseHeroData>(LocalDataType::Hero, 0);
  EXPECT_EQ(hero->MyName, "Jarvan");
  // Expected as fractions: 0.15 stands for 15 percent.
  EXPECT_FLOAT_EQ(hero->critChance, 0.15f);
  EXPECT_FLOAT_EQ(hero->critDamage, 0.5f);
  EXPECT_FLOAT_EQ(hero->health, 500.0f);  // not the second row
  EXPECT_EQ(hero->DamageType(), 0);       // empty cell skipped
  EXPECT_FLOAT_EQ(hero->hpRegen, 2.0f);   // regent_rate
  EXPECT_FLOAT_EQ(hero->respawnTime, 20.0f);
  EXPECT_FLOAT_EQ(hero->detectRange, 4.0f);
  EXPECT_FLOAT_EQ(hero->UpgradeLevelData()->critChance, 0.01f);
  ASSERT_EQ(hero->Skills().size(), 2u);
  // The manifest names only csv files, so the data class has to follow from the hero and the
  // position of the skill; index 1 of hero 0 gives this one.
  EXPECT_NE(std::dynamic_pointer_cast<JaveSkillData1>(hero->Skills()[1]), nullptr);

  auto pack = Store().GetLocalData<ShopItemData>(LocalDataType::ShopExpHero, 0);
  // The loader sets the item type itself and ignores the type column of the table.
  EXPECT_EQ(pack->GetItemType(), ItemType::UpLevelHero);  // the table says 9
  auto unlock = Store().GetLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, 0);
  EXPECT_EQ(unlock->GetItemType(), ItemType::Hero);
  EXPECT_FLOAT_EQ(unlock->PurchasePrice(), 4.99f);
}

TEST_F(HeroLoaderTest, AGuardianSkillBeyondItsTwoIsSkippedAndLogged) {
  // Hero 0 has no heroSkills entry, which is allowed and leaves its list empty. Hero 1 lists three
  // files but has classes for two; the extra one is logged and left out while the load still
  // succeeds.
  ASSERT_TRUE(Load(R"({"loaders": [{"loader": "HeroDataLoader", "assets": {"heroes": [
      {"heroBase": "units/hero_0.csv", "heroUpgrade": "units/hero_0_level.csv"},
      {"heroBase": "units/hero_1.csv", "heroUpgrade": "units/hero_0_level.csv",
       "heroSkills": ["units/jarvan_skill0.csv", "units/jarvan_skill1.csv", "units/jarvan_skill1.csv"]}]}}]})"));
  auto guardian = Store().GetLocalData<BaseHeroData>(LocalDataType::Hero, 1);
  ASSERT_EQ(guardian->Skills().size(), 2u);
  // The file is the same one hero 0 uses in the manifest above, yet the class differs, so it is
  // chosen by hero and not by file.
  EXPECT_NE(std::dynamic_pointer_cast<GalioSkillData0>(guardian->Skills()[0]), nullptr);
  EXPECT_TRUE(Logged("Hero 1 has no skill class for skill 2", engine::LogLevel::Error));
  EXPECT_TRUE(Store().GetLocalData<BaseHeroData>(LocalDataType::Hero, 0)->Skills().empty());
}

}  // namespace
