/*
 * Drives a flying slash and a hole that throws ground enemies back along their lane, both taken
 * from the spawner's pool and stepped through simulated time. The tests place units, launch an
 * area by id, advance the clock, and then read losses, positions and layers. The spawner's parked
 * count tells whether an area has gone back, so it is read on both sides of the expected moment.
 */
#include <cmath>
#include <vector>

#include "AreaFixture.h"
#include "game/projectiles/areas/slash/SlashAndHole.h"

namespace {

using namespace Bullet;

using SlashAndHoleTest = AreaFixture;

// The time is max(distance, reach) / speed * 1.7, cut to 0.8 of that when the direction is steep.
// Distance 3 and reach 5 at speed 15 give 5 / 15 * 1.7 = 0.567 s, or 0.453 s straight up. The 50
// degree case and the 114 degree case, which is about 66 degrees off the horizontal, bracket the
// angle where the cut sets in.
TEST_F(SlashAndHoleTest, TheTravelTimeIsTheReachOverTheSpeedAndShorterForAMostlyVerticalSlash) {
  const float s = std::sqrt(0.5f);
  struct Case {
    float distance, reach;
    engine::Vec3 direction;
    float time;
  } cases[] = {
      {3, 5, {1, 0, 0}, 5 / 15.0f * 1.7f},           // the reach counts when longer
      {3, 5, {0, 1, 0}, 5 / 15.0f * 1.7f * 0.8f},    // straight up
      {9, 5, {s, s, 0}, 9 / 15.0f * 1.7f},           // 45 degrees
      {9, 5, {-0.4f, -0.9165f, 0}, 9 / 15.0f * 1.7f * 0.8f},  // about 114 degrees
      {9, 5, {0.6428f, 0.766f, 0}, 9 / 15.0f * 1.7f},  // 50 degrees
      {9, 5, {-1, 0, 0}, 9 / 15.0f * 1.7f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(BurningSlashBullet::GetTimeFly(c.distance, c.reach, 15, c.direction), c.time, 1e-4f)
        << c.direction.x << "," << c.direction.y;
}

TEST_F(SlashAndHoleTest, APictureComesFromTheKindsListOfItsLookByIndexModThree) {
  auto& slash = Take<BurningSlashBullet>(43);
  struct Case {
    DirectionType kind;
    bool buff;
    int index;
    const char* path;
  } cases[] = {
      {DirectionType::UPDOWN, false, 1, "Bullets/slash_up_1"},
      {DirectionType::UPDOWN, true, 0, "Bullets/slash_up_buff_0"},
      {DirectionType::LEFTRIGHT, true, 2, "Bullets/slash_left_buff_2"},
      {DirectionType::OTHER, false, 3, "Bullets/slash_other_0"},
      {DirectionType::OTHER, true, 5, "Bullets/slash_other_buff_2"},
  };
  for (const Case& c : cases) {
    const std::string* path = slash.GetSprite(c.kind, c.buff, c.index);
    ASSERT_NE(path, nullptr) << c.path;
    EXPECT_EQ(*path, c.path);
  }
  // A kind outside the enum has no list, so the lookup answers null instead of falling back to
  // another look.
  EXPECT_EQ(slash.GetSprite(static_cast<DirectionType>(7), false, 0), nullptr);
}

TEST_F(SlashAndHoleTest, TheSlashHitsTheLivingItCrossesOnceReportsEveryoneAndReturnsAfterItsFlight) {
  BaseEnemy& living = Walker(2, road);
  BaseEnemy& dead = Walker(4, road);
  dead.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &dead);
  dead.gameObject().SetLayer(BaseEnemy::kLayerAlive);  // as in the step it died in
  TestUnit& ally = Ally(3);
  std::vector<BaseEnemy*> met;
  auto& slash = Take<BurningSlashBullet>(43);
  slash.SetData(25, DamageType::PHYSICS, DirectionType::LEFTRIGHT, 1, 5, false, {3, 0, 0}, {0, 0, 0}, 3, nullptr,
                [&](BaseEnemy* e) { met.push_back(e); });
  EXPECT_EQ(slash.mySprite->spritePath(), "Bullets/slash_left_0");
  // A reach of 5 gives a flight of about 0.567 s, so this stops just short of the end and the
  // later 0.1 s carries the slash past it.
  Seconds(0.55f);
  EXPECT_EQ(Lost(living), 25);
  EXPECT_EQ(Lost(ally), 0);
  // Comparing the whole list checks three things at once: the nearer enemy comes first, nobody is
  // reported twice, and a dead enemy is still reported.
  EXPECT_EQ(met, (std::vector<BaseEnemy*>{&living, &dead}));
  EXPECT_EQ(spawner->Parked(43), 0u);
  Seconds(0.1f);
  EXPECT_EQ(spawner->Parked(43), 1u);
  // One step of 0.02 s at speed 15 covers 0.3, hence the tolerance of 0.31.
  EXPECT_NEAR(slash.transform().position().x, 15 * slash.timeFly, 0.31f);
}

TEST_F(SlashAndHoleTest, TheHoleSendsAGroundEnemyBackAlongItsLaneUnlessItsLifeEndedMeanwhile) {
  enum class Kind { Walker, ShortLane, Dies, Reused, Flying, Boss };
  struct Case {
    Kind kind;
    bool moved;
    float x;
    int current;
  } cases[] = {
      {Kind::Walker, true, -2, 1}, {Kind::ShortLane, true, -4, 0}, {Kind::Dies, false, 0, 0},
      {Kind::Reused, false, 0, 0}, {Kind::Flying, false, 0, 0},    {Kind::Boss, false, 0, 0},
  };
  for (const Case& c : cases) {
    BaseEnemy& enemy = Walker(0, c.kind == Kind::ShortLane ? shortRoad : road);
    if (c.kind == Kind::Flying) enemy.myType = {UnitType::FLY};
    if (c.kind == Kind::Boss) enemy.myType = {UnitType::BOSS};
    Put(64, enemy);
    const int pointBefore = enemy.currentPoint;
    auto& hole = Take<SpaceHole>(40);
    hole.transform().SetPosition({0, 0, 0});
    hole.Init(3);
    Seconds(0.5f);  // the hole opens (its animation puts it on the enemies' area layer)
    // Flyers and bosses keep their layer and are never caught; the dying and reused enemies are
    // caught first and must then be left where they are.
    const bool caught = c.kind != Kind::Flying && c.kind != Kind::Boss;
    EXPECT_EQ(enemy.gameObject().layer(), caught ? BaseEnemy::kLayerGone : BaseEnemy::kLayerAlive);
    if (c.kind == Kind::Dies) enemy.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &enemy);
    // A new life on the same object means the hole's pending throw belongs to an enemy that no
    // longer exists.
    if (c.kind == Kind::Reused) enemy.gameObject().BeginNewLife();
    Seconds(0.8f);
    const int kind = static_cast<int>(c.kind);
    if (c.moved) {
      EXPECT_NEAR(enemy.Position().x, c.x, 1e-4f) << kind;
      EXPECT_EQ(enemy.currentPoint, c.current) << kind;
      EXPECT_EQ(enemy.nextPoint, c.current + 1) << kind;
      EXPECT_NEAR(enemy.direction().x, 1, 1e-4f) << kind;
      EXPECT_EQ(enemy.AIState, BaseEnemy::AI_STATE::MOVE) << kind;
      EXPECT_TRUE(enemy.myEffects.empty()) << kind;
      EXPECT_EQ(enemy.gameObject().layer(), BaseEnemy::kLayerAlive) << kind;
    } else {
      EXPECT_NEAR(enemy.Position().x, 0, 1e-4f) << kind;
      EXPECT_EQ(enemy.currentPoint, pointBefore) << kind;
    }
    Seconds(3.2f);
    EXPECT_EQ(spawner->Parked(40), 1u) << kind;
    // The next case puts its own enemy on the same spot, so this one must not be there for the
    // next hole.
    enemy.gameObject().SetActive(false);
  }
}

}  // namespace
