/*
 * Runs the battle camera as a small state machine, stepped once per UpdateManually while the
 * component is enabled. FREE watches a press and decides between a tap and a drag, MOVE pans, ZOOM
 * follows two fingers, and both of these fall back to FREE when their touches end. LOCK and NONE
 * ignore input, and as the state starts at NONE, it has to be set to FREE before the camera
 * reacts. Changes of zoom or map edges go through UpdateLimits before ClampPosition, because the
 * clamp uses the stored limits.
 */
#include "game/battle/hud/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/map/TowerPointController.h"
#include "game/config/names/GameConstants.h"

namespace Gameplay {

namespace {
float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

void CameraController::Awake() {
  Instance = this;
  const auto& app = engine().app();
  screenRatio = static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight);
  // This is 1 on a 16:9 screen. On 1024 x 768 it is about 1.33, so maxOrtho 5.76 becomes 7.68 and
  // the half-width stays 7.68 * 4 / 3 = 10.24, the same as on 16:9. The sizes are scaled in place,
  // so running this twice would scale them twice.
  ratio = static_cast<float>(app.screenHeight) / static_cast<float>(app.screenWidth) / 9 * 16;
  maxOrtho *= ratio;
  minOrtho *= ratio;
  maxDeltaDistance *= ratio;
  sqrMaxDeltaDistance = maxDeltaDistance * maxDeltaDistance;
  if (!myCamera) myCamera = GetComponent<engine::Camera>();
  if (myCamera) myCamera->SetOrthographicSize(maxOrtho);
  UpdateLimits(maxOrtho);
  onUITutorial = onUI = canNotZoom = false;
}

void CameraController::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }
void CameraController::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void CameraController::OnDestroy() {
  OnCameraMove = {};
  OnCameraZoom = {};
  OnTap = {};
  // A newer camera may already have taken Instance, so it is cleared only while it still points
  // here.
  if (Instance == this) Instance = nullptr;
}

float CameraController::OrthoSize() const { return myCamera ? myCamera->orthographicSize() : maxOrtho; }

void CameraController::SetBounds(float left, float right, float top, float bottom) {
  leftBound = left;
  rightBound = right;
  topBound = top;
  bottomBound = bottom;
  UpdateLimits(OrthoSize());
  ClampPosition();
}

// The limits hold for the camera's centre, so each edge is pulled in by half the view; size is the
// half-height. With the default bounds, size 5.76 and 16:9, x may run from -0.76 to 0.76 and y
// from -0.24 to 0.24.
void CameraController::UpdateLimits(float size) {
  topLimit = topBound - size;
  bottomLimit = bottomBound + size;
  leftLimit = leftBound + size * screenRatio;
  rightLimit = rightBound - size * screenRatio;
}

std::vector<float> CameraController::GetBound(float orthoSize) const {
  return {leftBound + screenRatio * orthoSize, rightBound - screenRatio * orthoSize, topBound - orthoSize,
          bottomBound + orthoSize};
}

void CameraController::ClampPosition() {
  engine::Vec3 p = transform().position();
  // Bounds narrower than the view on an axis leave no range: centre on it.
  p.x = leftLimit <= rightLimit ? std::clamp(p.x, leftLimit, rightLimit) : (leftBound + rightBound) / 2;
  // std::clamp needs its low end not above its high end. At size 7.68 with edges at 6 and -6 the
  // limits cross (1.68 and -1.68), so y becomes 0.
  p.y = bottomLimit <= topLimit ? std::clamp(p.y, bottomLimit, topLimit) : (bottomBound + topBound) / 2;
  p.z = -10;
  transform().SetPosition(p);
}

// Takes the point as given, z included, without clamping; the next pan or zoom step brings the
// camera back inside the limits.
void CameraController::SetPosition(engine::Vec3 point) { transform().SetPosition(point); }

void CameraController::SetToDefaultPosition() {
  transform().SetPosition({0, 0, -10});
  if (myCamera) myCamera->SetOrthographicSize(maxOrtho);
  UpdateLimits(maxOrtho);
  if (UIManager::Instance) UIManager::Instance->CloseCurrentUI(false);
}

engine::Vec3 CameraController::ToWorld(engine::Vec2 screen) const {
  return myCamera ? myCamera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{screen.x, screen.y, 0};
}

// The current state is stepped first and the pinch test looks at the state it leaves, so a second
// finger starts ZOOM on this tick and the first size change comes on the next.
void CameraController::UpdateManually() {
  if (onUITutorial) return;
  switch (cameraState) {
    case CAMERA_STATE::ZOOM: StepZoom(); break;
    case CAMERA_STATE::MOVE: StepMove(); break;
    case CAMERA_STATE::FREE: StepFree(); break;
    default: return;
  }
  auto& input = engine().Service<engine::InputSystem>();
  if (input.touchCount() == 2 && !canNotZoom &&
      (cameraState == CAMERA_STATE::FREE || cameraState == CAMERA_STATE::MOVE)) {
    cameraState = CAMERA_STATE::ZOOM;
    OnCameraZoom.Invoke();
  }
}

void CameraController::StepZoom() {
  auto& input = engine().Service<engine::InputSystem>();
  if (input.touchCount() != 2 || canNotZoom) {
    cameraState = CAMERA_STATE::FREE;
    return;
  }
  const engine::Touch& t0 = input.GetTouch(0);
  const engine::Touch& t1 = input.GetTouch(1);
  const float previous = Length((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition));
  const float current = Length(t0.position - t1.position);
  // Fingers moving apart make the difference negative and the view smaller: from 200 to 250 pixels
  // apart, -50 * 0.01 takes 5.76 to 5.26.
  const float size = std::clamp(OrthoSize() + (previous - current) * orthoZoomSpeed, minOrtho, maxOrtho);
  if (myCamera) myCamera->SetOrthographicSize(size);
  UpdateLimits(size);
  ClampPosition();
}

void CameraController::StepMove() {
  auto& input = engine().Service<engine::InputSystem>();
  // canNotZoom ends a drag too, not just a pinch.
  if (!input.GetMouseButton(0) || canNotZoom) {
    cameraState = CAMERA_STATE::FREE;
    return;
  }
  const engine::Vec3 w = ToWorld(input.mousePosition());
  const engine::Vec3 delta{w.x - previousMousePos.x, w.y - previousMousePos.y, 0};
  transform().SetPosition(transform().position() - delta);
  // Moving the camera changes which world point lies under the finger, so it is read again;
  // keeping the old point would count this shift a second time on the next tick.
  previousMousePos = ToWorld(input.mousePosition());
  ClampPosition();
}

void CameraController::StepFree() {
  auto& input = engine().Service<engine::InputSystem>();
  const engine::Vec2 mouse = input.mousePosition();
  if (isTap) {
    pressTime_ += engine().time().deltaTime();
    // A press held this long no longer counts as a tap, but it can still turn into a drag.
    if (pressTime_ >= maxTimeForTap) CheckForTap();
  }
  if (input.GetMouseButtonDown(0)) {
    auto* events = engine().FindService<engine::EventSystem>();
    // Decided once at the press and kept until the next one, so a press that began on the UI
    // neither taps nor drags the map, even if the finger slides off it.
    onUI = events && events->IsOverUi(mouse);
    previousMousePos = mouseDownPos = {mouse.x, mouse.y, 0};
    isTap = true;
    pressTime_ = 0;
    return;
  }
  if (!input.GetMouseButton(0) || onUI) {
    if (input.GetMouseButtonUp(0) && !onUI && isTap) {
      const engine::Vec3 point{mouse.x, mouse.y, 0};
      // Listeners run before the selection, so a HUD lock they set is already seen by
      // CheckSelectUnit.
      OnTap.Invoke(point);
      CheckSelectUnit(point);
    }
    return;
  }
  const engine::Vec2 d{mouse.x - previousMousePos.x, mouse.y - previousMousePos.y};
  const engine::Vec2 fromDown{mouse.x - mouseDownPos.x, mouse.y - mouseDownPos.y};
  // A drag starts on one fast step or on enough total travel. With maxDeltaDistance 10, a step of
  // 11 pixels starts it at once, while steps of 6 in one direction start it on the ninth, at 54
  // pixels from the press. Until then small finger jitter still counts as a tap.
  if (d.x * d.x + d.y * d.y <= sqrMaxDeltaDistance && Length(fromDown) < 5 * maxDeltaDistance) {
    previousMousePos = {mouse.x, mouse.y, 0};
    return;
  }
  cameraState = CAMERA_STATE::MOVE;
  isTap = false;
  OnCameraMove.Invoke();
  // previousMousePos holds screen pixels in FREE but world units in MOVE, so it is converted at
  // the switch; otherwise the first pan step would jump.
  previousMousePos = ToWorld(mouse);
}

void CameraController::SelectPointTutorial(engine::Vec3 point) {
  OnTap.Invoke(point);
  CheckSelectUnit(point);
}

void CameraController::Shake(float duration, engine::Vec3 strength, int vibrato, float randomness, int) {
  auto& tweens = engine().Service<engine::TweenManager>();
  tweens.Kill(&gameObject());
  tweens.ShakePosition(gameObject(), duration, strength, vibrato, randomness, true).SetEase(engine::Ease::InElastic);
}

void CameraController::CheckSelectUnit(engine::Vec3 screenPoint) {
  // Until the tutorial is done its pointer, not the finger, says where the tap lands.
  const IBattleProfile* profile = BattleProfile::profile;
  // With no profile registered the tutorial counts as not done, so the pointer is still asked for.
  engine::Vec3 pointer;
  if (BattleHooks::tutorial && !(profile && profile->IsCompleteTutorial()) &&
      BattleHooks::tutorial->PointerScreenPosition(pointer))
    screenPoint = pointer;
  const engine::Vec3 w = ToWorld({screenPoint.x, screenPoint.y});
  hits_.clear();
  engine().Service<engine::PhysicsWorld>().OverlapPointAll({w.x, w.y}, hits_);
  UIManager* hud = UIManager::Instance;
  const bool locked = hud && hud->isLock;
  IBattleUnits* units = BattleHooks::units;
  // Colliders are tried in the order of the query, and the first one that handles the tap ends the
  // search. A build point or unit hit while the HUD is locked also ends it, so the tap does not
  // fall through to something beneath.
  for (engine::Collider2D* hit : hits_) {
    if (!hit) continue;
    engine::GameObject& object = hit->gameObject();
    if (object.CompareTag(TagConstants::TOWER_POINT)) {
      auto* point = object.GetComponent<TowerPointController>();
      if (!point) continue;
      if (!locked) point->OnPressed();
      return;
    }
    if (object.CompareTag(TagConstants::PINEAL_EXPLODE) || object.CompareTag(TagConstants::FROZEN_FLOWER)) {
      if (BattleHooks::mapObjects && BattleHooks::mapObjects->OnTap(object)) return;
      continue;
    }
    // Enemies are recognised by their body layer, the other units by tag.
    const bool unitRule = object.CompareTag(TagConstants::TOWER) || object.layer() == LayerConstants::ENEMY_BODY ||
                          object.CompareTag(TagConstants::SOLDIER) || object.CompareTag(TagConstants::DRAGON) ||
                          object.CompareTag(TagConstants::ALLY);
    if (!unitRule) {
      // Any other creature of the map may answer a tap released over it (the sheep).
      if (BattleHooks::mapObjects && BattleHooks::mapObjects->OnTap(object)) return;
      continue;
    }
    // With no unit source this is null and the hit is skipped, which also makes the use of units
    // below valid.
    BaseUnit* unit = units ? units->UnitOn(object) : nullptr;
    if (!unit) continue;
    // Units and build points wait out the HUD's short lock after a rally or target tap.
    if (!locked) units->SelectUnit(unit);
    return;
  }
}

}  // namespace Gameplay
