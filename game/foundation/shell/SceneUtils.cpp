/*
 * Opens the shop, restyles buttons and posts the data refresh, reaching the screen stack, the
 * notification centre and the visit counter through shared objects. An open shop is searched for
 * its tab bar; otherwise the shop is added with two callbacks that share TimeManager's time count,
 * the first setting it and the second reading the elapsed seconds. Nothing is stored here between
 * calls, and a missing screen stack turns the shop and scene calls into no-ops or false.
 */
#include "game/foundation/shell/SceneUtils.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/foundation/platform/TimeManager.h"

namespace {

IShopScreen* FindShopScreen(engine::GameObject& root) {
  // IShopScreen does not derive from engine::Component, so the components are gathered under that
  // base and cross-cast one by one; the first match wins.
  std::vector<engine::Component*> components;
  root.GetComponentsInChildren<engine::Component>(components, true);
  for (engine::Component* component : components)
    if (auto* shop = dynamic_cast<IShopScreen*>(component)) return shop;
  return nullptr;
}

}  // namespace

void SceneUtils::GoToShop(int index, std::function<void()> onDeactive) {
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!stack) return;
  if (stack->IsSceneInAnyStack(kShopScene)) {
    // A missing root, shop screen or tab bar all end in the one throw below, which the catch turns
    // into a log entry, so the caller goes on.
    try {
      engine::GameObject* root = stack->GetRoot(kShopScene);
      IShopScreen* shop = root ? FindShopScreen(*root) : nullptr;
      ShopTabbarWidget* tabs = shop ? shop->ShopTabbar() : nullptr;
      if (!tabs) throw std::runtime_error("the shop screen has no tab bar");
      tabs->SetSelected(index < 0 ? 0 : index);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
    return;
  }
  stack->Close();
  stack->AddScreen(
      kShopScene, index, [](SSController*) { TimeManager::Instance().SetTimeCountCurrent(); },
      [onDeactive = std::move(onDeactive)](SSController*) {
        // The counter is looked up when this callback runs, not when the shop is opened, so one
        // cleared in the meantime is skipped.
        if (ShellHooks::shopVisits) ShellHooks::shopVisits->AddShopVisit(TimeManager::Instance().GetTimeCountSeconds());
        // Calling an empty std::function would throw, and the default argument is empty.
        if (onDeactive) onDeactive();
      });
}

void SceneUtils::SetStateButton(engine::Button& button, bool interactable) {
  button.SetInteractable(interactable);
  const engine::Color tint = interactable ? engine::Color::White() : button.colors().disabledColor;
  std::vector<engine::Text*> texts;
  button.gameObject().GetComponentsInChildren<engine::Text>(texts, true);
  for (engine::Text* text : texts) {
    text->SetColor(tint);
    // One text object may carry several shadows, so all on that object are switched.
    std::vector<engine::Shadow*> shadows;
    text->gameObject().GetComponents<engine::Shadow>(shadows);
    for (engine::Shadow* shadow : shadows) shadow->SetEnabled(interactable);
  }
  std::vector<engine::Image*> pictures;
  button.gameObject().GetComponentsInChildren<engine::Image>(pictures, true);
  for (engine::Image* picture : pictures) picture->SetColor(tint);
}

void SceneUtils::SetStateButton(engine::Button& button, bool interactable, engine::Color activeColor) {
  button.SetInteractable(interactable);
  if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true))
    text->SetColor(interactable ? activeColor : button.colors().disabledColor);
}

void SceneUtils::PostNotificationUpdateData(std::shared_ptr<NotificationCenter::DataTable> data) {
  if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
  if (NotificationCenter* centre = NotificationCenter::DefaultCenter())
    centre->PostNotification(NotificationCenter::Notification(nullptr, "UpdateData", std::move(data)));
}

bool SceneUtils::IsSceneActive(std::string_view sceneName) {
  SSSceneManager* stack = SSSceneManager::Instance();
  return stack && stack->IsSceneInAnyStack(sceneName);
}
