/*
 * Builds a button and a column of shortcut rows on the HUD and carries out their clicks on the
 * shared GameData, the GameController and the application's frame rate. Build stores the two
 * handles, Start then sets what is visible, and from there each click runs one handler. The
 * handlers check Allowed themselves, so a call that does not come through the button is held to
 * the same rule.
 */
#include "game/battle/ui/CheatUI.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/state/GameData.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/platform/LockScene.h"

namespace Gameplay {

// With no LockScene instance the answer is no, so a battle started without one has no test panel.
bool CheatUI::Allowed() { return LockScene::Instance && LockScene::Instance->IsTest; }

void CheatUI::Start() {
  if (btnCheat) btnCheat->SetActive(Allowed());
  HidePanel();
}

void CheatUI::HidePanel() {
  if (cheatPanel) cheatPanel->SetActive(false);
}

void CheatUI::OnClickCheatBtn() {
  if (!Allowed() || !cheatPanel) return;
  cheatPanel->SetActive(!cheatPanel->activeSelf());
}

void CheatUI::OnClickSkipBtn() {
  if (!Allowed()) return;
  GameData& data = GameData::Instance();
  // The last wave is TotalWave - 1: with 10 waves, 8 becomes 9 and 9 stays.
  if (data.CurrentWave() < data.TotalWave - 1) data.SetCurrentWave(data.CurrentWave() + 1);
}

void CheatUI::OnClickGoldBtn() {
  if (!Allowed()) return;
  GameData& data = GameData::Instance();
  data.SetGold(data.Gold() + kGold);
}

void CheatUI::OnClickHpBtn() {
  if (!Allowed()) return;
  GameData& data = GameData::Instance();
  data.SetCurrentHealth(data.TotalHealth);
}

void CheatUI::OnClickHp1000Btn() {
  if (!Allowed()) return;
  GameData& data = GameData::Instance();
  // The total first: the current lives are held to it.
  data.TotalHealth = kLives;
  data.SetCurrentHealth(kLives);
}

void CheatUI::End(bool isVictory) {
  if (!Allowed()) return;
  // The controller ends a battle only once.
  if (GameController* controller = GameController::Instance) controller->UpdateUI(isVictory);
  HidePanel();
}

void CheatUI::OnClickWinBtn() { End(true); }
void CheatUI::OnClickLoseBtn() { End(false); }

void CheatUI::OnClickLowFps() {
  // The cap holds until something else sets the rate; closing the panel does not lift it.
  if (Allowed()) engine().app().targetFrameRate = kLowFps;
}

CheatUI& CheatUI::Build(engine::Engine& e, engine::GameObject& hud) {
  // The holder spans the HUD but catches no touch itself.
  engine::GameObject& holder = PopupWidgets::Place(e, "CheatUI", hud, {640, 360}, {1280, 720});
  holder.GetComponent<engine::RectTransform>()->StretchToParent();
  auto& cheat = holder.AddComponent<CheatUI>();
  engine::Handle<CheatUI> self(&cheat);
  // Turns a method pointer into a click action. The action holds a handle, not a reference, and
  // does nothing once the component is gone.
  const auto call = [self](void (CheatUI::*op)()) {
    return [self, op] {
      if (self) (self.Get()->*op)();
    };
  };
  engine::Button& open =
      PopupWidgets::LabelButton(e, "BtnCheat", holder, {340, 310}, {80, 50}, "Test", call(&CheatUI::OnClickCheatBtn));
  cheat.btnCheat = &open.gameObject();
  // By the top edge, left of the speed and pause buttons.
  auto* at = open.GetComponent<engine::RectTransform>();
  // The new anchor is the middle of the top edge, so the offset below counts from there and
  // replaces the place given above.
  at->SetAnchors({0.5f, 1}, {0.5f, 1});
  at->SetAnchoredPosition({340, -50});

  engine::GameObject& panel = PopupWidgets::Part(e, "CheatPanel", holder, {0, 20}, {240, 470});
  panel.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.14f, 0.92f});
  const struct {
    const char* name;
    const char* label;
    void (CheatUI::*op)();
  } rows[] = {{"BtnSkip", "Skip wave", &CheatUI::OnClickSkipBtn},
              {"BtnGold", "+2000 gold", &CheatUI::OnClickGoldBtn},
              {"BtnHp", "Full lives", &CheatUI::OnClickHpBtn},
              {"BtnHp1000", "10000 lives", &CheatUI::OnClickHp1000Btn},
              {"BtnWin", "Win", &CheatUI::OnClickWinBtn},
              {"BtnLose", "Lose", &CheatUI::OnClickLoseBtn},
              {"BtnLowFps", "15 fps", &CheatUI::OnClickLowFps}};
  // Seven rows from 195 down to -195 in steps of 65, centred on the panel; at 54 high they leave
  // gaps of 11. Another row needs a new start and a taller panel.
  float y = 195;
  for (const auto& row : rows) {
    PopupWidgets::LabelButton(e, row.name, panel, {0, y}, {210, 54}, row.label, call(row.op));
    y -= 65;
  }
  // The panel is still active here; Start hides it through this handle.
  cheat.cheatPanel = &panel;
  return cheat;
}

}  // namespace Gameplay
