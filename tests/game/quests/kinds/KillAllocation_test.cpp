// A battle's kills, builds and wave starts through every quest of the shipped
// tables allocate nothing once the battle has started.
#include <gtest/gtest.h>

#include "QuestWorld.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/Loaders.h"
#include "support/AllocationCounter.h"

namespace {

class KillAllocationTest : public QuestWorld {};

TEST_F(KillAllocationTest, KillsBuildsAndWaveStartsAllocateNothing) {
  DataStorage storage;
  storage.ConfigureFromData();
  storage.ReloadData<QuestDataLoader>();
  storage.ReloadData<EventDataLoader>();
  Load();
  Frame();
  manager_->Init();
  ASSERT_GT(manager_->mapQuest.size(), 10u);
  EventManager::OnStartGame();
  long made = 0;
  {
    alloctest::Count count;
    for (int i = 0; i < 1000; ++i) EventManager::OnUnitKillAnEnemy(nullptr, nullptr);
    for (int i = 0; i < 30; ++i) EventManager::OnIsNextWaveCalledEarly(i % 3);
    for (int i = 0; i < 200; ++i) EventManager::OnNewTowerBuilt(nullptr);
    made = count.made();
  }
  EXPECT_EQ(made, 0);
  EventManager::OnFinishGame(true);
  EventManager::ResetDelegate();
  EXPECT_EQ(manager_->mapQuest.Find(0)->currentCount(), 1000);
}

}  // namespace
