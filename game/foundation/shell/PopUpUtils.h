// The static front of the common popups: each opens its popup by name on the
// popup stack with its data record. Nothing opens (logged) while no screen
// manager exists. Texts given here are already localised.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/widgets/RewardItemUI.h"

class PopUpUtils {
 public:
  using Action = std::function<void()>;

  // "NotifyPopupScene": closes itself after 2 s of game time, or on a tap.
  static void ShowNotifyPopup(const std::string& text);
  // The notice with the general error text "social/error".
  static void ShowNotifyError();
  // The notice with the server message of a reply code.
  static void ShowNotifyError(int code);
  // "NotifyRequirePopupScene"; the actions run when the popup is activated and deactivated.
  static void ShowNotifyRequirePopup(const std::string& title, const std::string& text, Action onActive = {},
                                     Action onDeactive = {});
  // "RequirePopupScene": true for yes; the default title and button texts when empty.
  static void ShowRequirePopup(const std::string& question, std::function<void(bool)> callback = {},
                               const std::string& title = {}, const std::string& exitName = {},
                               const std::string& okName = {});
  static void ShowRequirePopup(RequirePopupData data);
  // "RequireBuyItemScene" showing the items; the answer reaches the callback as the popup closes.
  static void ShowRequireBuyItemPopup(const std::string& question, std::vector<RewardEntry> items,
                                      std::function<void(bool)> callback);
  // One item, or one reward row: its id, quantity and type.
  template <class Item>
  static void ShowRequireBuyItemPopup(const std::string& question, const Item& item,
                                      std::function<void(bool)> callback) {
    ShowRequireBuyItemPopup(question, std::vector<RewardEntry>{RewardEntry::From(item)}, std::move(callback));
  }
  template <class Item>
  static void ShowRequireBuyItemPopup(const std::string& question, const std::shared_ptr<Item>& item,
                                      std::function<void(bool)> callback) {
    std::vector<RewardEntry> items;
    if (item) items.push_back(RewardEntry::From(*item));
    ShowRequireBuyItemPopup(question, std::move(items), std::move(callback));
  }
  // "RequireChoicePopupScene".
  static void ShowRequireChoicePopup(UI::RequireChoicePopupData data);
  // "RewardGiftPopupScene" with the data unchanged (rewards or lists of them).
  static void ShowGiftPopup(std::any data, Action onActive = {}, Action onDeactive = {});
  // No rating popup is shown.
  static void ShowRatingPopup(const std::string& /*question*/, std::function<void(bool)> /*callback*/) {}

 private:
  static void Open(const std::string& scene, std::any data, Action onActive = {}, Action onDeactive = {});
};
