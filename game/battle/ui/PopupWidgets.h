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
class Canvas;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Gameplay::PopupWidgets {

// The resolution the HUD and the battle's popups are laid out at.
inline constexpr engine::Vec2 kReference{1280, 720};

// The canvas scales its content with the screen from the reference, keeping
// the whole reference on screen (it grows on the longer side).
void ScaleWithScreen(engine::Canvas& canvas);
// On a canvas laid out at the reference: `at` is a reference point, and the
// object keeps its offset from `anchor` (0..1 of the canvas on each axis), so
// it stays by that corner or edge on any screen shape.
engine::GameObject& Anchored(engine::Engine& e, const std::string& name, engine::GameObject& canvas, engine::Vec2 at,
                             engine::Vec2 size, engine::Vec2 anchor);
// Anchored to the nearest corner, edge middle or centre of the reference:
// the left and right 35 % of the width, the lower and upper 35 % of the height.
engine::GameObject& Hud(engine::Engine& e, const std::string& name, engine::GameObject& canvas, engine::Vec2 at,
                        engine::Vec2 size);
engine::Vec2 NearestAnchor(engine::Vec2 at);
// Screen pixels per reference unit of the canvas the object is on (1 without one).
float ScaleOf(engine::GameObject& object);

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
