/*
 * Freezes the battle while the pause popup is enabled and hands the player's choice on when it is
 * disabled. OnEnable stops time and locks the camera; the buttons record a choice in
 * popupCallbackType and close the screen; OnDisable undoes the freeze and passes that choice to
 * GamePlayUtils. The choice therefore has to be stored before Close is called. RegisterScene
 * supplies the builder that creates the canvas and wires the buttons.
 */
#include "game/battle/ui/PausePopupScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/flow/GamePlayUtils.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/DeviceUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace Gameplay {

// Each opening starts from Exit, so a choice left from an earlier pause cannot carry over.
void PausePopupScene::OnSet(const std::any&) { popupCallbackType = PopupCallbackType::Exit; }

void PausePopupScene::OnEnable() {
  auto& time = engine().time();
  // Read before time is stopped, and at least 1: a battle at speed 2 resumes at 2, while a scale
  // of 0 resumes at 1 instead of staying frozen.
  previousTimeScale = std::max(time.timeScale(), 1.0f);
  time.SetTimeScale(0);
  if (auto* camera = CameraController::Instance) camera->cameraState = CameraController::CAMERA_STATE::LOCK;
  Refresh();
}

void PausePopupScene::OnDisable() {
  // Time and camera are given back before the choice is acted on, whichever choice it is.
  engine().time().SetTimeScale(previousTimeScale);
  if (auto* camera = CameraController::Instance) camera->cameraState = CameraController::CAMERA_STATE::FREE;
  IBattleScreens& screens = BattleScreens::Get();
  screens.HideCamera();
  GamePlayUtils::SaveDataEndGame(popupCallbackType, nullptr);
}

// Locks the button of the current level and frees the other two. With no session level 1 counts as
// current, which is the medium button.
void PausePopupScene::Refresh() {
  const int current = ScreenHooks::session ? ScreenHooks::session->QualityLevel() : 1;
  engine::Button* buttons[3] = {lowQuality.Get(), mediumQuality.Get(), highQuality.Get()};
  for (int i = 0; i < 3; ++i)
    if (buttons[i]) buttons[i]->SetInteractable(i != current);
}

void PausePopupScene::OnQualitySettingsChanged(int value) {
  if (IBattleSession* session = ScreenHooks::session) {
    session->SetQualityLevel(value);
  } else {
    Log::Warning("[GamePlay] no player session; the quality choice is not kept");
  }
  // Follows the store above, because it reads the level back from the session.
  Refresh();
  // Applied even without a session, so the choice still takes effect on the device.
  DeviceUtils::SetUpQualityLevel(value);
}

// The answer comes through a callback, so the popup is held by handle and may be gone by then.
// Only "yes" changes the choice; "no" leaves it as it was, and the session is told to save in both
// cases.
void PausePopupScene::Ask(const char* key, PopupCallbackType onYes) {
  engine::Handle<PausePopupScene> self(this);
  BattleScreens::Get().Ask(LocalizeUtils::GetText(key), [self, onYes](bool yes) {
    if (self && yes) self->popupCallbackType = onYes;
    if (IBattleSession* session = ScreenHooks::session) session->SaveOnLeave();
    // Either answer closes the pause: "no" resumes the battle.
    BattleScreens::Get().Close();
  });
}

void PausePopupScene::OnClickQuit() { Ask("popup/require_exit", PopupCallbackType::Quit); }

void PausePopupScene::OnClickRestart() { Ask("popup/require_replay", PopupCallbackType::Replay); }

void PausePopupScene::OnClickExit() {
  popupCallbackType = PopupCallbackType::Exit;
  BattleScreens::Get().Close();
}

void PausePopupScene::RegisterScene(engine::Engine& engine) {
  // A second call is harmless: the name keeps its first builder.
  if (engine.scenes().IsRegistered(kName)) return;
  // The builder runs when the scene is made, so the texts are looked up then and not at
  // registration.
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    using namespace PopupWidgets;
    engine::Canvas& canvas = engine::CreateCanvas(e, kName, 40);
    PopupWidgets::ScaleWithScreen(canvas);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    auto& popup = root.AddComponent<PausePopupScene>();
    // The click actions capture this handle, so a click after the popup is gone does nothing.
    engine::Handle<PausePopupScene> self(&popup);
    engine::GameObject& panel = Panel(e, "Panel", root, {0, 0}, {560, 440}, {0.1f, 0.11f, 0.16f, 0.96f});
    Label(e, "Title", panel, {0, 175}, {500, 56}, LocalizeUtils::GetText("battle/pause_title"), 40);
    const engine::Color blue{0.2f, 0.45f, 0.8f, 1}, red{0.72f, 0.25f, 0.22f, 1}, green{0.2f, 0.6f, 0.3f, 1};
    TextButton(e, "ButtonResume", panel, {0, 95}, {360, 64}, LocalizeUtils::GetText("battle/button_resume"), green,
               [self] {
                 if (self) self->OnClickExit();
               });
    TextButton(e, "ButtonReplay", panel, {-95, 15}, {170, 60}, LocalizeUtils::GetText("battle/button_replay"), blue,
               [self] {
                 if (self) self->OnClickRestart();
               });
    TextButton(e, "ButtonQuit", panel, {95, 15}, {170, 60}, LocalizeUtils::GetText("battle/button_quit"), red, [self] {
      if (self) self->OnClickQuit();
    });
    Label(e, "Quality", panel, {0, -70}, {500, 40}, LocalizeUtils::GetText("battle/quality"), 26);
    const char* keys[3] = {"battle/quality_low", "battle/quality_medium", "battle/quality_high"};
    const char* names[3] = {"ButtonLow", "ButtonMedium", "ButtonHigh"};
    // In the order low, medium, high, the same order Refresh uses, so index i means the same level
    // in both.
    engine::Handle<engine::Button>* slots[3] = {&popup.lowQuality, &popup.mediumQuality, &popup.highQuality};
    for (int i = 0; i < 3; ++i) {
      // Centres at -170, 0 and 170; at 150 wide the buttons leave gaps of 20. The captured i is
      // the quality level itself.
      engine::Button& button = TextButton(e, names[i], panel, {-170.0f + 170.0f * static_cast<float>(i), -140},
                                          {150, 56}, LocalizeUtils::GetText(keys[i]), blue, [self, i] {
                                            if (self) self->OnQualitySettingsChanged(i);
                                          });
      *slots[i] = &button;
    }
  });
}

}  // namespace Gameplay
