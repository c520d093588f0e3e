/*
 * Builds the battle's UI objects in code, each made by engine::CreateUiObject under a given parent
 * and then positioned through its RectTransform. Anchored and Hud work from points on the 1280 x
 * 720 reference, Place from the parent's corner, and Part leaves the anchors as CreateUiObject
 * made them. Panels, labels and buttons are layered on Part, so a change there moves them all. No
 * state is kept here; the returned references point at objects living in the engine.
 */
#include "game/battle/ui/PopupWidgets.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace Gameplay::PopupWidgets {

void ScaleWithScreen(engine::Canvas& canvas) {
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution(kReference);
  canvas.SetScreenMatch(engine::CanvasScreenMatch::Expand);
}

// The offset is the point minus the anchor's own place on the reference: {1200, 680} with anchor
// {1, 1} gives {-80, -40}, so the object stays 80 and 40 units from the top right corner on a
// wider canvas. Both anchors are the same point, so the object keeps its size instead of
// stretching.
engine::GameObject& Anchored(engine::Engine& e, const std::string& name, engine::GameObject& canvas, engine::Vec2 at,
                             engine::Vec2 size, engine::Vec2 anchor) {
  engine::GameObject& object = engine::CreateUiObject(e, name, &canvas, size);
  auto* rect = object.GetComponent<engine::RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition({at.x - anchor.x * kReference.x, at.y - anchor.y * kReference.y});
  return object;
}

// On the reference the limits are 448 and 832 across, 252 and 468 up. So {100, 600} gives {0, 1},
// the top left corner, and {640, 100} gives {0.5, 0}, the middle of the bottom edge.
engine::Vec2 NearestAnchor(engine::Vec2 at) {
  const auto side = [](float v, float whole) { return v < 0.35f * whole ? 0.0f : v > 0.65f * whole ? 1.0f : 0.5f; };
  return {side(at.x, kReference.x), side(at.y, kReference.y)};
}

engine::GameObject& Hud(engine::Engine& e, const std::string& name, engine::GameObject& canvas, engine::Vec2 at,
                        engine::Vec2 size) {
  return Anchored(e, name, canvas, at, size, NearestAnchor(at));
}

float ScaleOf(engine::GameObject& object) {
  auto* canvas = object.GetComponentInParent<engine::Canvas>();
  return canvas ? canvas->scaleFactor() : 1;
}

engine::GameObject& Place(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                          engine::Vec2 size) {
  engine::GameObject& object = engine::CreateUiObject(e, name, &parent, size);
  auto* rect = object.GetComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetAnchoredPosition(at);
  return object;
}

engine::GameObject& Part(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                         engine::Vec2 size) {
  engine::GameObject& object = engine::CreateUiObject(e, name, &parent, size);
  object.GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
  return object;
}

engine::Text& Label(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                    engine::Vec2 size, int fontSize) {
  auto& text = Part(e, name, parent, at, size).AddComponent<engine::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  // Labels take no pointer hits, so a tap on a caption can reach the button's image behind it.
  text.SetRaycastTarget(false);
  return text;
}

engine::Button& LabelButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                            engine::Vec2 size, const std::string& label, std::function<void()> onClick) {
  engine::GameObject& object = Part(e, name, parent, at, size);
  object.AddComponent<engine::Image>().SetColor({0.2f, 0.45f, 0.8f, 1});
  Label(e, std::string("Label"), object, {0, 0}, {size.x - 8, size.y - 8}, 20).SetText(label);
  auto& button = object.AddComponent<engine::Button>();
  // An empty action leaves the button without a listener, and one can be added later through the
  // returned reference.
  if (onClick) button.onClick().AddListener(std::move(onClick));
  return button;
}

engine::GameObject& Panel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                          engine::Vec2 size, engine::Color color) {
  engine::GameObject& object = Part(e, name, parent, at, size);
  object.AddComponent<engine::Image>().SetColor(color);
  return object;
}

engine::Text& Label(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, int fontSize) {
  // The int in sixth place selects the overload that takes a font size, so this does not call
  // itself.
  engine::Text& label = Label(e, std::string(name), parent, at, size, fontSize);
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
