// The battle camera from touch input: one finger drags the view, two pinch it,
// a short press is a tap. A tap goes to the HUD first (OnTap), then to what
// lies under the finger (under the tutorial's pointer while the tutorial is
// not done): a build point, a unit, a tappable map object. The
// view never leaves the map bounds; when the bounds are narrower than the
// view on an axis, the camera centres on that axis. Ticked by the battle loop.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/foundation/events/Delegate.h"
#include "game/foundation/events/UpdateManager.h"

namespace engine {
class Camera;
class Collider2D;
}  // namespace engine

namespace Gameplay {

class CameraController : public engine::ComponentT<CameraController>, public ModuleUpdateManager::IUpdatable {
 public:
  enum class CAMERA_STATE { FREE = 0, MOVE = 1, ZOOM = 2, LOCK = 3, NONE = 4 };

  static inline CameraController* Instance = nullptr;

  engine::Handle<engine::Camera> myCamera;
  float maxOrtho = 5.76f;
  float minOrtho = 4;
  CAMERA_STATE cameraState = CAMERA_STATE::NONE;
  MulticastDelegate<> OnCameraMove;
  MulticastDelegate<> OnCameraZoom;
  MulticastDelegate<engine::Vec3> OnTap;  // screen pixels, z 0

  float ratio = 1;
  float screenRatio = 16.0f / 9.0f;
  float topBound = 6, bottomBound = -6, leftBound = -11, rightBound = 11;
  float topLimit = 0, bottomLimit = 0, leftLimit = 0, rightLimit = 0;
  float orthoZoomSpeed = 0.01f;
  float maxDeltaDistance = 10;
  float sqrMaxDeltaDistance = 100;
  float maxTimeForTap = 1;
  bool isTap = false;
  engine::Vec3 previousMousePos;
  engine::Vec3 mouseDownPos;
  bool onUI = false;
  bool canNotZoom = false;
  bool onUITutorial = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void UpdateManually() override;

  // The map's edges (world units); recomputes the limits and clamps the camera.
  void SetBounds(float left, float right, float top, float bottom);
  void CheckSelectUnit(engine::Vec3 screenPoint);
  void SelectPointTutorial(engine::Vec3 point);
  void EventOnTap(engine::Vec3 point) { OnTap.Invoke(point); }
  void SetPosition(engine::Vec3 point);
  void SetToDefaultPosition();
  void SetOnTutorialUI(bool isTutorial) { onUITutorial = isTutorial; }
  void SetCanZoomCamera(bool isZoom) { canNotZoom = !isZoom; }
  // left, right, top, bottom limits the camera would have at that half-height.
  std::vector<float> GetBound(float orthoSize) const;
  float CameraOrthographicSizeCalculator(float currentSize) const { return ratio * currentSize; }
  void CheckForTap() { isTap = false; }
  // Stops the position tweens where they are and shakes the view, fading out
  // on an in-elastic curve. typeEase is not used.
  void Shake(float duration, engine::Vec3 strength, int vibrato, float randomness, int typeEase = 0);

 private:
  void UpdateLimits(float size);
  void ClampPosition();
  void StepFree();
  void StepMove();
  void StepZoom();
  engine::Vec3 ToWorld(engine::Vec2 screen) const;
  float OrthoSize() const;

  std::vector<engine::Collider2D*> hits_;
  float pressTime_ = 0;
};

}  // namespace Gameplay
