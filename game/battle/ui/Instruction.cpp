#include "game/battle/ui/Instruction.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/TowerInfoHooks.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace Gameplay {

namespace {

using A = TowerButton::ACTION;

void SetText(engine::Handle<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetShown(engine::Handle<engine::GameObject>& row, bool shown) {
  if (row) row->SetActive(shown);
}

std::string Whole(float value) { return std::to_string(std::lround(value)); }

std::string Range(float low, float high) { return Whole(low) + " - " + Whole(high); }

std::string TwoPlaces(float value) { return engine::Format("{0:0.00}", {value}).value_or(std::string()); }

bool IsTest() { return LockScene::Instance && LockScene::Instance->IsTest; }

BaseTower* SelectedTower() {
  TowerOption* menu = TowerOption::Instance;
  return menu && menu->tpc ? menu->tpc->myTower : nullptr;
}

}  // namespace

void Instruction::Start() {
  Instance = this;
  const float a = static_cast<float>(engine().app().screenWidth) / kReferenceWidth;
  distance = distance * a;
  topLimit *= a;
  botLimit *= a;
  leftLimit *= a;
  rightLimit *= a;
  Reset();
  TowerButton::OnPressed.Add(this, &Instruction::HandleOnPress);
  TowerButton::OnNotEnoughGold.Add(this, &Instruction::HandleOnPress);
  if (TowerOption::Instance) TowerOption::Instance->HideEvent.Add(this, &Instruction::HandleOnHide);
  subscribed_ = true;
}

void Instruction::OnDestroy() {
  if (subscribed_) {
    TowerButton::OnPressed.Remove(this, &Instruction::HandleOnPress);
    TowerButton::OnNotEnoughGold.Remove(this, &Instruction::HandleOnPress);
    if (TowerOption::Instance) TowerOption::Instance->HideEvent.Remove(this, &Instruction::HandleOnHide);
  }
  if (Instance == this) Instance = nullptr;
}

bool Instruction::IsShown() const { return myTransform && myTransform->gameObject().activeSelf(); }

void Instruction::Show(bool shown) {
  if (!myTransform) return;
  myTransform->gameObject().SetActive(shown);
  if (!shown) Reset();
}

void Instruction::Reset() {
  for (auto* row : {&stats, &health, &armor, &resist, &damage, &speed, &range}) SetShown(*row, false);
}

void Instruction::HandleOnHide() { Show(false); }

void Instruction::HandleOnPress(TowerButton* button, TowerButton::ACTION action) {
  if (!button) return;
  Show(true);
  AutoSetPosition(button->id);
  switch (action) {
    case A::BUILD: {
      GameController* controller = GameController::Instance;
      const size_t kind = static_cast<size_t>(button->id);
      BaseTower* tower = controller && button->id >= 0 && kind < controller->basicTower.size()
                             ? controller->basicTower[kind]
                             : nullptr;
      ShowTower(tower);
      return;
    }
    case A::UPGRADE: {
      const IBattleTower* selected = BattleHooks::Tower(SelectedTower());
      const std::vector<BaseTower*> next = selected ? selected->NextLevelTowers() : std::vector<BaseTower*>();
      // The single upgrade button has id 4; the two branches are 0 and 1.
      const int index = button->id == 4 ? 0 : button->id;
      ShowTower(index >= 0 && static_cast<size_t>(index) < next.size() ? next[static_cast<size_t>(index)] : nullptr);
      return;
    }
    case A::SELL:
    case A::RALLY:
      Show(false);
      return;
    case A::SKILL:
      ShowSkill(button->id);
      return;
  }
}

void Instruction::ShowTower(BaseTower* tower) {
  const IBattleTower* t = BattleHooks::Tower(tower);
  if (!t) {
    Log::Error("[Instruction] no tower behind the pressed button");
    Show(false);
    return;
  }
  const std::string suffix = std::to_string(t->Id()) + "_" + std::to_string(t->Level() + t->Branch());
  SetText(title, LocalizeUtils::GetText("tower/tower_name_" + suffix));
  SetText(body, LocalizeUtils::GetText("tower/tower_description_" + suffix));
  SetStat(tower);
}

void Instruction::ShowSkill(int slot) {
  const IBattleTower* m = BattleHooks::Tower(SelectedTower());
  if (!m || slot < 0 || slot >= m->SkillCount()) {
    // A tower with fewer skills than slots leaves that slot's panel empty.
    Log::Warning("[Instruction] no tower skill in slot " + std::to_string(slot));
    Show(false);
    return;
  }
  const int level = std::clamp(m->SkillLevel(slot) + 1, 0, 2);
  const std::string suffix =
      std::to_string(m->Id()) + "_" + std::to_string(m->Level() + m->Branch()) + "_" + std::to_string(slot);
  SetText(title, LocalizeUtils::GetText("tower/tower_skill_name_" + suffix));
  SkillDetailsData d;
  if (const ITowerInfo* info = TowerInfoHooks::info) {
    if (auto details = info->GetDetails(m->SkillAt(slot), level)) d = *details;
  }
  SetText(body, LocalizeUtils::GetFormattedText("tower/tower_skill_details_" + suffix,
                                                {d.value, d.ratio, d.fixValue, d.time, d.ratio1}));
}

void Instruction::SetStat(BaseTower* tower) {
  const ITowerInfo* info = TowerInfoHooks::info;
  const std::optional<TowerStats> s = info ? info->Stats(tower) : std::nullopt;
  if (!s) {
    Reset();
    return;
  }
  for (auto* row : {&stats, &damage, &range, &speed}) SetShown(*row, true);
  SetText(damageText, Range(s->minRangedDamage, s->maxRangedDamage));
  if (IsTest()) {
    SetText(rangeText, TwoPlaces(s->maxAttackRange));
    SetText(speedText, TwoPlaces(s->maxAttackSpeed));
  } else {
    SetText(rangeText, DescriptionUtils::GetRangeText(s->maxAttackRange));
    SetText(speedText, DescriptionUtils::GetAttackSpeedText(s->maxAttackSpeed));
  }
  for (auto* row : {&health, &armor, &resist}) SetShown(*row, s->isBarrack);
  if (!s->isBarrack) return;
  SetText(healthText, Whole(s->soldierHealth));
  SetText(armorText, Whole(s->soldierArmor));
  SetText(resistText, Whole(s->soldierResistance));
  SetText(damageText, Range(s->minDamage, s->maxDamage));
}

void Instruction::AutoSetPosition(int buttonId) {
  TowerOption* menu = TowerOption::Instance;
  if (!menu || !myTransform) return;
  // HUD objects stand at screen pixels.
  auto* menuRect = menu->GetComponent<engine::RectTransform>();
  const engine::Vec2 centre = menuRect ? menuRect->worldCenter() : engine::Vec2{};
  const engine::Vec3 p = menuRect ? engine::Vec3{centre.x, centre.y, 0} : menu->transform().position();
  const bool right = buttonId == 1 || buttonId == 3;
  engine::Vec3 at = right ? p + distance : p - distance;
  if (at.x < leftLimit)
    at.x = p.x + distance.x;
  else if (at.x > rightLimit)
    at.x = p.x - distance.x;
  myTransform->transform().SetPosition({at.x, at.y, myTransform->transform().position().z});
}

Instruction& Instruction::Build(engine::Engine& e, engine::GameObject& hud) {
  engine::GameObject& holder = PopupWidgets::Place(e, "Instruction", hud, {0, 0}, {0, 0});
  auto& panelInfo = holder.AddComponent<Instruction>();
  engine::GameObject& panel = PopupWidgets::Place(e, "Panel", hud, {640, 360}, {300, 330});
  auto& background = panel.AddComponent<engine::Image>();
  background.SetColor({0.1f, 0.1f, 0.14f, 0.92f});
  // Taps beside the menu still reach the battlefield.
  background.SetRaycastTarget(false);
  panelInfo.myTransform = panel.GetComponent<engine::RectTransform>();
  panelInfo.title = &PopupWidgets::Label(e, "Title", panel, {0, 140}, {280, 36}, 24);
  auto& text = PopupWidgets::Label(e, "Body", panel, {0, 70}, {280, 100}, 16);
  text.SetAlignment(engine::TextAnchor::UpperLeft);
  panelInfo.body = &text;
  engine::GameObject& group = PopupWidgets::Part(e, "Stats", panel, {0, -80}, {280, 140});
  panelInfo.stats = &group;
  const struct {
    const char* name;
    const char* caption;
    engine::Handle<engine::GameObject>* row;
    engine::Handle<engine::Text>* value;
  } rows[] = {{"Health", "gameplay/namehp", &panelInfo.health, &panelInfo.healthText},
              {"Armor", "gameplay/namedef", &panelInfo.armor, &panelInfo.armorText},
              {"Resist", "gameplay/nameresistance", &panelInfo.resist, &panelInfo.resistText},
              {"Damage", "gameplay/nameatk", &panelInfo.damage, &panelInfo.damageText},
              {"Speed", "gameplay/nameatk_speed", &panelInfo.speed, &panelInfo.speedText},
              {"Range", "gameplay/range", &panelInfo.range, &panelInfo.rangeText}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const float x = i < 3 ? -70.0f : 70.0f;
    const float y = 45 - 45.0f * static_cast<float>(i % 3);
    engine::GameObject& row = PopupWidgets::Part(e, rows[i].name, group, {x, y}, {138, 40});
    auto& caption = PopupWidgets::Label(e, "Caption", row, {0, 10}, {138, 18}, 13);
    caption.SetText(LocalizeUtils::GetText(rows[i].caption));
    *rows[i].value = &PopupWidgets::Label(e, "Value", row, {0, -9}, {138, 20}, 16);
    *rows[i].row = &row;
  }
  panel.SetActive(false);
  return panelInfo;
}

}  // namespace Gameplay
