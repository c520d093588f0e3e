// The games service's achievements, mirrored by the achievement quests. The
// adapter loads the service's list (one AchievementData per id), the quests
// add steps and unlock, and the settings menu flushes the added steps to the
// service before showing its achievements screen. The progress loaded from the
// service and the steps added since are kept apart, so a flush sends only what
// the service does not have yet, and added steps stay until a flush of them is
// answered with success. Main thread; the service answers later.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/social/Lifetime.h"

namespace engine {
class GamesServiceClient;
}

struct AchievementData {
  std::string id;
  bool unlock = false;
  // The completion percentage the service reported, truncated: the progress
  // the quest manager starts the quest from.
  int step = 0;
  // Steps added since the load and not yet taken by the service.
  int pendingSteps = 0;
  // Of those, the steps of a flush not answered yet (never sent twice).
  int sendingSteps = 0;

  int Progress() const { return step + pendingSteps; }
};

class DravAchievements {
 public:
  virtual ~DravAchievements() = default;

  // Loads the list when the build allows achievements (not a test build and
  // OpenAchievements on); then the quest manager rebuilds its quests.
  void Init();
  // Empties the dictionary and loads the list; `loaded` runs once it is in.
  void AddKeyAchievement(std::function<void()> loaded);

  std::map<std::string, AchievementData>& Achievements() { return mAchievements; }
  bool IsOpen = false;

  virtual void ShowAchievementsUI() = 0;
  virtual void UnlockAchievement(const std::string& id) = 0;
  virtual void UnlockallAchievement() = 0;
  virtual void IncrementAchievement(const std::string& id, int steps) = 0;
  virtual void FlushAchievements() = 0;
  virtual void LoadAchievements(std::function<void()> loaded) = 0;

 protected:
  std::map<std::string, AchievementData> mAchievements;
};

class DravAchievementsAndroid : public DravAchievements {
 public:
  // `signedIn` asks the hub's login provider; `exceptionLog` sends a line to
  // the game server's exception log.
  DravAchievementsAndroid(engine::GamesServiceClient* client, std::function<bool()> signedIn,
                          std::function<void(const std::string&)> exceptionLog);

  void ShowAchievementsUI() override;
  void UnlockAchievement(const std::string& id) override;
  void UnlockallAchievement() override;
  void IncrementAchievement(const std::string& id, int steps) override;
  void FlushAchievements() override;
  void LoadAchievements(std::function<void()> loaded) override;

  // The completion percentage reported on unlock.
  float exp = 100;

 private:
  bool SignedIn() const { return signedIn_ && signedIn_(); }

  engine::GamesServiceClient* client_;
  std::function<bool()> signedIn_;
  std::function<void(const std::string&)> exceptionLog_;
  Lifetime life_;
};

// Platforms without a games service: every operation does nothing.
class DravAchievementsIOS : public DravAchievements {
 public:
  void ShowAchievementsUI() override {}
  void UnlockAchievement(const std::string&) override {}
  void UnlockallAchievement() override {}
  void IncrementAchievement(const std::string&, int) override {}
  void FlushAchievements() override {}
  void LoadAchievements(std::function<void()>) override {}
};

class DravAchievementsPC : public DravAchievementsIOS {};
