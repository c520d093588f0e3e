#include <algorithm>
#include <vector>

#include "AreaFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/areas/AreaHits.h"

namespace {

using namespace Bullet;

using AreaHitsTest = AreaFixture;

// Three colliders lie in the circle: a hurt unit, a dead one and a rock without any unit. The
// callback is expected once for each of them, with null where no unit is found, so a listener has
// to check its argument.
TEST_F(AreaHitsTest, TheHpCircleTakesAShareOfMaximumHealthAndCallsBackFirstForEveryCollider) {
  TestEnemy& hurt = Enemy(0.3f, 0, 200);
  hurt.health = 50;
  TestEnemy& dead = Enemy(-0.3f);
  dead.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &dead);
  engine::GameObject& rock = engine().CreateObject("rock");
  rock.SetLayer(8);
  rock.AddComponent<engine::CircleCollider2D>(0.3f);
  std::vector<BaseUnit*> heard;
  std::vector<float> healthWhenHeard;
  auto& mine = Take<HpTakenCircleBullet>(57);
  mine.SetData(0, nullptr, nullptr, DamageType::MAGIC, AttackType::AOE);
  mine.Init({0, 0, 0}, 0.2f, [&](BaseUnit* u) {
    heard.push_back(u);
    healthWhenHeard.push_back(u ? u->health : -1);
  }, 0);
  Seconds(0.2f);
  // The hit is 0.2 * 200 = 40, which takes 50 down to 10. A share of the remaining health would
  // have taken 10 and left 40.
  EXPECT_FLOAT_EQ(hurt.health, 10);  // 20 % of 200, whatever was left
  ASSERT_EQ(heard.size(), 3u);
  for (size_t i = 0; i < heard.size(); ++i)
    if (heard[i] == &hurt) {
      EXPECT_FLOAT_EQ(healthWhenHeard[i], 50);
    }  // before its hit
  EXPECT_NE(std::find(heard.begin(), heard.end(), nullptr), heard.end());
  EXPECT_EQ(spawner->Parked(57), 1u);
}

// Four frames are 0.08 s, short of the 0.1 s delay, and seven are 0.14 s, just past it. The late
// unit enters after that and must stay free although the circle has not yet gone back to the pool.
TEST_F(AreaHitsTest, TheStunCircleStunsAtItsDelayMeetsNobodyAfterAndIsBackASecondLater) {
  TestEnemy& inside = Enemy(0.3f);
  TestEnemy& late = Enemy(5);
  Take<StunCircle>(42).Init(1, 2, {0, 0, 0}, nullptr, nullptr, 0.1f);
  Frames(4);
  EXPECT_FALSE(inside.isStun());
  Frames(3);
  EXPECT_TRUE(inside.isStun());
  late.transform().SetPosition({0, 0.3f, 0});
  Frames(5);
  EXPECT_FALSE(late.isStun());
  Seconds(0.84f);
  EXPECT_EQ(spawner->Parked(42), 0u);
  Frames(3);  // 1.1 s after Init, within a frame
  EXPECT_EQ(spawner->Parked(42), 1u);
  EXPECT_TRUE(inside.isStun());  // the stun lasts its own 2 s
}

TEST_F(AreaHitsTest, TheSensingCircleTellsComingsAndGoingsUntilItHidesThenNothing) {
  TestEnemy& unit = Enemy(0.3f);
  int in = 0, out = 0;
  Take<CircleColliderBullet>(53).Init(1, 0.2f, {0, 0, 0}, [&](BaseUnit*) { ++in; }, [&](BaseUnit*) { ++out; },
                                      BulletLayers::kEnemyArea);
  Frames(2);
  EXPECT_EQ(in, 1);
  unit.transform().SetPosition({5, 0, 0});
  Frames(2);
  EXPECT_EQ(out, 1);
  // The unit is back inside when the 0.2 s run out, so the circle vanishes around it. That would
  // count as a second leaving if the callbacks were still attached.
  unit.transform().SetPosition({0, 0, 0});
  Seconds(0.3f);
  EXPECT_EQ(in, 2);
  EXPECT_EQ(out, 1);  // hiding drops the callbacks before the circle leaves the world
  EXPECT_EQ(spawner->Parked(53), 1u);
}

// The enemy at x = -0.5 stands opposite to the direction {1, 0, 0} handed to SetData and is hit
// all the same. With 10 health against 20 damage it dies, which shows that death does not take it
// off the list.
TEST_F(AreaHitsTest, TheFanHitsEveryEnemyOfItsWholeCircleAndKeepsThemListedUntilItsNextUse) {
  BaseEnemy& front = Walker(0.5f, road);
  BaseEnemy& behind = Walker(-0.5f, road, 0, 10);
  TestUnit& ally = Ally(0, 0.3f);
  auto& fan = Take<DamageFanShape>(58);
  fan.SetData(20, 1.5f, DamageType::PHYSICS, AttackType::AOE, 60, {1, 0, 0}, {0, 0, 0}, 0, nullptr);
  Seconds(0.5f);
  EXPECT_EQ(Lost(front), 20);
  EXPECT_TRUE(behind.isDead);
  EXPECT_EQ(Lost(ally), 0);
  EXPECT_EQ(fan.victims, (std::vector<BaseEnemy*>{&front, &behind}));  // the dead one stays listed
  EXPECT_EQ(spawner->Parked(58), 1u);
  // The only parked fan is handed out again, so `fan` refers to the same object and shows that
  // arming it anew empties the list.
  Take<DamageFanShape>(58).SetData(0, 0.1f, DamageType::PHYSICS, AttackType::AOE, 60, {}, {9, 9, 0}, 0, nullptr);
  EXPECT_TRUE(fan.victims.empty());
}

TEST_F(AreaHitsTest, SpikesHitThroughTheShooterUntilTheirStrikeEndsAndWavesSpareTheFlying) {
  TestUnit& golem = Ally(-5);
  TestEnemy& first = Enemy(0.2f);
  auto& spike = Take<RockSpike>(59);
  spike.Init(15, &golem, &first);
  Frames(2);
  EXPECT_EQ(Lost(first), 15);
  // ChangeLayer ends the strike while the spike itself is still out. An enemy that appears near
  // the first one afterwards must lose nothing.
  spike.ChangeLayer();
  TestEnemy& after = Enemy(0, 0.2f);
  Frames(2);
  EXPECT_EQ(Lost(after), 0);

  // This pair stands ten units away, out of the spike's reach, so its losses can only come from
  // the wave.
  TestEnemy& walking = Enemy(10.2f);
  TestEnemy& flying = Enemy(9.8f);
  flying.myType = {UnitType::FLY};
  auto& wave = Take<ShockWave>(48);
  wave.transform().SetPosition({10, 0, 0});
  wave.Init(8, &golem);
  Frames(2);
  EXPECT_EQ(Lost(walking), 8);
  EXPECT_EQ(Lost(flying), 0);
  Seconds(1.5f);
  EXPECT_EQ(spawner->Parked(48), 1u);
  EXPECT_EQ(spawner->Parked(59), 1u);
}

TEST_F(AreaHitsTest, TheSmashKillsGroundUnitsButSparesTheFlyingAndTheImmortal) {
  TestUnit& soldier = Ally(0.2f);
  // The smash hides the unit's own picture while a thrown copy flies. The renderer is wired by
  // hand here because the plain test unit has to be given one for the hiding and the return to be
  // seen.
  engine::GameObject& look = engine().CreateObject("look", &soldier.gameObject());
  soldier.myRenderer = &look.AddComponent<engine::SpriteRenderer>();
  TestUnit& bird = Ally(-0.2f);
  bird.myType = {UnitType::FLY};
  TestUnit& blessed = Ally(0, 0.2f);
  // Effect 70 is the immortal one, and it has to be on the unit before the smash lands.
  Put(70, blessed, 5);
  auto& smash = Take<BlowUp>(30);
  smash.Init(1, 1.5f);
  Frames(2);
  EXPECT_TRUE(soldier.isDead);
  EXPECT_FALSE(soldier.myRenderer->enabled());
  // Its picture is thrown: the fly-away effect runs (one of the pool's out), with no error.
  EXPECT_EQ(pool->Parked(68), 0u);
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "not of the kind"), 0);
  EXPECT_FALSE(bird.isDead);
  EXPECT_FALSE(blessed.isDead);
  EXPECT_EQ(Lost(blessed), 0);
  Seconds(3.1f);
  EXPECT_TRUE(soldier.myRenderer->enabled());
  EXPECT_EQ(spawner->Parked(30), 1u);
}

TEST_F(AreaHitsTest, TheFreezeDamagesAndFreezesUnitsButOnlyFreezesTowers) {
  TestUnit& soldier = Ally(0.2f);
  TestUnit& tower = Ally(-0.2f);
  tower.myType = {UnitType::TOWER};
  // The tower gets both the type and a layer of its own. It must still be met by the ice, because
  // the stun is expected on it and only the 12 damage is not.
  tower.gameObject().SetLayer(9);
  auto& ice = Take<IceAge>(32);
  ice.Init(12, 3, 2);
  Seconds(0.6f);
  EXPECT_EQ(Lost(soldier), 12);
  EXPECT_EQ(Lost(tower), 0);
  EXPECT_TRUE(Has(soldier, EFFECT_TYPE::STUN));
  EXPECT_TRUE(Has(tower, EFFECT_TYPE::STUN));
  // The bullet is already back in the pool while both stuns still run, so they do not depend on it
  // staying out.
  EXPECT_EQ(spawner->Parked(32), 1u);
}

TEST_F(AreaHitsTest, TheRoarPutsABerserkOnEveryUnitItMeets) {
  TestEnemy& orc = Enemy(0.5f);
  orc.maxDamage = orc.minDamage = 10;
  TestEnemy& far = Enemy(5);
  far.maxDamage = far.minDamage = 10;
  Take<BuffDamage>(31).Init(2, 0.5f, 0.2f, 4);
  Seconds(0.6f);
  // A rise of 0.5 turns 10 into 15. The unit at x = 5 is out of reach and keeps its 10.
  EXPECT_FLOAT_EQ(orc.maxDamage, 15);
  EXPECT_TRUE(Has(orc, EFFECT_TYPE::BUFF));
  EXPECT_FLOAT_EQ(far.maxDamage, 10);
  EXPECT_EQ(spawner->Parked(31), 1u);
}

}  // namespace
