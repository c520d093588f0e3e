/*
 * Assembles UI pieces from the shared popup parts, adding images, outlines, captions and buttons
 * to each. The larger builders reuse Picture and Caption, whose results become children of the
 * plate or button. The object builders attach the engine Button themselves, and the header's
 * templates then add the widget type and the click listener to that same object.
 */
#include "game/worldmap/widgets/WorldMapWidgets.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/widgets/HudWidgets.h"

namespace WorldMapWidgets {

namespace PW = Gameplay::PopupWidgets;

// An empty path leaves the image without a sprite. Raycasts are off so that an icon or badge dot
// lying over a button does not swallow its taps.
engine::Image& Picture(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size, const std::string& path) {
  auto& image = PW::Part(e, name, parent, at, size).AddComponent<engine::Image>();
  if (!path.empty()) image.SetSpritePath(path);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

engine::GameObject& Frame(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                          engine::Vec2 size, engine::Color color) {
  engine::GameObject& frame = PW::Part(e, name, parent, at, size);
  frame.AddComponent<engine::Image>().SetColor(color);
  auto& outline = frame.AddComponent<engine::Outline>();
  outline.SetEffectColor({kGold.r, kGold.g, kGold.b, 0.6f});
  outline.SetEffectDistance({2, -2});
  return frame;
}

engine::Text& Caption(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                      engine::Vec2 size, const std::string& text, int fontSize) {
  engine::Text& label = PW::Label(e, name, parent, at, size, fontSize);
  label.SetText(text);
  label.gameObject().AddComponent<engine::Outline>().SetEffectDistance({2, -2});
  return label;
}

engine::GameObject& PictureButtonObject(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                        engine::Vec2 at, engine::Vec2 size, const std::string& picture,
                                        const std::string& caption) {
  engine::GameObject& plate = PW::Part(e, name, parent, at, size);
  plate.AddComponent<engine::Image>().SetColor(kPlate);
  auto& outline = plate.AddComponent<engine::Outline>();
  outline.SetEffectColor({kGold.r, kGold.g, kGold.b, 0.7f});
  outline.SetEffectDistance({2, -2});
  // The caption takes 22 units off the height and the icon moves up by half of that. For a 100 x
  // 120 plate the side is min(100, 98) - 10 = 88, centred at y = 11, so it spans -33 to 55; the
  // caption, centred at -47, spans -59 to -35. Without a caption the side is 90, centred.
  const float captionHeight = caption.empty() ? 0 : 22;
  const float side = std::min(size.x, size.y - captionHeight) - 10;
  Picture(e, "Icon", plate, {0, captionHeight / 2}, {side, side}, picture);
  if (!caption.empty()) Caption(e, "Caption", plate, {0, -size.y / 2 + 13}, {size.x + 24, 24}, caption, 16);
  // PictureButton fetches this Button without a null check when it adds a listener, so the plate
  // must carry one.
  plate.AddComponent<engine::Button>();
  return plate;
}

engine::Button& TextButtonObject(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                 engine::Vec2 at, engine::Vec2 size, const std::string& caption, engine::Color color,
                                 int fontSize) {
  engine::GameObject& object = PW::Part(e, name, parent, at, size);
  object.AddComponent<engine::Image>().SetColor(color);
  auto& outline = object.AddComponent<engine::Outline>();
  outline.SetEffectColor({0, 0, 0, 0.6f});
  outline.SetEffectDistance({2, -2});
  // The caption's box is the whole button, which keeps the text centred at any size.
  Caption(e, "Caption", object, {0, 0}, size, caption, fontSize);
  return object.AddComponent<engine::Button>();
}

BadgeUI& Badge(engine::Engine& e, engine::GameObject& parent, BadgeType type, engine::Vec2 at) {
  // The parent must have a RectTransform. A 100 x 120 parent with no offset puts the centre at
  // (44, 54), so the 22-unit dot reaches 5 units past both edges of the corner.
  const engine::Vec2 size = parent.GetComponent<engine::RectTransform>()->sizeDelta();
  engine::GameObject& holder = PW::Part(e, "Badge", parent, {size.x / 2 - 6 + at.x, size.y / 2 - 6 + at.y}, {22, 22});
  engine::Image& dot = Picture(e, "Dot", holder, {0, 0}, {22, 22}, "WorldMap/dot");
  dot.SetColor({0.9f, 0.12f, 0.1f, 1});
  auto& badge = holder.AddComponent<BadgeUI>();
  badge.Type = type;
  // The badge component sits on the holder and switches only the dot, so hiding the dot leaves the
  // component's own object active. The dot starts hidden until the badge is updated.
  badge.Go = &dot.gameObject();
  dot.gameObject().SetActive(false);
  return badge;
}

}  // namespace WorldMapWidgets
