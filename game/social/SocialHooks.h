// What the social services ask of parts of the game built after them or
// beside them. Each hook is set at start-up by the part that answers it and
// cleared when it goes; an unset hook does the least, as noted.
// Main thread only.
#pragma once

#include <functional>

struct SocialHooks {
  // The quest manager rebuilds its achievement quests from the fresh
  // dictionary (QuestManager::ReadAchievementData). None: nothing.
  static inline std::function<void()> readAchievementData;
  // The loading bar finishes within the given seconds
  // (LoadingBar::UpdateTimeRemain). None: nothing.
  static inline std::function<void(float)> updateLoadingTimeRemain;

  static void Clear() {
    readAchievementData = nullptr;
    updateLoadingTimeRemain = nullptr;
  }
};
