// The pause popup "PausePopupScene": stops battle time while open (and
// restores max(speed before, 1) when it closes), locks the battle camera,
// offers quit, replay and resume and the three graphics-quality choices, and
// on closing hands the player's choice to the end-of-battle handler. Quit and
// replay ask first; either answer closes the popup, so "no" resumes.
#pragma once

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace Gameplay {

class PausePopupScene final : public engine::ComponentT<PausePopupScene, SSController> {
 public:
  static constexpr const char* kName = "PausePopupScene";

  engine::Handle<engine::Button> lowQuality, mediumQuality, highQuality;
  float previousTimeScale = 1;
  PopupCallbackType popupCallbackType = PopupCallbackType::Exit;

  void OnSet(const std::any& data) override;
  void OnEnable() override;
  void OnDisable() override;

  void Refresh();
  void OnQualitySettingsChanged(int value);
  void OnClickQuit();
  void OnClickRestart();
  void OnClickExit();

  static void RegisterScene(engine::Engine& engine);

 private:
  void Ask(const char* key, PopupCallbackType onYes);
};

}  // namespace Gameplay
