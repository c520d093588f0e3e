// The HUD pieces the HUD controller fills: the unit panel's icon, tag and
// stat rows (inside the panel the scene made) and the challenge button's tap.
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/hud/UIManager.h"

namespace Gameplay {

namespace {

// A child placed by its centre from the parent's bottom-left corner (pixels).
engine::GameObject& At(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size) {
  engine::GameObject& object = engine::CreateUiObject(e, name, &parent, size);
  auto* rect = object.GetComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetAnchoredPosition(at);
  return object;
}

engine::Text& TextAt(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                     engine::Vec2 size, int fontSize, engine::TextAnchor anchor) {
  auto& text = At(e, name, parent, at, size).AddComponent<engine::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(anchor);
  text.SetRaycastTarget(false);
  return text;
}

// One stat row: its picture and its value.
engine::Text& Row(engine::Engine& e, engine::GameObject& rows, const char* stat, engine::Handle<engine::GameObject>& row,
                  engine::Handle<engine::Image>* picture = nullptr) {
  engine::GameObject& object = engine::CreateUiObject(e, std::string("Row_") + stat, &rows, {112, 21});
  auto& icon = At(e, "Icon", object, {10, 10.5f}, {18, 18}).AddComponent<engine::Image>();
  icon.SetSpritePath(std::string("UI/Battle/stat_") + stat);
  icon.SetPreserveAspect(true);
  icon.SetRaycastTarget(false);
  if (picture) *picture = &icon;
  row = &object;
  return TextAt(e, "Value", object, {65, 10.5f}, {88, 20}, 16, engine::TextAnchor::MiddleLeft);
}

void BuildUnitRows(engine::Engine& e, engine::GameObject& panel, UIManager& ui) {
  auto& icon = At(e, "Avatar", panel, {50, 62}, {72, 72}).AddComponent<engine::Image>();
  icon.SetPreserveAspect(true);
  icon.SetRaycastTarget(false);
  ui.unitIcon = &icon;
  ui.unitTag = &TextAt(e, "Tag", panel, {215, 96}, {230, 18}, 14, engine::TextAnchor::MiddleLeft);
  // Two columns under the name, filled in the rows' order from the top left: the rows a unit has no
  // value for leave no gaps.
  engine::GameObject& rows = At(e, "Rows", panel, {217, 48}, {228, 84});
  auto& grid = rows.AddComponent<engine::GridLayoutGroup>();
  grid.SetCellSize({112, 21});
  grid.SetSpacing({4, 0});
  grid.SetConstraint(engine::GridConstraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  ui.healthText = &Row(e, rows, "health", ui.health);
  ui.damageText = &Row(e, rows, "damage", ui.damage, &ui.damageIcon);
  ui.magicDamageText = &Row(e, rows, "magic_damage", ui.magicDamage, &ui.magicDamageIcon);
  ui.attackSpeedText = &Row(e, rows, "attack_speed", ui.attackSpeed);
  ui.rangeText = &Row(e, rows, "range", ui.range);
  ui.armorText = &Row(e, rows, "armor", ui.armor);
  ui.magicArmorText = &Row(e, rows, "magic_armor", ui.magicArmor);
  ui.moveSpeedText = &Row(e, rows, "move_speed", ui.moveSpeed);
}

}  // namespace

void UIManager::BuildPanels(engine::Engine& e) {
  // An icon left of each top counter, so the numbers say what they count.
  const std::pair<engine::Text*, const char*> counters[] = {
      {textGold.Get(), "UI/Battle/hud_gold"}, {textHealthStatus.Get(), "UI/Battle/hud_lives"},
      {textWaveStatus.Get(), "UI/Battle/hud_wave"}};
  for (const auto& [text, sprite] : counters) {
    if (!text) continue;
    auto& icon = At(e, "Icon", text->gameObject(), {22, 20}, {30, 30}).AddComponent<engine::Image>();
    icon.SetSpritePath(sprite);
    icon.SetRaycastTarget(false);
  }
  if (engine::GameObject* panel = unitInfo.Get()) BuildUnitRows(e, *panel, *this);
  if (engine::GameObject* challenge = challengeGo.Get()) {
    engine::Handle<UIManager> self(this);
    challenge->AddComponent<engine::Button>().onClick().AddListener([self] {
      if (self) self->OnButtonChallengeClick();
    });
  }
}

}  // namespace Gameplay
