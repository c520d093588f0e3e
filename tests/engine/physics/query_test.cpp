// Point and ray queries: what they find, in which order, under layer masks.
#include "PhysicsFixture.h"

namespace phystest {
namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::LayerBit;
using engine::PolygonCollider2D;
using engine::RaycastHit2D;
using engine::Vec2;

// Keeps the order of the query's list, so comparing names checks the order of the results as well
// as which colliders were found.
std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> names;
  for (Collider2D* c : colliders) names.push_back(c->name());
  return names;
}

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> names;
  for (const RaycastHit2D& h : hits) names.push_back(h.collider->name());
  return names;
}

// Around the origin the circle "small", the 4 by 4 box "zone" and the circle "big" overlap on
// layers 8, 20 and 9; "far" and "ell" stand to the right along the x axis. The expected lists
// below rest on this creation order, so adding or reordering objects here changes them.
class QueryTest : public PhysicsTest {
 protected:
  QueryTest() {
    // Created in this order; "big" is placed so that spatial order differs.
    Circle("small", {0.2f, 0}, 0.5f, 8);
    Object("zone", {0, 0}, 20).AddComponent<BoxCollider2D>(Vec2{4, 4});
    Circle("big", {0, 0}, 2, 9);
    Circle("far", {6, 0}, 0.5f, 8);
    Object("ell", {10, 0}, 0)
        .AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
  }
};

struct PointCase {
  // Becomes the end of the test's name, for which GoogleTest takes just letters, digits and
  // underscores, without repeats.
  const char* name;
  Vec2 point;
  uint32_t mask;
  std::vector<std::string> expected;
};

class OverlapPoint : public QueryTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(OverlapPoint, ListsCollidersAtThePointInCreationOrder) {
  std::vector<Collider2D*> found;
  world_.OverlapPointAll(GetParam().point, found, GetParam().mask);
  EXPECT_EQ(Names(found), GetParam().expected);
  // The single query has to agree with the list: it gives the list's first entry, or null when the
  // list is empty.
  Collider2D* first = world_.OverlapPoint(GetParam().point, GetParam().mask);
  EXPECT_EQ(first ? first->name() : "", GetParam().expected.empty() ? "" : GetParam().expected.front());
}

// OnTheEdge lies exactly 2 from the origin, on the rim of "big" and on the side of "zone", and
// both count as hits, while "small" ends at x = 0.7. In the L's own coordinates the last two
// points are (3.5, 0.5), in its foot, and (2.5, 2.5), in its notch but within its bounds.
INSTANTIATE_TEST_SUITE_P(Points, OverlapPoint,
                         ::testing::Values(PointCase{"AllThree", {0, 0}, engine::kAllLayers, {"small", "zone", "big"}},
                                           PointCase{"Masked", {0, 0}, LayerBit(9) | LayerBit(20), {"zone", "big"}},
                                           PointCase{"OnTheEdge", {2, 0}, engine::kAllLayers, {"zone", "big"}},
                                           PointCase{"Nothing", {3, 3}, engine::kAllLayers, {}},
                                           PointCase{"InsideTheL", {13.5f, 0.5f}, engine::kAllLayers, {"ell"}},
                                           PointCase{"InTheNotchOfTheL", {12.5f, 2.5f}, engine::kAllLayers, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both extra circles would cover the origin. No step runs before the query, so leaving the world
// has to take effect at once.
TEST_F(QueryTest, CollidersOutOfTheWorldAreNotFound) {
  engine_.CreateObject("holder");
  GameObject& hidden = Circle("hidden", {0, 0}, 1);
  hidden.SetActive(false);
  GameObject& off = Circle("off", {0, 0}, 1);
  off.GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
  std::vector<Collider2D*> found;
  world_.OverlapPointAll({0, 0}, found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"small", "zone", "big"}));
}

// The steps' shapes serve a query only while they still hold.
TEST_F(QueryTest, QueriesSeeShapesChangedSinceTheLastStep) {
  GameObject& mover = Circle("mover", {50, 50}, 0.5f);
  GameObject& grower = Circle("grower", {-50, 50}, 0.5f);
  GameObject& holder = Object("holder", {50, -50}, 0);
  GameObject& carried = Circle("carried", {51, -50}, 0.25f);
  carried.transform().SetParent(&holder.transform());
  // Gives the world shapes for the old places and sizes; the changes after it must show without a
  // second step.
  StepPhysics();
  mover.transform().SetPosition({20, 20});
  grower.GetComponent<engine::CircleCollider2D>()->SetRadius(2);
  holder.transform().SetLocalScale(4.0f);
  EXPECT_EQ(world_.OverlapPoint({20, 20}), mover.GetComponent<Collider2D>());
  EXPECT_EQ(world_.OverlapPoint({50, 50}), nullptr);
  // The point is 1.5 from the centre: beyond the old radius of 0.5, within the new one of 2.
  EXPECT_EQ(world_.OverlapPoint({-48.5f, 50}), grower.GetComponent<Collider2D>());
  // Scaled with its holder: four times as far out and four times as large.
  EXPECT_EQ(world_.OverlapPoint({54, -50.9f}), carried.GetComponent<Collider2D>());
  // The circle's centre went from 1 to 4 units right of the holder, to (54, -50), and its radius
  // is now 1, so its old place is empty.
  EXPECT_EQ(world_.OverlapPoint({51, -50}), nullptr);
}

// At y = 0.1 the ray reaches the box at 8, "big" at about 8.0025 and "small" at about 9.71, so
// distance alone orders them. At y = 0 the first two would tie.
TEST_F(QueryTest, RaycastAllSortsByDistanceThenCreationOrder) {
  std::vector<RaycastHit2D> hits;
  world_.RaycastAll({-10, 0.1f}, {1, 0}, 100, hits);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"zone", "big", "small", "far", "ell"}));
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_NEAR(hits[0].distance, 8, 1e-4);
  EXPECT_NEAR(hits[0].point.x, -2, 1e-4);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4);
  EXPECT_NEAR(hits[1].distance, 10 - std::sqrt(4 - 0.01f), 1e-4);
  // The normal is the hit point less the centre, divided by the radius: about (-1.9975, 0.1) / 2.
  EXPECT_NEAR(hits[1].normal.x, -std::sqrt(4 - 0.01f) / 2, 1e-4);
  EXPECT_NEAR(hits[1].normal.y, 0.05f, 1e-4);
  EXPECT_NEAR(hits[4].distance, 20, 1e-4);
}

struct RayCase {
  const char* name;
  Vec2 origin, direction;
  float distance;
  uint32_t mask;
  std::vector<std::string> expected;
};

class Raycast : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Raycast, FindsWhatTheRayReaches) {
  const RayCase& c = GetParam();
  std::vector<RaycastHit2D> hits;
  world_.RaycastAll(c.origin, c.direction, c.distance, hits, c.mask);
  EXPECT_EQ(Names(hits), c.expected);
  RaycastHit2D first = world_.Raycast(c.origin, c.direction, c.distance, c.mask);
  EXPECT_EQ(first ? first.collider->name() : "", c.expected.empty() ? "" : c.expected.front());
}

// The distance is in world units whatever the length of the direction: {50, 0} with 8.1 still ends
// at x = -1.9. From y = 10 a ray of 8.5 stops at y = 1.5, above the L's foot, whose top is at y =
// 1; one of 9.5 gets to 0.5, inside it. In StartsInside the colliders that hold the origin come
// first, in creation order, then the others by distance.
INSTANTIATE_TEST_SUITE_P(
    Rays, Raycast,
    ::testing::Values(
        // A ray of no direction lists what contains its origin, in creation order.
        RayCase{"ZeroDirectionAtOrigin", {0, 0}, {0, 0}, 0, engine::kAllLayers, {"small", "zone", "big"}},
        RayCase{"StartsInside", {0, 0}, {1, 0}, 10, engine::kAllLayers, {"small", "zone", "big", "far", "ell"}},
        RayCase{"TooShort", {-10, 0}, {1, 0}, 7.9f, engine::kAllLayers, {}},
        // Ties (both reached at 8) go by creation order.
        RayCase{"LongEnough", {-10, 0}, {1, 0}, 8.1f, engine::kAllLayers, {"zone", "big"}},
        RayCase{"Masked", {-10, 0}, {1, 0}, 100, LayerBit(8), {"small", "far"}},
        RayCase{"DirectionIsNormalised", {-10, 0}, {50, 0}, 8.1f, engine::kAllLayers, {"zone", "big"}},
        RayCase{"ThroughTheNotchOfTheL", {12.5f, 10}, {0, -1}, 8.5f, engine::kAllLayers, {}},
        RayCase{"IntoTheL", {12.5f, 10}, {0, -1}, 9.5f, engine::kAllLayers, {"ell"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace phystest
