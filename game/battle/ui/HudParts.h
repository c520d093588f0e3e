// Small builders for the battle panels made in code at the reference
// 1280 x 720: objects placed by their centre, labels and labelled buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Vector.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace Gameplay::HudParts {

// Anchored to the parent's bottom-left corner: `at` is in the parent's pixels.
engine::GameObject& Place(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                          engine::Vec2 size);
// Anchored to the parent's centre.
engine::GameObject& Part(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                         engine::Vec2 size);
engine::Text& Label(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                    engine::Vec2 size, int fontSize = 24);
// A picture button (centred in its parent) with a label and a click action.
engine::Button& LabelButton(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                            engine::Vec2 size, const std::string& label, std::function<void()> onClick);

}  // namespace Gameplay::HudParts
