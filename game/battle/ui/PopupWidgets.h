// Small builders shared by the battle's popups: panels, labels and buttons
// placed by their centre inside a parent, at the reference 1280 x 720.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Gameplay::PopupWidgets {

engine::GameObject& Panel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                          engine::Vec2 size, engine::Color color);
engine::Text& Label(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, int fontSize = 28);
// A coloured button with a centred caption; `onClick` runs on each click.
engine::Button& TextButton(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                           engine::Vec2 size, const std::string& caption, engine::Color color,
                           std::function<void()> onClick);

}  // namespace Gameplay::PopupWidgets
