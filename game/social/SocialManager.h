// The game's one social hub: the platform login, the platform achievements,
// analytics, the social-network service and the player's country code. It
// lives on a boot-scene object for the whole run and answers the profile's
// social questions (ProfileHooks::social) while it is awake. The outside
// services' clients are given in Platform before the hub wakes.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/profile/ProfileHooks.h"

namespace engine {
class GamesServiceClient;
class SocialNetworkClient;
class AnalyticsClient;
}  // namespace engine
class DravAchievements;
class DravAnalytics;
class DravLogin;
class FacebookService;

// The clients the hub and its services talk to; none of them owned.
struct SocialPlatform {
  engine::GamesServiceClient* gamesService = nullptr;
  engine::SocialNetworkClient* socialNetwork = nullptr;
  engine::AnalyticsClient* analytics = nullptr;
};

class SocialManager : public engine::ComponentT<SocialManager>, public ISocialHub {
 public:
  static inline SocialManager* Instance = nullptr;
  static inline SocialPlatform Platform;

  SocialManager();
  SocialManager(const SocialManager& other);
  ~SocialManager() override;

  // Becomes Instance and the profile's social hub; makes analytics and the
  // social-network service.
  void Awake() override;
  void OnDestroy() override;

  DravAnalytics& Analytics() { return *analytics; }
  FacebookService& Facebooks() { return *facebooks; }
  // The games-service provider, made on first use.
  DravLogin& Logins() const;
  // The games-service achievements (unlock at 100 percent), made on first use.
  DravAchievements& Achievements();

  // The start-up login: false at once while offline; otherwise the provider's
  // sign-in answers (the loading bar bounds the wait).
  void Init(std::function<void(bool)> callback);
  void SetCountryCode(const std::string& code);
  static bool CheckCanSetCountryCode(const std::string& code) { return code.size() == 2; }

  std::string countryCode = "us";
  std::function<void(bool)> CallbackLogin;

  // ISocialHub, for the profile.
  bool IsAuthenticated() const override;
  std::string CountryCode() const override { return countryCode; }
  void LogVip(float level) override;
  void InitAchievements() override;

 private:
  void Release();

  std::unique_ptr<FacebookService> facebooks;
  std::unique_ptr<DravAnalytics> analytics;
  mutable std::unique_ptr<DravLogin> logins;
  std::unique_ptr<DravAchievements> achievements;
};
