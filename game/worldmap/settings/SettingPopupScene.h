// The testers' maintenance popup ("SettingPopupScene"), opened from the
// settings panel of a test build: the achievements screen, backup and
// restore, and the clearing of the social-network and check-in records.
// Clearing those records lets their rewards be claimed again, so only a
// test build (LockScene IsTest) shows the popup or runs its buttons; in any
// other build it closes itself and every handler refuses (logged).
#pragma once

#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
}

class SettingPopupScene final : public engine::ComponentT<SettingPopupScene, SSController> {
 public:
  static constexpr const char* kName = "SettingPopupScene";

  static bool IsAllowed();

  void OnShow() override;
  void OnClickShowAchievement();
  void OnClickBackupRestoreBtn();
  // Clears the like and join record and the day's invite and share record; saves both sections.
  void OnClickClearFacebookData();
  // Clears the check-in calendar's record; saves the daily section.
  void OnClickClearDailyGift();

  static void RegisterScene(engine::Engine& engine);

 private:
  static bool Refused(const char* what);
};
