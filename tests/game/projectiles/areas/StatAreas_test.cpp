/*
 * Checks areas that change unit stats or behaviour for a time and then undo it: an armour cut, a
 * fright, a buff and a cleanse. What they share is the undo, which has to reach the same life and
 * form that was changed and take back exactly the amount given. The tests therefore change the
 * unit between the start and the end of the effect, by death, reuse, a new form or another cut,
 * and read the stats once the time is over. SetData comes before Init where an area has both.
 */
#include <vector>

#include "AreaFixture.h"
#include "game/projectiles/areas/stats/StatAreas.h"
#include "game/units/BattleUnits.h"
#include "game/units/PooledEnemyFixture.h"
#include "game/units/enemies/BossMoggun.h"

namespace {

using namespace Bullet;

class StatAreasTest : public AreaFixture {
 protected:
  // The maxima are set before Init so that the live armour and resistance start from them. The
  // position is set again afterwards, so the enemy stands at x whatever Init does with the road.
  BaseEnemy& Armoured(float x, float armor) {
    BaseEnemy& e = Walker(x, road);
    e.maxArmor = e.maxResistance = armor;
    e.Init(road);
    e.transform().SetPosition({x, 0, 0});
    return e;
  }
  TestUnit& ArmouredAlly(float x, float armor) {
    TestUnit& u = Ally(x);
    u.maxArmor = u.maxResistance = armor;
    u.Init();
    return u;
  }
  // The buff raises armour and resistance by 5 each. Its completion callback keeps the pointer, so
  // the counter must outlive the buff.
  CircleBuff& Buff(float time, int* completed) {
    auto& buff = Take<CircleBuff>(45);
    buff.SetData(time, 1, 5, 5, BulletLayers::kAllyArea, {0, 0, 0}, [completed] { ++*completed; });
    buff.Init();
    return buff;
  }
};

// Each victim starts at 10 and is cut to 5. The living one gets 5 back and ends at 10, while the
// dead one stays at 5. The reused one is already at 10 after Init and the new form at 20, so a
// wrong give-back would show as 15 or 25.
TEST_F(StatAreasTest, TheCutIsGivenBackToTheLivingOfTheSameLifeAndFormOnly) {
  enum class Fate { Lives, Dies, Reused, NewForm };
  struct Case {
    Fate fate;
    float armorAfter;
  } cases[] = {{Fate::Lives, 10}, {Fate::Dies, 5}, {Fate::Reused, 10}, {Fate::NewForm, 20}};
  for (const Case& c : cases) {
    BaseEnemy& victim = Armoured(0, 10);
    Take<RedureAmorResistance>(47).SetData(5, 5, {&victim}, 3, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(victim.armor, 5);
    EXPECT_FLOAT_EQ(victim.resistance, 5);
    if (c.fate == Fate::Dies) victim.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &victim);
    if (c.fate == Fate::Reused) {
      victim.gameObject().BeginNewLife();
      victim.Init(road);
    }
    if (c.fate == Fate::NewForm) {  // its stats set afresh within its life
      victim.BeginNewForm();
      victim.armor = victim.resistance = 20;
    }
    Seconds(3.1f);
    EXPECT_FLOAT_EQ(victim.armor, c.armorAfter) << static_cast<int>(c.fate);
    EXPECT_EQ(spawner->Parked(47), 1u);
    victim.gameObject().SetActive(false);
  }
}

TEST_F(StatAreasTest, ACutOnTheWolfIsNotGivenBackOnTopOfTheRisenRidersStats) {
  BattleUnits::RegisterComponents(engine());
  auto& enemies = engine().CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
  // Rows for ids 0 to 22 are filled in order, so that the enemy with id 8 has data to be built
  // from.
  for (int id = 0; id <= 22; ++id) enemies.enemiesData.push_back(EnemyRow(id, 100, 0));
  auto* boss = dynamic_cast<Unit::BossMoggun*>(enemies.GetEnemy(8));  // the shipped wolf rider
  ASSERT_NE(boss, nullptr);
  boss->maxArmor = boss->maxResistance = 40;
  boss->Init(road);
  const float wolf = boss->armor;
  // The cut lasts 6 s, longer than the 3 s given to the change of form, so it ends while the rider
  // is already standing on stats of its own.
  Take<RedureAmorResistance>(47).SetData(5, 5, {boss}, 6, 0);
  Frames(2);
  ASSERT_FLOAT_EQ(boss->armor, wolf - 5);
  boss->EventGetAttacked(1e7f, DamageType::DIRECT, AttackType::MELEE, nullptr, boss);  // the wolf falls
  Seconds(3);
  ASSERT_EQ(boss->state, Unit::BossMoggun::BossState::ALONE);
  ASSERT_FALSE(boss->isDead);
  const float rider = boss->maxArmor;
  ASSERT_FLOAT_EQ(boss->armor, rider);
  Seconds(3.5f);  // the cut's time is over
  EXPECT_EQ(spawner->Parked(47), 1u);
  EXPECT_FLOAT_EQ(boss->armor, rider) << "the wolf's cut given back to the rider";
  EXPECT_FLOAT_EQ(boss->resistance, boss->maxResistance);
}

TEST_F(StatAreasTest, TheFrightTurnsEnemiesAroundForItsTimeButNotTheNextEnemyOfTheObject) {
  BaseEnemy& scared = Walker(0, road);
  BaseEnemy& reused = Walker(1, road);
  Take<Frighten>(46).SetData({&scared, &reused}, nullptr, 0, 1);
  Frames(2);
  EXPECT_TRUE(scared.isReverseMove);
  // The object passes to another enemy in the middle of the fright, and its reverse flag is
  // cleared by hand as a fresh enemy's would be.
  reused.gameObject().BeginNewLife();
  reused.SetReverseMove(false);
  Seconds(1.1f);
  EXPECT_FALSE(scared.isReverseMove);
  EXPECT_EQ(spawner->Parked(46), 1u);
}

TEST_F(StatAreasTest, TheBuffRaisesWhoCameInTheFirstTenthAndTakesBackExactlyTheRaise) {
  TestUnit& early = ArmouredAlly(0.2f, 10);
  TestUnit& late = ArmouredAlly(5, 10);
  int completed = 0;
  Buff(2, &completed);
  // Seven steps make 0.14 s, past the 0.1 s in which the buff collects units, so the raise has
  // been given and the list is closed.
  Frames(7);
  EXPECT_FLOAT_EQ(early.armor, 15);
  late.transform().SetPosition({0, 0.2f, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(late.armor, 10);
  early.armor -= 8;  // another cut meanwhile: 7
  Seconds(2);
  // The trace is 10 + 5 = 15, then 15 - 8 = 7, then 7 - 5 = 2. Stopping at the base of 10 would
  // leave 18 once the other cut returns its 8, whereas 2 + 8 lands on 10 again.
  EXPECT_FLOAT_EQ(early.armor, 2);  // not floored at the base
  EXPECT_FLOAT_EQ(early.resistance, 10);
  early.armor += 8;  // that cut ends
  EXPECT_FLOAT_EQ(early.armor, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(spawner->Parked(45), 1u);
}

TEST_F(StatAreasTest, EndingTheBuffEarlyTakesBackOnlyWhatWasGivenAndCompletesOnce) {
  struct Case {
    // Two steps are 0.04 s, inside the collecting time, so nothing has been given and nothing may
    // be taken back; ten steps are 0.2 s, after the raise.
    int framesBeforeExpire;
    float armorAtExpire;
  } cases[] = {{2, 10}, {10, 15}};  // while collecting, and after the raise
  for (const Case& c : cases) {
    TestUnit& unit = ArmouredAlly(0.2f, 10);
    int completed = 0;
    CircleBuff& buff = Buff(5, &completed);
    Frames(c.framesBeforeExpire);
    EXPECT_FLOAT_EQ(unit.armor, c.armorAtExpire);
    buff.Expire();
    EXPECT_FLOAT_EQ(unit.armor, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(buff.IsInPool());
    // A second Expire on a parked buff, and then the original 5 s running out, must neither lower
    // the armour again nor call back twice.
    buff.Expire();
    Seconds(6);
    EXPECT_FLOAT_EQ(unit.armor, 10);
    EXPECT_EQ(completed, 1);
    unit.gameObject().SetActive(false);
  }
}

TEST_F(StatAreasTest, TheCleanseStripsDebuffsAndRefusesNewOnesForItsTimeButTakesBuffs) {
  TestUnit& unit = ArmouredAlly(0.2f, 10);
  auto& cut = Get<ArmorReduceEffect>(71);
  cut.Init(&unit, 3, 1);
  EXPECT_FLOAT_EQ(unit.armor, 7);
  auto& cleanse = Take<RemoveDebuff>(44);
  cleanse.SetData(2, 1, BulletLayers::kAllyArea, {0, 0, 0});
  cleanse.Init();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(unit.armor, 10);
  auto& again = Get<ArmorReduceEffect>(71);
  again.Init(&unit, 3, 1);
  // A refused effect reports itself through isAcceptable and leaves the armour alone; the buff
  // below is accepted under the same cleanse and lifts it from 10 to 12.
  EXPECT_FALSE(again.isAcceptable);
  EXPECT_FLOAT_EQ(unit.armor, 10);
  auto& up = Get<ArmorUpEffect>(72);
  up.Init(&unit, 5, 2, 0);
  EXPECT_TRUE(up.isAcceptable);
  EXPECT_FLOAT_EQ(unit.armor, 12);
  Seconds(2);
  EXPECT_EQ(spawner->Parked(44), 1u);
  auto& after = Get<ArmorReduceEffect>(71);
  after.Init(&unit, 3, 1);
  EXPECT_TRUE(after.isAcceptable);
}

// With a time of 0 the cleanse still removes the running cut, but leaves no guard behind, so the
// next debuff is accepted at once.
TEST_F(StatAreasTest, ACleanseOfNoTimeOnlyStripsDebuffs) {
  TestUnit& unit = ArmouredAlly(0.2f, 10);
  Get<ArmorReduceEffect>(71).Init(&unit, 3, 1);
  auto& cleanse = Take<RemoveDebuff>(44);
  cleanse.SetData(0, 1, BulletLayers::kAllyArea, {0, 0, 0});
  cleanse.Init();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(unit.armor, 10);
  auto& next = Get<ArmorReduceEffect>(71);
  next.Init(&unit, 3, 1);
  EXPECT_TRUE(next.isAcceptable);
  EXPECT_EQ(spawner->Parked(44), 1u);
}

}  // namespace
