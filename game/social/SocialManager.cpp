/*
 * Publishes one hub through Instance and ProfileHooks::social, and takes both back when that hub
 * goes. Waking makes the social-network and analytics services from the Platform clients, so those
 * must be set beforehand. The login and the achievements are made at first use; analytics and
 * achievements reach the login through functions that call Logins. Init announces the longest wait
 * to the loading bar before it asks for the sign-in.
 */
#include "game/social/SocialManager.h"

#include "game/foundation/Log.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/profile/net/GameClient.h"
#include "game/social/DravAchievements.h"
#include "game/social/DravAnalytics.h"
#include "game/social/DravLoginProviders.h"
#include "game/social/FacebookService.h"
#include "game/social/SocialHooks.h"

SocialManager::SocialManager() = default;
// Only the component base is copied: a copy starts without services and with the default country
// code.
SocialManager::SocialManager(const SocialManager& other) : engine::ComponentT<SocialManager>(other) {}
SocialManager::~SocialManager() { Release(); }

void SocialManager::Awake() {
  if (Instance && Instance != this) return;  // one hub per run
  Instance = this;
  countryCode = "us";
  facebooks = std::make_unique<FacebookService>(Platform.socialNetwork);
  // The login is passed as a function because the provider may not exist yet.
  analytics = std::make_unique<DravAnalytics>(Platform.analytics, facebooks.get(), [this] { return &Logins(); });
  ProfileHooks::social = this;
}

void SocialManager::OnDestroy() { Release(); }

// Reached from both OnDestroy and the destructor; the first call clears Instance, so the second
// does nothing. A hub that never became Instance leaves the active one's pointers alone.
void SocialManager::Release() {
  if (Instance != this) return;
  Instance = nullptr;
  if (ProfileHooks::social == this) ProfileHooks::social = nullptr;
}

DravLogin& SocialManager::Logins() const {
  if (!logins) logins = std::make_unique<DravLoginGooglePlayGame>(Platform.gamesService);
  return *logins;
}

DravAchievements& SocialManager::Achievements() {
  if (!achievements) {
    auto android = std::make_unique<DravAchievementsAndroid>(
        Platform.gamesService, [this] { return Logins().IsAuthenticated(); },
        [](const std::string& line) {
          if (ServiceHooks::exceptionLog) ServiceHooks::exceptionLog->SendExceptionLog(line);
        });
    android->exp = 100;
    achievements = std::move(android);
  }
  return *achievements;
}

void SocialManager::Init(std::function<void(bool)> callback) {
  Log::Info("[Login] Init social manager");
  CallbackLogin = callback;
  if (SocialHooks::updateLoadingTimeRemain) {
    float timeOut = GameClient::Instance ? GameClient::Instance->TimeOut() : GameClientSettings{}.TimeOut;
    SocialHooks::updateLoadingTimeRemain(timeOut);
  }
  if (!GlobalFunction::IsConnect()) {
    if (callback) callback(false);
    return;
  }
  Logins().Login([callback](bool result) {
    Log::Info(std::string("[Login] Callback Login: ") + (result ? "True" : "False"));
    if (callback) callback(result);
  });
}

void SocialManager::SetCountryCode(const std::string& code) {
  // A code that is not two characters long is dropped and the former one stays.
  if (CheckCanSetCountryCode(code)) countryCode = code;
}

bool SocialManager::IsAuthenticated() const {
  return Logins().IsAuthenticated();
}

void SocialManager::LogVip(float level) {
  if (analytics) analytics->LogVip(static_cast<int>(level));
}

void SocialManager::InitAchievements() { Achievements().Init(); }
