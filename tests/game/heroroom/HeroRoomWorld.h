// The hero room's screens in a booted game on the manual clock: the real root
// and common popups, the shipped hero, hero-shop and research tables, the
// English texts, the hero room installed with recording shop and rating
// hooks, and a stand-in world map whose buttons open the screens by name as
// the world map does. Taps by object path.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/UnitLoaders.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroroom/HeroRoom.h"
#include "game/heroroom/heroes/HeroScene.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"

// The shop's confirmations and the rating prompt, recorded.
struct RecordingHeroRoomHooks final : HeroRoom::IShopService, HeroRoom::IRatingPrompt {
  // One line per request in order, as action, hero and price, such as "reset 0 50".
  std::vector<std::string> calls;
  bool ratingDue = false;
  // Agrees at once, inside the call, so the purchase goes on without a popup or a frame in
  // between. The request is recorded first, ahead of anything the callback does.
  void UpLevelHero(int heroId, int price, std::function<void(bool)> callback) override {
    calls.push_back("level " + std::to_string(heroId) + " " + std::to_string(price));
    callback(true);
  }
  void UnlockHero(int heroId, float price, std::function<void(bool)> callback) override {
    // The price is cut to a whole number, so 300.0f is recorded as "300".
    calls.push_back("unlock " + std::to_string(heroId) + " " + std::to_string(static_cast<int>(price)));
    callback(true);
  }
  void ResetSkill(int heroId, float price, std::function<void(bool)> callback) override {
    calls.push_back("reset " + std::to_string(heroId) + " " + std::to_string(static_cast<int>(price)));
    callback(true);
  }
  bool IsDueAfterHeroTopLevel() override { return ratingDue; }
};

class HeroRoomScreensStandIn : public engine::ComponentT<HeroRoomScreensStandIn, SSController> {};

// The constructor prepares services, tables, hooks and profile but starts no scene. A test may
// still change limits and profile, then must call Boot before using Stack, Find or Tap.
class HeroRoomWorld : public ProfileTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  HeroRoomWorld() {
    build_.ShowLog = true;
    build_.ShowFPS = false;
    build_.LimitMaxSkillHero = 3;
    build_.LimitMaxLevelHero = 12;  // the shipped build's, which the level rows cover
    SSApplication::Clear();
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    ProfileServices::Install();
    HeroClasses::RegisterComponents(engine_);
    // The tables are loaded before the profile and the stat caches, which are built last.
    storage_.ConfigureFromData();
    storage_.ReloadData<HeroDataLoader>();
    storage_.ReloadData<UpgradeDataLoader>();
    HeroRoom::HeroRoomHooks::shop = &hooks_;
    HeroRoom::HeroRoomHooks::rating = &hooks_;
    SetOnline(true);
    RegisterStandIn("MainMenu", false);
    RegisterStandIn("WorldMap", true);
    HeroRoom::Install(engine_);
    Load();
    // The start-up builds the heroes' stat caches once the profile is read.
    Data::BaseData::Instance().UpdateCacheHero(-1);
  }
  // This body runs before the members are destroyed, so the hooks let go of hooks_ while it still
  // exists.
  ~HeroRoomWorld() override {
    HeroRoom::Uninstall();
    HeroRoom::HeroRoomHooks::Clear();
    ShellHooks::Clear();
    SSApplication::Clear();
  }

  // A screen of buttons that open the screens as the world map's buttons do.
  void RegisterStandIn(const char* name, bool buttons) {
    // The builder runs later, when the scene loads, and keeps only the pointer, so the name must
    // be a literal or live as long.
    engine_.scenes().Register(name, [name, buttons](engine::Engine& e, engine::Scene&) {
      auto& canvas = engine::CreateCanvas(e, name);
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<HeroRoomScreensStandIn>();
      if (!buttons) return;
      const std::pair<const char*, const char*> opens[] = {{"ButtonHero", "HeroScene"}, {"ButtonUpgrade", "UpgradeScene"}};
      float x = -300;
      for (const auto& [button, scene] : opens) {
        engine::GameObject& object = engine::CreateUiObject(e, button, &canvas.gameObject(), {200, 80});
        object.GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, -300});
        object.AddComponent<engine::Image>();
        // The listener owns a copy of the scene's name, as it is called long after this loop has
        // ended.
        const std::string target = scene;
        object.AddComponent<engine::Button>().onClick().AddListener([target] {
          if (SSSceneManager* stack = SSSceneManager::Instance()) stack->AddScreen(target);
        });
        // Puts the buttons at x = -300 and x = 300; at 200 wide they do not overlap, so a tap hits
        // just one.
        x += 600;
      }
    });
  }

  void SetOnline(bool online) {
    engine_.app().internetReachability =
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
  }
  // The first wait lets the root scene create the scene manager, which Stack dereferences
  // unchecked; the second lets the world map open.
  void Boot() {
    RootScene::RegisterBootScene(engine_);
    engine_.scenes().LoadScene(RootScene::kBootScene);
    Run(0.5);
    Stack().Screen("WorldMap");
    Run(0.5);
  }
  void Frame() { engine_.Step(kFrame); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.25 seconds is 15 frames, and a quotient just under
    // a whole number does not lose one.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
  }
  SSSceneManager& Stack() { return *SSSceneManager::Instance(); }
  // Gives null if the scene has no root or the path finds nothing; the callers below check for it.
  engine::GameObject* Find(const char* scene, const std::string& path) {
    engine::GameObject* root = Stack().GetRoot(scene);
    return root ? root->Find(path) : nullptr;
  }
  template <class T>
  T* Controller(const char* scene) {
    return dynamic_cast<T*>(Stack().GetController(scene));
  }
  // Valid only while the hero room is open, since a missing controller would be dereferenced.
  HeroRoom::HeroScene& Room() { return *Controller<HeroRoom::HeroScene>("HeroScene"); }
  bool Shown(const char* scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    // An object under a hidden parent counts as hidden too, even if it is active itself.
    return object && object->activeInHierarchy();
  }
  std::string TextOf(const char* scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text && object) text = object->GetComponentInChildren<engine::Text>();
    return text ? text->text() : "<none>";
  }
  engine::Vec2 CentreOf(const char* scene, const std::string& path) {
    engine::GameObject* target = Find(scene, path);
    return target ? target->GetComponent<engine::RectTransform>()->worldCenter() : engine::Vec2{};
  }
  // Taps the centre of a named object below a scene's root, then lets a few frames pass.
  void Tap(const char* scene, const std::string& path, int times = 1) {
    engine::GameObject* target = Find(scene, path);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(target, nullptr) << scene << "/" << path;
    ASSERT_TRUE(target->activeInHierarchy()) << scene << "/" << path << " is hidden";
    // No frame runs between the taps, so times = 2 puts both into the same frame, as a double tap
    // would.
    for (int i = 0; i < times; ++i)
      engine_.Service<engine::InputSystem>().Tap(target->GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.25);
  }
  // Needs the world map on top, because it taps that screen's button.
  void OpenRoom() {
    Tap("WorldMap", "ButtonHero");
    Run(0.5);
    ASSERT_TRUE(Stack().IsSceneActive("HeroScene"));
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 3) {
    // Checks before each frame, so a condition already true costs no time, and once more after the
    // last. The default 3 seconds allow about 180 frames.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Answers the yes/no question once it is up.
  void Answer(bool yes) {
    ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }));
    // The popup may have only just become active, so 24 more frames pass before the tap.
    Run(0.4);
    Tap("RequirePopupScene", yes ? "Panel/ButtonYes" : "Panel/ButtonNo");
    Run(0.5);
  }
  // Looks for the raw text inside the notice, so it suits keys without placeholders; a filled-in
  // text has to be compared with GetFormattedText.
  bool NoticeShows(const std::string& key) {
    return Stack().IsSceneActive("NotifyPopupScene") &&
           TextOf("NotifyPopupScene", "Panel/Text").find(LocalizeUtils::GetText(key)) != std::string::npos;
  }
  // Closes every open popup, questions included, and gives them time to go.
  void CloseNotices() {
    Stack().CloseAllPopUp();
    Run(0.3);
  }

  Data::Money& Money() { return User().MoneyData(); }
  // The hero must exist in the profile, since the pointer is not checked.
  Data::HeroItem& Hero(int id) { return *User().InfoData().GetHeroItem(id); }
  // Writes to the profile directly, with no shop and no charge. Skill levels stay as they were and
  // only the free points are recounted, so set the skills after this call and recount again.
  void SetHero(int id, int level, float exp, bool owned = true) {
    Data::HeroItem& hero = Hero(id);
    hero.Level = level;
    hero.Exp = exp;
    hero.Unlock = owned ? 1.0f : 0.0f;
    hero.UpdatePointSkill();
  }

  DataStorage storage_;
  RecordingHeroRoomHooks hooks_;
};
