// The guided sequences' screens: "DialogPopupScene", "TutorialPointScene",
// "BlockPanelScene", and the battle screen's four highlight overlays.
#pragma once

namespace engine {
class Engine;
}

namespace Tutorial {

void Install(engine::Engine& engine);
void Uninstall();

}  // namespace Tutorial
