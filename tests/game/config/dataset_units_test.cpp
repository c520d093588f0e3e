// The shipped unit tables (towers, heroes and their skills, research,
// power-ups, runes) read through the manifest and the real loaders, checked
// against the build limits, against each other for balance, and against the
// English texts in data/texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedDataFixture.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/text/Format.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/CSVReader.h"
#include "game/config/ConfigHooks.h"
#include "game/config/ConfigStatics.h"
#include "game/config/units/HeroData.h"
#include "game/config/units/HeroSkillData.h"
#include "game/config/units/HeroStatsCache.h"
#include "game/config/units/PassiveStats.h"
#include "game/config/units/PowerUpData.h"
#include "game/config/units/ResearchData.h"
#include "game/config/units/RuneRows.h"
#include "game/config/meta/ShopData.h"
#include "game/config/units/TowerData.h"
#include "game/config/loading/Loaders.h"
#include "game/config/loading/UnitLoaders.h"
#include "game/config/names/LocalizeKey.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/Log.h"

namespace {

using namespace LocalData;
namespace fs = std::filesystem;

using shipped::kDataRoot;
using shipped::ReadFile;

// The tests compare table sizes with these counts and loop up to them, so a row, power-up or rune
// kind added to the shipped tables fails here until its count is raised as well.
constexpr int kTowerRows = 5;        // levels 0 to 2, then the two level-3 branches
constexpr int kTowerFamilies = 4;    // archer, barracks, mage, golem (the elf barracks has one row)
constexpr int kResearchLines = 5;    // the four tower families and the heroes
constexpr int kResearchSteps = 5;
constexpr int kPowerUps = 5;
constexpr int kRuneKinds = 10;
// This hero is the exception in three tests: it carries two skills instead of four, it stays out
// of the power comparison, and its unlock price is not compared with the hero before it.
constexpr int kGuardian = BaseHeroData::GUARDIAN_HERO_ID;
constexpr int kDetailPlaceholders = 11;  // a hero skill text may use {0} to {10}
constexpr int kTowerSkillValues = 5;     // value, ratio, fixed value, time, second ratio


// The closing brace is part of the search, so index 1 looks for "{1}" and does not match inside
// "{10}".
bool HasPlaceholder(const std::string& text, int index) {
  return text.find("{" + std::to_string(index) + "}") != std::string::npos;
}

// Average damage of one attack divided by the seconds between attacks.
float DamagePerSecond(float minDamage, float maxDamage, float interval) {
  // Damage 10 to 20 with an attack each 0.5 seconds gives 15 / 0.5 = 30. A zero or negative
  // interval gives 0 instead of a division by zero, and a 0 in a later tower row then fails the
  // check that damage per gold rises.
  return interval > 0 ? (minDamage + maxDamage) / 2.0f / interval : 0.0f;
}

// Gives the tests a store filled by the real loaders, with the lines each loader logged kept by
// loader name. GoogleTest builds a new fixture object for each test, so the five loaders run again
// before each one. A test that needs another table, such as the maps, calls Run itself first.
class ShippedUnitDataTest : public shipped::ShippedDataFixture {
 protected:
  ShippedUnitDataTest() {
    // In manifest order: the research loader attaches to the tower and hero rows.
    Run<TowerDataLoader>();
    Run<PowerUpDataLoader>();
    Run<HeroDataLoader>();
    Run<UpgradeDataLoader>();
    Run<RuneDataLoader>();
  }

  // Runs one loader and files what it logged under the loader's own name. The map entry is created
  // even when nothing is logged, so a quiet loader still counts towards the five entries the first
  // test expects.
  template <class T>
  void Run() {
    // The base class name is needed: this Run hides the one in ShippedDataFixture, and an
    // unqualified call would not find the version that takes the list of lines.
    ShippedDataFixture::Run<T>(problems_[std::string(T().Name())]);
  }

  // The English text of a key; empty (and a failure) when it has none.
  std::string Text(const std::string& key) {
    // The failure is not fatal, so one test run can report several missing keys. The second lookup
    // keeps GetTextIn from being asked for a key that is not there. Many tests call Text only for
    // this check and drop the result.
    EXPECT_TRUE(Texts().HasTextIn("en", key)) << "no English text for " << key;
    return Texts().HasTextIn("en", key) ? Texts().GetTextIn("en", key) : std::string();
  }

  // The skill table files of every hero, as the manifest lists them.
  std::vector<std::vector<std::string>> HeroSkillFiles() {
    // A manifest that does not parse gives an empty list, and the parse error itself is not
    // reported. The caller notices because it asserts that the list is as long as the hero table.
    std::string error;
    auto manifest = engine::ParseJson(ReadFile(kDataRoot / "config" / "manifest.json"), error);
    std::vector<std::vector<std::string>> files;
    if (!manifest) return files;
    for (const engine::Json& loader : (*manifest)["loaders"]) {
      if (loader["loader"].get<std::string>() != "HeroDataLoader") continue;
      for (const engine::Json& hero : loader["assets"]["heroes"]) {
        // The entry is added before its paths are read, so a hero without skill files still takes
        // a place. The caller looks files up by hero id, and a skipped entry would shift the
        // heroes after it.
        files.emplace_back();
        for (const engine::Json& path : hero["heroSkills"]) files.back().push_back(path.get<std::string>());
      }
    }
    return files;
  }

  // Loader name to the lines it logged. Only the first test reads it, and two loaders with the
  // same name would share one entry and fail that test's count.
  std::map<std::string, std::vector<std::string>> problems_;
};

TEST_F(ShippedUnitDataTest, EveryUnitLoaderReadsItsTablesWithoutAComplaint) {
  ASSERT_EQ(problems_.size(), 5u);
  for (const auto& [loader, lines] : problems_) {
    EXPECT_TRUE(lines.empty()) << loader << " logged: " << (lines.empty() ? "" : lines.front());
  }
  // A loader can log nothing and still leave a table empty, so a clean log is not enough and the
  // rows of each kind are counted too.
  for (LocalDataType kind :
       {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage, LocalDataType::Golem,
        LocalDataType::ElfBarrack, LocalDataType::Item, LocalDataType::Hero, LocalDataType::ShopExpHero,
        LocalDataType::ShopUnlockHero, LocalDataType::TowerUpgradeStar, LocalDataType::TowerUpgrade,
        LocalDataType::PowerUpUpgradeStar, LocalDataType::PowerUpUnlockPrice, LocalDataType::RuneItem,
        LocalDataType::RuneSummon}) {
    EXPECT_GT(Store().GetNumberFromMap(kind), 0) << ToString(kind) << " is empty";
  }
}

// ---- towers ----

TEST_F(ShippedUnitDataTest, EveryTowerFamilyHasItsLevelsAndBothBranchesNamedInEnglish) {
  // The order here is the family id: the index is compared with each row's Id and is the first
  // number in the text keys, so archer must stay 0, barracks 1, mage 2 and golem 3.
  const LocalDataType families[kTowerFamilies] = {LocalDataType::Archer, LocalDataType::Barrack,
                                                  LocalDataType::Mage, LocalDataType::Golem};
  for (int family = 0; family < kTowerFamilies; ++family) {
    const auto rows = All<BaseTowerData>(families[family]);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kTowerRows)) << "family " << family;
    for (int i = 0; i < kTowerRows; ++i) {
      const std::string what = "family " + std::to_string(family) + " row " + std::to_string(i);
      EXPECT_EQ(rows[i]->Id, family) << what;
      // Rows 0 to 4 must carry levels 0, 1, 2, 3, 3 and branches 0, 0, 0, 0, 1. The two branches
      // share level 3, and only the branch field tells them apart.
      EXPECT_EQ(rows[i]->level, std::min(i, 3)) << what;
      EXPECT_EQ(rows[i]->branch, i == 4 ? 1 : 0) << what;
      // Text keys use the row, not the level, so the second mage branch is "2_4" even though its
      // level is 3.
      const std::string suffix = std::to_string(family) + "_" + std::to_string(i);
      EXPECT_EQ(rows[i]->MyName, Text("tower/tower_name_" + suffix)) << what;
      EXPECT_FALSE(Text("tower/tower_description_" + suffix).empty()) << what;
    }
  }
  // The elf barracks sits outside the family loop because its table has a single row and its own
  // row type. Its family id is 4, the number right after the four regular families.
  const auto elf = All<ElfSentinelTowerData>(LocalDataType::ElfBarrack);
  ASSERT_EQ(elf.size(), 1u);
  EXPECT_EQ(elf[0]->Id, 4);
  EXPECT_EQ(elf[0]->MyName, Text("tower/tower_name_4_0"));
  EXPECT_GT(elf[0]->RangedAttackSpeed(), 0.0f);
  EXPECT_GT(elf[0]->maxRangedDamage, elf[0]->minRangedDamage);
  EXPECT_GT(elf[0]->timeTrainNewSoldier, 0.0f);
  // The bound is inclusive so that id 4, the elf barracks, has its tag checked as well.
  for (int family = 0; family <= kTowerFamilies; ++family) Text("tower/tower_tag_" + std::to_string(family));
}

// Gold paid for a tower standing on row i: its own row and the rows it was upgraded from.
int CumulativeCost(const std::vector<int>& costs, int row) {
  // Both branches are upgraded from row 2, so row 4 must not include the price of row 3. With
  // costs 70, 90, 120, 200, 210, row 3 comes to 200 + 280 = 480 and row 4 to 210 + 280 = 490. For
  // row 0 the bound is -1, the loop does not run, and the total is the row's own price.
  const int through = row == 4 ? 2 : row - 1;
  int total = costs[static_cast<size_t>(row)];
  for (int i = 0; i <= through; ++i) total += costs[static_cast<size_t>(i)];
  return total;
}

// Divides each row's damage per second by the gold sunk into the tower so far, not by the price of
// the last upgrade. An upgrade passes only if it beats the value of the whole tower before it, so
// a cheap early row sets a high bar for the later ones.
TEST_F(ShippedUnitDataTest, DamagePerGoldRisesWithEveryLevelAndTheBranchesAreComparable) {
  struct Family {
    const char* name;
    std::vector<float> dps;  // per row, at no research
    std::vector<int> costs;
  };
  std::vector<Family> families;
  // Works for any row type with the ranged getters, since the rows parameter is generic. The
  // volleys list holds one multiplier per row, in row order, and scales damage for towers that
  // send out more than one shot per attack.
  auto ranged = [](const char* name, auto rows, std::vector<float> volleys) {
    Family f{name, {}, {}};
    for (size_t i = 0; i < rows.size(); ++i) {
      auto& row = *rows[i];
      f.dps.push_back(volleys[i] * DamagePerSecond(row.GetTotalMinRangeDamage(0, 0), row.GetTotalMaxRangeDamage(0, 0),
                                                   row.GetTotalAttackSpeed(0, 0)));
      f.costs.push_back(row.cost);
    }
    return f;
  };
  families.push_back(ranged("archer", All<ArcherTowerData>(LocalDataType::Archer), {1, 1, 1, 1, 1}));
  // The wildroot temple's mage throws two balls per attack.
  families.push_back(ranged("mage", All<MageTowerData>(LocalDataType::Mage), {1, 1, 1, 1, 2}));
  families.push_back(ranged("golem", All<GolemTowerData>(LocalDataType::Golem), {1, 1, 1, 1, 1}));
  // Soldiers have melee getters, which the lambda above does not call, so this family is filled by
  // hand. The figure stands for one soldier and is only compared with other barracks rows, never
  // with another family.
  Family barracks{"barracks (per soldier)", {}, {}};
  for (const auto& row : All<BarrackTowerData>(LocalDataType::Barrack)) {
    barracks.dps.push_back(
        DamagePerSecond(row->GetTotalMinDamage(0, 0), row->GetTotalMaxDamage(0, 0), row->GetTotalAttackSpeed(0, 0)));
    barracks.costs.push_back(row->cost);
  }
  families.push_back(barracks);

  for (const Family& f : families) {
    // The loops below index rows 0 to 4 directly, so a table of another length has to stop the
    // test here.
    ASSERT_EQ(f.dps.size(), static_cast<size_t>(kTowerRows)) << f.name;
    std::vector<float> perGold;
    for (int i = 0; i < kTowerRows; ++i) {
      // A positive price is required before the division in the next step. The assertion is fatal
      // because a zero would turn into an infinite or undefined value and make the later
      // comparisons meaningless.
      ASSERT_GT(f.costs[i], 0) << f.name << " row " << i;
      perGold.push_back(f.dps[i] / static_cast<float>(CumulativeCost(f.costs, i)));
    }
    // Each row is compared with the one before it up to the first branch. Row 4 is left out
    // because it grows from row 2, not from row 3, and is compared with row 2 right after.
    for (int i : {1, 2, 3}) EXPECT_GT(perGold[i], perGold[i - 1]) << f.name << " row " << i;
    EXPECT_GT(perGold[4], perGold[2]) << f.name << " branch 1";
    // Branches worth 0.10 and 0.12 per gold give 1.2 and pass; 0.10 and 0.15 give 1.5 and fail.
    // The limits are close to reciprocal (1 / 1.45 is about 0.69), so the allowed gap is about the
    // same whichever branch is stronger.
    const float branches = perGold[4] / perGold[3];
    EXPECT_TRUE(branches > 0.7f && branches < 1.45f) << f.name << " branches differ by " << branches;
  }

  // The first towers of a map: two of them fit in the first map's start gold.
  const auto archer = All<ArcherTowerData>(LocalDataType::Archer);
  const auto mage = All<MageTowerData>(LocalDataType::Mage);
  EXPECT_LE(archer[0]->cost, 80);
  EXPECT_LE(mage[0]->cost, 100);
}

TEST_F(ShippedUnitDataTest, SellingReturnsLessThanWasPaidAndEveryRowHasItsStats) {
  // The sell value is held against the gold paid for the whole tower, not just for its last row,
  // so a high row may sell for more than its own price. At or above the total, building and
  // selling would cost nothing or even earn gold.
  auto check = [](const char* name, const std::vector<int>& costs, const std::vector<int>& sells) {
    for (int i = 0; i < kTowerRows; ++i) {
      EXPECT_GT(sells[i], 0) << name << " row " << i;
      EXPECT_LT(sells[i], CumulativeCost(costs, i)) << name << " row " << i;
    }
  };
  std::vector<int> costs, sells;
  for (const auto& row : All<ArcherTowerData>(LocalDataType::Archer)) {
    // Both lists must grow together, because check pairs a price with a sell value by index.
    costs.push_back(row->cost), sells.push_back(row->sellCost);
    EXPECT_GT(row->attackRange, 2.0f);
  }
  check("archer", costs, sells);
  // The two lists are reused for each family. Since check reads indexes 0 to 4, leaving the archer
  // numbers in place would test them again under the mage's name.
  costs.clear(), sells.clear();
  for (const auto& row : All<MageTowerData>(LocalDataType::Mage)) {
    costs.push_back(row->cost), sells.push_back(row->sellCost);
    EXPECT_EQ(row->DamageRangeType(), 1) << "mage bolts are magic";
  }
  check("mage", costs, sells);
  costs.clear(), sells.clear();
  for (const auto& row : All<GolemTowerData>(LocalDataType::Golem)) {
    costs.push_back(row->cost), sells.push_back(row->sellCost);
    EXPECT_GT(row->explodeRange, 0.0f);
  }
  check("golem", costs, sells);
  costs.clear(), sells.clear();
  float health = 0;
  for (const auto& row : All<BarrackTowerData>(LocalDataType::Barrack)) {
    costs.push_back(row->cost), sells.push_back(row->sellCost);
    EXPECT_GT(row->health, health) << "soldiers grow sturdier";
    // The bar stops rising after level 2, so both branches are compared with the level 2 soldier
    // and not with each other. Health of 100, 150, 200, 300, 250 passes: row 4 only has to beat
    // 200. The bar starts at 0, so the first row needs positive health.
    if (row->level < 3) health = row->health;
    EXPECT_GT(row->timeTrainNewSoldier, 0.0f);
    EXPECT_GT(row->rallyRange, 0.0f);
  }
  check("barracks", costs, sells);
}

TEST_F(ShippedUnitDataTest, TowerResearchIsModestAndAttachedToEveryRow) {
  const auto research = All<TowerUpgradeData>(LocalDataType::TowerUpgrade);
  ASSERT_EQ(research.size(), static_cast<size_t>(kResearchLines));
  auto archer = All<ArcherTowerData>(LocalDataType::Archer);
  auto mage = All<MageTowerData>(LocalDataType::Mage);
  auto golem = All<GolemTowerData>(LocalDataType::Golem);
  auto barracks = All<BarrackTowerData>(LocalDataType::Barrack);
  auto elf = All<ElfSentinelTowerData>(LocalDataType::ElfBarrack);
  // Comparing the pointers proves that the tower row shares the very research row in the store,
  // not another one with equal numbers. Only row 0 of each family is compared this way; the gain
  // loop below covers the rest, because a row that research does not change gives a ratio of 1 and
  // fails.
  EXPECT_EQ(archer[0]->UpgradeData(), research[0]);
  EXPECT_EQ(barracks[0]->UpgradeData(), research[1]);
  EXPECT_EQ(mage[0]->UpgradeData(), research[2]);
  EXPECT_EQ(golem[0]->UpgradeData(), research[3]);
  EXPECT_EQ(elf[0]->UpgradeArcherData(), research[0]);

  // Ratio of the value with the full research to the value without it. A base of zero gives 0
  // rather than a division by zero, and that fails the lower limit below.
  auto gain = [](float after, float before) { return before > 0 ? after / before : 0.0f; };
  for (int row = 0; row < kTowerRows; ++row) {
    auto dps = [](auto& r, int steps) {
      return DamagePerSecond(r.GetTotalMinRangeDamage(0, steps), r.GetTotalMaxRangeDamage(0, steps),
                             r.GetTotalAttackSpeed(0, steps));
    };
    // The ratios cover damage per second of the three shooting families, soldier health and
    // damage, and archer range. A tower going from 20 to 24 damage per second gives 1.2, inside
    // the limits; no change gives 1.0 and fails, as does anything over 1.3.
    for (float g : {gain(dps(*archer[row], kResearchSteps), dps(*archer[row], 0)),
                    gain(dps(*mage[row], kResearchSteps), dps(*mage[row], 0)),
                    gain(dps(*golem[row], kResearchSteps), dps(*golem[row], 0)),
                    gain(barracks[row]->GetTotalHealth(0, kResearchSteps), barracks[row]->GetTotalHealth(0, 0)),
                    gain(barracks[row]->GetTotalMaxDamage(0, kResearchSteps), barracks[row]->GetTotalMaxDamage(0, 0)),
                    gain(archer[row]->GetTotalAttackRange(0, kResearchSteps), archer[row]->GetTotalAttackRange(0, 0))}) {
      EXPECT_GT(g, 1.0f) << "row " << row;
      EXPECT_LE(g, 1.3f) << "row " << row;
    }
    // Full research may take at most about a fifth off an archer's price. The multiplication has
    // to come first in whole numbers: 70 * 8 / 10 is 56, while 8 / 10 on its own would be 0 and
    // let any discount through.
    EXPECT_GE(archer[row]->GetTotalCost(0, kResearchSteps), archer[row]->cost * 8 / 10);
    EXPECT_LT(archer[row]->GetTotalCost(0, kResearchSteps), archer[row]->cost);
    EXPECT_LT(golem[row]->GetTotalCost(0, kResearchSteps), golem[row]->cost);
    EXPECT_LT(barracks[row]->GetTotalTimeTrainNewSoldier(0, kResearchSteps), barracks[row]->timeTrainNewSoldier);
  }
}

// Every research tree can be bought whole with the stars the campaign maps
// give: three normal stars a map pay for the towers and heroes, three
// nightmare stars a map for the power-ups.
TEST_F(ShippedUnitDataTest, EveryResearchTreeFitsTheStarsTheMapsGive) {
  constexpr int kStarsPerDifficulty = 3;
  // Maps are not among the tables the fixture's constructor loads, so the loader must run before
  // map_data is counted. With an empty map list the star budget would be 0.
  Run<MapDataLoader>();
  const int maps = static_cast<int>(Store().map_data.size());
  ASSERT_GT(maps, 0);
  for (LocalDataType kind : {LocalDataType::TowerUpgradeStar, LocalDataType::PowerUpUpgradeStar}) {
    int total = 0;
    for (const auto& line : All<UpgradeItemData>(kind)) {
      // Adds up the price of each step of each line, using the real length of the list, so a step
      // added to the table counts towards the total at once.
      for (int step = 0; step < static_cast<int>(line->list.size()); ++step) total += line->GetStarFromIndex(step);
    }
    EXPECT_GT(total, 0) << ToString(kind);
    // Each of the two trees is measured alone against the full budget, since they are paid with
    // different stars. With 30 maps the budget is 90, and each tree may cost up to 90.
    EXPECT_LE(total, maps * kStarsPerDifficulty) << ToString(kind) << ": more stars than " << maps << " maps give";
  }
}

// The strict rise also sets a lower limit for the star budget test. In whole stars the cheapest
// line is 1 + 2 + 3 + 4 + 5 = 15, so five lines cost at least 75 and need 25 maps at three stars
// each.
TEST_F(ShippedUnitDataTest, ResearchStepsCostMoreStarsOneAfterAnother) {
  for (LocalDataType kind : {LocalDataType::TowerUpgradeStar, LocalDataType::PowerUpUpgradeStar}) {
    const auto lines = All<UpgradeItemData>(kind);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kind == LocalDataType::TowerUpgradeStar ? kResearchLines : kPowerUps));
    for (size_t line = 0; line < lines.size(); ++line) {
      ASSERT_EQ(lines[line]->list.size(), static_cast<size_t>(kResearchSteps)) << ToString(kind) << " " << line;
      EXPECT_GT(lines[line]->GetStarFromIndex(0), 0);
      for (int step = 1; step < kResearchSteps; ++step) {
        EXPECT_GT(lines[line]->GetStarFromIndex(step), lines[line]->GetStarFromIndex(step - 1))
            << ToString(kind) << " line " << line << " step " << step;
      }
    }
  }
  // A table that was not loaded becomes an empty list, so the size check reports it instead of the
  // test reading an empty optional.
  const auto unlock = Store().GetAllLocalData<int>(LocalDataType::PowerUpUnlockPrice).value_or(std::vector<int>{});
  ASSERT_EQ(unlock.size(), static_cast<size_t>(kPowerUps));
  for (int price : unlock) EXPECT_GT(price, 0);
}

// ---- power-ups ----

TEST_F(ShippedUnitDataTest, PowerUpsSitAtTheirKindAndEveryResearchStepMakesThemBetter) {
  // The position in this table must equal the power-up's id, because the upgrade tables and the
  // text keys below are looked up with the same number.
  const auto items = All<PowerUpItemData>(LocalDataType::Item);
  ASSERT_EQ(items.size(), static_cast<size_t>(kPowerUps));
  for (int p = 0; p < kPowerUps; ++p) {
    EXPECT_EQ(items[p]->Id(), p);
    EXPECT_EQ(items[p]->GetItemType(), ItemType::Power);
    EXPECT_GE(items[p]->Cooldown(), 15.0f) << "power-up " << p;
    EXPECT_EQ(items[p]->MyName, Text("shop/item_name" + std::to_string(p)));

    const auto steps = All<PowerUpUpgradeData>(Data::BaseData::PowerUpUpgradeKind(p));
    ASSERT_EQ(steps.size(), static_cast<size_t>(kResearchSteps)) << "power-up " << p;
    // Research is applied to a clone, so the row in the store keeps its loaded numbers and can
    // serve as the base for the comparisons. The five steps go onto the same clone one after
    // another, so their effects add up.
    PowerUpItemDataRef upgraded = items[p]->Clone();
    const auto lines = Logged([&] {
      for (const auto& step : steps) step->ApplyUpgrade(*upgraded);
    });
    EXPECT_TRUE(lines.empty()) << "power-up " << p << ": " << (lines.empty() ? "" : lines.front());
    EXPECT_LE(upgraded->Cooldown(), items[p]->Cooldown());
    // Together the steps may shorten a cooldown to no less than 60 percent: one of 20 seconds must
    // end between 12 and 20. An unchanged cooldown passes.
    EXPECT_GE(upgraded->Cooldown(), items[p]->Cooldown() * 0.6f) << "power-up " << p;
  }
  // Repeats the clone and upgrade for one power-up and compares a single figure before and after.
  // The field argument brings the concrete row type and the way to compute the figure. The cast
  // gives null if another kind of item sits at p, and the assertion then leaves only this lambda,
  // so the remaining power-ups are still checked.
  auto better = [&](int p, auto field) {
    using Row = typename decltype(field)::Row;
    auto table = std::dynamic_pointer_cast<Row>(items[p]);
    ASSERT_NE(table, nullptr) << "power-up " << p;
    auto upgraded = std::dynamic_pointer_cast<Row>(table->Clone());
    for (const auto& step : All<PowerUpUpgradeData>(Data::BaseData::PowerUpUpgradeKind(p))) step->ApplyUpgrade(*upgraded);
    EXPECT_GT(field.get(*upgraded), field.get(*table)) << "power-up " << p;
    EXPECT_GT(field.get(*table), 0.0f) << "power-up " << p;
  };
  // Each figure is a product of two stats, so a research step may improve either one. Damage 100
  // with radius 2 gives 200; raising only the radius to 2.2 gives 220 and counts as better.
  struct MeteorDamage { using Row = MeteorItemData; float get(const Row& r) const { return r.Damage * r.Radius; } };
  struct FrostTime { using Row = FrozenItemData; float get(const Row& r) const { return r.SlowTime * r.AreaOfEffect; } };
  struct WardHeal { using Row = HealingWardItemData; float get(const Row& r) const { return r.HealPerSecond * r.Duration; } };
  struct GuardianStun { using Row = GalioItemData; float get(const Row& r) const { return r.StunRatio * r.StunTime; } };
  struct MineDamage { using Row = LandMineItemData; float get(const Row& r) const { return r.Damage * r.Region; } };
  // The numbers are the power-up ids, and each must be paired with the row type that sits at that
  // place in the item table.
  better(0, MeteorDamage{});
  better(1, FrostTime{});
  better(2, WardHeal{});
  better(3, GuardianStun{});
  better(4, MineDamage{});
}

// ---- heroes ----

TEST_F(ShippedUnitDataTest, EveryHeroHasItsRowsAndOneFullTablePerSkill) {
  const auto heroes = All<BaseHeroData>(LocalDataType::Hero);
  ASSERT_EQ(heroes.size(), static_cast<size_t>(build_.LimitNumberHero));
  const auto files = HeroSkillFiles();
  // The lists are matched by index from here on, so their lengths must agree before files[h] is
  // read.
  ASSERT_EQ(files.size(), heroes.size());
  for (size_t h = 0; h < heroes.size(); ++h) {
    const std::string what = "hero " + std::to_string(h);
    EXPECT_EQ(heroes[h]->Id, static_cast<int>(h)) << what;
    EXPECT_EQ(heroes[h]->MyName, Text("hero/hero_name" + std::to_string(h))) << what;
    EXPECT_GT(heroes[h]->UpgradeLevelData()->health, 0.0f) << what << " gains health per level";
    EXPECT_GT(heroes[h]->respawnTime, 0.0f) << what;
    EXPECT_GT(heroes[h]->detectRange, 0.0f) << what;
    // A ranged hero whose melee reach passes its shot fights everything in melee.
    if (heroes[h]->attackRange > 0) {
      EXPECT_LT(heroes[h]->detectRange, heroes[h]->attackRange) << what;
    }
    EXPECT_EQ(heroes[h]->Skills().size(), static_cast<size_t>(static_cast<int>(h) == kGuardian ? 2 : 4)) << what;
    EXPECT_EQ(files[h].size(), heroes[h]->Skills().size()) << what;

    for (const std::string& file : files[h]) {
      const std::string text = ReadFile(kDataRoot / file);
      const std::string header = text.substr(0, text.find('\n'));
      // Columns are counted from the raw header line rather than through the reader: "a;b;c" has
      // two semicolons and therefore three columns. A data row with a cell too few or too many
      // then differs from this count.
      const size_t columns = static_cast<size_t>(std::count(header.begin(), header.end(), ';')) + 1;
      const TableRows rows = CSVReader::Read(std::string_view(text), file);
      ASSERT_EQ(rows.size(), static_cast<size_t>(build_.LimitMaxSkillHero)) << file;
      for (const TableRow& row : rows) {
        EXPECT_EQ(row.size(), columns) << file << " line " << row.line();
        for (const auto& [column, cell] : row.Cells()) EXPECT_FALSE(cell.empty()) << file << " " << column;
      }
    }
    for (const auto& skill : heroes[h]->Skills()) {
      // Skills without a cooldown do not implement the interface; the cast gives null and they are
      // skipped.
      const auto* cooldown = dynamic_cast<const IHasCooldown*>(skill.get());
      if (!cooldown) continue;
      ASSERT_NE(cooldown->GetCooldownStats(), nullptr) << what;
      const FloatList& values = cooldown->GetCooldownStats()->baseCooldowns();
      ASSERT_EQ(values.size(), static_cast<size_t>(build_.LimitMaxSkillHero)) << what;
      // A cooldown may stay the same from one skill level to the next but may not grow: 12, 10, 10
      // passes, 10, 12 fails.
      for (size_t level = 1; level < values.size(); ++level) EXPECT_LE(values[level], values[level - 1]) << what;
    }
  }
}

TEST_F(ShippedUnitDataTest, HeroSkillTextsNameTheirSkillAndFillEveryPlaceholder) {
  auto heroes = All<BaseHeroData>(LocalDataType::Hero);
  for (const auto& hero : heroes) {
    const std::string id = std::to_string(hero->Id);
    Text("hero/hero_tag_" + id);
    Text("hero/hero_details" + id);
    for (size_t s = 0; s < hero->Skills().size(); ++s) {
      const std::string key = id + "_" + std::to_string(s);
      EXPECT_FALSE(Text("hero/hero_nameskill" + key).empty());
      const std::string format = Text("hero/hero_skill" + key);
      for (int level = 1; level <= build_.LimitMaxSkillHero; ++level) {
        std::vector<engine::FormatArg> args;
        for (int p = 0; p < kDetailPlaceholders; ++p) {
          std::string value;
          // GetDetails is asked only for the numbers the text uses. The others still get an empty
          // argument, because the position in the list is the placeholder's number: for a text
          // with "{0}" and "{3}", leaving out 1 and 2 would put the value of 3 in the wrong place.
          if (HasPlaceholder(format, p)) {
            value = hero->Skills()[s]->GetDetails(p, level);
            EXPECT_FALSE(value.empty()) << "hero/hero_skill" << key << " {" << p << "} at level " << level;
          }
          args.emplace_back(value);
        }
        // Formatting catches what the placeholder search does not, such as broken braces in the
        // text, and its error message goes into the failure.
        const engine::FormatResult shown = engine::TryFormat(format, args);
        EXPECT_TRUE(shown.ok()) << "hero/hero_skill" << key << ": " << shown.error;
      }
    }
  }
}

TEST_F(ShippedUnitDataTest, HeroesAreBalancedAgainstEachOtherAndGrowWithTheirLevel) {
  auto heroes = All<BaseHeroData>(LocalDataType::Hero);
  ASSERT_FALSE(heroes.empty());
  // Staying power times damage; a ranged hero fights from safety, worth a quarter more.
  std::vector<std::pair<float, int>> power;
  for (const auto& hero : heroes) {
    // The lowest and highest level are both checked, and the guardian is included here, before it
    // is left out of the comparison below.
    for (int level : {1, build_.LimitMaxLevelHero}) {
      const auto stats = hero->CalculateBaseStats(level);
      EXPECT_GT(stats->AttackSpeed(), 0.3f) << "hero " << hero->Id << " level " << level;
      EXPECT_GT(stats->RespawnTime(), 1.0f) << "hero " << hero->Id << " level " << level;
    }
    if (hero->Id == kGuardian) continue;
    const auto stats = hero->CalculateBaseStats(1);
    const bool ranged = hero->attackRange > 0;
    const float damage = ranged ? DamagePerSecond(stats->MinRangedDamage(), stats->MaxRangedDamage(), stats->AttackSpeed())
                                : DamagePerSecond(stats->MinDamage(), stats->MaxDamage(), stats->AttackSpeed());
    // Only the smaller of armor and resistance counts, so a hero sturdy against one kind of damage
    // gets no credit for it alone. Health 400 with armor 20 and resistance 10 gives 400 * 1.10 =
    // 440.
    const float staying = stats->Health() * (1.0f + std::min(stats->Armor(), stats->Resistance()) / 100.0f);
    // The square root keeps the score in proportion: doubling both staying power and damage
    // doubles it instead of multiplying it by four. A staying power of 440 with 25 damage per
    // second gives about 105, or about 131 for a ranged hero. The score comes first in the pair so
    // that the sort below orders by it.
    power.emplace_back(std::sqrt(staying * damage) * (ranged ? 1.25f : 1.0f), hero->Id);
    const auto top = hero->CalculateBaseStats(build_.LimitMaxLevelHero);
    EXPECT_GT(top->Health(), stats->Health() * 1.6f) << "hero " << hero->Id;
  }
  std::sort(power.begin(), power.end());
  // For an even number of heroes this takes the upper of the two middle scores. With a median of
  // 100, each score must lie strictly between 75 and 125, so changing one hero can move the median
  // and make a different hero fail.
  const float median = power[power.size() / 2].first;
  for (const auto& [score, id] : power) {
    EXPECT_GT(score, median * 0.75f) << "hero " << id << " is weak";
    EXPECT_LT(score, median * 1.25f) << "hero " << id << " is strong";
  }
}

// A veteran player: every hero at the top level with every skill learned to
// the top, all research bought, and six top runes.
class VeteranPlayer : public IHeroStatsSource {
 public:
  // Gives the same answer for any hero id, so one object serves the whole hero loop. The rune list
  // is moved in and owned here, and HeroRunes hands out a copy.
  VeteranPlayer(int level, int skillLevel, std::vector<WornRune> runes)
      : level_(level), skillLevel_(skillLevel), runes_(std::move(runes)) {}
  std::optional<int> HeroLevel(int) const override { return level_; }
  std::optional<int> SkillLevel(int, int) const override { return skillLevel_; }
  int HeroResearchLevel() const override { return kResearchSteps; }
  std::vector<WornRune> HeroRunes(int) const override { return runes_; }
  float RespawnTimeBonusFromVip() const override { return 2.0f; }

 private:
  int level_, skillLevel_;
  std::vector<WornRune> runes_;
};

TEST_F(ShippedUnitDataTest, AFullyBuiltHeroStaysWithinTheGamesBounds) {
  // Star and enhance level come from the build limits, so raising a limit puts the stronger runes
  // to the test without a change here.
  const int star = build_.LimitMaxStarRune, level = build_.LimitMaxEnhanceRune;
  // Two of the strongest kinds at once: damage, attack speed, crit, cooldowns.
  const VeteranPlayer player(build_.LimitMaxLevelHero, build_.LimitMaxSkillHero,
                             {{0, star, level}, {0, star, level}, {4, star, level},
                              {4, star, level}, {5, star, level}, {9, star, level}});
  for (const auto& hero : All<BaseHeroData>(LocalDataType::Hero)) {
    // The cache has to be refreshed for each hero before its totals are read below. Lines logged
    // during the refresh are collected, so a problem that is only logged still fails the test.
    const auto lines = Logged([&] { hero->UpdateCacheData(build_.LimitMaxLevelHero, kResearchSteps,
                                                          player.HeroRunes(hero->Id), &player); });
    EXPECT_TRUE(lines.empty()) << "hero " << hero->Id << ": " << (lines.empty() ? "" : lines.front());
    // Base stats at the same level, computed without the player, so the ratios below measure what
    // skills, research and runes add on top.
    const auto base = hero->CalculateBaseStats(build_.LimitMaxLevelHero);
    const std::string what = "hero " + std::to_string(hero->Id);
    EXPECT_TRUE(std::isfinite(hero->GetTotalMaxDamage(0, 0))) << what;
    EXPECT_GE(hero->GetTotalHealth(0, 0), base->Health()) << what;
    EXPECT_LT(hero->GetTotalHealth(0, 0), base->Health() * 2.0f) << what;
    // This value is the time between attacks, so smaller is faster: a base of 1.0 must stay above
    // 0.5, which keeps a fully built hero below twice its base attack rate.
    EXPECT_GT(hero->GetTotalAttackSpeed(0, 0), base->AttackSpeed() * 0.5f) << what;
    EXPECT_LT(hero->GetTotalCritChance(0, 0), 0.6f) << what;
    EXPECT_LE(hero->GetTotalCooldownReduction(), 0.7f) << what;
    EXPECT_GE(hero->GetTotalTimeRevive(), 1.0f) << what;
    for (size_t s = 0; s < hero->Skills().size(); ++s) {
      const auto* cooldown = dynamic_cast<const IHasCooldown*>(hero->Skills()[s].get());
      if (!cooldown) continue;
      // These are the cooldowns after the refresh, unlike the baseCooldowns checked in the skill
      // table test. Stacked reductions may not push a skill below one second.
      for (float seconds : cooldown->GetCooldownStats()->cooldowns()) EXPECT_GE(seconds, 1.0f) << what;
    }
  }
}

TEST_F(ShippedUnitDataTest, HeroLevelsAndUnlocksArePricedInGems) {
  const auto levels = All<ShopItemData>(LocalDataType::ShopExpHero);
  // The extra row exists because the level is used directly as the index: with a top level of 20
  // the table needs indexes 0 to 20, which is 21 rows. Rows 0 and 1 are not looked at below.
  ASSERT_EQ(levels.size(), static_cast<size_t>(build_.LimitMaxLevelHero + 1)) << "row L prices level L";
  for (int level = 2; level <= build_.LimitMaxLevelHero; ++level) {
    const auto& row = levels[static_cast<size_t>(level)];
    EXPECT_EQ(row->GetItemType(), ItemType::UpLevelHero);
    EXPECT_EQ(row->ItemBuyType(), static_cast<int>(ItemType::Gem));
    EXPECT_EQ(row->Quantity(), 1);
    // Level 2 is the first row checked, so the comparison of prices begins at level 3.
    if (level > 2) { EXPECT_GT(row->price, levels[static_cast<size_t>(level - 1)]->price) << "level " << level; }
  }
  const auto unlocks = All<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero);
  ASSERT_EQ(unlocks.size(), static_cast<size_t>(build_.LimitNumberHero));
  for (size_t h = 0; h < unlocks.size(); ++h) {
    EXPECT_EQ(unlocks[h]->Id(), static_cast<int>(h));
    EXPECT_EQ(unlocks[h]->Quantity(), 1);
    EXPECT_EQ(unlocks[h]->GetItemType(), ItemType::Hero);
    EXPECT_EQ(unlocks[h]->ItemBuyType(), static_cast<int>(ItemType::Gem));
    if (h <= static_cast<size_t>(kGuardian)) continue;  // owned from the start, or the power-up's guardian
    EXPECT_GT(unlocks[h]->price, unlocks[h - 1]->price) << "hero " << h;
  }
}

// ---- research texts ----

TEST_F(ShippedUnitDataTest, ResearchTextsFormatWithTheirStepValues) {
  const auto research = All<TowerUpgradeData>(LocalDataType::TowerUpgrade);
  ASSERT_EQ(research.size(), static_cast<size_t>(kResearchLines));
  for (int line = 0; line < kResearchLines; ++line) {
    for (int step = 0; step < kResearchSteps; ++step) {
      const std::string key = std::to_string(line) + "_" + std::to_string(step);
      Text("upgrade/upgrade_name_" + key);
      // GetDescription puts the step's values into the English text. A brace left in the result
      // means a placeholder was not filled.
      const std::string shown = research[line]->GetDescription(step, Text("upgrade/upgrade_description_" + key));
      EXPECT_FALSE(shown.empty()) << "upgrade/upgrade_description_" << key;
      EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
    }
  }
  for (int p = 0; p < kPowerUps; ++p) {
    const auto steps = All<PowerUpUpgradeData>(Data::BaseData::PowerUpUpgradeKind(p));
    // The length of the table is checked in the power-up test, not here, so the second condition
    // keeps a short table from being read past its end.
    for (int step = 0; step < kResearchSteps && step < static_cast<int>(steps.size()); ++step) {
      const std::string key = std::to_string(p) + "_" + std::to_string(step);
      Text("power_up_upgrade/upgrade_name_" + key);
      const std::string shown = steps[step]->GetDescription(step, Text("power_up_upgrade/upgrade_description_" + key));
      EXPECT_FALSE(shown.empty()) << "power_up_upgrade/upgrade_description_" << key;
      EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
    }
  }
}

TEST_F(ShippedUnitDataTest, TowerSkillAndTroopTextsResolve) {
  // Skills come with the last level: rows 3 and 4 of a family, row 0 of the elf barracks.
  std::vector<std::string> rows = {"4_0"};
  // Gives "0_3", "0_4" and so on to "3_4", which with the elf row makes nine rows. Two slots each
  // make 18 skills, as many as kTowerSkillTables lists.
  for (int family = 0; family < kTowerFamilies; ++family) {
    for (int row : {3, 4}) rows.push_back(std::to_string(family) + "_" + std::to_string(row));
  }
  for (const std::string& row : rows) {
    for (int slot = 0; slot < 2; ++slot) {
      const std::string key = row + "_" + std::to_string(slot);
      Text("tower/tower_skill_name_" + key);
      // Descriptions are shown without values and may hold no placeholder; the details text below
      // is the one that may use them.
      EXPECT_EQ(Text("tower/tower_skill_description_" + key).find('{'), std::string::npos) << key;
      std::vector<engine::FormatArg> values;
      // The numbers 10 to 14 are only fillers. What counts is that the text formats with five
      // arguments, not what it then says.
      for (int v = 0; v < kTowerSkillValues; ++v) values.emplace_back(10 + v);
      EXPECT_TRUE(engine::TryFormat(Text("tower/tower_skill_details_" + key), values).ok()) << key;
    }
  }
  Text("tower/soldier_tag_5");
  Text("tower/skeleton_tag_" + std::to_string(Constants::ID_SKELETON));
  Text(std::string(LocalizeKey::DRAGON_TAG) + "0");  // the druid temple's one dragon
}

// The skills of the last tower levels: table file and the tower row and slot
// that carries it (kind_row_slot, as the texts are keyed).
const std::vector<std::pair<std::string, std::string>> kTowerSkillTables = {
    {"damage_ignore_armor", "0_3_0"}, {"combo_shot", "0_3_1"},   {"sleep_arrow", "0_4_0"},
    {"trueshot_aura", "0_4_1"},       {"self_healing", "1_3_0"}, {"defense_up", "1_3_1"},
    {"berserk", "1_4_0"},             {"magic_bonus_damage", "1_4_1"}, {"big_fire_ball", "2_3_0"},
    {"silent", "2_3_1"},              {"summon_dragon", "2_4_0"}, {"space_hole", "2_4_1"},
    {"slow_passive", "3_3_0"},        {"ground_smash", "3_3_1"}, {"seed_throw", "3_4_0"},
    {"poison_rock", "3_4_1"},         {"explode_arrow", "4_0_0"}, {"bleed", "4_0_1"},
};

TEST_F(ShippedUnitDataTest, TowerSkillTablesHoldThreeLevelsOfNumbers) {
  constexpr size_t kSkillLevels = 3;
  for (const auto& [name, slot] : kTowerSkillTables) {
    const std::string file = "config/tables/tower_skill_" + name + ".csv";
    const std::string text = ReadFile(kDataRoot / file);
    const TableRows rows = CSVReader::Read(std::string_view(text), file);
    ASSERT_EQ(rows.size(), kSkillLevels) << file;
    for (size_t level = 0; level < rows.size(); ++level) {
      for (const auto& [column, cell] : rows[level].Cells()) {
        ASSERT_FALSE(cell.empty()) << file << " " << column;
        // A cell that is not a number reads as -1 and fails, so this one check covers both
        // unreadable and negative values in each column.
        EXPECT_GE(rows[level].Float(column).value_or(-1), 0.0f) << file << " " << column;
      }
      EXPECT_GT(rows[level].Int("price").value_or(0), 0) << file;
      // Not every skill has a cooldown column, so it is looked for before the values are read.
      // From one level to the next the cooldown may stay or fall.
      if (level > 0 && rows[level].Has("cooldown")) {
        EXPECT_LE(*rows[level].Float("cooldown"), *rows[level - 1].Float("cooldown")) << file;
      }
    }
    Text("tower/tower_skill_name_" + slot);
  }
}

// ---- runes ----

TEST_F(ShippedUnitDataTest, EveryRuneKindGrowsWithItsStarAndEnhanceLevel) {
  const auto kinds = All<RuneItemData>(LocalDataType::RuneItem);
  ASSERT_EQ(kinds.size(), static_cast<size_t>(kRuneKinds));
  const int topStar = build_.LimitMaxStarRune;
  const int topLevel = build_.LimitMaxEnhanceRune;
  for (int kind = 0; kind < kRuneKinds; ++kind) {
    const auto& rune = kinds[kind];
    const std::string what = "rune kind " + std::to_string(kind);
    EXPECT_EQ(rune->Id(), kind) << what;
    EXPECT_EQ(rune->MyName, Text("rune/runename_" + std::to_string(kind))) << what;
    EXPECT_GE(rune->NumberBonus(), 2.0f) << what;
    EXPECT_GT(rune->upgradeChance, 0.0f) << what;
    for (const RuneValueItem& set : rune->GetBonusSet()) EXPECT_GT(set.value, 0.0f) << what;
    for (int star = 0; star <= topStar; ++star) {
      const auto base = rune->GetBonus(star, 0);
      const auto enhanced = rune->GetBonus(star, topLevel);
      // Both lists are walked with one index below, so they must be of equal length.
      ASSERT_EQ(base.size(), enhanced.size());
      for (size_t v = 0; v < base.size(); ++v) {
        EXPECT_GT(base[v].value, 0.0f) << what << " star " << star;
        EXPECT_GT(enhanced[v].value, base[v].value) << what << " star " << star;
        // Enhancing to the top must raise a bonus but keep it under two and a half times its base:
        // a base of 10 has to end between 10 and 25.
        EXPECT_LT(enhanced[v].value, base[v].value * 2.5f) << what << " star " << star;
        if (star > 0) { EXPECT_GT(base[v].value, rune->GetBonus(star - 1, 0)[v].value) << what << " star " << star; }
        // Ratio bonuses have a second limit, because they are fractions: even fully enhanced they
        // stay under 0.25, that is 25 percent. Flat bonuses are not held to it.
        if (base[v].isRatio) { EXPECT_LT(enhanced[v].value, 0.25f) << what << " star " << star; }
      }
    }
    // Asking for a star past the top must still give a list with a first entry, whose value is
    // zero; reading the front of an empty list would be undefined.
    EXPECT_EQ(rune->GetBonus(topStar + 1, 0).front().value, 0.0f) << what << " has a value past the top star";
  }
}

TEST_F(ShippedUnitDataTest, RunePricesEnhanceStepsAndChestsCoverEveryStarAndLevel) {
  const auto kinds = All<RuneItemData>(LocalDataType::RuneItem);
  ASSERT_FALSE(kinds.empty());
  // Prices, chances and compose rows are read through the first rune kind only, so the other kinds
  // are not covered by this test.
  const auto& rune = *kinds.front();
  const int topStar = build_.LimitMaxStarRune;
  const int topLevel = build_.LimitMaxEnhanceRune;
  for (int star = 0; star <= topStar; ++star) {
    ASSERT_NE(rune.GetRuneCompose(star), nullptr) << "star " << star;
    // Row s prices composing into star s: every star but the lowest can be reached.
    EXPECT_EQ(rune.GetComposeSpentItem(star) != nullptr && rune.GetComposeSpentItem(star)->Quantity() < 0, star > 0)
        << "star " << star << ": only star 0 is never the result of a compose";
    ASSERT_NE(rune.GetUnEquipRequireItem(star), nullptr) << "star " << star;
    // What the player pays is stored as a negative quantity and what the player receives as a
    // positive one, hence the opposite signs for taking a rune off and for selling it.
    EXPECT_LT(rune.GetUnEquipRequireItem(star)->Quantity(), 0);
    EXPECT_GT(rune.GetSellReward(star, 0)->Quantity(), 0);
    if (star > 0) { EXPECT_GT(rune.GetSellReward(star, 0)->Quantity(), rune.GetSellReward(star - 1, 0)->Quantity()); }
  }
  EXPECT_EQ(rune.GetRuneCompose(topStar + 1), nullptr);
  for (int level = 1; level <= topLevel; ++level) {
    ASSERT_NE(rune.GetRuneEnhance(level), nullptr) << "level " << level;
    EXPECT_EQ(rune.GetRuneEnhance(level)->level, level);
    EXPECT_GT(rune.GetChanceRate(level), 0.0f);
    // The loop starts at level 1 and looks one level back, so level 0 must have a chance and a
    // price as well. The chance may stay level but not rise.
    EXPECT_LE(rune.GetChanceRate(level), rune.GetChanceRate(level - 1)) << "level " << level;
    for (int star = 0; star <= topStar; ++star) {
      const auto prices = rune.GetEnhanceSpentItem(star, level);
      ASSERT_EQ(prices.size(), 2u);
      EXPECT_GT(prices[1]->Quantity(), rune.GetEnhanceSpentItem(star, level - 1)[1]->Quantity())
          << "crystals of level " << level << " star " << star;
    }
  }
  EXPECT_EQ(rune.GetRuneEnhance(topLevel + 1), nullptr);

  auto chests = All<RuneSummomItemData>(LocalDataType::RuneSummon);
  ASSERT_EQ(chests.size(), 2u);
  for (const auto& chest : chests) {
    // One rate per star, with the star as the index, so topStar + 1 entries.
    ASSERT_EQ(chest->Rates().size(), static_cast<size_t>(topStar + 1));
    // The rates are percentages that must add up to 100. The 0.0f start value matters: with a
    // plain 0 the sum would be kept as a whole number and lose the fractions at each step. The
    // comparison allows for float rounding.
    EXPECT_FLOAT_EQ(std::accumulate(chest->Rates().begin(), chest->Rates().end(), 0.0f), 100.0f);
    EXPECT_GT(chest->SummonSpent()->Quantity(), 0);
    EXPECT_GT(chest->Quantity(), 0);
    EXPECT_EQ(chest->ItemChange()->GetItemType(), ItemType::RuneKeyOpen) << "a chest also opens with keys";
    EXPECT_GT(chest->ItemChange()->Quantity(), 0);
  }
  EXPECT_EQ(chests[0]->Quantity(), 1);
  EXPECT_EQ(chests[1]->Quantity(), 11) << "ten and the bonus rune: one per display of the eleven chest";
  // With the single chest at 100, the big one must cost less than 1000, which is under 91 per
  // rune.
  EXPECT_LT(chests[1]->price, chests[0]->price * 10) << "eleven cost less than ten ones";
  // Rates are ordered by star, so the last one is the chance of the top star.
  EXPECT_GT(chests[1]->Rates().back(), chests[0]->Rates().back()) << "the bigger chest gives top stars more often";
  const auto expand = chests[0]->GetExpandSpentItem(build_.InitialInventory);
  ASSERT_NE(expand, nullptr);
  // Expanding the inventory is a payment, so its quantity is negative like the other prices above.
  EXPECT_LT(expand->Quantity(), 0);
  for (auto unlock : {chests[0]->ItemUnlockSet3(), chests[0]->ItemUnlockSet4(), chests[0]->ItemUnlockSet5()}) {
    EXPECT_GT(unlock->Quantity(), 0);  // an empty cell gives an empty item, never null
  }
}

}  // namespace
