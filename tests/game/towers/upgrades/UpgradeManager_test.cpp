// The permanent upgrades on the shipped research rows and tower templates:
// which handlers each bought step adds, that an application runs only when
// allowed and never piles up, and what the behaviour steps do to a hit.
#include <gtest/gtest.h>

#include <vector>

#include "TowerFixture.h"
#include "game/config/units/ResearchData.h"
#include "game/profile/sections/Info.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/towers/golem/GolemTower.h"
#include "game/towers/barracks/BarrackTower.h"
#include "game/towers/mage/MageTower.h"
#include "game/towers/sentinel/ElfSentinelTower.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/towers/upgrades/UpgradeManager.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"

namespace towers_test {
namespace {

class UpgradeManagerTest : public TowerFixture {
 protected:
  // The research rows are loaded before the manager receives the storage that holds them. The
  // effect pool has to exist before a test deals a hit, since Taken counts the effects found under
  // it.
  UpgradeManagerTest() {
    storage.ReloadData<UpgradeDataLoader>();  // the research rows
    manager = &UpgradeManager::Install(engine(), &storage);
    effectPool = &engine().CreateObject("EffectSpawner").AddComponent<EffectSpawner>();
    Frames(1);
  }
  // The event is static and outlives the test's engine. Without the clearing, a later test's
  // Invoke would still reach this test's manager.
  ~UpgradeManagerTest() override { EventManager::OnRestoreData.Clear(); }

  // The bought steps of archer, barracks, mage and golem research.
  void Research(int archer, int barrack, int mage, int golem) {
    // Replaces the whole list, so no step from an earlier call survives. Ids and positions agree:
    // 0 archer, 1 barracks, 2 mage, 3 golem.
    auto& info = BaseUser::Instance().InfoData();
    info.TowerUpgrades = {Data::Upgrade(0, archer), Data::Upgrade(1, barrack), Data::Upgrade(2, mage),
                          Data::Upgrade(3, golem)};
  }
  // ApplyUpgrade switches the permission off once it has run, so it is granted again here for
  // tests that apply several times. Reading comes before applying, so that the application works
  // with the steps just set by Research.
  void Apply() {
    manager->CanReadTowerData = true;
    manager->ReadUpgradeData();
    manager->ApplyUpgrade();
  }
  // Hides the fixture's Enemy, which makes a Walker; a test that wants that one has to write
  // TowerFixture::Enemy. Health is set directly, without Init.
  BaseEnemy& Enemy(float health) {
    engine::GameObject& o = engine().CreateObject("enemy");
    o.SetLayer(8);
    auto& e = o.AddComponent<BaseEnemy>();
    e.maxHealth = e.health = health;
    return e;
  }
  // Counts the effects of class E under the pool object, of one id or, with a negative id, of all
  // ids. Tests that loop compare the count before and after, because effects from earlier rounds
  // may still be included.
  template <class E>
  size_t Taken(int id = -1) {
    std::vector<E*> all;
    effectPool->gameObject().GetComponentsInChildren<E>(all, true);
    size_t n = 0;
    // The conditional binds more loosely than ||, so this adds 1 when either test holds.
    for (E* e : all) n += id < 0 || e->id == id ? 1 : 0;
    return n;
  }

  UpgradeManager* manager = nullptr;
  EffectSpawner* effectPool = nullptr;
};

TEST_F(UpgradeManagerTest, EachBoughtBehaviourStepAddsOneHandlerToItsKindOnce) {
  // The first four fields are the steps bought, the other five the handler counts expected from
  // them.
  struct Case {
    int archer, barrack, mage, golem;
    size_t archerHandlers, elfHandlers, soldierHandlers, mageHandlers, golemHandlers;
  };
  // The rows sit on both sides of the thresholds. Archer and mage research add a handler at step 3
  // and a second at step 5, golem research at 4 and 5, and barracks research a single one at 5. So
  // {3, 4, 3, 4} gives 1, 1, 0, 1, 1. The elf tower's count follows the archer step.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 4, 2, 3, 0, 0, 0, 0, 0}, {3, 4, 3, 4, 1, 1, 0, 1, 1},
      {4, 5, 4, 4, 1, 1, 1, 1, 1}, {5, 5, 5, 5, 2, 2, 1, 2, 2}, {1, 3, 1, 1, 0, 0, 0, 0, 0},  // a reset lowers
  };
  // All rows run on one manager, so the last one, after everything stood at step 5, passes only if
  // an application drops the handlers it no longer needs.
  for (const Case& c : cases) {
    Research(c.archer, c.barrack, c.mage, c.golem);
    for (int time = 0; time < 2; ++time) {  // a second application rebuilds, never adds
      Apply();
      EXPECT_EQ(manager->NewArcherTowerCreated.Count(), c.archerHandlers) << c.archer;
      EXPECT_EQ(manager->NewElfTowerCreated.Count(), c.elfHandlers) << c.archer;
      EXPECT_EQ(manager->NewSoldierCreated.Count(), c.soldierHandlers) << c.barrack;
      EXPECT_EQ(manager->NewMageTowerCreated.Count(), c.mageHandlers) << c.mage;
      EXPECT_EQ(manager->NewGolemCreated.Count(), c.golemHandlers) << c.golem;
    }
  }
}

TEST_F(UpgradeManagerTest, AppliesOnlyWhenAllowedAndAfterARestoreCutsPricesOnce) {
  Research(5, 5, 5, 5);
  manager->ReadUpgradeData();
  ASSERT_TRUE(manager->CanReadTowerData);  // the first application of a run always goes
  manager->ApplyUpgrade();
  EXPECT_FALSE(manager->CanReadTowerData);
  BaseTower* archer = pool->Template(0, 3, 0);
  ASSERT_NE(archer, nullptr);
  ASSERT_FALSE(archer->mySkills.empty());
  const int cost = archer->cost;
  // Copied by value: a reference would later compare the price list with itself.
  const std::vector<int> prices = archer->mySkills[0].skill->price;

  // A marker that no application would leave in place. It survives the refused call and is
  // overwritten by the permitted one further down.
  archer->cost = 1;
  manager->ApplyUpgrade();  // not allowed: nothing is written
  EXPECT_EQ(archer->cost, 1);

  // A restore grants the permission again but writes nothing itself; the cost returns with the
  // ApplyUpgrade call after it.
  EventManager::OnRestoreData.Invoke();
  EXPECT_TRUE(manager->CanReadTowerData);
  manager->ApplyUpgrade();
  EXPECT_EQ(archer->cost, cost);
  EXPECT_EQ(archer->mySkills[0].skill->price, prices);  // cut once, not twice
  EXPECT_EQ(manager->NewArcherTowerCreated.Count(), 2u);
}

TEST_F(UpgradeManagerTest, NewArcherTowersIgnoreArmourFromTheThirdStep) {
  // The two sides of the threshold: step 2 must give nothing and step 3 the full share.
  for (int steps : {2, 3}) {
    Research(steps, 0, 0, 0);
    Apply();
    auto* tower = dynamic_cast<ArcherTower*>(pool->InstantiateTower(0, 0, 0));
    ASSERT_NE(tower, nullptr);
    ASSERT_FALSE(tower->myArchers.empty());
    ASSERT_NE(manager->archersUpgradeData, nullptr);
    // With a share of zero, both rounds would expect 0 and the test would prove nothing.
    ASSERT_GT(manager->archersUpgradeData->armorIgnore, 0);
    // The row holds a percentage and the archer a fraction: 20 would become 0.2.
    const float expected = steps >= 3 ? manager->archersUpgradeData->armorIgnore / 100 : 0;
    for (auto& a : tower->myArchers) EXPECT_FLOAT_EQ(a->armorPenetrate, expected) << steps;
  }
}

TEST_F(UpgradeManagerTest, GolemBonusMagicHitIsAShareOfTheHealthLeftAndRollsNoSecondStun) {
  Research(0, 0, 0, 5);
  Apply();
  ASSERT_NE(manager->golemsUpgradeData, nullptr);
  // The row is changed after Apply, so a handler must read it when it runs, not when it is added.
  manager->golemsUpgradeData->magicDamagePercent = 5;
  manager->golemsUpgradeData->stunChance = 100;  // every roll stuns: two rolls would take two stuns
  manager->golemsUpgradeData->stunDuration = 1;
  auto* golem = dynamic_cast<GolemTower*>(pool->InstantiateTower(3, 0, 0));
  ASSERT_NE(golem, nullptr);
  BaseEnemy& enemy = Enemy(2000);
  // The rock takes 2000 to 1000, and the bonus takes 5 % of that, 50, leaving 950. A share of the
  // maximum health would take 100 and leave 900.
  enemy.EventGetAttacked(1000, DamageType::PHYSICS, AttackType::RANGED, golem, &enemy);
  EXPECT_FLOAT_EQ(enemy.health, 950);  // 1000 left after the rock, 5 % of it as magic
  Frames(2);  // the stun lands a frame later
  EXPECT_EQ(Taken<StunEffect>(), 1u);
}

TEST_F(UpgradeManagerTest, MageCutsArmourWithItsMagicDamageOnly) {
  Research(0, 0, 5, 0);
  Apply();
  auto* tower = dynamic_cast<MageTower*>(pool->InstantiateTower(2, 0, 0));
  ASSERT_NE(tower, nullptr);
  Mage* mage = tower->myMage.Get();
  ASSERT_NE(mage, nullptr);
  BaseEnemy& enemy = Enemy(5000);
  // The mage is the attacker in all of these hits, so the damage type alone decides. The 5000
  // health keeps the enemy alive throughout.
  enemy.EventGetAttacked(10, DamageType::PHYSICS, AttackType::RANGED, mage, &enemy);
  enemy.EventGetAttacked(10, DamageType::DIRECT, AttackType::RANGED, mage, &enemy);
  EXPECT_EQ(Taken<ArmorReduceEffect>(), 0u);
  enemy.EventGetAttacked(10, DamageType::MAGIC, AttackType::RANGED, mage, &enemy);
  EXPECT_EQ(Taken<ArmorReduceEffect>(), 1u);
  // A hit on something that is not an enemy cuts nothing.
  Walker& hero = TowerFixture::Enemy({0, 0, 0});
  // The count stays at the 1 left by the enemy above.
  hero.EventGetAttacked(10, DamageType::MAGIC, AttackType::RANGED, mage, &hero);
  EXPECT_EQ(Taken<ArmorReduceEffect>(), 1u);
}

TEST_F(UpgradeManagerTest, TheElfSentinelsArcherIgnoresArmourAndPoisonsOnceWhateverTheAnnouncements) {
  for (int steps : {2, 5}) {
    Research(steps, 0, 0, 0);
    Apply();
    ASSERT_NE(manager->archersUpgradeData, nullptr);
    // Makes the poison certain, so that a single hit is enough to count handlers.
    manager->archersUpgradeData->poisonChance = 100;
    const size_t before = Taken<PoisonEffect>();
    auto* tower = dynamic_cast<ElfSentinelTower*>(pool->InstantiateTower(4, 0, 0));
    ASSERT_NE(tower, nullptr);
    // InstantiateTower has already announced the tower. If the second announcement attached the
    // handler again, the hit below would leave two poisons at step 5 instead of one.
    EventManager::OnTowerObjectCreated(tower);  // a preset tower: the map announces it again
    Archer* archer = tower->myArcher.Get();
    ASSERT_NE(archer, nullptr);
    EXPECT_FLOAT_EQ(archer->armorPenetrate, steps >= 3 ? manager->archersUpgradeData->armorIgnore / 100 : 0) << steps;
    BaseEnemy& enemy = Enemy(5000);
    enemy.EventGetAttacked(10, DamageType::PHYSICS, AttackType::RANGED, archer, &enemy);
    EXPECT_EQ(Taken<PoisonEffect>() - before, steps >= 5 ? 1u : 0u) << steps;
  }
}

TEST_F(UpgradeManagerTest, SoldiersMadeAfterTheFifthBarracksStepHealAShareOfEachHitForTheirWholeLife) {
  Research(0, 5, 0, 0);
  Apply();
  ASSERT_NE(manager->barracksUpgradeData, nullptr);
  ASSERT_GT(manager->barracksUpgradeData->lifeSteal, 0);
  const float share = manager->barracksUpgradeData->lifeSteal / 100;
  auto* stealing = Build<BarrackTower>(1, 0, 0, {0, 0, 0});
  auto* elves = Build<ElfSentinelTower>(4, 0, 0, {3, 0, 0});
  // The research lowered: soldiers made from now on never heal, those made before still do.
  Research(0, 4, 0, 0);
  Apply();
  auto* plain = Build<BarrackTower>(1, 0, 0, {-3, 0, 0});
  ASSERT_TRUE(stealing && elves && plain);

  struct Case {
    Soldier* soldier;
    bool heals;
  };
  const std::vector<Case> cases = {{stealing->trainModule().Troops().at(0), true},
                                   {elves->trainModule().Troops().at(0), true},
                                   {plain->trainModule().Troops().at(0), false}};
  for (const Case& c : cases) {
    ASSERT_NE(c.soldier, nullptr);
    // Half health leaves room for the healing, which the maximum could otherwise cut short.
    c.soldier->health = c.soldier->maxHealth / 2;
    const float before = c.soldier->health;
    const size_t glows = Taken<BaseEffect>(UpgradeManager::kLifeStealEffect);
    BaseEnemy& enemy = Enemy(5000);
    enemy.EventGetAttacked(40, DamageType::PHYSICS, AttackType::MELEE, c.soldier, &enemy);
    // Confirms that the full 40 was dealt, as the healing expected next is a share of exactly that
    // amount.
    ASSERT_FLOAT_EQ(enemy.health, 4960);
    EXPECT_FLOAT_EQ(c.soldier->health, before + (c.heals ? 40 * share : 0)) << c.soldier->gameObject().name();
    EXPECT_EQ(Taken<BaseEffect>(UpgradeManager::kLifeStealEffect) - glows, c.heals ? 1u : 0u);
    // A magic hit heals too: the step acts on every damage the soldier deals.
    enemy.EventGetAttacked(10, DamageType::MAGIC, AttackType::MELEE, c.soldier, &enemy);
    // Measured from the same starting health, so both hits count: 40 + 10 = 50. A share of 0.1
    // would give 4 after the first hit and 5 after the second.
    EXPECT_FLOAT_EQ(c.soldier->health, before + (c.heals ? 50 * share : 0));
  }
  EXPECT_EQ(Logged("effect 50"), 0);
}

}  // namespace
}  // namespace towers_test
