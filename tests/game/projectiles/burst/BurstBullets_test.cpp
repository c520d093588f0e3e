/*
 * Checks bullets that burst over an area: a rock, a poison rock, an exploding arrow and a big fire
 * ball. Each flies on a layer that touches nobody, switches to an area layer shortly before it
 * lands, and hits the units inside that window once. The tests step to both sides of the window
 * and read the hit logs, then check how damage is split between target and bystanders and which
 * survivors receive effects. The shooter always crits for double, so 20 marks a hit that used its
 * crit and 10 or 6 one that did not.
 */
#include "BulletFixture.h"
#include "game/projectiles/burst/BurstBullets.h"
#include "game/units/effects/StatusEffects.h"

namespace {

using Bullet::BigFireBall;
using Bullet::ExplodeArrow;
using Bullet::PoisonRockThrow;
using Bullet::RockThrow;
constexpr int kRock = 2, kExplode = 28, kPoisonRock = 13, kFire = 14, kSlow = 19, kPoison = 21, kDeath = 69;

class BurstTest : public BulletFixture {
 protected:
  // The collider handed over by Define is the burst area; the classes keep it under different
  // names, myRange or aoe, so each needs its own wiring.
  BurstTest() {
    Define<RockThrow>(kRock, [](RockThrow& r, engine::Rigidbody2D& body, engine::CircleCollider2D& c) {
      r.myRigidbody = &body;
      r.myRange = &c;
    });
    Define<PoisonRockThrow>(kPoisonRock, [](PoisonRockThrow& r, engine::Rigidbody2D& body, engine::CircleCollider2D& c) {
      r.myRigidbody = &body;
      r.myRange = &c;
      r.myPoisonEffect = kPoison;
    });
    Define<ExplodeArrow>(kExplode, [](ExplodeArrow& a, engine::Rigidbody2D& body, engine::CircleCollider2D& c) {
      a.myRigidbody = &body;
      a.aoe = &c;
    });
    Define<BigFireBall>(kFire, [](BigFireBall& f, engine::Rigidbody2D& body, engine::CircleCollider2D& c) {
      f.myRigidbody = &body;
      f.myRange = &c;
      f.mySlowEffect = kSlow;
      f.myBurnEffect = kPoison;
    });
    Template<SlowEffect>(kSlow, DynamicEffect::EFFECT_TYPE::SLOW);
    Template<PoisonEffect>(kPoison, DynamicEffect::EFFECT_TYPE::DOT, 0, true);
    Template<TestEffect>(kDeath);
    shooter = &Ally({0, 0, 0});
    shooter->critChance = 100;
    shooter->critDamage = 100;
  }
  TestUnit* shooter = nullptr;
};

// The rock is probed at 0.51 s on the flight layer and at 0.57 s on the area layer, on either side
// of its opening at 0.55 s. The next wait ends at 0.83 s, after the closing at 0.75 s, and only
// then does the late enemy step in.
TEST_F(BurstTest, BurstWindowsOpenBeforeTheLandingAndHitEachUnitInsideOnce) {
  struct Case {
    const char* what;
    int id;
    float flight, opens, closes;
  };
  for (const Case& c : {Case{"rock", kRock, 0.8f, 0.55f, 0.75f}, Case{"explode arrow", kExplode, 0.4f, 0.3f, 0.4f},
                        Case{"big fire ball", kFire, 1.0f, 0.85f, 1.0f}}) {
    BaseEnemy& target = Enemy({4, 0, 0});
    BaseEnemy& early = Enemy({4, 6, 0});
    BaseEnemy& late = Enemy({4, 6, 0});
    HitLog hit, walkIn, tooLate;
    hit.Watch(target);
    walkIn.Watch(early);
    tooLate.Watch(late);
    auto* b = spawner->GetBullet(c.id);
    ASSERT_NE(b, nullptr) << c.what;
    b->transform().SetPosition({0, 0, 0});
    // The Init signatures differ, so the cast picks the call that fits the bullet; the fire ball
    // is aimed at a point and not at a unit.
    if (auto* rock = dynamic_cast<RockThrow*>(b)) rock->Init(10, 1.5f, c.flight, shooter, &target);
    if (auto* arrow = dynamic_cast<ExplodeArrow*>(b)) arrow->Init(10, 1.5f, c.flight, shooter, &target);
    if (auto* fire = dynamic_cast<BigFireBall*>(b)) fire->Init(10, 1.5f, 2, 30, 10, c.flight, shooter, {4, 0, 0});
    Seconds(c.opens - 0.04f);
    EXPECT_EQ(b->gameObject().layer(), Bullet::BulletLayers::kFlight) << c.what;
    EXPECT_TRUE(hit.taken.empty()) << c.what;
    Seconds(0.06f);
    EXPECT_EQ(b->gameObject().layer(), Bullet::BulletLayers::kEnemyArea) << c.what;
    // The early enemy was outside when the window opened, so its hit shows that units entering
    // later are also caught.
    early.transform().SetPosition(b->transform().position());  // walks into the open window
    Seconds(c.closes - c.opens + 0.06f);
    late.transform().SetPosition(b->transform().position());
    Seconds(0.1f);
    EXPECT_EQ(hit.Blows().size(), 1u) << c.what;
    EXPECT_EQ(walkIn.Blows().size(), 1u) << c.what;
    // The whole log has to be empty here, so a late burn would fail the test as much as a blow.
    EXPECT_TRUE(tooLate.taken.empty()) << c.what;
    Seconds(1);
    EXPECT_TRUE(b->IsInPool()) << c.what;
    for (BaseEnemy* e : {&target, &early, &late}) e->gameObject().SetActive(false);
  }
}

// From a damage of 10 the target takes the doubled 20 and the neighbour 10 * 0.6 = 6. The splash
// does not crit even though the shooter's chance is 100.
TEST_F(BurstTest, ARockCritsOnlyItsTargetAndSplashesTheRestWithSixtyPercent) {
  BaseEnemy& target = Enemy({4, 0, 0});
  BaseEnemy& near = Enemy({4.3f, 0, 0});
  HitLog t, n;
  t.Watch(target);
  n.Watch(near);
  auto& rock = Take<RockThrow>(kRock);
  rock.Init(10, 1.5f, 0.8f, shooter, &target);
  Seconds(1);
  ASSERT_EQ(t.taken.size(), 1u);
  ASSERT_EQ(n.taken.size(), 1u);
  EXPECT_FLOAT_EQ(t.taken[0].damage, 20);
  EXPECT_FLOAT_EQ(n.taken[0].damage, 6);
  EXPECT_EQ(n.taken[0].attacker, shooter);
  EXPECT_EQ(n.taken[0].attack, AttackType::AOE);
}

// Unlike the plain rock, the target takes a flat 10 here. The weak enemy has 5 health and falls to
// the splash of 6, so the poison must pass it over.
TEST_F(BurstTest, APoisonRockHitsEveryoneStraightAndPoisonsTheSurvivors) {
  BaseEnemy& target = Enemy({4, 0, 0});
  BaseEnemy& near = Enemy({4.3f, 0, 0});
  BaseEnemy& weak = Enemy({3.8f, 0, 0}, 5);
  HitLog t, n;
  t.Watch(target);
  n.Watch(near);
  auto& rock = Take<PoisonRockThrow>(kPoisonRock);
  rock.poisonTime = 3;
  rock.poisonDamage = 2;
  rock.Init(10, 1.5f, 0.8f, shooter, &target);
  Seconds(0.8f);
  ASSERT_EQ(t.Blows().size(), 1u);
  ASSERT_EQ(n.Blows().size(), 1u);
  EXPECT_FLOAT_EQ(t.Blows()[0].damage, 10);
  EXPECT_FLOAT_EQ(n.Blows()[0].damage, 6);
  EXPECT_EQ(target.myEffects.size(), 1u);
  EXPECT_EQ(near.myEffects.size(), 1u);
  EXPECT_TRUE(weak.isDead);
  EXPECT_TRUE(weak.myEffects.empty());
  Seconds(0.4f);
  EXPECT_TRUE(rock.IsInPool());
}

TEST_F(BurstTest, ARocksTargetInANewLifeIsOnlySplashedAndARockWithoutAnEnemyIsNotThrown) {
  BaseEnemy& target = Enemy({4, 0, 0});
  HitLog t;
  t.Watch(target);
  auto& rock = Take<RockThrow>(kRock);
  rock.Init(10, 1.5f, 0.8f, shooter, &target);
  // The rock remembers which life it was thrown at, so the same object in a new life counts as a
  // bystander and takes 6 in place of 20.
  target.gameObject().BeginNewLife();  // the pool handed it to a new enemy
  Seconds(1);
  ASSERT_EQ(t.taken.size(), 1u);
  EXPECT_FLOAT_EQ(t.taken[0].damage, 6);

  auto& none = Take<RockThrow>(kRock);
  none.Init(10, 1.5f, 0.8f, shooter, shooter);  // not an enemy
  // The refusal happens inside Init, so the rock is back in the pool before a single step has run.
  EXPECT_TRUE(none.IsInPool());
}

TEST_F(BurstTest, TheBigFireBallSlowsAndBurnsEverySurvivor) {
  BaseEnemy& a = Enemy({4, 0, 0}, 100, 1);
  BaseEnemy& b = Enemy({4.5f, 0, 0}, 100, 1);
  auto& ball = Take<BigFireBall>(kFire);
  ball.Init(10, 1.5f, 2, 30, 10, 1, shooter, {4, 0, 0});
  Seconds(1.05f);
  for (BaseEnemy* e : {&a, &b}) {
    // The two effects are the slow and the burn; the slow is confirmed separately by the reduced
    // move speed.
    EXPECT_EQ(e->myEffects.size(), 2u);
    EXPECT_LT(e->moveSpeed, e->maxMoveSpeed);
  }
  EXPECT_FLOAT_EQ(ball.burnDamage, 0.1f);
}

TEST_F(BurstTest, AnExplodeArrowComesDownAtAnEnemysFeetAndAtAnAllysBodyPoint) {
  BaseEnemy& enemy = Enemy({4, 0, 0});
  enemy.effectPoint = {0, 0.5f, 0};
  auto& a = Take<ExplodeArrow>(kExplode);
  a.Init(10, 1, 0.4f, shooter, &enemy);
  // With an effect point 0.5 up, the enemy is still struck at y = 0, while the ally below is
  // struck at (3, 0.5, 0).
  EXPECT_EQ(a.des, enemy.Position());
  TestUnit& ally = Ally({3, 0, 0});
  ally.effectPoint = {0, 0.5f, 0};
  auto& b = Take<ExplodeArrow>(kExplode);
  b.Init(10, 1, 0.4f, &enemy, &ally);
  EXPECT_EQ(b.des, ally.Position() + ally.effectPoint);
  Seconds(0.35f);
  // An enemy shooter turns the burst against allies, and 0.35 s lies inside the window from 0.3 s
  // to 0.4 s.
  EXPECT_EQ(b.gameObject().layer(), Bullet::BulletLayers::kAllyArea);
}

}  // namespace
