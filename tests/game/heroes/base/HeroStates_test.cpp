/*
 * Drives real heroes through idle, move, rest and stun by advancing the clock and reading myState,
 * position and health. Most checks come in pairs just before and just after a moment, so they pin
 * down when a change happens and not only that it does. Tests with several cases push the hero
 * back to the pool after each, so a later case may get a used object and also shows that nothing
 * of the earlier life is left.
 */
#include <cmath>

#include "HeroFixture.h"

namespace heroes_test {
namespace {

constexpr int kWarrior = 0;  // melee: detect range 1.8, rest after 3 s, regeneration 8
constexpr int kArcher = 2;   // ranged: attack range 2.8

float Dist(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class HeroStates : public HeroFixture {
 protected:
  // Sets the flag on the unit and then the hero's own timed part. Calling this without EndStun
  // leaves the hero to his watchdog.
  void Stun(BaseHero& hero, float time) {
    static_cast<BaseUnit&>(hero).SetStun(true);
    hero.SetStun(time);
  }
  void EndStun(BaseHero& hero) {
    static_cast<BaseUnit&>(hero).SetStun(false);
    hero.ExpireStun();
  }
};

TEST_F(HeroStates, AnIdleHeroWalksBackAfterOneSecondOnlyFromFarEnough) {
  struct Case {
    float offset;
    bool walks;
  };
  // The limit lies between 0.29 and 0.31 from the rally point at the origin. Below it the hero
  // stays where he is, which is why the last check allows him 0.3 instead of 0.05.
  for (const Case c : {Case{0.29f, false}, Case{0.31f, true}, Case{2.0f, true}}) {
    SCOPED_TRACE(c.offset);
    BaseHero& hero = Spawn(kWarrior);
    hero.SetPosition({c.offset, 0, 0});
    Seconds(0.9);
    EXPECT_EQ(hero.myState, StateUnit::IDLE);
    Seconds(0.2);
    EXPECT_EQ(hero.myState == StateUnit::MOVE, c.walks);
    Seconds(2.5);
    EXPECT_LT(Dist(hero.Position(), {0, 0, 0}), c.walks ? 0.05f : 0.3f);
    pool->PushHeroUnit(&hero);
  }
}

// The rest begins between 2.9 and 3.1 s. After the hit, the first gain comes between 1.9 and 2.1 s
// and the second one second later, each worth one regenRate.
TEST_F(HeroStates, AHeroLeftAloneRestsAtItsCooldownAndRegeneratesTwoSecondsThenEverySecond) {
  BaseHero& hero = Spawn(kWarrior);
  ASSERT_FLOAT_EQ(hero.timeCooldownRally, 3);
  Seconds(2.9);
  EXPECT_EQ(hero.myState, StateUnit::IDLE);
  Seconds(0.2);
  ASSERT_EQ(hero.myState, StateUnit::RALLY);
  Seconds(3);  // at full health the timer stands still
  const float regen = hero.regenRate;
  ASSERT_GT(regen, 0);
  // Direct damage without an attacker: he has nobody to run at, so the rest goes on and the
  // regeneration can be timed.
  hero.TakeDamage(100, DamageType::DIRECT, AttackType::MELEE, nullptr, &hero);
  const float hurt = hero.health;
  Seconds(1.9);
  EXPECT_FLOAT_EQ(hero.health, hurt);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(hero.health, hurt + regen);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(hero.health, hurt + 2 * regen);
}

TEST_F(HeroStates, OnlyAMeleeHeroRunsAtItsAttackerWhileResting) {
  struct Case {
    const char* name;
    int id;
    HeroShape shape;
    engine::Vec3 attacker;
    StateUnit after;
  };
  // The attackers stand outside the heroes' own reach: 2.5 against a detect range of 1.8, and 4.0
  // against an attack range of 2.8. So it is the hit that makes the warrior move, not his sensor.
  // The first case returns him to the pool in MOVE; the last needs him to come to rest again after
  // 3 s all the same.
  const Case cases[] = {
      {"melee", kWarrior, {}, {2.5f, 0, 0}, StateUnit::MOVE},
      {"ranged", kArcher, {1.0f, 2.8f, 3}, {4.0f, 0, 0}, StateUnit::RALLY},
      {"melee, taken again from the pool while walking", kWarrior, {}, {9.0f, 0, 0}, StateUnit::MOVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record(c.id, 1);
    BaseHero& hero = Spawn(c.id, {}, c.shape);
    Seconds(3.1);
    ASSERT_EQ(hero.myState, StateUnit::RALLY);
    BaseEnemy& enemy = Enemy(c.attacker);
    Frames(1);
    hero.TakeDamage(5, DamageType::PHYSICS, AttackType::MELEE, &enemy, &hero);
    EXPECT_EQ(hero.myState, c.after);
    pool->PushHeroUnit(&hero);
    // Without this the enemy would still stand there when the next hero has to be left alone for
    // 3.1 s.
    enemy.gameObject().SetActive(false);
    Frames(1);
  }
}

TEST_F(HeroStates, AStraightMoveTakesDistanceOverSpeed) {
  BaseHero& hero = Spawn(kWarrior);
  hero.moveSpeed = 1;
  hero.HandleOnSelectPosition({1.0f, 0, 0});  // no path agent: a straight line
  ASSERT_EQ(hero.myState, StateUnit::MOVE);
  // One unit at speed 1 takes 1 s: still walking at 0.96 s, done at 1.02 s.
  Seconds(0.96);
  EXPECT_EQ(hero.myState, StateUnit::MOVE);
  Seconds(0.06);
  EXPECT_EQ(hero.myState, StateUnit::IDLE);
  EXPECT_NEAR(hero.Position().x, 1.0f, 0.021f);  // within one step
}

// Distance over speed gives 0 / 1 = 0 in the first case and a division by zero in the second. Both
// must end as an arrival at the exact target, not as a hero stuck in MOVE.
TEST_F(HeroStates, AMoveWithoutPositiveTimeEndsOnItsNextFrameAtTheTarget) {
  struct Case {
    const char* name;
    float speed;
    engine::Vec3 to;
  };
  for (const Case c : {Case{"zero length", 1.0f, {0, 0, 0}}, Case{"zero speed", 0.0f, {1, 1, 0.1f}}}) {
    SCOPED_TRACE(c.name);
    BaseHero& hero = Spawn(kWarrior);
    hero.moveSpeed = c.speed;
    hero.HandleOnSelectPosition(c.to);
    ASSERT_EQ(hero.myState, StateUnit::MOVE);
    Frames(1);
    EXPECT_EQ(hero.myState, StateUnit::IDLE);
    EXPECT_FLOAT_EQ(hero.Position().x, c.to.x);
    EXPECT_FLOAT_EQ(hero.Position().y, c.to.y);
    pool->PushHeroUnit(&hero);
  }
}

// The first move ends after 0.1 s and its callback starts another of 0.1 s. The finished callback
// has to be let go before it is run; clearing it afterwards would wipe the new one and second
// would stay 0.
TEST_F(HeroStates, ACallbackThatStartsAMoveKeepsItsOwnCallback) {
  BaseHero& hero = Spawn(kWarrior);
  BaseHeroMovementModule& move = *hero.movementModule.Get();
  int first = 0, second = 0;
  move.Move({0.1f, 0, 0}, 1, HeroMoveType::NOT_AI, [&](engine::Vec3) {
    ++first;
    move.Move({0.2f, 0, 0}, 1, HeroMoveType::NOT_AI, [&](engine::Vec3) { ++second; });
  });
  Seconds(0.12);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(move.HasMoveCallback());
  Seconds(0.12);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(move.HasMoveCallback());
}

TEST_F(HeroStates, AStunnedHeroStandsAndCarriesOutItsLatestOrderWhenTheStunEnds) {
  BaseHero& hero = Spawn(kWarrior);
  hero.HandleOnSelectPosition({2, 0, 0});
  Seconds(0.5);
  const engine::Vec3 held = hero.Position();
  Stun(hero, 2);
  EXPECT_EQ(hero.myState, StateUnit::IDLE);  // the move is stopped, the fight left
  hero.HandleOnSelectPosition({-1, 0, 0});
  hero.HandleOnSelectPosition({0, 1, 0});  // the later order replaces the first
  Seconds(1);
  EXPECT_FLOAT_EQ(hero.Position().x, held.x);
  // The order is only remembered during the stun: the flag is up while the position has not
  // changed.
  EXPECT_TRUE(hero.movementModule.Get()->MoveReady);
  EndStun(hero);
  EXPECT_EQ(hero.myState, StateUnit::MOVE);
  Seconds(2);
  EXPECT_LT(Dist(hero.Position(), {0, 1, 0}), 0.05f);
  EXPECT_FALSE(hero.HasStunWatchdog());
}

TEST_F(HeroStates, AStunThatNeverEndsIsEndedByItsWatchdogAndReportedOnce) {
  struct Case {
    float time;
    double freed;
  };
  // A stun of 1 s is still on at 1.14 s and gone by 1.24 s. A stun with no time of its own is held
  // until about 10.2 s instead of being ended at once.
  for (const Case c : {Case{1.0f, 1.2}, Case{0.0f, 10.2}}) {
    SCOPED_TRACE(c.time);
    logged.clear();
    BaseHero& hero = Spawn(kWarrior);
    Stun(hero, c.time);
    Seconds(c.freed - 0.06);
    EXPECT_TRUE(hero.isStun());
    Seconds(0.1);
    EXPECT_FALSE(hero.isStun());
    // Another second gives a watchdog that was not stopped the chance to report again; the count
    // must stay at 1.
    Seconds(1);
    EXPECT_EQ(Logged("[StunException] log error stun: "), 1);
    pool->PushHeroUnit(&hero);
  }
}

}  // namespace
}  // namespace heroes_test
