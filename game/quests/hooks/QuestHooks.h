// What the quests ask of parts built after them (the social hub's platform
// achievements). The app bridges it over the hub; unset, no achievement
// quest is built. Main thread only.
#pragma once

#include <optional>
#include <string>

namespace Quest {

// One platform achievement as the quests see it.
struct AchievementState {
  bool unlock = false;
  // The progress the platform holds, steps added and not yet flushed included.
  int progress = 0;
};

class IQuestAchievements {
 public:
  virtual ~IQuestAchievements() = default;
  // The achievement of that platform id, or nullopt when the list lacks it.
  virtual std::optional<AchievementState> Find(const std::string& id) const = 0;
  virtual void Unlock(const std::string& id) = 0;
  // Adds steps to the achievement's progress.
  virtual void Increment(const std::string& id, int steps) = 0;
};

struct QuestHooks {
  static inline IQuestAchievements* achievements = nullptr;
  static void Clear() { achievements = nullptr; }
};

}  // namespace Quest
