/*
 * Checks the cooldown table and the passives that change a unit's stats during battle, along with
 * the formulas beneath them. A recomputation has to take out the share the previous one added
 * before it puts in the new one, so the case table runs each passive twice and expects the result
 * of a single run. The remaining tests cover level changes, rounding and tables without a usable
 * divisor. Skill levels start at 1 for the first table row, and 0 means not learned.
 */
#include "game/config/units/PassiveStats.h"

#include "UnitTestSupport.h"
#include "game/config/units/HeroSkillData.h"

namespace {

using namespace LocalData;

TableRows Rows(std::string_view text) { return CSVReader::Read(text, "test"); }

TEST(CooldownStatsTest, ReductionIsAppliedToTheTableValuesWithAOneSecondFloor) {
  CooldownStats stats(Rows("cooldown\n10\n1.2\n"));
  stats.ApplyStats(0.3f);
  EXPECT_FLOAT_EQ(stats.cooldowns()[0], 7.0f);
  stats.ApplyStats(0.3f);  // never compounds
  EXPECT_FLOAT_EQ(stats.cooldowns()[0], 7.0f);
  // 1.2 x 0.3 = 0.36 would fall under the floor, so the result is 1.
  stats.ApplyStats(0.7f);
  EXPECT_FLOAT_EQ(stats.cooldowns()[1], 1.0f);  // not 0.36
  // Levels 0 and 1 both show the first cooldown, while level 5 lies beyond the two rows and gives
  // 0.
  EXPECT_FLOAT_EQ(stats.GetCooldownForHeroRoom(0), stats.GetCooldownForHeroRoom(1));
  stats.Reset();
  EXPECT_EQ(stats.cooldowns(), stats.baseCooldowns());
  EXPECT_FLOAT_EQ(stats.GetCooldownForHeroRoom(5), 0.0f);
}

// The unit values are given by position, so a field inserted into the middle of UnitLiveStats
// would shift the numbers in all cases. The bonus at the end may be left out and then counts as 0.
struct FormulaCase {
  const char* name;
  const char* table;
  UnitLiveStats before;
  int level;
  UnitLiveStats after;
};

// The live passives: one recomputation replaces the bonus put on before.
class LivePassiveTest : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(LivePassiveTest, ChangesTheUnitAndTwoRecomputationsEqualOne) {
  const FormulaCase& c = GetParam();
  auto aarendel = std::make_shared<AarendelSkillData1>();
  auto arryn = std::make_shared<ArrynSkillData2>();
  const TableRows rows = Rows(c.table);
  aarendel->ParseData(&rows);
  arryn->ParseData(&rows);
  // The table decides which passive is tested: a column attack_speed selects arryn, otherwise
  // aarendel. Both parse the table first, so parsing must also cope with a table that lacks the
  // skill's own columns.
  IChangeStats& skill = rows.front().Has("attack_speed") ? static_cast<IChangeStats&>(*arryn) : *aarendel;

  UnitLiveStats unit = c.before;
  skill.CalculateStatsChange(unit, c.level);
  skill.CalculateStatsChange(unit, c.level);
  EXPECT_FLOAT_EQ(unit.minDamage, c.after.minDamage);
  EXPECT_FLOAT_EQ(unit.maxRangedDamage, c.after.maxRangedDamage);
  // Crit chance is compared exactly because the change is rounded to whole points.
  EXPECT_EQ(unit.critChance, c.after.critChance);
  EXPECT_FLOAT_EQ(unit.attackSpeed, c.after.attackSpeed);
}

constexpr const char* kAarendel =
    "number_magic_res_for_bonus_atk;atk_bonus_from_magic_res;number_atk_for_bonus_crit_chance;"
    "crit_chance_bonus_from_atk\n10;2;30;5\n";
constexpr const char* kArryn =
    "attack_speed;number_attack_for_bonus_attack_speed;attack_speed_bonus_percent_from_attack_ranger\n"
    "0.25;20;0.05\n0.5;20;0.05\n";

INSTANTIATE_TEST_SUITE_P(
    Formulas, LivePassiveTest,
    ::testing::Values(
        // 45 / 10 x 2 = 9 on every damage; then 100 / 30 x 5 % = 16.67 -> 17 crit points
        FormulaCase{"DamageFromResistanceThenCritFromRangedDamage",
                    kAarendel,
                    {45, 10, 20, 50, 91, 3, 1.0f},
                    1,
                    {45, 19, 29, 59, 100, 20, 1.0f}},
        FormulaCase{
            "NotLearnedChangesNothing", kAarendel, {45, 10, 20, 50, 91, 3, 1.0f}, 0, {45, 10, 20, 50, 91, 3, 1.0f}},
        // bonus 0.25 + trunc(59 / 20) x 0.05 = 0.35 added to the sum: interval 1.0 / 1.35
        FormulaCase{"AttackSpeedBonusesShortenTheInterval",
                    kArryn,
                    {0, 0, 0, 0, 59, 0, 1.0f},
                    1,
                    {0, 0, 0, 0, 59, 0, 1.0f / 1.35f}},
        FormulaCase{"AHigherLevelAttacksFaster",
                    kArryn,
                    {0, 0, 0, 0, 59, 0, 1.0f},
                    2,
                    {0, 0, 0, 0, 59, 0, 1.0f / 1.6f}},
        // other bonuses of 0.2 already in: the base interval 1.2 x 1.0 divided by 1.55
        FormulaCase{"OtherBonusesShareTheDivisor",
                    kArryn,
                    {0, 0, 0, 0, 59, 0, 1.0f, 0.2f},
                    1,
                    {0, 0, 0, 0, 59, 0, 1.2f / 1.55f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LivePassives, ABiggerAttackSpeedBonusNeverSlowsTheHero) {
  auto arryn = std::make_shared<ArrynSkillData2>();
  const TableRows rows = Rows(kArryn);
  arryn->ParseData(&rows);
  UnitLiveStats unit;
  unit.attackSpeed = 1.0f;
  arryn->CalculateStatsChange(unit, 1);
  const float atLevel1 = unit.attackSpeed;
  arryn->CalculateStatsChange(unit, 2);
  EXPECT_LT(unit.attackSpeed, atLevel1);
  // Going back to level 1 must restore the earlier interval, which works only if the level 2 bonus
  // is removed and not stacked.
  arryn->CalculateStatsChange(unit, 1);
  EXPECT_FLOAT_EQ(unit.attackSpeed, atLevel1);
  // Level 0 does not take the bonus off again; the last interval stays on the unit.
  arryn->CalculateStatsChange(unit, 0);  // not learned: kept
  EXPECT_FLOAT_EQ(unit.attackSpeed, atLevel1);
}

// Both values lie halfway between whole points and go to the even neighbour, 12 and 14. Rounding
// halves up would give 13 for the first, and the unit would show 23.
TEST(LivePassives, CritBySkillLevelRoundsHalvesToEven) {
  ArrynSkillData1 skill;
  const TableRows rows = Rows("crit_chance\n0.125\n0.135\n");
  skill.ParseData(&rows);
  UnitLiveStats unit;
  unit.critChance = 10;
  skill.CalculateStatsChange(unit, 1);
  EXPECT_EQ(unit.critChance, 22);  // 12.5 -> 12
  skill.CalculateStatsChange(unit, 2);
  EXPECT_EQ(unit.critChance, 24);  // -12, then 13.5 -> 14
}

TEST(FormulaChanges, WorkedExamples) {
  CritChanceChangeBaseOnTotalMaxRangerAttack crit(
      Rows("number_atk_for_bonus_crit_chance;crit_chance_bonus_from_atk\n30;5\n"));
  EXPECT_EQ(crit.GetChange(100, 1), 17);
  EXPECT_EQ(crit._change, 17);
  DamageChangeBaseOnTotalResistance damage(Rows("number_magic_res_for_bonus_atk;atk_bonus_from_magic_res\n10;2\n"));
  EXPECT_FLOAT_EQ(damage.GetChange(45, 1), 9.0f);
  EXPECT_FLOAT_EQ(damage.GetChange(44, 1), 8.8f);  // not made whole
  AttackSpeedChangeBaseOnRangedDamage speed(
      Rows("number_attack_for_bonus_attack_speed;attack_speed_bonus_percent_from_attack_ranger\n20;0.05\n"));
  EXPECT_FLOAT_EQ(speed.GetChange(59, 1), 0.1f);
  EXPECT_FLOAT_EQ(speed.GetChange(60, 1), 0.15f);
}

}  // namespace

namespace {

// Uses the config fixture because the test below reads the captured log, which the plain tests
// above do not need.
class FormulaTableTest : public UnitConfigTest {};

TEST_F(FormulaTableTest, AMissingOrZeroDivisorTurnsTheBonusOffWithALog) {
  // The divisor column is absent here and zero in the table below. Both must give a bonus of 0
  // instead of dividing by zero.
  CritChanceChangeBaseOnTotalMaxRangerAttack crit(Rows("crit_chance_bonus_from_atk\n5\n"));
  EXPECT_EQ(crit.GetChange(100, 1), 0);
  AttackSpeedChangeBaseOnRangedDamage speed(
      Rows("number_attack_for_bonus_attack_speed;attack_speed_bonus_percent_from_attack_ranger\n0;0.05\n"));
  EXPECT_FLOAT_EQ(speed.GetChange(59, 1), 0.0f);
  EXPECT_TRUE(
      Logged("Column number_attack_for_bonus_attack_speed has no divisor for level 1", engine::LogLevel::Error));
}

}  // namespace
