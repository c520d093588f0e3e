// Heap allocations of a running battle: a wave start with its spawns and a
// shown unit's refresh after a hit allocate nothing once the battle is set up.
// (The only file of the battle tests that counts allocations.)
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "engine/ui/Text.h"
#include "tests/support/AllocationCounter.h"

namespace {

class BattleAllocationTest : public BattleWorld {
 protected:
  BattleAllocationTest() { enemySpeed = 0.2f; }
  // The log's own copies of long lines are the log's business: counted without it.
  long Counted(const std::function<void()>& run) {
    Log::IsTest = false;
    alloctest::Count count;
    run();
    const long made = count.made();
    Log::IsTest = true;
    return made;
  }
};

TEST_F(BattleAllocationTest, AWaveStartWithItsSpawnsAndAPanelRefreshAllocateNothing) {
  Play(0);
  ASSERT_TRUE(Controller()->IsSetUp());
  for (int id = 0; id < kEnemyKinds; ++id) enemies.Reserve(id, Data().listEnemy[static_cast<size_t>(id)]);
  // Two waves called early warm the battle up (the countdown's callbacks, the routines' frames).
  auto callNextWave = [this] {
    Map::StartWaveButton* button = ShownButton();
    if (button) Map::StartWaveButton::WhenStartButtonConfirmed.Invoke(button);
    for (int i = 0; i < 3000 && !ShownButton(); ++i) Frames(1);
    Frames(2);
    return button != nullptr;
  };
  ASSERT_TRUE(callNextWave());
  ASSERT_TRUE(callNextWave());
  ASSERT_NE(ShownButton(), nullptr);
  const int before = enemies.taken;
  EXPECT_EQ(Counted([&] { callNextWave(); }), 0);  // a wave start, its spawns, its end and the next countdown
  EXPECT_GT(enemies.taken, before);

  BaseUnit* unit = units.AddHero(4).key();
  units.stats[unit].maxHealth = 100;
  EventManager::OnSelectUnit(unit);
  units.stats[unit].health = 12345;
  EXPECT_EQ(Counted([&] { units.Hit(unit); }), 0);
  EXPECT_EQ(Hud().healthText->text(), "12345/100");
}

}  // namespace
