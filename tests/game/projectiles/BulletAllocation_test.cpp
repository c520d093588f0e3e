// A steady frame of hundreds of pooled bullets in flight, and a steady second
// of pooled areas, allocate nothing. The only file of this test program that
// counts allocations (it replaces the global operator new).
#include <gtest/gtest.h>

#include "BulletStorm.h"
#include "areas/AreaFixture.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/areas/fields/FieldBullets.h"
#include "game/projectiles/areas/slash/SlashAndHole.h"
#include "game/projectiles/areas/stats/StatAreas.h"
#include "tests/support/AllocationCounter.h"
#include "game/projectiles/items/PowerUpAreas.h"
#include "game/projectiles/items/PowerUpItems.h"

namespace {

TEST(BulletAllocationTest, ASteadyFrameOfPooledBulletsInFlightAllocatesNothing) {
  storm::World world;
  for (int i = 0; i < 2400; ++i) world.Frame();  // 40 s: every queue and list at its size
  long allocations = 0;
  for (int i = 0; i < 600; ++i) {
    alloctest::Count count;
    world.Frame();
    allocations += count.made();
  }
  EXPECT_EQ(allocations, 0);
  float dealt = 0;
  for (BaseEnemy* e : world.enemies) dealt += e->maxHealth - e->health;
  EXPECT_GT(dealt, 100);  // the bullets do land
  EXPECT_GT(world.pool->Parked(storm::kArrow) + world.pool->Parked(storm::kBall), 0u);
}

// Areas

using namespace Bullet;

class AreaAllocationTest : public AreaFixture {
 protected:
  // One second of a busy battle's areas among 40 enemies: circles with
  // callbacks, stuns, hp circles, a fan whose victims are cut, a slash, a buff.
  void Second() {
    for (int i = 0; i < 4; ++i) {
      Take<DamageCircle>(37).Init(1, 1, DamageType::MAGIC, AttackType::AOE, {static_cast<float>(i), 0, 0}, nullptr,
                                  nullptr, [this](BaseUnit*) { ++hits; }, 0, false, [this] { ++done; });
    }
    Take<StunCircle>(42).Init(1, 0.2f, {2, 0, 0}, nullptr, nullptr, 0);
    auto& mine = Take<HpTakenCircleBullet>(57);
    mine.SetData(0, nullptr, nullptr, DamageType::MAGIC, AttackType::AOE);
    mine.Init({1, 0, 0}, 0.01f, [this](BaseUnit*) { ++hits; }, 0);
    auto& fan = Take<DamageFanShape>(58);
    fan.SetData(1, 1.5f, DamageType::PHYSICS, AttackType::AOE, 60, {1, 0, 0}, {0, 0, 0}, 0, nullptr);
    Frames(20);
    Take<RedureAmorResistance>(47).SetData(1, 1, fan.victims, 0.3f, 0);
    Take<BurningSlashBullet>(43).SetData(1, DamageType::PHYSICS, DirectionType::OTHER, 1, 3, false, {4, 0, 0},
                                         {-4, 0, 0}, 1, nullptr, [this](BaseEnemy*) { ++hits; });
    auto& buff = Take<CircleBuff>(45);
    buff.SetData(0.3f, 1, 1, 1, BulletLayers::kAllyArea, {0, 0, 0}, [this] { ++done; });
    buff.Init();
    Frames(30);
  }
  int hits = 0;
  int done = 0;
};

TEST_F(AreaAllocationTest, ASteadySecondOfPooledAreasAllocatesNothing) {
  for (int i = 0; i < 40; ++i) {
    BaseEnemy& e = Walker(static_cast<float>(i % 8) - 4, road, 0, 1e9f);
    e.transform().SetPosition({static_cast<float>(i % 8) * 0.5f - 2, (i / 8) * 0.2f - 0.4f, 0});
    Ally(static_cast<float>(i % 4) * 0.3f, 0.5f, 1e9f);
  }
  for (int i = 0; i < 3; ++i) Second();  // pools, queues, lists and routine frames grow here
  const int hitsBefore = hits;
  alloctest::Count count;
  Second();
  Second();
  EXPECT_EQ(count.made(), 0);
  EXPECT_GT(hits, hitsBefore);
  EXPECT_GT(done, 0);
}

// Power-up areas: a nova, a ward and a mine that goes off, each second.
class PowerUpAllocationTest : public AreaAllocationTest {
 protected:
  PowerUpAllocationTest() {
    PowerUp::BattleItems::RegisterComponents(engine());
    Template<HealingEffect>(80, DynamicEffect::EFFECT_TYPE::PURIFY, 1);
    Template<PoisonEffect>(21, DynamicEffect::EFFECT_TYPE::DOT, 1);
  }
  void PowerUps() {
    auto& nova = Take<FrostNova>(4);
    nova.transform().SetPosition({-1, 0, 0});
    nova.Init(0.4f, 1, 1, 1, false);
    auto& ward = Take<HealingWard>(3);
    ward.transform().SetPosition({0.5f, 0.5f, 0});
    ward.healPerSec = 1;
    ward.Init(1, 0.4f, 0.3f);
    Take<LandMineBullet>(5).SetData({1, 0, 0}, 1, 0.5f, 1, DamageType::MAGIC, 0.1f, 0.1f, 0.01f, 0);
    Frames(50);
  }
};

TEST_F(PowerUpAllocationTest, ASteadySecondOfPowerUpAreasAllocatesNothing) {
  for (int i = 0; i < 40; ++i) {
    BaseEnemy& e = Walker(static_cast<float>(i % 8) - 4, road, 0, 1e9f);
    e.transform().SetPosition({static_cast<float>(i % 8) * 0.5f - 2, (i / 8) * 0.2f - 0.4f, 0});
    Ally(static_cast<float>(i % 4) * 0.3f, 0.5f, 1e9f);
  }
  for (int i = 0; i < 3; ++i) PowerUps();
  alloctest::Count count;
  PowerUps();
  PowerUps();
  EXPECT_EQ(count.made(), 0);
  EXPECT_EQ(spawner->Parked(5), 1u) << "the mine went off and came back";
}

}  // namespace
