/*
 * Flies homing balls from a shooter at the origin and reads the hits from a HitLog watching the
 * target. A ball is taken from the pool, launched by Init and returns to the pool once it has hit.
 */
#include "BulletFixture.h"
#include "game/projectiles/homing/MagicBall.h"

namespace {

using Bullet::BallBullet;
using Bullet::MagicBall;
constexpr int kBall = 10, kLynaBall = 54, kImpact = 60;

class MagicBallTest : public BulletFixture {
 protected:
  MagicBallTest() {
    DefineStill<MagicBall>(kBall, [](MagicBall& b, auto&) {
      b.speed = 5;
      b.myEffect = kImpact;
    });
    DefineStill<BallBullet>(kLynaBall);
    Template<TestEffect>(kImpact);
    shooter = &Ally({0, 0, 0});
    // A certain critical hit with 100 percent extra turns a ball of 10 into a hit of 20, which
    // shows that the damage went through the shooter.
    shooter->critChance = 100;
    shooter->critDamage = 100;
  }
  TestUnit* shooter = nullptr;
};

TEST_F(MagicBallTest, ABallChasesAMovingTargetAndHitsThroughTheShooterWithinOneStep) {
  BaseEnemy& target = Enemy({3, 1, 0}, 100, 1);
  HitLog log;
  log.Watch(target);
  auto& ball = Take<MagicBall>(kBall, {0, 0, 0});
  ball.Init(10, shooter, &target);
  int frames = 0;
  // The bound ends the loop if the ball never arrives. At 0.1 a frame the first distance of about
  // 3.16 takes some 32 frames.
  while (!ball.IsInPool() && frames < 100) {
    const engine::Vec3 before = ball.transform().position();
    Frames(1);
    ++frames;
    if (!ball.IsInPool()) {
      const engine::Vec3 d = ball.transform().position() - before;
      EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 5 * 0.02f, 1e-4);
    }
  }
  ASSERT_EQ(log.taken.size(), 1u);
  EXPECT_FLOAT_EQ(log.taken[0].damage, 20);
  EXPECT_EQ(log.taken[0].type, DamageType::MAGIC);
  EXPECT_LT(frames, 40);
}

TEST_F(MagicBallTest, APausedBattleHoldsTheBallAndDoubleSpeedDoublesItsStep) {
  BaseEnemy& target = Enemy({3, 0, 0});
  auto& ball = Take<MagicBall>(kBall, {0, 0, 0});
  ball.Init(10, shooter, &target);
  SetTimeScale(0);
  Frames(5);
  EXPECT_FLOAT_EQ(ball.transform().position().x, 0);
  SetTimeScale(2);
  Frames(1);
  // Speed 5 * 0.02 s * time scale 2 gives 0.2.
  EXPECT_NEAR(ball.transform().position().x, 0.2f, 1e-4);
}

TEST_F(MagicBallTest, TheBallBulletStartsAtItsPositionAndHitsMagicWhateverItsDamageType) {
  BaseEnemy& target = Enemy({2, 0, 0});
  HitLog log;
  log.Watch(target);
  auto& ball = Take<BallBullet>(kLynaBall, {9, 9, 0});
  ball.Init(10, 10, DamageType::PHYSICS, {0, 0, 0}, shooter, &target);
  EXPECT_EQ(ball.transform().position(), (engine::Vec3{0, 0, 0}));
  Seconds(0.3f);
  ASSERT_EQ(log.taken.size(), 1u);
  EXPECT_EQ(log.taken[0].type, DamageType::MAGIC);
  auto& none = Take<BallBullet>(kLynaBall);
  // With no target the ball goes back to the pool within Init, before a frame has run.
  none.Init(10, 10, DamageType::MAGIC, {0, 0, 0}, shooter, nullptr);
  EXPECT_TRUE(none.IsInPool());
}

}  // namespace
