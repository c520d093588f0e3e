/*
 * Forwards each step of the start-up chain to the awake SocialManager, looked up anew on every
 * call because the hub can appear or go between steps. Steps with a callback answer false at once
 * when there is no hub, so the chain is not left waiting. The object registers its own address in
 * StartupHooks, so it must outlive that registration.
 */
#include "game/social/SocialStartup.h"

#include "game/profile/startup/LoadingBar.h"
#include "game/social/DravAnalytics.h"
#include "game/social/DravLogin.h"
#include "game/social/FacebookService.h"
#include "game/social/SocialHooks.h"
#include "game/social/SocialManager.h"
#include "game/social/SocialUtils.h"

void SocialStartup::Install() {
  StartupHooks::services = this;
  SocialHooks::updateLoadingTimeRemain = [](float remain) {
    if (LoadingBar::Instance) LoadingBar::Instance->UpdateTimeRemain(remain);
  };
}

void SocialStartup::Uninstall() {
  // Services that another object registered in the meantime are left in place.
  if (StartupHooks::services == this) StartupHooks::Clear();
  SocialHooks::updateLoadingTimeRemain = nullptr;
}

void SocialStartup::InitSocial(std::function<void(bool)> callback) {
  if (!SocialManager::Instance) {
    callback(false);
    return;
  }
  SocialManager::Instance->Init(std::move(callback));
}

StartupLogin SocialStartup::Login() const {
  // With no hub the chain gets a StartupLogin holding its default values.
  if (!SocialManager::Instance) return {};
  DravLogin& login = SocialManager::Instance->Logins();
  return {login.GetUserID(), static_cast<int>(login.GetLoginProvider()), login.GetUserName()};
}

void SocialStartup::SetCountryCode(const std::string& code) {
  if (SocialManager::Instance) SocialManager::Instance->SetCountryCode(code);
}

void SocialStartup::InitAnalytics() {
  if (SocialManager::Instance) SocialManager::Instance->Analytics().Init();
}

void SocialStartup::OpenStoreLink() { SocialUtils::OpenStoreLink(); }

void SocialStartup::OpenFanPage() { SocialUtils::OpenFacebookFanpage(); }

void SocialStartup::StartSocial() {
  if (SocialManager::Instance) SocialManager::Instance->Facebooks().InitFB();
}

void SocialStartup::SignIn(std::function<void(bool)> callback) {
  if (!SocialManager::Instance) {
    callback(false);
    return;
  }
  // Goes straight to the provider: unlike InitSocial, this neither checks the connection here nor
  // touches the loading time.
  SocialManager::Instance->Logins().Login(std::move(callback));
}

std::string SocialStartup::LoginProviderName() const {
  return SocialManager::Instance ? SocialManager::Instance->Logins().GetLoginProviderString() : "Guest";
}
