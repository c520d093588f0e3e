/*
 * Checks the Bezier helper on its own, then flies curved bullets from the pool frame by frame. The
 * fixture defines a template for both bullet classes and puts a shooter at the origin. A test
 * takes a bullet, calls Init to launch it and steps frames until it is back in the pool. Init sets
 * the flight time and step count, so they are read right after it.
 */
#include "BulletFixture.h"
#include "game/projectiles/curved/Bezier.h"
#include "game/projectiles/curved/CurvedBullets.h"

namespace {

using Bullet::LightBall;
using Bullet::RangedLifeSteal;
constexpr int kLight = 11, kDrain = 12;

class CurvedTest : public BulletFixture {
 protected:
  CurvedTest() {
    DefineStill<LightBall>(kLight, [](LightBall& b, auto&) {
      b.speed = 4;
      b.curveMagnitude = 0.5f;
    });
    DefineStill<RangedLifeSteal>(kDrain);
    shooter = &Ally({0, 0, 0});
    Frames(1);  // the frame step counts the steps of a launch
  }
  TestUnit* shooter = nullptr;
};

TEST(BezierTest, CurvesRunFromTheFirstPointToTheLastAndClampT) {
  const engine::Vec3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 0}, d{4, 0, 0};
  EXPECT_EQ(Bezier::GetPoint(a, b, d, 0), a);
  EXPECT_EQ(Bezier::GetPoint(a, b, d, 1), d);
  EXPECT_EQ(Bezier::GetPoint(a, b, c, d, 2), d);
  EXPECT_EQ(Bezier::GetPoint(a, b, c, d, -1), a);
  // Halfway, the three points weigh 0.25, 0.5 and 0.25, so x is 0.5 * 1 + 0.25 * 4 = 1.5 and y is
  // 0.5 * 2 = 1.
  const engine::Vec3 mid = Bezier::GetPoint(a, b, d, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 1.5f);
  EXPECT_FLOAT_EQ(mid.y, 1);
}

TEST_F(CurvedTest, APairOfLightBallsBendsToOppositeSidesAndMeetsAtTheEndPoint) {
  BaseEnemy& target = Enemy({3, 0, 0});
  HitLog log;
  log.Watch(target);
  auto& left = Take<LightBall>(kLight, {0, 0, 0});
  auto& right = Take<LightBall>(kLight, {0, 0, 0});
  left.Init(5, -1, shooter, &target);
  right.Init(5, 1, shooter, &target);
  EXPECT_FLOAT_EQ(left.timeFly, 0.75f);
  EXPECT_EQ(left.numOfStep, 38);  // 0.75 s of 0.02 s frames, plus one
  Frames(10);
  // The straight path runs along y = 0, so a negative product means one ball is above it and the
  // other below.
  EXPECT_LT(left.transform().position().y * right.transform().position().y, 0);
  Frames(left.numOfStep - 10);
  EXPECT_FALSE(left.IsInPool());
  Frames(1);  // the last step puts each on the end point and hits
  EXPECT_TRUE(left.IsInPool() && right.IsInPool());
  const engine::Vec3 l = left.transform().position(), r = right.transform().position();
  EXPECT_NEAR(l.x, r.x, 1e-4);
  EXPECT_NEAR(l.y, r.y, 1e-4);
  EXPECT_EQ(log.taken.size(), 2u);
}

TEST_F(CurvedTest, AFarTargetStillGetsAOneSecondFlightAndAPausedLaunchAtLeastOneStep) {
  BaseEnemy& target = Enemy({30, 0, 0});
  auto& far = Take<LightBall>(kLight, {0, 0, 0});
  // 30 units at speed 4 would take 7.5 s, so the flight time is capped at 1 s.
  far.Init(5, 1, shooter, &target);
  EXPECT_FLOAT_EQ(far.timeFly, 1);
  SetTimeScale(0);
  Frames(1);
  auto& paused = Take<LightBall>(kLight, {0, 0, 0});
  paused.Init(5, 1, shooter, &target);
  EXPECT_EQ(paused.numOfStep, 60);  // at the target frame step of 1/60 s
}

TEST_F(CurvedTest, TheDrainHealsALivingShooterOncePerOrbAndNobodyElse) {
  struct Case {
    const char* what;
    bool dies, reused;
    float health;
  };
  // Two orbs of 10 lift 50 to 70. A shooter that died stays at 0, and one that began a new life
  // keeps its 50.
  for (const Case& c : {Case{"alive", false, false, 70}, Case{"died", true, false, 0},
                        Case{"another life", false, true, 50}}) {
    TestUnit& shaman = Ally({0, 0, 0});
    shaman.health = 50;
    auto& a = Take<RangedLifeSteal>(kDrain, {3, 0, 0});
    auto& b = Take<RangedLifeSteal>(kDrain, {3, 0, 0});
    a.Init(10, 1, &shaman, {0, 0, 0});
    b.Init(10, -1, &shaman, {0, 0, 0});
    if (c.dies) shaman.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &shaman);
    if (c.reused) shaman.gameObject().BeginNewLife();
    Seconds(0.6f);
    EXPECT_TRUE(a.IsInPool() && b.IsInPool()) << c.what;
    EXPECT_FLOAT_EQ(shaman.health, c.health) << c.what;
  }
}

}  // namespace
