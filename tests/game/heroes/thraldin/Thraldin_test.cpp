// Thraldin from his shipped template: the cooldown that his kills shorten,
// the strike of every n-th attack, the kill stacks and the rebirth.
#include "ShippedHeroFixture.h"
#include "game/heroes/thraldin/Thraldin.h"

namespace {

using heroes_test::ShippedHeroFixture;

// Gives the tests a skill 0 with known numbers and a way to time its cooldown, so that they do not
// depend on the shipped table.
class ThraldinTest : public ShippedHeroFixture {
 protected:
  // Skill 0 with a 10 s cooldown, one second off per kill.
  ThraldinSkill0& Circles(Thraldin& hero, const char* perKill = "1") {
    auto& skill = *SkillOf<ThraldinSkill0>(hero);
    // One header line and one row. The share per kill is the last column and comes in as text, so
    // a case can change it alone.
    Use<LocalData::ThraldinSkillData0>(skill, std::string("cooldown;value;region;time;range;time_per_time\n10;10;1.5;6;3;") +
                                                  perKill + "\n");
    return skill;
  }
  // Seconds until the skill is ready, in frames of the fixture's step.
  double ReadyAfter(ThraldinSkill0& skill, double limit) {
    // The result is exact to one step, which the 0.03 in the checks allows for. If the skill never
    // gets ready, the loop stops at about the limit and the check fails instead of hanging.
    double t = 0;
    while (!skill.IsReady && t < limit) {
      Frames(1);
      t += kStep;
    }
    return t;
  }
};

TEST_F(ThraldinTest, AKillHalfASecondAfterTheCastMakesTheSkillReadyAfter8Point7Seconds) {
  auto& hero = Place<Thraldin>(6, {1, 1, 1, 1});
  ThraldinSkill0& skill = Circles(hero);
  skill.PlaySkill(hero.transform().position(), {});
  EXPECT_FALSE(skill.IsReady);
  Seconds(0.5);
  BaseEnemy& first = Enemy({0.5f, 0, 0});
  KillBy(hero, first);
  // The watch ticks at 0.6 s: 10 - 0.9 - 1 = 8.1 s from then.
  const double t = 0.5 + ReadyAfter(skill, 20);
  // 0.6 + 8.1 = 8.7, so the first shortening brings the end forward by 1.3 s, not by 1: the tick
  // at 0.6 s counts 0.9 s as gone.
  EXPECT_NEAR(t, 8.7, 0.03);
}

TEST_F(ThraldinTest, EachLaterKillTakesExactlyItsShareAndTooMuchMakesTheSkillReadyAtOnce) {
  // Worked from the tick at 0.6 s: two kills leave 10 - 0.9 - 2 = 7.1 s, so ready at 7.7; three
  // leave 6.1 s, so 6.7. A share of 20 is more than what is left, and the skill is ready at the
  // tick itself.
  struct Case {
    const char* perKill;
    int kills;
    double readyBy;  // seconds after the cast
  };
  // Kills at 0.5 s; the watch's tick at 0.6 s applies them.
  for (const Case c : {Case{"1", 2, 7.7}, Case{"1", 3, 6.7}, Case{"20", 1, 0.6}}) {
    SCOPED_TRACE(std::string(c.perKill) + " x " + std::to_string(c.kills));
    auto& hero = Place<Thraldin>(6, {1, 1, 1, 1});
    ThraldinSkill0& skill = Circles(hero, c.perKill);
    skill.PlaySkill(hero.transform().position(), {});
    Seconds(0.5);
    // All kills fall between two ticks, so a single tick has to add up their shares.
    for (int i = 0; i < c.kills; ++i) KillBy(hero, Enemy({0.5f, 0, 0}));
    EXPECT_NEAR(0.5 + ReadyAfter(skill, 20), c.readyBy, 0.03);
    pool->PushHeroUnit(&hero);
  }
}

TEST_F(ThraldinTest, WithoutASkillButtonTheCooldownStillRunsOnItsOwnTime) {
  auto& hero = Place<Thraldin>(6, {1, 1, 1, 1});
  ASSERT_EQ(hero.SkillButtonUI(), nullptr);
  ThraldinSkill0& skill = Circles(hero);
  skill.PlaySkill(hero.transform().position(), {});
  Seconds(0.5);
  KillBy(hero, Enemy({0.5f, 0, 0}));
  Seconds(1);
  EXPECT_FALSE(skill.isSkill && skill.IsReady);
  // The clock starts again here, 1.5 s after the cast, so the expected 8.7 becomes 7.2.
  EXPECT_NEAR(0 + ReadyAfter(skill, 20), 8.7 - 1.5, 0.03);
  Seconds(0.3);
  EXPECT_FALSE(skill.isSkill) << "the watch ends at its first tick after the cooldown";
}

TEST_F(ThraldinTest, AKillOutsideTheWatchShortensNothing) {
  auto& hero = Place<Thraldin>(6, {1, 1, 1, 1});
  ThraldinSkill0& skill = Circles(hero);
  KillBy(hero, Enemy({0.5f, 0, 0}));  // before any cast
  skill.PlaySkill(hero.transform().position(), {});
  // The full 10 s: the kill made before the cast is not saved up for it.
  EXPECT_NEAR(ReadyAfter(skill, 20), 10, 0.03);
  Seconds(0.3);
  KillBy(hero, Enemy({0.5f, 0, 0}));  // after the watch
  EXPECT_EQ(skill.cooldown, 0);
}

TEST_F(ThraldinTest, TheStrikeComesOnEveryThirdAttackWithItsOwnHitCountingAsTheFirst) {
  auto& hero = Place<Thraldin>(6, {1, 1, 1, 1});
  auto& strike = *SkillOf<ThraldinSkill1>(hero);
  Use<LocalData::ThraldinSkillData1>(strike, "value;region;time\n3;0.8;0.8\n");
  std::vector<bool> ready;
  for (int attack = 0; attack < 6; ++attack) {
    ready.push_back(strike.CheckCondition());
    if (ready.back()) {
      strike.PlaySkill();
      strike.ReadySkill1();  // its hit raises the attack event
    } else {
      // A plain attack has to raise the event by hand. Doing so in the strike branch as well would
      // count the strike twice and bring the next one an attack early.
      hero.OnHeroDealDamageAttack.Invoke();
    }
  }
  // From 1 after the set-up: 1, 2, 3 -> strike, whose hit makes 1, then 2, 3 -> strike.
  EXPECT_EQ(ready, (std::vector<bool>{false, false, true, false, false, true}));
}

TEST_F(ThraldinTest, KillStacksAreFullAtTheLimitAndADeathWithoutRebirthClearsThem) {
  auto& hero = Place<Thraldin>(6, {1, 1, 1, 1});
  auto& stacks = *SkillOf<ThraldinSkill2>(hero);
  auto& rebirth = *SkillOf<ThraldinSkill3>(hero);
  Use<LocalData::ThraldinSkillData2>(stacks, "ratio;stack\n4;5\n");
  // A chance of 0 makes the rebirth roll fail for certain, which is the case that clears the
  // stacks.
  Use<LocalData::ThraldinSkillData3>(rebirth, "ratio\n0\n");
  const float base = hero.maxAttackSpeed, steal = hero.MaxLifeSteal;
  // Two kills more than the limit. Five stacks of 4 % make 20 %: attackSpeed is divided by 1.2, so
  // it gets smaller, while lifeSteal grows by 0.2.
  for (int i = 0; i < 7; ++i) KillBy(hero, Enemy({0.5f, 0, 0}));
  EXPECT_EQ(stacks.numberStack, 5);
  EXPECT_NEAR(hero.attackSpeed, base / 1.2f, 1e-5);
  EXPECT_NEAR(hero.lifeSteal, steal + 0.2f, 1e-5);

  Kill(hero);  // the roll fails: the stacks go
  EXPECT_EQ(stacks.numberStack, 0);
  EXPECT_TRUE(stacks.isCanReload);
  EXPECT_FLOAT_EQ(hero.attackSpeed, base);
  hero.Revive();
  KillBy(hero, Enemy({0.5f, 0, 0}));
  EXPECT_EQ(stacks.numberStack, 1);
  EXPECT_NEAR(hero.attackSpeed, base / 1.04f, 1e-5);
}

TEST_F(ThraldinTest, WithoutTheRebirthADeathKeepsTheStacksAndTheFirstKillAfterTheReviveRestoresThem) {
  // The last 0 leaves the rebirth out. With no roll to fail, nothing clears the count at death,
  // unlike in the test above.
  auto& hero = Place<Thraldin>(6, {1, 1, 1, 0});
  auto& stacks = *SkillOf<ThraldinSkill2>(hero);
  Use<LocalData::ThraldinSkillData2>(stacks, "ratio;stack\n4;5\n");
  const float base = hero.maxAttackSpeed;
  for (int i = 0; i < 5; ++i) KillBy(hero, Enemy({0.5f, 0, 0}));
  Kill(hero);
  hero.Revive();  // the stats are back at their bases, the count is not
  EXPECT_FLOAT_EQ(hero.attackSpeed, base);
  EXPECT_EQ(stacks.numberStack, 5);
  // The count is already at its limit and stays there, but the kill still puts the whole 20 % back
  // on the stats.
  KillBy(hero, Enemy({0.5f, 0, 0}));
  EXPECT_EQ(stacks.numberStack, 5);
  EXPECT_NEAR(hero.attackSpeed, base / 1.2f, 1e-5);
}

TEST_F(ThraldinTest, TheRebirthRaisesHimWhereHeFellWithHisLevelAndStacks) {
  auto& hero = Place<Thraldin>(6, {1, 1, 1, 1}, {1, 0.5f, 0});
  auto& stacks = *SkillOf<ThraldinSkill2>(hero);  // the data set's: 3 % a stack
  // A chance of 100 makes the rebirth certain.
  Use<LocalData::ThraldinSkillData3>(*SkillOf<ThraldinSkill3>(hero), "ratio\n100\n");
  // Values a fresh hero would not have, so a reset during the rebirth would show.
  hero.level = 4;
  hero.exp = 123;
  for (int i = 0; i < 3; ++i) KillBy(hero, Enemy({1.5f, 0.5f, 0}));
  bool reborn = false;
  // The delegate holds a reference to a local, so it may be called only while this test's body
  // runs.
  hero.OnRevive.Add(Delegate<bool>(&hero, MethodId::Named("test"), [&reborn](bool r) { reborn = r; }));
  Kill(hero);
  // Dead at 4.4 s and alive at 4.6 s: the two waits close in on the moment of the rebirth.
  Seconds(4.4);
  EXPECT_TRUE(hero.isDead);
  Seconds(0.2);
  EXPECT_FALSE(hero.isDead);
  EXPECT_TRUE(reborn);
  EXPECT_EQ(hero.level, 4);
  EXPECT_EQ(hero.exp, 123);
  EXPECT_NEAR(hero.transform().position().x, 1, 1e-5);
  EXPECT_EQ(stacks.numberStack, 3);
  // Three stacks of 3 % are on again at once, without a new kill: 1 + 0.09.
  EXPECT_NEAR(hero.attackSpeed, hero.maxAttackSpeed / 1.09f, 1e-5);
}

}  // namespace
