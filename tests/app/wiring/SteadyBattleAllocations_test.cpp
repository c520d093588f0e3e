// A campaign battle through the game's own wiring allocates nothing once it is
// under way: towers of every kind firing, soldiers fighting, enemies walking,
// dying and spawning from the pools, effects shown; with heroes, their skills
// cast by taps and their automatic ones firing. Counted frame by frame over a
// minute of battle with the log off, as in the release configuration (the
// tests' log sinks keep copies). Not counted: the frames of a tap itself, the
// seconds after an enemy kind's first appearance in the battle (its first
// effects and bullets) and the frame of a hero's level-up (a one-off notice to
// the HUD and the profile). With heroes, the bag's guardian summons Galio.
#include <gtest/gtest.h>

#include <set>

#include "HeroTaps.h"
#include "game/heroes/pools/HeroSpawner.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/hooks/PlayerBattleSession.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/config/tables/BaseData.h"
#include "game/profile/sections/Guide.h"
#include "game/foundation/RandomUtils.h"
#include "tests/support/AllocationCounter.h"

namespace {

class SteadyBattleAllocationsTest : public HeroTaps {
 protected:
  static constexpr int kAfterNewKind = 150;  // frames (3 s)

  SteadyBattleAllocationsTest() {
    engine().log().AddSink([this](const engine::LogLine& line) {
      if (line.level >= engine::LogLevel::Error) errors.push_back(line.text);
    });
    EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(this, MethodId::Named("kind"), [this](BaseEnemy* e) {
      if (kinds.insert(e->id).second) lastNewKind = frame;
    }));
  }

  // Map 21 (the most spawns, three gates) with eight towers near its lanes,
  // two of each kind, four of them upgraded, and lives enough to play every
  // wave; every enemy kind already met, as by a player who got this far (no
  // new-enemy notices).
  // With heroes, the player owns them at level 10 with every skill learnt.
  void SetUpBattle(std::vector<int> heroes = {}) {
    RandomUtils::Seed(21);
    auto& met = Data::BaseUser::Instance().GuideData().Enemies();
    met.clear();
    for (int id = 0; id < Data::BaseData::Instance().configGuide.MaxNumberEnemy; ++id) met.emplace_back(id, 1, 0);
    for (int id : heroes) OwnHero(id, 10, 3, 3);
    if (heroes.empty()) {
      LoadCampaign(21);
    } else {
      LoadCampaignWithHeroes(21, std::move(heroes));
    }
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
    // The preload asks only for what has a template.
    for (const std::string& e : errors) EXPECT_EQ(e.find("[Template]"), std::string::npos) << e;
  }

  // Allocations over that many frames, those just after a new kind or at a
  // level-up left out. With heroes, every 4 s each ready skill is cast at a
  // point of its hero's lane and one hero is sent to another point.
  long CountSteady(int frames, bool castSkills = false) {
    long made = 0;
    for (int i = 0; i < frames; ++i) {
      if (castSkills && i % 200 == 0) HeroTurn(i / 200);  // every 4 s
      const int levels = HeroLevels();
      alloctest::Count count;
      Frames(1);
      ++frame;
      if (frame - lastNewKind <= kAfterNewKind || HeroLevels() != levels) continue;
      made += count.made();
      ++counted;
    }
    return made;
  }

  engine::Vec3 LanePoint(size_t lane, int step) {
    const Map::WayPoint& way = Map::MapController::Instance->GetWayPoint(static_cast<int>(lane % 3), 0);
    return way.points.at(way.points.size() * static_cast<size_t>(1 + step % 3) / 4);
  }
  void HeroTurn(int turn) {
    for (size_t slot = 0; HeroAt(slot); ++slot) {
      if (HeroAt(slot)->isDead) continue;
      if (static_cast<size_t>(turn) % 3 == slot) MoveHero(slot, LanePoint(slot, turn));
      if (SkillReady(slot) && CastSkill(slot, LanePoint(slot, turn))) ++casts[slot];
    }
  }
  // Every hero of the pool, the guardian among them.
  int HeroLevels() {
    int sum = 0;
    if (HeroSpawner* pool = HeroSpawner::Instance)
      for (BaseHero* hero : pool->listActiveHero) sum += hero->level;
    return sum;
  }

  std::vector<Gameplay::TowerPointController*> points;
  std::vector<std::string> errors;
  std::set<int> kinds;
  long frame = 0, lastNewKind = -kAfterNewKind - 1, counted = 0;
  int casts[3] = {};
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

// Three heroes fight beside the towers, moved and casting by taps through the
// warm-up and the counted stretch, and the guardian power-up brings Galio
// from the item bag now and then. The sets together field every hero.
class SteadyHeroBattleTest : public SteadyBattleAllocationsTest,
                             public ::testing::WithParamInterface<std::vector<int>> {
 protected:
  static constexpr int kGuardian = 3;  // the guardian's item id
  SteadyHeroBattleTest() {
    Gameplay::ScreenHooks::session = &session;
    auto& items = BaseUser::Instance().InfoData().Items;
    items.clear();
    Data::PowerItem guardian;
    guardian.Id = kGuardian;
    guardian.Quantity = 20;
    items.push_back(guardian);
    EventManager::UseItem.Add(Delegate<int, int>(this, MethodId::Named("item"), [this](int id, int) {
      if (id == kGuardian) ++summons;
    }));
  }
  ~SteadyHeroBattleTest() override {
    Gameplay::ScreenHooks::session = nullptr;
    EventManager::UseItem.Remove(Delegate<int, int>(this, MethodId::Named("item"), nullptr));
  }
  // The bag, the guardian's slot, then the ground on the first lane.
  void Summon(int step) {
    Gameplay::InventoryButton* bag = Gameplay::InventoryButton::Instance;
    Gameplay::ItemButton* slot = bag ? bag->Slot(kGuardian) : nullptr;
    if (!slot || !bag->gameObject().activeInHierarchy()) return;
    UntilUnlocked();
    Tap(bag->GetComponent<engine::RectTransform>()->worldCenter());
    Tap(slot->GetComponent<engine::RectTransform>()->worldCenter());
    Tap(ScreenOf(LanePoint(0, step)));
    UntilUnlocked();
  }
  Gameplay::PlayerBattleSession session;
  int summons = 0;
};

TEST_P(SteadyHeroBattleTest, ABattleWithThreeHeroesCastingAllocatesNothing) {
  Gameplay::StartGameData::SetNumberItem(10);
  SetUpBattle(GetParam());
  ASSERT_NE(HeroAt(2), nullptr);
  for (int s = 0; s < 150 && ends.empty(); ++s) {
    StartNextWave();
    if (s % 4 == 0) HeroTurn(s / 4);
    if (s % 20 == 10) Summon(s / 20);
    Seconds(1);
  }
  ASSERT_TRUE(ends.empty());
  const std::vector<int> castsBefore(std::begin(casts), std::end(casts));
  const int spawnedBefore = spawned, summonsBefore = summons;
  Log::IsTest = false;
  long made = 0;
  for (int part = 0; part < 3; ++part) {
    Summon(part);
    made += CountSteady(1200, true);
  }
  Log::IsTest = true;
  EXPECT_EQ(made, 0);
  // Each hero cast more than once in the stretch, Galio came, and most of it counted.
  for (size_t slot = 0; slot < 3; ++slot) EXPECT_GE(casts[slot] - castsBefore[slot], 2) << "slot " << slot;
  EXPECT_GE(summons, 2);
  EXPECT_GE(summons - summonsBefore, 1);
  EXPECT_GT(counted, 3000);
  EXPECT_GT(spawned - spawnedBefore, 20);
}

INSTANTIATE_TEST_SUITE_P(HeroSets, SteadyHeroBattleTest,
                         ::testing::Values(std::vector<int>{0, 2, 8}, std::vector<int>{3, 4, 5},
                                           std::vector<int>{6, 7, 9}, std::vector<int>{0, 4, 2},
                                           std::vector<int>{6, 0, 2}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& info) {
                           std::string name = "Heroes";
                           for (int id : info.param) name += "_" + std::to_string(id);
                           return name;
                         });

}  // namespace
