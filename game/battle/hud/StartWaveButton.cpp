/*
 * Places each gate's button, runs its countdown and turns taps into static delegate calls that
 * other code can listen to. Init has to come before ShowButton, since it stores the id ShowButton
 * searches by. ShowButton then activates the button, which resets Gates and registers it for
 * updates, and Show starts the ring. SortAllBtn belongs after a wave's ShowButton calls, because
 * it merges only buttons that are active. A confirmation goes through one shared delegate, so a
 * second tap on one button hides all that have woken.
 */
#include "game/battle/hud/StartWaveButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"

namespace Map {

namespace {

engine::Vec2 ScreenSize(engine::Engine& e) {
  return {static_cast<float>(e.app().screenWidth), static_cast<float>(e.app().screenHeight)};
}

// Null when there is no controller or its camera handle is empty; callers test for it and skip
// their camera work.
engine::Camera* BattleCamera() {
  auto* camera = Gameplay::CameraController::Instance;
  return camera ? camera->myCamera.Get() : nullptr;
}

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0.3f, 0.3f, 1};

}  // namespace

void StartWaveButton::Awake() {
  WhenStartButtonConfirmed.Add(this, &StartWaveButton::OnStartButtonConfirmed);
}

void StartWaveButton::Start() {
  // Pictured here, once the builder has wired the parts: a bare image draws a white box.
  if (myImage) myImage->SetSpritePath("UI/Battle/wave_button");
  if (nextWaveTimer) nextWaveTimer->SetSpritePath("UI/Battle/wave_timer");
  if (pointer) pointer->SetSpritePath("UI/Battle/wave_arrow");
  // A Show that ran before Start has set shown_, and the button then stays up.
  if (!shown_) gameObject().SetActive(false);
}

void StartWaveButton::OnDestroy() {
  // The static delegate outlives the button, so a binding left behind would call into a destroyed
  // object.
  WhenStartButtonConfirmed.Remove(this, &StartWaveButton::OnStartButtonConfirmed);
}

void StartWaveButton::OnEnable() {
  // Gates merged in by SortAllBtn last until the next enabling, when the button goes back to its
  // own gate alone.
  Gates = {id};
  ModuleUpdateManager::UpdateManager::Instance().Register(this);
}

void StartWaveButton::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

engine::Vec2 StartWaveButton::ScreenPosition() const {
  auto* rect = GetComponent<engine::RectTransform>();
  return rect ? rect->worldCenter() : engine::Vec2{};
}

void StartWaveButton::Init(float x, float y, float z, int gate) {
  target = {x, y, z};
  id = gate;
  Gates = {gate};
  const engine::Vec2 screen = ScreenSize(engine());
  // At 1920 x 1080 both factors are 1.5, so the right edge anchor 1220, 360 becomes 1830, 540 and
  // RANGE_RIGHT becomes 252 to 909.75.
  const float sx = screen.x / 1280, sy = screen.y / 720;
  auto* camera = Gameplay::CameraController::Instance;
  const float top = camera ? camera->topBound : 0, bottom = camera ? camera->bottomBound : 0;
  engine::Vec2 anchor;
  auto scaled = [](std::pair<float, float> r, float s) { return std::pair<float, float>{r.first * s, r.second * s}; };
  // A gate between the camera bounds takes a side edge, x of exactly 0 counting as left. Without a
  // controller both bounds are 0, the test fails for any y, and the gate goes to the top or
  // bottom.
  if (bottom < y && y < top) {
    myLocation = x > 0 ? LOCATION::RIGHT : LOCATION::LEFT;
    anchor = x > 0 ? engine::Vec2{1220 * sx, 360 * sy} : engine::Vec2{60 * sx, 360 * sy};
    rangePos = scaled(x > 0 ? RANGE_RIGHT : RANGE_LEFT, sy);
  } else {
    myLocation = y > 0 ? LOCATION::TOP : LOCATION::BOTTOM;
    anchor = y > 0 ? engine::Vec2{640 * sx, 660 * sy} : engine::Vec2{640 * sx, 60 * sy};
    rangePos = scaled(y > 0 ? RANGE_TOP : RANGE_BOTTOM, sx);
  }
  // Slide along the edge toward the gate, once, from the camera placement now.
  if (engine::Camera* cam = BattleCamera()) {
    const engine::Vec3 g = cam->WorldToScreenPoint(target);
    if (myLocation == LOCATION::LEFT || myLocation == LOCATION::RIGHT)
      anchor.y = std::clamp(g.y, rangePos.first, rangePos.second);
    else
      anchor.x = std::clamp(g.x, rangePos.first, rangePos.second);
  }
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetScreenPosition(anchor);
  // Turns the arrow at once, even for a hidden button that gets no updates. It reads the position
  // set just above, so it has to come last.
  UpdateManually();
}

void StartWaveButton::Show(float duration) {
  shown_ = true;
  // Zero or less means no ring: UpdateManually returns before filling it, and the button stays
  // until it is tapped or hidden.
  countdown = duration > 0 ? duration : 0;
  ringFill = 0;
  if (nextWaveTimer) nextWaveTimer->SetFillAmount(0);
  // A confirmation and HideAllBtn both leave the selected tint in place, so it is cleared here for
  // the next wave.
  SetTint(false);
  SetIconWave(id);
}

void StartWaveButton::SetIconWave(int gate) {
  // Fixed paths: a button shown between waves builds no text.
  static constexpr const char* kIcons[] = {"UI/Battle/wave_icon_0", "UI/Battle/wave_icon_1", "UI/Battle/wave_icon_2"};
  const int kind = Gameplay::GameData::Instance().GetIconTypeEnemy(gate);
  EnemyIcon = static_cast<EnemyIconType>(kind);
  if (myIcon && kind >= 0 && kind < 3) myIcon->SetSpritePath(kIcons[kind]);
}

void StartWaveButton::SetTint(bool selected) {
  if (myImage) myImage->SetColor(selected ? kRed : kWhite);
  if (myIcon) myIcon->SetColor(selected ? kRed : kWhite);
}

void StartWaveButton::UpdateManually() {
  if (engine::Camera* cam = BattleCamera()) {
    const engine::Vec2 s = ScreenPosition();
    const engine::Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
    // Degrees counterclockwise from the positive x axis: a target straight above the button gives
    // 90, one straight to its left 180.
    arrowAngle = std::atan2(target.y - w.y, target.x - w.x) * 57.29578f;
    if (pointer) pointer->transform().SetLocalRotation(arrowAngle);
  }
  // Also keeps the division below from a zero countdown.
  if (countdown <= 0 || !gameObject().activeInHierarchy()) return;
  // With a countdown of 10 seconds, a frame of 0.05 adds 0.005, so the ring fills after about 200
  // frames. Running out only hides the button; it does not raise WhenStartButtonConfirmed.
  ringFill += engine().time().deltaTime() / countdown;
  if (nextWaveTimer) nextWaveTimer->SetFillAmount(std::min(ringFill, 1.0f));
  if (ringFill >= 1) Hide();
}

void StartWaveButton::OnPressed() {
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::CLICK);
  // isSelected is set in Open alone, so a tap whose TryOpenUI does not lead there leaves the next
  // tap a first one.
  if (isSelected) {
    WhenStartButtonConfirmed.Invoke(this);
    return;
  }
  if (auto* hud = Gameplay::UIManager::Instance) hud->TryOpenUI(this);
}

void StartWaveButton::Open() {
  if (auto* hud = Gameplay::UIManager::Instance) EventManager::OnDeselectUnit(hud->currentUnit);
  isSelected = true;
  SetTint(true);
  WhenStartButtonPressed.Invoke(this);
}

void StartWaveButton::Close() {
  SetTint(false);
  const bool wasSelected = isSelected;
  // Cleared before the event, so a listener that calls Close again does not raise it a second
  // time.
  isSelected = false;
  if (wasSelected) WhenStartButtonUnconfirmed.Invoke(this);
}

void StartWaveButton::Hide() {
  Close();
  countdown = 0;
  gameObject().SetActive(false);
}

// Skips Close on purpose of the event order: a confirmed button must not also raise
// WhenStartButtonUnconfirmed. The camera is set free by each listening button, which is harmless
// to repeat.
void StartWaveButton::OnStartButtonConfirmed(StartWaveButton*) {
  isSelected = false;
  countdown = 0;
  gameObject().SetActive(false);
  if (auto* camera = Gameplay::CameraController::Instance) camera->cameraState = Gameplay::CameraController::CAMERA_STATE::FREE;
}

}  // namespace Map

namespace Gameplay {

void StartButtonManager::RegisterButton(float x, float y, float z, int id) {
  // A gate outside the list or with an empty slot is ignored.
  if (id < 0 || id >= static_cast<int>(btnInUsed.size()) || !btnInUsed[static_cast<size_t>(id)]) return;
  btnInUsed[static_cast<size_t>(id)]->Init(x, y, z, id);
}

void StartButtonManager::ShowButton(int id, float duration) {
  for (Map::StartWaveButton* button : btnInUsed) {
    if (!button || button->id != id) continue;
    button->gameObject().SetActive(true);
    button->Show(duration);
    return;
  }
}

void StartButtonManager::SortAllBtn() {
  for (size_t i = 0; i < btnInUsed.size(); ++i) {
    for (size_t j = i + 1; j < btnInUsed.size(); ++j) {
      Map::StartWaveButton* a = btnInUsed[i];
      Map::StartWaveButton* b = btnInUsed[j];
      if (!a || !b || !a->gameObject().activeSelf() || !b->gameObject().activeSelf()) continue;
      const float dx = a->target.x - b->target.x, dy = a->target.y - b->target.y, dz = a->target.z - b->target.z;
      // Compares squared distance, so no root is needed: offsets of 0.6 and 0.6 give 0.72 and
      // merge, while a distance of exactly 1 stays apart.
      if (dx * dx + dy * dy + dz * dz >= 1.0f) continue;
      // The higher icon kind survives, Boss over Fly over Normal; on a tie the later button does.
      // The hidden one fails the activeSelf test from then on, so its gates are not added twice.
      Map::StartWaveButton* keeper = a->EnemyIcon > b->EnemyIcon ? a : b;
      Map::StartWaveButton* other = keeper == a ? b : a;
      keeper->Gates.insert(keeper->Gates.end(), other->Gates.begin(), other->Gates.end());
      other->Hide();
    }
  }
}

// Unlike Hide, raises no WhenStartButtonUnconfirmed, even for a selected button.
void StartButtonManager::HideAllBtn() {
  for (Map::StartWaveButton* button : btnInUsed) {
    if (!button) continue;
    button->isSelected = false;
    button->countdown = 0;
    button->gameObject().SetActive(false);
  }
}

Map::StartWaveButton* StartButtonManager::FirstShown() const {
  for (Map::StartWaveButton* button : btnInUsed)
    if (button && button->gameObject().activeSelf()) return button;
  return nullptr;
}

int StartButtonManager::ActiveCount() const {
  int n = 0;
  for (Map::StartWaveButton* button : btnInUsed) n += button && button->gameObject().activeSelf() ? 1 : 0;
  return n;
}

}  // namespace Gameplay
