// Aarendel from his template: walking and flying orders, the guard window
// of skill 2, the strike's arming with a broken divisor, and the field's cut.
#include "game/heroes/aarendel/Aarendel.h"

#include <string>
#include <vector>

#include "ShippedHeroes.h"

namespace heroes_test {
namespace {

// Drives one shipped Aarendel, spawned by the fixture with his skills at stored level 1, through
// movement orders, deaths and attacks. Tests reach his movement module and guard skill through
// small accessors, and replace a skill's table with a one-row text table where they need exact
// numbers. Time passes only through Seconds and Frames, so the waits are chosen against the
// durations in those tables.
class AarendelTest : public ShippedHeroes {
 protected:
  // The reference cast throws if hero 8 is of another class, so no test body starts with a wrong
  // hero.
  AarendelTest() : hero(dynamic_cast<Aarendel&>(Shipped(8))) {}
  BaseHeroMovementModule& Mover() { return *hero.movementModule; }
  AarendelSkill2& Guard() { return *SkillOf<AarendelSkill2>(hero); }
  Aarendel& hero;
};

TEST_F(AarendelTest, LongOrdersFlyFastShortOnesWalkAndNoLimitMeansNoFlight) {
  ASSERT_GT(hero.limitMoveFast, 0);
  // If the two speeds were equal, the speed check below could not tell flying from walking.
  ASSERT_GT(hero.moveSpeedFast, hero.moveSpeed);
  struct Case {
    float limit, distance;
    MoveType mode;
  };
  // With a limit of 2.5, an order of 4 flies and one of 1.5 walks. A limit of 0 switches flight
  // off, so the same 4 is walked.
  for (const Case c : std::vector<Case>{{2.5f, 4, MoveType::FLY}, {2.5f, 1.5f, MoveType::NORMAL},
                                        {0, 4, MoveType::NORMAL}}) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.distance));
    hero.limitMoveFast = c.limit;
    // Each case starts afresh from where the last one ended, which is why the start position is
    // read after this.
    hero.Revive();
    hero.Init();
    const engine::Vec3 from = hero.Position();
    hero.HandleOnSelectPosition({from.x + c.distance, from.y, 0});
    EXPECT_EQ(hero.myState, StateUnit::MOVE);
    Seconds(0.5);  // past the start animation
    EXPECT_EQ(Mover().moveType, c.mode);
    EXPECT_FLOAT_EQ(hero.moveSpeedCurrent, c.mode == MoveType::FLY ? hero.moveSpeedFast : hero.moveSpeed);
    // Travel time at the speed just measured, plus a second for landing.
    Seconds(c.distance / hero.moveSpeedCurrent + 1);  // there, landed, not yet resting long
    EXPECT_NEAR(hero.Position().x, from.x + c.distance, 0.05);
    EXPECT_EQ(hero.myState, StateUnit::IDLE);
    EXPECT_EQ(Mover().moveType, MoveType::NORMAL);  // landed
  }
}

TEST_F(AarendelTest, AnOrderDuringAFlightGoesOnAtOnceWithoutANewTakeOff) {
  hero.HandleOnSelectPosition({5, 0, 0});
  Seconds(0.6);
  ASSERT_EQ(Mover().moveType, MoveType::FLY);
  const float x = hero.Position().x;
  // The new target lies 0.5 ahead and at height 1, so he must turn in the air rather than just go
  // on.
  hero.HandleOnSelectPosition({x + 0.5f, 1, 0});
  Frames(1);
  // No new take-off: the new leg starts at once, at the flight's speed.
  EXPECT_EQ(hero.myState, StateUnit::MOVE);
  EXPECT_TRUE(Mover().IsMove);
  EXPECT_FLOAT_EQ(Mover().MoveSpeed, hero.moveSpeedFast);
  EXPECT_GT(hero.Position().x, x);
}

TEST_F(AarendelTest, TheGuardWindowHoldsHimAtMinHpWithABonusThenRefundsItAndCoolsDown) {
  // The row reads: cooldown 30 s, held at 5 health, a window of 2 s and a bonus of 50 percent.
  Give<LocalData::AarendelSkillData2>(Guard(), "cooldown;min_hp;immortal_duration;damage_bonus_percent\n30;5;2;50\n");
  ASSERT_TRUE(Guard().IsReady);
  const float min = hero.minDamage, max = hero.maxRangedDamage, minRanged = hero.minRangedDamage;
  int deaths = 0;
  EventManager::KillAnHero.Add(Delegate<BaseUnit*>(&deaths, MethodId::Named("d"), [&](BaseUnit*) { ++deaths; }));
  Kill(hero);
  EXPECT_FALSE(hero.isDead);
  EXPECT_FLOAT_EQ(hero.health, 5);
  EXPECT_EQ(deaths, 0);
  // One flat amount, half of the maximum ranged damage, goes onto both values: a maximum of 40
  // would add 20 to each.
  const float bonus = max * 0.5f;
  EXPECT_NEAR(hero.minDamage, min + bonus, 1e-3);
  EXPECT_NEAR(hero.maxRangedDamage, max + bonus, 1e-3);
  Seconds(1);
  Kill(hero);  // inside the window
  EXPECT_FALSE(hero.isDead);
  EXPECT_FLOAT_EQ(hero.health, 5);
  // 1 + 1.1 = 2.1 s since the first blow, just past the 2 s window but far within the 30 s
  // cooldown.
  Seconds(1.1);  // the window is over
  EXPECT_FALSE(Guard()._active);
  EXPECT_FALSE(Guard().IsReady);
  EXPECT_NEAR(hero.minDamage, min, 1e-3);
  EXPECT_NEAR(hero.minRangedDamage, minRanged, 1e-3);
  EXPECT_NEAR(hero.maxRangedDamage, max, 1e-3);
  Kill(hero);  // cooling down: a real death
  EXPECT_TRUE(hero.isDead);
  EXPECT_EQ(deaths, 1);
  // The real death makes the guard ready again although the 30 s have not passed.
  EXPECT_TRUE(Guard().IsReady);  // ready for the next life
}

TEST_F(AarendelTest, AStatDivisorOfZeroOrBelowIsLoggedAndItsBonusCountsNone) {
  auto& stats = *SkillOf<AarendelSkill1>(hero);
  // The first row breaks the magic resistance divisor with 0, the second the attack divisor with
  // -5. Each has one bad divisor, hence one log line, and both stats must stay unchanged.
  for (const char* row : {"0;1;30;1", "10;1;-5;1"}) {
    SCOPED_TRACE(row);
    logged.clear();
    stats.SetDataAllLevel(Table<LocalData::AarendelSkillData1>(
        std::string("number_magic_res_for_bonus_atk;atk_bonus_from_magic_res;number_atk_for_bonus_crit_chance;"
                    "crit_chance_bonus_from_atk\n") +
        row + "\n"));
    stats.SetData(1);
    EXPECT_EQ(Logged("is not positive"), 1);
    EXPECT_TRUE(stats.BrokenDivisor());
    const float damage = hero.minDamage;
    const int crit = hero.critChance;
    stats.BonusStats();
    EXPECT_FLOAT_EQ(hero.minDamage, damage);
    EXPECT_EQ(hero.critChance, crit);
  }
}

TEST_F(AarendelTest, AStrikeDivisorOfZeroIsLoggedAndItsChanceBonusCountsNone) {
  auto& strike = *SkillOf<AarendelSkill3>(hero);
  for (const char* divisor : {"0", "-5"}) {
    logged.clear();
    Give<LocalData::AarendelSkillData3>(
        strike, std::string("damage_bonus_chance;number_atk_for_damage_bonus;number_atk_for_damage_bonus_chance;"
                            "number_target_hp_percent_for_damage_bonus;damage_type;region\n0;") +
                    divisor + ";100;10;1;1\n");
    EXPECT_EQ(Logged("number_atk_for_damage_bonus"), 1);
    // Cleared by hand, so that only HandleOnHeroBeginAttack could arm the strike again.
    strike.IsReady = false;
    // Arming depends on chance, so one quiet attack proves little. Even a 10 percent chance would
    // stay unarmed through 50 draws only about once in 200 runs.
    for (int i = 0; i < 50; ++i) strike.HandleOnHeroBeginAttack();
    EXPECT_FALSE(strike.IsReady);  // no base chance and no bonus: never armed
  }
}

}  // namespace
}  // namespace heroes_test
