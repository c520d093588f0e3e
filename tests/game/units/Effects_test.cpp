/*
 * Checks the effect pool, the rule by which present effects admit or refuse a newcomer, and what
 * stuns, poisons, stat changes, slows and marks do to their bearer and give back. A test registers
 * a template under an id, takes an instance from the pool, gives it its target and data, and then
 * calls Init, which attaches it. That order matters: the pool has nothing to build from before the
 * registration, and Init works on the data set before it. Advance then plays frames until lives
 * run out, or the test ends an effect directly, and the bearer's values and its myEffects list are
 * compared.
 */
#include <vector>

#include "EffectFixture.h"

namespace {

using ET = DynamicEffect::EFFECT_TYPE;

// Two instances go back in the order a, b and must come out in that order.
TEST_F(EffectFixture, ThePoolIsFirstInFirstOutKeepsSingletonsAndQueuesADoubleReturnOnce) {
  Template<TestEffect>(3);
  BaseEffect* a = pool->GetEffect(3);
  BaseEffect* b = pool->GetEffect(3);
  ASSERT_TRUE(a && b && a != b);
  pool->PushEffect(a);
  // A second return of the same object must not queue it again: two are parked, not three.
  // Otherwise two callers could later be handed one object.
  pool->PushEffect(a);
  pool->PushEffect(b);
  EXPECT_EQ(pool->Parked(3), 2u);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(pool->GetEffect(3), a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(pool->GetEffect(3), b);

  // Registered by hand because the Template helper has no argument for isSingleton.
  engine().templates().Register(PrefabPathUtils::Effect(2), [](engine::Engine&, engine::GameObject& root) {
    TestEffect& e = root.AddComponent<TestEffect>();
    e.id = 2;
    e.isSingleton = true;
  });
  BaseEffect* ring = pool->GetEffect(2);
  pool->PushEffect(ring);
  EXPECT_EQ(pool->GetEffect(2), ring);
  // A singleton stays in its queue even while it is handed out, so the count is still 1 after the
  // GetEffect above.
  EXPECT_EQ(pool->Parked(2), 1u);
}

TEST_F(EffectFixture, BadTemplatesNeverIndexAQueue) {
  // The template claims id 77 but is stored under the path of 9.
  Template<TestEffect>(9, ET::DEBUFF, 0, false, 0, /*templateId=*/77);
  BaseEffect* wrong = pool->GetEffect(9);
  ASSERT_NE(wrong, nullptr);
  EXPECT_EQ(wrong->id, 9);  // the path decides
  pool->PushEffect(wrong);
  EXPECT_EQ(pool->Parked(9), 1u);
  EXPECT_EQ(pool->Parked(77), 0u);
  EXPECT_EQ(pool->GetEffect(-4), nullptr);
  EXPECT_EQ(pool->GetEffect(11), nullptr);  // no template
  // Asked twice, so that the first failed load is shown to leave nothing behind that a second
  // request would return.
  EXPECT_EQ(pool->GetEffect(11), nullptr);
}

// One row of the arrival table: what the unit carries, who comes next, and the ids left on it in
// order.
struct Arrival {
  const char* name;
  struct Present {
    int id;
    ET type;
    int priority;
    bool stackable;
  };
  std::vector<Present> present;  // in arrival order
  Present newcomer;
  std::vector<int> keptIds;  // what the unit carries afterwards, in order
};

class ArrivalRuleTest : public EffectFixture, public ::testing::WithParamInterface<Arrival> {};

TEST_P(ArrivalRuleTest, PresentEffectsJudgeTheNewcomer) {
  const Arrival& c = GetParam();
  TestUnit& unit = MakeUnit();
  // Type, priority and stackability are written on the instance before Init, since Init is where
  // the present effects judge it. The same steps serve the present effects and the newcomer.
  auto make = [&](const Arrival::Present& p) -> DynamicEffect& {
    auto& e = Get<TestEffect>(p.id);
    e.myType = p.type;
    e.priority = p.priority;
    e.isStackable = p.stackable;
    e.SetTarget(&unit);
    e.Init();
    return e;
  };
  for (int id = 0; id < 6; ++id) Template<TestEffect>(id);
  for (const auto& p : c.present) make(p);
  make(c.newcomer);
  std::vector<int> ids;
  for (DynamicEffect* e : unit.myEffects) ids.push_back(e->id);
  EXPECT_EQ(ids, c.keptIds);
}

// Each present effect is asked in turn. Another type does not matter, and a stackable one lets
// other ids in; otherwise the priorities decide and a tie goes to the newcomer. In
// RemovedThenRefused the newcomer has id 1 and priority 3: it first throws off the present id 1
// with priority 1, then is refused by id 2 with priority 5. The unit ends with {2}, so a refusal
// does not bring back what was already removed.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrivalRuleTest,
    ::testing::Values(
        Arrival{"EmptyUnitTakesIt", {}, {1, ET::STUN, 0, false}, {1}},
        Arrival{"OtherTypeCoexists", {{1, ET::STUN, 9, false}}, {2, ET::SLOW, 0, false}, {1, 2}},
        Arrival{"TieGoesToTheNewcomer", {{1, ET::STUN, 3, false}}, {2, ET::STUN, 3, false}, {2}},
        Arrival{"HigherNewcomerReplaces", {{1, ET::STUN, 3, false}}, {2, ET::STUN, 4, false}, {2}},
        Arrival{"LowerNewcomerRefused", {{1, ET::STUN, 3, false}}, {2, ET::STUN, 2, false}, {1}},
        Arrival{"StackableLetsOtherIdsIn", {{1, ET::DOT, 5, true}}, {2, ET::DOT, 0, false}, {1, 2}},
        Arrival{"StackableSameIdUsesPriority", {{1, ET::DOT, 5, true}}, {1, ET::DOT, 0, false}, {1}},
        Arrival{"RemovedThenRefused",
                {{1, ET::DEBUFF, 1, true}, {2, ET::DEBUFF, 5, false}},
                {1, ET::DEBUFF, 3, false},
                {2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The stun's 4 s become 2 on a boss, so it is gone at 2.3 s. The buff keeps its 4 s and is gone at
// 4.3 s, while a life of 0 does not run out.
TEST_F(EffectFixture, BossesHalveAllButBuffsAndZeroLivesUntilRemoved) {
  Template<TestEffect>(1, ET::STUN, 0, true, 4);
  Template<TestEffect>(2, ET::BUFF, 0, true, 4);
  Template<TestEffect>(3, ET::SLOW, 0, true, 0);
  TestUnit& boss = MakeUnit();
  boss.myType = {UnitType::GROUND, UnitType::BOSS};
  DynamicEffect& stun = Attach(1, boss);
  DynamicEffect& buff = Attach(2, boss);
  DynamicEffect& forever = Attach(3, boss);
  Advance(2.3f);
  EXPECT_FALSE(stun.IsAttached());
  EXPECT_TRUE(buff.IsAttached());
  Advance(2.0f);
  EXPECT_FALSE(buff.IsAttached());
  EXPECT_TRUE(forever.IsAttached());
}

TEST_F(EffectFixture, DeathAndDeactivationRemoveEveryEffectWithItsNotice) {
  // Stackable, so that effects of one type can sit together and the count of notices is not
  // changed by one replacing another.
  for (int id = 1; id <= 3; ++id) Template<TestEffect>(id, ET::DEBUFF, 0, true);
  TestUnit& unit = MakeUnit();
  int removed = 0;
  unit.OnEffectRemoved.Add(EffectEvent2::Listener(&unit, MethodId::Named("removed"),
                                                  [&](BaseUnit*, DynamicEffect*) { ++removed; }));
  Attach(1, unit);
  Attach(2, unit);
  unit.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &unit);
  // No frame has passed since the blow: death clears the list within the same call.
  EXPECT_TRUE(unit.myEffects.empty());
  EXPECT_EQ(removed, 2);
  unit.Init();
  Attach(3, unit);
  Advance(0.2f);  // registered with the update loop
  unit.gameObject().SetActive(false);
  Advance(0.2f);
  EXPECT_TRUE(unit.myEffects.empty());
  // The third notice also shows that the listener outlived the unit's death and its new Init.
  EXPECT_EQ(removed, 3);
}

TEST_F(EffectFixture, AnEffectForgetsABearerInItsNextLife) {
  Template<TestEffect>(1, ET::DEBUFF, 0, true);
  TestUnit& unit = MakeUnit();
  DynamicEffect& e = Attach(1, unit);
  Advance(0.2f);
  // The object stays active and keeps its address; just its life changes. The effect has to notice
  // that by itself, or a reused unit would inherit effects from its former life.
  unit.gameObject().BeginNewLife();
  Advance(0.2f);
  EXPECT_FALSE(e.IsAttached());
  EXPECT_TRUE(unit.myEffects.empty());
}

TEST_F(EffectFixture, RemoveOperationsPickByKindAndBuff) {
  Template<TestEffect>(1, ET::STUN, 0, true);
  Template<TestEffect>(2, ET::EFFECT_BUFF, 0, true);
  Template<TestEffect>(3, ET::SLOW, 0, true);
  TestUnit& unit = MakeUnit();
  Attach(1, unit);
  Attach(2, unit);
  Attach(3, unit);
  // Takes off the stun but spares the effect with id 3 and the EFFECT_BUFF one. The slow must
  // still be there, as removing it next brings the count from 2 to 1.
  unit.RemoveAllEffectDebuff(3);
  ASSERT_EQ(unit.myEffects.size(), 2u);
  unit.RemoveEffect(ET::SLOW);
  ASSERT_EQ(unit.myEffects.size(), 1u);
  EXPECT_TRUE(unit.CheckIsEffectBuff(unit.myEffects[0]));
  unit.RemoveAllEffect();
  EXPECT_TRUE(unit.myEffects.empty());
}

TEST_F(EffectFixture, ArmourCutsFoldIntoOneUpToTheirMostStacksEvenWhenNotStackable) {
  // Each pass has an id of its own: a pool queue hands back the objects of an earlier pass.
  for (auto [id, stackable] : {std::pair{51, true}, std::pair{52, false}}) {
    Template<ArmorReduceEffect>(id, ET::DEBUFF, 0, stackable, 5);
    TestUnit& unit = MakeUnit(100, 20, 10);
    // Five cuts of 2 with at most 3 stacks take 6 in all: armour 20 becomes 14 and resistance 10
    // becomes 4. The list still holds one effect, and removing it returns the whole 6.
    for (int i = 0; i < 5; ++i) {
      auto& cut = Get<ArmorReduceEffect>(id);
      ASSERT_EQ(cut.isStackable, stackable);
      cut.Init(&unit, 2, 3);
    }
    EXPECT_EQ(unit.myEffects.size(), 1u) << stackable;
    EXPECT_FLOAT_EQ(unit.armor, 14) << stackable;
    EXPECT_FLOAT_EQ(unit.resistance, 4) << stackable;
    unit.RemoveAllEffect();
    EXPECT_FLOAT_EQ(unit.armor, 20);
    EXPECT_FLOAT_EQ(unit.resistance, 10);
  }
}

TEST_F(EffectFixture, AStunHoldsForItsLifeAndLiftsOnce) {
  Template<StunEffect>(12, ET::STUN, 0, false, 2);
  TestUnit& unit = MakeUnit();
  StunEffect& stun = Get<StunEffect>(12);
  stun.SetStunData(2, {}, false, &unit, 1);
  stun.Init();
  EXPECT_TRUE(unit.isStun());
  Advance(2.3f);
  EXPECT_FALSE(unit.isStun());
  unit.SetStun(true);  // another stun's doing
  // The stun state is shared by everything that stuns the unit, so an effect that has already
  // ended must not clear it a second time.
  stun.OnGetRemove();  // already gone: changes nothing
  EXPECT_TRUE(unit.isStun());
}

TEST_F(EffectFixture, PoisonTicksOncePerSecondAndBurnsAShareOfMaximumHealth) {
  Template<PoisonEffect>(21, ET::DOT, 0, false);
  TestUnit& unit = MakeUnit(1000);
  PoisonEffect& poison = Get<PoisonEffect>(21);
  // Ten damage a second for 2.5 s. The first tick falls at the start, the others at 1 s and 2 s,
  // so 1000 drops to 990 and ends at 970.
  poison.SetData(2.5f, {}, &unit, 1, false, 10);
  poison.Init();
  Advance(0.15f);
  EXPECT_FLOAT_EQ(unit.health, 990);
  Advance(5);
  EXPECT_FLOAT_EQ(unit.health, 970);

  TestUnit& boss = MakeUnit(400);
  boss.myType = {UnitType::BOSS};
  PoisonEffect& burn = Get<PoisonEffect>(21);
  // With the share flag set, 0.05 means 5 % of the maximum health of 400. The boss halves the life
  // of 2.5 s to 1.25 s, which leaves the ticks at 0 s and 1 s.
  burn.SetData(2.5f, {}, &boss, 1, true, 0.05f);
  burn.Init();
  Advance(5);
  EXPECT_FLOAT_EQ(boss.health, 360);  // 20 a tick, two ticks in 1.25 s
}

// percent tells whether amount is a share of the stat or a flat figure, and increase gives the
// direction.
struct StatCase {
  const char* name;
  StatType stat;
  float amount;
  bool percent, increase;
};

class StatGiveBackTest : public EffectFixture, public ::testing::WithParamInterface<StatCase> {};

TEST_P(StatGiveBackTest, GivesBackExactlyWhatItChanged) {
  const StatCase& c = GetParam();
  Template<AffectStatEffect>(113);
  TestUnit& unit = MakeUnit(100, 10, 10);
  // Current and maximum values are written together, because Init is not called again to copy one
  // to the other.
  unit.maxMoveSpeed = unit.moveSpeed = 1;
  unit.maxAttackSpeed = unit.attackSpeed = 1;
  unit.minDamage = 4;
  unit.maxDamage = 8;
  unit.critChance = 10;
  unit.critDamage = 50;
  unit.lifeSteal = 0.1f;
  // A copy of the values before the change, to compare every stat and not just the one the row
  // touches.
  const TestUnit before = unit;
  auto& e = Get<AffectStatEffect>(113);
  e.SetAffectData(c.amount, c.percent, nullptr, &unit, ET::DEBUFF, c.stat, c.increase, 3);
  e.Init();
  Advance(3.3f);
  EXPECT_FALSE(e.IsAttached());
  EXPECT_FLOAT_EQ(unit.health, before.health);
  EXPECT_FLOAT_EQ(unit.moveSpeed, before.moveSpeed);
  EXPECT_FLOAT_EQ(unit.attackSpeed, before.attackSpeed);
  EXPECT_FLOAT_EQ(unit.armor, before.armor);
  EXPECT_FLOAT_EQ(unit.resistance, before.resistance);
  EXPECT_FLOAT_EQ(unit.minDamage, before.minDamage);
  EXPECT_FLOAT_EQ(unit.maxDamage, before.maxDamage);
  EXPECT_EQ(unit.critChance, before.critChance);
  EXPECT_FLOAT_EQ(unit.critDamage, before.critDamage);
  EXPECT_FLOAT_EQ(unit.lifeSteal, before.lifeSteal);
}

// The clamped rows matter most: an effect must return what it really took, not what it was asked
// to take. A cut of 500 on 100 health stops at 1, so 99 comes back; returning 500 would overshoot.
// The full damage cut leaves 0, from which no scaling could recover 4 and 8, so the amount has to
// be remembered.
INSTANTIATE_TEST_SUITE_P(Table, StatGiveBackTest,
                         ::testing::Values(StatCase{"HealthDown", StatType::HEALTH, 30, false, false},
                                           StatCase{"HealthDownPastZeroStopsAtOne", StatType::HEALTH, 500, false,
                                                    false},
                                           StatCase{"MoveSpeedClamped", StatType::MOVE_SPEED, 5, false, false},
                                           StatCase{"AttackSpeedPercent", StatType::ATTACK_SPEED, 0.25f, true, true},
                                           StatCase{"AttackSpeedClamped", StatType::ATTACK_SPEED, 3, false, true},
                                           StatCase{"ArmorPercent", StatType::ARMOR, 0.5f, true, false},
                                           StatCase{"Resistance", StatType::RESISTANCE, 7, false, true},
                                           StatCase{"DamageCutToZeroComesBack", StatType::DAMAGE, 1, true, false},
                                           StatCase{"CritRate", StatType::CRIT_RATE, 0.156f, false, true},
                                           StatCase{"CritDamage", StatType::CRIT_DAMAGE, 0.5f, true, true},
                                           StatCase{"LifeSteal", StatType::LIFE_STEAL, 0.05f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectFixture, AHealthCutNeverKillsAndAHealthBuffEndingLeavesTheLivingAtOne) {
  Template<AffectStatEffect>(113);
  TestUnit& unit = MakeUnit(100);
  auto& cut = Get<AffectStatEffect>(113);
  cut.SetAffectData(500, false, nullptr, &unit, ET::DEBUFF, StatType::HEALTH, false, 3);
  cut.Init();
  EXPECT_FLOAT_EQ(unit.health, 1);
  EXPECT_FALSE(unit.isDead);
  // Ends the cut at once, without waiting for its 3 s.
  cut.OnGetRemove();
  auto& buff = Get<AffectStatEffect>(113);
  buff.SetAffectData(50, false, nullptr, &unit, ET::BUFF, StatType::HEALTH, true, 3);
  buff.Init();
  unit.health = 20;  // hurt meanwhile
  // Taking back the 50 from a health of 20 would give -30; the unit is held at 1 and stays alive.
  buff.OnGetRemove();
  EXPECT_FLOAT_EQ(unit.health, 1);
  EXPECT_FALSE(unit.isDead);
}

}  // namespace

namespace {

// The two changes overlap and end at different times, so each must undo its own share. If the slow
// reset the speed to a remembered value, the gain of 0.5 would be lost with it.
TEST_F(EffectFixture, ASlowGivesBackWhatItTookAndLeavesOtherChangesRunning) {
  Template<SlowEffect>(19, ET::SLOW, 0, true, 2);
  Template<AffectStatEffect>(113);
  TestEnemy& enemy = MakeEnemy(100, 1.0f);
  auto& slow = Get<SlowEffect>(19);
  slow.SetSlowData(30, 2, &enemy);
  slow.Init();
  EXPECT_FLOAT_EQ(enemy.moveSpeed, 0.7f);
  auto& rage = Get<AffectStatEffect>(113);  // +0.5 while the slow runs, for longer
  rage.SetAffectData(0.5f, false, nullptr, &enemy, ET::MOVE_SPEED, StatType::MOVE_SPEED, true, 5);
  rage.Init();
  EXPECT_FLOAT_EQ(enemy.moveSpeed, 1.2f);
  Advance(2.3f);
  EXPECT_FLOAT_EQ(enemy.moveSpeed, 1.5f);  // the slow's 0.3 back, the rage kept
  // 5.3 s have now passed, more than the 5 s of the second change.
  Advance(3.0f);
  EXPECT_FLOAT_EQ(enemy.moveSpeed, 1.0f);  // and the base once both ended

  TestUnit& tower = MakeUnit();
  tower.maxMoveSpeed = tower.moveSpeed = 1;
  auto& noEnemy = Get<SlowEffect>(19);
  // The slow attaches to this unit as well, yet leaves its speed alone, even though 50 % was asked
  // for.
  noEnemy.SetSlowData(50, 2, &tower);
  noEnemy.Init();
  EXPECT_TRUE(noEnemy.IsAttached());
  EXPECT_FLOAT_EQ(tower.moveSpeed, 1);
}

TEST_F(EffectFixture, AMarkBlastsOnlyForABearerKilledInTheMarkedLife) {
  RecordedBlasts blasts;
  // The hook is a plain pointer to a local object, so it has to be cleared at the end of the test,
  // before that object is gone.
  AreaHooks::areaHit = &blasts;
  Template<MagicMarkEffect>(40, ET::DEBUFF, 0, true);
  auto mark = [&](BaseUnit& enemy) -> MagicMarkEffect& {
    auto& m = Get<MagicMarkEffect>(40);
    m.SetData(50, 1.5f, 3, 0.5f, DamageType::MAGIC, AttackType::AOE, nullptr, &enemy);
    m.Init();
    return m;
  };
  TestEnemy& killed = MakeEnemy();
  killed.transform().SetPosition({2, 3, 0});
  mark(killed);
  killed.EventGetAttacked(500, DamageType::DIRECT, AttackType::MELEE, nullptr, &killed);
  ASSERT_EQ(blasts.blasts.size(), 1u);
  EXPECT_EQ(blasts.blasts[0].target, &killed);
  // The delay is the mark's own, as none of the values passed to SetData is 0.18.
  EXPECT_FLOAT_EQ(blasts.blasts[0].delay, 0.18f);

  TestEnemy& survivor = MakeEnemy();
  mark(survivor);
  Advance(3.3f);  // the mark runs out on a living bearer

  TestEnemy& recycled = MakeEnemy();
  MagicMarkEffect& m = mark(recycled);
  Advance(0.2f);
  // Leaving play is not a kill, so the mark must come off here without a blast.
  recycled.gameObject().SetActive(false);  // through the gate, back to the pool
  Advance(0.2f);
  EXPECT_FALSE(m.IsAttached());
  recycled.gameObject().BeginNewLife();
  recycled.gameObject().SetActive(true);
  recycled.Init();
  // The unit is killed in its next life, when the old mark no longer counts; the single blast
  // recorded is still that of the first enemy.
  recycled.EventGetAttacked(500, DamageType::DIRECT, AttackType::MELEE, nullptr, &recycled);
  EXPECT_EQ(blasts.blasts.size(), 1u);
  AreaHooks::areaHit = nullptr;
}

}  // namespace
