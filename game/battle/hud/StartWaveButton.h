// The start-wave buttons: one per gate on the screen edge nearest its gate,
// slid along the edge toward the gate with an arrow pointing at it, shown for
// the coming wave's gates, with a countdown ring while the battle waits. A
// first tap selects the button and opens the wave preview, a second starts
// the wave. Close gates share one button. Positions are screen pixels at the
// reference 1280 x 720, scaled by the screen.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/battle/hud/UIGameplay.h"
#include "game/foundation/events/Delegate.h"
#include "game/foundation/events/UpdateManager.h"

namespace engine {
class Image;
class Camera;
}  // namespace engine

namespace Map {

enum class EnemyIconType { Normal = 0, Fly = 1, Boss = 2 };

class StartWaveButton : public engine::ComponentT<StartWaveButton>,
                        public Gameplay::UIGameplay,
                        public ModuleUpdateManager::IUpdatable {
 public:
  enum class LOCATION { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };
  using PressButton = MulticastDelegate<StartWaveButton*>;

  static constexpr std::pair<float, float> RANGE_RIGHT{168, 606.5f};
  static constexpr std::pair<float, float> RANGE_LEFT{160, 585};
  static constexpr std::pair<float, float> RANGE_TOP{295, 1099};
  static constexpr std::pair<float, float> RANGE_BOTTOM{342, 792};

  static inline PressButton WhenStartButtonPressed;
  static inline PressButton WhenStartButtonConfirmed;
  static inline PressButton WhenStartButtonUnconfirmed;

  int id = 0;
  std::vector<int> Gates;
  EnemyIconType EnemyIcon = EnemyIconType::Normal;
  LOCATION myLocation = LOCATION::LEFT;
  bool isSelected = false;
  engine::Vec3 target;
  std::pair<float, float> rangePos;
  float countdown = 0;  // seconds of the ring; 0 for none
  float ringFill = 0;   // 0 to 1
  float arrowAngle = 0;

  engine::Handle<engine::Image> pointer;
  engine::Handle<engine::Image> nextWaveTimer;
  engine::Handle<engine::Image> myImage;
  engine::Handle<engine::Image> myIcon;

  engine::Vec3 TargetPosition() const { return target; }
  // The button's screen point (pixels).
  engine::Vec2 ScreenPosition() const;

  void Awake() override;
  // Built shown so that it wakes and listens; hidden until its gate's wave comes.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Places the button for its gate's entry point (world units).
  void Init(float x, float y, float z, int gate);
  void Show(float duration);
  void Hide();
  void OnPressed();

  void Open() override;
  void Close() override;
  Gameplay::UI_STATE GetUIType() const override { return Gameplay::UI_STATE::SOFT; }
  void UpdateManually() override;

 private:
  void OnStartButtonConfirmed(StartWaveButton* button);
  void SetIconWave(int gate);
  void SetTint(bool selected);
  bool shown_ = false;
};

}  // namespace Map

namespace Gameplay {

// Owns the scene's start-wave buttons, index = gate.
class StartButtonManager : public engine::ComponentT<StartButtonManager> {
 public:
  static inline StartButtonManager* Instance = nullptr;
  std::vector<Map::StartWaveButton*> btnInUsed;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void RegisterButton(float x, float y, float z, int id);
  void ShowButton(int id, float duration);
  // Buttons whose gates are closer than 1 world unit become one.
  void SortAllBtn();
  void HideAllBtn();
  // Buttons shown now.
  int ActiveCount() const;
  // The first button shown now, or null.
  Map::StartWaveButton* FirstShown() const;
};

}  // namespace Gameplay
