// Campaign maps with their map objects, played headless through the game's
// own wiring: the guards, the griffin and the spider nest of map 20 in a
// battle run to its end (a rich player's archers lose it in the middle
// waves) with the five power-ups used from the item bag by taps, and the two
// tappables of maps 3 and 5 tapped through the camera.
#include <gtest/gtest.h>

#include <set>

#include "WiringBattle.h"
#include "engine/ui/Button.h"
#include "game/battle/hooks/PlayerBattleSession.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/profile/sections/Info.h"
#include "game/projectiles/mapobjects/Creatures.h"
#include "game/projectiles/mapobjects/Guards.h"
#include "game/projectiles/mapobjects/SpiderNest.h"
#include "game/projectiles/mapobjects/Tappables.h"
#include "game/units/LifeHandle.h"

namespace {

class MapObjectsBattleTest : public WiringBattle {
 protected:
  MapObjectsBattleTest() {
    // The player's stock of power-ups, as the application's session reads it.
    Gameplay::ScreenHooks::session = &session;
    EventManager::UnitKillAnEnemy.Add(
        Delegate<BaseEnemy*, BaseUnit*>(this, MethodId::Named("kill"), [this](BaseEnemy* e, BaseUnit* by) {
          kills.push_back({e, by});
        }));
    EventManager::UseItem.Add(
        Delegate<int, int>(this, MethodId::Named("item"), [this](int id, int) { used.insert(id); }));
  }
  ~MapObjectsBattleTest() override {
    Gameplay::ScreenHooks::session = nullptr;
    EventManager::UnitKillAnEnemy.Remove(Delegate<BaseEnemy*, BaseUnit*>(this, MethodId::Named("kill"), nullptr));
    EventManager::UseItem.Remove(Delegate<int, int>(this, MethodId::Named("item"), nullptr));
  }

  template <class T>
  T* Find(const char* path) {
    engine::Transform* t = Map::MapController::Instance->transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
  }
  void TapWidget(engine::Component& c) { Tap(c.GetComponent<engine::RectTransform>()->worldCenter()); }
  // The bag, the item's slot, then the ground at `at`.
  void UsePowerUp(int id, engine::Vec3 at) {
    Gameplay::InventoryButton* bag = Gameplay::InventoryButton::Instance;
    ASSERT_NE(bag, nullptr);
    TapWidget(*bag);
    Gameplay::ItemButton* slot = bag->Slot(id);
    ASSERT_NE(slot, nullptr) << id;
    TapWidget(*slot);
    Tap(ScreenOf(at));
  }

  struct Kill {
    BaseEnemy* enemy;
    BaseUnit* by;
  };
  std::vector<Kill> kills;
  std::set<int> used;
  Gameplay::PlayerBattleSession session;
};

TEST_F(MapObjectsBattleTest, MapTwentyRunsToItsEndWithGuardsGriffinNestAndEveryPowerUp) {
  auto& items = BaseUser::Instance().InfoData().Items;
  items.clear();
  for (int id = 0; id < 5; ++id) {
    Data::PowerItem item;
    item.Id = id;
    item.Quantity = 3;
    items.push_back(item);
  }
  Gameplay::StartGameData::SetNumberItem(10);
  LoadCampaign(20);
  auto* catapult = Find<Environments::Catapult>("anchors/anchor_guard/catapult");
  auto* archer = Find<Unit::ElfArcher>("anchors/anchor_guard/elf_archer");
  auto* griffin = Find<Environments::Griffin>("anchors/anchor_creature/griffin");
  auto* nest = Find<BabySpiderEnvironment>("anchors/anchor_spider_nest/spider_nest");
  ASSERT_TRUE(catapult && archer && griffin && nest);
  EXPECT_TRUE(catapult->armed());

  const Map::WayPoint& lane = Map::MapController::Instance->GetWayPoint(0, 0);
  const engine::Vec3 onRoad = lane.points[2];
  std::set<BaseEnemy*> carried;
  int nestEnemies = 0;
  std::vector<LifeHandle<BaseEnemy>> fromNest;
  EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(this, MethodId::Named("nest"), [&](BaseEnemy* e) {
    if (e->id != 19) return;
    ++nestEnemies;
    fromNest.emplace_back(e);
  }));
  // Seconds in which living spiderlings were about, and whether the battle counted them all.
  int nestSeconds = 0, nestCounted = 0;
  const std::vector<Gameplay::TowerPointController*> points = PointsByLane();
  // A well-off player: every point gets a tower, raised as far as the gold goes.
  Gameplay::GameData::Instance().SetGold(60000);
  for (auto* p : points) Order(*p, 0);
  for (int round = 0; round < 3; ++round)
    for (auto* p : points)
      if (p->myTower) Order(*p, 4);
  StartNextWave();
  int nextItem = 0;
  for (int second = 0; second < 1500 && ends.empty(); ++second) {
    for (int f = 0; f < 50; ++f) {
      Frames(1);
      if (BaseEnemy* prey = griffin->target.Get()) carried.insert(prey);
    }
    int living = 0;
    for (const auto& h : fromNest) living += h && !h->isDead ? 1 : 0;
    if (living > 0 && Gameplay::GameController::Instance) {
      ++nestSeconds;
      nestCounted += Gameplay::GameController::Instance->activeEnemy >= living ? 1 : 0;
    }
    if (second >= 15 && second % 4 == 0 && nextItem < 5) UsePowerUp(nextItem++, onRoad);
    // The waves come on their own countdown; the gold builds and raises towers.
    if (second % 3 == 0) {
      const int gold = Gameplay::GameData::Instance().Gold();
      for (auto* p : points)
        if (!p->myTower && gold >= 100) {
          Order(*p, 0);
          break;
        } else if (p->myTower && p->myTower->level < 2 && gold >= 200) {
          Order(*p, 4);
          break;
        }
    }
  }
  EventManager::NewEnemySpawned.Remove(Delegate<BaseEnemy*>(this, MethodId::Named("nest"), nullptr));
  ASSERT_EQ(ends.size(), 1u) << "the battle ended once";
  EXPECT_EQ(used, (std::set<int>{0, 1, 2, 3, 4})) << "each power-up used from the bag";
  for (int id = 0; id < 5; ++id) EXPECT_EQ(items[static_cast<size_t>(id)].Quantity, 2) << id;
  EXPECT_GT(nestEnemies, 0) << "the nest released spiderlings";
  EXPECT_GT(nestSeconds, 0);
  EXPECT_EQ(nestCounted, nestSeconds)
      << "the battle counts the nest's enemies among the living, so victory waits for them";
  int byGuards = 0, carriedOff = 0;
  for (const Kill& k : kills) {
    byGuards += k.by == catapult || k.by == archer ? 1 : 0;
    carriedOff += !k.by && carried.count(k.enemy) ? 1 : 0;
  }
  EXPECT_GT(byGuards, 0) << "the guards shot";
  EXPECT_GT(carriedOff, 0) << "the griffin carried a walker off and killed it";
}

TEST_F(MapObjectsBattleTest, TheCameraTapsTheConeAndTheFlowerOnceTheFirstWaveStarted) {
  struct Case {
    int map;
    const char* path;
  } cases[] = {{3, "anchors/anchor_tappable/pineal_explode"}, {5, "anchors/anchor_tappable/frozen_flower"}};
  for (const Case& c : cases) {
    LoadCampaign(c.map);
    engine::Transform* t = Map::MapController::Instance->transform().Find(c.path);
    ASSERT_NE(t, nullptr) << c.map;
    auto ready = [&] {
      if (auto* cone = t->gameObject().GetComponent<Environments::PinealExplode>()) return cone->isReady;
      return t->gameObject().GetComponent<Environments::FrozenFlower>()->isReady;
    };
    StartNextWave();
    Seconds(2);  // the flower blooms first
    ASSERT_TRUE(ready()) << c.map;
    Tap(ScreenOf(t->position()));
    EXPECT_FALSE(ready()) << "used, cooling down: map " << c.map;
  }
}

// The sheep of map 2 butts when a tap lands on it, through the same camera.
TEST_F(MapObjectsBattleTest, TheCameraHandsATapOnTheSheepToIt) {
  LoadCampaign(2);
  engine::Transform* t = Map::MapController::Instance->transform().Find("anchors/anchor_creature/sheep");
  ASSERT_NE(t, nullptr);
  auto* sheep = t->gameObject().GetComponent<Environments::Sheep>();
  ASSERT_NE(sheep, nullptr);
  engine::Animator* anim = sheep->myAnim.Get();
  ASSERT_NE(anim, nullptr);
  Tap(ScreenOf(sheep->transform().position()));
  Frames(1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("attack"));
}

}  // namespace
