// A headless battle on the manual clock: the real "GamePlay" scene with its
// HUD at 1280 x 720, the shipped map layouts and wave files, and fakes for
// the units, pools, effects, profile and screen stack. Taps are injected as
// touches and reach the HUD's real widgets.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/flow/WaveController.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/hud/WaveInfoManager.h"
#include "game/battle/map/MapController.h"
#include "game/config/tables/TextAsset.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "support/battle/FakeUnits.h"

// Records what the battle asks of the screen stack.
class RecordingScreens final : public Gameplay::IBattleScreens {
 public:
  RecordingScreens() { Gameplay::BattleScreens::registered = this; }
  ~RecordingScreens() override { Gameplay::BattleScreens::registered = nullptr; }
  void PopUp(const std::string& scene, std::any data) override {
    calls.push_back("PopUp " + scene);
    last = std::move(data);
  }
  // Recorded as PopUp; the callbacks wait for the test to play the stack's part.
  void PopUpWithCallbacks(const std::string& scene, std::any data, std::function<void()> active,
                          std::function<void()> deactive) override {
    PopUp(scene, std::move(data));
    onActive = std::move(active);
    onDeactive = std::move(deactive);
  }
  void Screen(const std::string& scene, std::any) override { calls.push_back("Screen " + scene); }
  void Close() override { calls.push_back("Close"); }
  void Reset() override { calls.push_back("Reset"); }
  void GoHome() override { calls.push_back("GoHome"); }
  bool IsSceneInAnyStack(std::string_view scene) const override { return scene == inStack; }
  void ShowLoading() override { calls.push_back("ShowLoading"); }
  void HideLoading(bool) override { calls.push_back("HideLoading"); }
  void ShowNotice(const std::string& text) override { calls.push_back("Notice " + text); }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }
  std::vector<std::string> calls;
  std::any last;
  std::string inStack;
  std::function<void()> onActive, onDeactive;
};

class BattleWorld : public BattleFixture {
 protected:
  static constexpr double kStep = 0.02;

  BattleWorld() {
    Gameplay::GamePlayScene::Register(engine());
    auto& store = Data::BaseData::Instance();
    for (int m = 0; m < 25; ++m) store.map_data.push_back(LoadTextAsset("config/maps/campaign_" + std::to_string(m) + ".csv"));
    store.tournament_map_data.push_back(LoadTextAsset("config/maps/tournament_0.csv"));
    // Archer: 70, then 110 to level 1, 160 to level 2 (one branch each), two branches at level 3.
    for (int kind = 0; kind < 4; ++kind) {
      auto& base = towers.AddTemplate(kind, 0, 0, 70 + 10 * kind);
      auto& l1 = towers.AddTemplate(kind, 1, 0, 110);
      auto& l2 = towers.AddTemplate(kind, 2, 0, 160);
      auto& l3a = towers.AddTemplate(kind, 3, 0, 250);
      auto& l3b = towers.AddTemplate(kind, 3, 1, 260);
      base.next = {l1.key()};
      l1.next = {l2.key()};
      l2.next = {l3a.key(), l3b.key()};
      for (auto* top : {&l3a, &l3b}) {
        units.AddSkill(*top);
        units.AddSkill(*top);
      }
      base.hasTroops = kind == 1;
      l1.hasTroops = l2.hasTroops = l3a.hasTroops = l3b.hasTroops = kind == 1;
    }
    enemies.setUp = [this](battle_fakes::FakeEnemy& e) {
      e.speed = enemySpeed;
      e.lifeTime = enemyLife;
      e.cost = 1;
      e.goldDrop = 10;
    };
  }
  ~BattleWorld() override { ModuleUpdateManager::UpdateManager::Reset(); }

  // Loads "GamePlay" on a map and runs the set-up to its end.
  void Play(int mapId, Gameplay::GameMode mode = Gameplay::GameMode::CAMPAIGN, std::vector<int> heroesChosen = {0}) {
    Gameplay::StartGameData::ChooseMap(mapId);
    Gameplay::StartGameData::ChooseMode(mode);
    Gameplay::StartGameData::ChooseHeroes(&heroesChosen);
    engine().scenes().LoadScene(Gameplay::GamePlayScene::kName);
    for (int i = 0; i < 60 && Controller() && !Controller()->IsSetUp() && Controller()->refusedReason.empty(); ++i)
      Frames(1);
  }

  void Frames(int n) { engine().RunFrames(n, kStep); }
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }

  Gameplay::GameController* Controller() { return Gameplay::GameController::Instance; }
  Gameplay::WaveController& Waves() { return *Controller()->waveController; }
  Gameplay::UIManager& Hud() { return *Gameplay::UIManager::Instance; }
  Gameplay::CameraController& Camera() { return *Gameplay::CameraController::Instance; }
  Gameplay::StartButtonManager& Buttons() { return *Gameplay::StartButtonManager::Instance; }
  Map::MapController& Map() { return *Map::MapController::Instance; }

  engine::Vec2 ScreenOf(engine::Vec3 world) {
    const engine::Vec3 s = Camera().myCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A touch down and up at a screen point, then a few frames for it to land.
  void Tap(engine::Vec2 screen) {
    engine().Service<engine::InputSystem>().Tap(screen);
    Frames(3);
  }
  void TapButton(const Map::StartWaveButton& button) { Tap(button.ScreenPosition()); }
  Map::StartWaveButton* ShownButton() {
    for (auto* b : Buttons().btnInUsed)
      if (b->gameObject().activeSelf()) return b;
    return nullptr;
  }
  void StartByTwoTaps() {
    if (Map::StartWaveButton* button = ShownButton()) {
      TapButton(*button);
      TapButton(*button);
    }
  }
  // Kills every walking enemy now.
  void KillAll() {
    for (auto& e : units.enemies())
      if (e.walking) e.Kill();
  }

  float enemySpeed = 1;
  float enemyLife = 0;
  battle_fakes::FakeUnits units;
  battle_fakes::FakeEnemyPool enemies{units};
  battle_fakes::FakeTowerPool towers{units};
  battle_fakes::FakeHeroPool heroes{units};
  battle_fakes::FakeEffects effects;
  RecordingScreens screens;
};
