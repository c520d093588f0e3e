// Two campaign layouts place an elf sentinel: the map sets it up as a built
// tower with its troop, and tells the tower listeners it was created.
#include <gtest/gtest.h>

#include "../TowerBattleWorld.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/map/TowerPointController.h"
#include "game/towers/sentinel/ElfSentinelTower.h"
#include "game/towers/soldiers/Soldier.h"

namespace towers_test {
namespace {

class ElfSentinelBattleTest : public TowerBattleWorld {
 protected:
  RecordingShots shots;
};

TEST_F(ElfSentinelBattleTest, ALayoutPresetsABuiltSentinelWithItsTroop) {
  for (int map : {16, 22}) {
    SCOPED_TRACE(map);
    std::vector<BaseTower*> created;
    EventManager::TowerObjectCreated.Add(
        Delegate<BaseTower*>(&created, MethodId::Named("created"), [&created](BaseTower* t) { created.push_back(t); }));
    StartMap(map);
    if (HasFatalFailure()) return;
    ElfSentinelTower* sentinel = nullptr;
    for (auto* p : Map().BuildPoints())
      if (auto* t = dynamic_cast<ElfSentinelTower*>(p->myTower)) sentinel = t;
    ASSERT_NE(sentinel, nullptr);
    EXPECT_NE(std::find(created.begin(), created.end(), sentinel), created.end());
    EXPECT_TRUE(sentinel->canAttack);
    EXPECT_EQ(sentinel->gameObject().layer(), BaseTower::kBuiltLayer);
    EXPECT_EQ(sentinel->trainModule().NumberTroopCurrent(), 3);
    for (Soldier* s : sentinel->trainModule().Troops()) EXPECT_NE(dynamic_cast<ElfWarrior*>(s), nullptr);
    EventManager::TowerObjectCreated = {};
  }
}

}  // namespace
}  // namespace towers_test
