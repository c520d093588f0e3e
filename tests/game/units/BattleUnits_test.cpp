/*
 * Checks the bridge through which the battle code reaches units without naming their classes.
 * Installing it fills the static hooks; the tests then ask those hooks for an enemy's view, for
 * the unit behind a scene object and for news of a death, and one builds an enemy from JSON by its
 * registered type name.
 */
#include "UnitFixture.h"
#include "engine/core/Templates.h"
#include "game/units/BattleUnits.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"

namespace {

struct Watcher : Gameplay::IUnitWatcher {
  int heard = 0;
  BaseUnit* last = nullptr;
  void OnWatchedUnitKilled(BaseUnit* unit) override {
    ++heard;
    last = unit;
  }
};

class BattleUnitsTest : public UnitFixture {
 protected:
  // The hooks are static and outlive a single test, so installing and uninstalling are paired
  // here.
  BattleUnitsTest() { BattleUnits::Install(); }
  ~BattleUnitsTest() override { BattleUnits::Uninstall(); }
};

TEST_F(BattleUnitsTest, TheBattleReachesEnemiesAndUnitsThroughTheirObjects) {
  BaseEnemy& enemy = engine().CreateObject("enemy").AddComponent<BaseEnemy>();
  enemy.id = 4;
  enemy.cost = 3;
  Gameplay::IBattleEnemy* view = Gameplay::BattleHooks::Enemy(&enemy);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Id(), 4);
  EXPECT_EQ(view->Cost(), 3);
  EXPECT_EQ(Gameplay::BattleHooks::Hero(&enemy), nullptr);

  engine::GameObject& body = engine().CreateObject("body");
  // UnitOn finds a unit in three ways: through a UnitBody that points to it, on the object itself,
  // or on a parent. With none of these it gives null.
  body.AddComponent<UnitBody>().myUnit = &enemy;
  TestUnit& soldier = MakeUnit();
  engine::GameObject& soldierBody = engine().CreateObject("hit", &soldier.gameObject());
  engine::GameObject& nothing = engine().CreateObject("rock");
  EXPECT_EQ(Gameplay::BattleHooks::units->UnitOn(body), &enemy);
  EXPECT_EQ(Gameplay::BattleHooks::units->UnitOn(soldier.gameObject()), &soldier);
  EXPECT_EQ(Gameplay::BattleHooks::units->UnitOn(soldierBody), &soldier);
  EXPECT_EQ(Gameplay::BattleHooks::units->UnitOn(nothing), nullptr);
}

TEST_F(BattleUnitsTest, AWatcherHearsOfTheDeathUntilItUnwatches) {
  TestUnit& a = MakeUnit(10);
  TestUnit& b = MakeUnit(10);
  Watcher watcher;
  Gameplay::BattleHooks::units->Watch(&a, &watcher);
  Gameplay::BattleHooks::units->Watch(&b, &watcher);
  // One watcher follows both units, so this must drop only the entry for b; a watcher count of 1
  // with a as the last unit proves it.
  Gameplay::BattleHooks::units->Unwatch(&b, &watcher);
  a.EventGetAttacked(50, DamageType::DIRECT, AttackType::MELEE, nullptr, &a);
  b.EventGetAttacked(50, DamageType::DIRECT, AttackType::MELEE, nullptr, &b);
  EXPECT_EQ(watcher.heard, 1);
  EXPECT_EQ(watcher.last, &a);
}

}  // namespace

namespace {

TEST_F(BattleUnitsTest, TemplatesBuildEnemiesFromTheRegistry) {
  BattleUnits::RegisterComponents(engine());
  BattleUnits::RegisterComponents(engine());  // twice is harmless
  engine::GameObject* prefab = engine().templates().LoadFromJson(
      "Enemies/enemy_test",
      R"({"name":"enemy_test","components":[{"type":"BaseEnemy","id":7,"cost":2,"effectPoint":[0,0.3,-0.01]}]})");
  // A type name that is not registered could not yield the BaseEnemy checked next.
  ASSERT_NE(prefab, nullptr);
  auto* enemy = prefab->GetComponent<BaseEnemy>();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->id, 7);
  EXPECT_EQ(enemy->cost, 2);
  EXPECT_FLOAT_EQ(enemy->effectPoint.y, 0.3f);
}

}  // namespace
