// The game's executable: binds an engine, wires the parts of the game that
// are built to the shell's hooks, and loads the boot scene, whose root opens
// the loading overlay and then "MainMenu". Until the profile part provides
// the main menu, a stand-in logs that it is shown and idles.
//
//   lanedefence               opens the window and runs until it is closed; with
//                             no display, says so and runs as --headless does
//   lanedefence --headless    prints the boot log and exits once "MainMenu" shows
//   lanedefence --frames N    exits after N frames
//   lanedefence --frames N --screenshot FILE.png [--taps FILE]
//                             runs N frames of 1/60 s offscreen (no display
//                             needed), with the scripted taps and keys of FILE
//                             (engine/window/TapScript.h), and writes the last
//                             frame as a PNG; with --window, from the real
//                             window on the real clock instead
//   F12 in the window          writes screenshot-N.png into the working folder
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "engine/window/TapScript.h"
#include "engine/window/Window.h"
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

// A title screen for the stand-in: the backdrop, the game's name and the
// heroes in a row (pictures come from the art manifest, else placeholders).
void BuildTitleScreen(engine::Engine& e, engine::Canvas& canvas) {
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetMatchWidthOrHeight(0.5f);
  engine::GameObject& root = canvas.gameObject();
  engine::GameObject& backdrop = engine::CreateUiObject(e, "Backdrop", &root);
  backdrop.GetComponent<engine::RectTransform>()->StretchToParent();
  backdrop.AddComponent<engine::Image>().SetSpritePath("Backgrounds/main_menu");
  engine::GameObject& band = engine::CreateUiObject(e, "TitleBand", &root, {0, 150});
  auto& bandRect = *band.GetComponent<engine::RectTransform>();
  bandRect.SetAnchors({0, 1}, {1, 1});
  bandRect.SetAnchoredPosition({0, -130});
  auto& bandImage = band.AddComponent<engine::Image>();
  bandImage.SetColor({0.05f, 0.04f, 0.1f, 0.55f});
  engine::GameObject& title = engine::CreateUiObject(e, "Title", &band, {1000, 120});
  auto& titleText = title.AddComponent<engine::Text>();
  titleText.SetText("Lane Defence");
  titleText.SetFontSize(84);
  titleText.SetFontStyle(engine::FontStyle::Bold);
  titleText.SetAlignment(engine::TextAnchor::MiddleCenter);
  title.AddComponent<engine::Outline>().SetEffectDistance({3, -3});
  title.AddComponent<engine::Gradient>().SetColors({1, 0.93f, 0.55f, 1}, {0.95f, 0.55f, 0.15f, 1});
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& hero = engine::CreateUiObject(e, "Hero", &root, {150, 150});
    auto& heroRect = *hero.GetComponent<engine::RectTransform>();
    heroRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    heroRect.SetAnchoredPosition({static_cast<float>(i - 2) * 190.0f, 150});
    auto& picture = hero.AddComponent<engine::Image>();
    picture.SetSpritePath("Heros/hero_" + std::to_string(i));
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
  }
  engine::GameObject& hint = engine::CreateUiObject(e, "Hint", &root, {900, 40});
  auto& hintRect = *hint.GetComponent<engine::RectTransform>();
  hintRect.SetAnchors({0.5f, 0}, {0.5f, 0});
  hintRect.SetAnchoredPosition({0, 40});
  auto& hintText = hint.AddComponent<engine::Text>();
  hintText.SetText("<color=#ffe08a>Choose your heroes</color> and hold the lane");
  hintText.SetFontSize(26);
  hintText.SetAlignment(engine::TextAnchor::MiddleCenter);
  hint.AddComponent<engine::Shadow>().SetEffectDistance({2, -2});
}

void RegisterMainMenuStandIn(engine::Engine& engine) {
  if (engine.scenes().IsRegistered("MainMenu")) return;
  engine.scenes().Register("MainMenu", [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, "MainMenu");
    canvas.gameObject().AddComponent<SSRoot>();
    canvas.gameObject().AddComponent<MainMenuStandIn>();
    BuildTitleScreen(e, canvas);
  });
}

std::atomic<bool> quitSignal{false};
void OnSignal(int) { quitSignal = true; }

struct Options {
  bool headless = false;
  long frames = -1;  // no limit
  std::string screenshot;
  std::string taps;
  bool window = false;  // screenshots from the real window
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      options.headless = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      options.frames = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      options.screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--window") == 0) {
      options.window = true;
    } else if (std::strcmp(argv[i], "--taps") == 0 && i + 1 < argc) {
      options.taps = argv[++i];
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
    }
  }
  return options;
}

bool ShouldStop(engine::Engine& engine, const Options& options, long frame, long& afterShown) {
  if (engine.app().quitRequested() || quitSignal) return true;
  if (options.frames >= 0 && frame >= options.frames) return true;
  return options.headless && MainMenuStandIn::shown && ++afterShown > 10;
}

// Frames at the target rate on the real clock until quit; headless, until
// the first screen has shown (and a few frames more) or the frame limit. In
// a window each frame is drawn and shown; vsync paces it, else a sleep does.
void RunFrameLoop(engine::Engine& engine, const Options& options, engine::Window* window,
                  const engine::TapScript* taps) {
  using Clock = std::chrono::steady_clock;
  long frame = 0;
  long afterShown = 0;
  auto next = Clock::now();
  while (!ShouldStop(engine, options, frame, afterShown)) {
    if (window && !window->PumpEvents()) break;
    if (taps) taps->Apply(frame, engine.Service<engine::InputSystem>(), engine.app().screenHeight);
    engine.RunFrame();
    ++frame;
    if (window) {
      window->Draw();
      const bool last = options.frames >= 0 && frame >= options.frames;
      if (last && !options.screenshot.empty()) window->SaveScreenshot(options.screenshot);
      if (engine.Service<engine::InputSystem>().GetKeyDown(engine::KeyCode::F12))
        window->SaveScreenshot("screenshot-" + std::to_string(frame) + ".png");
      window->Show();
    }
    const int rate = engine.app().targetFrameRate > 0 ? engine.app().targetFrameRate : 60;
    next += std::chrono::microseconds(1000000 / rate);
    const auto now = Clock::now();
    if (next < now - std::chrono::milliseconds(100)) next = now;  // after a stall, do not race to catch up
    std::this_thread::sleep_until(next);
  }
}

// Runs the frames of a screenshot at 1/60 s each, offscreen, and writes the last.
bool TakeScreenshot(engine::Engine& engine, const Options& options) {
  engine::WindowSettings settings;
  settings.offscreen = true;
  auto window = engine::Window::Open(engine, settings);
  if (!window) return false;
  std::optional<engine::TapScript> taps;
  if (!options.taps.empty() && !(taps = engine::TapScript::Load(options.taps, engine.log()))) return false;
  const long frames = options.frames > 0 ? options.frames : 120;
  auto& input = engine.Service<engine::InputSystem>();
  for (long frame = 0; frame < frames && !engine.app().quitRequested(); ++frame) {
    if (taps) taps->Apply(frame, input, engine.app().screenHeight);
    engine.Step(1.0 / 60);
  }
  window->Draw();
  const bool saved = window->SaveScreenshot(options.screenshot);
  if (saved) engine.log().Info("[Boot] Screenshot written to " + options.screenshot);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::EngineConfig config;
  config.dataRoot = TD_DATA_DIR;
  config.manualClock = !options.screenshot.empty() && !options.window;
  engine::Engine engine(config);
  GameEngineBinding binding(engine);
  engine.log().SetEcho(true);
  engine.log().Info("[Boot] Engine started, data at " + config.dataRoot.string());

  ConfigAssets assets;
  ShellHooks::gameAssets = &assets;
  RewardEntries::RegisterKind<LocalData::BaseItemData>();
  RewardEntries::RegisterKind<LocalData::RewardItemData>();
  RewardEntries::RegisterKind<Data::BaseItem>();
  RegisterMainMenuStandIn(engine);
  RootScene::RegisterBootScene(engine);
  engine.scenes().LoadScene(RootScene::kBootScene);

  if (!options.screenshot.empty() && !options.window) {
    const bool saved = TakeScreenshot(engine, options);
    engine.NotifyQuit();
    ShellHooks::Clear();
    return saved ? 0 : 1;
  }
  Options run = options;
  std::unique_ptr<engine::Window> window;
  if (!run.headless) {
    std::string whyNot;
    window = engine::Window::Open(engine, engine::WindowSettings{}, &whyNot);
    if (!window) {
      std::printf("No display (%s): running headless, as --headless does\n", whyNot.c_str());
      run.headless = true;
    }
  }
  std::optional<engine::TapScript> taps;
  if (!run.taps.empty()) taps = engine::TapScript::Load(run.taps, engine.log());
  RunFrameLoop(engine, run, window.get(), taps ? &*taps : nullptr);
  engine.NotifyQuit();
  engine.log().Info(std::string("[Boot] ") +
                    (MainMenuStandIn::shown ? "Boot complete" : "Stopped before MainMenu showed"));
  window.reset();
  ShellHooks::Clear();
  return MainMenuStandIn::shown || options.frames >= 0 || !run.headless ? 0 : 1;
}
