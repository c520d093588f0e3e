// What the battle's panels read of towers: the name the menus give a
// template, the tower info panel's stats and skill numbers, the unit panel's
// tower rows.
#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "game/battle/hooks/TowerInfoHooks.h"
#include "game/towers/barracks/BarrackTower.h"
#include "game/towers/soldiers/Soldier.h"

namespace towers_test {
namespace {

class TowerViewsTest : public TowerFixture {};

TEST_F(TowerViewsTest, TheMenusNameATemplateAndTheInfoPanelReadsItsStats) {
  BaseTower* archer = pool->Template(0, 3, 0);
  ASSERT_NE(archer, nullptr);
  // SetName goes through the menu's interface but changes the template itself, as the next line
  // reads back.
  Gameplay::BattleHooks::Tower(archer)->SetName("Rangers");
  EXPECT_EQ(archer->myName, "Rangers");

  const Gameplay::ITowerInfo* info = Gameplay::TowerInfoHooks::info;
  ASSERT_NE(info, nullptr);
  const auto stats = info->Stats(archer);
  ASSERT_TRUE(stats);
  // Rules out two zeros agreeing in the comparison below.
  EXPECT_GT(stats->maxRangedDamage, 0);
  EXPECT_FLOAT_EQ(stats->maxRangedDamage, archer->maxRangedDamage);
  EXPECT_FLOAT_EQ(stats->maxAttackRange, archer->maxAttackRange);
  EXPECT_FALSE(stats->isBarrack);
  // Asking about no tower gives an empty answer rather than a row of zeros.
  EXPECT_FALSE(info->Stats(nullptr));

  ASSERT_FALSE(archer->mySkills.empty());
  Skill::BaseSkill* skill = archer->mySkills[0].skill;
  for (int level = 0; level < Skill::BaseSkill::kLevels; ++level) {
    const auto details = info->GetDetails(skill, level);
    ASSERT_TRUE(details) << level;
    // The panel's number for a level must be the one the skill itself gives.
    EXPECT_FLOAT_EQ(details->value, skill->GetDetails(level).value);
  }
  // Level 3 is one past the last and -1 one before the first. Both must come back empty, as must a
  // null skill.
  EXPECT_FALSE(info->GetDetails(skill, 3));
  EXPECT_FALSE(info->GetDetails(skill, -1));
  EXPECT_FALSE(info->GetDetails(nullptr, 0));
}

TEST_F(TowerViewsTest, TheInfoPanelShowsABarracksSoldierAndItsOwnMeleeDamage) {
  const Gameplay::ITowerInfo* info = Gameplay::TowerInfoHooks::info;
  ASSERT_NE(info, nullptr);
  // The lowest barracks, one of its level 3 branches and the elf barracks, which has an id of its
  // own but must count as a barracks too.
  for (BaseTower* tmpl : {pool->Template(1, 0, 0), pool->Template(1, 3, 1), pool->Template(4, 0, 0)}) {
    auto* barrack = dynamic_cast<BarrackTower*>(tmpl);
    ASSERT_NE(barrack, nullptr);
    const Soldier* soldier = barrack->SoldierTemplate();
    ASSERT_NE(soldier, nullptr);
    // Without health in the soldier template, the comparison below would also pass for an empty
    // answer.
    ASSERT_GT(soldier->maxHealth, 0);
    const auto stats = info->Stats(tmpl);
    ASSERT_TRUE(stats);
    EXPECT_TRUE(stats->isBarrack) << tmpl->gameObject().name();
    EXPECT_FLOAT_EQ(stats->soldierHealth, soldier->maxHealth);
    EXPECT_FLOAT_EQ(stats->soldierArmor, soldier->maxArmor);
    EXPECT_FLOAT_EQ(stats->soldierResistance, soldier->maxResistance);
    // Health, armor and resistance come from the soldier, while the melee damage is the tower's
    // own.
    EXPECT_FLOAT_EQ(stats->maxDamage, tmpl->maxDamage);
  }
  // A barracks whose soldier template is missing still shows its own rows, the soldier's empty.
  auto* broken = dynamic_cast<BarrackTower*>(pool->InstantiateTower(1, 0, 0));
  ASSERT_NE(broken, nullptr);
  // The soldier path is changed on an instantiated tower, which leaves the pool's template as it
  // was.
  broken->mySoldier = "Soldiers/none";
  const auto stats = info->Stats(broken);
  ASSERT_TRUE(stats);
  EXPECT_TRUE(stats->isBarrack);
  EXPECT_FLOAT_EQ(stats->soldierHealth, 0);
  // The missing soldier is logged once, and the zero health above stands for the empty part.
  EXPECT_EQ(Logged("no soldier template"), 1);
}

TEST_F(TowerViewsTest, TheUnitPanelShowsABuiltTowerAsATowerWithItsIcon) {
  BaseTower* tower = Build(2, 0, 0);
  ASSERT_NE(tower, nullptr);
  Gameplay::UnitPanelStats panel;
  ASSERT_TRUE(Gameplay::BattleHooks::units->PanelStats(tower, panel));
  EXPECT_EQ(panel.kind, Gameplay::UnitPanelStats::Kind::Tower);
  // The icon follows the tower's numbers: id 2 at level 0 gives tower_2_0.
  EXPECT_EQ(panel.avatar, "TowerIcons/tower_2_0");
  EXPECT_FLOAT_EQ(panel.maxRangedDamage, tower->maxRangedDamage);
  Walker& enemy = Enemy({0, 0, 0});
  enemy.myName = "Warg";
  // The same panel object is filled again, so the kind and name left from the tower must be
  // overwritten.
  ASSERT_TRUE(Gameplay::BattleHooks::units->PanelStats(&enemy, panel));
  EXPECT_EQ(panel.kind, Gameplay::UnitPanelStats::Kind::Unit);
  EXPECT_EQ(panel.name, "Warg");
}

}  // namespace
}  // namespace towers_test
