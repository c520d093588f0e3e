// The labelled close button the side screens share: a tap leaves the screen
// through the shell's exit button, as the back key does. Screens whose panel
// reaches the top-right corner put a smaller one inside the panel's header.
#pragma once

#include "engine/core/Vector.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

engine::GameObject& AddCloseButton(engine::Engine& e, engine::GameObject& parent, engine::Vec2 position,
                                   engine::Vec2 size = {200, 80});
