// The shop's screens in a booted game on the manual clock: the real root and
// common popups, the shipped VIP, calendar, video and mine tables, the English
// texts, the shop installed over scripted ad stand-ins whose answers are
// pumped each frame, and a stand-in world map whose buttons open the screens
// by name as the world map does. Taps by object path.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/AdClients.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/Loaders.h"
#include "game/config/loading/UnitLoaders.h"
#include "game/config/meta/ModeData.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/MineData.h"
#include "game/profile/sections/Money.h"
#include "game/shop/Shop.h"
#include "game/shop/ads/AdsData.h"
#include "game/shop/ads/AdsManager.h"
#include "game/shop/hooks/ShopHooks.h"

// The screens' analytics and rating calls, recorded.
struct RecordingShopHooks final : Shop::IShopAnalytics, Shop::IRatingPrompt {
  std::vector<std::string> events;
  int ratingFlags = 0;
  void LogEvent(std::string_view name) override { events.emplace_back(name); }
  void LogOpenDailyGift(int index) override { events.push_back("open " + std::to_string(index)); }
  void LogReceiveDailyGift(int index) override { events.push_back("receive " + std::to_string(index)); }
  void BuyItem(int id, std::string_view name) override { events.push_back("buy_item_" + std::string(name) + " " + std::to_string(id)); }
  void UseGem(float gems) override { events.push_back("gems " + std::to_string(static_cast<int>(gems))); }
  void LogEventValue(std::string_view name, std::string_view parameter, double value) override {
    events.push_back(std::string(name) + " " + std::string(parameter) + " " + std::to_string(static_cast<int>(value)));
  }
  void SetShowPopupRewardVideo(bool show) override { ratingFlags += show ? 1 : 0; }
  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& e : events) n += e == name;
    return n;
  }
};

class ShopScreensStandIn : public engine::ComponentT<ShopScreensStandIn, SSController> {};

class ShopWorld : public ProfileTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  ShopWorld() : placement_(engine_.log(), answers_, Ads()), adUnit_(engine_.log(), answers_, Ads()) {
    build_.ShowLog = true;
    build_.ShowFPS = false;  // its label is formatted every frame
    SSApplication::Clear();
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    ProfileServices::Install();
    storage_.ConfigureFromData();
    storage_.ReloadData<VipDataLoader>();
    storage_.ReloadData<DailyGiftDataLoader>();
    storage_.ReloadData<CrystalMineDataLoader>();
    storage_.ReloadData<ShopDataLoader>();
    storage_.ReloadData<RuneDataLoader>();
    Load();
    hooks_.events.clear();
    Shop::ShopHooks::analytics = &hooks_;
    Shop::ShopHooks::rating = &hooks_;
    AdsManager::Platform = {&placement_, &adUnit_};
    SetOnline(true);
    RegisterStandIn("MainMenu", false);
    RegisterStandIn("WorldMap", true);
    Shop::Install(engine_);
  }
  ~ShopWorld() override {
    Shop::Uninstall();
    Shop::ShopHooks::Clear();
    AdsManager::Platform = {};
    ShellHooks::Clear();
    SSApplication::Clear();
  }

  // The stand-ins' default answers: a placement video ready that finishes after 1 s.
  static engine::AdSettings Ads() {
    engine::AdSettings settings;
    settings.showDelay = 1;
    settings.adUnitLoad = "failed";
    return settings;
  }

  // A screen of buttons that open the shop's screens as the world map's buttons do.
  void RegisterStandIn(const char* name, bool buttons) {
    engine_.scenes().Register(name, [name, buttons](engine::Engine& e, engine::Scene&) {
      auto& canvas = engine::CreateCanvas(e, name);
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<ShopScreensStandIn>();
      if (!buttons) return;
      const std::pair<const char*, const char*> opens[] = {
          {"ButtonVip", "VipScene"}, {"ButtonMine", "CrystalMinePopUp"}, {"ButtonRollup", "RollupScene"},
          {"ButtonVideo", "RewardVideoScene"}, {"ButtonShop", "ShopScene"}};
      float x = -500;
      for (const auto& [button, scene] : opens) {
        engine::GameObject& object = engine::CreateUiObject(e, button, &canvas.gameObject(), {200, 80});
        object.GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, -300});
        object.AddComponent<engine::Image>();
        const std::string target = scene;
        object.AddComponent<engine::Button>().onClick().AddListener([target] {
          if (target == SceneUtils::kShopScene)
            SceneUtils::GoToShop(-1);  // as the world map's shop button
          else if (SSSceneManager* stack = SSSceneManager::Instance())
            stack->AddScreen(target);
        });
        x += 220;
      }
    });
  }

  void SetOnline(bool online) {
    engine_.app().internetReachability =
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
  }

  // Boots to the stand-in world map.
  void Boot() {
    RootScene::RegisterBootScene(engine_);
    engine_.scenes().LoadScene(RootScene::kBootScene);
    Run(0.5);
    Stack().Screen("WorldMap");
    Run(0.5);
  }
  void Frame() {
    answers_.Pump(kFrame);
    engine_.Step(kFrame);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
  }

  SSSceneManager& Stack() { return *SSSceneManager::Instance(); }
  engine::GameObject* Find(const char* scene, const std::string& path) {
    engine::GameObject* root = Stack().GetRoot(scene);
    return root ? root->Find(path) : nullptr;
  }
  template <class T>
  T* Controller(const char* scene) {
    return dynamic_cast<T*>(Stack().GetController(scene));
  }
  bool Shown(const char* scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    return object && object->activeInHierarchy();
  }
  std::string TextOf(const char* scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text && object) text = object->GetComponentInChildren<engine::Text>();
    return text ? text->text() : "<none>";
  }
  // Taps the centre of a named object below a scene's root, then lets a few frames pass.
  void Tap(const char* scene, const std::string& path) {
    engine::GameObject* target = Find(scene, path);
    ASSERT_NE(target, nullptr) << scene << "/" << path;
    ASSERT_TRUE(target->activeInHierarchy()) << scene << "/" << path << " is hidden";
    engine_.Service<engine::InputSystem>().Tap(target->GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.25);
  }
  // Opens a shop screen from the stand-in world map.
  void Open(const char* button, const char* scene) {
    Tap("WorldMap", button);
    Run(0.5);
    ASSERT_TRUE(Stack().IsSceneActive(scene)) << scene;
  }
  // Frames until the condition holds; false after `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds = 3) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Answers the yes/no question once it is up.
  void Answer(bool yes) {
    ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }));
    Run(0.4);  // its opening
    Tap("RequirePopupScene", yes ? "Panel/ButtonYes" : "Panel/ButtonNo");
    Run(0.5);
  }
  bool NoticeShows(const std::string& key) {
    return Stack().IsSceneActive("NotifyPopupScene") &&
           TextOf("NotifyPopupScene", "Panel/Text").find(LocalizeUtils::GetText(key)) != std::string::npos;
  }
  // Closes every popup (notices, gifts, questions) left open.
  // A new VIP level's notice waits for the popups above it, so it may open only once they are closed.
  void CloseNotices() {
    if (!SSSceneManager::Instance()) return;
    for (int round = 0; round < 3; ++round) {
      Run(0.1);
      if (Stack().StackPopUp().empty()) return;
      Stack().CloseAllPopUp();
      Run(0.3);
    }
  }

  // Mine level rows: storage, crystals an hour, gems and seconds to upgrade to the level.
  static void SetMine(const std::vector<std::array<int, 4>>& levels) {
    std::string text = "level;storage;production_rate;gem_cost;time\n";
    int level = 1;
    for (const auto& [storage, rate, gems, seconds] : levels)
      text += std::to_string(level++) + ";" + std::to_string(storage) + ";" + std::to_string(rate) + ";" +
              std::to_string(gems) + ";" + std::to_string(seconds) + "\n";
    std::vector<std::shared_ptr<ResourcesMine::CrystalMineData>> rows;
    for (const TableRow& row : Rows(text)) rows.push_back(std::make_shared<ResourcesMine::CrystalMineData>(row));
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(rows), LocalDataType::CrystalMine);
  }
  // The mine's last collection that many seconds ago, nothing banked.
  void CollectedAgo(int64_t seconds) {
    Data::MineData& mine = User().CrystalMine();
    mine.lastCollect = TimeManager::Instance().NowInSeconds() - seconds;
    mine.currentStorage = 0;
    mine.SaveData();
  }

  Data::Money& Money() { return User().MoneyData(); }
  Data::Daily& Daily() { return User().Daily(); }
  AdsManager& Manager() { return *AdsManager::Instance; }

  engine::AnswerQueue answers_;
  engine::LocalPlacementAds placement_;
  engine::LocalAdUnitAds adUnit_;
  DataStorage storage_;
  RecordingShopHooks hooks_;
};
