/*
 * Creates labels and buttons as child objects of a given parent and returns the new component,
 * with AddButton calling AddText to put its label inside the button.
 */
#include "game/foundation/widgets/UiBuild.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace UiBuild {

engine::Text& AddText(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 position,
                      engine::Vec2 size, int fontSize) {
  engine::GameObject& object = engine::CreateUiObject(e, name, &parent, size);
  object.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
  auto& text = object.AddComponent<engine::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  // Keeps the label out of pointer hits, so a tap on a button's caption reaches the button under
  // it.
  text.SetRaycastTarget(false);
  return text;
}

engine::Button& AddButton(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 position,
                          engine::Vec2 size, ButtonRole role, const std::string& label, engine::Text** labelOut,
                          int fontSize) {
  engine::GameObject& object = engine::CreateUiObject(e, name, &parent, size);
  object.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
  object.AddComponent<engine::Image>().SetColor({0.2f, 0.45f, 0.8f, 1});
  auto& button = object.AddComponent<engine::Button>();
  if (role == ButtonRole::Exit)
    object.AddComponent<UI::ButtonExit>();
  else
    object.AddComponent<BaseButtonUI>();
  // A caller that passes labelOut gets a label even for an empty text, to fill in later.
  if (!label.empty() || labelOut) {
    // Leaves 10 units free in width and height: a 200 by 60 button has a 190 by 50 label.
    engine::Text& text = AddText(e, object, "Label", {0, 0}, {size.x - 10, size.y - 10}, fontSize);
    text.SetText(label);
    if (labelOut) *labelOut = &text;
  }
  return button;
}

}  // namespace UiBuild
