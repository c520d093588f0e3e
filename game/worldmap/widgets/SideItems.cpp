/*
 * Opens and closes a panel of extra buttons, and fills a card with the player's name and country.
 * The panel's isShow flag and its watching coroutine belong together: Show starts the watch, Hide
 * ends it, and a press outside lets the watch close the panel itself. The card redraws on enable
 * and on each user-info event while it is enabled.
 */
#include "game/worldmap/widgets/SideItems.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/UserInfo.h"

// ---- the drop-down ----

void WorldmapOtherItemUI::OnEnable() {
  Hide();
  isShow = otherGo && otherGo->activeSelf();
}

void WorldmapOtherItemUI::OnClickShowOther() {
  if (!isShow) Show();
}

void WorldmapOtherItemUI::OnScrollValueChanged(engine::Vec2) {
  if (isShow) Hide();
}

// Any earlier watch is stopped before the new one starts, so two can never run on the same panel.
void WorldmapOtherItemUI::Show() {
  isShow = true;
  if (otherGo) otherGo->SetActive(true);
  if (btnDownGo) btnDownGo->SetActive(false);
  StopAllCoroutines();
  StartCoroutine(IEAutoClose());
}

void WorldmapOtherItemUI::Hide() {
  isShow = false;
  if (otherGo) otherGo->SetActive(false);
  if (btnDownGo) btnDownGo->SetActive(true);
  StopAllCoroutines();
}

// Polls once a frame and adds up game time. If the time runs out without an outside press, the
// panel stays open and only the watch ends.
engine::Routine WorldmapOtherItemUI::IEAutoClose() {
  // The frame of the opening tap itself does not count.
  co_await engine::NextFrame();
  double watched = 0;
  while (watched < kWatchSeconds) {
    auto& input = engine().Service<engine::InputSystem>();
    const bool held = input.GetMouseButton(0) || input.touchCount() > 0;
    if (held) {
      // A touch takes precedence over the mouse position. With no panel or no RectTransform, any
      // press counts as outside.
      const engine::Vec2 at = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
      auto* panel = otherGo ? otherGo->GetComponent<engine::RectTransform>() : nullptr;
      if (!panel || !panel->ContainsScreenPoint(at)) {
        if (otherGo) otherGo->SetActive(false);
        if (btnDownGo) btnDownGo->SetActive(true);
        // isShow stays true for this 0.1 s, so OnClickShowOther ignores a closing press that lands
        // on the open button just shown again. Calling Hide here would clear the flag at once.
        co_await engine::WaitSeconds(kCloseDelay);
        isShow = false;
        co_return;
      }
    }
    watched += TimeManager::GetDeltaTime();
    co_await engine::NextFrame();
  }
}

// ---- the player card ----

void UserInfoUI::OnEnable() {
  Refresh();
  // Removing first keeps a single subscription even if enabling happens twice.
  EventManager::OnUserInfoChange.Remove(this, &UserInfoUI::Refresh);
  EventManager::OnUserInfoChange.Add(this, &UserInfoUI::Refresh);
}

void UserInfoUI::OnDisable() { EventManager::OnUserInfoChange.Remove(this, &UserInfoUI::Refresh); }

void UserInfoUI::Refresh() {
  const Data::UserInfo& info = BaseUser::Instance().UserInfoData();
  std::string name = info.name;
  if (name.empty()) name = info.google_name;
  if (name.empty()) name = engine().app().deviceName;
  if (nameLb) nameLb->SetText(name);
  std::string code = info.country;
  // The lambda takes unsigned char because std::toupper is undefined for negative char values;
  // "us" becomes "US".
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
  if (countryLb) countryLb->SetText(code);
}

void UserInfoUI::OnClickBtnBackupRestore() {
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->PopUp(std::string(SceneNameConstants::BACKUP_RESTORE_POPUP));
}
