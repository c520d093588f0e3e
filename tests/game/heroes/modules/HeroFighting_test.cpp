/*
 * Checks how a hero picks an enemy, where he stands to fight it and how the fight runs and ends.
 * Some cases write the sensor list or the targets directly and ask the attack module for its
 * answer; others let frames run, so that sensing, walking and attacking work together. Hits
 * normally come from animation events, so cases that need damage first call LandEveryAttack, which
 * lands each attack as it begins. Positions and ranges are chosen so that an enemy is clearly
 * inside or outside melee reach.
 */
#include <cmath>

#include "HeroFixture.h"

namespace heroes_test {
namespace {

constexpr int kWarrior = 0;
constexpr int kArcher = 2;

class HeroFighting : public HeroFixture {
 protected:
  // Attack animations call these at their hit frames; here every started attack lands at once.
  void LandEveryAttack(BaseHero& hero) {
    // The attack type is read when an attack begins, not when the listener is added, so a hero who
    // changes between ranged and melee still sends the matching message. The hero is captured by
    // reference and must outlive the listener.
    hero.OnHeroBeginAttack.Add(Delegate<>(&hero, MethodId::Named("land"), [&hero] {
      const bool melee = hero.attackModule.Get()->AttackTypeUnit == AttackType::MELEE;
      hero.gameObject().SendMessage(melee ? "Attack" : "AttackRange");
    }));
  }
};

TEST_F(HeroFighting, TheMeleeChoiceTakesTheLatestFreeEnemyElseTheFirst) {
  BaseHero& hero = Spawn(kWarrior, {0, 5, 0.5f});  // far from the lane
  BaseHeroAttackModule& attack = *hero.attackModule.Get();
  RangeUnit& sensor = *attack.myDetectAttack.Get();
  BaseEnemy& a = Enemy({0.5f, 5.2f, 0});
  BaseEnemy& b = Enemy({-0.5f, 5.0f, 0});
  BaseEnemy& far = Enemy({5.0f, 5.0f, 0});
  BaseEnemy& shooter = Enemy({0.2f, 5.0f, 0});
  // Any ranged damage marks an enemy as a shooter, which the melee choice passes over.
  shooter.maxRangedDamage = 5;
  // Merely someone for the busy enemies to fight; it never enters the sensor list.
  BaseUnit& soldier = Enemy({9, 9, 0});
  struct Case {
    const char* name;
    std::vector<BaseUnit*> list;
    std::vector<BaseUnit*> busy;
    BaseUnit* chosen;
  };
  // The later entry wins when it is free, close enough and no shooter. With {b, a} both busy the
  // choice falls back to the first entry, b, although a comes later.
  const Case cases[] = {
      {"two free", {&a, &b}, {}, &b},
      {"the later busy", {&a, &b}, {&b}, &a},
      {"all busy", {&b, &a}, {&a, &b}, &b},
      {"the later shoots", {&a, &shooter}, {}, &a},
      {"the later beyond the radius", {&a, &far}, {}, &a},
      {"empty", {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Targets left by the case before would make a free enemy look busy.
    for (BaseUnit* u : {static_cast<BaseUnit*>(&a), static_cast<BaseUnit*>(&b)}) u->target = nullptr;
    for (BaseUnit* u : c.busy) u->target = &soldier;
    // The list is written directly and no frame runs before the choice, so the sensor cannot
    // refill it.
    sensor.list = c.list;
    EXPECT_EQ(attack.GetEnemyAttack(), c.chosen);
  }
}

TEST_F(HeroFighting, ASecondAttackerStandsBehindTheEnemyWithASmallJitter) {
  BaseHero& hero = Spawn(kWarrior, {0, 5, 0.5f});
  BaseHeroAttackModule& attack = *hero.attackModule.Get();
  BaseEnemy& enemy = Enemy({1, 0, 0});  // walks right
  // The gap is the sum of both attack distances, so each can reach the other.
  const float d = attack.distanceAttack + enemy.distanceAttack;
  engine::Vec3 p = attack.GetPointEnemyAttack(&enemy);
  EXPECT_FALSE(attack.IsSecondTarget);
  EXPECT_FLOAT_EQ(p.x, 1 + d);  // in its path
  EXPECT_FLOAT_EQ(p.y, 0);
  BaseEnemy& soldier = Enemy({9, 9, 0});
  // Once the enemy has a target the hero counts as the second attacker, and his place moves from 1
  // + d in front to 1 - d behind.
  enemy.target = &soldier;
  // The jitter of up to 0.1 per axis is random, so one sample would prove little. The depth must
  // follow the jittered y.
  for (int i = 0; i < 20; ++i) {
    p = attack.GetPointEnemyAttack(&enemy);
    EXPECT_TRUE(attack.IsSecondTarget);
    EXPECT_NEAR(p.x, 1 - d, 0.1f + 1e-5f);
    EXPECT_NEAR(p.y, 0, 0.1f + 1e-5f);
    EXPECT_FLOAT_EQ(p.z, p.y / 10);
  }
}

TEST_F(HeroFighting, AMeleeHeroMeetsAWalkerChallengesItAndKillsItWithItsHits) {
  BaseHero& hero = Spawn(kWarrior);
  LandEveryAttack(hero);
  BaseEnemy& enemy = Enemy({-4, 0, 0}, 1, 60);
  // Two stages: after 3 s both must have locked on each other, and after 6 s more the enemy must
  // be dead and the hero free and idle again.
  Seconds(3);
  EXPECT_EQ(enemy.target, &hero);  // challenged: it stopped to fight
  EXPECT_EQ(hero.target, &enemy);
  Seconds(6);
  EXPECT_TRUE(enemy.isDead);
  EXPECT_EQ(hero.target, nullptr);
  EXPECT_EQ(hero.myState, StateUnit::IDLE);
}

TEST_F(HeroFighting, AFlyerStaysOutOfMeleeAndIsFoughtAtRange) {
  Record(kArcher, 1);
  BaseHero& hero = Spawn(kArcher, {}, {1.0f, 2.8f, 3});
  // A melee circle of 1.0 inside a ranged reach of 2.8 leaves a ring in which only shooting is
  // possible.
  hero.attackModule.Get()->myDetectAttack.Get()->myCircle.Get()->SetRadius(1.0f);
  LandEveryAttack(hero);
  // At 0.5 the bird is well inside the melee circle, so the empty list below comes from its flying
  // and not from its distance.
  BaseEnemy& bird = Enemy({0.5f, 0, 0}, 0, 1000, 10, true);
  Frames(2);
  EXPECT_TRUE(hero.attackModule.Get()->myDetectAttack.Get()->list.empty());
  EXPECT_EQ(hero.myState, StateUnit::ATTACK);
  EXPECT_EQ(hero.attackModule.Get()->AttackTypeUnit, AttackType::RANGED);
  Frames(2);
  EXPECT_EQ(hero.target, &bird);
}

TEST_F(HeroFighting, ARangedFightTurnsMeleeWhenAnEnemyComesWithinReach) {
  Record(kArcher, 1);
  BaseHero& hero = Spawn(kArcher, {}, {1.0f, 2.8f, 3});
  hero.attackModule.Get()->myDetectAttack.Get()->myCircle.Get()->SetRadius(1.0f);
  BaseEnemy& enemy = Enemy({2.4f, 0, 0});
  Frames(3);
  ASSERT_EQ(hero.attackModule.Get()->AttackTypeUnit, AttackType::RANGED);
  ASSERT_EQ(hero.target, &enemy);
  enemy.transform().SetPosition({0.6f, 0, 0});
  // One full attack interval and a little more, so at least one attack tick falls after the enemy
  // moved from 2.4 to 0.6.
  Seconds(hero.attackSpeed + 0.1);
  EXPECT_EQ(hero.attackModule.Get()->AttackTypeUnit, AttackType::MELEE);
  EXPECT_EQ(hero.target, &enemy);
}

TEST_F(HeroFighting, LifeStealHealsAFreshRollOfTheDamageRangeTimesItsShare) {
  BaseHero& hero = Spawn(kWarrior);
  hero.lifeSteal = 0.1f;
  hero.minDamage = 10;
  hero.maxDamage = 20;
  for (int i = 0; i < 20; ++i) {
    // Reset each round so that the heals do not add up: a tenth of a roll between 10 and 20 is 1
    // to 2, which gives 101 to 102.
    hero.health = 100;
    hero.OnHeroDealDamageAttack.Invoke();
    EXPECT_GE(hero.health, 101.0f - 1e-4f);
    EXPECT_LE(hero.health, 102.0f + 1e-4f);
  }
  hero.lifeSteal = 0;
  hero.health = 100;
  hero.OnHeroDealDamageAttack.Invoke();
  EXPECT_FLOAT_EQ(hero.health, 100);
}

TEST_F(HeroFighting, AFastAttackerPlaysItsAttackAnimationFaster) {
  BaseHero& hero = Spawn(kWarrior);
  hero.attackSpeed = 0.25f;
  hero.attackModule.Get()->attackAnimationDuration = 0.5f;
  hero.UpdateAttackAnimationSpeed();
  // An animation of 0.5 s has to fit into an interval of 0.25 s, so it plays at 0.5 / 0.25 = 2
  // times its speed.
  EXPECT_FLOAT_EQ(hero.AttackAnimationSpeed, 2.0f);
}

// Two melee heroes locked on each other (a fight without physics layers) once
// called each other's cancel for ever; ending one fight ends both, once.
TEST_F(HeroFighting, CancellingAMutualMeleeFightEndsBothAndReturns) {
  BaseHero& a = Spawn(kWarrior, {0, 5, 0.5f});
  BaseHero& b = Spawn(kWarrior, {0.5f, 5, 0.5f});
  ASSERT_EQ(a.attackModule.Get()->AttackTypeUnit, AttackType::MELEE);
  a.target = &b;
  b.target = &a;
  // Only one side is cancelled; the other must be released through it.
  a.OnCancelCombat();
  EXPECT_EQ(a.target, nullptr);
  EXPECT_EQ(b.target, nullptr);
  EXPECT_EQ(a.myState, StateUnit::IDLE);
  EXPECT_EQ(b.myState, StateUnit::IDLE);
}

}  // namespace
}  // namespace heroes_test
