#include "game/profile/startup/CloseButton.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/BaseWidgets.h"

engine::GameObject& AddCloseButton(engine::Engine& e, engine::GameObject& parent, engine::Vec2 position) {
  engine::GameObject& close = engine::CreateUiObject(e, "ButtonExit", &parent, {200, 80});
  close.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
  close.AddComponent<engine::Image>().SetColor({0.2f, 0.45f, 0.8f, 1});
  close.AddComponent<engine::Button>();
  close.AddComponent<UI::ButtonExit>();
  engine::GameObject& label = engine::CreateUiObject(e, "Label", &close, {190, 70});
  auto& text = label.AddComponent<engine::Text>();
  text.SetFontSize(30);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);
  text.SetText(LocalizeUtils::GetText("mainmenu/close"));
  return close;
}
