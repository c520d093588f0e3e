// The world moves bodies itself, as Box2D's solver moves a body that touches
// nothing: a b2World fed the same bodies and the same script (velocities,
// forces, impulses, masses, drag, gravity, types, teleports, simulation off
// and on) ends every step on the same numbers, to the last bit.
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <random>

#include "PhysicsFixture.h"

namespace phystest {
namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

// Has to equal the 0.02 that StepPhysics passes to the engine, or the two worlds would integrate
// different spans.
constexpr float kStep = 0.02f;

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

// One body as Box2D keeps it, behind a transform of its own, driven the way a
// Rigidbody2D drives a Box2D body.
struct Reference {
  // Owned by the b2World, so copies of a Reference share one body and must not outlive that world.
  b2Body* body = nullptr;
  // The script writes transform alone; lastPosition is where the body was last put or read, so a
  // difference between the two marks a teleport.
  Vec2 transform, lastPosition;
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  float gravityScale = 1, mass = 1, drag = 0;
  bool simulated = true;

  void Create(b2World& world) {
    b2BodyDef def;
    def.type = ToB2(type);
    def.position = {transform.x, transform.y};
    def.fixedRotation = true;
    def.gravityScale = gravityScale;
    def.linearDamping = drag;
    def.enabled = simulated;
    body = world.CreateBody(&def);
    // The body has no fixtures to take a mass from, so it is set by hand.
    b2MassData data{mass, b2Vec2(0, 0), 0};
    body->SetMassData(&data);
    lastPosition = transform;
  }
  void Sync(bool simulationChanged) {
    // Comes before the mass is set, since SetType works the mass out again from the fixtures, of
    // which there are none.
    if (body->GetType() != ToB2(type)) body->SetType(ToB2(type));
    body->SetGravityScale(gravityScale);
    body->SetLinearDamping(drag);
    b2MassData data{mass, b2Vec2(0, 0), 0};
    body->SetMassData(&data);
    if (!simulationChanged) return;
    // Switching simulation either way drops the velocity, so a body that comes back starts from
    // rest.
    body->SetLinearVelocity(b2Vec2(0, 0));
    if (simulated) {
      // The object may have been moved while off. Taking its place over here, and noting it in
      // lastPosition, keeps StepReference from treating it as a teleport.
      body->SetTransform({transform.x, transform.y}, 0);
      lastPosition = transform;
    }
    body->SetEnabled(simulated);
  }
  Vec2 velocity() const {
    if (!simulated) return {};
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
  }
};

// Pushes teleports into the bodies, steps, then reads positions back into both fields, so the next
// call sees a difference only if the script moved something. Bodies that are off keep their
// transform.
void StepReference(b2World& world, std::vector<Reference>& bodies) {
  for (Reference& r : bodies)
    if (r.simulated && r.transform != r.lastPosition) r.body->SetTransform({r.transform.x, r.transform.y}, 0);
  world.Step(kStep, 8, 3);
  for (Reference& r : bodies) {
    if (!r.simulated) continue;
    const b2Vec2 p = r.body->GetPosition();
    r.transform = r.lastPosition = {p.x, p.y};
  }
}

class Box2DReferenceTest : public PhysicsTest {};

TEST_F(Box2DReferenceTest, BodiesEndEveryStepWhereBox2DPutsThem) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Braces evaluate their elements from left to right, so the draws come in the same order
    // everywhere; function arguments would not promise that.
    const Vec2 gravity{uniform(-2, 2), uniform(-12, -3)};
    world_.SetGravity(gravity);
    b2World reference({gravity.x, gravity.y});
    // Otherwise Box2D would put bodies that stay slow to sleep and stop moving them.
    reference.SetAllowSleeping(false);

    std::vector<Rigidbody2D*> bodies;
    std::vector<Reference> refs;
    const RigidbodyType2D types[] = {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static};
    for (int i = 0; i < 12; ++i) {
      Reference r;
      r.transform = {uniform(-10, 10), uniform(-10, 10)};
      // The first eight are dynamic; bodies 8 to 11 come out static, dynamic, kinematic and
      // static.
      r.type = i < 8 ? RigidbodyType2D::Dynamic : types[i % 3];
      // Mixes plain values with random ones: body 0 has no gravity, mass 1 and no drag, while body
      // 7 draws all three.
      r.gravityScale = i % 4 == 0 ? 0 : uniform(-1, 3);
      r.mass = i % 3 == 0 ? 1 : uniform(0.3f, 5);
      r.drag = i % 2 == 0 ? 0 : uniform(0, 4);
      engine::GameObject& o = engine_.CreateObject("body" + std::to_string(i));
      o.transform().SetPosition(r.transform);
      auto& body = o.AddComponent<Rigidbody2D>();
      body.SetBodyType(r.type);
      body.SetGravityScale(r.gravityScale);
      body.SetMass(r.mass);
      body.SetDrag(r.drag);
      r.Create(reference);
      bodies.push_back(&body);
      refs.push_back(r);
    }

    for (int step = 0; step < 400; ++step) {
      for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody2D& body = *bodies[i];
        Reference& r = refs[i];
        // Ten of the 24 values do something, so a body is left alone in more than half of its
        // steps.
        switch (rng() % 24) {
          case 0: {  // fast enough, now and then, for Box2D's bound on a step's travel
            // At 150 a step of 0.02 s covers 3 units along one axis, past Box2D's usual limit of
            // 2.
            const Vec2 v{uniform(-150, 150), uniform(-150, 150)};
            body.SetVelocity(v);
            // While off, the reference gets no velocity, force or impulse, so the Rigidbody2D must
            // ignore them too; one kept for later would show once the body is back on.
            if (r.simulated) r.body->SetLinearVelocity({v.x, v.y});
            break;
          }
          case 1:
          case 2: {
            const Vec2 f{uniform(-40, 40), uniform(-40, 40)};
            body.AddForce(f);
            if (r.simulated) r.body->ApplyForceToCenter({f.x, f.y}, true);
            break;
          }
          case 3: {
            const Vec2 f{uniform(-8, 8), uniform(-8, 8)};
            body.AddForce(f, ForceMode2D::Impulse);
            if (r.simulated) r.body->ApplyLinearImpulseToCenter({f.x, f.y}, true);
            break;
          }
          case 4:
            r.mass = uniform(0.2f, 6);
            body.SetMass(r.mass);
            r.Sync(false);
            break;
          case 5:
            r.drag = uniform(0, 3);
            body.SetDrag(r.drag);
            r.Sync(false);
            break;
          case 6:
            r.gravityScale = uniform(-1, 2);
            body.SetGravityScale(r.gravityScale);
            r.Sync(false);
            break;
          case 7:
            // Leaves about one type change in 96 rolls, some 50 over the 4800 rolls of a seed.
            if (rng() % 4 != 0) break;
            r.type = types[rng() % 3];
            body.SetBodyType(r.type);
            r.Sync(false);
            break;
          case 8:
            r.simulated = !r.simulated;
            body.SetSimulated(r.simulated);
            r.Sync(true);
            break;
          case 9:
            // Only the reference's transform changes here; StepReference passes it to the body, or
            // Sync does when a body that is off returns.
            r.transform = {uniform(-10, 10), uniform(-10, 10)};
            body.transform().SetPosition(r.transform);
            break;
          default: break;
        }
      }
      if (step == 200) {
        const Vec2 g{0, -20};
        world_.SetGravity(g);
        reference.SetGravity({g.x, g.y});
      }
      StepPhysics();
      StepReference(reference, refs);
      for (size_t i = 0; i < bodies.size(); ++i) {
        // Compared exactly, without a tolerance. The first difference ends the test, as later
        // steps would only carry it on.
        ASSERT_EQ(bodies[i]->transform().position().xy(), refs[i].transform) << "body " << i << ", step " << step;
        ASSERT_EQ(bodies[i]->velocity(), refs[i].velocity()) << "body " << i << ", step " << step;
      }
    }
    // The engine is shared by all seeds while the b2World is new for each, so the old bodies have
    // to go.
    for (Rigidbody2D* body : bodies) engine_.DestroyImmediate(body->gameObject());
  }
}

}  // namespace
}  // namespace phystest
