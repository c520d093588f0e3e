// What the battle's panels read of towers: the name the menus give a
// template, the tower info panel's stats and skill numbers, the unit panel's
// tower rows.
#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "game/battle/hooks/TowerInfoHooks.h"

namespace towers_test {
namespace {

class TowerViewsTest : public TowerFixture {};

TEST_F(TowerViewsTest, TheMenusNameATemplateAndTheInfoPanelReadsItsStats) {
  BaseTower* archer = pool->Template(0, 3, 0);
  ASSERT_NE(archer, nullptr);
  Gameplay::BattleHooks::Tower(archer)->SetName("Rangers");
  EXPECT_EQ(archer->myName, "Rangers");

  const Gameplay::ITowerInfo* info = Gameplay::TowerInfoHooks::info;
  ASSERT_NE(info, nullptr);
  const auto stats = info->Stats(archer);
  ASSERT_TRUE(stats);
  EXPECT_GT(stats->maxRangedDamage, 0);
  EXPECT_FLOAT_EQ(stats->maxRangedDamage, archer->maxRangedDamage);
  EXPECT_FLOAT_EQ(stats->maxAttackRange, archer->maxAttackRange);
  EXPECT_FALSE(stats->isBarrack);
  EXPECT_FALSE(info->Stats(nullptr));

  ASSERT_FALSE(archer->mySkills.empty());
  Skill::BaseSkill* skill = archer->mySkills[0].skill;
  for (int level = 0; level < Skill::BaseSkill::kLevels; ++level) {
    const auto details = info->GetDetails(skill, level);
    ASSERT_TRUE(details) << level;
    EXPECT_FLOAT_EQ(details->value, skill->GetDetails(level).value);
  }
  EXPECT_FALSE(info->GetDetails(skill, 3));
  EXPECT_FALSE(info->GetDetails(skill, -1));
  EXPECT_FALSE(info->GetDetails(nullptr, 0));
}

TEST_F(TowerViewsTest, TheUnitPanelShowsABuiltTowerAsATowerWithItsIcon) {
  BaseTower* tower = Build(2, 0, 0);
  ASSERT_NE(tower, nullptr);
  Gameplay::UnitPanelStats panel;
  ASSERT_TRUE(Gameplay::BattleHooks::units->PanelStats(tower, panel));
  EXPECT_EQ(panel.kind, Gameplay::UnitPanelStats::Kind::Tower);
  EXPECT_EQ(panel.avatar, "TowerIcons/tower_2_0");
  EXPECT_FLOAT_EQ(panel.maxRangedDamage, tower->maxRangedDamage);
  Walker& enemy = Enemy({0, 0, 0});
  enemy.myName = "Warg";
  ASSERT_TRUE(Gameplay::BattleHooks::units->PanelStats(&enemy, panel));
  EXPECT_EQ(panel.kind, Gameplay::UnitPanelStats::Kind::Unit);
  EXPECT_EQ(panel.name, "Warg");
}

}  // namespace
}  // namespace towers_test
