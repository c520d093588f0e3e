#include "game/battle/ui/PopupWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace Gameplay::PopupWidgets {

engine::GameObject& Panel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                          engine::Vec2 size, engine::Color color) {
  engine::GameObject& object = engine::CreateUiObject(e, name, &parent, size);
  object.GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
  object.AddComponent<engine::Image>().SetColor(color);
  return object;
}

engine::Text& Label(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, int fontSize) {
  engine::GameObject& object = engine::CreateUiObject(e, name, &parent, size);
  object.GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
  auto& label = object.AddComponent<engine::Text>();
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  label.SetText(text);
  return label;
}

engine::Button& TextButton(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                           engine::Vec2 size, const std::string& caption, engine::Color color,
                           std::function<void()> onClick) {
  engine::GameObject& object = Panel(e, name, parent, at, size, color);
  Label(e, "Caption", object, {0, 0}, size, caption, 26);
  auto& button = object.AddComponent<engine::Button>();
  button.onClick().AddListener(std::move(onClick));
  return button;
}

}  // namespace Gameplay::PopupWidgets
