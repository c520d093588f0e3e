// What the HUD's unit panel and the new-enemy notices read of the units:
// the panel's values, the watcher hearing of each hit, and the pool
// template's picture of an enemy kind.
#include "UnitFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/hooks/NoticeHooks.h"
#include "game/units/BattleUnits.h"
#include "game/units/enemies/EnemySpawner.h"

namespace {

struct Watcher : Gameplay::IUnitWatcher {
  int changed = 0;
  BaseUnit* last = nullptr;
  void OnWatchedUnitKilled(BaseUnit*) override {}
  void OnWatchedUnitChanged(BaseUnit* unit) override {
    ++changed;
    last = unit;
  }
};

class UnitPanelTest : public UnitFixture {
 protected:
  // The UnitFixture base is built first, so the engine already exists when the components are
  // registered here.
  UnitPanelTest() {
    BattleUnits::RegisterComponents(engine());
    BattleUnits::Install();
  }
  // This runs before the base destructor, so the battle hooks are taken down while the engine they
  // were installed for still exists.
  ~UnitPanelTest() override { BattleUnits::Uninstall(); }
};

TEST_F(UnitPanelTest, ThePanelShowsTheUnitAsItStandsWithItsPictureAndName) {
  TestUnit& unit = MakeUnit(200, 15, 30);
  unit.myName = "Goblin";
  unit.gameObject().AddComponent<engine::SpriteRenderer>().SetSpritePath("Enemies/enemy_0");
  unit.minDamage = 4;
  unit.maxDamage = 8;
  // A DIRECT hit passes the 15 armor and 30 resistance in full, so the panel below reads 200 - 50
  // = 150 health.
  unit.EventGetAttacked(50, DamageType::DIRECT, AttackType::MELEE, nullptr, &unit);
  Gameplay::UnitPanelStats panel;
  ASSERT_TRUE(Gameplay::BattleHooks::units->PanelStats(&unit, panel));
  EXPECT_EQ(panel.kind, Gameplay::UnitPanelStats::Kind::Unit);
  EXPECT_EQ(panel.name, "Goblin");
  EXPECT_EQ(panel.avatar, "Enemies/enemy_0");
  EXPECT_FLOAT_EQ(panel.health, 150);
  EXPECT_FLOAT_EQ(panel.maxHealth, 200);
  EXPECT_FLOAT_EQ(panel.armor, 15);
  EXPECT_FLOAT_EQ(panel.resistance, 30);
  EXPECT_FLOAT_EQ(panel.maxDamage, 8);
  // A null unit gets false as its answer, so a caller has to look at the result before it reads
  // the panel.
  EXPECT_FALSE(Gameplay::BattleHooks::units->PanelStats(nullptr, panel));
}

TEST_F(UnitPanelTest, AWatcherHearsOfEveryHitTakenOrDealtUntilItUnwatches) {
  TestUnit& shown = MakeUnit(500);
  TestUnit& other = MakeUnit(500);
  Watcher watcher;
  Gameplay::BattleHooks::units->Watch(&shown, &watcher);
  // The fourth argument is the attacker, and the unit struck is the one the method is called on.
  shown.EventGetAttacked(10, DamageType::DIRECT, AttackType::MELEE, &other, &shown);  // taken
  EXPECT_EQ(watcher.changed, 1);
  other.EventGetAttacked(10, DamageType::DIRECT, AttackType::MELEE, &shown, &other);  // dealt
  EXPECT_EQ(watcher.changed, 2);
  // The second hit landed on the other unit, yet the watcher is handed the watched one: it learns
  // who changed, not who was struck.
  EXPECT_EQ(watcher.last, &shown);
  Gameplay::BattleHooks::units->Unwatch(&shown, &watcher);
  // The same two hits again, one taken and one dealt, must now leave the count at 2.
  shown.EventGetAttacked(10, DamageType::DIRECT, AttackType::MELEE, &other, &shown);
  other.EventGetAttacked(10, DamageType::DIRECT, AttackType::MELEE, &shown, &other);
  EXPECT_EQ(watcher.changed, 2);
}

TEST_F(UnitPanelTest, ANoticeGetsThePooledTemplatesPictureOnlyWhileAPoolHasIt) {
  const Gameplay::IEnemyAvatars* avatars = Gameplay::NoticeHooks::avatars;
  ASSERT_NE(avatars, nullptr);
  EXPECT_EQ(avatars->Avatar(0), std::nullopt);  // no pool in this battle yet
  // The avatars pointer fetched earlier is kept: the lookup finds the spawner at the time of
  // asking, with no frame run in between.
  engine().CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
  EXPECT_EQ(avatars->Avatar(0), std::optional<std::string>("Enemies/enemy_0"));
  EXPECT_EQ(avatars->Avatar(97), std::nullopt);  // no template of that kind
  EXPECT_EQ(avatars->Avatar(-1), std::nullopt);
}

}  // namespace
