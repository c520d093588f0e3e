// The main menu's start-up chain served by the social hub: the login, the
// country code, analytics, the social-network client and the store links.
// Install registers it as the chain's services and points the hub's loading
// time at the loading bar; Uninstall undoes both. Every call does the least
// while no hub is awake. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "game/profile/startup/StartupHooks.h"

class SocialStartup final : public IStartupServices {
 public:
  void Install();
  void Uninstall();

  void InitSocial(std::function<void(bool signedIn)> callback) override;
  StartupLogin Login() const override;
  void SetCountryCode(const std::string& code) override;
  void InitAnalytics() override;
  void OpenStoreLink() override;
  void OpenFanPage() override;
  void StartSocial() override;
  void SignIn(std::function<void(bool signedIn)> callback) override;
  std::string LoginProviderName() const override;
};
