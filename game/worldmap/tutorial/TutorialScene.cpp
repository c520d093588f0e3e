/*
 * Walks the player through a lesson by pointing at targets and acting on them when tapped. In the
 * popup, OnSet stores the steps, ShowNextStep turns the current one into an arrow position, and
 * OnPointerUp accepts a release near it, upon which OnClickBtn performs the step's action and
 * advances. The arrow position in pixels, pointerScreen, links these: drawing, tap test, raycast
 * and the battle's pointer query read the same value. Opening may stop time and takes over the
 * camera's touch point; OnDisable gives both back. An overlay instead follows one live control,
 * forwards the tap to it, then runs its callback.
 */
#include "game/worldmap/tutorial/TutorialScene.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"

namespace Tutorial {

namespace {

using Gameplay::CameraController;

CameraController* Camera() { return CameraController::Instance; }

// Moves the pointer to the target and the arrow within it. The arrow is the pointer's child, so
// its offset is relative to the target and does not change with the target's place.
void ArrowAt(engine::GameObject* pointer, engine::Image* arrow, engine::Vec2 reference, DIRECTION d) {
  if (pointer) {
    if (auto* rect = pointer->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(reference);
  }
  if (arrow) {
    if (auto* rect = arrow->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(ArrowOffset(d));
    arrow->gameObject().transform().SetLocalRotation(ArrowAngle(d));
  }
}

}  // namespace

POINT_TYPE PointType(int value) {
  return value >= 0 && value <= 3 ? static_cast<POINT_TYPE>(value) : POINT_TYPE::WORLD_BUTTON;
}

DIRECTION Direction(int value) { return value >= 0 && value <= 4 ? static_cast<DIRECTION>(value) : DIRECTION::DOWN; }

// The arrow stands off its target on the side it points from.
engine::Vec2 ArrowOffset(DIRECTION d) {
  // Offset and angle must agree for each direction. LEFT, for example, puts the arrow 70 units to
  // the right of the target and ArrowAngle turns it by 180, so it points back at the target.
  switch (d) {
    case DIRECTION::LEFT: return {70, 0};
    case DIRECTION::RIGHT: return {-70, 0};
    case DIRECTION::DOWN_LEFT: return {55, 55};
    case DIRECTION::DOWN_RIGHT: return {-55, 55};
    case DIRECTION::DOWN: break;
  }
  return {0, 70};
}

// The arrow picture points right at angle 0.
float ArrowAngle(DIRECTION d) {
  switch (d) {
    case DIRECTION::LEFT: return 180;
    case DIRECTION::RIGHT: return 0;
    case DIRECTION::DOWN_LEFT: return 225;
    case DIRECTION::DOWN_RIGHT: return 315;
    case DIRECTION::DOWN: break;
  }
  return 270;
}

// ---- pointer screen ----

const char* const TutorialScene::kArrow = "UI/Battle/wave_arrow";
const char* const TutorialScene::kRing = "effects/select_ring";

// Screen pixels per UI reference unit, for a reference height of 720: a screen 1080 pixels high
// gives 1.5. A height of 0 gives 1, so callers can divide by the result.
float TutorialScene::UiScale() const {
  const int h = engine().app().screenHeight;
  return h > 0 ? static_cast<float>(h) / 720.0f : 1.0f;
}

void TutorialScene::OnEnable() {
  Instance = this;
  Gameplay::BattleHooks::tutorial = this;
  if (SSSceneManager* stack = SSSceneManager::Instance()) {
    auto& list = stack->m_ListNotOnKeyBack;
    // The list is kept by the screen stack and outlives this screen, so the name is added only if
    // absent; otherwise each opening would add it again.
    if (std::find(list.begin(), list.end(), kName) == list.end()) list.emplace_back(kName);
  }
}

void TutorialScene::OnDisable() {
  // Undoes what OnSet and ShowNextStep changed outside this screen. Without it the battle would
  // stay frozen, with the camera still in its tutorial mode. The time scale becomes 1 whatever it
  // was before the lesson.
  if (CameraController* camera = Camera()) camera->SetOnTutorialUI(false);
  engine().time().SetTimeScale(1);
  // Cleared only while they still point here, so a pointer screen enabled later keeps its
  // registration when this one goes down.
  if (Instance == this) Instance = nullptr;
  if (Gameplay::BattleHooks::tutorial == this) Gameplay::BattleHooks::tutorial = nullptr;
}

void TutorialScene::OnSet(const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing.
  const auto* given = std::any_cast<TutorialData>(&data);
  if (!given) Log::Error("[Tutorial] pointer screen opened without its steps");
  myData = given ? *given : TutorialData{};
  acted = false;
  if (!myData.dontStopTime) engine().time().SetTimeScale(0);
  // ShowNextStep increments before it reads, so -1 makes step 0 the first one shown.
  count = -1;
  ShowNextStep();
}

void TutorialScene::ShowNextStep() {
  ++count;
  // Past the end nothing is drawn, but count stays out of range. That is what releases the camera
  // in LateUpdate and makes PointerScreenPosition return false.
  if (count >= static_cast<int>(myData.data.size())) return;
  const TutorialComponent& step = myData.data[static_cast<size_t>(count)];
  CameraController* camera = Camera();
  if (camera) camera->SetOnTutorialUI(true);
  const float scale = UiScale();
  // Starts from the previous step's target, which a WORLD_BUTTON step keeps. The two forms of the
  // target must stay in step: pointerScreen in pixels for taps and raycasts, reference in UI units
  // for layout.
  engine::Vec2 reference = pointerScreen / scale;
  switch (step.myType) {
    case POINT_TYPE::POSITION:
    case POINT_TYPE::WORLD_BUTTON: {
      if (step.myType == POINT_TYPE::WORLD_BUTTON) break;  // the arrow stays as it is
      engine::Camera* view = camera ? camera->myCamera.Get() : nullptr;
      // Without a camera the position is taken as screen pixels already. At a scale of 1.5, pixel
      // (960, 540) becomes reference (640, 360).
      const engine::Vec3 s = view ? view->WorldToScreenPoint(step.position) : step.position;
      pointerScreen = {s.x, s.y};
      reference = pointerScreen / scale;
      break;
    }
    case POINT_TYPE::BUTTON:
    case POINT_TYPE::RAY_CAST:
      // The opposite conversion to POSITION: the step already holds UI units, and the pixels are
      // derived from them.
      reference = {step.position.x, step.position.y};
      pointerScreen = reference * scale;
      break;
  }
  // Alpha 0 hides the ring for every type but POSITION while its object stays active, because the
  // arrow hangs under the same pointer object.
  if (btnImage)
    btnImage->SetColor(step.myType == POINT_TYPE::POSITION ? engine::Color{0, 1, 1, 0.9f} : engine::Color{0, 1, 1, 0});
  if (step.myType == POINT_TYPE::RAY_CAST && camera) camera->cameraState = CameraController::CAMERA_STATE::FREE;
  ArrowAt(pointer.Get(), arrow.Get(), reference, step.direction);
  if (guideText) {
    guideText->SetText(step.description);
    // The text keeps clear of the target and of the menu that opens above a build point.
    if (engine::GameObject* box = guideText->gameObject().parent())
      if (auto* rect = box->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, reference.y >= 360 ? kGuideLow : kGuideHigh});
  }
  // Taken anew for each step, so a camera move made by the previous step's action is kept and
  // LateUpdate holds the view at the new place.
  if (camera) cameraPosition = camera->gameObject().transform().position();
}

void TutorialScene::LateUpdate() {
  // The player cannot pan while a step is shown.
  CameraController* camera = Camera();
  if (camera && count >= 0 && count < static_cast<int>(myData.data.size())) camera->SetPosition(cameraPosition);
}

void TutorialScene::OnPointerUp(engine::PointerEventData& data) {
  // Dividing by the scale keeps the tap area equally large relative to the UI: the radius of 50
  // units is 75 pixels on a screen 1080 pixels high. Comparing squares avoids a square root.
  const engine::Vec2 d = (data.position - pointerScreen) / UiScale();
  if (d.x * d.x + d.y * d.y < kTapRadius * kTapRadius) OnClickBtn();
}

void TutorialScene::OnClickBtn() {
  if (acted) return;
  const int steps = static_cast<int>(myData.data.size());
  // With three steps, taps at count 0 and 1 move on and the tap at count 2 closes. An empty list
  // has count 0 and steps 0, so the first tap closes it and the range check below skips the
  // action. Close comes before the action, so that it is not aimed at a screen the action opens.
  if (count >= steps - 1) {
    // Acts once on its last step: a second tap must not close the popup above.
    acted = true;
    if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Close();
  }
  if (count >= 0 && count < steps) {
    const TutorialComponent& step = myData.data[static_cast<size_t>(count)];
    // A step aimed at a control on another canvas brings its own raycaster; the others share the
    // static one, which has to be set before such a step is tapped.
    engine::GraphicRaycaster* gr = step.useLocalCanvas ? step.gr.Get() : mainGraphicRaycaster.Get();
    switch (step.myType) {
      case POINT_TYPE::RAY_CAST:
        CreateGraphicRaycast(gr);
        if (CameraController* camera = Camera()) camera->cameraState = CameraController::CAMERA_STATE::FREE;
        break;
      case POINT_TYPE::POSITION:
        // The tap event takes a screen point, as a finger's would.
        if (CameraController* camera = Camera()) camera->EventOnTap({pointerScreen.x, pointerScreen.y, 0});
        break;
      case POINT_TYPE::BUTTON: CreateGraphicRaycast(gr); break;
      case POINT_TYPE::WORLD_BUTTON: break;
    }
  }
  // Runs after the last step too: count then equals the number of steps, which ends the camera
  // hold.
  ShowNextStep();
}

// Presses whatever control lies under the arrow, found by a raycast at pointerScreen rather than
// by a stored reference. The result therefore depends on the layout at the moment of the tap.
void TutorialScene::CreateGraphicRaycast(engine::GraphicRaycaster* gr) {
  if (!gr) {
    Log::Warning("[Tutorial] a step without a raycaster closes the pointer screen");
    // On the last step OnClickBtn has already asked for the close; a second Close could take down
    // another screen.
    if (!acted) {
      acted = true;
      if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Close();
    }
    return;
  }
  std::vector<engine::RaycastResult> hits;
  gr->Raycast(pointerScreen, hits);
  if (hits.empty() || !hits.front().gameObject) {
    // Nothing there: a tap on the map at the arrow.
    if (CameraController* camera = Camera()) camera->SelectPointTutorial({pointerScreen.x, pointerScreen.y, 0});
    return;
  }
  engine::GameObject& hit = *hits.front().gameObject;
  // Only the first hit is considered, and the Button or Toggle must sit on that very object. A
  // button wins if both are present; with neither, nothing is pressed.
  if (auto* button = hit.GetComponent<engine::Button>()) {
    button->onClick().Invoke();
  } else if (auto* toggle = hit.GetComponent<engine::Toggle>()) {
    // Off first when on, so the change is always reported.
    if (toggle->isOn()) toggle->SetIsOn(false);
    toggle->SetIsOn(true);
  }
}

bool TutorialScene::PointerScreenPosition(engine::Vec3& out) const {
  // Before the first step and after the last there is no target: out is left untouched and the
  // caller has to go by the result.
  if (count < 0 || count >= static_cast<int>(myData.data.size())) return false;
  out = {pointerScreen.x, pointerScreen.y, 0};
  return true;
}

void TutorialScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    using namespace Gameplay::PopupWidgets;
    engine::Canvas& canvas = engine::CreateCanvas(e, kName);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    // The whole screen catches the release; only one near the arrow counts.
    root.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.01f});
    auto& screen = root.AddComponent<TutorialScene>();
    // The starting place hardly matters, as ShowNextStep moves the pointer for every step but
    // WORLD_BUTTON.
    engine::GameObject& pointer = Place(e, "Pointer", root, {640, 360}, {110, 110});
    // A map spot is ringed; a control is left to the arrow.
    auto& ring = pointer.AddComponent<engine::Image>();
    ring.SetSprite(Data::BaseData::Instance().GetImageFromResources(kRing, false));
    // Ring, arrow and text box all refuse raycasts, so a release on top of them still goes to the
    // root's full-screen image.
    ring.SetRaycastTarget(false);
    screen.btnImage = &ring;
    screen.pointer = &pointer;
    engine::GameObject& arrowObject = Part(e, "Arrow", pointer, ArrowOffset(DIRECTION::DOWN), kArrowSize);
    auto& arrow = arrowObject.AddComponent<engine::Image>();
    arrow.SetSprite(Data::BaseData::Instance().GetImageFromResources(kArrow, false));
    arrow.SetPreserveAspect(true);
    arrow.SetRaycastTarget(false);
    screen.arrow = &arrow;
    // The step's text across the top, under the counters, or low when the target is high.
    engine::GameObject& box = Panel(e, "GuideBox", root, {0, kGuideHigh}, {760, 70}, {0.1f, 0.1f, 0.14f, 0.85f});
    box.GetComponent<engine::Image>()->SetRaycastTarget(false);
    screen.guideText = &Label(e, "GuideText", box, {0, 0}, {720, 60}, 26);
  });
}

// ---- overlay ----

void TutorialOverlay::TurnOn(const std::string& message, DIRECTION d, std::function<void()> then) {
  // Set here because the screen stack renumbers its screens' canvases.
  if (auto* canvas = GetComponent<engine::Canvas>()) {
    int order = kOverlaySortingOrder;  // over the battle's HUD, under every popup
    if (engine::GameObject* root = screen.Get()) {
      std::vector<engine::Canvas*> canvases;
      root->GetComponentsInChildren<engine::Canvas>(canvases, true);
      // One above the highest other canvas: orders 3 and 7 give 8. The overlay's own canvas is
      // left out, or each TurnOn would lift it by one more.
      order = 0;
      for (engine::Canvas* other : canvases)
        if (other != canvas) order = std::max(order, other->sortingOrder() + 1);
    }
    canvas->SetSortingOrder(order);
  }
  gameObject().SetActive(true);
  if (guideText) guideText->SetText(message);
  direction = d;
  if (engine::GameObject* a = arrow.Get()) {
    if (auto* rect = a->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(ArrowOffset(d));
    a->transform().SetLocalRotation(ArrowAngle(d));
  }
  // Resets the remembered centre to a value no control has, so Place lays out the overlay and its
  // text even if the control has not moved since the last showing.
  placedAt_ = {-1e9f, -1e9f};
  Place();
  // Replaces an earlier callback without running it.
  callback = std::move(then);
}

engine::GameObject* TutorialOverlay::Ringed() const {
  if (engine::Button* control = target.Get()) return &control->gameObject();
  if (engine::Toggle* control = targetToggle.Get()) return &control->gameObject();
  return nullptr;
}

void TutorialOverlay::LateUpdate() { Place(); }

void TutorialOverlay::Place() {
  auto* self = GetComponent<engine::RectTransform>();
  engine::GameObject* ringed = Ringed();
  auto* at = ringed ? ringed->GetComponent<engine::RectTransform>() : nullptr;
  if (!self) return;
  // Over its control, wherever the control's screen put it (a side menu may still slide in).
  if (at) {
    const engine::Vec2 centre = at->worldCenter();
    // Called every frame, so an unmoved control ends the work here. The comparison is exact
    // because the centre is stored unchanged.
    if (centre.x == placedAt_.x && centre.y == placedAt_.y) return;
    placedAt_ = centre;
    self->SetScreenPosition(centre);
  } else if (placedAt_.x > -1e8f) {
    return;
  } else {
    placedAt_ = self->worldCenter();
  }
  // The text above the control (below one near the top edge), kept on screen by its side edges.
  if (engine::GameObject* box = guideBox.Get())
    if (auto* rect = box->GetComponent<engine::RectTransform>()) {
      const engine::Vec2 centre = self->worldCenter();
      const float scale = Gameplay::PopupWidgets::ScaleOf(gameObject());
      // Half the box plus a margin of 10: 240 units. At scale 1 on a width of 1280 the box's
      // centre is held between 240 and 1040. A screen no wider than 480 gets it in the middle,
      // since clamp needs its lower bound not to exceed the upper.
      const float half = (kBoxWidth / 2 + 10) * scale;
      const float width = static_cast<float>(engine().app().screenWidth);
      const float height = static_cast<float>(engine().app().screenHeight);
      // At scale 1 on a height of 720, a control at y 508 has its box at 678, and 678 + 42 just
      // fits. At y 509 it no longer does, and the box goes to 339, below the control.
      const float above = centre.y + kBoxAbove * scale;
      rect->SetScreenPosition({width > 2 * half ? std::clamp(centre.x, half, width - half) : width / 2,
                               above + (kBoxHeight / 2 + 10) * scale <= height ? above : centre.y - kBoxAbove * scale});
    }
}

void TutorialOverlay::TurnOff() {
  if (!gameObject().activeSelf()) return;
  // Hidden before the callback runs: if the callback calls TurnOn for the next hint on this same
  // overlay, hiding afterwards would wipe that hint out.
  gameObject().SetActive(false);
  if (callback) {
    const std::function<void()> held = callback;  // the callback may turn this overlay on again
    held();
  }
}

void TutorialOverlay::OnClickSpot() {
  // The ringed control takes the tap it asked for, then the lesson goes on,
  // also when that tap left the screen and took its hints down with it.
  const bool on = gameObject().activeSelf();
  // State and callback are read before the control is pressed, because the press can run code that
  // changes both.
  const std::function<void()> then = callback;
  if (engine::Button* control = target.Get(); control && control->gameObject().activeInHierarchy()) {
    control->onClick().Invoke();
  } else if (engine::Toggle* toggle = targetToggle.Get(); toggle && toggle->gameObject().activeInHierarchy()) {
    // Off first when on, so the change is always reported.
    if (toggle->isOn()) toggle->SetIsOn(false);
    toggle->SetIsOn(true);
  }
  if (gameObject().activeSelf()) {
    TurnOff();
  } else if (on && then) {
    then();
  }
}

TutorialOverlay& TutorialOverlay::Build(engine::Engine& e, engine::GameObject& object) {
  using namespace Gameplay::PopupWidgets;
  auto& overlay = object.AddComponent<TutorialOverlay>();
  // The overlay needs its own sorting for the order set by TurnOn to count, and its own raycaster
  // so that the blocker and hot spot on this canvas can be hit.
  object.AddComponent<engine::Canvas>().SetOverrideSorting(true);
  object.AddComponent<engine::GraphicRaycaster>();
  // A blocker over the whole screen, under the hot spot.
  engine::GameObject& blocker = Part(e, "Blocker", object, {0, 0}, {4000, 3000});
  // Far larger than the screen because it moves with the overlay: centred on a control at the very
  // edge, it still reaches 1500 units up and down and 2000 to each side.
  blocker.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.45f});
  engine::Handle<TutorialOverlay> self(&overlay);
  engine::GameObject& spot = Part(e, "Button", object, {0, 0}, {110, 110});
  spot.AddComponent<engine::Image>().SetColor({0, 1, 1, 0.3f});
  // The listener holds a handle, not a pointer, and checks it, so a click after the overlay is
  // gone does nothing.
  spot.AddComponent<engine::Button>().onClick().AddListener([self] {
    if (self) self->OnClickSpot();
  });
  engine::GameObject& a = Part(e, "Arrow", object, ArrowOffset(DIRECTION::DOWN), kArrowSize);
  auto& picture = a.AddComponent<engine::Image>();
  picture.SetSprite(Data::BaseData::Instance().GetImageFromResources(TutorialScene::kArrow, false));
  picture.SetPreserveAspect(true);
  picture.SetRaycastTarget(false);
  overlay.arrow = &a;
  engine::GameObject& box = Part(e, "GuideBox", object, {0, kBoxAbove}, {kBoxWidth, kBoxHeight});
  overlay.guideBox = &box;
  box.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.14f, 0.9f});
  box.GetComponent<engine::Image>()->SetRaycastTarget(false);
  overlay.guideText = &Label(e, "GuideText", box, {0, 0}, {440, 56}, 22);
  // Starts inactive, so it blocks no taps until TurnOn, and a TurnOff before that returns at once.
  object.SetActive(false);
  return overlay;
}

}  // namespace Tutorial
