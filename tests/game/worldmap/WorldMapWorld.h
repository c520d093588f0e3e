// The game booted to its main menu on the manual clock with the real world
// map, selection, trial and battle screens: the root, the kept loading bar
// and data reader (the shipped tables and a profile in memory), fake
// start-up services, the player's battle profile and session, and fake
// units and pools in the battle. Buttons are pressed by taps at their
// centres; the battle is won or lost with the test build's V and L keys.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/battle/hooks/PlayerBattleProfile.h"
#include "game/battle/hooks/PlayerBattleSession.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/state/CheckConditionService.h"
#include "game/config/names/GameConstants.h"
#include "game/config/meta/BaseItemData.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/sections/TutorialData.h"
#include "game/profile/startup/StartupWorld.h"
#include "game/worldmap/WorldMap.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/map/ButtonMapUI.h"
#include "game/worldmap/map/WorldMapLayout.h"
#include "game/worldmap/map/WorldMapController.h"
#include "game/worldmap/modes/TrialHeroConditionService.h"
#include "game/worldmap/selection/HeroButtons.h"
#include "game/worldmap/selection/SelectHeroScene.h"
#include "support/battle/FakeUnits.h"

class WorldMapWorld : public ProfileTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  WorldMapWorld() {
    build_.IsTest = true;  // the battle's win and lose keys
    build_.ShowLog = true;
    build_.LimitNumberMap = kMaps;
    SSApplication::Clear();
    ModuleUpdateManager::UpdateManager::Reset();
    StartupHooks::services = &startup;
    ShellHooks::loadingBar = &LoadingBar::Create(engine_);
    ShellHooks::rootServices = &MainMenuController::Create(engine_);
    RewardEntries::RegisterKind<LocalData::RewardItemData>();
    RewardEntries::RegisterKind<Data::BaseItem>();
    MainMenuScene::RegisterScene(engine_);
    Gameplay::GamePlayScene::Register(engine_);
    WorldMap::Install(engine_);
    Gameplay::BattleProfile::profile = &battleProfile;
    Gameplay::ScreenHooks::session = &session;
    SetOnline(false);
    // The one-time hints around the battles count as seen: they would ring
    // one control and hold every other tap. The hints' own tests undo this.
    PlayerPrefs::SetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 1);
    PlayerPrefs::SetInt(PlayerPrefsConstants::TUTORIAL_HERO_SELECT, 1);
    if (std::getenv("TD_ECHO")) engine_.log().SetEcho(true);
  }
  ~WorldMapWorld() override {
    WorldMap::Uninstall();
    WorldMap::WorldMapHooks::Clear();
    Gameplay::BattleProfile::profile = nullptr;
    Gameplay::ScreenHooks::Clear();
    ShellHooks::Clear();
    StartupHooks::Clear();
    SSApplication::Clear();
    LoadingBar::Instance = nullptr;
    MainMenuController::Instance = nullptr;
    ModuleUpdateManager::UpdateManager::Reset();
    Gameplay::StartGameData::Reset();
  }

  void SetOnline(bool online) {
    engine_.app().internetReachability =
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
  }
  void Run(double seconds) { engine_.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      if (done()) return true;
      engine_.RunFrames(1, kFrame);
    }
    return done();
  }

  // Boots to the main menu's play button, then lets `edit` change the loaded profile.
  void BootToMenu(const std::function<void(Data::BaseUser&)>& edit = {}) {
    RootScene::RegisterBootScene(engine_);
    engine_.scenes().LoadScene(RootScene::kBootScene);
    ASSERT_TRUE(RunUntil([this] { return PlayShown(); }, 20)) << "the play button never showed";
    // The world map's tournament lesson is done too, unless a test's edit reopens it.
    User().TutorialData().completeTournament = 1;
    User().TutorialData().SaveData();
    if (edit) edit(User());
  }
  // Stars on maps 0 .. count - 1 (`star` each), saved.
  static void StarMaps(Data::BaseUser& user, int count, int star = 3) {
    auto& maps = user.InfoData().Maps;
    for (int i = 0; i < count && i < static_cast<int>(maps.size()); ++i) maps[static_cast<size_t>(i)].Star = star;
    user.InfoData().SaveData();
  }
  // The menu's Play, then frames until the world map (or the battle) shows.
  void PressPlay() {
    Tap("MainMenu", "ReadyGo");
    RunUntil([this] { return WorldMapShown() || Gameplay::GameController::Instance; }, 5);
    Run(0.7);  // the side menus slide in
  }

  SSSceneManager& Stack() { return *SSSceneManager::Instance(); }
  bool PlayShown() {
    auto* menu = dynamic_cast<MainMenuScene*>(Stack().GetController("MainMenu"));
    return menu && menu->readyGo && menu->readyGo->activeInHierarchy();
  }
  bool WorldMapShown() { return Stack().IsSceneActive(WorldMapController::kName); }
  bool SelectionShown() { return Stack().IsSceneActive(SelectHeroScene::kName); }
  WorldMapController& Map() { return *WorldMapController::Instance; }
  SelectHeroScene& Selection() { return *SelectHeroScene::Instance; }
  ButtonMapUI& Node(int id) { return *Map().Node(id); }

  engine::GameObject* Find(const char* scene, const std::string& path) {
    engine::GameObject* root = Stack().GetRoot(scene);
    return root ? root->Find(path) : nullptr;
  }
  // Taps the centre of an object, then lets a few frames handle it (clicks block input for 0.1 s).
  void TapObject(engine::GameObject& target) {
    engine_.Service<engine::InputSystem>().Tap(target.GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.2);
  }
  void Tap(const char* scene, const std::string& path) {
    engine::GameObject* target = Find(scene, path);
    ASSERT_NE(target, nullptr) << scene << "/" << path;
    ASSERT_TRUE(target->activeInHierarchy()) << scene << "/" << path << " is hidden";
    TapObject(*target);
  }
  // Taps an active object found by name anywhere (the battle's own widgets).
  void TapNamed(std::string_view name) {
    engine::GameObject* object = engine_.scenes().Find(name);
    ASSERT_NE(object, nullptr) << name;
    TapObject(*object);
  }
  void Key(engine::KeyCode key) {
    engine_.Service<engine::InputSystem>().PressKey(key);
    Run(0.1);
  }
  // Drags the map (below the nodes' road) until the node's centre is well inside the view.
  void ShowNode(int id) {
    for (int drag = 0; drag < 12; ++drag) {
      const float x = Node(id).GetComponent<engine::RectTransform>()->worldCenter().x;
      if (x > 220 && x < 1060) return;
      const float by = x < 220 ? 500.0f : -500.0f;
      engine_.Service<engine::InputSystem>().Drag({640 - by / 2, 150}, {640 + by / 2, 150}, 8);
      Run(0.6);
    }
    ADD_FAILURE() << "node " << id << " never came into view";
  }
  // Taps a node (dragging the map to it first), waiting for the selection to open.
  void TapNode(int id) {
    ShowNode(id);
    TapObject(Node(id).gameObject());
    RunUntil([this] { return SelectionShown(); }, 3);
    Run(0.5);
  }
  // The selection's Play, then frames until the battle is set up.
  void PlayAndSetUp() {
    Tap(SelectHeroScene::kName, "Panel/ButtonPlay");
    WaitForBattle();
  }
  // Frames until the battle is set up and its loading bar gone.
  void WaitForBattle() {
    ASSERT_TRUE(RunUntil([] {
      auto* c = Gameplay::GameController::Instance;
      return c && (c->IsSetUp() || !c->refusedReason.empty());
    }, 20)) << "the battle never set up";
    // The battle's loading bar goes a second after the set-up.
    RunUntil([] { return !LoadingBar::Instance || !LoadingBar::Instance->IsShowLoading(); }, 5);
    Run(0.2);
  }
  // Win or loss by the test build's key, then the result popup.
  void EndBattle(bool victory) {
    Key(victory ? engine::KeyCode::V : engine::KeyCode::L);
    ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RewardPopupScene"); }, 15)) << "no result popup";
    Run(3);  // the result's animation
  }
  void LeaveResult(const char* button) {
    Tap("RewardPopupScene", button);
    ASSERT_TRUE(RunUntil([this] { return WorldMapShown() && !Gameplay::GameController::Instance; }, 10))
        << "the world map did not come back";
    Run(3);  // the map-completed effects
  }
  // The scene objects the engine holds, kept ones included.
  size_t ObjectCount() const { return engine_.liveObjectCount(); }

  int LinesWith(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) n += line.text.find(text) != std::string::npos;
    return n;
  }

  FakeStartup startup;
  Gameplay::PlayerBattleProfile battleProfile;
  Gameplay::PlayerBattleSession session;
  battle_fakes::FakeUnits units;
  battle_fakes::FakeEnemyPool enemies{units};
  battle_fakes::FakeTowerPool towers{units};
  battle_fakes::FakeHeroPool heroes{units};
  battle_fakes::FakeEffects effects;
};
