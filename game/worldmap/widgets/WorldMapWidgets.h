// Builders of the world map's screens made in code, at the reference 1280 x
// 720 and placed by their centre in the parent: pictures from the art
// manifest, framed panels, picture buttons with a caption, and badges.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BadgeUI;

namespace WorldMapWidgets {

inline const engine::Color kPanel{0.12f, 0.1f, 0.08f, 0.94f};
inline const engine::Color kPlate{0.08f, 0.07f, 0.06f, 0.78f};
inline const engine::Color kGold{0.95f, 0.8f, 0.35f, 1};
inline const engine::Color kGreen{0.22f, 0.55f, 0.25f, 1};
inline const engine::Color kRed{0.7f, 0.22f, 0.2f, 1};

// A picture that takes no taps.
engine::Image& Picture(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size, const std::string& path);
// A plain coloured panel with a thin gold outline.
engine::GameObject& Frame(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                          engine::Vec2 size, engine::Color color = kPanel);
// A label with a dark outline, so it reads over pictures.
engine::Text& Caption(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                      engine::Vec2 size, const std::string& text, int fontSize = 20);
// A plate with a picture and a caption under it; T (a BaseButtonUI) answers the tap.
engine::GameObject& PictureButtonObject(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                        engine::Vec2 at, engine::Vec2 size, const std::string& picture,
                                        const std::string& caption);
template <class T = BaseButtonUI>
T& PictureButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                 engine::Vec2 size, const std::string& picture, const std::string& caption,
                 std::function<void()> onClick = {}) {
  engine::GameObject& object = PictureButtonObject(e, name, parent, at, size, picture, caption);
  T& widget = object.AddComponent<T>();
  if (onClick) object.GetComponent<engine::Button>()->onClick().AddListener(std::move(onClick));
  return widget;
}
// A coloured button with a centred caption; T (a BaseButtonUI) answers the tap.
engine::Button& TextButtonObject(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                                 engine::Vec2 at, engine::Vec2 size, const std::string& caption, engine::Color color,
                                 int fontSize);
template <class T = BaseButtonUI>
engine::Button& TextButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                           engine::Vec2 size, const std::string& caption, engine::Color color,
                           std::function<void()> onClick, int fontSize = 24) {
  engine::Button& button = TextButtonObject(e, name, parent, at, size, caption, color, fontSize);
  button.gameObject().AddComponent<T>();
  if (onClick) button.onClick().AddListener(std::move(onClick));
  return button;
}
// The red dot of a badge kind in the parent's top-right corner (offset by `at`).
BadgeUI& Badge(engine::Engine& e, engine::GameObject& parent, BadgeType type, engine::Vec2 at = {});

}  // namespace WorldMapWidgets
