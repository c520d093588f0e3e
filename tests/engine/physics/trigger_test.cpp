// Trigger overlaps: shapes, the life cycle of colliders, layers, radius
// changes, callback order and listeners that change the world mid-delivery.
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"

namespace phystest {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::PolygonCollider2D;
using engine::Vec2;

// In a journal line the first name is the listener's object and the second the one it met. The
// side created first hears first, so tests that use these two lists have to create "a" before "b".
const Journal kBothEnter = {"enter a b", "enter b a"};
const Journal kBothExit = {"exit a b", "exit b a"};

// --- shapes ------------------------------------------------------------------------

struct ShapeCase {
  const char* name;
  // Adds the collider and may also turn or parent the object; it runs before the probe is created,
  // so "a" stays the older side.
  std::function<void(GameObject&)> addShape;  // to object "a" at the origin
  Vec2 inside;                                // where a probe circle of radius 0.1 overlaps it
  Vec2 outside;                               // where it does not, inside the shape's bounds when possible
};

class ShapeOverlap : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Starting outside shows that bounds alone do not count as an overlap. The second step inside must
// be silent: an enter comes once for a pair, not with every step.
TEST_P(ShapeOverlap, ProbeEntersAndLeavesAsItMoves) {
  const ShapeCase& c = GetParam();
  GameObject& a = Object("a", {0, 0});
  c.addShape(a);
  GameObject& b = Circle("b", c.outside, 0.1f);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), Journal{});
  b.transform().SetPosition(c.inside);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), kBothEnter);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), Journal{});
  b.transform().SetPosition(c.outside);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), kBothExit);
}

// Counter-clockwise, with the notch where x and y are both above 1. The notch is inside the
// shape's bounds, so a test by bounds or by convex hull would take (2.5, 2.5) or points near it
// for a hit.
const std::vector<Vec2> kLShape = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};

// The places sit close to the limit. For the circle the radii add up to 1.1, so the probe meets it
// at 1.05 and misses it at 1.15.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeOverlap,
                         ::testing::Values(ShapeCase{"Circle",
                                                     [](GameObject& o) { o.AddComponent<CircleCollider2D>(1.0f); },
                                                     {1.05f, 0},
                                                     {1.15f, 0}},
                                           ShapeCase{"CircleWithOffset",
                                                     [](GameObject& o) {
                                                       // The circle now spans x from 1 to 3. The probe at
                                                       // the origin is 0.9 short of it, which fails if the
                                                       // offset is ignored.
                                                       o.AddComponent<CircleCollider2D>(1.0f).SetOffset({2, 0});
                                                     },
                                                     {3.05f, 0},
                                                     {0, 0}},
                                           ShapeCase{"Box",
                                                     [](GameObject& o) {
                                                       // The corner is at (1, 0.5). The inside probe is
                                                       // about 0.07 from it, under its radius of 0.1; the
                                                       // outside one is about 0.16 away, as the gaps along
                                                       // x and y add up as a diagonal.
                                                       o.AddComponent<BoxCollider2D>(Vec2{2, 1});
                                                     },
                                                     {1.05f, 0.55f},
                                                     {1.1f, 0.62f}},
                                           ShapeCase{"RotatedBox",
                                                     [](GameObject& o) {
                                                       // Turned by 45 degrees, the box has a corner on the
                                                       // x axis at about 1.414, which the probe at 1.45
                                                       // touches. At (0.85, 0.85) the probe is about 1.2
                                                       // from the centre and the side is at 1, so it misses
                                                       // by about 0.1 although it lies within the bounds.
                                                       o.transform().SetRotation(45);
                                                       o.AddComponent<BoxCollider2D>(Vec2{2, 2});
                                                     },
                                                     {1.45f, 0},
                                                     {0.85f, 0.85f}},
                                           ShapeCase{"ConcavePolygon",
                                                     [](GameObject& o) { o.AddComponent<PolygonCollider2D>(kLShape); },
                                                     {3.5f, 0.5f},
                                                     {2.5f, 2.5f}},
                                           ShapeCase{"ClockwisePolygon",
                                                     [](GameObject& o) {
                                                       // The same outline the other way round must cover
                                                       // the same area: a hit in the upright arm, a miss in
                                                       // the notch.
                                                       std::vector<Vec2> cw(kLShape.rbegin(), kLShape.rend());
                                                       o.AddComponent<PolygonCollider2D>(cw);
                                                     },
                                                     {0.5f, 3.5f},
                                                     {2.5f, 2.5f}},
                                           ShapeCase{"ScaledParentCircle",
                                                     [](GameObject& o) {
                                                       GameObject& parent = o.engine().CreateObject("parent");
                                                       parent.transform().SetLocalScale(2);
                                                       // With false the object keeps its local values and
                                                       // so takes on the parent's scale: the radius becomes
                                                       // 2 and the limit for the probe 2.1.
                                                       o.transform().SetParent(&parent.transform(), false);
                                                       o.AddComponent<CircleCollider2D>(1.0f);
                                                     },
                                                     {2.05f, 0},
                                                     {2.15f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the notch the box spans 2 to 3 both ways and touches nothing. At y = 1.4 its lower side is at
// 0.9, just under the top of the L's foot at 1.
TEST_F(PhysicsTest, BoxAndPolygonZonesMeetEachOther) {
  GameObject& zone = Object("a", {0, 0});
  zone.AddComponent<PolygonCollider2D>(kLShape);
  GameObject& box = Object("b", {2.5f, 2.5f});
  box.AddComponent<BoxCollider2D>(Vec2{1, 1});
  StepPhysics();
  EXPECT_EQ(TakeJournal(), Journal{});  // in the notch of the L
  box.transform().SetPosition({2.5f, 1.4f});
  StepPhysics();
  EXPECT_EQ(TakeJournal(), kBothEnter);
}

TEST_F(PhysicsTest, CollidersOfOneObjectNeverMeetButParentAndChildDo) {
  GameObject& a = Circle("a", {0, 0}, 1);
  // The second circle lies wholly within the first, so a pair within one object would show up as
  // an extra enter. The journal gives object names, which is why the two pairs with the child read
  // alike.
  a.AddComponent<CircleCollider2D>(0.5f);
  Circle("b", {0.2f, 0}, 0.3f, 0, &a);
  StepPhysics();
  // Both colliders of "a" meet the child: two pairs, each reported to both.
  EXPECT_EQ(TakeJournal(), (Journal{"enter a b", "enter b a", "enter a b", "enter b a"}));
}

// --- leaving the world: exits at once, to both sides ----------------------------------

struct LeaveCase {
  const char* name;
  std::function<void(engine::Engine&, GameObject& b)> leave;
  bool exitAtFrameEnd;  // deferred destroy: the exit comes with the destroy
};

class LeaveWorld : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWorld, ReportsExitToBothSidesAndNoMoreEnters) {
  Circle("a", {0, 0}, 1);
  // The parent lets cases act on "b" through its ancestor: deactivate it, destroy it, or give it a
  // body that carries the collider.
  GameObject& holder = engine_.CreateObject("holder");
  GameObject& b = Circle("b", {0.5f, 0}, 0.2f, 0, &holder);
  StepPhysics();
  ASSERT_EQ(TakeJournal(), kBothEnter);

  // Nothing steps between this call and the check, so the exits have to come from the act of
  // leaving itself. Waiting for a step would be too late for a destroyed collider.
  GetParam().leave(engine_, b);
  if (GetParam().exitAtFrameEnd) {
    EXPECT_EQ(TakeJournal(), Journal{});
    // Runs one frame to its end, where a deferred destroy is carried out. It is much shorter than
    // a fixed step, as the exit should come from the destroy and not from a new overlap test.
    engine_.Step(0.001);
  }
  EXPECT_EQ(TakeJournal(), kBothExit);
  StepPhysics(3);
  EXPECT_EQ(TakeJournal(), Journal{});
  // The pair has to be gone from the world's records too, and not merely reported as ended.
  EXPECT_EQ(world_.overlapCount(), 0u);
}

// The last flag is true just where engine.Destroy is used, since that waits for the end of the
// frame. In BodyNotSimulated the body sits on the parent: adding it makes it the carrier of the
// child's collider, and switching it off takes that collider out.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveWorld,
    ::testing::Values(
        LeaveCase{"DisableCollider",
                  [](engine::Engine&, GameObject& b) { b.GetComponent<CircleCollider2D>()->SetEnabled(false); }, false},
        LeaveCase{"DeactivateObject", [](engine::Engine&, GameObject& b) { b.SetActive(false); }, false},
        LeaveCase{"DeactivateParent", [](engine::Engine&, GameObject& b) { b.parent()->SetActive(false); }, false},
        LeaveCase{"DestroyImmediate", [](engine::Engine& e, GameObject& b) { e.DestroyImmediate(b); }, false},
        LeaveCase{"DestroyObject", [](engine::Engine& e, GameObject& b) { e.Destroy(b); }, true},
        LeaveCase{"DestroyParent", [](engine::Engine& e, GameObject& b) { e.Destroy(*b.parent()); }, true},
        LeaveCase{"DestroyCollider",
                  [](engine::Engine& e, GameObject& b) { e.Destroy(*b.GetComponent<CircleCollider2D>()); }, true},
        LeaveCase{
            "BodyNotSimulated",
            [](engine::Engine&, GameObject& b) { b.parent()->AddComponent<engine::Rigidbody2D>().SetSimulated(false); },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- joining or changing: evaluated at the next step ----------------------------------

struct ChangeCase {
  const char* name;
  std::function<void(PhysicsTest&, GameObject& a, GameObject& b)> setUp;  // before the first step
  std::function<void(PhysicsTest&, GameObject& a, GameObject& b)> change;
  // Also fixes the start: a case that enters must begin apart, one that exits must begin with the
  // pair already reported.
  bool enters;  // else exits
};

// Gives the case functions a public way to the fixture's world and engine. They take a PhysicsTest
// and cast it to this class, which holds because this suite alone runs them.
class ChangeAtNextStep : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {
 public:
  engine::PhysicsWorld& world() { return world_; }
  GameObject& Plain(const std::string& name) { return engine_.CreateObject(name); }
};

TEST_P(ChangeAtNextStep, IsReportedAfterTheNextStepOnly) {
  // As created, the pair overlaps: the centres are 0.5 apart and the radii add up to 1.2. Cases
  // that enter have to undo this in setUp.
  GameObject& a = Circle("a", {0, 0}, 1, 8);
  GameObject& b = Circle("b", {0.5f, 0}, 0.2f, 9);
  GetParam().setUp(*this, a, b);
  StepPhysics();
  ASSERT_EQ(TakeJournal(), GetParam().enters ? Journal{} : kBothEnter);

  GetParam().change(*this, a, b);
  // The change by itself must report nothing. It is found when the next step tests the overlaps,
  // unlike leaving the world, which reports at once.
  EXPECT_EQ(TakeJournal(), Journal{});
  StepPhysics();
  EXPECT_EQ(TakeJournal(), GetParam().enters ? kBothEnter : kBothExit);
  // A further step must not repeat the report.
  StepPhysics();
  EXPECT_EQ(TakeJournal(), Journal{});
}

// For cases that start from the overlapping pair as it was created.
auto Nothing = [](PhysicsTest&, GameObject&, GameObject&) {};
auto Collider = [](GameObject& o) { return o.GetComponent<CircleCollider2D>(); };

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeAtNextStep,
    ::testing::Values(
        ChangeCase{"EnableCollider", [](PhysicsTest&, GameObject& a, GameObject&) { Collider(a)->SetEnabled(false); },
                   [](PhysicsTest&, GameObject& a, GameObject&) { Collider(a)->SetEnabled(true); }, true},
        ChangeCase{"ActivateObject", [](PhysicsTest&, GameObject&, GameObject& b) { b.SetActive(false); },
                   [](PhysicsTest&, GameObject&, GameObject& b) { b.SetActive(true); }, true},
        ChangeCase{"LayerIntoMeeting",
                   [](PhysicsTest& t, GameObject&, GameObject& b) {
                     // Layers 8 and 9 are shut off from each other, so the pair starts apart;
                     // moving "b" to layer 21, which still meets 8, brings it together.
                     static_cast<ChangeAtNextStep&>(t).world().SetLayersMeet(8, 9, false);
                     b.SetLayer(9);
                   },
                   [](PhysicsTest&, GameObject&, GameObject& b) { b.SetLayer(21); }, true},
        ChangeCase{"LayerOutOfMeeting",
                   [](PhysicsTest& t, GameObject&, GameObject&) {
                     // Has no effect while "b" is on layer 9. The pair meets at first and ends
                     // when "b" moves to layer 0.
                     static_cast<ChangeAtNextStep&>(t).world().SetLayersMeet(8, 0, false);
                   },
                   [](PhysicsTest&, GameObject&, GameObject& b) { b.SetLayer(0); }, false},
        ChangeCase{"MatrixOn",
                   [](PhysicsTest& t, GameObject&, GameObject&) {
                     // Set as (9, 8) here and as (8, 9) in the change, so the case also needs the
                     // matrix to treat both orders as one entry.
                     static_cast<ChangeAtNextStep&>(t).world().SetLayersMeet(9, 8, false);
                   },
                   [](PhysicsTest& t, GameObject&, GameObject&) {
                     static_cast<ChangeAtNextStep&>(t).world().SetLayersMeet(8, 9, true);
                   },
                   true},
        ChangeCase{"MatrixOff", Nothing,
                   [](PhysicsTest& t, GameObject&, GameObject&) {
                     // Changes the mask of layer 9 alone, yet it must also end the pair as seen
                     // from layer 8.
                     static_cast<ChangeAtNextStep&>(t).world().SetLayerCollisionMask(
                         9, engine::kAllLayers & ~engine::LayerBit(8));
                   },
                   false},
        ChangeCase{"RadiusGrows", [](PhysicsTest&, GameObject& a, GameObject&) { Collider(a)->SetRadius(0.2f); },
                   [](PhysicsTest&, GameObject& a, GameObject&) { Collider(a)->SetRadius(0.4f); }, true},
        ChangeCase{"RadiusShrinks", Nothing,
                   [](PhysicsTest&, GameObject& a, GameObject&) { Collider(a)->SetRadius(0.25f); }, false},
        ChangeCase{"ScaleShrinks", Nothing,
                   [](PhysicsTest&, GameObject& a, GameObject&) { a.transform().SetLocalScale(0.25f); }, false},
        // Shapes of colliders that stand still are kept between steps: a
        // setting or an ancestor's move must still show.
        ChangeCase{"OffsetMovesAway", Nothing,
                   [](PhysicsTest&, GameObject&, GameObject& b) { Collider(b)->SetOffset({3, 0}); }, false},
        ChangeCase{"ParentMovesAway",
                   [](PhysicsTest& t, GameObject&, GameObject& b) {
                     // The holder is at the origin, so "b" keeps its place at 0.5. Moving the
                     // holder to 3 puts "b" at 3.5, well beyond 1.2, without a call on "b" itself.
                     b.transform().SetParent(&static_cast<ChangeAtNextStep&>(t).Plain("holder").transform());
                   },
                   [](PhysicsTest&, GameObject&, GameObject& b) { b.transform().parent()->SetPosition({3, 0}); },
                   false},
        ChangeCase{
            "BodySimulatedAgain",
            [](PhysicsTest&, GameObject&, GameObject& b) { b.AddComponent<engine::Rigidbody2D>().SetSimulated(false); },
            [](PhysicsTest&, GameObject&, GameObject& b) {
              auto* body = b.GetComponent<engine::Rigidbody2D>();
              // Without gravity the body does not fall during the steps, so the pair stays as
              // placed.
              body->SetGravityScale(0);
              body->SetSimulated(true);
            },
            true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SwitchingOffAndOnReportsLeaveThenEnterAgain) {
  GameObject& a = Circle("a", {0, 0}, 1);
  Circle("b", {0.5f, 0}, 0.2f);
  StepPhysics();
  TakeJournal();
  // The exit comes with the switch-off and is not taken back by the switch-on that follows. The
  // enter waits for the step, so listeners see the pair end and begin again.
  Collider(a)->SetEnabled(false);
  Collider(a)->SetEnabled(true);
  EXPECT_EQ(TakeJournal(), kBothExit);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), kBothEnter);
}

// A layer that meets none is left out of the steps: its colliders' moves in
// that time still show once it meets again, and leaving the meeting ends the
// pairs it had.
TEST_F(PhysicsTest, ALayerThatMeetsNoneIsFoundWhereItStandsWhenItMeetsAgain) {
  Circle("a", {0, 0}, 1, 8);
  GameObject& b = Circle("b", {5, 0}, 0.2f, 9);
  // An empty mask makes layer 9 meet nothing, itself included.
  world_.SetLayerCollisionMask(9, 0);
  StepPhysics();
  // Moved into "a" while its layer is quiet. No step reports it, but the place has to be right as
  // soon as the layer meets again.
  b.transform().SetPosition({0.5f, 0});
  StepPhysics();
  EXPECT_EQ(TakeJournal(), Journal{});
  world_.SetLayersMeet(9, 8, true);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), kBothEnter);
  // "b" does not move here: the matrix alone ends the pair, at the next step.
  world_.SetLayerCollisionMask(9, 0);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), kBothExit);
  b.SetLayer(8);  // out of the quiet layer, onto one that meets the other
  StepPhysics();
  EXPECT_EQ(TakeJournal(), kBothEnter);
  // Going back to the quiet layer has to end the pair as well, even though colliders on that layer
  // are left out of the steps.
  b.SetLayer(9);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), kBothExit);
}

TEST_F(PhysicsTest, LayerMatrixIsSymmetricAndIgnoresUnknownLayers) {
  EXPECT_TRUE(world_.LayersMeet(3, 21));
  // Set as (21, 3) and read both ways round, so one call has to write both rows of the matrix.
  world_.SetLayersMeet(21, 3, false);
  EXPECT_FALSE(world_.LayersMeet(3, 21));
  EXPECT_FALSE(world_.LayersMeet(21, 3));
  EXPECT_EQ(world_.LayerCollisionMask(3), engine::kAllLayers & ~engine::LayerBit(21));
  // Layers run from 0 to 31. A call with -1 or 32 is ignored, so the mask of layer 3 stays as it
  // was, and layer 32 meets nothing when asked.
  world_.SetLayersMeet(-1, 3, false);
  world_.SetLayersMeet(3, 32, false);
  EXPECT_EQ(world_.LayerCollisionMask(3), engine::kAllLayers & ~engine::LayerBit(21));
  EXPECT_FALSE(world_.LayersMeet(32, 3));
  // Replaces the whole row: layer 13 meets 8 and itself and no longer any other. Layers 0 and 31
  // see the same, although their own masks were not set.
  world_.SetLayerCollisionMask(13, engine::LayerBit(8) | engine::LayerBit(13));
  EXPECT_TRUE(world_.LayersMeet(8, 13));
  EXPECT_TRUE(world_.LayersMeet(13, 13));
  EXPECT_FALSE(world_.LayersMeet(0, 13));
  EXPECT_FALSE(world_.LayersMeet(13, 31));
}

// --- order ---------------------------------------------------------------------------

TEST_F(PhysicsTest, ACollidersSeesOthersInCreationOrderAndOlderSideHearsFirst) {
  // Created in this order but placed right to left, and one unit older than the zone.
  Circle("u0", {0.8f, 0}, 0.1f);
  // The zone is second in creation order, so "u0" hears before it and the other units after it.
  GameObject& zone = Circle("zone", {10, 0}, 1);
  Circle("u1", {0.4f, 0}, 0.1f);
  Circle("u2", {-0.6f, 0}, 0.1f);
  Circle("u3", {0.0f, 0.5f}, 0.1f);
  // Moved onto the units after they exist, so one step finds the four pairs together and the order
  // has to come from sorting, not from when each pair arose.
  zone.transform().SetPosition({0, 0});
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"enter u0 zone", "enter zone u0", "enter zone u1", "enter u1 zone", "enter zone u2",
                                    "enter u2 zone", "enter zone u3", "enter u3 zone"}));
  // The zone's own list follows the units' creation order, though from left to right they stand as
  // u2, u3, u1, u0.
  EXPECT_EQ(ListenerOf(zone).inside, (std::vector<std::string>{"u0", "u1", "u2", "u3"}));
}

// Pooled units go back and come out again in any order, with colliders made
// meanwhile: the zone still sees them in creation order.
TEST_F(PhysicsTest, CollidersBackFromAPoolKeepTheirCreationOrder) {
  GameObject& zone = Circle("zone", {0, 0}, 1);
  GameObject& u0 = Circle("u0", {0.1f, 0}, 0.1f);
  GameObject& u1 = Circle("u1", {0.2f, 0}, 0.1f);
  GameObject& u2 = Circle("u2", {0.3f, 0}, 0.1f);
  StepPhysics();
  // The units leave as u1, u0, u2 and return as u0, u2, u1, with "u3" made in between. An order
  // taken from joining the world would put "u3" before them.
  u1.SetActive(false);
  u0.SetActive(false);
  Circle("u3", {0.4f, 0}, 0.1f);
  u2.SetActive(false);
  u0.SetActive(true);
  u2.SetActive(true);
  u1.SetActive(true);
  // Drops the exits from switching the units off; the step after it finds the pairs afresh.
  TakeJournal();
  StepPhysics();
  EXPECT_EQ(ListenerOf(zone).inside, (std::vector<std::string>{"u0", "u1", "u2", "u3"}));
  std::vector<engine::Collider2D*> found;
  // At x = 0.15 the point is 0.05 from the centres of "u0" and "u1", within their radius of 0.1,
  // and 0.15 from that of "u2". The query has to use the same creation order as the callbacks.
  world_.OverlapPointAll({0.15f, 0}, found);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->name(), "zone");
  EXPECT_EQ(found[1]->name(), "u0");
  EXPECT_EQ(found[2]->name(), "u1");
}

// A body switching simulation decides for the colliders it carries, not for
// those under a body of their own.
TEST_F(PhysicsTest, ABodyCarriesTheCollidersBelowItUpToTheNextBody) {
  Circle("zone", {0, 0}, 5);
  GameObject& cart = Circle("cart", {0, 0}, 0.2f);
  // The cart's body carries "cart" and "load". The body added to "rider" below takes over "rider"
  // and "hat", although both are still under the cart in the hierarchy.
  auto& cartBody = cart.AddComponent<engine::Rigidbody2D>();
  GameObject& load = Circle("load", {0, 0}, 0.2f, 0, &cart);
  GameObject& rider = Circle("rider", {0, 0}, 0.2f, 0, &cart);
  GameObject& hat = Circle("hat", {0, 0}, 0.2f, 0, &rider);
  rider.AddComponent<engine::Rigidbody2D>();
  world_.SetGravity({0, 0});
  StepPhysics();
  // Has to stop at the rider's own body: taking out every collider below the cart would remove
  // "rider" and "hat" too.
  cartBody.SetSimulated(false);
  for (GameObject* o : {&cart, &load}) EXPECT_FALSE(o->GetComponent<engine::Collider2D>()->isInWorld()) << o->name();
  for (GameObject* o : {&rider, &hat}) EXPECT_TRUE(o->GetComponent<engine::Collider2D>()->isInWorld()) << o->name();
  EXPECT_EQ(hat.GetComponent<engine::Collider2D>()->attachedRigidbody(), rider.GetComponent<engine::Rigidbody2D>());
  cartBody.SetSimulated(true);
  rider.GetComponent<engine::Rigidbody2D>()->SetEnabled(false);  // the rider's colliders ride on the cart now
  // Switched on again first, so this call has a change to carry out; now it must also reach the
  // two colliders that have just passed to the cart.
  cartBody.SetSimulated(false);
  for (GameObject* o : {&cart, &load, &rider, &hat})
    EXPECT_FALSE(o->GetComponent<engine::Collider2D>()->isInWorld()) << o->name();
}

TEST_F(PhysicsTest, ExitsOfAStepComeBeforeItsEnters) {
  GameObject& unit = Circle("a", {-1, 0}, 0.1f);
  Circle("left", {-1, 0}, 0.5f);
  Circle("right", {1, 0}, 0.5f);
  StepPhysics();
  TakeJournal();
  // Goes from one circle into the other within one step, so the step has both an end and a start
  // to report. With exits first, a listener that counts what it is inside does not hold both at
  // once.
  unit.transform().SetPosition({1, 0});
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"exit a left", "exit left a", "enter a right", "enter right a"}));
}

// --- listeners that change the world ------------------------------------------------------

struct ReentryCase {
  const char* name;
  // Runs in the zone's listener when the first unit enters.
  std::function<void(engine::Engine&, GameObject& zone, GameObject& second)> act;
  // Includes what happens at the end of the frame, so a deferred destroy inside the callback shows
  // its exits here.
  Journal expected;  // the whole journal of the step and the frame
};

class Reentry : public PhysicsTest, public ::testing::WithParamInterface<ReentryCase> {};

// The step finds both pairs before it reports them, so when the zone hears "u1" the enters for
// "u2" are still waiting. What the act does decides whether they are delivered.
TEST_P(Reentry, KeepsEnterBeforeExitAndDropsEntersOfEndedPairs) {
  GameObject& zone = Circle("zone", {0, 0}, 1);
  GameObject& first = Circle("u1", {0.5f, 0}, 0.1f);
  GameObject& second = Circle("u2", {-0.5f, 0}, 0.1f);
  (void)first;
  bool done = false;
  ListenerOf(zone).onEnter = [&](engine::Collider2D&) {
    // The act runs on the first enter alone; in cases where the zone goes on to hear "u2" it must
    // not run again.
    if (done) return;
    done = true;
    GetParam().act(engine_, zone, second);
  };
  StepPhysics();
  EXPECT_EQ(TakeJournal(), GetParam().expected);
  // Steps on after the act, in some cases with the zone or "u2" destroyed; the world has to cope
  // with that, and the reports themselves are not compared.
  StepPhysics(2);
  TakeJournal();
}

// A pair that ends before either side heard of it reports nothing, as in DisableOther. In
// DeactivateSelf the zone had heard "u1", so it gets an exit, while "u1" had not and gets neither.
// MoveOtherOut still delivers the enters for "u2", because a move counts from the next step on.
INSTANTIATE_TEST_SUITE_P(
    Acts, Reentry,
    ::testing::Values(ReentryCase{"DisableOther",
                                  [](engine::Engine&, GameObject&, GameObject& second) {
                                    second.GetComponent<CircleCollider2D>()->SetEnabled(false);
                                  },
                                  {"enter zone u1", "enter u1 zone"}},
                      ReentryCase{
                          "DestroyOtherNow",
                          [](engine::Engine& e, GameObject&, GameObject& second) { e.DestroyImmediate(second); },
                          {"enter zone u1", "enter u1 zone"}},
                      ReentryCase{"DestroyOtherLater",
                                  [](engine::Engine& e, GameObject&, GameObject& second) { e.Destroy(second); },
                                  {"enter zone u1", "enter u1 zone", "enter zone u2", "enter u2 zone", "exit zone u2",
                                   "exit u2 zone"}},
                      ReentryCase{"DeactivateSelf",
                                  [](engine::Engine&, GameObject& zone, GameObject&) { zone.SetActive(false); },
                                  {"enter zone u1", "exit zone u1"}},
                      ReentryCase{"DestroySelfNow",
                                  [](engine::Engine& e, GameObject& zone, GameObject&) { e.DestroyImmediate(zone); },
                                  {"enter zone u1", "exit zone u1"}},
                      ReentryCase{"MoveOtherOut",
                                  [](engine::Engine&, GameObject&, GameObject& second) {
                                    second.transform().SetPosition({5, 5});
                                  },
                                  {"enter zone u1", "enter u1 zone", "enter zone u2", "enter u2 zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ExitDuringDeliveryOfTheOtherSideStaysPaired) {
  // u1 hears its enter second; when it then disables the zone, the zone gets
  // its exit too, and u2's pending enter is dropped.
  GameObject& zone = Circle("zone", {0, 0}, 1);
  GameObject& u1 = Circle("u1", {0.5f, 0}, 0.1f);
  Circle("u2", {-0.5f, 0}, 0.1f);
  // Runs on the second half of the pair's enter, when both sides have heard it, so both are owed
  // an exit. It reaches them at once, after which nothing is left to report for "u2".
  ListenerOf(u1).onEnter = [&](engine::Collider2D& other) { other.SetEnabled(false); };
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"enter zone u1", "enter u1 zone", "exit zone u1", "exit u1 zone"}));
  (void)zone;
}

// A collider leaving inside a callback drains what is still queued before it
// goes, so both sides of its pending exit hear it while it is alive.
TEST_F(PhysicsTest, AColliderDestroyedInACallbackHearsItsPendingExitBeforeItGoes) {
  GameObject& zone = Circle("zone", {0, 0}, 1);
  GameObject& u1 = Circle("u1", {0.5f, 0}, 0.1f);
  GameObject& u2 = Circle("u2", {-0.5f, 0}, 0.1f);
  StepPhysics();
  TakeJournal();
  // While the zone hears the exit of "u1", three lines are still due. Destroying "u2" delivers its
  // two from within this call, and the half owed to "u1" follows after the call returns, which is
  // why it comes last in the journal.
  ListenerOf(zone).onExit = [&](engine::Collider2D& other) {
    // The check keeps the nested call, in which the zone hears the exit of "u2", from destroying
    // "u2" a second time.
    if (&other.gameObject() == &u1) engine_.DestroyImmediate(u2);
  };
  u1.transform().SetPosition({5, 0});
  u2.transform().SetPosition({-5, 0});
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"exit zone u1", "exit zone u2", "exit u2 zone", "exit u1 zone"}));
  EXPECT_TRUE(ListenerOf(zone).inside.empty());
}

TEST_F(PhysicsTest, AThrowingListenerIsLoggedAndOthersStillHear) {
  GameObject& a = Circle("a", {0, 0}, 1);
  Circle("b", {0.5f, 0}, 0.2f);
  // The listener writes its journal line before it throws, so "enter a b" is expected twice: once
  // from it and once from the second listener on the same object.
  ListenerOf(a).onEnter = [](engine::Collider2D&) { throw std::runtime_error("boom"); };
  // The exception must stop neither this listener nor the other side, so it has to be caught
  // around each single callback.
  auto& second = a.AddComponent<Listener>(&journal_);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"enter a b", "enter a b", "enter b a"}));
  EXPECT_EQ(second.inside, std::vector<std::string>{"b"});
  ASSERT_FALSE(lines_.empty());
  EXPECT_NE(lines_.back().text.find("boom"), std::string::npos);
}

TEST_F(PhysicsTest, DisabledListenersOnADeactivatedObjectStillHearTheExit) {
  GameObject& a = Circle("a", {0, 0}, 1);
  Circle("b", {0.5f, 0}, 0.2f);
  StepPhysics();
  TakeJournal();
  // Disabled before the object goes inactive, so neither state may keep the exit back. Otherwise
  // the listener's list would still hold "b" after the pair has ended.
  ListenerOf(a).SetEnabled(false);
  a.SetActive(false);
  EXPECT_EQ(TakeJournal(), kBothExit);
  EXPECT_TRUE(ListenerOf(a).inside.empty());
}

// --- stepping ---------------------------------------------------------------------------

struct StepCase {
  const char* name;
  float timeScale;
  double frameDelta;
  int frames;
  int64_t steps;
};

class FixedSteps : public PhysicsTest, public ::testing::WithParamInterface<StepCase> {};

// Steps come from scaled time added up over the frames: a frame may run none, one or several, and
// the total must be exact.
TEST_P(FixedSteps, FollowScaledTime) {
  engine_.time().SetTimeScale(GetParam().timeScale);
  engine_.RunFrames(GetParam().frames, GetParam().frameDelta);
  EXPECT_EQ(world_.stepCount(), GetParam().steps);
}

// Sixty frames of 1/60 s are 1 s, or 50 steps of 0.02. At double speed a frame of 0.02 holds two
// steps; at a tenth it adds 0.002, so ten frames make one. The long cases would show a step lost
// or gained by rounding, as values like 0.02 and 0.1 are not exact in binary.
INSTANTIATE_TEST_SUITE_P(Clock, FixedSteps,
                         ::testing::Values(StepCase{"OnePerFrame", 1, 0.02, 10, 10},
                                           StepCase{"SixtyHertz", 1, 1.0 / 60, 60, 50},
                                           StepCase{"Paused", 0, 1.0 / 60, 60, 0},
                                           StepCase{"DoubleSpeed", 2, 0.02, 10, 20},
                                           StepCase{"HalfSpeed", 0.5f, 0.02, 10, 5},
                                           StepCase{"QuarterFrames", 1, 0.005, 200, 50},
                                           StepCase{"TenthSpeed", 0.1f, 0.02, 1000, 100},
                                           StepCase{"LongRun", 1, 0.02, 5000, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, PausedWorldReportsNothingUntilTimeRunsAgain) {
  engine_.time().SetTimeScale(0);
  Circle("a", {0, 0}, 1);
  Circle("b", {0.5f, 0}, 0.2f);
  // At a time scale of 0 the frames run but no step does. The overlap exists from the start, yet
  // is not reported before the first step.
  engine_.RunFrames(10, 0.02);
  EXPECT_EQ(TakeJournal(), Journal{});
  engine_.time().SetTimeScale(1);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), kBothEnter);
}

// --- robustness ---------------------------------------------------------------------

TEST_F(PhysicsTest, FarAndBrokenPositionsDoNotDisturbTheOthers) {
  // Run with both broadphases, since each has its own way of placing a collider at a huge
  // coordinate or at NaN. These two are created first, so they come ahead of the good pair in
  // creation order.
  for (auto broadphase : {engine::TriggerBroadphase::Grid, engine::TriggerBroadphase::Box2DTree}) {
    world_.SetTriggerBroadphase(broadphase);
    GameObject& far = Circle("far", {1e7f, -1e7f}, 1);
    GameObject& broken = Circle("broken", {std::nanf(""), 0}, 1);
    GameObject& a = Circle("a", {0, 0}, 1);
    GameObject& b = Circle("b", {0.5f, 0}, 0.2f);
    StepPhysics();
    EXPECT_EQ(TakeJournal(), kBothEnter);
    // A NaN coordinate compares false with everything, so the query has to end with nothing found,
    // even with a collider standing at NaN.
    EXPECT_EQ(world_.OverlapPoint({std::nanf(""), 0}), nullptr);
    // Clears the world for the next broadphase; leftovers would meet the next round's circles of
    // the same names. The exits this causes are dropped by the line below.
    for (GameObject* o : {&far, &broken, &a, &b}) engine_.DestroyImmediate(*o);
    TakeJournal();
  }
}

TEST_F(PhysicsTest, GridCellSizeIgnoresUnusableValues) {
  world_.SetGridCellSize(0.5f);
  // Zero, a negative, NaN and infinity are each ignored, leaving the last good size. A test for
  // "not above zero" alone would let infinity through.
  for (float bad : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) world_.SetGridCellSize(bad);
  EXPECT_EQ(world_.gridCellSize(), 0.5f);
}

}  // namespace
}  // namespace phystest
