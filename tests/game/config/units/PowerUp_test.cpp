/*
 * Drives the power-up and research loaders from a manifest and checks the item rows that come out.
 * FakeResearch stands in for the player's progress: a test sets its step counts, loads the tables,
 * and reads the rows back through Item. The counts must be set before Load or ApplyResearch,
 * because that is when research is worked into the rows. Results are checked both as row values
 * and as lines in the error log.
 */
#include <array>

#include "UnitTestSupport.h"
#include "game/config/units/PowerUpData.h"
#include "game/config/loading/UnitLoaders.h"

namespace {

using namespace LocalData;

class FakeResearch : public IPowerUpResearchLevels {
 public:
  // Indexed by power type in the order of the manifest lists, so entry 0 is the meteor and entry 3
  // is Galio. The braces zero the array, so a test that sets nothing runs without research.
  std::array<int, kPowerTypeCount> steps{};
  int PowerUpResearchLevel(int powerType) const override { return steps[static_cast<size_t>(powerType)]; }
};

// The power-up loader comes before the research loader, as in the shipped manifest.
constexpr std::string_view kManifest = R"({"loaders": [
    {"loader": "PowerUpDataLoader", "assets": {"powerUpItem": [
        "units/power_meteor.csv", "units/power_frozen.csv", "units/power_healing.csv",
        "units/power_galio.csv", "units/power_land_mine.csv"]}},
    {"loader": "UpgradeDataLoader", "assets": {"powerUpUpgradeStats": [
        "units/research_meteor.csv", "units/research_frozen.csv", "units/research_healing.csv",
        "units/research_galio.csv", "units/research_land_mine.csv"]}}]})";

class PowerUpTest : public UnitConfigTest {
 protected:
  // The hook takes the address of a member of this fixture, so it points at valid data just as
  // long as the fixture lives. It is set before a test body can call Load.
  PowerUpTest() { ConfigHooks::powerUpResearch = &research_; }

  // The row is stored under the numeric power type, and the caller names the concrete row class. A
  // null result has to be checked before use, as the first test does.
  template <class T>
  std::shared_ptr<T> Item(PowerType type) {
    return Store().GetLocalData<T>(LocalDataType::Item, static_cast<int>(type));
  }

  FakeResearch research_;
};

TEST_F(PowerUpTest, RowsHoldTheFirstDataRowWithPercentsAsFractions) {
  SetText("shop/item_name0", "Meteor shower");
  Load(kManifest);
  auto meteor = Item<MeteorItemData>(PowerType::Meteor);
  ASSERT_NE(meteor, nullptr);
  EXPECT_EQ(meteor->MyName, "Meteor shower");
  EXPECT_EQ(meteor->NumOfMeteor, 3);  // not the second row's 9
  EXPECT_FLOAT_EQ(meteor->Cooldown(), 20.0f);
  auto galio = Item<GalioItemData>(PowerType::Galio);
  EXPECT_FLOAT_EQ(galio->StunRatio, 0.25f);
  EXPECT_FLOAT_EQ(galio->LifeSteal, 0.1f);
  EXPECT_FLOAT_EQ(galio->Hp, 0.0f);
  EXPECT_EQ(GalioItemData::HeroId, 1);
  EXPECT_FLOAT_EQ(Item<LandMineItemData>(PowerType::LandMine)->HPPercentInstantDead, 0.1f);
}

TEST_F(PowerUpTest, BoughtStepsApplyInOrderThroughTheGuardedSetters) {
  // These are counts of bought steps, not step indexes: 6 for the meteor means steps 0 to 5 are
  // applied in turn.
  research_.steps = {6, 1, 1, 2, 1};
  Load(kManifest);
  auto meteor = Item<MeteorItemData>(PowerType::Meteor);
  EXPECT_FLOAT_EQ(meteor->Cooldown(), 10.0f);  // 20 - 5 - 5; the third step of 15 is refused
  // The log carries the rejected result, 10 - 15 = -5, while the row keeps the last accepted value
  // of 10.
  EXPECT_TRUE(Logged("PowerUpItemData id=0, type=1, Cooldown=-5", engine::LogLevel::Error));
  // The table radius is 2, so two steps give 2 * 1.1 * 1.1 = 2.42. Adding the percentages first
  // would give 2.4.
  EXPECT_FLOAT_EQ(meteor->Radius, 2.42f);  // two area steps of 10 % compound
  EXPECT_FLOAT_EQ(meteor->DamagePercentTime, 3.0f);
  EXPECT_FLOAT_EQ(meteor->DamagePercent, 0.05f);
  auto frozen = Item<FrozenItemData>(PowerType::Frozen);
  EXPECT_FLOAT_EQ(frozen->ReduceArmor, 2.0f);
  EXPECT_FLOAT_EQ(frozen->ReduceResistance, 2.0f);
  EXPECT_FLOAT_EQ(Item<HealingWardItemData>(PowerType::HealingWard)->Duration, 7.0f);
  auto galio = Item<GalioItemData>(PowerType::Galio);
  EXPECT_FLOAT_EQ(galio->Hp, 100.0f);
  EXPECT_FLOAT_EQ(galio->Armor, 5.0f);
  EXPECT_FLOAT_EQ(galio->Damage, 10.0f);
  EXPECT_FLOAT_EQ(galio->AttackSpeed, 20.0f);
  auto mine = Item<LandMineItemData>(PowerType::LandMine);
  EXPECT_FLOAT_EQ(mine->BonusDamageHp, 0.1f);
  EXPECT_FLOAT_EQ(mine->HPPercentInstantDead, 0.15f);
}

TEST_F(PowerUpTest, ApplyingTwiceEqualsOnceAndSurvivesReloadingTheTables) {
  research_.steps = {6, 0, 0, 0, 0};
  ASSERT_TRUE(Load(kManifest));
  auto* loader = storage_.GetDataLoader<PowerUpDataLoader>();
  ASSERT_NE(loader, nullptr);
  // Repeated calls must start from the table values again. Working on the already raised radius
  // would give 2.42 * 1.21, about 2.93, after one more pass.
  loader->ApplyResearch();
  loader->ApplyResearch();
  EXPECT_FLOAT_EQ(Item<MeteorItemData>(PowerType::Meteor)->Radius, 2.42f);
  EXPECT_FLOAT_EQ(Item<MeteorItemData>(PowerType::Meteor)->Cooldown(), 10.0f);

  // The main menu reads every table again (start-up, language change).
  storage_.LoadData();
  EXPECT_FLOAT_EQ(Item<MeteorItemData>(PowerType::Meteor)->Radius, 2.42f);
  // Reloading just this loader replaces its rows, so the bought steps have to be applied to the
  // new rows as well.
  storage_.ReloadData<PowerUpDataLoader>();
  EXPECT_FLOAT_EQ(Item<MeteorItemData>(PowerType::Meteor)->Radius, 2.42f);

  research_.steps = {0, 0, 0, 0, 0};  // e.g. a restored profile
  // Going back to zero steps must undo earlier bonuses, which works because the table values are
  // still known.
  loader->ApplyResearch();
  EXPECT_FLOAT_EQ(Item<MeteorItemData>(PowerType::Meteor)->Radius, 2.0f);
  EXPECT_FLOAT_EQ(Item<MeteorItemData>(PowerType::Meteor)->Cooldown(), 20.0f);
}

TEST_F(PowerUpTest, StepsPastTheResearchTableAndARowOfAnotherPowerUpChangeNothing) {
  research_.steps = {0, 3, 0, 0, 0};
  Load(kManifest);
  // Three steps are bought but the lookup of index 1 already fails. The first step still counts,
  // and the missing ones are logged and skipped.
  EXPECT_FLOAT_EQ(Item<FrozenItemData>(PowerType::Frozen)->ReduceArmor, 2.0f);
  EXPECT_TRUE(Logged("[LocalData] Data null:PowerUpFrozenUpgradeStat index: 1", engine::LogLevel::Error));

  HealingWardItemData healing;
  MeteorUpgradeData step;
  step.type = static_cast<int>(MeteorUpgradeType::INCREASE_DAMAGE);
  step.value = 10;
  // A meteor step given a healing row finds the wrong row class and reports it instead of changing
  // the row.
  step.ApplyUpgrade(healing);
  EXPECT_TRUE(Logged("Meteor research applied to the item row of id 0", engine::LogLevel::Error));
  step.type = 7;  // no such step: no effect
  MeteorItemData meteor;
  step.ApplyUpgrade(meteor);
  EXPECT_FLOAT_EQ(meteor.Damage, 0.0f);
}

TEST_F(PowerUpTest, DescriptionsAndATableWithoutDataRows) {
  Load(R"({"loaders": [
      {"loader": "PowerUpDataLoader", "assets": {"powerUpItem": ["units/none.csv", "units/power_frozen.csv"]}},
      {"loader": "UpgradeDataLoader", "assets": {"powerUpUpgradeStats": ["units/research_meteor.csv", "",
          "", "units/research_galio.csv"]}}]})");
  // The first table yields no data row, yet an entry is stored for it. Otherwise the frozen row
  // would slide to position 0 and be read as the meteor.
  EXPECT_EQ(Store().GetNumberFromMap(LocalDataType::Item), 2);
  EXPECT_NE(Item<MeteorItemData>(PowerType::Meteor), nullptr);
  EXPECT_TRUE(Logged("power-up 0 keeps all values 0", engine::LogLevel::Error));

  // The arguments are the power-up and the zero-based step, so this is the sixth meteor step.
  auto burn = Store().GetPowerUpUpgradeData<MeteorUpgradeData>(0, 5);
  EXPECT_EQ(burn->GetDescription(0, "+{0}s burning {1}"), "+3s burning 5");
  auto galio = Store().GetPowerUpUpgradeData<GalioUpgradeData>(3, 0);
  EXPECT_EQ(galio->GetDescription(0, "{0} hp, {1} armour"), "100 hp, 5 armour");
  EXPECT_EQ(galio->GetDescription(1, "{0} {1}"), "");
  // Power-up 5 is outside 0 to 4, and the lookup falls back to the object of power-up 0.
  EXPECT_EQ(Store().GetPowerUpUpgradeData<MeteorUpgradeData>(5, 0),
            Store().GetPowerUpUpgradeData<MeteorUpgradeData>(0, 0));
}

}  // namespace
