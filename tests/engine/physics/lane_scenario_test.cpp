// The lane scenario gives the same counts on every run, with either broadphase.
#include <gtest/gtest.h>

#include "LaneScenario.h"

namespace {

TEST(LaneScenario, CountsAreTheSameOnEveryRunAndWithEitherBroadphase) {
  lane::LaneScenario first;
  first.Run(600);
  lane::LaneScenario second;
  second.Run(600);
  lane::LaneScenario tree(engine::TriggerBroadphase::Box2DTree);
  tree.Run(600);
  EXPECT_GT(first.stats().entries, 0);
  EXPECT_GT(first.stats().hits, 0);
  EXPECT_EQ(first.stats().entries, second.stats().entries);
  EXPECT_EQ(first.stats().hits, second.stats().hits);
  EXPECT_EQ(first.stats().entries, tree.stats().entries);
  EXPECT_EQ(first.stats().hits, tree.stats().hits);
}

}  // namespace
