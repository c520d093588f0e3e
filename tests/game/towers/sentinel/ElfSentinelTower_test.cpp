// The elf sentinel on its shipped template and row: the roof archer's shots
// and skill shot, the warriors' bleeding strike, and the two researches.
#include "game/towers/sentinel/ElfSentinelTower.h"
#include "../TowerFixture.h"
#include "game/config/units/TowerData.h"
#include "game/profile/sections/Info.h"
#include "game/towers/barracks/SoldierSpawner.h"
#include "game/towers/skills/TroopSkills.h"
#include "game/towers/soldiers/Soldier.h"

namespace towers_test {
namespace {

class ElfSentinelTest : public TowerFixture {
 protected:
  ElfSentinelTower* Sentinel(engine::Vec3 at = {}) { return Build<ElfSentinelTower>(4, 0, 0, at); }
  // Starts at an index so that a case can skip shots recorded before it, and filters by shooter so
  // that a shot by any other unit doesn't count. A start equal to the list's size gives an empty
  // result.
  std::vector<std::string> KindsFrom(size_t from, BaseUnit* shooter) const {
    std::vector<std::string> kinds;
    for (size_t i = from; i < shots.shots.size(); ++i)
      if (shots.shots[i].shooter == shooter) kinds.push_back(shots.shots[i].kind);
    return kinds;
  }
  // Entry 0 drives the bow and entry 1 the troop. The list grows to five when it holds fewer than
  // two entries, which keeps both writes in bounds; a longer list keeps its size and its other
  // entries. The levels live in the BaseUser singleton, not in the fixture.
  void SetResearch(int archer, int barrack) {
    auto& ups = BaseUser::Instance().InfoData().TowerUpgrades;
    if (ups.size() < 2) ups.resize(5);
    ups[0].Level = archer;
    ups[1].Level = barrack;
  }
};

TEST_F(ElfSentinelTest, TheTemplateTakesItsRowAndTrainsElfWarriors) {
  BaseTower* tmpl = pool->Template(4, 0, 0);
  ASSERT_NE(dynamic_cast<ElfSentinelTower*>(tmpl), nullptr);
  EXPECT_EQ(tmpl->cost, 220);
  EXPECT_EQ(tmpl->sellValue, 132);
  ElfSentinelTower* tower = Sentinel();
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->myName, LocalizeUtils::GetText("tower/tower_name_4_0"));
  EXPECT_FLOAT_EQ(tower->rangedAttackSpeed, 0.8f);
  ASSERT_EQ(tower->trainModule().NumberTroopCurrent(), 3);
  for (Soldier* s : tower->trainModule().Troops()) {
    EXPECT_NE(dynamic_cast<ElfWarrior*>(s), nullptr);
    EXPECT_EQ(s->id, 5);
    ASSERT_FALSE(s->myOwnSkill.empty());
    EXPECT_NE(dynamic_cast<Skill::BleedSkill*>(s->myOwnSkill[0].skill), nullptr);
  }
}

TEST_F(ElfSentinelTest, TheRoofArcherShootsAFlyerThatTheWarriorsIgnore) {
  ElfSentinelTower* tower = Sentinel();
  ASSERT_NE(tower, nullptr);
  Walker& flyer = Enemy({1, 1, 0}, true);
  // Two seconds hold two full 0.8 s intervals (0.8 and 1.6), hence at least two arrows.
  Seconds(2);
  Archer* archer = tower->myArcher.Get();
  ASSERT_GE(shots.Count("arrow"), 2);
  for (const Shot& s : shots.shots) {
    EXPECT_EQ(s.shooter, archer);
    EXPECT_EQ(s.target, &flyer);
  }
  for (Soldier* s : tower->trainModule().Troops()) EXPECT_EQ(s->target, nullptr);
}

TEST_F(ElfSentinelTest, TheFirstShotAtANewTargetIsTheSkillShotUnlessSilenced) {
  struct Case {
    const char* name;
    bool learnt, silenced;
    std::vector<std::string> first;
  } cases[] = {
      {"learnt", true, false, {"explode", "arrow", "arrow"}},
      {"silenced", true, true, {"arrow", "arrow", "arrow"}},
      {"not learnt", false, false, {"arrow", "arrow", "arrow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElfSentinelTower* tower = Sentinel();
    ASSERT_NE(tower, nullptr);
    if (c.learnt) tower->OnUpgradeSkill(0);
    tower->SetSilent(c.silenced);
    // Shots of earlier cases stay in the recorder, so the case remembers where its own begin.
    const size_t before = shots.shots.size();
    Walker& enemy = Enemy({1, 0.5f, 0});
    Seconds(2.2);  // the bow draws every 0.8 s
    std::vector<std::string> kinds = KindsFrom(before, tower->myArcher.Get());
    ASSERT_GE(kinds.size(), 3u);
    // Drops any surplus beyond the three compared. The size assertion must come first: resizing a
    // shorter list would pad it with empty strings.
    kinds.resize(3);
    EXPECT_EQ(kinds, c.first);
    // A sold tower can come back from the pool as the same object, so the silence is lifted and
    // the enemy switched off before the next case builds. The "not learnt" case also relies on a
    // rebuilt tower starting without the skill bought in an earlier one.
    tower->SetSilent(false);
    enemy.gameObject().SetActive(false);
    tower->OnSell();
    Frames(2);
  }
}

TEST_F(ElfSentinelTest, SkillOneReachesTheLivingWarriorsAndTheOnesTrainedLater) {
  ElfSentinelTower* tower = Sentinel();
  ASSERT_NE(tower, nullptr);
  tower->OnUpgradeSkill(0);
  // Skill 0 belongs to the roof archer, so buying it leaves the warriors at -1, the level of a
  // skill not bought. The two purchases of skill 1 below then step them from -1 to 0 to 1.
  for (Soldier* s : tower->trainModule().Troops()) EXPECT_EQ(s->myOwnSkill[0].level, -1);
  tower->OnUpgradeSkill(1);
  tower->OnUpgradeSkill(1);
  for (Soldier* s : tower->trainModule().Troops()) EXPECT_EQ(s->myOwnSkill[0].level, 1);
  Soldier* fallen = tower->trainModule().Troops().front();
  fallen->EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, fallen);
  // Leaves time for a replacement to be trained. He wasn't there when the skill was bought, so his
  // level 1 must come from what the tower remembers.
  Seconds(4);
  ASSERT_EQ(tower->trainModule().NumberTroopCurrent(), 3);
  for (Soldier* s : tower->trainModule().Troops()) {
    EXPECT_FALSE(s->isDead);
    EXPECT_EQ(s->myOwnSkill[0].level, 1);
  }
}

TEST_F(ElfSentinelTest, TheBowFollowsTheArcherResearchAndTheTroopTheBarracksResearch) {
  auto* tmpl = dynamic_cast<ElfSentinelTower*>(pool->Template(4, 0, 0));
  ASSERT_NE(tmpl, nullptr);
  // The old values are copied first because InitData rewrites the template, and the soldier
  // template, in place.
  const int cost = tmpl->cost;
  const int price = tmpl->SkillPrice(0, 0);
  Soldier* warrior = tmpl->SoldierTemplate();
  ASSERT_NE(warrior, nullptr);
  const float health = warrior->maxHealth;
  const float training = tmpl->timeTrainNewSoldier;
  const float damage = tmpl->maxRangedDamage;
  storage.ReloadData<UpgradeDataLoader>();
  SetResearch(5, 5);
  tmpl->InitData();
  EXPECT_LT(tmpl->cost, cost);
  EXPECT_LT(tmpl->SkillPrice(0, 0), price);
  EXPECT_GT(tmpl->maxRangedDamage, damage);
  EXPECT_GT(warrior->maxHealth, health);
  EXPECT_LT(tmpl->timeTrainNewSoldier, training);
  EXPECT_EQ(tmpl->level, 0);
  EXPECT_EQ(tmpl->id, 4);
  // Applying it again changes nothing more.
  const int cut = tmpl->SkillPrice(0, 0);
  tmpl->InitData();
  EXPECT_EQ(tmpl->SkillPrice(0, 0), cut);
}

TEST_F(ElfSentinelTest, WithoutItsArcherTheTowerStillTrainsAndSells) {
  ElfSentinelTower* tower = Sentinel();
  ASSERT_NE(tower, nullptr);
  tower->OnSell();
  // The archer is removed while the tower lies in the pool, so that InitTower below meets a tower
  // without one. Getting the same object back is asserted, since a different tower would still
  // have its archer.
  tower->myArcher = nullptr;
  BaseTower* again = pool->GetTower(4, 0, 0);
  ASSERT_EQ(again, tower);
  tower->InitTower(Point());
  EXPECT_EQ(Logged("has no archer"), 1);
  // A flyer, which the warriors ignore, so an arrow here could come from nobody but the archer.
  Enemy({1, 0.5f, 0}, true);
  Seconds(2);
  EXPECT_EQ(shots.Count("arrow"), 0);
  EXPECT_EQ(tower->trainModule().NumberTroopCurrent(), 3);
  tower->OnSell();
  EXPECT_EQ(tower->trainModule().NumberTroopCurrent(), 0);
}

}  // namespace
}  // namespace towers_test
