/*
 * Turns each kind of message or question into a scene name and a data record for the popup stack.
 * The methods here pack their arguments and end in Open, which adapts the optional actions to the
 * stack's delegate type. The record travels as std::any, so its type must be the one the named
 * scene expects.
 */
#include "game/foundation/shell/PopUpUtils.h"

#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/ShellHooks.h"

namespace {

SSCallBackDelegate Wrap(PopUpUtils::Action action) {
  // An empty action stays an empty delegate; a wrapper round it would throw std::bad_function_call
  // when run.
  if (!action) return {};
  return [action = std::move(action)](SSController*) { action(); };
}

}  // namespace

void PopUpUtils::Open(const std::string& scene, std::any data, Action onActive, Action onDeactive) {
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!stack) {
    // The data and both actions are dropped here, so a callback in the data gets no answer.
    Log::Warning("[Popup] No screen manager to open " + scene);
    return;
  }
  stack->PopUp(scene, std::move(data), Wrap(std::move(onActive)), Wrap(std::move(onDeactive)));
}

void PopUpUtils::ShowNotifyPopup(const std::string& text) { Open("NotifyPopupScene", text); }

void PopUpUtils::ShowNotifyError() { ShowNotifyPopup(LocalizeUtils::GetText("social/error")); }

void PopUpUtils::ShowNotifyError(int code) {
  // Without the asset hook the code cannot be turned into a message, so the general text is shown.
  if (!ShellHooks::gameAssets) {
    ShowNotifyError();
    return;
  }
  ShowNotifyPopup(ShellHooks::gameAssets->GetServerMessage(code));
}

void PopUpUtils::ShowNotifyRequirePopup(const std::string& title, const std::string& text, Action onActive,
                                        Action onDeactive) {
  Open("NotifyRequirePopupScene", UI::NotifyRequirePopupData{title, text}, std::move(onActive), std::move(onDeactive));
}

void PopUpUtils::ShowRequirePopup(const std::string& question, std::function<void(bool)> callback,
                                  const std::string& title, const std::string& exitName, const std::string& okName) {
  // The record holds the OK text before the exit text, the reverse of the parameter order.
  ShowRequirePopup(RequirePopupData{question, title, okName, exitName, std::move(callback)});
}

void PopUpUtils::ShowRequirePopup(RequirePopupData data) { Open("RequirePopupScene", std::move(data)); }

void PopUpUtils::ShowRequireBuyItemPopup(const std::string& question, std::vector<RewardEntry> items,
                                         std::function<void(bool)> callback) {
  UI::RequireBuyItemData data;
  data.require = question;
  data.callback = std::move(callback);
  data.items = std::move(items);
  Open("RequireBuyItemScene", std::move(data));
}

void PopUpUtils::ShowRequireChoicePopup(UI::RequireChoicePopupData data) {
  Open("RequireChoicePopupScene", std::move(data));
}

void PopUpUtils::ShowGiftPopup(std::any data, Action onActive, Action onDeactive) {
  Open("RewardGiftPopupScene", std::move(data), std::move(onActive), std::move(onDeactive));
}
