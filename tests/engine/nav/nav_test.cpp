#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavRegion.h"
#include "engine/nav/PathAgent.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::NavArea;
using engine::PathAgent;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr double kStep = 0.02;

// An L: a wide bottom arm and a tall left arm; the inner corner is (2, 2).
const std::vector<Vec2> kEll = {{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

class NavTest : public test_support::EngineFixture {
 protected:
  NavTest() { engine::RegisterNavComponents(engine_.components()); }

  NavArea& area() { return engine_.Service<NavArea>(); }

  // An agent that writes its events into the journal.
  PathAgent& MakeAgent(Vec3 at, float speed = 2) {
    GameObject& o = engine_.CreateObject("hero");
    o.transform().SetPosition(at);
    auto& agent = o.AddComponent<PathAgent>();
    agent.SetSpeed(speed);
    agent.SetOnNavigationStarted([this] { journal_.push_back("started"); });
    agent.SetOnPointReached([this](Vec2 p) {
      journal_.push_back("point " + std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y))));
    });
    agent.SetOnDestinationReached([this] { journal_.push_back("reached"); });
    agent.SetOnDestinationInvalid([this] { journal_.push_back("invalid"); });
    return agent;
  }

  // Frames until the agent has no path (capped); the seconds that took.
  double RunToEnd(PathAgent& agent, double cap = 30) {
    double t = 0;
    do {
      engine_.Step(kStep);
      t += kStep;
    } while (agent.hasPath() && t < cap);
    return t;
  }

  size_t Errors() const {
    size_t n = 0;
    for (const auto& l : lines_) n += l.level >= engine::LogLevel::Warning;
    return n;
  }

  std::vector<std::string> journal_;
};

TEST_F(NavTest, WalkableRegionTellsInsideAndNearestPoint) {
  area().SetWalkablePolygon(kEll);
  struct Case {
    Vec2 point;
    bool walkable;
    Vec2 nearest;
  };
  const Case cases[] = {
      {{1, 1}, true, {1, 1}},     {{9, 1}, true, {9, 1}},       {{1, 9}, true, {1, 9}},
      {{2, 2}, true, {2, 2}},     {{10, 1}, true, {10, 1}},     {{5, 5}, false, {5, 2}},
      {{3, 6}, false, {2, 6}},    {{-3, -4}, false, {0, 0}},    {{12, 1}, false, {10, 1}},
      {{1, 10.5f}, false, {1, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(area().IsWalkable(c.point), c.walkable);
    ExpectNear(area().ClosestWalkablePoint(c.point), c.nearest);
  }
}

TEST_F(NavTest, OutlineIsCleanedAndBadOnesRefused) {
  std::vector<Vec2> clockwise(kEll.rbegin(), kEll.rend());
  clockwise.push_back(clockwise.front());  // closed by repeating the first corner
  area().SetWalkablePolygon(clockwise);
  ASSERT_EQ(area().outline().size(), 6u);
  EXPECT_FALSE(area().IsWalkable({5, 5}));
  EXPECT_EQ(Errors(), 0u);
  const std::vector<std::vector<Vec2>> bad = {{}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {0, 0}, {0, 0}},
                                              {{0, 0}, {NAN, 1}, {1, 0}}};
  for (const auto& outline : bad) area().SetWalkablePolygon(outline);
  EXPECT_EQ(Errors(), bad.size());
  EXPECT_FALSE(area().hasWalkableRegion());
  EXPECT_TRUE(area().IsWalkable({500, -500}));
}

TEST_F(NavTest, PathsBendRoundInnerCornersOnly) {
  area().SetWalkablePolygon(kEll);
  struct Case {
    const char* name;
    Vec2 from, to;
    std::vector<Vec2> corners;
  };
  const Case cases[] = {
      {"same_arm", {1, 1}, {9, 1}, {{9, 1}}},
      {"round_the_corner", {9, 1}, {1, 9}, {{2, 2}, {1, 9}}},
      {"along_the_inner_edge", {2, 9}, {9, 2}, {{2, 2}, {9, 2}}},
      {"start_outside", {5, 5}, {9, 1}, {{5, 2}, {9, 1}}},
  };
  std::vector<Vec2> corners;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(area().FindPath(c.from, c.to, corners));
    ASSERT_EQ(corners.size(), c.corners.size());
    for (size_t i = 0; i < corners.size(); ++i) ExpectNear(corners[i], c.corners[i]);
  }
  area().ClearWalkable();
  ASSERT_TRUE(area().FindPath({9, 1}, {1, 9}, corners));
  EXPECT_EQ(corners, (std::vector<Vec2>{{1, 9}}));
}

TEST_F(NavTest, PathThroughAConcaveZigzagTakesEveryNeededCorner) {
  // A comb: two teeth stand up from the bottom, so the way from the far left
  // to the far right goes over both, straight along their tops.
  area().SetWalkablePolygon({{0, 0}, {2, 0}, {2, 4}, {3, 4}, {3, 0}, {5, 0}, {5, 4}, {6, 4}, {6, 0}, {8, 0},
                             {8, 6}, {0, 6}});
  std::vector<Vec2> corners;
  ASSERT_TRUE(area().FindPath({1, 1}, {7, 1}, corners));
  ASSERT_EQ(corners.size(), 3u);
  ExpectNear(corners[0], {2, 4});
  ExpectNear(corners[1], {6, 4});
  ExpectNear(corners[2], {7, 1});
}

TEST_F(NavTest, AgentWalksAtItsSpeedAndReportsItsWay) {
  area().SetWalkablePolygon(kEll);
  PathAgent& agent = MakeAgent({9, 1, 0.1f}, 2);
  ASSERT_TRUE(agent.SetDestination({1, 9}));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_TRUE(agent.pathPending());
  const float length = std::sqrt(49.0f + 1) + std::sqrt(1.0f + 49);
  EXPECT_NEAR(agent.remainingDistance(), length, 1e-4);
  ExpectNear(agent.steeringTarget(), {2, 2});
  engine_.Step(kStep);
  EXPECT_NEAR(agent.velocity().Magnitude(), 2, 1e-3);
  EXPECT_NEAR(agent.remainingDistance(), length - 2 * kStep, 1e-3);
  double seconds = RunToEnd(agent) + kStep;
  EXPECT_NEAR(seconds, length / 2, kStep * 1.01);
  EXPECT_EQ(journal_, (std::vector<std::string>{"started", "point 2,2", "reached"}));
  ExpectNear(agent.transform().position().xy(), {1, 9});
  EXPECT_FLOAT_EQ(agent.transform().position().z, 0.1f);  // depth is the game's business
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0);
}

TEST_F(NavTest, StoppingDistanceEndsTheWalkEarly) {
  PathAgent& agent = MakeAgent({0, 0, 0}, 4);
  agent.SetStoppingDistance(0.5f);
  agent.SetDestination({3, 0});
  RunToEnd(agent);
  ExpectNear(agent.transform().position().xy(), {2.5f, 0});
  EXPECT_EQ(journal_.back(), "reached");
}

TEST_F(NavTest, DestinationsOutsideAreClampedOrInvalid) {
  area().SetWalkablePolygon(kEll);
  PathAgent& agent = MakeAgent({1, 1, 0});
  ASSERT_TRUE(agent.SetDestination({6, 6}));
  ExpectNear(agent.destination(), {6, 2});
  RunToEnd(agent);
  ExpectNear(agent.transform().position().xy(), {6, 2});

  journal_.clear();
  area().SetSnapDistance(1);
  EXPECT_FALSE(agent.SetDestination({6, 6}));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(journal_.empty());  // reported by the next step
  engine_.Step(kStep);
  EXPECT_EQ(journal_, (std::vector<std::string>{"invalid"}));
  EXPECT_FALSE(agent.SetDestination({NAN, 0}));
  engine_.Step(kStep);
  EXPECT_EQ(journal_.size(), 2u);
  EXPECT_TRUE(agent.SetDestination({6, 2.5f}));
}

TEST_F(NavTest, StopEndsAndHoldPausesTheWalk) {
  PathAgent& agent = MakeAgent({0, 0, 0}, 1);
  agent.SetDestination({10, 0});
  engine_.RunFrames(50, kStep);
  agent.SetStopped(true);
  EXPECT_TRUE(agent.isStopped());
  engine_.RunFrames(50, kStep);
  EXPECT_NEAR(agent.transform().position().x, 1, 1e-3);
  EXPECT_EQ(agent.velocity(), Vec2{});
  agent.Resume();
  engine_.RunFrames(50, kStep);
  EXPECT_NEAR(agent.transform().position().x, 2, 1e-3);
  engine_.time().SetTimeScale(0);
  engine_.RunFrames(50, kStep);
  EXPECT_NEAR(agent.transform().position().x, 2, 1e-3);
  engine_.time().SetTimeScale(1);
  agent.Stop();
  engine_.RunFrames(50, kStep);
  EXPECT_NEAR(agent.transform().position().x, 2, 1e-3);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(journal_, (std::vector<std::string>{"started"}));
  agent.SetStopped(true);
  agent.SetDestination({3, 0});  // a new order lets it go
  EXPECT_FALSE(agent.isStopped());
}

TEST_F(NavTest, ACallbackMayStartTheNextWalk) {
  area().SetWalkablePolygon(kEll);
  PathAgent& agent = MakeAgent({9, 1, 0}, 5);
  int legs = 0;
  agent.SetOnPointReached([&](Vec2) {
    journal_.push_back("point");
    agent.SetDestination({9, 1});  // turn back at the corner
  });
  agent.SetOnDestinationReached([&] {
    journal_.push_back("reached");
    if (++legs == 1) agent.SetDestination({4, 1});
  });
  agent.SetDestination({1, 9});
  RunToEnd(agent);
  ExpectNear(agent.transform().position().xy(), {4, 1});
  EXPECT_EQ(journal_, (std::vector<std::string>{"started", "point", "started", "reached", "started", "reached"}));
}

TEST_F(NavTest, OnlyAnActiveEnabledAgentWalks) {
  PathAgent& agent = MakeAgent({0, 0, 0});
  agent.SetDestination({5, 0});
  engine_.Step(kStep);
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.SetDestination({1, 0}));
  EXPECT_EQ(Errors(), 1u);
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.SetDestination({1, 0}));
  RunToEnd(agent);
  ExpectNear(agent.transform().position().xy(), {1, 0});
}

TEST_F(NavTest, TemplateSettingsAreReadAndCopiesHaveNoListeners) {
  constexpr const char* kJson = R"({
    "name": "hero_1", "components": [ { "type": "PathAgent", "speed": 1.5, "stoppingDistance": 0.1 } ]
  })";
  GameObject* t = engine_.templates().LoadFromJson("Heroes/hero_1", kJson);
  ASSERT_NE(t, nullptr);
  auto* agent = engine_.Instantiate(*t).GetComponent<PathAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->speed(), 1.5f);
  EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.1f);

  PathAgent& original = MakeAgent({0, 0, 0});
  original.SetDestination({3, 0});
  auto* copy = engine_.Instantiate(original.gameObject()).GetComponent<PathAgent>();
  EXPECT_FALSE(copy->hasPath());
  copy->SetDestination({1, 0});
  RunToEnd(*copy);
  EXPECT_EQ(journal_, (std::vector<std::string>{"started"}));  // the original's start only
  EXPECT_TRUE(original.hasPath());
}

// A layout's region as data: set around its object while active, gone with
// it; a bad outline sets none, so nothing is cleared that it never set.
TEST_F(NavTest, ANavRegionIsTheWalkableRegionWhileItsObjectIsActive) {
  GameObject& map = engine_.CreateObject("walkable");
  map.transform().SetPosition({1, 1, 0});
  map.SetActive(false);
  auto& region = map.AddComponent<engine::NavRegion>();
  region.outline = {{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}};
  map.SetActive(true);
  ASSERT_TRUE(area().hasWalkableRegion());
  EXPECT_TRUE(area().IsWalkable({2.9f, 1.9f}));
  EXPECT_FALSE(area().IsWalkable({-1.5f, 1}));
  map.SetActive(false);
  EXPECT_FALSE(area().hasWalkableRegion());

  area().SetWalkableRect({0, 0, 5, 5});
  GameObject& broken = engine_.CreateObject("broken");
  broken.SetActive(false);
  broken.AddComponent<engine::NavRegion>().outline = {{0, 0, 0}, {1, 1, 0}};
  broken.SetActive(true);
  EXPECT_EQ(Errors(), 1u);
  EXPECT_FALSE(area().hasWalkableRegion());  // the refused outline replaced it with none
  broken.SetActive(false);
  EXPECT_FALSE(area().hasWalkableRegion());
}
