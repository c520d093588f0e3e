// The guided sequences' screens: "DialogPopupScene", "TutorialPointScene",
// "BlockPanelScene", the battle screen's four highlight overlays, and the
// hints of the world map, the hero selection, the hero room and the tournament.
#pragma once

namespace engine {
class Engine;
}

namespace Tutorial {

void Install(engine::Engine& engine);
void Uninstall();

}  // namespace Tutorial
