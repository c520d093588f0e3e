// The game's executable: binds an engine, wires the parts of the game that
// are built to the shell's hooks, and loads the boot scene, whose root opens
// the loading overlay and then "MainMenu", whose start-up chain reads the
// tables and the profile and then shows the play button.
//
//   lanedefence               opens the window and runs until it is closed; with
//                             no display, says so and runs as --headless does
//   lanedefence --headless    prints the boot log and exits once the play button shows
//   lanedefence --frames N    exits after N frames
//   lanedefence --frames N --screenshot FILE.png [--taps FILE]
//                             runs N frames of 1/60 s offscreen (no display
//                             needed), with the scripted taps and keys of FILE
//                             (engine/window/TapScript.h), and writes the last
//                             frame as a PNG; with --window, from the real
//                             window on the real clock instead
//   lanedefence --battle MAP   once the start-up chain has read the tables and the
//                             profile, opens campaign map MAP with the player's
//                             heroes (combines with the options above)
//   lanedefence --heroes 0,2   with --battle: these heroes instead of the
//                             player's chosen ones
//   lanedefence --size 960x540 the window's (or the screenshot's) size in pixels
//   lanedefence --campaign [...] plays the whole campaign by script from the
//                             profile in the data folder (new or not), headless
//                             on the manual clock (app/playthrough/Campaign.h);
//                             the options after it are the campaign's
//   F12 in the window          writes screenshot-N.png into the working folder
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/playthrough/Campaign.h"
#include "app/wiring/BattleWiring.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalPlatform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/window/TapScript.h"
#include "engine/window/Window.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/hooks/PlayerBattleProfile.h"
#include "game/battle/hooks/PlayerBattleSession.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ProfileItem.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/units/SkillTables.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSController.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/heroroom/HeroRoom.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/startup/BackupRestore.h"
#include "game/profile/startup/CreditScene.h"
#include "game/profile/startup/FeedbackBetaScene.h"
#include "game/profile/startup/LoadingBar.h"
#include "game/profile/startup/MainMenuController.h"
#include "game/profile/startup/MainMenuScene.h"
#include "game/profile/startup/NewsFeedScene.h"
#include "game/profile/startup/StartupHooks.h"
#include "game/quests/Quests.h"
#include "game/quests/hooks/QuestHooks.h"
#include "game/quests/manager/QuestManager.h"
#include "game/social/DravAchievements.h"
#include "game/shop/Shop.h"
#include "game/shop/store/StoreService.h"
#include "game/shop/ads/AdsManager.h"
#include "game/shop/hooks/ShopHooks.h"
#include "game/social/DravAchievements.h"
#include "game/social/DravAnalytics.h"
#include "game/social/SocialHooks.h"
#include "game/social/DravLogin.h"
#include "game/social/SocialManager.h"
#include "game/social/rewards/SocialScreens.h"
#include "game/social/SocialStartup.h"
#include "game/social/tournament/Tournament.h"
#include "game/social/SocialUtils.h"
#include "game/worldmap/WorldMap.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/settings/SettingButton.h"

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

// The login and season the server client asks for: the login through the
// start-up's services (the social hub), no season yet.
class StartupNetHooks final : public INetLogin, public INetTournament {
 public:
  std::string GetUserID() const override { return StartupHooks::Get().Login().userId; }
  int GetLoginProvider() const override { return StartupHooks::Get().Login().provider; }
  int GetCurrentSeason() const override { return 0; }
};

// Whether the main menu's play button shows (the start-up chain is over).
bool PlayShown() {
  SSSceneManager* stack = SSSceneManager::Instance();
  auto* menu = stack ? dynamic_cast<MainMenuScene*>(stack->GetController("MainMenu")) : nullptr;
  return menu && menu->readyGo && menu->readyGo->activeInHierarchy();
}

// The social hub's analytics, while the hub is awake.
DravAnalytics* Analytics() { return SocialManager::Instance ? &SocialManager::Instance->Analytics() : nullptr; }

// The battle's reports through the social hub's analytics.
class SocialBattleAnalytics final : public Gameplay::IBattleAnalytics {
 public:
  void CompleteMap(int mode, int difficulty, int mapId, int gem) override {
    if (auto* a = Analytics()) a->CompleteMap(mode, difficulty, mapId, static_cast<float>(gem));
  }
  void FailMap(int mode, int difficulty, int mapId) override {
    if (auto* a = Analytics()) a->FailMap(mode, difficulty, mapId);
  }
  void WinPercentage(int mapId, int attempts, const std::string& mode) override {
    if (auto* a = Analytics()) a->WinPercentage(mapId, attempts, mode);
  }
  void CompleteTutorial() override {
    if (auto* a = Analytics()) a->CompleteTutorial();
  }
  void UsePowerItem(int type, const std::string& name, int count) override {
    if (auto* a = Analytics()) a->UsePowerItem(type, name, count);
  }
  void UseTower(int type, const std::string& name, int count, int branch0, int branch1) override {
    const std::vector<int> branches{branch0, branch1};
    if (auto* a = Analytics()) a->UseTower(type, name, count, &branches);
  }
};

// The shop screens' reports through the social hub's analytics.
class SocialShopAnalytics final : public Shop::IShopAnalytics {
 public:
  void LogEvent(std::string_view name) override {
    if (auto* a = Analytics()) a->LogEvent(name);
  }
  void LogOpenDailyGift(int index) override {
    if (auto* a = Analytics()) a->LogOpenDailyGift(index);
  }
  void LogReceiveDailyGift(int index) override {
    if (auto* a = Analytics()) a->LogReceiveDailyGift(index);
  }
  void BuyItem(int id, std::string_view name) override {
    if (auto* a = Analytics()) a->BuyItem(id, name);
  }
  void UseGem(float gems) override {
    if (auto* a = Analytics()) a->UseGem(gems);
  }
  void LogEventValue(std::string_view name, std::string_view parameter, double value) override {
    if (auto* a = Analytics()) a->LogEvent(name, parameter, value);
  }
};

// The quests' achievements through the social hub's adapter, while the hub is awake.
class SocialQuestAchievements final : public Quest::IQuestAchievements {
 public:
  std::optional<Quest::AchievementState> Find(const std::string& id) const override {
    DravAchievements* a = Adapter();
    if (!a) return std::nullopt;
    auto it = a->Achievements().find(id);
    if (it == a->Achievements().end()) return std::nullopt;
    return Quest::AchievementState{it->second.unlock, it->second.Progress()};
  }
  void Unlock(const std::string& id) override {
    if (DravAchievements* a = Adapter()) a->UnlockAchievement(id);
  }
  void Increment(const std::string& id, int steps) override {
    if (DravAchievements* a = Adapter()) a->IncrementAchievement(id, steps);
  }

 private:
  static DravAchievements* Adapter() {
    return SocialManager::Instance ? &SocialManager::Instance->Achievements() : nullptr;
  }
};

// The world map's analytics, login, achievements and links through the social hub, while it is awake.
class SocialWorldMap final : public WorldMap::ISocialLinks {
 public:
  void LogEvent(std::string_view name) override {
    if (auto* hub = SocialManager::Instance) hub->Analytics().LogEvent(name);
  }
  void LogEvent(std::string_view name, std::string_view parameter, double value) override {
    if (auto* hub = SocialManager::Instance) hub->Analytics().LogEvent(name, parameter, value);
  }
  void StartMap(int mode, int difficulty, int mapId) override {
    if (auto* hub = SocialManager::Instance) hub->Analytics().StartMap(mode, difficulty, mapId);
  }
  void SelectHero(int heroId, std::string_view heroName) override {
    if (auto* hub = SocialManager::Instance) hub->Analytics().SelectHero(heroId, heroName);
  }
  bool IsAuthenticated() const override { return SocialManager::Instance && SocialManager::Instance->IsAuthenticated(); }
  std::string GetUserID() const override {
    return SocialManager::Instance ? SocialManager::Instance->Logins().GetUserID() : std::string();
  }
  void ShowAchievementsUI() override {
    if (auto* hub = SocialManager::Instance) hub->Achievements().ShowAchievementsUI();
  }
  void OpenFacebookGroup() override { SocialUtils::OpenFacebookGroup(); }
  void OpenMoreGamesLink() override { SocialUtils::OpenMoreGamesLink(); }
  void FlushAchievements() override {
    if (auto* hub = SocialManager::Instance) hub->Achievements().FlushAchievements();
  }
};

std::atomic<bool> quitSignal{false};
void OnSignal(int) { quitSignal = true; }

struct Options {
  bool headless = false;
  long frames = -1;  // no limit
  std::string screenshot;
  std::string taps;
  bool window = false;  // screenshots from the real window
  int width = 1280, height = 720;
  int battle = -1;      // the campaign map to open once loaded
  std::vector<int> heroes;  // with --battle, instead of the player's chosen heroes
  int campaign = 0;         // with --campaign: where the campaign's own options start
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
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192) {
        options.width = w;
        options.height = h;
      } else {
        std::fprintf(stderr, "--size wants WIDTHxHEIGHT, e.g. 960x540\n");
      }
    } else if (std::strcmp(argv[i], "--window") == 0) {
      options.window = true;
    } else if (std::strcmp(argv[i], "--taps") == 0 && i + 1 < argc) {
      options.taps = argv[++i];
    } else if (std::strcmp(argv[i], "--battle") == 0 && i + 1 < argc) {
      options.battle = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--heroes") == 0 && i + 1 < argc) {
      for (const char* p = argv[++i]; *p;) {
        char* end = nullptr;
        const long hero = std::strtol(p, &end, 10);
        if (end == p) break;
        if (hero >= 0 && hero < static_cast<long>(HeroType::None)) options.heroes.push_back(static_cast<int>(hero));
        p = *end == ',' ? end + 1 : end;
      }
    } else if (std::strcmp(argv[i], "--campaign") == 0) {
      options.campaign = i + 1;
      break;
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
    }
  }
  return options;
}

// Opens the battle of --battle once the play button shows (tables and profile read); true once opened.
bool StartBattle(const Options& options, bool& started) {
  if (started || options.battle < 0 || !PlayShown()) return started;
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!stack || stack->IsBusy()) return false;
  std::vector<int> heroes = options.heroes;
  const Data::Setting& setting = Data::BaseUser::Instance().SettingData();
  for (int slot = 0; slot < Data::Setting::kSlotCount && options.heroes.empty(); ++slot)
    if (const int hero = setting.GetSelectedHero(slot); hero >= 0 && hero < static_cast<int>(HeroType::None))
      heroes.push_back(hero);
  Gameplay::StartGameData::Reset();
  Gameplay::StartGameData::ChooseMap(options.battle);
  Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
  Gameplay::StartGameData::ChooseHeroes(&heroes);
  stack->Screen(Gameplay::GamePlayScene::kName);
  started = true;
  return true;
}

bool ShouldStop(engine::Engine& engine, const Options& options, long frame, long& afterShown,
                std::chrono::steady_clock::time_point headlessBound) {
  if (engine.app().quitRequested() || quitSignal) return true;
  if (options.frames >= 0 && frame >= options.frames) return true;
  if (!options.headless) return false;
  if (options.battle >= 0) return std::chrono::steady_clock::now() > headlessBound;
  // The loading bar completes within 11 s of the menu opening; a headless run past this never will.
  return (PlayShown() && ++afterShown > 10) || std::chrono::steady_clock::now() > headlessBound;
}

// The menu's music, looked up once the window can find the art's sounds.
void GiveMenuMusic(engine::Engine& engine) {
  if (SoundManager* sound = SoundManager::Instance; sound && sound->m_menu.empty())
    sound->m_menu.push_back(engine.resources().LoadClip("Music/menu"));
}

// Frames at the target rate on the real clock until quit; headless, until
// the play button has shown (and a few frames more) or the frame limit. In
// a window each frame is drawn and shown; vsync paces it, else a sleep does.
// True once the play button has shown, even when a battle hides it later.
bool RunFrameLoop(engine::Engine& engine, engine::LocalPlatform& platform, const Options& options,
                  engine::Window* window, const engine::TapScript* taps) {
  using Clock = std::chrono::steady_clock;
  long frame = 0;
  long afterShown = 0;
  const auto headlessBound = Clock::now() + std::chrono::seconds(30);
  auto next = Clock::now();
  auto last = Clock::now();
  bool battleStarted = false;
  bool shown = false;
  while (!ShouldStop(engine, options, frame, afterShown, headlessBound)) {
    if (window && !window->PumpEvents()) break;
    StartBattle(options, battleStarted);
    if (taps) taps->Apply(frame, engine.Service<engine::InputSystem>(), engine.app().screenHeight);
    const auto start = Clock::now();
    platform.Update(std::chrono::duration<double>(start - last).count());
    last = start;
    engine.RunFrame();
    ++frame;
    shown = shown || PlayShown();
    if (window) {
      window->Draw();
      const bool lastFrame = options.frames >= 0 && frame >= options.frames;
      if (lastFrame && !options.screenshot.empty()) window->SaveScreenshot(options.screenshot);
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
  return shown || PlayShown();
}

// Runs the frames of a screenshot at 1/60 s each, offscreen, and writes the last.
bool TakeScreenshot(engine::Engine& engine, engine::LocalPlatform& platform, const Options& options) {
  engine::WindowSettings settings;
  settings.offscreen = true;
  settings.width = options.width;
  settings.height = options.height;
  auto window = engine::Window::Open(engine, settings);
  if (!window) return false;
  std::optional<engine::TapScript> taps;
  if (!options.taps.empty() && !(taps = engine::TapScript::Load(options.taps, engine.log()))) return false;
  const long frames = options.frames > 0 ? options.frames : 120;
  auto& input = engine.Service<engine::InputSystem>();
  bool battleStarted = false;
  for (long frame = 0; frame < frames && !engine.app().quitRequested(); ++frame) {
    StartBattle(options, battleStarted);
    if (taps) taps->Apply(frame, input, engine.app().screenHeight);
    platform.Update(1.0 / 60);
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
  config.manualClock = options.campaign > 0 || (!options.screenshot.empty() && !options.window);
  engine::Engine engine(config);
  GameEngineBinding binding(engine);
  engine.log().SetEcho(options.campaign == 0);
  engine.log().Info("[Boot] Engine started, data at " + config.dataRoot.string());

  // The saved profile: one SQLite file in the player's data folder.
  engine::SqliteKeyValueStore prefs(engine::ResolveDataFolder("lanedefence") / engine::kKeyValueStoreFileName,
                                    engine.log());
  PlayerPrefsBinding prefsBinding(prefs);
  if (!prefs.MovedAsideFile().empty()) MainMenuScene::ReportDamagedProfile(prefs.MovedAsideFile().string());
  ProfileServices::Install();
  Gameplay::PlayerBattleProfile battleProfile;
  Gameplay::BattleProfile::profile = &battleProfile;
  Gameplay::PlayerBattleSession battleSession;
  SocialBattleAnalytics battleAnalytics;
  Gameplay::ScreenHooks::session = &battleSession;
  Gameplay::ScreenHooks::analytics = &battleAnalytics;
  Gameplay::GamePlayScene::Register(engine);
  WorldMap::Install(engine);
  SocialWorldMap worldMapSocial;
  WorldMap::WorldMapHooks::social = &worldMapSocial;

  // The outside services' local stand-ins, kept beside the profile; the
  // social hub reaches them through SocialManager::Platform.
  const std::string configFolder = config.dataRoot.string() + "/config/";
  engine::LocalPlatform platform(
      engine.log(), engine::ResolveDataFolder("lanedefence"),
      engine::StandInSettings::FromFile(configFolder + "platform-standins.json", engine.log()),
      engine.app().deviceName, engine::LoadStoreSigningKey(configFolder + "store-receipt.json", engine.log()));
  SocialManager::Platform = {&platform.gamesService, &platform.socialNetwork, &platform.analytics};
  SocialUtils::LoadLinks(configFolder + "social-links.json");

  ConfigAssets assets;
  ShellHooks::gameAssets = &assets;
  RewardEntries::RegisterKind<LocalData::BaseItemData>();
  RewardEntries::RegisterKind<LocalData::RewardItemData>();
  RewardEntries::RegisterKind<Data::BaseItem>();
  // The kept start-up parts exist before the boot opens "MainMenu".
  GameClient client(GameClientSettings::Load(engine.resources()));
  SocialStartup socialStartup;
  socialStartup.Install();
  StartupNetHooks netHooks;
  NetHooks::login = &netHooks;
  NetHooks::tournament = &netHooks;
  ShellHooks::loadingBar = &LoadingBar::Create(engine);
  MainMenuController& mainMenu = MainMenuController::Create(engine);
  ShellHooks::rootServices = &mainMenu;
  // After the start-up services, whose upgrade step it answers.
  BattleWiring::Install(engine, &mainMenu.dataStorage);
  // Before the profile loads: its rune bag is ordered by the hero rules.
  HeroRoom::Install(engine);
  // Before the profile loads: the events section's real form; the quest step of the start-up.
  Quests::Install(engine);
  SocialQuestAchievements questAchievements;
  Quest::QuestHooks::achievements = &questAchievements;
  SocialHooks::readAchievementData = [] {
    if (QuestManager::Instance) QuestManager::Instance->ReadAchievementData();
  };
  SettingStartup settingStartup;  // the language choice of the start-up chain
  settingStartup.Install();
  // The shop's screens, the VIP rules and the kept ad manager over the stand-ins' two ad clients.
  AdsManager::Platform = {&platform.placementAds, &platform.adUnitAds};
  StoreService::Platform = &platform.store;
  SocialShopAnalytics shopAnalytics;
  Shop::ShopHooks::analytics = &shopAnalytics;
  Shop::Install(engine);
  Tournament::Install(engine);  // after the server hooks and start-up services it answers
  SocialScreens::Installed socialScreens(engine);  // social rewards, rating prompts, map comments
  MainMenuScene::RegisterScene(engine);
  NewsFeedScene::RegisterScene(engine);
  BackupRestorePopupScene::RegisterScene(engine);
  CreditScene::RegisterScene(engine);
  RestorePopupScene::RegisterScene(engine);
  FeedbackBetaScene::RegisterScene(engine);
  RootScene::RegisterBootScene(engine);
  engine.scenes().LoadScene(RootScene::kBootScene);
  // The hub lives on the root's kept object before the splash and the menu ask for it.
  if (SSSceneManager* root = SSSceneManager::Instance()) root->gameObject().AddComponent<SocialManager>();

  bool ok = true;
  bool shown = false;
  if (options.campaign > 0) {
    std::string error;
    const Playthrough::CampaignOptions campaign =
        Playthrough::ReadCampaignOptions(argc, argv, options.campaign, config.dataRoot, error);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    ok = error.empty() && Playthrough::RunCampaign(engine, [&] {
      platform.Update(1.0 / 60);
      engine.Step(1.0 / 60);
    }, campaign) == 0;
    engine.NotifyQuit();
  } else if (!options.screenshot.empty() && !options.window) {
    ok = TakeScreenshot(engine, platform, options);
    engine.NotifyQuit();
  } else {
    Options run = options;
    std::unique_ptr<engine::Window> window;
    if (!run.headless) {
      std::string whyNot;
      engine::WindowSettings settings;
      settings.width = run.width;
      settings.height = run.height;
      window = engine::Window::Open(engine, settings, &whyNot);
      if (!window) {
        std::printf("No display (%s): running headless, as --headless does\n", whyNot.c_str());
        run.headless = true;
      } else {
        GiveMenuMusic(engine);
      }
    }
    std::optional<engine::TapScript> taps;
    if (!run.taps.empty()) taps = engine::TapScript::Load(run.taps, engine.log());
    shown = RunFrameLoop(engine, platform, run, window.get(), taps ? &*taps : nullptr);
    engine.NotifyQuit();
    engine.log().Info(std::string("[Boot] ") + (shown ? "Boot complete" : "Stopped before the play button showed"));
    ok = shown || options.frames >= 0 || !run.headless;
  }
  ShellHooks::Clear();
  WorldMap::WorldMapHooks::Clear();
  WorldMap::Uninstall();
  Gameplay::BattleProfile::profile = nullptr;
  settingStartup.Uninstall();
  SocialHooks::readAchievementData = nullptr;
  Quest::QuestHooks::Clear();
  Quests::Uninstall();
  BattleWiring::Uninstall();
  Tournament::Uninstall();
  Shop::Uninstall();
  Shop::ShopHooks::Clear();
  AdsManager::Platform = {};
  StoreService::Platform = nullptr;
  Gameplay::ScreenHooks::Clear();
  NetHooks::Clear();
  socialStartup.Uninstall();
  ProfileServices::Uninstall();
  SocialManager::Platform = {};
  return ok ? 0 : 1;
}
