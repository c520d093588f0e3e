// The first map's lesson played headless from a new profile to its victory:
// the start-up tables, BattleWiring::Install and the lesson's screens as the
// app installs them, map 0 behind a live screen stack, and a scripted player
// that answers each step by a tap where a finger would go (a dialog's touch
// area, an overlay's hot spot, a pointer screen's arrow) and otherwise lets
// the battle play, calling waves early once the lesson allows it. Steps of
// 1/60 s. It records the wall time of the whole lesson (target: under 2 s),
// the frames and battle seconds it took, and how it ended.
// Run by hand: build/release/bench/bench_lesson
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/wiring/BattleWiring.h"
#include "app/wiring/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/hooks/PlayerBattleProfile.h"
#include "game/battle/hooks/PlayerBattleSession.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/map/MapController.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/sections/Info.h"
#include "game/worldmap/scripts/MapEvent0.h"
#include "game/worldmap/tutorial/DialogPopupScene.h"
#include "game/worldmap/tutorial/TutorialScene.h"
#include "game/worldmap/tutorial/Tutorials.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kMaxFrames = 60 * 60 * 20;  // 20 minutes of battle
constexpr uint64_t kSeed = 2029;

class Blank : public engine::ComponentT<Blank, SSController> {};

struct Figures {
  double wallSeconds = 0, battleSeconds = 0;
  int frames = 0, taps = 0, won = -1, step = -1, level = 0;
};

class Player {
 public:
  Player(engine::Engine& e, SSSceneManager& stack) : e_(e), stack_(stack) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) e_.Step(kDt);
    frames += n;
  }
  void Tap(engine::Vec2 at) {
    e_.Service<engine::InputSystem>().Tap(at);
    ++taps;
    Frames(3);
  }
  void TapObject(engine::GameObject* o) {
    if (o && o->activeInHierarchy()) Tap(o->GetComponent<engine::RectTransform>()->worldCenter());
  }
  MapScripts::MapEvent0* Lesson() {
    auto* map = Map::MapController::Instance;
    return map ? map->gameObject().GetComponent<MapScripts::MapEvent0>() : nullptr;
  }
  // One answer to what the lesson shows; false when it shows nothing.
  bool Answer() {
    if (DialogPopupScene* dialog = DialogPopupScene::Instance; dialog && stack_.IsSceneActive(DialogPopupScene::kName)) {
      if (!dialog->isClosing) {
        engine::GameObject* root = stack_.GetRoot(DialogPopupScene::kName);
        TapObject(root ? root->Find("TouchArea") : nullptr);
      }
      Frames(5);
      return true;
    }
    if (Tutorial::TutorialScene* pointer = Tutorial::TutorialScene::Instance) {
      Tap(pointer->pointerScreen);
      Frames(10);
      return true;
    }
    if (Tutorial::TutorialOverlay* overlay = MapScripts::MapEvent0::ShownOverlay()) {
      TapObject(overlay->gameObject().Find("Button"));
      Frames(10);
      return true;
    }
    return false;
  }
  void CallWave() {
    if (Map::StartWaveButton* b = Gameplay::StartButtonManager::Instance->FirstShown()) {
      Tap(b->ScreenPosition());
      Tap(b->ScreenPosition());
    }
  }

  int frames = 0, taps = 0;

 private:
  engine::Engine& e_;
  SSSceneManager& stack_;
};

Figures PlayLesson() {
  engine::EngineConfig config;
  config.dataRoot = TD_DATA_DIR;
  config.manualClock = true;
  engine::Engine e(config);
  GameEngineBinding binding(e);
  RandomUtils::Seed(kSeed);
  HeadlessGame::Boot(e);
  Gameplay::PlayerBattleProfile profile;
  Gameplay::PlayerBattleSession session;
  Gameplay::BattleProfile::profile = &profile;
  Gameplay::ScreenHooks::session = &session;
  Tutorial::Install(e);
  // The live screen stack, with the common popups and blank menu and world map behind the battle.
  Gameplay::BattleScreens::registered = nullptr;
  RegisterCommonPopupScenes(e);
  for (const char* name : {"MainMenu", "WorldMap"}) {
    e.scenes().Register(name, [name](engine::Engine& en, engine::Scene&) {
      engine::GameObject& root = engine::CreateCanvas(en, name).gameObject();
      root.AddComponent<SSRoot>();
      root.AddComponent<Blank>();
    });
  }
  SSSceneManager& stack = e.CreateObject("RootScene").AddComponent<SSSceneManager>();
  Player p(e, stack);
  p.Frames(30);

  Figures f;
  bool ended = false;
  EventManager::FinishGame.Add(Delegate<bool>(&p, MethodId::Named("end"), [&](bool won) {
    ended = true;
    f.won = won ? 1 : 0;
  }));
  std::vector<int> heroes = {0, 2};
  Gameplay::StartGameData::ChooseMap(0);
  Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
  Gameplay::StartGameData::ChooseHeroes(&heroes);
  const double battleStart = e.time().time();
  const auto start = std::chrono::steady_clock::now();
  stack.Screen(Gameplay::GamePlayScene::kName);
  while (p.frames < kMaxFrames && !ended) {
    if (p.Answer()) continue;
    p.Frames(30);
    MapScripts::MapEvent0* lesson = p.Lesson();
    if (lesson && lesson->count >= 6 && !Tutorial::TutorialScene::Instance) p.CallWave();
  }
  // The last dialogs may still be open when the last enemy falls.
  for (int i = 0; i < 200 && p.Answer(); ++i) {}
  f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.battleSeconds = e.time().time() - battleStart;
  f.frames = p.frames;
  f.taps = p.taps;
  if (MapScripts::MapEvent0* lesson = p.Lesson()) f.step = lesson->count;
  if (const Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(0)) f.level = hero->Level;

  EventManager::FinishGame = {};
  HeadlessGame::Shutdown(e);
  Tutorial::Uninstall();
  SSApplication::Clear();
  ServiceHooks::Clear();
  Gameplay::BattleProfile::profile = nullptr;
  Gameplay::ScreenHooks::session = nullptr;
  return f;
}

void BM_Lesson(benchmark::State& state) {
  Figures f;
  for (auto _ : state) f = PlayLesson();
  state.counters["wall_s"] = f.wallSeconds;
  state.counters["battle_s"] = f.battleSeconds;
  state.counters["frames"] = f.frames;
  state.counters["taps"] = f.taps;
  state.counters["won"] = f.won;
  state.counters["lesson_step"] = f.step;
  state.counters["hero0_level"] = f.level;
}
BENCHMARK(BM_Lesson)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
