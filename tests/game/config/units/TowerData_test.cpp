/*
 * Checks what towers cost and how strong they are once research is applied. The totals tests build
 * a row by hand, attach a research object and pass the number of bought steps; a bonus counts from
 * its own step onward. The loader tests read whole tables and check that research objects are
 * shared between the rows of a tower family. Tower rows have to be loaded before research, since
 * the research loader attaches itself to rows that already exist.
 */
#include "game/config/units/TowerData.h"

#include "UnitTestSupport.h"
#include "game/config/loading/UnitLoaders.h"

namespace {

using namespace LocalData;

// Costs are cut in single precision and then truncated: the player pays what
// the shop shows.
struct CostCase {
  const char* name;
  int cost;
  // Whole percent, as in the tables: 10 means a tenth off the cost.
  float reducePercent;
  // Number of steps bought so far. The archer's cost cut belongs to step 4, so 3 leaves the price
  // as it is.
  int steps;
  int expected;
};

class ReducedCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(ReducedCostTest, ArcherCostIsCutFromStepFourAndTruncated) {
  const CostCase& c = GetParam();
  ArcherTowerData row;
  row.cost = c.cost;
  auto research = std::make_shared<UpgradeArcherTowerData>();
  research->costReducedPercent = c.reducePercent;
  // The row and the caller hold the same research object through a shared pointer.
  row.SetUpgradeUnitData(research);
  EXPECT_EQ(row.GetTotalCost(0, c.steps), c.expected);
}

// 75 * 0.9 = 67.5 becomes 67, and 50 * 0.67 = 33.5 becomes 33. The row with 70 guards the
// precision: the float nearest to 0.9 lies slightly below it, so a product carried out in double,
// about 62.9999983, would truncate to 62, while the float product rounds to 63.
INSTANTIATE_TEST_SUITE_P(Costs, ReducedCostTest,
                         ::testing::Values(CostCase{"SeventyTenPercentIs63", 70, 10, 4, 63},
                                           CostCase{"SeventyFiveTenPercentIs67", 75, 10, 4, 67},
                                           CostCase{"StepThreeKeepsThePlainCost", 70, 10, 3, 70},
                                           CostCase{"HundredTwentyFivePercent", 100, 25, 5, 75},
                                           CostCase{"ThirtyThreePercentTruncates", 50, 33, 4, 33}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TowerTotals, GolemCutsFromStepThreeAndElfUsesTheArcherResearch) {
  GolemTowerData golem;
  golem.cost = 70;
  auto golemResearch = std::make_shared<UpgradeGolemTowerData>();
  golemResearch->costReducedPercent = 10;
  golem.SetUpgradeUnitData(golemResearch);
  EXPECT_EQ(golem.GetTotalCost(0, 2), 70);
  EXPECT_EQ(golem.GetTotalCost(0, 3), 63);
  // The research field holds 10, but this getter returns the fraction 0.1 ready for multiplying.
  EXPECT_FLOAT_EQ(golem.GetCostReducedPercent(3), 0.1f);

  ElfSentinelTowerData elf;
  elf.cost = 70;
  elf.health = 100;
  elf.maxRangedDamage = 10;
  auto archer = std::make_shared<UpgradeArcherTowerData>();
  archer->costReducedPercent = 10;
  archer->damagePercent = 50;
  auto barrack = std::make_shared<UpgradeBarrackTowerData>();
  barrack->hpPercent = 20;
  // The elf row draws on two research objects, and either may still be absent. A missing one means
  // no bonus, not an error.
  EXPECT_EQ(elf.GetTotalCost(0, 4), 70);  // no archer research yet: no cut
  elf.SetUpgradeArcherData(archer);
  elf.SetUpgradeBarrackData(barrack);
  EXPECT_EQ(elf.GetTotalCost(0, 4), 63);
  // Ranged damage comes from the archer research, 10 * 1.5 = 15, and health from the barracks
  // research, 100 * 1.2 = 120, both from the first step.
  EXPECT_FLOAT_EQ(elf.GetTotalMaxRangeDamage(0, 1), 15.0f);
  EXPECT_FLOAT_EQ(elf.GetTotalHealth(0, 1), 120.0f);
}

TEST(TowerTotals, MageBarracksAndArcherStepsApplyFromTheirStep) {
  MageTowerData mage;
  mage.attackSpeed = 1.5f;
  auto mageResearch = std::make_shared<UpgradeMageTowerData>();
  mageResearch->atkSpdPercent = 20;
  mage.SetUpgradeUnitData(mageResearch);
  EXPECT_FLOAT_EQ(mage.GetTotalAttackSpeed(0, 0), 1.5f);
  // The percentage is taken off the value, 1.5 * (1 - 0.2) = 1.2, so this research makes the
  // number smaller. Dividing by 1.2 would give 1.25.
  EXPECT_FLOAT_EQ(mage.GetTotalAttackSpeed(0, 1), 1.2f);

  BarrackTowerData barrack;
  barrack.timeTrainNewSoldier = 10;
  barrack.armor = 2;
  barrack.resistance = 1;
  auto research = std::make_shared<UpgradeBarrackTowerData>();
  research->trainFaster = 2;
  research->armor = 3;
  barrack.SetUpgradeUnitData(research);
  EXPECT_FLOAT_EQ(barrack.GetTotalTimeTrainNewSoldier(0, 1), 10.0f);
  // The training bonus is subtracted as a plain amount, 10 - 2 = 8, and is not a percentage.
  EXPECT_FLOAT_EQ(barrack.GetTotalTimeTrainNewSoldier(0, 2), 8.0f);
  EXPECT_FLOAT_EQ(barrack.GetTotalArmor(0, 2), 2.0f);
  EXPECT_FLOAT_EQ(barrack.GetTotalArmor(0, 3), 5.0f);       // added, not multiplied
  EXPECT_FLOAT_EQ(barrack.GetTotalResistance(0, 3), 4.0f);  // the same bonus

  ArcherTowerData archer;
  archer.maxRangedDamage = 10;
  archer.attackRange = 3;
  auto archerResearch = std::make_shared<UpgradeArcherTowerData>();
  archerResearch->damagePercent = 20;
  archerResearch->rangePercent = 10;
  archer.SetUpgradeUnitData(archerResearch);
  EXPECT_FLOAT_EQ(archer.GetTotalMaxRangeDamage(0, 1), 12.0f);
  EXPECT_FLOAT_EQ(archer.GetTotalAttackRange(0, 1), 3.0f);
  // Damage rises from step 1 but range waits for step 2: 3 * 1.1 = 3.3.
  EXPECT_FLOAT_EQ(archer.GetTotalAttackRange(0, 2), 3.3f);
}

TEST(TowerTotals, ResearchAttachedAfterAFirstUseIsStillSeen) {
  ArcherTowerData row;
  row.cost = 70;
  // This early call must not fix the result: a row that remembered having no research would go on
  // charging 70 after the research is attached.
  EXPECT_EQ(row.GetTotalCost(0, 4), 70);  // first use without research
  auto research = std::make_shared<UpgradeArcherTowerData>();
  research->costReducedPercent = 10;
  row.SetUpgradeUnitData(research);
  EXPECT_EQ(row.GetTotalCost(0, 4), 63);
  EXPECT_EQ(row.UpgradeData(), research);
}

class TowerLoaderTest : public UnitConfigTest {
 protected:
  // Order matters here. The research loader comes last because it looks up the hero and tower
  // tables to attach its objects to their rows.
  static constexpr std::string_view kManifest = R"({"loaders": [
      {"loader": "TowerDataLoader", "assets": {
          "archerTower": "units/tower_archer.csv", "barrackTower": "units/tower_barrack.csv",
          "mageTower": "units/tower_mage.csv", "golemTower": "units/tower_golem.csv",
          "elfBarrackTower": "units/tower_elf.csv"}},
      {"loader": "HeroDataLoader"},
      {"loader": "UpgradeDataLoader", "assets": {
          "towerUpgradeStarRequire": "units/upgrade_star.csv",
          "towerUpgradeStats": ["units/research_archer.csv", "units/research_barrack.csv",
                                "units/research_mage.csv", "units/research_golem.csv", "units/research_hero.csv"],
          "powerUpUpgradeStarRequire": "units/upgrade_star.csv",
          "powerUpUpgradeUnlockPrice": "units/unlock_price.csv"}}]})";
};

TEST_F(TowerLoaderTest, FamilyRowsGetTheirLevelsAndShareTheResearchAttachedAfterThem) {
  // The name key is built from the family id and the row position, here family 0 and row 4. It
  // must be set before loading for the row to pick it up.
  SetText("tower/tower_name_0_4", "Ranger");
  Load(kManifest);
  ASSERT_EQ(Store().GetNumberFromMap(LocalDataType::Archer), 5);
  auto row3 = Store().GetLocalData<ArcherTowerData>(LocalDataType::Archer, 3);
  auto row4 = Store().GetLocalData<ArcherTowerData>(LocalDataType::Archer, 4);
  EXPECT_EQ(row3->Id, 0);
  // Rows 3 and 4 are both at level 3 and are told apart by the branch. These fields follow from
  // the row's position, not from the table cell.
  EXPECT_EQ(row3->level, 3);
  EXPECT_EQ(row3->branch, 0);
  EXPECT_EQ(row4->level, 3);
  EXPECT_EQ(row4->branch, 1);  // the table says 0
  EXPECT_EQ(row4->MyName, "Ranger");
  EXPECT_EQ(row4->GetTotalCost(0, 4), 67);
  EXPECT_EQ(row4->GetTotalSellCost(0, 4), 400);

  auto elf = Store().GetLocalData<ElfSentinelTowerData>(LocalDataType::ElfBarrack, 0);
  EXPECT_EQ(elf->Id, 4);
  EXPECT_FLOAT_EQ(elf->RangedAttackSpeed(), 0.8f);
  // Compares pointers, not values: the elf row must hold the object that the archer rows hold, and
  // likewise share one with the barracks.
  EXPECT_EQ(elf->UpgradeArcherData(), row3->UpgradeData());  // the very same research objects
  auto barrack = Store().GetLocalData<BarrackTowerData>(LocalDataType::Barrack, 0);
  EXPECT_EQ(elf->UpgradeData(), barrack->UpgradeData());
  EXPECT_FLOAT_EQ(barrack->GetTotalMaxDamage(0, 4), 4.5f);
  EXPECT_FLOAT_EQ(elf->GetTotalTimeTrainNewSoldier(0, 2), 8.0f);

  auto research = Store().GetTowerUpgradeData<UpgradeArcherTowerData>(static_cast<int>(UpgradeType::Archer));
  EXPECT_EQ(research, row3->UpgradeData());
  EXPECT_EQ(Store().GetTowerUpgradeData<UpgradeHeroData>(static_cast<int>(UpgradeType::Hero))->hpPerLevel, 10.0f);
  auto prices = Store().GetLocalData<UpgradeItemData>(LocalDataType::TowerUpgradeStar, 0);
  EXPECT_EQ(prices->GetStarFromIndex(2), 4);  // level_3 is the third entry
  EXPECT_EQ(prices->GetStarFromIndex(3), 0);
  // This table is stored as bare integers, so it is read with int instead of a row class.
  EXPECT_EQ(Store().GetLocalData<int>(LocalDataType::PowerUpUnlockPrice, 1), 200);
}

TEST_F(TowerLoaderTest, ALanguageChangeRenamesTheLoadedRows) {
  Load(kManifest);
  // Loading the towers is what gives the localisation code a way to reach the rows and rename
  // them.
  ASSERT_NE(ServiceHooks::localizedRows, nullptr);
  SetText("tower/tower_name_2_0", "Mage tower");
  // The cached texts have to go first; otherwise the refresh could write the old name back into
  // the rows.
  LocalizeUtils::ClearCachedLocalize();
  LocalizeUtils::RefreshLocalize();
  EXPECT_EQ(Store().GetLocalData<MageTowerData>(LocalDataType::Mage, 0)->MyName, "Mage tower");
  // The manifest loads no enemy table, and -1 reports that.
  EXPECT_EQ(ServiceHooks::localizedRows->RowCount(LocalizedTable::EnemyNormal), -1);
  ServiceHooks::localizedRows->SetRowName(LocalizedTable::Mage, 5, "none");  // ignored
}

TEST_F(TowerLoaderTest, ResearchDescriptionsPutInTheStepValues) {
  Load(kManifest);
  auto archer = Store().GetTowerUpgradeData<UpgradeArcherTowerData>(0);
  // Descriptions are indexed from 0 while the cost functions take a count, so index 3 describes
  // the fourth step, the one that brings the cost cut.
  EXPECT_EQ(archer->GetDescription(3, "Towers cost {0}% less"), "Towers cost 10% less");
  EXPECT_EQ(archer->GetDescription(4, "{0}% for {1} over {2}s"), "5% for 30 over 3s");
  EXPECT_EQ(archer->GetDescription(7, "as is {9}"), "as is {9}");
  // A text asking for a value the step does not have gives an empty string and a log line, so a
  // translation mistake does not throw.
  EXPECT_EQ(archer->GetDescription(0, "{3}"), "");
  EXPECT_TRUE(Logged("does not format", engine::LogLevel::Error));
}

TEST_F(TowerLoaderTest, ResearchReadBeforeTheTowersReachesNoTowerAndSaysWhy) {
  Load(R"({"loaders": [
      {"loader": "UpgradeDataLoader", "assets": {"towerUpgradeStats": ["units/research_archer.csv"]}},
      {"loader": "TowerDataLoader", "assets": {"archerTower": "units/tower_archer.csv"}}]})");
  // The wrong order does not stop the load. It leaves the rows without research, which shows as
  // the full price of 70 even with four steps.
  EXPECT_TRUE(Logged("No Archer table to attach its research to; the research loader must come after the hero and "
                     "tower loaders",
                     engine::LogLevel::Error));
  EXPECT_EQ(Store().GetLocalData<ArcherTowerData>(LocalDataType::Archer, 0)->GetTotalCost(0, 4), 70);
}

TEST_F(TowerLoaderTest, AMissingResearchTableGivesNoBonusInsteadOfLosingTheLoader) {
  Load(R"({"loaders": [
      {"loader": "TowerDataLoader", "assets": {"archerTower": "units/tower_archer.csv"}},
      {"loader": "UpgradeDataLoader", "assets": {"towerUpgradeStats": ["units/none.csv"]}}]})");
  auto row = Store().GetLocalData<ArcherTowerData>(LocalDataType::Archer, 0);
  EXPECT_EQ(row->GetTotalCost(0, 5), 70);
  // Five entries are stored though the manifest lists one table, so a lookup by upgrade type still
  // finds an object.
  EXPECT_EQ(Store().GetNumberFromMap(LocalDataType::TowerUpgrade), 5);
  EXPECT_TRUE(Logged("has no data row; its research gives no bonus", engine::LogLevel::Error));
  EXPECT_TRUE(Logged("No Hero table to attach its research to", engine::LogLevel::Error));
}

}  // namespace
