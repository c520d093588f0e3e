// Builders for the screens and popups made in code: a centred label and a
// coloured button, so every screen lays them out the same way.
#pragma once

#include <string>

#include "engine/core/Vector.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace UiBuild {

// What a tap on the button does besides its listeners: the plain click of
// BaseButtonUI, or leaving the screen as the back key does.
enum class ButtonRole { Click, Exit };

engine::Text& AddText(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 position,
                      engine::Vec2 size, int fontSize = 28);

// A label is added only when `label` is not empty or `labelOut` asks for one.
engine::Button& AddButton(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 position,
                          engine::Vec2 size, ButtonRole role, const std::string& label = {},
                          engine::Text** labelOut = nullptr, int fontSize = 28);

}  // namespace UiBuild
