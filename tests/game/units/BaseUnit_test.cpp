/*
 * Checks how a unit turns a hit into lost health, in which order the events of an attack reach
 * their listeners, and what a new life resets. A table runs the damage rule by itself through
 * EventTakeDamage; later tests enter higher up, through EventGetAttacked, EventAttack or Attack,
 * so that the attacker's events, crits and kill texts take part. Hits and texts meant for the
 * screen are read from the fixture's shown record. Where randomness matters, the tests fix the
 * seed, use chances of 0 and 100 or set the minimum damage equal to the maximum.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "game/foundation/RandomUtils.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One row of the damage table. A negative damage is a heal, and such a row starts from 50 health
// instead of 100.
struct DamageCase {
  const char* name;
  DamageType type;
  float armor, resistance, ignore;
  bool immortal;
  float damage;
  float expectedHealth;  // from 100 of 100
  bool expectedDead;
};

class DamageRuleTest : public UnitFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageRuleTest, TakesWhatTheRuleGives) {
  const DamageCase& c = GetParam();
  TestUnit& unit = MakeUnit(100, c.armor, c.resistance);
  // Must come before the hit, since the share is used up by it.
  unit.SetIgnoreResistance(c.ignore);
  unit.SetImportal(c.immortal);
  if (c.damage < 0) unit.health = 50;  // room for a heal
  unit.EventTakeDamage(c.damage, c.type, AttackType::RANGED, nullptr, &unit);
  EXPECT_FLOAT_EQ(unit.health, c.expectedHealth);
  // A NaN health would compare false with every number, so a unit holding one could not be judged
  // alive or dead by its health.
  EXPECT_FALSE(std::isnan(unit.health));
  EXPECT_EQ(unit.isDead, c.expectedDead);
}

// The expected values follow damage * 100 / (100 + defence). Armor 100 turns 40 into 20 and leaves
// 80; resistance 100 half ignored counts as 50, so 30 becomes 20. Defence is floored at -99: there
// 0.5 becomes 50, while -100 would divide by zero and anything lower would turn a hit into a heal.
// The ignored share is held between 0 and 1. Immortality stops hits but not heals, and a damage
// that is not finite leaves the health alone.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageRuleTest,
    ::testing::Values(
        DamageCase{"PhysicsNoArmor", DamageType::PHYSICS, 0, 50, 0, false, 40, 60, false},
        DamageCase{"PhysicsArmor100Halves", DamageType::PHYSICS, 100, 0, 0, false, 40, 80, false},
        DamageCase{"MagicResistance100Halves", DamageType::MAGIC, 100, 100, 0, false, 40, 80, false},
        DamageCase{"MagicIgnoresArmor", DamageType::MAGIC, 300, 0, 0, false, 40, 60, false},
        DamageCase{"DirectIgnoresBoth", DamageType::DIRECT, 100, 100, 0, false, 40, 60, false},
        DamageCase{"IgnoreResistanceWhole", DamageType::DIRECT_IGNORE_RESISTANCE, 0, 100, 1, false, 40, 60, false},
        DamageCase{"IgnoreResistanceHalf", DamageType::DIRECT_IGNORE_RESISTANCE, 0, 100, 0.5f, false, 30, 80, false},
        DamageCase{"IgnoreAboveOneCountsAsOne", DamageType::DIRECT_IGNORE_RESISTANCE, 0, 100, 7, false, 40, 60, false},
        DamageCase{"IgnoreBelowZeroCountsAsZero", DamageType::DIRECT_IGNORE_RESISTANCE, 0, 100, -3, false, 40, 80,
                   false},
        DamageCase{"ImmortalIgnoresAHit", DamageType::DIRECT, 0, 0, 0, true, 10, 100, false},
        DamageCase{"ImmortalIgnoresZero", DamageType::DIRECT, 0, 0, 0, true, 0, 100, false},
        DamageCase{"ImmortalIsHealed", DamageType::DIRECT, 0, 0, 0, true, -10, 60, false},
        DamageCase{"HealStopsAtMaximum", DamageType::DIRECT, 0, 0, 0, false, -80, 100, false},
        DamageCase{"ExactlyZeroKills", DamageType::DIRECT, 0, 0, 0, false, 100, 0, true},
        DamageCase{"OverkillStopsAtZero", DamageType::DIRECT, 0, 0, 0, false, 500, 0, true},
        DamageCase{"ArmourMinus100CountsAsMinus99", DamageType::PHYSICS, -100, 0, 0, false, 0.5f, 50, false},
        DamageCase{"ArmourBelowMinus99NeverHeals", DamageType::PHYSICS, -400, 0, 0, false, 0.5f, 50, false},
        DamageCase{"ResistanceMinus100ZeroDamage", DamageType::MAGIC, 0, -100, 0, false, 0, 100, false},
        DamageCase{"ResistanceBelowMinus99", DamageType::DIRECT_IGNORE_RESISTANCE, 0, -250, 0, false, 0.5f, 50,
                   false},
        DamageCase{"NaNChangesNothing", DamageType::DIRECT, 0, 0, 0, false, kNaN, 100, false},
        DamageCase{"InfinityChangesNothing", DamageType::PHYSICS, 0, 0, 0, false, kInf, 100, false},
        DamageCase{"MinusInfinityHealsNothing", DamageType::DIRECT, 0, 0, 0, false, -kInf, 50, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first hit ignores all of the resistance and takes the full 100; it also resets the share to
// 0, so the second is halved to 50 and leaves 850.
TEST_F(UnitFixture, IgnoringResistanceLastsOneHit) {
  TestUnit& unit = MakeUnit(1000, 0, 100);
  unit.SetIgnoreResistance(1);
  unit.EventTakeDamage(100, DamageType::DIRECT_IGNORE_RESISTANCE, AttackType::RANGED, nullptr, &unit);
  EXPECT_FLOAT_EQ(unit.health, 900);
  EXPECT_FLOAT_EQ(unit.ignoreResistance(), 0);
  unit.EventTakeDamage(100, DamageType::DIRECT_IGNORE_RESISTANCE, AttackType::RANGED, nullptr, &unit);
  EXPECT_FLOAT_EQ(unit.health, 850);
}

TEST_F(UnitFixture, AQueryChangesNothingButShowsThePhysicalMeleeSplash) {
  TestUnit& unit = MakeUnit(100, 100, 0);
  unit.SetIgnoreResistance(0.5f);
  // Armor 100 halves 40 to 20. Of the three queries here only this physical melee one may add to
  // shown.hits, which is why the count at the end is 1.
  EXPECT_FLOAT_EQ(unit.GetDealDamage(40, DamageType::PHYSICS, AttackType::MELEE), 20);
  EXPECT_FLOAT_EQ(unit.GetDealDamage(40, DamageType::PHYSICS, AttackType::RANGED), 20);
  // Resistance is 0, so the full 40 is expected whatever the share; the point is that the 0.5 set
  // above is still there afterwards, while a real hit would have used it up.
  EXPECT_FLOAT_EQ(unit.GetDealDamage(40, DamageType::DIRECT_IGNORE_RESISTANCE, AttackType::RANGED), 40);
  EXPECT_FLOAT_EQ(unit.health, 100);
  EXPECT_FLOAT_EQ(unit.ignoreResistance(), 0.5f);
  EXPECT_EQ(shown.hits.size(), 1u);
}

// Records every event of an attacker and its victim in the order they fire.
struct ChainLog {
  std::vector<std::string> order;
  // Subscribes to the seven events of one unit. The stored listeners keep a pointer to this log,
  // so it must stay alive for as long as the unit can fire; the texts are copied into them. Adding
  // who to the method name keeps the entries of two units apart.
  void Listen(BaseUnit& unit, const std::string& who) {
    auto add = [&](CombatEvent& e, const std::string& what) {
      e.Add(CombatEvent::Listener(&unit, MethodId::Named(who + what),
                                  [this, who, what](float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
                                    order.push_back(who + "." + what);
                                  }));
    };
    add(unit.OnAttack, "OnAttack");
    add(unit.OnCrit, "OnCrit");
    add(unit.OnGetAttacked, "OnGetAttacked");
    add(unit.OnTakeDamage, "OnTakeDamage");
    add(unit.OnDealDamage, "OnDealDamage");
    add(unit.OnGetKilled, "OnGetKilled");
    add(unit.OnKill, "OnKill");
  }
};

TEST_F(UnitFixture, AKillingCritMeleeHitRunsTheChainInOrder) {
  TestUnit& enemy = MakeUnit();
  TestUnit& soldier = MakeUnit(30);
  // An equal minimum and maximum fix the roll at 20. The certain crit adds 50 percent, giving 30,
  // which is exactly the soldier's health and so just enough to kill.
  enemy.minDamage = enemy.maxDamage = 20;
  enemy.critChance = 100;
  enemy.critDamage = 50;
  enemy.target = &soldier;
  ChainLog log;
  log.Listen(enemy, "E");
  log.Listen(soldier, "S");
  enemy.Attack();
  // Each unit's own handler runs first on each event, so the further
  // subscribers hear of a step only once everything it started has run.
  const std::vector<std::string> expected{"E.OnCrit",       "E.OnDealDamage",  "E.OnKill",  "S.OnGetKilled",
                                          "S.OnTakeDamage", "S.OnGetAttacked", "E.OnAttack"};
  EXPECT_EQ(log.order, expected);
  EXPECT_TRUE(soldier.isDead);
  ASSERT_FALSE(shown.texts.empty());
  EXPECT_EQ(shown.texts.front().type, TEXT_TYPE::CRIT);
}

// Three entries come from four hits. Armor 100 halves the first 40 to 20; the immortal soldier
// still causes an event, but with 0; the blow of 400 counts only for the 10 health that was left.
// The last hit reaches a dead unit and causes no event at all, rather than another 0.
TEST_F(UnitFixture, TheDealtDamageIsTheHealthLostAndZeroWhenIgnored) {
  TestUnit& enemy = MakeUnit();
  TestUnit& soldier = MakeUnit(100, 100);
  std::vector<float> dealt;
  enemy.OnDealDamage.Add(CombatEvent::Listener(&enemy, MethodId::Named("dealt"),
                                               [&](float d, DamageType, AttackType, BaseUnit*, BaseUnit*) {
                                                 dealt.push_back(d);
                                               }));
  soldier.EventGetAttacked(40, DamageType::PHYSICS, AttackType::RANGED, &enemy, &soldier);
  soldier.SetImportal(true);
  soldier.EventGetAttacked(40, DamageType::PHYSICS, AttackType::RANGED, &enemy, &soldier);
  soldier.SetImportal(false);
  soldier.health = 10;
  soldier.EventGetAttacked(400, DamageType::DIRECT, AttackType::RANGED, &enemy, &soldier);
  soldier.EventGetAttacked(400, DamageType::DIRECT, AttackType::RANGED, &enemy, &soldier);  // dead: dropped
  EXPECT_EQ(dealt, (std::vector<float>{20, 0, 10}));
}

// Tests both ends of the roll, where a wrong comparison would let 0 crit now and then or make 100
// miss. A crit of 25 percent lifts 8 to 10, so 200 hits take 1600 without crits and 2000 with
// them.
TEST_F(UnitFixture, CritChanceZeroNeverCritsAndHundredAlwaysDoes) {
  RandomUtils::Seed(7);
  for (int chance : {0, 100}) {
    TestUnit& shooter = MakeUnit();
    // Enough health to outlive all 200 hits; a dead victim would drop the rest and spoil the sums.
    TestUnit& victim = MakeUnit(1e5f);
    shooter.critChance = chance;
    shooter.critDamage = 25;
    int crits = 0;
    shooter.OnCrit.Add(CombatEvent::Listener(&shooter, MethodId::Named("crit"),
                                             [&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++crits; }));
    for (int i = 0; i < 200; ++i)
      shooter.EventAttack(8, DamageType::DIRECT, AttackType::RANGED, &shooter, &victim);
    EXPECT_EQ(crits, chance == 0 ? 0 : 200) << chance;
    EXPECT_FLOAT_EQ(victim.maxHealth - victim.health, chance == 0 ? 1600 : 2000) << chance;
  }
}

// For a ranged kill the damage type picks the text; for a melee kill it is MELEE even with magic
// damage. Ticks and area hits show none, so their text column is not used.
TEST_F(UnitFixture, KillTextsFollowTheHitKind) {
  struct Case {
    AttackType attack;
    DamageType type;
    bool shows;
    TEXT_TYPE text;
  };
  const Case cases[] = {
      {AttackType::RANGED, DamageType::PHYSICS, true, TEXT_TYPE::BOW},
      {AttackType::RANGED, DamageType::MAGIC, true, TEXT_TYPE::MAGIC},
      {AttackType::RANGED, DamageType::DIRECT, true, TEXT_TYPE::MELEE},
      {AttackType::MELEE, DamageType::MAGIC, true, TEXT_TYPE::MELEE},
      {AttackType::DAMAGE_OVER_TIME, DamageType::DIRECT, false, TEXT_TYPE::MELEE},
      {AttackType::AOE, DamageType::PHYSICS, false, TEXT_TYPE::MELEE},
  };
  RandomUtils::Seed(3);
  for (const Case& c : cases) {
    int shownTexts = 0;
    // At about even odds, 60 kills without a single text are practically impossible, so one
    // sighting is enough to tell the two groups apart.
    for (int i = 0; i < 60; ++i) {
      // Needs a new unit each time, because a dead one ignores further hits.
      TestUnit& victim = MakeUnit(1);
      shown.texts.clear();
      victim.EventGetAttacked(5, c.type, c.attack, nullptr, &victim);
      ASSERT_TRUE(victim.isDead);
      for (const auto& t : shown.texts) {
        EXPECT_EQ(t.type, c.text);
        ++shownTexts;
      }
    }
    // About half the kills show one; never one for ticks and areas.
    if (c.shows)
      EXPECT_GT(shownTexts, 0);
    else
      EXPECT_EQ(shownTexts, 0);
  }
}

TEST_F(UnitFixture, InitStartsANewLifeFromTheBaseValues) {
  struct StunWatch : engine::ComponentT<StunWatch, BaseUnit> {
    int expired = 0;
    void OnStunExpired() override { ++expired; }
  };
  StunWatch& unit = engine().CreateObject("u").AddComponent<StunWatch>();
  unit.maxHealth = 80;
  unit.maxArmor = 5;
  unit.maxCritChance = 12;
  unit.MaxLifeSteal = 3;
  // The lines from here to Init spoil the state on purpose, so that each check below can fail if
  // Init forgets to reset something.
  unit.EventTakeDamage(5, DamageType::DIRECT, AttackType::MELEE, nullptr, &unit);  // health 0: dies
  unit.SetStun(true);
  unit.SetSilent(true);
  unit.SetImportal(true);
  unit.SetIgnoreResistance(1);
  unit.enemyInSight.push_back(&unit);
  unit.Init();
  EXPECT_FLOAT_EQ(unit.health, 80);
  EXPECT_FLOAT_EQ(unit.armor, 5);
  EXPECT_EQ(unit.critChance, 12);
  EXPECT_FLOAT_EQ(unit.lifeSteal, 3);
  EXPECT_FALSE(unit.isDead || unit.isStun() || unit.isSilent() || unit.isImportal());
  EXPECT_TRUE(unit.canAttack);
  EXPECT_TRUE(unit.enemyInSight.empty());
  EXPECT_FLOAT_EQ(unit.ignoreResistance(), 0);
  // Init ends the open stun through the usual hook, and just once, so a subclass that cleans up
  // there is not skipped when its unit is reused.
  EXPECT_EQ(unit.expired, 1);
}

TEST_F(UnitFixture, ASubclassHandlerReplacesTheChainStepAndAnAttackWithoutTargetDoesNothing) {
  struct Shielded : engine::ComponentT<Shielded, BaseUnit> {
    // Replaces the step by overriding it, without subscribing anything, and passes the halved
    // damage on to the base, which does the actual work.
    void TakeDamage(float d, DamageType t, AttackType a, BaseUnit* by, BaseUnit* to) override {
      BaseUnit::TakeDamage(d / 2, t, a, by, to);
    }
  };
  Shielded& unit = engine().CreateObject("u").AddComponent<Shielded>();
  unit.maxHealth = 100;
  unit.Init();
  TestUnit& enemy = MakeUnit();
  enemy.minDamage = enemy.maxDamage = 30;
  enemy.Attack();  // no target
  enemy.target = &unit;
  // 30 is halved to 15, leaving 85. That result also shows that the earlier attack without a
  // target took nothing.
  enemy.Attack();
  EXPECT_FLOAT_EQ(unit.health, 85);
}

}  // namespace
