/*
 * Plays a two-sided conversation from one localized string. OnSet takes the data and starts
 * Reading, which resets the slots, parses the text and calls OnTap for the first line; each later
 * tap shows one more line, and the tap after the last starts the close. The counter, charID and
 * isSaying together say what is on screen, so they are reset as a group. Skipping reuses the same
 * end: it moves the counter past the last line and taps.
 */
#include "game/worldmap/tutorial/DialogPopupScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/TutorialData.h"
#include "game/profile/startup/BackupRestore.h"

namespace {

// Keeps empty parts: "a@@b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result is never empty.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t to = text.find(at, from);
    parts.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) return parts;
    from = to + 1;
  }
}

bool LessonDone() { return Data::BaseUser::Instance().TutorialData().IsCompleteTutorial(); }

}  // namespace

// "0_1_Hello" becomes character 0, side 1, text "Hello". Both separators are plain characters with
// no escape, so a line's text can hold neither "@" nor "_".
std::vector<DialogComponent> DialogPopupScene::Parse(const std::string& text) {
  std::vector<DialogComponent> lines;
  for (const std::string& line : Split(text, '@')) {
    const std::vector<std::string> fields = Split(line, '_');
    DialogComponent c;
    // The field count is tested before the fields are read, as a short line has no fields[1] or
    // fields[2].
    const auto id = fields.size() >= 3 ? engine::ParseInt(fields[0]) : std::nullopt;
    const auto side = fields.size() >= 3 ? engine::ParseInt(fields[1]) : std::nullopt;
    if (id && side) {
      c.id = *id;
      // Any side but 1 becomes 0, which keeps the side a valid index into the two-slot arrays.
      c.side = *side == 1 ? 1 : 0;
      c.text = fields[2];
    } else if (!line.empty()) {
      Log::Warning("[Dialog] malformed line shown empty: " + line);
    }
    // A malformed line is still added, with id 0, side 0 and no text, so it takes one tap like the
    // others.
    lines.push_back(std::move(c));
  }
  return lines;
}

// Map 3, dialog 1 reads the text "tutorial/dialog_3_1".
std::string DialogPopupScene::Key(int mapID, int dialogID) {
  return "tutorial/dialog_" + std::to_string(mapID) + "_" + std::to_string(dialogID);
}

void DialogPopupScene::OnEnable() {
  Instance = this;
  // A conversation ends by its taps, never by the back key.
  if (SSSceneManager* stack = SSSceneManager::Instance()) {
    auto& list = stack->m_ListNotOnKeyBack;
    // The list belongs to the scene stack and the name is not taken out on disable, so it is added
    // only if not there yet.
    if (std::find(list.begin(), list.end(), kName) == list.end()) list.emplace_back(kName);
  }
}

void DialogPopupScene::OnDisable() {
  // Another dialog may have taken the pointer since; only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

void DialogPopupScene::OnApplicationPause(bool paused) {
  // Acts on the return from a pause, and only once a skip was accepted: the skip is stored again
  // and the dialog closed.
  if (paused || !isSkip) return;
  StoreSkip();
  Hide();
}

void DialogPopupScene::OnSet(const std::any& data) {
  const auto* given = std::any_cast<DialogPopupData>(&data);
  if (!given) Log::Error("[Dialog] popup opened without its data");
  // Without usable data the defaults apply: map 0, dialog 0 and no portraits.
  d = given ? *given : DialogPopupData{};
  isSkip = isHidePopup = false;
  if (gamePlayGo) gamePlayGo->SetActive(!LessonDone());
  // A close still waiting from the previous conversation would otherwise shut the new one.
  StopAllCoroutines();
  StartCoroutine(Reading());
}

engine::Routine DialogPopupScene::Reading() {
  co_await engine::NextFrame{};
  dialog.clear();
  counter = 0;
  isClosing = false;
  // -1 marks a slot that has shown nobody yet, so the first line on each side takes the appearing
  // path in OnTap.
  charID = {-1, -1};
  isSaying = {false, false};
  Play(0, SlotState::INIT);
  Play(1, SlotState::INIT);
  if (dialogText) dialogText->SetText("");
  dialog = Parse(LocalizeUtils::GetText(Key(d.mapID, d.dialogID)));
  co_await engine::WaitRealSeconds(0.5);
  OnTap();
}

void DialogPopupScene::Play(int s, SlotState state) {
  // Recorded before the image is checked, so the slot's state is right even without a portrait.
  slot[static_cast<size_t>(s)] = state;
  engine::Image* image = portraits[static_cast<size_t>(s)].Get();
  if (!image) return;
  // The speaker in full light, the listener dimmed, an empty slot hidden.
  switch (state) {
    case SlotState::INIT:
    case SlotState::DIALOG_DISAPPEAR: image->SetColor({1, 1, 1, 0}); break;
    case SlotState::DIALOG_APPEAR:
    case SlotState::DIALOG_SAY: image->SetColor({1, 1, 1, 1}); break;
    case SlotState::DIALOG_LISTEN: image->SetColor({0.5f, 0.5f, 0.55f, 1}); break;
  }
}

// Take "0_0_Hi@1_1_Hello@0_0_Bye". The first call makes the left portrait appear; the second makes
// the right appear and dims the left; the third lights the left again and dims the right; the
// fourth hides both and starts the close.
void DialogPopupScene::OnTap() {
  if (counter >= static_cast<int>(dialog.size())) {
    // Further taps during the closing delay must not start a second HideAfter.
    if (isClosing) return;
    for (int s = 0; s < 2; ++s)
      if (charID[static_cast<size_t>(s)] != -1) Play(s, SlotState::DIALOG_DISAPPEAR);
    if (dialogText) dialogText->SetText("");
    StartCoroutine(HideAfter(0.5));
    isClosing = true;
    return;
  }
  const DialogComponent& line = dialog[static_cast<size_t>(counter)];
  const size_t s = static_cast<size_t>(line.side);
  if (charID[s] == line.id) {
    // A character who goes on speaking is not played again; only the text changes.
    if (!isSaying[s]) {
      isSaying[s] = true;
      Play(line.side, SlotState::DIALOG_SAY);
    }
  } else {
    // The id comes from the text and the pictures from the opener, so it is checked before it is
    // used as an index. An unknown speaker still gets the line shown, with the portrait switched
    // off.
    const bool known = line.id >= 0 && line.id < static_cast<int>(d.characters.size());
    if (!known) Log::Warning("[Dialog] no portrait for character " + std::to_string(line.id));
    if (engine::Image* image = portraits[s].Get()) {
      if (known)
        image->SetSprite(Data::BaseData::Instance().GetImageFromResources(d.characters[static_cast<size_t>(line.id)], false));
      else
        image->SetSprite(nullptr);
      image->gameObject().SetActive(known);
    }
    // Set for an unknown character too, so following lines by the same one do not repeat the
    // warning.
    charID[s] = line.id;
    isSaying[s] = true;
    Play(line.side, SlotState::DIALOG_APPEAR);
  }
  const size_t other = (s + 1) % 2;
  // Only a side that was speaking is dimmed, which leaves an empty slot hidden.
  if (isSaying[other]) {
    isSaying[other] = false;
    Play(static_cast<int>(other), SlotState::DIALOG_LISTEN);
  }
  if (dialogText) dialogText->SetText(line.text);
  ++counter;
}

engine::Routine DialogPopupScene::HideAfter(double seconds) {
  // From here on the skip button is ignored.
  isHidePopup = true;
  co_await engine::WaitRealSeconds(seconds);
  Hide();
}

void DialogPopupScene::Hide() {
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!stack) return;
  engine::Handle<DialogPopupScene> self(this);
  // A question opened above the dialog closes first, then the dialog.
  stack->Close(false, [self] {
    if (self && self->gameObject().activeInHierarchy())
      if (SSSceneManager* s = SSSceneManager::Instance()) s->Close();
  });
}

void DialogPopupScene::StoreSkip() { Data::BaseUser::Instance().TutorialData().SetAndSaveSkipMap(d.mapID); }

// Asks first and changes nothing on a no. The popup may be gone by the time of the answer, so the
// handle is tested before it is used.
void DialogPopupScene::OnClickSkipButton() {
  if (LessonDone() || isHidePopup) return;
  engine::Handle<DialogPopupScene> self(this);
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("tutorial/tutorial_skip_notify"), [self](bool yes) {
    if (!yes || !self) return;
    self->StoreSkip();
    self->OnSkip();
    self->isSkip = true;
  });
}

void DialogPopupScene::OnIPlayedBeforeButtonClick() { Data::RestoreController::Instance().Restore({}); }

void DialogPopupScene::OnSkip() {
  // Puts the counter past the last line, so OnTap goes straight to its closing branch.
  counter = static_cast<int>(dialog.size());
  OnTap();
}

void DialogPopupScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    using namespace Gameplay::PopupWidgets;
    engine::Canvas& canvas = engine::CreateCanvas(e, kName);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    auto& popup = root.AddComponent<DialogPopupScene>();
    engine::Handle<DialogPopupScene> self(&popup);
    // The whole screen is the touch area: every tap shows the next line.
    engine::GameObject& touch = Place(e, "TouchArea", root, {640, 360}, {1280, 720});
    touch.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.35f});
    touch.AddComponent<engine::Button>().onClick().AddListener([self] {
      if (self) self->OnTap();
    });
    const engine::Vec2 at[2] = {{170, 250}, {1110, 250}};
    for (size_t s = 0; s < 2; ++s) {
      engine::GameObject& p = Place(e, s == 0 ? "PortraitLeft" : "PortraitRight", root, at[s], {300, 300});
      auto& image = p.AddComponent<engine::Image>();
      image.SetPreserveAspect(true);
      // Portraits let taps through to the touch area, as the text box does below.
      image.SetRaycastTarget(false);
      popup.portraits[s] = &image;
    }
    // Panels and buttons sit by their parent's centre.
    engine::GameObject& box = Panel(e, "TextBox", root, {0, -250}, {880, 170}, {0.1f, 0.1f, 0.14f, 0.92f});
    box.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::Text& text = Label(e, "DialogText", box, {0, 0}, {820, 150}, 28);
    popup.dialogText = &text;
    engine::GameObject& go = Place(e, "GamePlayGo", root, {640, 360}, {1280, 720});
    // Holds both lesson buttons, so OnSet can show or hide them with one call.
    popup.gamePlayGo = &go;
    TextButton(e, "ButtonSkip", go, {550, 310}, {160, 60}, LocalizeUtils::GetText("tutorial/button_skip"),
               {0.65f, 0.2f, 0.2f, 1}, [self] {
                 if (self) self->OnClickSkipButton();
               });
    TextButton(e, "ButtonPlayedBefore", go, {280, 310}, {240, 60},
               LocalizeUtils::GetText("tutorial/button_played_before"), {0.2f, 0.45f, 0.8f, 1}, [self] {
                 if (self) self->OnIPlayedBeforeButtonClick();
               });
  });
}
