// The HUD pieces the HUD controller fills: the unit panel's icon, tag and
// stat rows (inside the panel the scene made) and the challenge button's tap.
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
engine::Text& Row(engine::Engine& e, engine::GameObject& panel, const char* stat, engine::Vec2 at,
                  engine::Handle<engine::GameObject>& row) {
  engine::GameObject& object = At(e, std::string("Row_") + stat, panel, at, {110, 20});
  auto& icon = At(e, "Icon", object, {10, 10}, {18, 18}).AddComponent<engine::Image>();
  icon.SetSpritePath(std::string("UI/Battle/stat_") + stat);
  icon.SetRaycastTarget(false);
  row = &object;
  return TextAt(e, "Value", object, {65, 10}, {88, 20}, 16, engine::TextAnchor::MiddleLeft);
}

void BuildUnitRows(engine::Engine& e, engine::GameObject& panel, UIManager& ui) {
  auto& icon = At(e, "Avatar", panel, {45, 70}, {70, 70}).AddComponent<engine::Image>();
  icon.SetRaycastTarget(false);
  ui.unitIcon = &icon;
  ui.unitTag = &TextAt(e, "Tag", panel, {215, 92}, {230, 20}, 16, engine::TextAnchor::MiddleLeft);
  // Two columns of four rows under the name and tag.
  const float x0 = 150, x1 = 265;
  const float y[4] = {70, 50, 30, 10};
  ui.healthText = &Row(e, panel, "health", {x0, y[0]}, ui.health);
  ui.damageText = &Row(e, panel, "damage", {x0, y[1]}, ui.damage);
  ui.magicDamageText = &Row(e, panel, "magic_damage", {x0, y[2]}, ui.magicDamage);
  ui.attackSpeedText = &Row(e, panel, "attack_speed", {x0, y[3]}, ui.attackSpeed);
  ui.rangeText = &Row(e, panel, "range", {x1, y[0]}, ui.range);
  ui.armorText = &Row(e, panel, "armor", {x1, y[1]}, ui.armor);
  ui.magicArmorText = &Row(e, panel, "magic_armor", {x1, y[2]}, ui.magicArmor);
  ui.moveSpeedText = &Row(e, panel, "move_speed", {x1, y[3]}, ui.moveSpeed);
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
