// The ballistic launch on the physics world's bodies, drawing depth, and the
// hero bounds and experience curve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BattleFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/flow/GamePlayUtils.h"

namespace {

using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;
using Gameplay::GamePlayUtils;

// Throws real bodies with AddForceBullet and checks the launch velocity, the rotation and the
// landing point. Body places a new object and Fly advances the engine by fixed steps, so the
// physics world, not a formula, decides where a throw ends. The last test needs no engine and
// checks only how height becomes depth.
constexpr double kStep = 0.02;

class BallisticTest : public BattleFixture {
 protected:
  // The expected launch speeds and the landing slack below are worked out from this gravity.
  BallisticTest() { World().SetGravity({0, -9.81f}); }
  engine::PhysicsWorld& World() { return engine().Service<engine::PhysicsWorld>(); }
  Rigidbody2D& Body(Vec3 at, float gravityScale) {
    engine::GameObject& o = engine().CreateObject("arrow");
    o.transform().SetPosition(at);
    auto& body = o.AddComponent<Rigidbody2D>();
    body.SetGravityScale(gravityScale);
    return body;
  }
  void Fly(float t) {
    // Adding 0.5 rounds to the nearest step: 1.4f lies just under 1.4, so plain truncation would
    // fly 69 steps instead of 70.
    for (int i = 0; i < static_cast<int>(t / kStep + 0.5); ++i) engine().Step(kStep);
  }
};

TEST_F(BallisticTest, LandsOnItsEndPoint) {
  struct Case {
    const char* what;
    Vec3 start, end;
    float t, gravityScale;
  };
  // The two cases over the same x have no horizontal distance, which would break a launch formula
  // that divides by it.
  const Case cases[] = {
      {"to the right", {0, 0, 0}, {4, 0, 0}, 1.0f, 1},
      {"to the left and down", {2, 1, 5}, {-3, -2, 0}, 0.8f, 1},
      {"straight up over the same x", {1, 0, 0}, {1, 3, 0}, 1.2f, 1},
      {"straight down over the same x", {1, 3, 0}, {1, -1, 0}, 0.6f, 1},
      {"heavier gravity, upwards", {-2, -1, 0}, {3, 2, 0}, 1.0f, 2.5f},
      {"lighter gravity", {0, 0, 0}, {-6, 1, 0}, 1.4f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rigidbody2D& body = Body(c.start, c.gravityScale);
    GamePlayUtils::AddForceBullet(&body.transform(), &body, c.start, c.end, c.t);
    Fly(c.t);
    const Vec3 at = body.transform().position();
    // Stepped integration ends g s dt t / 2 off the exact arc.
    const float slack = 9.81f * c.gravityScale * static_cast<float>(kStep) * c.t / 2 + 1e-2f;
    EXPECT_NEAR(at.x, c.end.x, 2e-2);
    // Height gets the wider tolerance because gravity acts only on y. The heavier case allows
    // 0.245 + 0.01 = 0.255.
    EXPECT_NEAR(at.y, c.end.y, slack);
    // Later cases step the same world, so a landed body is taken out of it first.
    body.gameObject().SetActive(false);
  }
}

TEST_F(BallisticTest, TurnsAlongTheThrowAndMirrorsToTheLeft) {
  Rigidbody2D& right = Body({0, 0, 0}, 1);
  GamePlayUtils::AddForceBullet(&right.transform(), &right, {0, 0, 0}, {4, 0, 0}, 1);
  // With no height difference the upward speed is 9.81 * 1 / 2 = 4.905, and atan(4.905 / 4) is
  // about 50.8 degrees.
  EXPECT_NEAR(right.transform().rotation(), 50.8f, 0.1f);
  EXPECT_NEAR(right.velocity().x, 4.0f, 1e-3);
  EXPECT_NEAR(right.velocity().y, 4.905f, 1e-3);

  Rigidbody2D& left = Body({0, 0, 0}, 1);
  GamePlayUtils::AddForceBullet(&left.transform(), &left, {0, 0, 0}, {-4, 0, 0}, 1);
  // The throw itself points at about 129.2 degrees; the expected rotation is 180 less, while the
  // velocity keeps its true direction.
  EXPECT_NEAR(left.transform().rotation(), -50.8f, 0.1f);
  EXPECT_NEAR(left.velocity().x, -4.0f, 1e-3);
  EXPECT_NEAR(left.velocity().y, 4.905f, 1e-3);

  Rigidbody2D& noTurn = Body({0, 0, 0}, 1);
  // A null transform skips only the turn; the body is still thrown, here straight up to fall back
  // to its start.
  GamePlayUtils::AddForceBullet(nullptr, &noTurn, {0, 0, 0}, {0, 0, 0}, 1);
  EXPECT_EQ(noTurn.transform().rotation(), 0);
  EXPECT_NEAR(noTurn.velocity().y, 4.905f, 1e-3);
}

TEST_F(BallisticTest, RefusesNoBodyAndFlightTimesNotAboveZero) {
  GamePlayUtils::AddForceBullet(nullptr, nullptr, {0, 0, 0}, {4, 0, 0}, 1);
  // NaN fails every ordered comparison, so a guard written as t <= 0 would let it through.
  for (float t : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Rigidbody2D& body = Body({0, 0, 0}, 1);
    GamePlayUtils::AddForceBullet(&body.transform(), &body, {0, 0, 0}, {4, 0, 0}, t);
    EXPECT_EQ(body.velocity(), (Vec2{0, 0}));
    EXPECT_EQ(body.transform().rotation(), 0);
    const Vec2 v = body.velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  }
  // One warning for the missing body and one for each of the three flight times.
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "nothing thrown"), 4);
}

TEST(DrawingDepth, TakesDepthFromHeight) {
  // Depth is y / 10, so -2 gives -0.2 and the incoming z of 7 is dropped.
  EXPECT_EQ(GamePlayUtils::UpdatePosition({3, -2, 7}), (Vec3{3, -2, -0.2f}));
  EXPECT_LT(GamePlayUtils::UpdatePosition({0, 5, 0}).z, GamePlayUtils::UpdatePosition({0, 6, 0}).z);
}

}  // namespace
