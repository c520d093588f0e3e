/*
 * Holds a small maintenance popup behind one test-build check and wires its four buttons.
 * RegisterScene builds the canvas and binds each button to a handler through a table. OnShow and
 * each handler first ask Refused, which reads IsAllowed anew, so a handler called from elsewhere
 * meets the same rule as a tap. The clearing handlers change profile sections and then save them;
 * the popup keeps no state of its own.
 */
#include "game/worldmap/settings/SettingPopupScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/SocialData.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/widgets/WorldMapWidgets.h"

// With no LockScene instance the answer is false, so the popup stays shut until one exists.
bool SettingPopupScene::IsAllowed() { return LockScene::Instance && LockScene::Instance->IsTest; }

// True tells the caller to stop. The argument only fills the log line.
bool SettingPopupScene::Refused(const char* what) {
  if (IsAllowed()) return false;
  Log::Warning(std::string("[Settings] the maintenance popup is for test builds only: ") + what + " refused");
  return true;
}

void SettingPopupScene::OnShow() {
  if (!Refused("opening")) return;
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Close();
}

void SettingPopupScene::OnClickShowAchievement() {
  if (Refused("achievements")) return;
  if (WorldMap::WorldMapHooks::IsAuthenticated())
    WorldMap::WorldMapHooks::ShowAchievementsUI();
  else
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/not_autheticate"));
}

void SettingPopupScene::OnClickBackupRestoreBtn() {
  if (Refused("backup")) return;
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->PopUp(std::string(SceneNameConstants::BACKUP_RESTORE_POPUP));
}

void SettingPopupScene::OnClickClearFacebookData() {
  if (Refused("clearing the social records")) return;
  Data::BaseUser& user = Data::BaseUser::Instance();
  // The two Facebook records sit in different sections, so both are cleared and each section gets
  // its own SaveData.
  user.SocialData().Facebook().ClearData();
  user.Daily().Facebook().ClearData();
  user.SocialData().SaveData();
  user.Daily().SaveData();
}

void SettingPopupScene::OnClickClearDailyGift() {
  if (Refused("clearing the check-in record")) return;
  Data::BaseUser& user = Data::BaseUser::Instance();
  user.Daily().Rollup().ClearData();
  user.Daily().SaveData();
}

void SettingPopupScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    namespace W = WorldMapWidgets;
    engine::Canvas& canvas = engine::CreateCanvas(e, kName, 38);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    auto& popup = root.AddComponent<SettingPopupScene>();
    // The tap handlers hold this handle and test it first, so a tap after the popup is gone does
    // nothing.
    engine::Handle<SettingPopupScene> self(&popup);
    engine::GameObject& panel = W::Frame(e, "Panel", root, {0, 0}, {560, 460});
    W::Caption(e, "Title", panel, {0, 185}, {440, 48}, LocalizeUtils::GetText("settings/maintenance"), 30)
        .SetColor(W::kGold);
    struct Entry {
      const char* name;
      const char* text;
      void (SettingPopupScene::*handler)();
    };
    const Entry entries[] = {
        {"ButtonAchievement", "settings/achievement", &SettingPopupScene::OnClickShowAchievement},
        {"ButtonBackup", "settings/backup", &SettingPopupScene::OnClickBackupRestoreBtn},
        {"ButtonClearSocial", "settings/clear_social", &SettingPopupScene::OnClickClearFacebookData},
        {"ButtonClearCheckIn", "settings/clear_check_in", &SettingPopupScene::OnClickClearDailyGift},
    };
    for (size_t i = 0; i < std::size(entries); ++i) {
      const Entry& entry = entries[i];
      // Copied out of the entry because the table is a local of this builder and is gone by the
      // time a button is tapped.
      auto handler = entry.handler;
      // Rows step down by 85 from 95. The fourth, i = 3, sits at 95 - 255 = -160 and ends 33 lower
      // at -193, inside the panel's lower edge at -230; a fifth would not fit.
      W::TextButton(e, entry.name, panel, {0, 95.0f - 85.0f * static_cast<float>(i)}, {420, 66},
                    LocalizeUtils::GetText(entry.text), W::kGreen, [self, handler] {
                      if (self) (self.Get()->*handler)();
                    });
    }
    W::TextButton<UI::ButtonExit>(e, "ButtonClose", panel, {240, 185}, {56, 50}, "X", W::kRed, {}, 26);
  });
}
