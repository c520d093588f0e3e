// The game's one gateway to the analytics client: every reported event goes
// through here under a fixed name with typed parameters. Off until Init (after
// a successful start-up login) and always off in a test build; the VIP and
// daily-gift events and every social-network app event are sent regardless.
// Main thread; the dependency fix may answer later.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/social/AnalyticsParameter.h"

namespace engine {
class AnalyticsClient;
}
class DravLogin;
class FacebookService;

// A value of a LogEvent list: integers become long parameters, texts text
// parameters, records stay as they are; any other type is dropped.
using AnalyticsArgument = std::variant<int, std::int64_t, std::string, AnalyticsParameter, double, float, bool>;

class DravAnalytics {
 public:
  // Game modes and difficulties by their battle numbers.
  enum GameMode { CAMPAIGN = 0, TOURNAMENT = 1, PvP = 2, HERO_TRIAL = 3, HERO_DEFENSE = 4, CHALLENGE = 5, NONE = 6 };
  enum DifficultyType { NORMAL = 0, NIGHTMARE = 1, HELL = 2 };

  // `login` gives the hub's current provider (may give none).
  DravAnalytics(engine::AnalyticsClient* client, FacebookService* facebook, std::function<DravLogin*()> login);

  void Init();

  void LogEvent(std::string_view name, const std::vector<AnalyticsArgument>& values = {});
  void LogEvent(std::string_view name, std::string_view parameter, const std::string& value);
  void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
  void LogEvent(std::string_view name, std::string_view parameter, double value);

  void CompleteTutorial();
  void UseGem(float gems);
  void StartMap(int gameMode, int difficulty, int mapId);
  void FailMap(int gameMode, int difficulty, int mapId);
  void CompleteMap(int gameMode, int difficulty, int mapId, float gems);
  void WinPercentage(int mapId, int attempts, std::string_view modeText);
  void UseTower(int towerType, std::string_view towerName, int count, const std::vector<int>* branches);
  void UsePowerItem(int powerType, std::string_view powerName, int count);
  void BuyItem(int itemId, std::string_view itemName);
  void ClickItem(int itemId, std::string_view itemName);
  void SelectHero(int heroIndex, std::string_view heroName);
  void LogVip(int level);
  void LogOpenDailyGift(int dayIndex);
  void LogReceiveDailyGift(int dayIndex);

  static std::string GetGameModeName(int gameMode);
  static std::string GetDiffycultyName(int difficulty);
  // The DifficultyType member name ("NORMAL", "NIGHTMARE", "HELL"), the number otherwise.
  static std::string DifficultyMemberName(int difficulty);
  // What the analytics service knows a signed-in player by: a one-way form of
  // the player id (which the game servers take as the player's token).
  static std::string AnalyticsUserId(const std::string& playerId);

  bool isInit = false;
  bool IsOpen = false;

 private:
  void InitializeAnalytics();
  void LogEventInternal(std::string_view name, const std::vector<AnalyticsParameter>& records);
  void LogUngated(std::string_view name);

  engine::AnalyticsClient* client_;
  FacebookService* facebook_;
  std::function<DravLogin*()> login_;
};
