// Small builders shared by the battle's HUD panels and popups made in code,
// at the reference 1280 x 720: objects placed by their centre (or by the
// parent's bottom-left corner), panels, labels and buttons.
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

// Anchored to the parent's bottom-left corner: `at` is in the parent's pixels.
engine::GameObject& Place(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                          engine::Vec2 size);
// Anchored to the parent's centre.
engine::GameObject& Part(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                         engine::Vec2 size);
// An empty centred label (its text set later).
engine::Text& Label(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                    engine::Vec2 size, int fontSize = 24);
// A blue button with a small centred caption and a click action.
engine::Button& LabelButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                            engine::Vec2 size, const std::string& label, std::function<void()> onClick);

engine::GameObject& Panel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                          engine::Vec2 size, engine::Color color);
engine::Text& Label(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, int fontSize = 28);
// A coloured button with a centred caption; `onClick` runs on each click.
engine::Button& TextButton(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                           engine::Vec2 size, const std::string& caption, engine::Color color,
                           std::function<void()> onClick);

}  // namespace Gameplay::PopupWidgets
