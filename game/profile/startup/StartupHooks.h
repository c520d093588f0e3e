// What the main menu's start-up chain asks of parts of the game built after
// the profile: the platform login and social hub, the tournament's name
// refresh, the upgrades, quests, rating prompt and ads, the store links and
// the language choice. The application registers one object
// (StartupHooks::services = &services) and clears it when it goes; until
// then every call does the least, as noted on each member. Main thread only.
#pragma once

#include <functional>
#include <string>

// The platform login as the chain copies it into the player's info.
struct StartupLogin {
  std::string userId;
  int provider = 0;  // LoginProvider: GUEST 0, GOOGLE_PLAY_GAME 1, GAME_CENTER 2, FACEBOOK 3
  std::string userName;
};

class IStartupServices {
 public:
  virtual ~IStartupServices() = default;
  // Starts the social hub and signs in when online; the answer may come later. Least: false at once.
  virtual void InitSocial(std::function<void(bool signedIn)> callback) { callback(false); }
  // The signed-in login (asked only after InitSocial answered true).
  virtual StartupLogin Login() const { return {}; }
  // The country code of the region reply.
  virtual void SetCountryCode(const std::string& /*code*/) {}
  // The tournament's ranking record of the player (may adopt its name). Least: 403 at once.
  virtual void GetPlayerRankingData(std::function<void(int code)> callback) { callback(403); }
  virtual void InitAnalytics() {}
  // The permanent upgrades: read, then applied to the power-up rows.
  virtual void ReadUpgradeData() {}
  virtual void ApplyUpgrade() {}
  virtual void InitQuests() {}
  virtual void InitRating() {}
  virtual void RequestAds() {}
  // Opens the language choice (the tutorial's first step).
  virtual void OpenSceneSelectLanguage() {}
  virtual void OpenStoreLink() {}
  virtual void OpenFanPage() {}
  // The boot splash's start of the social client.
  virtual void StartSocial() {}
  // Starts the platform sign-in (the player is asked first). Least: fails at once.
  virtual void SignIn(std::function<void(bool signedIn)> callback) { callback(false); }
  // The login provider's display name, shown in the sign-in question and the id label.
  virtual std::string LoginProviderName() const { return "Guest"; }
  // The tournament's current rank number (TournamentData::RankCurrent); least: unranked.
  virtual int RankCurrent() const { return 8; }
};

// Services that answer a few steps themselves and hand every other to the
// services registered before them (`inner`, else the least ones). Install
// puts this object in front of the registered services; Uninstall puts them back.
class ForwardingStartupServices : public IStartupServices {
 public:
  IStartupServices* inner = nullptr;

  void Install();
  void Uninstall();

  void InitSocial(std::function<void(bool)> callback) override { Inner().InitSocial(std::move(callback)); }
  StartupLogin Login() const override { return Inner().Login(); }
  void SetCountryCode(const std::string& code) override { Inner().SetCountryCode(code); }
  void GetPlayerRankingData(std::function<void(int)> callback) override {
    Inner().GetPlayerRankingData(std::move(callback));
  }
  void InitAnalytics() override { Inner().InitAnalytics(); }
  void ReadUpgradeData() override { Inner().ReadUpgradeData(); }
  void ApplyUpgrade() override { Inner().ApplyUpgrade(); }
  void InitQuests() override { Inner().InitQuests(); }
  void InitRating() override { Inner().InitRating(); }
  void RequestAds() override { Inner().RequestAds(); }
  void OpenSceneSelectLanguage() override { Inner().OpenSceneSelectLanguage(); }
  void OpenStoreLink() override { Inner().OpenStoreLink(); }
  void OpenFanPage() override { Inner().OpenFanPage(); }
  void StartSocial() override { Inner().StartSocial(); }
  void SignIn(std::function<void(bool)> callback) override { Inner().SignIn(std::move(callback)); }
  std::string LoginProviderName() const override { return Inner().LoginProviderName(); }
  int RankCurrent() const override { return Inner().RankCurrent(); }

 protected:
  IStartupServices& Inner() const {
    static IStartupServices least;
    return inner ? *inner : least;
  }
};

struct StartupHooks {
  static inline IStartupServices* services = nullptr;

  // The registered services, or the least ones.
  static IStartupServices& Get() {
    static IStartupServices least;
    return services ? *services : least;
  }
  static void Clear() { services = nullptr; }
};

inline void ForwardingStartupServices::Install() {
  if (StartupHooks::services == this) return;
  inner = StartupHooks::services;
  StartupHooks::services = this;
}

inline void ForwardingStartupServices::Uninstall() {
  if (StartupHooks::services == this) StartupHooks::services = inner;
  inner = nullptr;
}
