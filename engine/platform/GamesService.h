// The platform games service: sign-in of the local player (with the mail
// address on request) and the player's achievements. All answers come on the
// main thread, later than the call. LocalGamesService stands in for it: it
// keeps its player and achievements in a JSON file of the data folder and is
// scripted through its public settings.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AnswerQueue.h"
#include "engine/platform/StandInSettings.h"

namespace engine {

class Logger;

struct GamesPlayer {
  std::string id;
  std::string name;
  std::string mail;
};

struct AchievementState {
  std::string id;
  double percentCompleted = 0;
  bool completed = false;
  std::string lastReportedDate;  // ISO 8601 UTC; empty when never reported
};

class GamesServiceClient {
 public:
  virtual ~GamesServiceClient() = default;
  // Sets the client up; `requestEmail` asks for the mail address at sign-in.
  virtual void Initialize(bool requestEmail, bool debugLog) = 0;
  // Makes this client the active social platform.
  virtual void Activate() = 0;
  virtual bool IsActive() const = 0;
  virtual bool IsSignedIn() const = 0;
  // The local player; id and name are known before sign-in, the mail only after.
  virtual GamesPlayer LocalPlayer() const = 0;
  // Answers once with success, or false on failure or cancel; may never answer.
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  virtual void LoadAchievements(std::function<void(std::vector<AchievementState>)> done) = 0;
  virtual void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) = 0;
  virtual void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) = 0;
  virtual void ShowAchievementsUI() = 0;
};

class LocalGamesService : public GamesServiceClient {
 public:
  enum class SignIn { Success, Failure, Cancel, Never };

  // `file` keeps the player and achievements; `deviceName` names a player
  // the settings leave unnamed.
  LocalGamesService(Logger& log, AnswerQueue& answers, std::filesystem::path file, GamesServiceSettings settings,
                    std::string deviceName);

  void Initialize(bool requestEmail, bool debugLog) override;
  void Activate() override { active_ = true; }
  bool IsActive() const override { return active_; }
  bool IsSignedIn() const override { return signedIn_; }
  GamesPlayer LocalPlayer() const override;
  void Authenticate(std::function<void(bool)> done) override;
  void LoadAchievements(std::function<void(std::vector<AchievementState>)> done) override;
  void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override;
  void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) override;
  void ShowAchievementsUI() override { ++achievementsUiShown; }

  // Script.
  SignIn signInAnswer = SignIn::Success;
  bool reportSucceeds = true;
  double answerDelay = 0;
  // Record.
  int initializeCalls = 0;
  bool mailRequested = false;
  bool debugLogging = false;
  int authenticateCalls = 0;
  int achievementsUiShown = 0;
  std::vector<std::pair<std::string, int>> increments;
  std::vector<std::pair<std::string, double>> reports;

  void SignOut() { signedIn_ = false; }
  // Sets an achievement's stored state directly (tests), and saves.
  void SetAchievement(const AchievementState& state);
  const std::vector<AchievementState>& achievements() const { return achievements_; }

 private:
  AchievementState* Find(const std::string& id);
  void Load(const std::vector<std::string>& seedIds);
  void Save();

  Logger& log_;
  AnswerQueue& answers_;
  std::filesystem::path file_;
  GamesPlayer player_;
  std::vector<AchievementState> achievements_;
  bool active_ = false;
  bool signedIn_ = false;
};

}  // namespace engine
