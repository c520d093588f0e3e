/*
 * Exercises the area bullets that stay in place and act over time: the dragon's fire stream, the
 * striking and slowing field, and the spider's web. Units are moved in and out between waits to
 * show that each bullet goes by who is inside at that moment. The waits are set around the tick
 * times, so a change to a tick or a lifetime shifts the expected totals.
 */
#include <cmath>
#include <vector>

#include "AreaFixture.h"
#include "game/projectiles/areas/fields/FieldBullets.h"

namespace {

using namespace Bullet;

using FieldBulletsTest = AreaFixture;

TEST_F(FieldBulletsTest, TheStreamBurnsGroundUnitsInsideFourTimesASecondUntilItIsStopped) {
  TestEnemy& ground = Enemy(0.3f);
  TestEnemy& flying = Enemy(-0.3f);
  flying.myType = {UnitType::FLY};
  TestEnemy& later = Enemy(5);
  auto& fire = Take<DragonFire>(56);
  fire.Init(40, {3, 4, 0}, {0, 0, 0});
  const auto* stream = fire.fireStreamTransform.Get();
  ASSERT_NE(stream, nullptr);
  // The stream is stretched to half the distance: from the origin to (3, 4) is 5, which gives 2.5.
  // Its rotation is in degrees, hence the factor 57.29578, and comes to about 53.13.
  EXPECT_FLOAT_EQ(stream->transform().localScale().x, 2.5f);
  EXPECT_NEAR(stream->transform().localRotation(), std::atan2(4.0f, 3.0f) * 57.29578f, 1e-3f);
  Seconds(0.3f);
  // 40 a second in four ticks makes 10 each. One tick has passed after 0.3 s, and the ones at 0.5
  // s and 0.75 s give the later unit its 20.
  EXPECT_EQ(Lost(ground), 10);
  EXPECT_EQ(Lost(flying), 0);
  ground.transform().SetPosition({5, 5, 0});
  later.transform().SetPosition({0, 0.3f, 0});
  Seconds(0.5f);
  EXPECT_EQ(Lost(ground), 10);  // gone before the next tick
  EXPECT_EQ(Lost(later), 20);
  fire.Stop();
  Seconds(1.05f);
  EXPECT_FALSE(fire.gameObject().activeSelf());
  EXPECT_EQ(spawner->Parked(56), 0u);  // its dragon keeps it
  const float burnt = Lost(later);
  Seconds(1);
  EXPECT_EQ(Lost(later), burnt);
}

// Stopping takes about a second to switch the stream off, so the end of the first cast would fall
// in the middle of the second. The new Init must cancel it. One tick before the stop and six in
// the last 1.5 s make the 70.
TEST_F(FieldBulletsTest, ACastSoonAfterAStopKeepsBurning) {
  TestEnemy& unit = Enemy(0.3f);
  auto& fire = Take<DragonFire>(56);
  fire.Init(40, {3, 4, 0}, {0, 0, 0});
  Seconds(0.3f);
  fire.Stop();
  Seconds(0.5f);
  fire.gameObject().SetActive(true);
  fire.Init(40, {3, 4, 0}, {0, 0, 0});
  Seconds(1.5f);
  EXPECT_TRUE(fire.gameObject().activeSelf());
  EXPECT_GE(Lost(unit), 70);
}

TEST_F(FieldBulletsTest, TheFieldStrikesEightTimesSlowsAndCountsEachEnemyOnceAndReportsEveryNewOne) {
  TestEnemy& stayer = Enemy(0.2f, 0, 500);
  stayer.maxMoveSpeed = 1;
  // Enemy() has already initialised the unit, so Init runs again to make the new top speed count.
  stayer.Init();
  TestEnemy& newcomer = Enemy(6, 0, 500);
  newcomer.maxMoveSpeed = 1;
  newcomer.Init();
  std::vector<int> reports;
  auto& field = Take<AarendelSkill0Bullet>(51);
  field.Init(80, 1, DamageType::MAGIC, 0.3f, 10, 0, {0, 0, 0}, [&](int n) { reports.push_back(n); });
  Seconds(1.2f);
  newcomer.transform().SetPosition({0, 0.2f, 0});
  Seconds(2.5f);
  EXPECT_FLOAT_EQ(Lost(stayer), 80);  // eight tenths
  EXPECT_GT(Lost(newcomer), 0);
  EXPECT_LT(Lost(newcomer), 80);
  EXPECT_FLOAT_EQ(stayer.moveSpeed, 0.7f);  // slowed once
  EXPECT_FLOAT_EQ(newcomer.moveSpeed, 0.7f);
  // One report for the stayer and one for the newcomer. Later strikes on the same units add none.
  EXPECT_EQ(reports, (std::vector<int>{1, 1}));
  EXPECT_EQ(spawner->Parked(51), 0u);
  Seconds(2);
  EXPECT_EQ(spawner->Parked(51), 1u);  // 5 s after its start
}

// The leaver is inside at the start but goes at 0.1 s, before the web arms, so being there when it
// is laid is not enough. By 0.24 s the web has armed, and the walker is caught on entering.
TEST_F(FieldBulletsTest, TheWebBindsWhoStandsInItWhenItArmsAndWhoWalksInLaterButNotWhoLeftBefore) {
  TestUnit& stander = Ally(0.2f);
  TestUnit& leaver = Ally(-0.2f);
  TestUnit& walker = Ally(5);
  Take<SilkSpiderBullet>(49).Init(3, {0, 0, 0}, false);
  Frames(5);
  leaver.transform().SetPosition({-5, 0, 0});
  Frames(7);
  EXPECT_TRUE(stander.isStun());
  EXPECT_FALSE(leaver.isStun());
  EXPECT_FALSE(walker.isStun());
  walker.transform().SetPosition({0, 0.2f, 0});
  Frames(2);
  EXPECT_TRUE(walker.isStun());
  Seconds(1.9f);
  EXPECT_EQ(spawner->Parked(49), 1u);
}

}  // namespace
