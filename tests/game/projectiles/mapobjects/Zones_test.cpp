/*
 * Exercises two areas that act on units inside their circle: toxic ground that keeps a poison on
 * them, and an indoor area that moves enemies to layer 2 and blinds the ranged ones. The tests
 * move units by setting positions and then step frames, so that entry and exit are noticed. The
 * last test sends an enemy through the real spawner's pool, to see that being hidden does not
 * carry over into its next life.
 */
#include <vector>

#include "areas/AreaFixture.h"
#include "game/projectiles/mapobjects/Zones.h"
#include "game/units/BattleUnits.h"
#include "game/units/PooledEnemyFixture.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

using namespace Environments;

class ZonesTest : public AreaFixture {
 protected:
  // Registered under the id that Poisons counts by, so the two must change together.
  ZonesTest() { Template<PoisonEffect>(21, DynamicEffect::EFFECT_TYPE::DOT, 1); }

  ToxicArea& Toxic() {
    engine::GameObject& o = engine().CreateObject("toxic");
    o.AddComponent<engine::CircleCollider2D>(1.0f);
    auto& zone = o.AddComponent<ToxicArea>();
    zone.damagePerSec = 5;
    return zone;
  }
  IndoorArea& Indoor() {
    engine::GameObject& o = engine().CreateObject("indoor");
    o.SetLayer(20);
    o.AddComponent<engine::CircleCollider2D>(1.0f);
    return o.AddComponent<IndoorArea>();
  }
  static int Poisons(const BaseUnit& u) {
    // A count, not a yes or no, so that poisons stacked by repeated checks would show.
    int n = 0;
    for (const DynamicEffect* e : u.myEffects) n += e->id == 21 ? 1 : 0;
    return n;
  }
};

TEST_F(ZonesTest, ToxicGroundKeepsOnePoisonOnWalkersWhileInsideAndDropsItOnExit) {
  Toxic();
  BaseEnemy& enemy = Walker(0, road);
  TestUnit& ally = Ally(0.3f);
  BaseEnemy& flyer = Walker(-0.3f, road);
  // It stands within the circle of radius 1 like the others, so only its type can spare it.
  flyer.myType = {UnitType::FLY};
  Seconds(0.5f);
  EXPECT_EQ(Poisons(enemy), 1);
  EXPECT_EQ(Poisons(ally), 1);
  EXPECT_EQ(Poisons(flyer), 0);
  Seconds(4.5f);  // past the poison's own 3 s: the checks refreshed it
  EXPECT_EQ(Poisons(enemy), 1);
  EXPECT_GT(Lost(enemy), 0);
  // A refreshed poison would last up to 3 s, so its absence after two frames shows that leaving
  // removes it.
  ally.transform().SetPosition({5, 0, 0});
  Frames(2);
  EXPECT_EQ(Poisons(ally), 0) << "gone at once on exit";
}

TEST_F(ZonesTest, IndoorHidesLivingEnemiesSilencesTheRangedAndRestoresOnlyWhomItHid) {
  Indoor();
  BaseEnemy& walker = Walker(5, road);
  BaseEnemy& archer = Walker(6, road);
  archer.maxRangedDamage = 10;
  engine::GameObject& sight = engine().CreateObject("range", &archer.gameObject());
  auto& sensor = sight.AddComponent<Unit::range>();
  sensor.myCircle = &sight.AddComponent<engine::CircleCollider2D>(2.0f);
  BaseEnemy& dying = Walker(7, road);
  Frames(2);
  // All three start outside and are moved in, so the area sees them enter.
  for (BaseEnemy* e : {&walker, &archer, &dying}) e->transform().SetPosition({0.2f, 0, 0});
  Frames(2);
  for (BaseEnemy* e : {&walker, &archer, &dying}) EXPECT_EQ(e->gameObject().layer(), 2);
  EXPECT_FALSE(sensor.myCircle->enabled());

  dying.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &dying);
  Frames(2);
  // Read instead of assumed: the test asks only that leaving does not change it and that it is not
  // 8.
  const int deadLayer = dying.gameObject().layer();
  for (BaseEnemy* e : {&walker, &archer, &dying}) e->transform().SetPosition({5, 0, 0});
  Frames(3);
  EXPECT_EQ(walker.gameObject().layer(), 8);
  EXPECT_EQ(archer.gameObject().layer(), 8);
  EXPECT_TRUE(sensor.myCircle->enabled());
  EXPECT_EQ(dying.gameObject().layer(), deadLayer) << "the dead are not put back where sensors see them";
  EXPECT_NE(deadLayer, 8);
}

TEST_F(ZonesTest, ARangedEnemyKilledIndoorsComesBackFromThePoolWithItsSight) {
  BattleUnits::RegisterComponents(engine());
  auto& enemies = engine().CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
  // Rows go in by ascending id, so index and id agree.
  for (int id = 0; id <= 22; ++id) enemies.enemiesData.push_back(EnemyRow(id, 100, 0));
  Indoor();
  auto* archer = dynamic_cast<BaseRangedEnemy*>(enemies.GetEnemy(2));  // the shipped bowman
  ASSERT_NE(archer, nullptr);
  archer->Init(road);
  archer->transform().SetPosition({0.2f, 0, 0});
  Frames(2);
  ASSERT_EQ(archer->gameObject().layer(), 2);
  ASSERT_FALSE(archer->myRange->enabled()) << "blind indoors";
  // It dies inside with its sight still off, never having walked out.
  archer->EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, archer);
  Seconds(3.5f);  // its body goes back to the pool
  ASSERT_FALSE(archer->gameObject().activeSelf());
  // It must be the same object, since a fresh enemy would have its sight anyway and prove nothing.
  ASSERT_EQ(enemies.GetEnemy(2), archer);
  archer->Init(road);  // a new life at the lane's start, far from the area
  Frames(2);
  EXPECT_TRUE(archer->myRange->enabled()) << "the new life cannot shoot";
  EXPECT_EQ(archer->gameObject().layer(), 8);
}

}  // namespace
