// Leon from his shipped template: the kill bar and the power-up, the crowd
// bonus, the slash directions, and what a death takes back.
#include "ShippedHeroFixture.h"
#include "game/heroes/leon/Leon.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/sensors/RangeUnit.h"

#include <algorithm>

namespace {

using heroes_test::ShippedHeroFixture;

// Each case places its own Leon from the template and replaces the numbers of the skill under test
// with a small table through Use, so the expected values can be worked out from the table in the
// same test.
class LeonTest : public ShippedHeroFixture {
 protected:
  // Skill 3 with a bar of 10 kills and a 25 % power-up of 2 s; skill 1 not learnt.
  Leon& PoweredLeon(const char* time = "2") {
    Leon& leon = Place<Leon>(7, {1, 0, 1, 1});
    // The time is pasted into the table as text, which lets one case ask for a power-up of 0 s
    // while the others keep 2 s.
    Use<LocalData::LeonSkillData3>(*SkillOf<LeonSkill3>(leon), std::string("stack;ratio;time\n10;25;") + time + "\n");
    return leon;
  }
  // Every kill takes a fresh enemy close to him and credits him with it, so n calls add n to the
  // bar unless he is powered up.
  void Kills(Leon& leon, int n) {
    for (int i = 0; i < n; ++i) KillBy(leon, Enemy({0.4f, 0, 0}));
  }
};

TEST_F(LeonTest, TheTenthKillFillsTheBarAndThePowerUpTakesTheNextAttackTick) {
  Leon& leon = PoweredLeon();
  auto* power = SkillOf<LeonSkill3>(leon);
  Kills(leon, 9);
  EXPECT_FALSE(leon.IsFullStack());
  // The bar is what holds the skill back: at 9 of 10 no skill is offered to the automatic cast, at
  // 10 the power-up is.
  EXPECT_EQ(leon.skillModule->GetSkillReadyAuto(), nullptr);
  Kills(leon, 1);
  EXPECT_TRUE(leon.IsFullStack());
  EXPECT_EQ(leon.skillModule->GetSkillReadyAuto(), power);

  // A target in reach: the attack tick casts the power-up instead of hitting.
  BaseEnemy& foe = Enemy({0.3f, 0, 0});
  const float health = foe.health;
  // The loop stops on the first powered-up frame, because a fixed wait could outlast the 2 s and
  // miss the state. The limit of 150 frames lets the test fail instead of hanging.
  for (int i = 0; i < 150 && !leon.isPowerUp; ++i) Frames(1);  // the walk there and the first tick
  EXPECT_TRUE(leon.isPowerUp);
  EXPECT_FALSE(power->IsReady);
  EXPECT_EQ(foe.health, health) << "the power-up took that attack's place";
}

TEST_F(LeonTest, ThePowerUpSpeedsHimUpIgnoresKillsAndItsEndWaitsOutAWalk) {
  Leon& leon = PoweredLeon();
  auto* power = SkillOf<LeonSkill3>(leon);
  const float interval = leon.attackSpeed, speed = leon.moveSpeed;
  Kills(leon, 10);
  power->PlaySkill();
  // attackSpeed is the time between attacks, so 25 % faster divides it (1 s would become 0.8 s),
  // while moveSpeed is multiplied.
  EXPECT_NEAR(leon.attackSpeed, interval / 1.25f, 1e-5);
  EXPECT_NEAR(leon.moveSpeed, speed * 1.25f, 1e-5);
  Kills(leon, 3);
  EXPECT_EQ(leon.stack, 10) << "no kill counts while powered up";
  Seconds(1);
  // After 1 s of 2 s half the bar is left; the tolerance of 0.06 equals 0.12 s of draining.
  EXPECT_NEAR(leon.Fill(), 0.5f, 0.06f) << "the bar drains over the power-up";

  leon.HandleOnSelectPosition({2.5f, 0, 0});  // the player sends him off: still walking when the 2 s are up
  // 1 s + 1.2 s = 2.2 s, just past the end of the power-up. He must still be walking here, or the
  // delayed end would not be tested at all.
  Seconds(1.2);
  ASSERT_EQ(leon.myState, StateUnit::MOVE);
  EXPECT_TRUE(leon.isPowerUp) << "the end waits until he stops";
  Seconds(2);
  EXPECT_NE(leon.myState, StateUnit::MOVE);
  EXPECT_FALSE(leon.isPowerUp);
  EXPECT_NEAR(leon.attackSpeed, interval, 1e-5);
  EXPECT_NEAR(leon.moveSpeed, speed, 1e-5);
  EXPECT_EQ(leon.stack, 0);
  Kills(leon, 1);
  EXPECT_EQ(leon.stack, 1) << "the bar fills again from 0";
}

TEST_F(LeonTest, ADeathEndsThePowerUpAndTakesTheCrowdBonusOffAtOnce) {
  Leon& leon = PoweredLeon();
  auto* power = SkillOf<LeonSkill3>(leon);
  auto* crowd = SkillOf<LeonSkill2>(leon);
  // With this table a unit within 1.5 gives 2.5 crit chance and 1 damage, so the three enemies
  // placed below at 0.5, 0.6 and 0.7 all count.
  Use<LocalData::LeonSkillData2>(*crowd, "ratio;ratio1;value;value1;region\n2.5;4;1;1.5;1.5\n");
  const float interval = leon.attackSpeed;
  const int crit = leon.critChance;
  const float minDamage = leon.minDamage;
  for (int i = 0; i < 3; ++i) Enemy({0.5f + 0.1f * static_cast<float>(i), 0, 0});
  Kills(leon, 10);
  power->PlaySkill();
  // Long enough for the crowd bonus to arrive and far shorter than the power-up, so both are
  // running when he dies.
  Seconds(0.3);
  EXPECT_GT(leon.critChance, crit);
  Kill(leon);
  // The test lets no time pass after the death, so both bonuses must be undone by the death itself
  // and not by a later tick.
  EXPECT_FALSE(leon.isPowerUp);
  EXPECT_NEAR(leon.attackSpeed, interval, 1e-5);
  EXPECT_EQ(leon.critChance, crit);
  EXPECT_FLOAT_EQ(leon.minDamage, minDamage);
  EXPECT_EQ(leon.stack, 0);
  Seconds(0.15);
  EXPECT_TRUE(power->IsReady) << "ready again 0.1 s after the death";
}

TEST_F(LeonTest, TheCrowdBonusCountsTheUnitsNearAndReplacesItself) {
  Leon& leon = Place<Leon>(7, {1, 0, 1, 0});
  auto* crowd = SkillOf<LeonSkill2>(leon);
  Use<LocalData::LeonSkillData2>(*crowd, "ratio;ratio1;value;value1;region\n2.5;4;1;1.5;1.5\n");
  const int crit = leon.critChance;
  const float minDamage = leon.minDamage, maxDamage = leon.maxDamage;
  std::vector<BaseEnemy*> near;
  for (int i = 0; i < 3; ++i) near.push_back(&Enemy({0.5f + 0.1f * static_cast<float>(i), 0, 0}));
  Seconds(0.3);
  // The sums below hold only for exactly three units in the sensor, hence the hard stop here.
  ASSERT_EQ(crowd->myRange->list.size(), 3u);
  EXPECT_EQ(leon.critChance, crit + 7) << "the whole part of 3 x 2.5";
  EXPECT_FLOAT_EQ(leon.minDamage, minDamage + 3);
  EXPECT_FLOAT_EQ(leon.maxDamage, maxDamage + 3);
  Kill(*near[0]);
  // Switching the object off takes the dead enemy out of the sensor, which leaves two units to
  // count.
  near[0]->gameObject().SetActive(false);
  Seconds(0.3);
  // 2 x 2.5 = 5 replaces the earlier 7; a bonus added on top would give 12. critChanceBonus holds
  // the amount now in force.
  EXPECT_EQ(leon.critChance, crit + 5);
  EXPECT_FLOAT_EQ(leon.minDamage, minDamage + 2);
  EXPECT_FLOAT_EQ(crowd->critChanceBonus, 5);
}

TEST_F(LeonTest, TheSlashDirectionFollowsTheAngleOfTheCast) {
  Leon& leon = Place<Leon>(7, {1, 0, 0, 0});
  auto* slashes = SkillOf<LeonSkill0>(leon);
  struct Case {
    engine::Vec3 d;
    Bullet::DirectionType kind;
  };
  // Only the steepness counts, not the sign: (1, 0.2) lies about 11 degrees off the horizontal,
  // (1, 1) 45 degrees, and (-0.3, -1) about 73 degrees.
  for (const Case c : {Case{{-1, 0, 0}, Bullet::DirectionType::LEFTRIGHT}, Case{{1, 0.2f, 0}, Bullet::DirectionType::LEFTRIGHT},
                       Case{{1, 1, 0}, Bullet::DirectionType::OTHER}, Case{{0, 1, 0}, Bullet::DirectionType::UPDOWN},
                       Case{{-0.3f, -1, 0}, Bullet::DirectionType::UPDOWN}}) {
    SCOPED_TRACE(std::to_string(c.d.x) + "," + std::to_string(c.d.y));
    EXPECT_EQ(slashes->GetDiretionType(c.d), c.kind);
  }
}

TEST_F(LeonTest, FiveSlashesAcrossOneEnemyDealTheWholeValueAndSetItBurning) {
  Leon& leon = Place<Leon>(7, {1, 0, 0, 0});
  auto* slashes = SkillOf<LeonSkill0>(leon);
  Use<LocalData::LeonSkillData0>(*slashes,
                                 "cooldown;value;value1;ratio;region;region1;time;time1;range;value_per_time;damage_type\n"
                                 "18;60;90;0;0.8;1;2;3;2;0;3\n");  // a burn of no damage
  // One damage value leaves no roll, and armor 0 below lets the 60 arrive whole as five slashes of
  // 12.
  leon.minDamage = leon.maxDamage = 20;
  BaseEnemy& foe = Enemy({1.2f, 0, 0}, 0, 1000);
  foe.maxArmor = foe.armor = 0;
  // The cast goes along the x axis, with the enemy at 1.2 lying on the way to the aimed point at
  // 2.
  slashes->PlaySkill({2, 0, 0}, {});
  Seconds(1.5);
  EXPECT_NEAR(foe.health, 1000 - 60, 1.0f) << "five fifths of the value";
  const bool burning = std::any_of(foe.myEffects.begin(), foe.myEffects.end(),
                                   [](DynamicEffect* e) { return dynamic_cast<PoisonEffect*>(e) != nullptr; });
  EXPECT_TRUE(burning);
  EXPECT_FALSE(slashes->IsReady);
}

TEST_F(LeonTest, APowerUpWithoutTimeIsLoggedAndDrainsNothing) {
  Leon& leon = PoweredLeon("0");
  // The message is due once, when the table is loaded and before any cast.
  EXPECT_EQ(Logged("\"time\""), 1);
  Kills(leon, 10);
  SkillOf<LeonSkill3>(leon)->PlaySkill();
  Seconds(0.1);
  EXPECT_FALSE(leon.isPowerUp) << "it ends at once";
  // The stack going from 10 to 0 shows that the normal end ran, even with no time to drain over.
  EXPECT_EQ(leon.stack, 0);
}

}  // namespace
