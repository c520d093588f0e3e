// The game booted to its main menu on the manual clock: the root, the kept
// loading bar and data reader, a stand-in world map, fake start-up services
// that record what the chain asks, and taps by object path.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/profile/ProfileTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/profile/startup/LoadingBar.h"
#include "game/profile/startup/MainMenuController.h"
#include "game/profile/startup/MainMenuScene.h"
#include "game/profile/startup/NewsFeedScene.h"
#include "game/profile/startup/StartupHooks.h"

// Stands in for the start-up services: actions append a word to a list and callbacks are answered
// within the call, except a held login. Tests can therefore check both that a step ran and how
// often.
struct FakeStartup : IStartupServices {
  bool signIn = false;
  bool holdLogin = false;  // a login that never answers until released
  // Filled when holdLogin is set. The test calls it later to play a login that answers after the
  // bar has given up.
  std::function<void(bool)> heldLogin;
  std::vector<std::string> calls;
  // The request is recorded before the hold is considered, so a stuck login still counts as asked.
  // Without the hold, the callback runs before this method returns.
  void InitSocial(std::function<void(bool)> callback) override {
    calls.push_back("social");
    if (holdLogin) {
      heldLogin = std::move(callback);
      return;
    }
    callback(signIn);
  }
  StartupLogin Login() const override { return {"player-7", 1, "Mai G"}; }
  void SetCountryCode(const std::string& code) override { calls.push_back("country " + code); }
  void GetPlayerRankingData(std::function<void(int)> callback) override {
    calls.push_back("ranking");
    callback(200);
  }
  void InitAnalytics() override { calls.push_back("analytics"); }
  void ReadUpgradeData() override { calls.push_back("upgrades"); }
  void ApplyUpgrade() override { calls.push_back("apply"); }
  void InitQuests() override { calls.push_back("quests"); }
  void InitRating() override { calls.push_back("rating"); }
  void RequestAds() override { calls.push_back("ads"); }
  void OpenSceneSelectLanguage() override { calls.push_back("language"); }
  void OpenStoreLink() override { calls.push_back("store"); }
  void OpenFanPage() override { calls.push_back("fanpage"); }
  // Compares whole entries, so a country has to be asked for with its code: "country de" matches
  // and "country" alone does not.
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

// Takes the world map's place and counts how often it is shown, which is how tests tell that play
// was let through.
class WorldMapStandIn : public engine::ComponentT<WorldMapStandIn, SSController> {
 public:
  // Static, because the scene creates the component itself and a test has no pointer to it. The
  // fixture's constructor sets it back to 0 for each test.
  static inline int shows = 0;
  void OnShow() override { ++shows; }
};

// Does the same for the news popup, under the scene name the menu opens, so the menu's choice to
// show news is tested apart from the popup.
class NewsStandIn : public engine::ComponentT<NewsStandIn, SSController> {
 public:
  static inline int shows = 0;
  void OnShow() override { ++shows; }
};

class StartupWorld : public ProfileTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // With realNews the game's own news popup is registered instead of the stand-in.
  explicit StartupWorld(bool realNews = false) {
    // Logging is switched on because LinesWith and LineIndex follow the chain through its log
    // lines.
    build_.ShowLog = true;
    SSApplication::Clear();
    WorldMapStandIn::shows = 0;
    NewsStandIn::shows = 0;
    // The hooks keep plain pointers to this fixture's member and to objects made in its engine, so
    // they are valid only until the destructor clears them.
    StartupHooks::services = &startup;
    ShellHooks::loadingBar = &LoadingBar::Create(engine_);
    ShellHooks::rootServices = &MainMenuController::Create(engine_);
    // Scenes are registered by name before Boot, so the names exist when the chain or a tap asks
    // for them.
    MainMenuScene::RegisterScene(engine_);
    RegisterStandIn<WorldMapStandIn>("WorldMap");
    if (realNews)
      NewsFeedScene::RegisterScene(engine_);
    else
      RegisterStandIn<NewsStandIn>("NewsFeedScene");
  }
  // This body runs before the members are destroyed, so the hook to startup is gone before startup
  // itself is. The static instances are cleared too, or the next test would begin with this one's
  // objects.
  ~StartupWorld() override {
    ShellHooks::Clear();
    StartupHooks::Clear();
    SSApplication::Clear();
    LoadingBar::Instance = nullptr;
    MainMenuController::Instance = nullptr;
  }

  template <class T>
  void RegisterStandIn(const char* name) {
    // The factory runs later, when the scene is loaded, and captures only the pointer to the name;
    // the text must live that long, as the string literals passed here do.
    engine_.scenes().Register(name, [name](engine::Engine& e, engine::Scene&) {
      auto& canvas = engine::CreateCanvas(e, name);
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<T>();
    });
  }

  void SetOnline(bool online) {
    engine_.app().internetReachability =
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
  }
  // Only asks for the boot scene. Nothing of the chain can be expected until the test runs frames,
  // and connection and stored data should be set before that.
  void Boot() {
    RootScene::RegisterBootScene(engine_);
    engine_.scenes().LoadScene(RootScene::kBootScene);
  }
  void Run(double seconds) { engine_.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // Frames until the condition holds; false after `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no game time, and
    // once more after the last frame.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      if (done()) return true;
      engine_.RunFrames(1, kFrame);
    }
    return done();
  }

  SSSceneManager& Stack() { return *SSSceneManager::Instance(); }
  // Null until the menu's controller exists, because dynamic_cast passes a null pointer through;
  // PlayShown relies on this when polled during the boot.
  MainMenuScene* Menu() { return dynamic_cast<MainMenuScene*>(Stack().GetController("MainMenu")); }
  bool PlayShown() {
    MainMenuScene* menu = Menu();
    // Asks for activity in the whole hierarchy, so a play button that is switched on under a
    // hidden parent does not count as shown.
    return menu && menu->readyGo && menu->readyGo->activeInHierarchy();
  }
  engine::GameObject* Find(const char* scene, const char* path) {
    engine::GameObject* root = Stack().GetRoot(scene);
    return root ? root->Find(path) : nullptr;
  }
  // Taps the centre of a named object below a scene's root, then lets the frame handle it.
  void Tap(const char* scene, const char* path) {
    engine::GameObject* target = Find(scene, path);
    // A missing object fails the test here and returns from Tap, but the calling test goes on with
    // its next line.
    ASSERT_NE(target, nullptr) << scene << "/" << path;
    engine_.Service<engine::InputSystem>().Tap(target->GetComponent<engine::RectTransform>()->worldCenter());
    // Six frames give the input system time to deliver the tap and the scene time to react; slower
    // effects need a further Run.
    Run(0.1);
  }
  int LinesWith(std::string_view text) const {
    int n = 0;
    // The comparison adds 1 for a line that contains the text, however often the text occurs
    // within it.
    for (const auto& line : lines_) n += line.text.find(text) != std::string::npos;
    return n;
  }
  // Where a line first appears in the log (-1 when never).
  int LineIndex(std::string_view text) const {
    for (size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  FakeStartup startup;
};
