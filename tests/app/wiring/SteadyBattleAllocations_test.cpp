// A campaign battle through the game's own wiring allocates nothing once it is
// under way: towers of every kind firing, soldiers fighting, enemies walking,
// dying and spawning from the pools, effects shown. Counted frame by frame
// over a minute of battle with no tap and the log off, as in the release
// configuration (the tests' log sinks keep copies); the seconds after an enemy
// kind's first appearance in the battle (its first effects and bullets) do not count.
#include <gtest/gtest.h>

#include <set>

#include "WiringBattle.h"
#include "game/config/tables/BaseData.h"
#include "game/profile/sections/Guide.h"
#include "game/foundation/RandomUtils.h"
#include "tests/support/AllocationCounter.h"

namespace {

class SteadyBattleAllocationsTest : public WiringBattle {
 protected:
  static constexpr int kAfterNewKind = 150;  // frames (3 s)

  SteadyBattleAllocationsTest() {
    EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(this, MethodId::Named("kind"), [this](BaseEnemy* e) {
      if (kinds.insert(e->id).second) lastNewKind = frame;
    }));
  }

  // Map 21 (the most spawns, three gates) with eight towers near its lanes,
  // two of each kind, four of them upgraded, and lives enough to play every
  // wave; every enemy kind already met, as by a player who got this far (no
  // new-enemy notices).
  void SetUpBattle() {
    RandomUtils::Seed(21);
    auto& met = Data::BaseUser::Instance().GuideData().Enemies();
    met.clear();
    for (int id = 0; id < Data::BaseData::Instance().configGuide.MaxNumberEnemy; ++id) met.emplace_back(id, 1, 0);
    LoadCampaign(21);
    auto& data = Gameplay::GameData::Instance();
    data.TotalHealth = 1'000'000;
    data.SetCurrentHealth(1'000'000);
    data.SetGold(100'000);
    points = PointsByLane();
    ASSERT_GE(points.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
      Order(*points[i], i % 4);
      ASSERT_NE(points[i]->myTower, nullptr) << "point " << i;
    }
    for (size_t i = 0; i < 4; ++i) Order(*points[i], 4);
  }

  // Allocations over that many frames with no tap, those just after a new kind left out.
  long CountSteady(int frames) {
    long made = 0;
    for (int i = 0; i < frames; ++i) {
      alloctest::Count count;
      Frames(1);
      ++frame;
      if (frame - lastNewKind <= kAfterNewKind) continue;
      made += count.made();
      ++counted;
    }
    return made;
  }

  std::vector<Gameplay::TowerPointController*> points;
  std::set<int> kinds;
  long frame = 0, lastNewKind = -kAfterNewKind - 1, counted = 0;
};

TEST_F(SteadyBattleAllocationsTest, ARunningCampaignBattleAllocatesNothing) {
  SetUpBattle();
  // Warm-up: waves called as soon as they may be, half the map's kinds met.
  for (int s = 0; s < 150 && ends.empty(); ++s) {
    StartNextWave();
    Seconds(1);
  }
  ASSERT_TRUE(ends.empty());
  const int spawnedBefore = spawned;
  const int aliveBefore = Gameplay::GameController::Instance->activeEnemy;
  Log::IsTest = false;
  const long made = CountSteady(3000);
  Log::IsTest = true;
  const int spawnedInStretch = spawned - spawnedBefore;
  const int gone = spawnedInStretch - (Gameplay::GameController::Instance->activeEnemy - aliveBefore);
  EXPECT_EQ(made, 0);
  // The stretch was a battle: most of it counted, enemies came and fell.
  EXPECT_GT(counted, 1500);
  EXPECT_GT(spawnedInStretch, 20);
  EXPECT_GT(gone, 20);
}

}  // namespace
