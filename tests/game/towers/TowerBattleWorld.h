// The real battle scene with the real towers: the tower pool kept across the
// scene load, the shipped tower tables and skill tables read, and taps on the
// build points and the tower menu.
#pragma once

#include <string>

#include "TowerFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/map/TowerPointController.h"

namespace towers_test {

class TowerBattleWorld : public BattleWorld {
 protected:
  TowerBattleWorld() {
    TowerUnits::RegisterComponents(engine());
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    Invoke::InvokeCallbackUtils::EnsureInstance();
    engine::GameObject& kept = engine().CreateObject("TowerSpawner");
    engine().scenes().DontDestroyOnLoad(kept);
    pool = &kept.AddComponent<TowerSpawner>();
    TowersAssets* assets = TowersAssets::Install();
    storage.ConfigureFromData();
    storage.ReloadData<TowerDataLoader>();
    Skill::TowerSkillCatalog::RegisterWith(storage);
    storage.ReadSkillData();
    if (assets) assets->InitAllData();
  }
  ~TowerBattleWorld() override {
    TowersAssets::Uninstall();
    TowerUnits::Uninstall();
  }
  // The real towers answer for the battle's tower pointers; the fake pools stay for enemies and heroes.
  void StartMap(int map) {
    Gameplay::BattleHooks::towerPool = pool;
    TowerUnits::Install();
    Play(map);
    ASSERT_TRUE(Controller()->IsSetUp()) << Controller()->refusedReason;
  }
  Gameplay::TowerButton& Slot(int i) { return *Gameplay::TowerOption::Instance->myButton[static_cast<size_t>(i)]; }
  void TapSlot(int i) { Tap(Slot(i).GetComponent<engine::RectTransform>()->worldCenter()); }
  void TapPoint(Gameplay::TowerPointController& p) { Tap(ScreenOf(p.transform().position())); }
  void TapWorld(engine::Vec3 at) { Tap(ScreenOf(at)); }

  DataStorage storage;
  TowerSpawner* pool = nullptr;
};

}  // namespace towers_test
