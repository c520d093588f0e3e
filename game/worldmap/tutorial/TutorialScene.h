// The lesson's two pointing devices.
//
// "TutorialPointScene" (TutorialScene): a popup walking a list of steps; each
// puts an arrow and a text over a target, and a tap near the arrow performs
// the target's action for the player and moves on. While it is open the
// battle camera takes the arrow, not the finger, as the touch point.
//
// TutorialOverlay: a blocker already placed in a screen, shown with a text
// and an arrow; its one hot spot is its button, which turns it off and runs
// the callback its opener handed over.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace Tutorial {

// An unknown value acts as WORLD_BUTTON (type) or DOWN (direction).
enum class POINT_TYPE { BUTTON = 0, POSITION = 1, WORLD_BUTTON = 2, RAY_CAST = 3 };
enum class DIRECTION { DOWN = 0, LEFT = 1, RIGHT = 2, DOWN_LEFT = 3, DOWN_RIGHT = 4 };
POINT_TYPE PointType(int value);
DIRECTION Direction(int value);

// One step. `position` is a map point (world units) for POSITION and
// WORLD_BUTTON, a screen point (UI reference units) for BUTTON and RAY_CAST.
struct TutorialComponent {
  POINT_TYPE myType = POINT_TYPE::WORLD_BUTTON;
  DIRECTION direction = DIRECTION::DOWN;
  engine::Vec3 position;
  engine::Handle<engine::GraphicRaycaster> gr;
  std::string description;
  bool useLocalCanvas = false;
};

struct TutorialData {
  bool dontStopTime = false;
  std::vector<TutorialComponent> data;
};

// Where an arrow of that direction sits relative to its target, and its angle.
engine::Vec2 ArrowOffset(DIRECTION d);
float ArrowAngle(DIRECTION d);
inline constexpr engine::Vec2 kArrowSize{110, 32};

class TutorialScene : public engine::ComponentT<TutorialScene, SSController>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public Gameplay::ITutorialPointer {
 public:
  static constexpr const char* kName = "TutorialPointScene";
  static constexpr float kTapRadius = 50;  // UI reference units
  static constexpr float kGuideHigh = 200, kGuideLow = -160;  // the text's box, from the screen's centre
  static inline TutorialScene* Instance = nullptr;
  static inline engine::Handle<engine::GraphicRaycaster> mainGraphicRaycaster;
  static const char* const kArrow;  // pictures of the arrow and of the ring on a map spot
  static const char* const kRing;

  engine::Handle<engine::GameObject> pointer;
  engine::Handle<engine::Image> arrow;
  engine::Handle<engine::Image> btnImage;
  engine::Handle<engine::Text> guideText;

  TutorialData myData;
  int count = -1;
  engine::Vec3 cameraPosition;
  engine::Vec2 pointerScreen;  // the arrow's target in screen pixels
  bool acted = false;          // the last step was done; later taps are ignored

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Data of another type: an empty list, closed by the first tap.
  void OnSet(const std::any& data) override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnClickBtn();
  void CreateGraphicRaycast(engine::GraphicRaycaster* gr);
  bool PointerScreenPosition(engine::Vec3& out) const override;

  static void RegisterScene(engine::Engine& engine);

 private:
  void ShowNextStep();
  float UiScale() const;
};

class TutorialOverlay : public engine::ComponentT<TutorialOverlay> {
 public:
  static constexpr int kOverlaySortingOrder = 15;
  static constexpr float kBoxAbove = 170, kBoxWidth = 460, kBoxHeight = 64;  // the text's box, above the control
  engine::Handle<engine::Text> guideText;
  engine::Handle<engine::GameObject> guideBox;
  engine::Handle<engine::GameObject> arrow;
  DIRECTION direction = DIRECTION::DOWN;
  std::function<void()> callback;
  // The control it rings (a button or a toggle): the overlay sits over it,
  // follows it while it moves, and passes its tap on.
  engine::Handle<engine::Button> target;
  engine::Handle<engine::Toggle> targetToggle;
  // A screen's hint sits over that screen's canvases; without one, at the battle's order.
  engine::Handle<engine::GameObject> screen;

  void TurnOn(const std::string& message, DIRECTION direction, std::function<void()> callback);
  // An overlay already off ignores it, so a held callback runs once per TurnOn.
  void TurnOff();
  void OnClickSpot();
  void LateUpdate() override;

  // Gives `object` (a control's highlight, placed over it) the blocker, text,
  // arrow and the button that turns it off; leaves it inactive.
  static TutorialOverlay& Build(engine::Engine& e, engine::GameObject& object);

 private:
  engine::GameObject* Ringed() const;
  void Place();
  engine::Vec2 placedAt_{-1e9f, -1e9f};
};

}  // namespace Tutorial
