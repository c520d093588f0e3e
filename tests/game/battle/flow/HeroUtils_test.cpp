/*
 * Checks the hero formulas as plain functions, with no battle or scene: tables of inputs run
 * through the experience curve, the level price, the respawn bonus and the clamps. Price and bonus
 * also depend on the VIP rules that ProfileHooks points to, so those tests set and clear that
 * pointer themselves. Most comparisons are exact, also for floats.
 */
#include "game/battle/flow/HeroUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/profile/ProfileHooks.h"

namespace {

// NaN compares false with every number, so each function has to settle on a result for it: the
// full price, 0.7 for the reduction percent and 0.05 for the attack speed.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A VIP table that takes a fixed amount or a ratio off the level price, and a respawn bonus.
class FakeVip final : public IVipRules {
 public:
  float off = 0;
  float ratio = 1;
  float respawn = 0;
  float GetVip(float) const override { return 0; }
  float GetVipPoint(float) const override { return 0; }
  // For a price of 100 at half the level the base is 50: a ratio of 0.9 makes it 45, and a fixed
  // 10 off makes it 40. Other buff types get the base back.
  float GetValueBonus(float base, VipBuffType type) const override {
    return type == VipBuffType::ReduceUpgradeHero ? base * ratio - off : base;
  }
  float GetRespawnTimeBonusFromVip() const override { return respawn; }
};

class HeroUtilsTest : public ::testing::Test {
 protected:
  // The hook may still point at the member vip, so it is cleared before that member goes.
  ~HeroUtilsTest() override { ProfileHooks::Clear(); }
  FakeVip vip;
};

TEST_F(HeroUtilsTest, ExperienceCurveIsTwiceLevelPlusOneToTheFourth) {
  // Level 4 gives 2 x 5^4 = 1250. Level 0 and below give 0, although the formula alone would give
  // 2 at level 0.
  const struct {
    int level;
    float exp;
  } curve[] = {{-4, 0},     {0, 0},     {1, 32},    {2, 162},    {3, 512},    {4, 1250},
               {5, 2592},   {6, 4802},  {7, 8192},  {8, 13122},  {9, 20000},  {10, 29282},
               {15, 131072}, {200, 2.0f * std::pow(201.0f, 4.0f)}};
  for (const auto& c : curve) EXPECT_EQ(HeroUtils::GetExpHeroUpLevel(c.level), c.exp) << c.level;
}

TEST_F(HeroUtilsTest, LevelPriceRoundsHalvesToEvenAfterTheVipBonus) {
  // The remaining part is held to 0..1, the VIP rules change the product, and rounding comes last.
  // A price too large for an int stops at the largest int.
  const struct {
    float price, remaining, vipOff, vipRatio;
    int expected;
  } cases[] = {
      {100, 1, 0, 1, 100},     // start of the level: the full price
      {100, 0, 0, 1, 0},       // the bar already full
      {5, 0.5f, 0, 1, 2},      // 2.5 goes to 2
      {7, 0.5f, 0, 1, 4},      // 3.5 goes to 4
      {100, 0.5f, 0, 0.9f, 45},
      {100, 0.5f, 10, 1, 40},  // a fixed VIP amount
      {10, 0.5f, 20, 1, 0},    // a VIP amount above the price: 0, never below
      {100, kNaN, 0, 1, 100},  // no number (a span of 0): the full price
      {100, 2, 0, 1, 100},     // kept to the level's fraction
      {100, -1, 0, 1, 0},
      {3e38f, 1, 0, 1, std::numeric_limits<int>::max()},
  };
  ProfileHooks::vip = &vip;
  for (const auto& c : cases) {
    vip.off = c.vipOff;
    vip.ratio = c.vipRatio;
    EXPECT_EQ(HeroUtils::GetHeroUpLevelPrice(c.price, c.remaining), c.expected) << c.price << " x " << c.remaining;
  }
  ProfileHooks::vip = nullptr;
  EXPECT_EQ(HeroUtils::GetHeroUpLevelPrice(5, 0.5f), 2) << "no VIP rules: the base unchanged";
}

TEST_F(HeroUtilsTest, RespawnBonusComesFromTheVipRules) {
  // Without VIP rules the bonus is 0.
  EXPECT_EQ(HeroUtils::GetRespawnTimeBonusFromVip(), 0);
  vip.respawn = 1.5f;
  ProfileHooks::vip = &vip;
  EXPECT_EQ(HeroUtils::GetRespawnTimeBonusFromVip(), 1.5f);
}

TEST_F(HeroUtilsTest, BoundsKeepValuesSane) {
  const struct {
    const char* name;
    float (*clamp)(float);
    float in, out;
  } cases[] = {
      {"respawn", HeroUtils::ClampRespawnTime, 0.2f, 1},
      {"respawn kept", HeroUtils::ClampRespawnTime, 3, 3},
      {"cooldown", HeroUtils::ClampSkillCooldownTime, -1, 1},
      {"reduction percent", HeroUtils::ClampSkillCooldownReductionPercent, 0.9f, 0.7f},
      {"reduction percent kept", HeroUtils::ClampSkillCooldownReductionPercent, 0.3f, 0.3f},
      {"reduction percent no number", HeroUtils::ClampSkillCooldownReductionPercent, kNaN, 0.7f},
      {"reduce", HeroUtils::ClampSkillCooldownReduction, 0.1f, 0.2f},
      {"attack speed", HeroUtils::ClampAttackSpeed, 0.01f, 0.05f},
      {"attack speed kept", HeroUtils::ClampAttackSpeed, 1.2f, 1.2f},
      {"attack speed no number", HeroUtils::ClampAttackSpeed, kNaN, 0.05f},
      {"move speed", HeroUtils::ClampMovespeed, -3, 0.1f},
      {"move speed kept", HeroUtils::ClampMovespeed, 2, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(c.clamp(c.in), c.out) << c.name;
  // Health is capped by its second argument, not by a fixed bound, so it does not fit the table
  // above.
  EXPECT_EQ(HeroUtils::ClampHealth(150, 100), 100);
  EXPECT_EQ(HeroUtils::ClampHealth(50, 100), 50);
}

}  // namespace
