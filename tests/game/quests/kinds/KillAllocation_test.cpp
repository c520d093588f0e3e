// A battle's kills, builds and wave starts through every quest of the shipped
// tables allocate nothing once the battle has started, and neither does a
// steady frame of the online event's running row.
#include <gtest/gtest.h>

#include "QuestWorld.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/Loaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/quests/events/pages/OnlineEventController.h"
#include "support/AllocationCounter.h"

namespace {

// Measures the paths that run often during play, with the real tables so that all shipped quests
// take part.
class KillAllocationTest : public QuestWorld {};

TEST_F(KillAllocationTest, KillsBuildsAndWaveStartsAllocateNothing) {
  DataStorage storage;
  storage.ConfigureFromData();
  storage.ReloadData<QuestDataLoader>();
  storage.ReloadData<EventDataLoader>();
  Load();
  Frame();
  manager_->Init();
  // Without quests nothing would listen and the test would pass for no reason.
  ASSERT_GT(manager_->mapQuest.size(), 10u);
  // Kept outside the counted block, because adding the battle's listeners here may allocate.
  EventManager::OnStartGame();
  long made = 0;
  {
    alloctest::Count count;
    for (int i = 0; i < 1000; ++i) EventManager::OnUnitKillAnEnemy(nullptr, nullptr);
    // The values run through 0, 1 and 2, so both a wave that came by itself and one called early
    // are measured.
    for (int i = 0; i < 30; ++i) EventManager::OnIsNextWaveCalledEarly(i % 3);
    for (int i = 0; i < 200; ++i) EventManager::OnNewTowerBuilt(nullptr);
    // Copied out before the block ends, so the check below runs outside the counting.
    made = count.made();
  }
  EXPECT_EQ(made, 0);
  EventManager::OnFinishGame(true);
  EventManager::ResetDelegate();
  // Shows that the kills really reached a quest while they were being measured.
  EXPECT_EQ(manager_->mapQuest.Find(0)->currentCount(), 1000);
}

TEST_F(KillAllocationTest, ARunningOnlineRowsSteadyFrameSetsNoTextAndAllocatesNothing) {
  DataStorage storage;
  storage.ConfigureFromData();
  storage.ReloadData<EventDataLoader>();
  Load();
  Frame();
  manager_->Init();
  auto& canvas = engine::CreateCanvas(engine_, "Canvas");
  engine::GameObject& object = engine::CreateUiObject(engine_, "Row", &canvas.gameObject(), {600, 60});
  auto& row = object.AddComponent<GameEvent::OnlineEventItemUI>();
  auto& label = engine::CreateUiObject(engine_, "Progress", &object, {120, 30}).AddComponent<engine::Text>();
  row._progressText = &label;
  Quest::BaseQuest* step = manager_->mapOnlineEvent.Find(1);
  ASSERT_NE(step, nullptr);
  row.SetData(step, {});
  step->currentCount(125);
  // The first update after the change writes the text and may allocate, so it runs before the
  // counting. 125 seconds are 2 minutes and 5 seconds.
  row.Update();
  EXPECT_EQ(label.text(), "02:05");
  long made = 0;
  {
    alloctest::Count count;
    // The count stays at 125, so these updates find nothing new to show and must leave the text
    // alone.
    for (int i = 0; i < 10; ++i) row.Update();
    made = count.made();
  }
  EXPECT_EQ(made, 0);
}

}  // namespace
