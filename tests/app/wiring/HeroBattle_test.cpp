// Map 0 with a new player's heroes 0 and 2, played through the game's own
// wiring by taps on the hero portraits, the skill buttons and the ground.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroTaps.h"
#include "engine/nav/NavArea.h"
#include "game/profile/sections/Info.h"

namespace {

class HeroBattleTest : public HeroTaps {
 protected:
  static float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(HeroBattleTest, HeroesStandAtTheHeroPointsAndWalkWhereTheGroundIsTappedWithinTheMap) {
  LoadCampaignWithHeroes(0, {0, 2});
  ASSERT_EQ(SlotOf(0), 0);
  ASSERT_EQ(SlotOf(2), 1);
  std::vector<engine::GameObject*> points;
  engine().scenes().FindGameObjectsWithTag("hero_point", points);
  ASSERT_EQ(points.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const engine::Vec3 p = points[i]->transform().position();
    const engine::Vec3 h = HeroAt(i)->transform().position();
    EXPECT_GE(h.x, p.x - 1e-4f);
    EXPECT_LE(h.x, p.x + 0.3f + 1e-4f);
    EXPECT_GE(h.y, p.y - 1e-4f);
    EXPECT_LE(h.y, p.y + 0.3f + 1e-4f);
  }
  EXPECT_TRUE(engine().Service<engine::NavArea>().hasWalkableRegion());

  const engine::Vec2 limits = {Gameplay::GameController::Instance->limitWidth,
                               Gameplay::GameController::Instance->limitHeight};
  struct Case {
    const char* name;
    engine::Vec3 tapped;
    engine::Vec3 reached;
  };
  const Case cases[] = {
      {"inside", {-3.0f, -2.0f, 0}, {-3.0f, -2.0f, 0}},
      {"beyond the right limit, on the ground", {limits.x + 0.6f, -2.0f, 0}, {limits.x, -2.0f, 0}},
      {"beyond the bottom limit, on the ground", {0.0f, -limits.y - 0.4f, 0}, {0.0f, -limits.y, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveHero(0, c.tapped);
    EXPECT_EQ(HeroAt(0)->myState, StateUnit::MOVE);
    UntilStill(0, 20);
    EXPECT_NE(HeroAt(0)->myState, StateUnit::MOVE);
    EXPECT_LT(Distance(HeroAt(0)->transform().position(), c.reached), 0.1f);
    Seconds(2);  // resting where it was sent: no walk back out of the map
    EXPECT_LT(Distance(HeroAt(0)->transform().position(), c.reached), 0.1f);
  }
  // Off the ground the tap is refused and the hero stays.
  const engine::Vec3 before = HeroAt(1)->transform().position();
  MoveHero(1, {limits.x + 3.0f, 0, 0});
  Frames(10);
  EXPECT_LT(Distance(HeroAt(1)->transform().position(), before), 1e-3f);
}

}  // namespace
