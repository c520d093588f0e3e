// Rigid bodies: gravity, launch impulses, simulation on and off, teleports,
// and their colliders.
#include "PhysicsFixture.h"

namespace phystest {
namespace {

using engine::ForceMode2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

// Has to equal the fixed step that StepPhysics advances by, as the expected speeds and places
// below are computed from it.
constexpr float kStep = 0.02f;

class BodyTest : public PhysicsTest {
 protected:
  // Leaves the mass alone; several tests count on its default of 1, where an impulse equals the
  // change of velocity.
  Rigidbody2D& Body(Vec2 position, float gravityScale = 1) {
    GameObject& o = engine_.CreateObject("body");
    o.transform().SetPosition(Vec3(position));
    auto& body = o.AddComponent<Rigidbody2D>();
    body.SetGravityScale(gravityScale);
    return body;
  }
  using Vec3 = engine::Vec3;
};

TEST_F(BodyTest, FallsUnderScaledGravityStepByStep) {
  world_.SetGravity({0, -10});
  Rigidbody2D& body = Body({0, 0}, 0.5f);
  StepPhysics(10);
  // Semi-implicit Euler: v_n = n g dt, y_n = g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(body.velocity().y, -5 * 10 * kStep, 1e-4);
  EXPECT_NEAR(body.transform().position().y, -5 * kStep * kStep * 55, 1e-4);
}

TEST_F(BodyTest, ImpulseChangesVelocityByImpulseOverMass) {
  Rigidbody2D& light = Body({0, 0}, 0);
  Rigidbody2D& heavy = Body({5, 0}, 0);
  heavy.SetMass(2);
  light.AddForce({3, 4}, ForceMode2D::Impulse);
  heavy.AddForce({3, 4}, ForceMode2D::Impulse);
  EXPECT_EQ(light.velocity(), (Vec2{3, 4}));
  EXPECT_EQ(heavy.velocity(), (Vec2{1.5f, 2}));
  StepPhysics(5);
  EXPECT_NEAR(light.transform().position().x, 3 * 5 * kStep, 1e-4);
  EXPECT_NEAR(heavy.transform().position().x, 5 + 1.5f * 5 * kStep, 1e-4);
}

// Without a mode the push is a force: 10 over 0.02 s adds 0.2 to the velocity. The second step
// must add nothing, so a force has to be cleared once it is used.
TEST_F(BodyTest, ForceActsOverOneStep) {
  Rigidbody2D& body = Body({0, 0}, 0);
  body.AddForce({10, 0});
  StepPhysics();
  EXPECT_NEAR(body.velocity().x, 10 * kStep, 1e-5);
  StepPhysics();
  EXPECT_NEAR(body.velocity().x, 10 * kStep, 1e-5);
}

TEST_F(BodyTest, BallisticLaunchLandsOnItsAimPoint) {
  // The launch the battle uses: v = (end - start) / t - g s t / 2 with mass 1.
  const Vec2 start{-3, 1}, end{4, -2};
  const float t = 1.0f, s = 2.0f;
  Rigidbody2D& body = Body(start, s);
  const Vec2 g = world_.gravity();
  body.AddForce((end - start) / t - g * (s * t / 2), ForceMode2D::Impulse);
  // Adding 0.5 rounds to the nearest count. Should the float quotient fall just under 50, plain
  // truncation would give 49 steps and a short flight.
  StepPhysics(static_cast<int>(t / kStep + 0.5f));
  // Stepped integration (v first, then x) ends a * dt * t / 2 off the exact arc.
  EXPECT_NEAR(body.transform().position().x, end.x, 1e-3);
  // The extra fall is proportional to the step: with a gravity of -10 it would be 10 * 2 * 0.02 *
  // 1 / 2 = 0.2 below the aim point. There is none along x, where nothing accelerates the body.
  EXPECT_NEAR(body.transform().position().y, end.y + g.y * s * kStep * t / 2, 1e-3);
}

// The simulation is flat, so writing a body's place back may change x and y but has to leave z as
// it was. The rotation also stays, as nothing turns the body.
TEST_F(BodyTest, KeepsDepthAndRotationOfTheTransform) {
  Rigidbody2D& body = Body({0, 0});
  body.transform().SetPosition({0, 0, 7});
  body.transform().SetRotation(30);
  StepPhysics(3);
  EXPECT_EQ(body.transform().position().z, 7);
  EXPECT_EQ(body.transform().rotation(), 30);
  EXPECT_LT(body.transform().position().y, 0);
}

TEST_F(BodyTest, NotSimulatedStandsStillWithZeroVelocityAndWakesAtRest) {
  Rigidbody2D& body = Body({0, 0}, 0);
  body.AddForce({5, 0}, ForceMode2D::Impulse);
  StepPhysics();
  body.SetSimulated(false);
  EXPECT_EQ(body.velocity(), (Vec2{}));
  // Compared exactly below, since a body that is not simulated should not have its place written
  // at all.
  const Vec2 stopped = body.transform().position().xy();
  // An impulse given while the simulation is off is dropped, not saved: the velocity is still zero
  // after waking.
  body.AddForce({5, 0}, ForceMode2D::Impulse);
  StepPhysics(5);
  EXPECT_EQ(body.transform().position().xy(), stopped);
  EXPECT_EQ(body.velocity(), (Vec2{}));
  // Moved while switched off, the body has to wake at the transform's place and not where it
  // stopped.
  body.transform().SetPosition({10, 10});
  body.SetSimulated(true);
  EXPECT_EQ(body.velocity(), (Vec2{}));
  StepPhysics();
  EXPECT_EQ(body.transform().position().xy(), (Vec2{10, 10}));
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Rigidbody2D& body = Body({0, 0}, 0);
  body.SetVelocity({1, 0});
  StepPhysics();
  // The next step starts from the new place and adds one step of travel, 1 * 0.02, so x ends at
  // -4.98. Without taking over the transform first, the step would put the body back on its old
  // path.
  body.transform().SetPosition({-5, 3});
  StepPhysics();
  EXPECT_NEAR(body.transform().position().x, -5 + kStep, 1e-5);
  EXPECT_NEAR(body.transform().position().y, 3, 1e-5);
  EXPECT_EQ(body.velocity(), (Vec2{1, 0}));
}

TEST_F(BodyTest, DisabledBodyHasNoVelocityAndStartsAtRestWhenEnabled) {
  Rigidbody2D& body = Body({0, 0}, 0);
  body.SetVelocity({2, 0});
  body.SetEnabled(false);
  EXPECT_EQ(body.velocity(), (Vec2{}));
  // A push on a disabled body must not be kept and delivered when it is enabled.
  body.AddForce({1, 0}, ForceMode2D::Impulse);
  body.SetEnabled(true);
  EXPECT_EQ(body.velocity(), (Vec2{}));
}

// The bullet goes from x = -1 to 0 and then to 1, into the zone that spans 0.5 to 1.5. The enter
// is due after the second step, so overlaps have to be tested on the places that the same step has
// just moved the bodies to.
TEST_F(BodyTest, CollidersOnABodyMoveWithItAndLeaveWhenItStops) {
  Circle("zone", {1, 0}, 0.5f);
  GameObject& bullet = Circle("bullet", {-1, 0}, 0.1f);
  GameObject& child = Circle("spark", {0, 0}, 0.1f, 0, &bullet);
  child.transform().SetLocalPosition({0, 0});
  auto& body = bullet.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetVelocity({50, 0});  // one unit per step
  StepPhysics(2);
  EXPECT_EQ(TakeJournal(), (Journal{"enter zone bullet", "enter bullet zone", "enter zone spark", "enter spark zone"}));
  // The exits come with the call itself, without a step, and for the child's collider as well,
  // because the body carries it.
  body.SetSimulated(false);
  EXPECT_EQ(TakeJournal(), (Journal{"exit zone bullet", "exit bullet zone", "exit zone spark", "exit spark zone"}));
  EXPECT_FALSE(bullet.GetComponent<engine::Collider2D>()->isInWorld());
  // Out of the world, the collider still knows its body; that link does not depend on the
  // simulation being on.
  EXPECT_EQ(child.GetComponent<engine::Collider2D>()->attachedRigidbody(), &body);
  StepPhysics(2);
  EXPECT_EQ(TakeJournal(), Journal{});
  // The body wakes at rest inside the zone, so the next step finds the same two pairs again and
  // reports them as new.
  body.SetSimulated(true);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"enter zone bullet", "enter bullet zone", "enter zone spark", "enter spark zone"}));
}

}  // namespace
}  // namespace phystest

namespace phystest {
namespace {

using engine::RigidbodyType2D;

class BodyTypeTest : public PhysicsTest {
 protected:
  Rigidbody2D& Body(RigidbodyType2D type, Vec2 position = {}) {
    GameObject& o = engine_.CreateObject("body");
    o.transform().SetPosition(engine::Vec3(position));
    auto& body = o.AddComponent<Rigidbody2D>();
    body.SetBodyType(type);
    return body;
  }
};

TEST_F(BodyTypeTest, EachTypeAnswersGravityForcesAndVelocityAsBox2DDoes) {
  world_.SetGravity({0, -10});
  struct Case {
    const char* name;
    RigidbodyType2D type;
    bool falls;          // gravity moves it
    bool takesImpulse;   // forces and impulses change its velocity
    bool takesVelocity;  // a velocity set moves it
  } cases[] = {{"dynamic", RigidbodyType2D::Dynamic, true, true, true},
               {"kinematic", RigidbodyType2D::Kinematic, false, false, true},
               {"static", RigidbodyType2D::Static, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D& body = Body(c.type);
    StepPhysics(5);
    EXPECT_EQ(body.transform().position().y < 0, c.falls);
    // Back to the origin and to rest, so that what the impulse does is not mixed with the fall
    // before it.
    body.transform().SetPosition({0, 0});
    body.SetVelocity({});
    body.AddForce({0, 3}, ForceMode2D::Impulse);
    EXPECT_EQ(body.velocity() == (Vec2{0, 3}), c.takesImpulse);
    body.SetVelocity({2, 0});
    StepPhysics();
    EXPECT_EQ(body.transform().position().x > 0, c.takesVelocity);
    // Gravity changes y alone, so the dynamic body keeps exactly 2 along x. A static body reads
    // zero, as it does not take the velocity.
    EXPECT_EQ(body.velocity().x == 2, c.takesVelocity);
    body.transform().SetPosition({7, 7});  // placing works for every type
    StepPhysics();
    EXPECT_NEAR(body.transform().position().x, c.takesVelocity ? 7 + 2 * kStep : 7, 1e-5);
    engine_.Destroy(body.gameObject());
    StepPhysics();
  }
}

// The tree minion: thrown as a dynamic body, static from landing on.
TEST_F(BodyTypeTest, SwitchingTypeStopsOrFreesTheBodyAndKeepsItsMass) {
  world_.SetGravity({0, -10});
  Rigidbody2D& body = Body(RigidbodyType2D::Dynamic);
  body.SetMass(2);
  body.AddForce({4, 0}, ForceMode2D::Impulse);
  StepPhysics(3);
  // Turning static has to clear the velocity at once; the next line reads it before a step.
  body.SetBodyType(RigidbodyType2D::Static);
  EXPECT_EQ(body.velocity(), (Vec2{}));
  const Vec2 landed = body.transform().position().xy();
  StepPhysics(5);
  EXPECT_EQ(body.transform().position().xy(), landed);

  body.SetBodyType(RigidbodyType2D::Kinematic);
  body.SetVelocity({1, 0});
  body.SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_EQ(body.velocity(), (Vec2{1, 0})) << "kinematic to dynamic keeps the velocity";
  body.SetVelocity({});
  // Velocity and gravity are cleared first, so the impulse alone decides the result: 4 over a mass
  // of 2 is 2, where a mass reset to 1 would give 4.
  body.SetGravityScale(0);
  body.AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_EQ(body.velocity(), (Vec2{2, 0})) << "the mass of 2 came back with the dynamic type";
}

// Box2D makes no contacts between two bodies when neither is dynamic, so these enters cannot rest
// on its contacts. The arrow goes from 3 to 2 to 1, where the distance of 1 is under the radii's
// sum of 1.1; the third step moves it further in and adds no second enter.
TEST_F(BodyTypeTest, CollidersOnStaticAndKinematicBodiesStillMeet) {
  GameObject& zone = Circle("zone", {0, 0}, 1);
  zone.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
  GameObject& arrow = Circle("arrow", {3, 0}, 0.1f);
  auto& body = arrow.AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Kinematic);
  body.SetVelocity({-50, 0});  // one unit a step
  StepPhysics(3);
  EXPECT_EQ(TakeJournal(), (Journal{"enter zone arrow", "enter arrow zone"}));
}

// The child's unknown number 9 must not fail the load: the body falls back to dynamic and a logged
// line names the number. The types are read from the instance, so they have to survive the copy
// too.
TEST_F(BodyTypeTest, TemplatesNameTheTypeAndUnknownOnesAreDynamic) {
  engine::RegisterPhysicsComponents(engine_.components());
  GameObject* t = engine_.templates().LoadFromJson("Units/minion", R"({
    "name": "minion", "components": [ { "type": "Rigidbody2D", "bodyType": 2 } ],
    "children": [ { "name": "odd", "components": [ { "type": "Rigidbody2D", "bodyType": 9 } ] } ] })");
  ASSERT_NE(t, nullptr);
  GameObject& copy = engine_.Instantiate(*t);
  EXPECT_EQ(copy.GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
  EXPECT_EQ(copy.Find("odd")->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
  ASSERT_FALSE(lines_.empty());
  EXPECT_NE(lines_.back().text.find("body type 9"), std::string::npos);
}

}  // namespace
}  // namespace phystest
