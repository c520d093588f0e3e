/*
 * Exercises the enemy pool through a real EnemySpawner: enemies are taken with GetEnemy, started
 * with Init, parked with PushEnemy and taken again. The fixture supplies data rows for ids 0 to 3
 * but a template for id 3 alone, so other ids show the failure path. The tests pin the queue
 * order, the reset of stats between lives and the null results.
 */
#include <memory>

#include "EffectFixture.h"
#include "game/battle/state/GameData.h"
#include "game/config/units/UnitData.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemySpawner.h"

namespace {

class EnemyPoolTest : public EffectFixture {
 protected:
  EnemyPoolTest() {
    spawner = &engine().CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
    for (int id = 0; id < 4; ++id) {
      auto row = std::make_shared<BaseEnemyData>();
      row->Id = id;
      row->health = 100;
      row->moveSpeed = 1;
      row->goldDrop = 7;
      row->life = 2;
      spawner->enemiesData.push_back(row);
    }
    engine().templates().Register(PrefabPathUtils::Enemy(3), [](engine::Engine&, engine::GameObject& root) {
      root.AddComponent<BaseEnemy>();
    });
    lane.AddPoint(0, 0, 0);
    lane.AddPoint(5, 0, 0);
  }
  // The hooks are static and point at this test's spawner, so they are cleared before it goes
  // away.
  ~EnemyPoolTest() override { Gameplay::BattleHooks::Clear(); }

  EnemySpawner* spawner = nullptr;
  Map::WayPoint lane;
};

TEST_F(EnemyPoolTest, ReturnedEnemiesComeBackInTheOrderTheyWerePushedAndOnceEach) {
  BaseEnemy* a = spawner->GetEnemy(3);
  BaseEnemy* b = spawner->GetEnemy(3);
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(Gameplay::BattleHooks::enemyPool, spawner);
  spawner->PushEnemy(b);
  spawner->PushEnemy(a);
  spawner->PushEnemy(b);  // twice: still queued once
  EXPECT_EQ(spawner->Parked(3), 2u);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(spawner->GetEnemy(3), b);
  EXPECT_EQ(spawner->GetEnemy(3), a);
  EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(EnemyPoolTest, EverySpawnStartsFromTheRowInANewLife) {
  // The last two values raise health and speed: 100 * 1.5 = 150 and 1 * 1.2 = 1.2. Applying the
  // raise to the previous life's 150 would give 225.
  Gameplay::EnemySpawnInfo entry(0, 0, 3, 0, 0.5f, 0.2f);
  BaseEnemy* e = spawner->GetEnemy(3, entry);
  ASSERT_NE(e, nullptr);
  e->Init(lane);
  EXPECT_FLOAT_EQ(e->health, 150);
  EXPECT_EQ(e->GoldDrop(), 7);
  EXPECT_EQ(e->Cost(), 2);
  // Taken in the first life; it must read null later even though the pool hands back the same
  // object.
  LifeHandle<BaseUnit> seen(e);
  e->PushEnemy();
  BaseEnemy* again = spawner->GetEnemy(3, entry);
  ASSERT_EQ(again, e);
  again->Init(lane);
  EXPECT_FLOAT_EQ(again->health, 150);  // not 225
  EXPECT_FLOAT_EQ(again->moveSpeed, 1.2f);
  EXPECT_EQ(seen.Get(), nullptr);
}

TEST_F(EnemyPoolTest, MissingTemplatesAndBadIdsGiveNoEnemy) {
  EXPECT_EQ(spawner->GetEnemy(5), nullptr);
  EXPECT_EQ(spawner->GetEnemy(-1), nullptr);
  spawner->PreLoadEnemy(5);
  EXPECT_EQ(spawner->Peek(5), nullptr);
  spawner->PreLoadEnemy(3);
  ASSERT_NE(spawner->Peek(3), nullptr);
  EXPECT_FLOAT_EQ(spawner->Peek(3)->maxHealth, 100);
}

TEST_F(EnemyPoolTest, AWrongKindOfRowLeavesTheStatsAlone) {
  BaseEnemy* e = spawner->GetEnemy(3);
  ASSERT_NE(e, nullptr);
  // A plain unit row, not a BaseEnemyData, so its 999 must not reach the enemy.
  BaseUnitData plain;
  plain.health = 999;
  e->SetData(&plain);
  EXPECT_FLOAT_EQ(e->maxHealth, 100);
}

}  // namespace
