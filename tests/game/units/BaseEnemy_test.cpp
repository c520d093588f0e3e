/*
 * Walks enemies along one small lane in simulated time and checks where they stand, where they
 * face and which of two global events hears of their end. The fixture builds the lane and
 * subscribes one counter to gate passes and one to kills, and its helper puts a fresh enemy on the
 * lane. The tests then mostly step the clock and read the enemy. A life can end at the gate or by
 * a kill, so several tests read both counters to see that one ending is not taken for the other.
 */
#include <cmath>

#include "EffectFixture.h"
#include "game/foundation/events/EventManager.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/BaseFlyEnemy.h"

namespace {

using AI = BaseEnemy::AI_STATE;

class LaneTest : public EffectFixture {
 protected:
  LaneTest() {
    // The segments are 1, 1 and 2 long, 4 in all, turning left at point 1 and right at point 2.
    // The positions expected below follow from these lengths.
    lane.AddPoint(0, 0, 0);
    lane.AddPoint(1, 0, 0);
    lane.AddPoint(1, 1, 0.1f);
    lane.AddPoint(3, 1, 0.1f);
    EventManager::EnemyPassGate.Add(EventManager::EnemyEvent(&passed, MethodId::Named("passed"),
                                                             [this](BaseEnemy*) { ++passed; }));
    EventManager::UnitKillAnEnemy.Add(EventManager::CombatEvent(&killed, MethodId::Named("killed"),
                                                                [this](BaseEnemy*, BaseUnit*) { ++killed; }));
  }
  ~LaneTest() override {
    // Removal passes no callable, so the counter's address and the method name must match those
    // given to Add. The listeners capture this and have to go before the fixture does.
    EventManager::EnemyPassGate.Remove(EventManager::EnemyEvent(&passed, MethodId::Named("passed"), nullptr));
    EventManager::UnitKillAnEnemy.Remove(EventManager::CombatEvent(&killed, MethodId::Named("killed"), nullptr));
  }
  BaseEnemy& Walker(float speed) {
    BaseEnemy& e = engine().CreateObject("walker").AddComponent<BaseEnemy>();
    // Set before Init, which starts the life from these values.
    e.maxHealth = 50;
    e.maxMoveSpeed = speed;
    e.Init(lane);
    return e;
  }
  // Used for directions as well as positions; z is not compared, although the later lane points
  // have 0.1 there.
  static void ExpectAt(engine::Vec3 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-4f);
    EXPECT_NEAR(p.y, y, 1e-4f);
  }

  Map::WayPoint lane;
  int passed = 0;
  int killed = 0;
};

TEST_F(LaneTest, ALongStepLandsOnThePointAndTurnsInTheSameFrame) {
  BaseEnemy& e = Walker(15);  // 1.5 a frame, the first segment is 1 long
  // The step is cut at the point: the 0.5 left over is not walked up the second segment.
  Advance(0.1f);
  ExpectAt(e.Position(), 1, 0);
  EXPECT_EQ(e.nextPoint, 2);
  ExpectAt(e.direction(), 0, 1);
}

TEST_F(LaneTest, TheGateIsReachedOnceAndIsNoKill) {
  BaseEnemy& e = Walker(5);
  // At speed 5 the 4 units take 0.8 s, so the rest of the 3 s would show a second report.
  Advance(3);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(killed, 0);
  EXPECT_TRUE(e.isDead);
  EXPECT_EQ(e.AIState, AI::NONE);
  EXPECT_EQ(e.gameObject().layer(), BaseEnemy::kLayerGone);
  ExpectAt(e.Position(), 3, 1);
  EXPECT_FALSE(e.gameObject().activeSelf());  // put away 0.1 s later
}

TEST_F(LaneTest, AKillPaysOnceAndStopsTheWalk) {
  BaseEnemy& e = Walker(1);
  Advance(0.5f);
  e.EventGetAttacked(100, DamageType::DIRECT, AttackType::MELEE, nullptr, &e);
  const engine::Vec3 fell = e.Position();
  Advance(1);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(e.AIState, AI::DIE);
  ExpectAt(e.Position(), fell.x, fell.y);
  Advance(2.2f);
  EXPECT_FALSE(e.gameObject().activeSelf());
  EXPECT_EQ(passed, 0);
}

TEST_F(LaneTest, PredictionFollowsTheLaneAndStopsAtItsEnd) {
  BaseEnemy& e = Walker(1);
  // 1.5 s at speed 1 spends 1 on the first segment and 0.5 on the second. 100 s would overrun the
  // lane, so the answer stays at the last point.
  ExpectAt(e.GetFuturePosition(1.5f), 1, 0.5f);
  ExpectAt(e.GetFuturePosition(100), 3, 1);
  e.SetStun(true);
  ExpectAt(e.GetFuturePosition(1.5f), 0, 0);
}

TEST_F(LaneTest, AReverseWalkEndsOnPointOneFacingTheStart) {
  BaseEnemy& e = Walker(2);
  Advance(0.8f);  // 1.6 along: between points 1 and 2
  ASSERT_EQ(e.nextPoint, 2);
  e.SetReverseMove(true);
  // From (1, 0.6) point 1 is 0.3 s away; the remaining time shows that the enemy does not go on to
  // point 0.
  Advance(3);
  ExpectAt(e.Position(), 1, 0);
  EXPECT_EQ(e.currentPoint, 0);
  EXPECT_EQ(e.nextPoint, 1);
  ExpectAt(e.direction(), -1, 0);
  e.SetReverseMove(false);
  Advance(5);
  EXPECT_EQ(passed, 1);
}

TEST_F(LaneTest, AChallengedEnemyWaitsForItsTargetAndWalksOnWhenReleased) {
  BaseEnemy& e = Walker(1);
  TestUnit& soldier = MakeUnit();
  Advance(0.5f);
  e.GetChallenged(&soldier);
  EXPECT_EQ(e.AIState, AI::ATTACK);
  EXPECT_FALSE(e.canAttack);
  const engine::Vec3 stop = e.Position();
  Advance(1);
  ExpectAt(e.Position(), stop.x, stop.y);
  e.OnCancelCombat();
  EXPECT_EQ(e.target, nullptr);
  Advance(0.3f);
  EXPECT_GT(e.Position().x, stop.x);
}

TEST_F(LaneTest, UpgradesScaleTheRowOnceAndASlowOnAnEnemyIsGivenBack) {
  BaseEnemy& e = Walker(1);
  e.maxHealth = 100;
  e.SetUpgradeData(0.5f, 0.2f);
  // This second Init applies the upgrade: 100 * 1.5 = 150 health and 1 * 1.2 = 1.2 speed. The slow
  // of 50 halves the speed to 0.6, and its end must restore 1.2, not the unscaled 1.
  e.Init(lane);
  EXPECT_FLOAT_EQ(e.health, 150);
  EXPECT_FLOAT_EQ(e.moveSpeed, 1.2f);
  Template<SlowEffect>(19, DynamicEffect::EFFECT_TYPE::SLOW, 0, true, 1);
  auto& slow = Get<SlowEffect>(19);
  slow.SetSlowData(50, 1, &e);
  slow.Init();
  EXPECT_FLOAT_EQ(e.moveSpeed, 0.6f);
  Advance(1.3f);
  EXPECT_FLOAT_EQ(e.moveSpeed, 1.2f);
}

}  // namespace

namespace {

TEST_F(LaneTest, AFlyersShadowShowsWhileItLivesAndAMissingShadowIsSkipped) {
  BaseFlyEnemy& flyer = engine().CreateObject("flyer").AddComponent<BaseFlyEnemy>();
  engine::GameObject& shadow = engine().CreateObject("shadow", &flyer.gameObject());
  // Switched off first, so the check after Init proves that Init turned it on.
  shadow.SetActive(false);
  flyer.shadowTf = &shadow;
  flyer.maxHealth = 5;
  flyer.Init(lane);
  EXPECT_TRUE(shadow.activeSelf());
  flyer.EventGetAttacked(50, DamageType::DIRECT, AttackType::RANGED, nullptr, &flyer);
  EXPECT_FALSE(shadow.activeSelf());
  EXPECT_EQ(killed, 1);

  // shadowTf stays unset here; Init and the death must both get past that, and the kill must still
  // count.
  BaseFlyEnemy& bare = engine().CreateObject("bare").AddComponent<BaseFlyEnemy>();
  bare.maxHealth = 5;
  bare.Init(lane);
  bare.EventGetAttacked(50, DamageType::DIRECT, AttackType::RANGED, nullptr, &bare);
  EXPECT_EQ(killed, 2);
}

}  // namespace
