// The event screen in a booted game against the loopback game server over
// real HTTP: the shipped tables and texts, the quests installed, a signed-in
// player, and a stand-in world map whose event button opens "EventScene" by
// name. Helpers tap widgets by input injection and wait for the replies.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/Loaders.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/UserInfo.h"
#include "game/quests/Quests.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/events/EventService.h"
#include "game/quests/events/pages/EventScene.h"
#include "game/quests/manager/QuestManager.h"
#include "support/gameserver/GameServer.h"
#include "support/gameserver/GiftCodeRoutes.h"

// The fixture for the event page tests. A test calls Serve to choose the open events, then Boot,
// then Open; after that the helpers find widgets by path, tap them and read back text and
// visibility. Most helpers reach the screen through the scene stack, so they need Boot first, and
// Scene also needs the event screen to exist.
class EventPagesTest : public ProfileTest {
 protected:
  // One frame of game time. Every helper that steps the engine uses it, so game time advances by
  // frame count and not by how long the test really takes.
  static constexpr double kFrame = 1.0 / 60;
  // The same token is given as the login's user id and as the profile's token_id, so both name one
  // player.
  static constexpr const char* kToken = "player-token-0001";
  const std::string kScene{SceneNameConstants::EventScene};

  // Answers the client's login questions with a fixed signed-in player. The provider 1 matches
  // auth_provider set on the profile in the constructor.
  struct Login final : INetLogin {
    std::string GetUserID() const override { return kToken; }
    int GetLoginProvider() const override { return 1; }
  };
  struct Season final : INetTournament {
    int GetCurrentSeason() const override { return 1; }
  };
  class WorldMapStandIn : public engine::ComponentT<WorldMapStandIn, SSController> {};

  // Process-wide singletons are cleared before anything is built, since they may carry state from
  // an earlier test. The tables are loaded before Quests::Install, and the profile is loaded after
  // it.
  EventPagesTest() : server_(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    build_.ShowLog = true;
    build_.ShowFPS = false;
    SSApplication::Clear();
    DataService::Reset();
    GameEvent::EventService::Instance().ResetRun();
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    // kNow is in seconds, as in Event, and the server's clock is set to a thousand times that, in
    // milliseconds.
    server_.SetClock(kNow * 1000);
    // The hooks keep plain pointers to members of this fixture, so the destructor has to clear
    // them before the members go away.
    NetHooks::login = &login_;
    NetHooks::tournament = &season_;
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    // The client is pointed at the loopback server's own addresses under the name "loopback".
    // EXPECT is used because a fatal ASSERT cannot be used in a constructor.
    EXPECT_TRUE(settings.Read(server_.AddressesJson(), "loopback"));
    client_ = std::make_unique<GameClient>(std::move(settings));
    // Starts online; a test that needs to be offline changes this value itself.
    engine_.app().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    ProfileServices::Install();
    storage_.ConfigureFromData();
    storage_.ReloadData<QuestDataLoader>();
    storage_.ReloadData<EventDataLoader>();
    storage_.ReloadData<GiftCodeEventDataLoader>();
    Quests::Install(engine_);
    Load();
    Data::UserInfo& user = User().UserInfoData();
    user.auth_provider = 1;
    user.token_id = kToken;
    RegisterStandIn("MainMenu", false);
    RegisterStandIn("WorldMap", true);
  }
  // Takes down what the constructor installed while the members are still alive: quests and shell
  // first, then the client, then the hooks that point into this fixture. The run state of the
  // events and the data service is reset so that the next test fetches afresh.
  ~EventPagesTest() override {
    // The captured log is printed only for a failed test, which keeps passing runs quiet.
    if (HasFailure())
      for (const auto& line : lines_) std::printf("  log: %s\n", line.text.c_str());
    Quests::Uninstall();
    ShellHooks::Clear();
    SSApplication::Clear();
    client_.reset();
    NetHooks::Clear();
    GameEvent::EventService::Instance().ResetRun();
    DataService::Reset();
  }

  // Registers a scene builder that runs later, when the scene is loaded. The lambda keeps the bare
  // name pointer, so pass a string literal or something else that lives as long as the
  // registration.
  void RegisterStandIn(const char* name, bool button) {
    engine_.scenes().Register(name, [name, button](engine::Engine& e, engine::Scene&) {
      auto& canvas = engine::CreateCanvas(e, name);
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<WorldMapStandIn>();
      if (!button) return;
      engine::GameObject& object = engine::CreateUiObject(e, "ButtonEvent", &canvas.gameObject(), {200, 80});
      object.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -300});
      object.AddComponent<engine::Image>();
      object.AddComponent<engine::Button>().onClick().AddListener([] {
        // The stack is looked up at the moment of the tap and not captured, because the scene can
        // be registered before a stack exists.
        if (SSSceneManager* stack = SSSceneManager::Instance())
          stack->AddScreen(std::string(SceneNameConstants::EventScene));
      });
    });
  }

  // The server's events, open around now: the kinds asked for.
  static test_support::ServerEvent Event(int type, int64_t start = kNow - 3600, int64_t end = kNow + 86400 * 10) {
    // The defaults put the event an hour past its start and ten days before its end. As soon as a
    // second has passed, the countdown therefore reads 9 days and some hours.
    return {"event-" + std::to_string(type), type, start, end, "name", "data"};
  }
  // Sets what the next fetch returns; a screen already filled does not change by this call alone.
  // An empty list means no event is open.
  void Serve(const std::vector<int>& kinds) {
    std::vector<test_support::ServerEvent> events;
    for (int kind : kinds) events.push_back(Event(kind));
    server_.SetEvents(std::move(events));
  }

  // Boots to the stand-in world map with the quests built.
  void Boot() {
    // The boot scene must be loaded and given frames before Init and Stack are used, as the world
    // map is then pushed on the stack it sets up.
    RootScene::RegisterBootScene(engine_);
    engine_.scenes().LoadScene(RootScene::kBootScene);
    Run(0.5);
    QuestManager::Instance->Init();
    Stack().Screen("WorldMap");
    Run(0.5);
  }
  // The events' fetch the world map makes when it shows.
  void FetchAsTheWorldMapDoes() {
    // Empty until the callback runs, so a reply that never came can be told from one that reported
    // failure.
    std::optional<bool> answer;
    GameEvent::EventService::Instance().GetAllEvent([&](bool ok) { answer = ok; }, false);
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer.value_or(false));
  }
  // Taps the world map's event button and waits for the screen to be filled (or, when it is
  // not to open, for the replies to have come in).
  void Open(bool opens = true) {
    // Goes through the real button, so the screen is opened by name just as the game does it. With
    // opens set to false there is no condition to wait for, so a fixed 600 ms of real time is
    // given to the replies instead.
    TapObject(Stack().GetRoot("WorldMap")->Find("ButtonEvent"));
    EXPECT_TRUE(RunUntil([this] { return Stack().IsSceneActive(kScene); }));
    if (opens) EXPECT_TRUE(RunUntil([this] { return Scene().isOpen; })) << "the screen did not open";
    else RunReal(std::chrono::milliseconds(600));
    Run(0.3);
  }
  // Counts real time, because replies arrive over real HTTP; stepping frames alone could finish
  // before the server has answered.
  void RunReal(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
      engine_.Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void Run(double seconds) {
    // Adding a half rounds to the nearest frame: Run(0.1) steps 6 frames and Run(0.25) steps 15.
    // Without it a quotient such as 5.9999 would lose a frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine_.Step(kFrame);
  }
  // Steps frames (letting the replies in) until the condition holds or 10 s of real time pass.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first step, so one that already holds costs no frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine_.Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A failed ASSERT leaves only this helper. The test is marked as failed but the caller goes on,
  // so code after a tap still runs.
  void TapObject(engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->activeInHierarchy()) << target->name() << " is hidden";
    engine_.Service<engine::InputSystem>().Tap(target->GetComponent<engine::RectTransform>()->worldCenter());
    // Fifteen frames let the input system deliver the tap and the screen react before the caller
    // checks anything.
    Run(0.25);
  }
  void TapTab(int i) { TapObject(Root()->Find("Tabbar/Tab" + std::to_string(i) + "/Button")); }
  // The search requests the server received so far.
  size_t Searches() const {
    size_t n = 0;
    for (const auto& r : server_.Requests()) n += r.path.ends_with("giftcode/admin/search") ? 1 : 0;
    return n;
  }

  SSSceneManager& Stack() { return *SSSceneManager::Instance(); }
  // Dereferences the controller directly, so call it only while the event screen exists: after
  // Open and before DestroyScene.
  GameEvent::Control::EventScene& Scene() {
    return *dynamic_cast<GameEvent::Control::EventScene*>(Stack().GetController(kScene));
  }
  engine::GameObject* Root() { return Stack().GetRoot(kScene); }
  // Gives null both when the screen is absent and when the path is not found, which lets TextOf
  // and Shown be used at any time after Boot.
  engine::GameObject* Find(const std::string& path) { return Root() ? Root()->Find(path) : nullptr; }
  std::string TextOf(const std::string& path) {
    engine::GameObject* object = Find(path);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    // A visible marker instead of an empty string, so a missing label is not mistaken for a blank
    // one.
    return text ? text->text() : "<none>";
  }
  // A missing object reads as not shown. A child of a hidden parent also reads as hidden, whatever
  // its own flag says.
  bool Shown(const std::string& path) {
    engine::GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }
  std::vector<bool> TabsShown() {
    std::vector<bool> out;
    for (int i = 0; i < 4; ++i) out.push_back(Shown("Tabbar/Tab" + std::to_string(i)));
    return out;
  }
  // One flag per tab, in tab order. The badge sits below the tab's button, so a hidden tab reports
  // false here too.
  std::vector<bool> Badges() {
    std::vector<bool> out;
    for (int i = 0; i < 4; ++i) out.push_back(Shown("Tabbar/Tab" + std::to_string(i) + "/Button/Badge"));
    return out;
  }
  Data::GameEventData& Events() { return *Data::Events(); }
  QuestManager& Manager() { return *QuestManager::Instance; }
  float Gems() { return User().MoneyData().Gem(); }
  float Crystals() { return User().MoneyData().Crystal(); }
  int CountLines(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
      if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  // Notices shown so far ("NotifyPopupScene" texts in the log are not kept: count the popups opened).
  test_support::GiftCodeRoutes& GiftCodes() { return server_.GiftCodes(); }

  // Declared before the client, so it is built first and outlives it.
  test_support::GameServer server_;
  Login login_;
  Season season_;
  std::unique_ptr<GameClient> client_;
  DataStorage storage_;
};
