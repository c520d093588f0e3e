/*
 * Checks bullets that do no damage of their own but set something off when they land: an area hit
 * for the magic ball, a callback for the parabolic ball and the egg. The tests probe shortly
 * before and after the trigger and then check that the bullet returns to the pool.
 */
#include "BulletFixture.h"
#include "game/projectiles/carriers/Carriers.h"

namespace {

using Bullet::BigMagicBall;
using Bullet::EggSpiderBullet;
using Bullet::ParabolBallBullet;
constexpr int kMagic = 15, kParabol = 55, kEgg = 50;

class CarrierTest : public BulletFixture {
 protected:
  CarrierTest() {
    Define<BigMagicBall>(kMagic, [](BigMagicBall& b, engine::Rigidbody2D& body, auto&) { b.myRigidbody = &body; });
    Define<ParabolBallBullet>(kParabol, [](auto& b, engine::Rigidbody2D& body, auto&) { b.myRigidbody = &body; });
    Define<EggSpiderBullet>(kEgg, [](auto& b, engine::Rigidbody2D& body, auto&) { b.myRigidbody = &body; });
    // The hook is a static pointer to a member of this fixture, which records the blasts in place
    // of a real area hit.
    AreaHooks::areaHit = &areas;
  }
 public:
  // Public because a derived test body may not form &CarrierTest::Landed from a protected member.
  void Landed() {
    ++landings;
    landedAt = spawner->Parked(kParabol);
  }
 protected:
  FakeAreaHit areas;
  int landings = 0;
  // Starts at 99 so that a parked count of 0 can only come from the callback.
  size_t landedAt = 99;
};

TEST_F(CarrierTest, TheBigMagicBallSetsOffTheAreaHitOfItsIdWhereItLandsAndReturns) {
  TestUnit& hero = Ally({0, 0, 0});
  auto& ball = Take<BigMagicBall>(kMagic);
  ball.SetShooter(&hero);
  ball.Init(0.7f, {0, 0, 0}, {3, -1, 5}, 40, 1.2f, DamageType::MAGIC);
  // The given z of 5 is replaced by y / 10, so y = -1 gives -0.1.
  EXPECT_EQ(ball.endPos, (engine::Vec3{3, -1, -0.1f}));
  Seconds(0.6f);
  EXPECT_TRUE(areas.blasts.empty());
  // The blast falls between 0.6 s and 0.66 s, before the 0.7 s flight is over.
  Seconds(0.06f);
  ASSERT_EQ(areas.blasts.size(), 1u);
  const auto& blast = areas.blasts[0];
  EXPECT_EQ(blast.id, 37);
  EXPECT_EQ(blast.position, ball.endPos);
  EXPECT_FLOAT_EQ(blast.damage, 40);
  EXPECT_FLOAT_EQ(blast.region, 1.2f);
  EXPECT_EQ(blast.shooter, &hero);
  EXPECT_FLOAT_EQ(blast.delay, 0);
  Seconds(0.3f);
  EXPECT_FALSE(ball.IsInPool());
  Seconds(0.12f);
  EXPECT_TRUE(ball.IsInPool());
}

TEST_F(CarrierTest, TheParabolicBallCallsBackBeforeItsFlightEndsAndThenReturnsWithoutItsCallback) {
  auto& ball = Take<ParabolBallBullet>(kParabol);
  ball.Init(0.5f, {0, 0, 0}, {2, 0, 0}, Bullet::LandingCallback(this, &CarrierTest::Landed));
  Seconds(0.44f);
  EXPECT_EQ(landings, 0);
  Seconds(0.02f);
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(landedAt, 0u);  // the callback runs before the return
  EXPECT_TRUE(ball.IsInPool());
  // The callback is cleared on return, so a reused ball cannot call an earlier owner.
  EXPECT_FALSE(ball.onFlyFinish);
  Seconds(1);
  EXPECT_EQ(landings, 1);
}

TEST_F(CarrierTest, TheEggCallsBackAfterItsFlightAndReturnsOnce) {
  auto& egg = Take<EggSpiderBullet>(kEgg);
  egg.Init(0.6f, {0, 0, 0}, {2, 0, 0}, Bullet::LandingCallback(this, &CarrierTest::Landed));
  Seconds(0.56f);
  EXPECT_EQ(landings, 0);
  Seconds(0.06f);
  EXPECT_EQ(landings, 1);
  EXPECT_TRUE(egg.IsInPool());
  EXPECT_EQ(spawner->Parked(kEgg), 1u);
}

}  // namespace
