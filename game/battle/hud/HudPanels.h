// The HUD pieces the HUD controller fills: the unit panel's icon, tag and
// stat rows (inside the panel the scene made), the challenge button's tap and
// the speed-up button's picture. The battle screen binds the speed tap itself.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Gameplay {

class UIManager;

// Call once the HUD has its unitInfo and challengeGo objects.
void BuildHudPanels(engine::Engine& engine, engine::GameObject& hud, UIManager& ui);

}  // namespace Gameplay
