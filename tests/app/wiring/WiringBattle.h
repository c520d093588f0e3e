// The game's own start-up and battle wiring on a fresh engine, with taps on
// the HUD as a player gives them: the tables' owner, BattleWiring::Install,
// the start-up chain's reading, then a campaign map loaded into "GamePlay".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/wiring/BattleWiring.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/map/TowerPointController.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/startup/MainMenuController.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/towers/BaseTower.h"
#include "game/towers/TowerHooks.h"
#include "game/towers/TowerSpawner.h"
#include "game/towers/upgrades/UpgradeManager.h"
#include "game/units/auras/AuraSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemySpawner.h"

class WiringBattle : public BattleFixture {
 protected:
  static constexpr double kStep = 0.02;

  WiringBattle() {
    RandomUtils::Seed(2029);  // spawn offsets, drops and chance rolls repeat from run to run
    BaseUser::ResetInstance();
    LocalizeUtils::cachedLocalizeTexts.clear();
    engine().Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine().Service<LocalizationService>().store.SetCurrentLanguage("en");
    ModuleUpdateManager::UpdateManager::Reset();
    Invoke::InvokeCallbackUtils::EnsureInstance();
    Gameplay::GamePlayScene::Register(engine());
    // The root scene's build limits (hero count, level and skill caps), kept across scene loads as the
    // game keeps its root, and the profile's answers to the stat caches.
    engine::GameObject& root = engine().CreateObject("LockScene");
    engine().scenes().DontDestroyOnLoad(root);
    root.AddComponent<LockScene>();
    ProfileServices::Install();
    // As the game starts: the tables' owner, then the wiring, then the start-up chain's reading.
    menu = &MainMenuController::Create(engine());
    BattleWiring::Install(engine(), &menu->dataStorage);
    menu->Init();
    EventManager::FinishGame.Add(Delegate<bool>(this, MethodId::Named("end"), [this](bool v) { ends.push_back(v); }));
    EventManager::NewEnemySpawned.Add(
        Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [this](BaseEnemy*) { ++spawned; }));
  }
  ~WiringBattle() override {
    BattleWiring::Uninstall();
    ProfileServices::Uninstall();
    TowerHooks::Clear();
    ModuleUpdateManager::UpdateManager::Reset();
    EventManager::TowerObjectCreated = {};
    BaseUser::ResetInstance();
    LocalizeUtils::cachedLocalizeTexts.clear();
  }

  void Frames(int n) { engine().RunFrames(n, kStep); }
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
  engine::Vec2 ScreenOf(engine::Vec3 world) {
    const engine::Vec3 s = Gameplay::CameraController::Instance->myCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Tap(engine::Vec2 screen) {
    engine().Service<engine::InputSystem>().Tap(screen);
    Frames(3);
  }
  void TapPoint(Gameplay::TowerPointController& p) { Tap(ScreenOf(p.transform().position())); }
  void TapSlot(size_t i) {
    Gameplay::TowerButton* button = Gameplay::TowerOption::Instance->myButton[i];
    if (button && button->gameObject().activeInHierarchy())
      Tap(button->GetComponent<engine::RectTransform>()->worldCenter());
  }
  // Twice on a slot of the point's menu: the first shows, the second confirms.
  void Order(Gameplay::TowerPointController& p, size_t slot) {
    TapPoint(p);
    TapSlot(slot);
    TapSlot(slot);
  }
  void StartNextWave() {
    if (Map::StartWaveButton* b = Gameplay::StartButtonManager::Instance->FirstShown()) {
      Tap(b->ScreenPosition());
      Tap(b->ScreenPosition());
    }
  }
  // The build points by their distance to the first lane, nearest first.
  std::vector<Gameplay::TowerPointController*> PointsByLane() {
    const Map::WayPoint& lane = Map::MapController::Instance->GetWayPoint(0, 0);
    auto distance = [&lane](Gameplay::TowerPointController* p) {
      float best = 1e9f;
      for (const engine::Vec3& q : lane.points)
        best = std::min(best, std::hypot(q.x - p->transform().position().x, q.y - p->transform().position().y));
      return best;
    };
    std::vector<Gameplay::TowerPointController*> points = Map::MapController::Instance->BuildPoints();
    std::sort(points.begin(), points.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
    return points;
  }

  // A campaign map with no heroes, run until its controller is set up.
  void LoadCampaign(int map) {
    Gameplay::StartGameData::ChooseMap(map);
    Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
    Gameplay::StartGameData::ChooseHeroes(&noHeroes);
    engine().scenes().LoadScene(Gameplay::GamePlayScene::kName);
    auto c = [] { return Gameplay::GameController::Instance; };
    for (int i = 0; i < 120 && c() && !c()->IsSetUp() && c()->refusedReason.empty(); ++i) Frames(1);
    ASSERT_NE(c(), nullptr);
    ASSERT_TRUE(c()->IsSetUp()) << c()->refusedReason;
  }
  // Every wave called as soon as its button shows, until the battle ends or the time is out.
  void PlayOut(double seconds) {
    for (int s = 0; s < static_cast<int>(seconds) && ends.empty(); ++s) {
      Seconds(1);
      StartNextWave();
    }
  }

  MainMenuController* menu = nullptr;
  RecordingScreens screens;
  std::vector<bool> ends;
  int spawned = 0;
  std::vector<int> noHeroes;
};
