// The world map's settings panel "WorldMapSettingScene": a settings button of
// every kind, the three graphics qualities, and one result code for the
// world map when it closes. Screens opened from it set the code through the
// static CallbackType without holding the panel; the first code set after
// opening wins.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/foundation/shell/SSController.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class WorldMapSettingScene final : public engine::ComponentT<WorldMapSettingScene, SSController> {
 public:
  static constexpr const char* kName = "WorldMapSettingScene";
  static constexpr float kQualityDelay = 0.5f;

  engine::Handle<engine::GameObject> giftCodeButton;
  engine::Handle<engine::GameObject> achievementButton;
  engine::Handle<engine::GameObject> restoreButton;
  // The testers' maintenance popup; test builds only.
  engine::Handle<engine::GameObject> maintenanceButton;
  engine::Handle<engine::Button> lowQuality;
  engine::Handle<engine::Button> mediumQuality;
  engine::Handle<engine::Button> highQuality;
  bool isAuthenticate = false;
  std::string tokenId;
  std::function<void(Gameplay::PopupCallbackType)> Callback;

  static Gameplay::PopupCallbackType CallbackType() { return callbackType; }
  // Kept only while the code is still None.
  static void SetCallbackType(Gameplay::PopupCallbackType type) {
    if (callbackType == Gameplay::PopupCallbackType::None) callbackType = type;
  }

  void OnSet(const std::any& value) override;
  void OnShow() override { Refresh(); }
  void OnDisable() override;
  void OnQualitySettingsChanged(int level);
  void Refresh();

  static void RegisterScene(engine::Engine& engine);

 private:
  void ApplyQuality();
  void OnDestroy() override;

  static inline Gameplay::PopupCallbackType callbackType = Gameplay::PopupCallbackType::None;
};
