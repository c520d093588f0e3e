// Screen helpers many screens share: opening the shop on a tab, enabling and
// greying out buttons, the currency-bar refresh ("UpdateData") and whether a
// screen is open.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Vector.h"
#include "game/foundation/events/NotificationCenter.h"

namespace engine {
class Button;
}

class ShopTabbarWidget;

// Implemented by the shop screen's root component: its tab bar.
class IShopScreen {
 public:
  virtual ~IShopScreen() = default;
  virtual ShopTabbarWidget* ShopTabbar() = 0;
};

class SceneUtils {
 public:
  static constexpr const char* kShopScene = "ShopScene";

  // When the shop is open, only its tab bar selects tab max(index, 0);
  // otherwise the top popup or screen closes and the shop is added with the
  // index as its data (-1: keep the shop's current tab). The visit and its
  // whole seconds are counted when the shop closes, then onDeactive runs.
  static void GoToShop(int index = -1, std::function<void()> onDeactive = {});
  // Interactable or not; every text and picture below the button (its own
  // included) white, or the button's disabled colour; the texts' shadows follow.
  static void SetStateButton(engine::Button& button, bool interactable);
  // Interactable or not; the first text below the button in the active
  // colour, or the disabled colour; pictures are left.
  static void SetStateButton(engine::Button& button, bool interactable, engine::Color activeColor);
  // Posts "UpdateData" (no data: reload everything), making the default centre when needed.
  static void PostNotificationUpdateData(std::shared_ptr<NotificationCenter::DataTable> data = nullptr);
  // In the current screen stack or the popup stack.
  static bool IsSceneActive(std::string_view sceneName);
};
