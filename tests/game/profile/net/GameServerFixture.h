// A fresh engine bound to the game, a loopback game server and a GameClient
// pointed at it with the shipped settings; a signed-in profile on an
// in-memory store, and a fake login, tournament, screen stack and notices.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/UserInfo.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/net/PlayerService.h"
#include "support/gameserver/GameServer.h"

// Builds the surroundings a GameClient needs and takes them down again after each test. The
// constructor resets the game's global objects, fills in a profile and points the global hooks at
// fakes owned by the fixture; the destructor undoes this while those fakes still exist. A test
// then calls StartClient, sends a request with an Answer as its callback, and uses PumpUntil to
// run engine frames until the reply is in. The fakes only return fixed values or record what they
// were told.
struct FakeLogin : INetLogin {
  std::string userId = " player-token-0001 ";
  int provider = 1;
  std::string GetUserID() const override { return userId; }
  int GetLoginProvider() const override { return provider; }
};

struct FakeTournament : INetTournament {
  int season = 4;
  int GetCurrentSeason() const override { return season; }
};

struct CountingScreenStack : IScreenStack {
  int shown = 0;
  int hidden = 0;
  void ShowLoading(float, float, bool, std::function<void()>) override { ++shown; }
  void HideLoading(bool) override { ++hidden; }
  bool IsSceneInAnyStack(std::string_view) const override { return false; }
};

struct RecordingNotices : INoticePopup {
  std::vector<std::string> texts;
  void ShowNotifyPopup(const std::string& text) override { texts.push_back(text); }
};

// What a text-and-code callback received.
struct Answer {
  // The sure sign that a reply came: an empty text can be a valid answer, so the text alone would
  // not tell.
  int calls = 0;
  std::string text;
  int code = 0;
  // The callback keeps a pointer to this Answer, so the Answer must stay in place until the
  // request has ended. A repeated call overwrites text and code but still raises the count.
  GameClient::TextCallback Callback() {
    return [this](const std::string& t, int c) {
      ++calls;
      text = t;
      code = c;
    };
  }
};

class GameServerFixture : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.dataRoot = TD_DATA_DIR;
    c.manualClock = true;
    return c;
  }

  GameServerFixture()
      : engine_(Config()),
        binding_(engine_),
        prefsBinding_(prefs_),
        server_(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    Log::IsTest = true;
    engine_.log().AddSink([this](const engine::LogLine& line) { lines_.push_back(line); });
    lockScene_.LogExceptionToServer = true;
    LockScene::Instance = &lockScene_;
    ResetClock();
    DataService::Reset();
    PlayerService::Reset();
    Data::BaseData::Instance().SetServerMessages(Messages());
    // Must come before SignIn and WinMap3, which both write into the current BaseUser instance.
    Data::BaseUser::ResetInstance();
    SignIn(1, "player-token-0001");
    WinMap3(true);
    // The hooks hold plain pointers to members of this fixture, which is why the destructor clears
    // them before the members go.
    NetHooks::login = &login_;
    NetHooks::tournament = &tournament_;
    ServiceHooks::screenStack = &screens_;
    ServiceHooks::noticePopup = &notices_;
  }

  ~GameServerFixture() override {
    // This body runs before the members are destroyed, so the client is dropped here first, while
    // the profile and the hooks are still set.
    client_.reset();
    Data::BaseUser::ResetInstance();
    NetHooks::Clear();
    ServiceHooks::Clear();
    LockScene::Instance = nullptr;
    Data::BaseData::Instance().SetServerMessages({});
    ResetClock();
    DataService::Reset();
  }

  // The offset outlives the clock object, as it does in the game.
  static void ResetClock() {
    TimeManager::Reset();
    // Left alone, the offset from a test that synced to the server's clock would shift the time in
    // the next test.
    TimeManager::deltaMilisecondsWithServer = 0;
  }

  static std::vector<ServerMessageModel> Messages() {
    std::vector<ServerMessageModel> rows(4);
    rows[0].code = 1026, rows[0].message = "This name cannot be used.", rows[0].key = ServerMessageKey::PLAYER_INVALID_NAME;
    rows[1].code = 1029, rows[1].message = "This name is already taken.", rows[1].key = ServerMessageKey::PLAYER_DUPLICATED_NAME;
    rows[2].code = 1012, rows[2].message = "Sign-in failed.", rows[2].key = ServerMessageKey::GITLAB_AUTHENTICATION_FAIL;
    rows[3].code = 1033, rows[3].message = "No connection.", rows[3].key = ServerMessageKey::NETWORK_UNAVAILABLE;
    return rows;
  }
  // Must equal the text of the 1033 row above, since tests compare replies with it.
  static constexpr std::string_view kNoConnection = "No connection.";

  static Data::UserInfo& User() { return Data::BaseUser::Instance().UserInfoData(); }
  static void SignIn(int provider, std::string token) {
    Data::UserInfo& user = User();
    user.auth_provider = provider;
    user.token_id = std::move(token);
    user.name = "Mai";
    user.country = "vn";
    user.language = "en";
    user.Gmail = "mai@example.invalid";
  }
  // Maps 0 to 3, map 3 with a star when `won`.
  static void WinMap3(bool won) {
    Data::Info& info = Data::BaseUser::Instance().InfoData();
    info.Maps.assign(4, Data::MapItem{});
    for (int i = 0; i < 4; ++i) info.Maps[i].Id = i;
    info.Maps[3].Star = won ? 1 : 0;
  }
  static std::string CloudJson() { return Data::BaseUser::Instance().GetDataCloud(); }

  // The shipped settings with every address on the loopback server.
  GameClientSettings Settings() {
    // The shipped values are loaded first and the loopback addresses read over them, so the
    // time-out and password stay as shipped.
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    EXPECT_TRUE(settings.Read(server_.AddressesJson(), "loopback"));
    return settings;
  }

  GameClient& StartClient(std::function<void(GameClientSettings&)> adjust = {}) {
    GameClientSettings settings = Settings();
    if (adjust) adjust(settings);
    // On a second call the new client is built before the assignment destroys the old one, so for
    // a moment both exist.
    client_ = std::make_unique<GameClient>(std::move(settings));
    return *client_;
  }
  GameClient& client() { return *client_; }

  // Runs frames until the condition holds (false after `limit` of wall time).
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine_.Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs a few frames' worth of wall time so anything sent would have arrived.
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
  }

  // Searches everything logged since the fixture was built, including lines from before the action
  // under test.
  bool Logged(std::string_view fragment) const {
    for (const auto& l : lines_)
      if (l.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  // Declared before the engine: its sink writes here until the engine is gone.
  std::vector<engine::LogLine> lines_;
  engine::Engine engine_;
  GameEngineBinding binding_;
  engine::MemoryKeyValueStore prefs_;
  PlayerPrefsBinding prefsBinding_;
  test_support::GameServer server_;
  LockScene lockScene_;
  FakeLogin login_;
  FakeTournament tournament_;
  CountingScreenStack screens_;
  RecordingNotices notices_;
  std::unique_ptr<GameClient> client_;
};
