// The four login providers behind DravLogin: the platform games service (the
// one the hub makes), the iOS game centre, the social network and the guest
// (the device's own player). Log lines never carry the player id or the mail
// in the clear: the id is the player's token towards the game servers.
// A sign-in that throws is logged and answered false, so start-up goes on.
#pragma once

#include <functional>
#include <string>

#include "game/social/DravLogin.h"
#include "game/social/Lifetime.h"

namespace engine {
class GamesServiceClient;
}
class FacebookService;
enum class FBType;
enum class FacebookResultCode;

class DravLoginGooglePlayGame : public DravLogin {
 public:
  explicit DravLoginGooglePlayGame(engine::GamesServiceClient* client) : client_(client) {}
  bool IsAuthenticated() override;
  void Login(std::function<void(bool)> cb) override;
  std::string GetUserID() override;
  std::string GetUserName() override;
  std::string GetAccountName() override;
  LoginProvider GetLoginProvider() override { return LoginProvider::GOOGLE_PLAY_GAME; }
  std::string GetLoginProviderString() override { return "Google Play Games"; }

  std::function<void(bool)> callback;

 private:
  void OnAuthenticated(bool success);
  engine::GamesServiceClient* client_;
  Lifetime life_;
};

class DravLoginGameCenter : public DravLogin {
 public:
  explicit DravLoginGameCenter(engine::GamesServiceClient* client) : client_(client) {}
  bool IsAuthenticated() override;
  void Login(std::function<void(bool)> cb) override;
  std::string GetUserID() override;
  std::string GetUserName() override;
  std::string GetAccountName() override { return {}; }
  LoginProvider GetLoginProvider() override { return LoginProvider::GAME_CENTER; }
  std::string GetLoginProviderString() override { return "Game Center"; }

  std::function<void(bool)> callback;

 private:
  void OnAuthenticated(bool success);
  engine::GamesServiceClient* client_;
  Lifetime life_;
};

class DravLoginFacebook : public DravLogin {
 public:
  explicit DravLoginFacebook(FacebookService* facebook) : facebook_(facebook) {}
  bool IsAuthenticated() override;
  void Login(std::function<void(bool)> cb) override;
  std::string GetUserID() override;
  std::string GetUserName() override;
  std::string GetAccountName() override { return {}; }
  LoginProvider GetLoginProvider() override { return LoginProvider::FACEBOOK; }
  std::string GetLoginProviderString() override { return "Facebook"; }

  std::function<void(bool)> callback;

 private:
  void OnResult(FBType type, FacebookResultCode code);
  FacebookService* facebook_;
};

class DravLoginDeviceInfo : public DravLogin {
 public:
  explicit DravLoginDeviceInfo(engine::GamesServiceClient* platform) : platform_(platform) {}
  bool IsAuthenticated() override { return true; }
  void Login(std::function<void(bool)> cb) override;
  std::string GetUserID() override;
  std::string GetUserName() override;
  std::string GetAccountName() override { return {}; }
  // The fake user's provider while the server client's fake-user switch is on.
  LoginProvider GetLoginProvider() override;
  std::string GetLoginProviderString() override { return "Guest"; }

 private:
  engine::GamesServiceClient* platform_;
};

// The device's name, the players' fallback name.
std::string DeviceName();
