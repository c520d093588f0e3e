/*
 * Throws arrows, axes, snowballs and fire balls in simulated time and checks when they can hit,
 * whom they hit and when they return to the pool. The usual path is Take, Init with a flight time,
 * a collidable second half for the arrow, then a hit that returns it or a landing after which it
 * lies for two seconds. Hits are read from a HitLog on the target, and the shooter's certain crit
 * turns a base damage of 10 into 20, which shows that the hit went through the shooter. Because
 * bullets are reused, several tests also check that nothing of an earlier flight or target
 * survives.
 */
#include <cmath>

#include "BulletFixture.h"
#include "engine/core/Engine.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/ballistic/ThrownBullets.h"
#include "game/units/effects/StatusEffects.h"

namespace {

using Bullet::Arrow;
// These are the keys under which the fixture defines bullets and effects; the tests take bullets
// and read parked counts by the same numbers.
constexpr int kArrow = 0, kDead = 41, kSleep = 21, kIgnore = 42, kAxe = 43, kSnow = 29, kFire = 44;
constexpr int kStun = 38, kFrozen = 4;

class ArrowTest : public BulletFixture {
 protected:
  ArrowTest() {
    // The lambda is generic because each bullet type has its own myRigidbody; the collider is
    // unused here but is part of the signature Define calls.
    auto wire = [](auto& a, engine::Rigidbody2D& body, engine::CircleCollider2D&) { a.myRigidbody = &body; };
    Define<Arrow>(kArrow, wire);
    Define<Bullet::DeadArrow>(kDead, wire);
    Define<Bullet::SleepArrow>(kSleep, wire);
    Define<Bullet::IgnoreAmorArrow>(kIgnore, wire);
    Define<Bullet::FlyingAxe>(kAxe, wire);
    Define<Bullet::SnowBall>(kSnow, [](auto& b, engine::Rigidbody2D& body, engine::CircleCollider2D&) {
      b.myRigidbody = &body;
      b.gameObject().SetLayer(Bullet::BulletLayers::kEnemyBody);  // meets bodies all its flight
    });
    Define<Bullet::FireBall>(kFire, wire);
    Template<StunEffect>(kStun, DynamicEffect::EFFECT_TYPE::STUN);
    Template<TestEffect>(kFrozen, DynamicEffect::EFFECT_TYPE::STUN);
    shooter = &Ally({0, 0, 0});
    shooter->critChance = 100;
    shooter->critDamage = 100;  // every hit through it doubles
  }
  TestUnit* shooter = nullptr;
};

// At scale 2 the 0.4 s flight takes 0.2 s on the clock, so the probe at 0.4 / scale - 0.02 is one
// step before the landing in both rounds.
TEST_F(ArrowTest, AGroundArrowLandsOnItsPointAtTimeTAtBothTimeScales) {
  for (float scale : {1.0f, 2.0f}) {
    SetTimeScale(scale);
    auto& a = Take<Arrow>(kArrow, {0, 0, 0});
    a.Init(0.4f, {3, -1, 0});
    Seconds(0.4f / scale - 0.02f);
    EXPECT_TRUE(a.flying) << scale;
    Frames(1);
    EXPECT_FALSE(a.flying) << scale;
    const engine::Vec3 at = a.transform().position();
    EXPECT_NEAR(at.x, 3, 2e-2) << scale;
    // Stepping gravity in slices of 0.02 s * scale misses the exact parabola by about g * step *
    // time / 2. That allows 0.039 at scale 1 and 0.078 at scale 2, plus 0.01 of slack.
    EXPECT_NEAR(at.y, -1, 9.81f * 0.02f * scale * 0.4f / 2 + 1e-2f) << scale;
    EXPECT_FLOAT_EQ(at.z, at.y / 10) << scale;
    // The arrow would otherwise lie on the ground for a while; returning it now lets the second
    // round start from a parked one.
    a.PushBulletToPool();
  }
}

TEST_F(ArrowTest, AnArrowIsCollidableFromHalfItsFlightAndHitsItsTargetThroughTheShooter) {
  BaseEnemy& target = Enemy({4, 0, 0});
  HitLog log;
  log.Watch(target);
  auto& a = Take<Arrow>(kArrow, {0, 0, 0});
  a.Init(10, 0.4f, shooter, &target);
  // Half of the 0.4 s flight is 0.2 s, so 0.18 s and then 0.22 s read the layer on either side of
  // the switch.
  Seconds(0.18f);
  EXPECT_EQ(a.gameObject().layer(), Bullet::BulletLayers::kFlight);
  Seconds(0.04f);
  EXPECT_EQ(a.gameObject().layer(), Bullet::BulletLayers::kEnemyBody);
  Seconds(0.3f);
  ASSERT_EQ(log.taken.size(), 1u);
  EXPECT_FLOAT_EQ(log.taken[0].damage, 20);  // crit through the shooter
  EXPECT_EQ(log.taken[0].attacker, shooter);
  EXPECT_EQ(log.taken[0].type, DamageType::PHYSICS);
  EXPECT_TRUE(a.IsInPool());
}

// The bystander stands exactly where the target does, so only the check on who the target is can
// keep it from being hit.
TEST_F(ArrowTest, AnArrowPassesOtherUnitsAndHitsOnlyItsTargetOnce) {
  BaseEnemy& target = Enemy({4, 0, 0});
  BaseEnemy& bystander = Enemy({4, 0, 0});
  // A second body collider on the target: two contacts in one step.
  engine::GameObject& extra = engine().CreateObject("body2", &target.gameObject());
  extra.SetLayer(16);
  // The extra collider names the same unit, so both bodies lead the arrow to one enemy.
  extra.AddComponent<UnitBody>().myUnit = &target;
  extra.AddComponent<engine::CircleCollider2D>(0.3f);
  HitLog hit, missed;
  hit.Watch(target);
  missed.Watch(bystander);
  auto& a = Take<Arrow>(kArrow, {0, 0, 0});
  a.Init(10, 0.4f, shooter, &target);
  Seconds(0.6f);
  EXPECT_EQ(hit.taken.size(), 1u);
  EXPECT_TRUE(missed.taken.empty());
  EXPECT_EQ(spawner->Parked(kArrow), 1u);

  // Both bodies' contacts of one step handed to the arrow one after the other
  // (the world drops the second once the arrow has gone back; the arrow does
  // not count on it): the second finds the arrow spent.
  auto& b = Take<Arrow>(kArrow, {0, 0, 0});
  b.Init(10, 0.4f, shooter, &target);
  Seconds(0.22f);  // past half its flight: it can hit
  ASSERT_EQ(b.gameObject().layer(), Bullet::BulletLayers::kEnemyBody);
  ASSERT_EQ(hit.taken.size(), 1u) << "not there yet";
  engine::Collider2D& first = *target.gameObject().Find("body")->GetComponent<engine::Collider2D>();
  engine::Collider2D& second = *extra.GetComponent<engine::Collider2D>();
  // The callbacks are called directly, so the arrow's own spent state is what has to stop the
  // second one. The log already holds the first arrow's hit, so one more makes 2.
  b.OnTriggerEnter2D(first);
  b.OnTriggerEnter2D(second);
  EXPECT_EQ(hit.taken.size(), 2u) << "one arrow, one hit";
}

// The arrow lands at 0.4 s and lies until 2.4 s. The waits add up to 0.1 + 0.4 + 1.86 = 2.36 s,
// where it is still out, and two more steps reach 2.4 s.
TEST_F(ArrowTest, AnArrowWhoseTargetDiesInFlightLandsAndLiesTwoSeconds) {
  BaseEnemy& target = Enemy({4, 0, 0});
  auto& a = Take<Arrow>(kArrow, {0, 0, 0});
  a.Init(10, 0.4f, shooter, &target);
  Seconds(0.1f);
  target.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &target);
  ASSERT_TRUE(target.isDead);
  Seconds(0.4f);
  EXPECT_FALSE(a.flying);
  EXPECT_FALSE(a.IsInPool());
  Seconds(1.86f);  // 0.04 s before the 2 s on the ground are over
  EXPECT_FALSE(a.IsInPool());
  Frames(2);
  EXPECT_TRUE(a.IsInPool());
}

TEST_F(ArrowTest, DerivedArrowsChangeOnlyTheHit) {
  struct Case {
    const char* what;
    int id;
    bool boss;
    float damage;
    DamageType type;
    AttackType attack;
  };
  for (const Case& c : {Case{"dead shot on a boss: normal", kDead, true, 20, DamageType::PHYSICS, AttackType::RANGED},
                        Case{"dead shot kills", kDead, false, 2e9f, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME},
                        Case{"ignores armour", kIgnore, false, 20, DamageType::DIRECT, AttackType::RANGED}}) {
    // Health of 1e12 keeps the target standing even after the 2e9 of the killing shot, so the log
    // can be read the same way in each case.
    BaseEnemy& target = Enemy({4, 0, 0}, 1e12f);
    if (c.boss) target.myType.push_back(UnitType::BOSS);
    HitLog log;
    log.Watch(target);
    // The arrow is taken and launched through the base type, so the differences come from what the
    // derived class overrides and not from the call.
    auto* a = spawner->GetBullet<Arrow>(c.id);
    ASSERT_NE(a, nullptr) << c.what;
    a->transform().SetPosition({0, 0, 0});
    a->Init(10, 0.4f, shooter, &target);
    Seconds(0.5f);
    ASSERT_EQ(log.taken.size(), 1u) << c.what;
    EXPECT_FLOAT_EQ(log.taken[0].damage, c.damage) << c.what;
    EXPECT_EQ(log.taken[0].type, c.type) << c.what;
    EXPECT_EQ(log.taken[0].attack, c.attack) << c.what;
    target.gameObject().SetActive(false);
  }
  // Only the dead shot on an ordinary enemy shows the word; the boss gets a normal hit and the
  // armour-ignoring arrow shows none.
  size_t headshots = 0;
  for (const auto& t : shown.texts) headshots += t.type == TEXT_TYPE::HEADSHOT;
  EXPECT_EQ(headshots, 1u);  // the word of the kill
}

// The arrow stays out of the pool after the hit because it still has the stun to deliver. If the
// target dies in that gap, the stun is dropped but the arrow must return all the same.
TEST_F(ArrowTest, ASleepArrowStunsItsLivingTargetAFrameAfterTheHitAndReturnsOnce) {
  for (bool diesAtOnce : {false, true}) {
    BaseEnemy& target = Enemy({4, 0, 0});
    auto& a = Take<Bullet::SleepArrow>(kSleep, {0, 0, 0});
    a.sleepTime = 1.5f;
    a.Init(10, 0.4f, shooter, &target);
    // The hit lands within a step; the stun waits one more frame.
    for (int i = 0; i < 40 && target.health == target.maxHealth; ++i) Frames(1);
    ASSERT_LT(target.health, target.maxHealth) << diesAtOnce;
    EXPECT_FALSE(a.IsInPool());
    if (diesAtOnce) target.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &target);
    Frames(2);
    EXPECT_EQ(target.isStun(), !diesAtOnce) << diesAtOnce;
    EXPECT_TRUE(a.IsInPool());
    EXPECT_EQ(spawner->Parked(kSleep), 1u);
    // One parked arrow that comes out as the same object shows a single return; it is then pushed
    // back by hand for the next round.
    ASSERT_EQ(spawner->GetBullet(kSleep), &a);
    a.PushBulletToPool();
  }
}

TEST_F(ArrowTest, TheAxeHitsFromHalfItsFlightAndLiesTwoSecondsWhenItMisses) {
  BaseEnemy& target = Enemy({4, 0, 0});
  HitLog log;
  log.Watch(target);
  auto& axe = Take<Bullet::FlyingAxe>(kAxe, {0, 0, 0});
  axe.Init(10, 0.3f, shooter, &target);
  Seconds(0.4f);
  ASSERT_EQ(log.taken.size(), 1u);
  EXPECT_FLOAT_EQ(log.taken[0].damage, 20);
  EXPECT_TRUE(axe.IsInPool());

  BaseEnemy& away = Enemy({4, 0, 0});
  auto& miss = Take<Bullet::FlyingAxe>(kAxe, {0, 0, 0});
  miss.Init(10, 0.3f, shooter, &away);
  // The throw was aimed at Init, so moving the target now makes the axe miss. It lands at 0.3 s
  // and lies until 2.3 s, between the checks at 2.2 s and 2.4 s.
  away.transform().SetPosition({4, 5, 0});  // stepped out of the throw
  Seconds(2.2f);
  EXPECT_FALSE(miss.IsInPool());
  Seconds(0.2f);
  EXPECT_TRUE(miss.IsInPool());
}

// The flight lasts 0.3 s, checked at 0.28 s and 0.32 s. Without a shooter the ball deals no damage
// but still freezes, so the two effects do not depend on each other.
TEST_F(ArrowTest, TheSnowballHitsOnceFreezesOnlyWhenAskedAndBurstsAtTheEndOfItsFlight) {
  struct Case {
    bool freeze;
    bool withShooter;
    float damage;
    bool frozen;
  };
  for (const Case& c : {Case{true, true, 20, true}, Case{false, true, 20, false}, Case{true, false, 0, true}}) {
    BaseEnemy& target = Enemy({3, 0, 0});
    HitLog log;
    log.Watch(target);
    auto& ball = Take<Bullet::SnowBall>(kSnow, {0, 0, 0});
    ball.Init(10, c.freeze, 2, 0.3f, c.withShooter ? shooter : nullptr, &target);
    Seconds(0.28f);
    EXPECT_FALSE(ball.IsInPool());
    Seconds(0.04f);
    EXPECT_TRUE(ball.IsInPool());
    EXPECT_FLOAT_EQ(log.Total(), c.damage) << c.freeze << c.withShooter;
    EXPECT_LE(log.taken.size(), 1u);
    // A frozen target holds the effect, which leaves none parked. The second case expects a parked
    // one, so the effect of the first must be back in the pool by then.
    EXPECT_EQ(pool->Parked(kFrozen) == 0, c.frozen) << c.freeze << c.withShooter;
    target.gameObject().SetActive(false);
  }
}

// The damage is bound to the target and not to the place: moved 4 units off the landing point, it
// is still hit, but only once the 0.3 s are over.
TEST_F(ArrowTest, TheFireBallHitsItsTargetWhereverItIsWhenItLands) {
  BaseEnemy& target = Enemy({3, 0, 0});
  HitLog log;
  log.Watch(target);
  auto& ball = Take<Bullet::FireBall>(kFire, {0, 0, 0});
  ball.Init(10, 0.3f, shooter, &target);
  target.transform().SetPosition({3, 4, 0});  // far off the landing point
  Seconds(0.28f);
  EXPECT_TRUE(log.taken.empty());
  Seconds(0.04f);
  ASSERT_EQ(log.taken.size(), 1u);
  EXPECT_FLOAT_EQ(log.taken[0].damage, 20);
  EXPECT_EQ(log.taken[0].type, DamageType::MAGIC);
  Seconds(0.5f);
  EXPECT_TRUE(ball.IsInPool());
}

// Comparisons with NaN are false, so a NaN flight time could slip past a plain range check. It is
// refused inside Init with one error line, and the bullet is parked at once. A time of 0 takes the
// slower way and is back within 2.1 s.
TEST_F(ArrowTest, AFlightTimeThatIsNotANumberIsRefusedAndTheBulletGoesBack) {
  BaseEnemy& target = Enemy({3, 0, 0});
  auto& a = Take<Arrow>(kArrow);
  a.Init(10, std::nanf(""), shooter, &target);
  EXPECT_TRUE(a.IsInPool());
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "not a number"), 1);
  // Zero: the launch refuses, the steps still end and return it.
  auto& b = Take<Arrow>(kArrow);
  b.Init(10, 0, shooter, &target);
  Seconds(2.1f);
  EXPECT_TRUE(b.IsInPool());
}

}  // namespace

namespace {

// An impact effect that counts its starts.
class CountedEffect : public engine::ComponentT<CountedEffect, BaseEffect> {
 public:
  // The counter is static and is not reset between cases, so readers compare it with a value taken
  // beforehand.
  static inline size_t started = 0;
  void Init() override {
    ++started;
    BaseEffect::Init();
  }
};

TEST_F(ArrowTest, TheImpactEffectShowsOnTheHitOrTheLandingAsTheArrowSays) {
  constexpr int kImpact = 70;
  // The effect is registered under the path built from its id, which is how an arrow holding only
  // the number 70 in impactEffect gets to it.
  engine().templates().Register(PrefabPathUtils::Effect(kImpact), [](engine::Engine&, engine::GameObject& root) {
    root.AddComponent<CountedEffect>().id = kImpact;
  });
  struct Case {
    Arrow::EFFECT_TYPE type;
    bool hits;
    size_t shown;
  };
  // ON_IMPACT answers to a hit and ON_STOP to a landing without one. BOTH shows the effect once in
  // either case, never twice.
  for (const Case& c : {Case{Arrow::EFFECT_TYPE::NONE, true, 0}, Case{Arrow::EFFECT_TYPE::ON_IMPACT, true, 1},
                        Case{Arrow::EFFECT_TYPE::ON_IMPACT, false, 0}, Case{Arrow::EFFECT_TYPE::ON_STOP, true, 0},
                        Case{Arrow::EFFECT_TYPE::ON_STOP, false, 1}, Case{Arrow::EFFECT_TYPE::BOTH, true, 1},
                        Case{Arrow::EFFECT_TYPE::BOTH, false, 1}}) {
    const size_t before = CountedEffect::started;
    BaseEnemy& target = Enemy({4, 0, 0});
    auto& a = Take<Arrow>(kArrow, {0, 0, 0});
    a.impactEffect = kImpact;
    a.myEffectType = c.type;
    a.Init(10, 0.4f, shooter, &target);
    if (!c.hits) target.transform().SetPosition({4, 6, 0});
    Seconds(0.5f);
    EXPECT_EQ(CountedEffect::started - before, c.shown) << static_cast<int>(c.type) << c.hits;
    // A missed arrow lies until 2.4 s after its launch; 0.5 + 2 s lets it return before the next
    // case.
    Seconds(2);
    target.gameObject().SetActive(false);
  }
}

}  // namespace

namespace {

// The first launch covers 6 units in 0.4 s, which is 15 units per second. If that speed stayed on
// the body, the second throw could not come down at x = -2. The first landing would fall 0.3 s
// into the new flight, so still flying at 0.4 s shows that the old steps were dropped.
TEST_F(ArrowTest, AnArrowTakenAgainMidFlightLaunchesFromRestAndKeepsOnlyItsNewSteps) {
  auto& a = Take<Arrow>(kArrow, {0, 0, 0});
  a.Init(0.4f, {6, 0, 0});
  Seconds(0.1f);
  a.PushBulletToPool();
  auto& b = Take<Arrow>(kArrow, {0, 0, 0});
  ASSERT_EQ(&a, &b);
  b.Init(0.6f, {-2, 1, 0});
  Seconds(0.4f);
  EXPECT_TRUE(b.flying);  // the old landing at 0.4 s is gone
  Seconds(0.2f);
  EXPECT_FALSE(b.flying);
  EXPECT_NEAR(b.transform().position().x, -2, 2e-2);
  EXPECT_NEAR(b.transform().position().y, 1, 9.81f * 0.02f * 0.6f / 2 + 1e-2f);
}

}  // namespace
