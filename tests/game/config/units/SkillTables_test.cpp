/*
 * Covers skill tables from the parsed columns up to the hero skill classes. A table is read into
 * one list per column, indexed by level; a skill object holds a current level and looks its values
 * up in those lists. The same lists feed the formatted detail texts, and clones of a skill share
 * them, so a change to a list reaches the clones too.
 */
#include "game/config/units/SkillTables.h"

#include "UnitTestSupport.h"
#include "game/config/units/HeroSkillData.h"

namespace {

using namespace LocalData;

class SkillTableTest : public UnitConfigTest {};

TEST_F(SkillTableTest, GenericTableSkipsEmptyIntegerCellsAndBoundsItsLevels) {
  SkillAllLevelData data;
  const TableRows rows = Rows("cooldown;time;time1;damage_type\n10;2;5;1\n9;3;6;\n8;4;7;0\n");
  data.ParseData(&rows);
  ASSERT_NE(data.damageType, nullptr);
  // The list is packed, so its index no longer matches the row number after an empty cell: the 0
  // from row three is read as level 1.
  EXPECT_EQ(*data.damageType, (FloatList{1, 0}));  // the third row's entry moved down a level
  EXPECT_EQ(data.value, nullptr);

  EXPECT_FLOAT_EQ(data.GetSkillData(1).Cooldown(), 9.0f);
  EXPECT_EQ(data.GetSkillData(1).DamageType(), 0);
  EXPECT_FLOAT_EQ(data.GetSkillData(2).DamageType(), 0);  // no entry at that level
  // Levels outside the lists give a skill with zero values instead of an error.
  EXPECT_FLOAT_EQ(data.GetSkillData(-1).Cooldown(), 0.0f);
  EXPECT_FLOAT_EQ(data.GetSkillData(3).Cooldown(), 0.0f);  // LimitMaxSkillHero is 3

  EXPECT_EQ(data.GetDetailsFrom(10, 3), "3");
  // The detail text counts levels from 1, unlike GetSkillData: level 2 highlights the second entry
  // of the time column.
  EXPECT_EQ(data.GetDetailsFrom(3, 2), "2/<color=red>3</color>/4");
  EXPECT_EQ(data.GetDetailsFrom(0, 1), "");  // no value column
  EXPECT_EQ(data.GetDetailsFrom(11, 1), "");

  Skill::SkillData level;
  level.ParseData(&data, 2);
  EXPECT_FLOAT_EQ(level.Time1(), 7.0f);
  Skill::SkillData outside;
  outside.ParseData(&data, 5);
  EXPECT_FLOAT_EQ(outside.Time1(), 0.0f);
}

TEST_F(SkillTableTest, AnEmptyCellOfAFloatColumnIsATableError) {
  SkillAllLevelData data;
  EXPECT_NO_THROW(data.ParseData(nullptr));
  const TableRows bad = Rows("value;cooldown\n1;\n");
  // An empty integer cell is skipped, but an empty cell in a float column such as cooldown stops
  // the parse.
  EXPECT_THROW(data.ParseData(&bad), TableError);
}

TEST_F(SkillTableTest, TheClassOfEachHeroSkill) {
  EXPECT_NE(std::dynamic_pointer_cast<JaveSkillData1>(GetSkillHero(HeroType::Galio, 1)), nullptr);
  EXPECT_EQ(GetSkillHero(HeroType::Galio, 2), nullptr);
  EXPECT_EQ(GetSkillHero(HeroType::None, 0), nullptr);
  EXPECT_EQ(GetSkillHero(HeroType::Zelos, 4), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<::LynaSkillData3>(GetSkillHero(HeroType::Lyna, 3)), nullptr);
  EXPECT_NE(dynamic_cast<IChangeStats*>(GetSkillHero(HeroType::Arryn, 2).get()), nullptr);
  // Whether a skill has a cooldown is asked through its interface, so a passive skill is
  // recognised by a failed cast.
  EXPECT_NE(dynamic_cast<IHasCooldown*>(GetSkillHero(HeroType::Jarvan, 0).get()), nullptr);
  EXPECT_EQ(dynamic_cast<IHasCooldown*>(GetSkillHero(HeroType::Jarvan, 1).get()), nullptr);
  EXPECT_EQ(dynamic_cast<IHasCooldown*>(GetSkillHero(HeroType::Lyna, 2).get()), nullptr);
  EXPECT_NE(GetSkillHero(HeroType::Leon, 0), GetSkillHero(HeroType::Leon, 0));  // a new object each time
}

TEST_F(SkillTableTest, ZelosScalesItsPercentColumnsInTheSharedLists) {
  ZelosSkillData0 skill;
  const TableRows rows = Rows(
      "cooldown;time;value_per_time;time_per_time;ratio;ratio1;cooldown_reduction_per_hit\n"
      "10;4;5;0.5;25;10;0.5\n10;4;6;0.5;30;10;0.5\n10;4;7;0.5;35;10;0.5\n");
  skill.ParseData(&rows);
  EXPECT_FLOAT_EQ(skill.ratio(), 0.25f);
  // Parsing turns 25 into 0.25 in the shared list itself, not in a copy. The detail text still has
  // to show 25, so it converts back.
  EXPECT_FLOAT_EQ((*skill.DataParse()->ratio)[0], 0.25f);
  EXPECT_FLOAT_EQ(skill.CooldownReductionPerHit(), 0.5f);
  EXPECT_EQ(skill.GetDetails(3, 1), "<color=red>25</color>/30/35");
  EXPECT_EQ(skill.GetDetails(2, 1), "10");  // three equal values
  // Total over the duration: 4 / 0.5 = 8 ticks, times 5, 6 and 7 per tick, gives 40, 48 and 56.
  EXPECT_EQ(skill.GetDetails(1, 2), "40/<color=red>48</color>/56");

  auto clone = std::dynamic_pointer_cast<ZelosSkillData0>(skill.Clone());
  // The level belongs to the clone, while the column lists and the cooldown stats remain shared
  // with the source.
  clone->SetLevel(2);
  EXPECT_EQ(skill.GetLevel(), 0);
  EXPECT_FLOAT_EQ(clone->ratio(), 0.35f);
  EXPECT_EQ(clone->DataParse(), skill.DataParse());
  EXPECT_EQ(clone->GetCooldownStats(), skill.GetCooldownStats());
}

TEST_F(SkillTableTest, OwnColumnsAndSingleValues) {
  ::LynaSkillData3 lyna;
  const TableRows lynaRows = Rows("cooldown;slow_percent;damage\n12;30;100\n");
  lyna.ParseData(&lynaRows);
  EXPECT_FLOAT_EQ(lyna.SlowPercent(), 0.3f);
  EXPECT_FLOAT_EQ(lyna.Damage(), 100.0f);
  EXPECT_FLOAT_EQ(lyna.cooldown(), 12.0f);
  EXPECT_EQ(lyna.GetDetails(1, 1), "30");
  EXPECT_EQ(lyna.GetDetails(7, 1), "");

  WukongSkillData3 wukong;
  // The first data row has two cells for three columns, so it has no max_stacks and the search
  // goes on to the next row.
  const TableRows wukongRows = Rows("value;max_value;max_stacks\n1;2\n2;3;4\n3;4;6\n");
  wukong.ParseData(&wukongRows);
  EXPECT_EQ(wukong.max_stacks(), 4);  // the first row that has the column
  WukongSkillData3 none;
  const TableRows noStacks = Rows("value\n1\n");
  none.ParseData(&noStacks);
  EXPECT_EQ(none.max_stacks(), 0);

  ZelosSkillData3 zelos;
  const TableRows zelosRows = Rows("value;max_stacks;atk_bonus_from_hp_percent\n5;10;2\n");
  zelos.ParseData(&zelosRows);
  EXPECT_FLOAT_EQ(zelos.stacks(), 10.0f);
  EXPECT_FLOAT_EQ(zelos.attackBonuses(), 0.02f);
  // Parsed data stays in place; just the lookup by level falls outside and yields 0.
  zelos.SetLevel(-1);  // not learned: outside the lists
  EXPECT_FLOAT_EQ(zelos.value(), 0.0f);
}

}  // namespace
