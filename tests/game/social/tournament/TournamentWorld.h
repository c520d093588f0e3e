// The tournament over the real world map: the game booted to its main menu on
// the manual clock, a loopback game server with its tournament (the tests'
// settings, duration 600 and maintenance 60, with season 1 started 500 s
// before the fixed clock's now, so its play ends 100 s after it),
// a GameClient pointed at it, a signed-in player with a name, maps 0 to 2
// won, and the tournament installed. The game clock follows the server's.
#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "engine/ui/InputField.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/net/PlayerService.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/UserInfo.h"
#include "game/social/tournament/Tournament.h"
#include "game/social/tournament/screens/TournamentPopups.h"
#include "game/social/tournament/screens/TournamentScene.h"
#include "game/social/tournament/service/TournamentService.h"
#include "game/worldmap/WorldMapWorld.h"
#include "support/gameserver/GameServer.h"
#include "support/gameserver/TournamentRoutes.h"

struct TournamentLogin final : INetLogin {
  std::string GetUserID() const override { return "player-token-0001"; }
  int GetLoginProvider() const override { return 1; }
};

class TournamentWorld : public WorldMapWorld {
 protected:
  static constexpr std::int64_t kSeasonStart = kNow - 500;

  TournamentWorld() : server_(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    server_.SetClock(kNow * 1000);
    Tournament::TournamentService::Reset();
    DataService::Reset();
    PlayerService::Reset();
    NetHooks::login = &login_;
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    EXPECT_TRUE(settings.Read(server_.AddressesJson(), "loopback"));
    client_ = std::make_unique<GameClient>(std::move(settings));
    routes_ = test_support::TournamentRoutes::Of(server_);
    test_support::TournamentServerSettings tournament = test_support::TournamentServerSettings::ForTests();
    tournament.start = kSeasonStart;
    routes_->Configure(tournament);
    Tournament::Install(engine_);
    SetOnline(true);
  }
  ~TournamentWorld() override {
    Tournament::Uninstall();
    client_.reset();
    NetHooks::Clear();
    Tournament::TournamentService::Reset();
    DataService::Reset();
    PlayerService::Reset();
  }

  // Moves the device, the game and the server clocks on together.
  void Later(std::int64_t seconds) {
    Advance(seconds);
    server_.SetClock(clock_.ms);
  }

  // A player signed in with a name, maps 0 to 2 won, the world map's tournament lesson done.
  static void Player(Data::BaseUser& user, const std::string& name = "Mai Tran") {
    user.TutorialData().completeTournament = 1;
    user.TutorialData().SaveData();
    Data::UserInfo& info = user.UserInfoData();
    info.token_id = "player-token-0001";
    info.auth_provider = 1;
    info.name = name;
    info.country = "vn";
    info.language = "en";
    info.SaveData();
    StarMaps(user, 3);
  }
  // The menu, the world map and the tournament button; frames until the screen is shown.
  void OpenTournament(const std::function<void(Data::BaseUser&)>& edit = [](Data::BaseUser& u) { Player(u); }) {
    BootToMenu(edit);
    PressPlay();
    ASSERT_TRUE(WorldMapShown());
    Tap(WorldMapController::kName, "Right/ButtonTournament");
    WaitReplies([this] { return Stack().IsSceneActive(Tournament::TournamentScene::kName); });
  }
  Tournament::TournamentScene* Screen() {
    return dynamic_cast<Tournament::TournamentScene*>(Stack().GetController(Tournament::TournamentScene::kName));
  }
  // Frames on the wall clock until `done` (server replies arrive on their own threads).
  bool WaitReplies(const std::function<bool()>& done, double seconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_.RunFrames(1, kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The world map's button, then frames until the screen is open and settled.
  void Open() {
    OpenTournament();
    ASSERT_TRUE(WaitOpen());
    Settle();
  }
  // The screen open with its loading overlay gone: the overlay swallows taps, and the ranking
  // reply that lifts it can lag the opening by many frames on a loaded machine.
  bool WaitOpen(double seconds = 10) {
    return WaitReplies([this] { return Screen() && Screen()->isOpen && !Stack().IsShowLoading(); }, seconds);
  }
  // A few frames' worth of wall time, so anything sent has arrived and been handled.
  void Settle(double seconds = 0.4) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    WaitReplies([&] { return std::chrono::steady_clock::now() > until; }, seconds + 1);
    Run(0.3);
  }
  std::string TextAt(const char* scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text && object) text = object->GetComponentInChildren<engine::Text>();
    return text ? text->text() : "<none>";
  }
  bool Shown(const char* scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    return object && object->activeInHierarchy();
  }
  int Requests(std::string_view path) const {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path.ends_with(path);
    return n;
  }
  Tournament::TournamentService& Service() { return Tournament::TournamentService::Instance(); }
  test_support::TournamentRoutes& Routes() { return *routes_; }

  test_support::GameServer server_;
  std::shared_ptr<test_support::TournamentRoutes> routes_;
  TournamentLogin login_;
  std::unique_ptr<GameClient> client_;
};
