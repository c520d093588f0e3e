// The booted game against the loopback game server: a game client pointed at
// it, a signed-in platform login, and pumps that give the server real time.
#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "StartupWorld.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "support/gameserver/GameServer.h"

struct ServerLogin : INetLogin {
  std::string GetUserID() const override { return "player-7"; }
  int GetLoginProvider() const override { return 1; }
};

class MainMenuServerTest : public StartupWorld {
 protected:
  MainMenuServerTest() : server(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    DataService::Reset();
    server.SetClock(kNow * 1000);
    server.SetCountry("de", "Germany");
    NetHooks::login = &login;
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    EXPECT_TRUE(settings.Read(server.AddressesJson(), "loopback"));
    client = std::make_unique<GameClient>(std::move(settings));
    startup.signIn = true;
    SetOnline(true);
  }
  ~MainMenuServerTest() override {
    client.reset();
    NetHooks::Clear();
    DataService::Reset();
  }

  // Small game-time steps with real waits, so the server's replies arrive
  // well inside the bar's 10 s of game time.
  bool PumpUntil(const std::function<bool()>& done, double gameSeconds) {
    constexpr double kStep = 1.0 / 600;
    for (double t = 0; t < gameSeconds; t += kStep) {
      if (done()) return true;
      engine_.RunFrames(1, kStep);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
  }
  bool Requested(std::string_view path) const {
    for (const auto& request : server.Requests())
      if (request.path.find(path) != std::string::npos) return true;
    return false;
  }

  test_support::GameServer server;
  ServerLogin login;
  std::unique_ptr<GameClient> client;
};

