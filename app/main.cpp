// The game's executable: binds an engine, wires the parts of the game that
// are built to the shell's hooks, and loads the boot scene, whose root opens
// the loading overlay and then "MainMenu". Until the profile part provides
// the main menu, a stand-in logs that it is shown and idles.
//
//   lanedefence               runs the frame loop until quit (Ctrl+C)
//   lanedefence --headless    prints the boot log and exits once "MainMenu" shows
//   lanedefence --frames N    exits after N frames
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "game/config/tables/BaseData.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/meta/ProfileItem.h"
#include "game/config/units/SkillTables.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSController.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileServices.h"
#include "game/units/BattleUnits.h"

namespace {

// The configuration store behind the shell's pictures, server messages and hero names.
class ConfigAssets final : public IGameAssets {
 public:
  engine::SpriteRef GetImageFromResources(std::string_view path, bool cache) override {
    return Data::BaseData::Instance().GetImageFromResources(path, cache);
  }
  engine::SpriteRef GetImage(int pictureSet, int index) const override {
    return Data::BaseData::Instance().GetImage(static_cast<ImageType>(pictureSet), index);
  }
  std::string GetServerMessage(int code) const override { return Data::BaseData::Instance().GetServerMessage(code); }
  std::string HeroTypeName(int heroType) const override {
    static constexpr const char* kNames[] = {"Jarvan", "Galio",    "Arryn", "Wukong",   "Zelos",
                                             "Miria",  "Thraldin", "Leon",  "Aarendel", "Lyna"};
    static_assert(std::size(kNames) == static_cast<size_t>(HeroType::None));
    return heroType >= 0 && heroType < static_cast<int>(std::size(kNames)) ? kNames[heroType] : "";
  }
};

// Stands in for the main menu until the profile part builds it.
class MainMenuStandIn final : public engine::ComponentT<MainMenuStandIn, SSController> {
 public:
  static inline bool shown = false;
  void OnShow() override {
    shown = true;
    engine().log().Info("[MainMenu] Stand-in main menu shown; the start-up chain comes with the profile part");
  }
};

void RegisterMainMenuStandIn(engine::Engine& engine) {
  if (engine.scenes().IsRegistered("MainMenu")) return;
  engine.scenes().Register("MainMenu", [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, "MainMenu");
    canvas.gameObject().AddComponent<SSRoot>();
    canvas.gameObject().AddComponent<MainMenuStandIn>();
  });
}

std::atomic<bool> quitSignal{false};
void OnSignal(int) { quitSignal = true; }

struct Options {
  bool headless = false;
  long frames = -1;  // no limit
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      options.headless = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      options.frames = std::strtol(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
    }
  }
  return options;
}

// Frames at the target rate on the real clock until quit; headless, until
// the first screen has shown (and a few frames more) or the frame limit.
void RunFrameLoop(engine::Engine& engine, const Options& options) {
  using Clock = std::chrono::steady_clock;
  long frame = 0;
  long afterShown = 0;
  while (!engine.app().quitRequested() && !quitSignal) {
    const auto start = Clock::now();
    engine.RunFrame();
    ++frame;
    if (options.frames >= 0 && frame >= options.frames) break;
    if (options.headless && MainMenuStandIn::shown && ++afterShown > 10) break;
    const int rate = engine.app().targetFrameRate > 0 ? engine.app().targetFrameRate : 60;
    std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 / rate));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::EngineConfig config;
  config.dataRoot = TD_DATA_DIR;
  engine::Engine engine(config);
  GameEngineBinding binding(engine);
  engine.log().SetEcho(true);
  engine.log().Info("[Boot] Engine started, data at " + config.dataRoot.string());

  // The saved profile: one SQLite file in the player's data folder.
  engine::SqliteKeyValueStore prefs(engine::ResolveDataFolder("lanedefence") / engine::kKeyValueStoreFileName,
                                    engine.log());
  PlayerPrefsBinding prefsBinding(prefs);
  ProfileServices::Install();
  BattleUnits::Install();
  BattleUnits::RegisterComponents(engine);

  ConfigAssets assets;
  ShellHooks::gameAssets = &assets;
  RewardEntries::RegisterKind<LocalData::BaseItemData>();
  RewardEntries::RegisterKind<LocalData::RewardItemData>();
  RewardEntries::RegisterKind<Data::BaseItem>();
  RegisterMainMenuStandIn(engine);
  RootScene::RegisterBootScene(engine);
  engine.scenes().LoadScene(RootScene::kBootScene);
  if (!options.headless) engine.log().Info("[Boot] Running; no window backend yet, Ctrl+C quits");

  RunFrameLoop(engine, options);
  engine.log().Info(std::string("[Boot] ") +
                    (MainMenuStandIn::shown ? "Boot complete" : "Stopped before MainMenu showed"));
  ShellHooks::Clear();
  ProfileServices::Uninstall();
  return MainMenuStandIn::shown || options.frames >= 0 ? 0 : 1;
}
