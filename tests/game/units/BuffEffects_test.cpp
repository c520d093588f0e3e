/*
 * Checks that effects change a unit only while they are attached. Four stat effects share one
 * parameterised test, which takes a snapshot of the unit, applies the effect, checks the changed
 * values, removes it through the unit and compares with the snapshot. Bleeding, healing,
 * immortality and poison each get a test that drives them by attacks or by Advance and reads the
 * unit's health. Throughout, a template is registered under an id first, then an effect is fetched
 * by that id, given its data and started with Init.
 */
#include <functional>
#include <string>

#include "EffectFixture.h"
#include "game/units/effects/BuffEffects.h"

namespace {

using ET = DynamicEffect::EFFECT_TYPE;

struct Stats {
  float armor, resistance, minDamage, maxDamage, minRanged, maxRanged, attackSpeed;
  bool silent;
  // The values are given by position, in the order of the members. Two swapped floats would still
  // compile, so a new field has to be put at the same place in both lists.
  static Stats Of(const BaseUnit& u) {
    return {u.armor,           u.resistance,      u.minDamage,   u.maxDamage,
            u.minRangedDamage, u.maxRangedDamage, u.attackSpeed, u.isSilent()};
  }
  // Compares floats exactly, so an undo that comes back slightly off fails. Shares such as 0.5 and
  // 0.25 are held in binary without rounding.
  bool operator==(const Stats&) const = default;
};

struct GiveBackCase {
  const char* name;
  std::function<void(EffectFixture&, BaseUnit&)> apply;
  std::function<void(const BaseUnit&)> during;
};

// Makes Get and Template public, since the table's lambdas stand outside the class and call Get
// through a cast.
class BuffGiveBackTest : public EffectFixture, public ::testing::WithParamInterface<GiveBackCase> {
 public:
  using EffectFixture::Get;
  using EffectFixture::Template;
};

TEST_P(BuffGiveBackTest, ChangesWhileItLastsAndGivesEverythingBack) {
  Template<ArmorUpEffect>(30, ET::BUFF);
  Template<BerserkEffect>(26, ET::BUFF);
  Template<WeakenEffect>(31, ET::DEBUFF);
  Template<SilentEffect>(32, ET::SILENT);
  TestUnit& unit = MakeUnit(100, 20, 40);
  unit.maxDamage = unit.minDamage = 10;
  unit.maxRangedDamage = unit.minRangedDamage = 6;
  unit.maxAttackSpeed = unit.attackSpeed = 1;
  const Stats before = Stats::Of(unit);
  GetParam().apply(*this, unit);
  GetParam().during(unit);
  ASSERT_EQ(unit.myEffects.size(), 1u);
  unit.RemoveAllEffect();
  EXPECT_EQ(Stats::Of(unit), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BuffGiveBackTest,
    ::testing::Values(
        GiveBackCase{"ArmorUp",
                     [](EffectFixture& f, BaseUnit& u) {
                       // Flat additions: armor 20 + 10 = 30, resistance 40 + 15 = 55.
                       static_cast<BuffGiveBackTest&>(f).Get<ArmorUpEffect>(30).Init(&u, 5, 10, 15);
                     },
                     [](const BaseUnit& u) {
                       EXPECT_FLOAT_EQ(u.armor, 30);
                       EXPECT_FLOAT_EQ(u.resistance, 55);
                     }},
        GiveBackCase{"Berserk",
                     [](EffectFixture& f, BaseUnit& u) {
                       // Damage grows by half, 10 to 15 and 6 to 9, while armor and resistance
                       // lose half, 20 to 10 and 40 to 20.
                       static_cast<BuffGiveBackTest&>(f).Get<BerserkEffect>(26).Init(&u, 0.5f, 1, 0.5f, 5);
                     },
                     [](const BaseUnit& u) {
                       EXPECT_FLOAT_EQ(u.maxDamage, 15);
                       EXPECT_FLOAT_EQ(u.minRangedDamage, 9);
                       EXPECT_FLOAT_EQ(u.attackSpeed, 0.5f);
                       EXPECT_FLOAT_EQ(u.armor, 10);
                       EXPECT_FLOAT_EQ(u.resistance, 20);
                     }},
        GiveBackCase{"Weaken",
                     [](EffectFixture& f, BaseUnit& u) {
                       static_cast<BuffGiveBackTest&>(f).Get<WeakenEffect>(31).Init(&u, 0.25f, 5);
                     },
                     [](const BaseUnit& u) {
                       EXPECT_FLOAT_EQ(u.minDamage, 7.5f);
                       EXPECT_FLOAT_EQ(u.maxRangedDamage, 4.5f);
                     }},
        GiveBackCase{"Silent",
                     [](EffectFixture& f, BaseUnit& u) {
                       // Takes percentages where berserk takes fractions: 50 leaves 10 of 20
                       // armor, 25 leaves 30 of 40 resistance.
                       static_cast<BuffGiveBackTest&>(f).Get<SilentEffect>(32).Init(50, 25, 5, &u);
                     },
                     [](const BaseUnit& u) {
                       EXPECT_TRUE(u.isSilent());
                       EXPECT_FLOAT_EQ(u.armor, 10);
                       EXPECT_FLOAT_EQ(u.resistance, 30);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Three attacks cost 3 x 4 = 12 health; the fourth, after the removal, costs nothing.
TEST_F(EffectFixture, ABleedingUnitHurtsItselfOnEveryAttack) {
  Template<BleedEffect>(36, ET::BLEED);
  TestUnit& unit = MakeUnit(100);
  TestUnit& foe = MakeUnit(1000);
  auto& bleed = Get<BleedEffect>(36);
  bleed.SetData(10, {}, &unit, 1, 4);
  bleed.Init();
  unit.minDamage = unit.maxDamage = 1;
  unit.target = &foe;
  for (int i = 0; i < 3; ++i) unit.Attack();
  EXPECT_FLOAT_EQ(unit.health, 88);
  bleed.OnGetRemove();
  unit.Attack();
  EXPECT_FLOAT_EQ(unit.health, 88);
}

// The first 10 come at 1 s: still 75 at 0.5 s, 85 at 1.2 s. By 4.2 s three more ticks would make
// 115, which is held at 100.
TEST_F(EffectFixture, HealingStartsASecondLaterAndStopsAtTheMaximum) {
  Template<HealingEffect>(50, ET::EFFECT_BUFF);
  TestUnit& unit = MakeUnit(100);
  unit.health = 75;
  auto& heal = Get<HealingEffect>(50);
  heal.healPerSec = 10;
  heal.SetTarget(&unit);
  heal.Init();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(unit.health, 75);
  Advance(0.7f);
  EXPECT_FLOAT_EQ(unit.health, 85);
  Advance(3);
  EXPECT_FLOAT_EQ(unit.health, 100);
  heal.OnGetRemove();
  unit.health = 50;
  Advance(2);
  EXPECT_FLOAT_EQ(unit.health, 50);
}

TEST_F(EffectFixture, ImmortalityHoldsForItsLifeOnly) {
  Template<ImmortalEffect>(112, ET::BUFF, 0, false, 2);
  TestUnit& unit = MakeUnit(100);
  auto& shield = Get<ImmortalEffect>(112);
  shield.SetTarget(&unit);
  shield.Init();
  unit.EventGetAttacked(30, DamageType::DIRECT, AttackType::MELEE, nullptr, &unit);
  EXPECT_FLOAT_EQ(unit.health, 100);
  Advance(2.3f);
  EXPECT_FALSE(shield.IsAttached());
  unit.EventGetAttacked(30, DamageType::DIRECT, AttackType::MELEE, nullptr, &unit);
  EXPECT_FLOAT_EQ(unit.health, 70);
}

// Two ticks of 10 take 1000 to 980, and the rest of the 5 s shows that none follow once the timer
// has ended it.
TEST_F(EffectFixture, APoisonEndedByItsTimerTicksNoMoreInThePool) {
  Template<PoisonEffect>(21, ET::DOT, 0, false);
  TestUnit& unit = MakeUnit(1000);
  auto& poison = Get<PoisonEffect>(21);
  poison.SetData(1.5f, {}, &unit, 1, false, 10);
  poison.Init();
  Advance(5);
  EXPECT_FLOAT_EQ(unit.health, 980);
  EXPECT_EQ(pool->Parked(21), 1u);
}

}  // namespace
