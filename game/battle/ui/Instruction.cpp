/*
 * Fills and places a preview panel in answer to the tower menu's button events. A press shows the
 * panel, moves it beside the menu, and then looks up a tower or a skill by the button's id and
 * writes its texts. Tower data comes through BattleHooks and TowerInfoHooks, and a failed tower or
 * skill lookup hides the panel again. The component sits on its own holder, apart from the panel
 * it switches on and off, and Start must run before any press is heard.
 */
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
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/TowerInfoHooks.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace Gameplay {

namespace {

using A = TowerButton::ACTION;

// Handles that are empty are skipped here and in SetShown, so a panel built without some of its
// parts still works.
void SetText(engine::Handle<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetShown(engine::Handle<engine::GameObject>& row, bool shown) {
  if (row) row->SetActive(shown);
}

// Rounds to the nearest whole number, halves away from zero: 12.5 gives "13".
std::string Whole(float value) { return std::to_string(std::lround(value)); }

std::string Range(float low, float high) { return Whole(low) + " - " + Whole(high); }

// Keeps two decimals, so 1.5 gives "1.50"; if the formatting fails the text is empty.
std::string TwoPlaces(float value) { return engine::Format("{0:0.00}", {value}).value_or(std::string()); }

bool IsTest() { return LockScene::Instance && LockScene::Instance->IsTest; }

// The tower on the spot the menu is open for, or null when there is no menu, no spot or no tower
// on it.
BaseTower* SelectedTower() {
  TowerOption* menu = TowerOption::Instance;
  return menu && menu->tpc ? menu->tpc->myTower : nullptr;
}

}  // namespace

void Instruction::Start() {
  Instance = this;
  ScaleToScreen();
  Reset();
  // Both events share one handler, so a press the player cannot pay for gives the same preview as
  // an affordable one.
  TowerButton::OnPressed.Add(this, &Instruction::HandleOnPress);
  TowerButton::OnNotEnoughGold.Add(this, &Instruction::HandleOnPress);
  // The menu must exist by now: it is not looked for again, and without this the panel would not
  // hide along with it.
  if (TowerOption::Instance) TowerOption::Instance->HideEvent.Add(this, &Instruction::HandleOnHide);
  subscribed_ = true;
}

// Rescales by the ratio of the new width to the last one. From 1280 to 1920 the factor is 1.5, so
// distance.x goes from 317 to 475.5 and leftLimit from 202 to 303; going back to 1280 divides them
// again. An unchanged width returns early, or repeated calls would multiply the values over and
// over.
void Instruction::ScaleToScreen() {
  const int width = engine().app().screenWidth;
  if (width == scaledWidth_ || width <= 0) return;
  // From the values at the reference width, or from those of the width scaled for before.
  const float a = static_cast<float>(width) / (scaledWidth_ > 0 ? static_cast<float>(scaledWidth_) : kReferenceWidth);
  distance = distance * a;
  topLimit *= a;
  botLimit *= a;
  leftLimit *= a;
  rightLimit *= a;
  scaledWidth_ = width;
}

void Instruction::OnDestroy() {
  // If Start never ran there is nothing to remove. The menu may be destroyed first, so it is
  // looked up again and not assumed.
  if (subscribed_) {
    TowerButton::OnPressed.Remove(this, &Instruction::HandleOnPress);
    TowerButton::OnNotEnoughGold.Remove(this, &Instruction::HandleOnPress);
    if (TowerOption::Instance) TowerOption::Instance->HideEvent.Remove(this, &Instruction::HandleOnHide);
  }
  // Cleared only if it still points here, so a newer panel that took over the Instance keeps it.
  if (Instance == this) Instance = nullptr;
}

bool Instruction::IsShown() const { return myTransform && myTransform->gameObject().activeSelf(); }

void Instruction::Show(bool shown) {
  if (!myTransform) return;
  myTransform->gameObject().SetActive(shown);
  // Stat rows are switched off on hiding, so the next preview starts without the last tower's
  // rows.
  if (!shown) Reset();
  // One panel at a time: the preview's, not the shown unit's beside it.
  if (UIManager* hud = UIManager::Instance) hud->SetUnitPanelCovered(shown);
}

void Instruction::Reset() {
  for (auto* row : {&stats, &health, &armor, &resist, &damage, &speed, &range}) SetShown(*row, false);
}

void Instruction::HandleOnHide() { Show(false); }

void Instruction::HandleOnPress(TowerButton* button, TowerButton::ACTION action) {
  if (!button) return;
  // Shown before the lookup; the branches that have nothing to show call Show(false), which also
  // uncovers the unit panel.
  Show(true);
  AutoSetPosition(button->id);
  switch (action) {
    case A::BUILD: {
      GameController* controller = GameController::Instance;
      // For a build button the id is the index into basicTower. The cast is used only after the id
      // is known not to be negative.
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
      // An id with no matching next tower, such as 1 when there is a single upgrade, becomes null
      // and ShowTower hides the panel.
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
  // Level and branch are added into one number: id 3, level 2, branch 1 gives "3_3" and the key
  // "tower/tower_name_3_3". The text keys must follow the same sum.
  const std::string suffix = std::to_string(t->Id()) + "_" + std::to_string(t->Level() + t->Branch());
  SetText(title, LocalizeUtils::GetText("tower/tower_name_" + suffix));
  SetText(body, LocalizeUtils::GetText("tower/tower_description_" + suffix));
  // Has to come after the new text is set, since it measures that text.
  FitBody();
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
  // The level after the current one, held to 0..2: -1 gives 0, 0 gives 1, and 2 stays at 2, so a
  // fully raised skill shows its last level.
  const int level = std::clamp(m->SkillLevel(slot) + 1, 0, 2);
  // The key names the slot but not the skill's level: one text serves all levels and only the
  // numbers put into it differ.
  const std::string suffix =
      std::to_string(m->Id()) + "_" + std::to_string(m->Level() + m->Branch()) + "_" + std::to_string(slot);
  SetText(title, LocalizeUtils::GetText("tower/tower_skill_name_" + suffix));
  // Without an info source or details the defaults of this struct go into the text.
  SkillDetailsData d;
  if (const ITowerInfo* info = TowerInfoHooks::info) {
    if (auto details = info->GetDetails(m->SkillAt(slot), level)) d = *details;
  }
  // The five values are passed by position, so their order must stay in step with the placeholders
  // in the texts.
  SetText(body, LocalizeUtils::GetFormattedText("tower/tower_skill_details_" + suffix,
                                                {d.value, d.ratio, d.fixValue, d.time, d.ratio1}));
  FitBody();
}

void Instruction::FitBody() {
  engine::RectTransform* rect = body ? body->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  // As many lines as the words wrap into, with room for the words that wrap early.
  const float width = std::max(rect->size().x, 1.0f);
  // Adds 15 % before rounding up: a text 600 wide in a 276 column gives 690 / 276 = 2.5, so 3
  // lines. An empty text still takes one line.
  const float lines = std::max(1.0f, std::ceil(body->preferredWidth() * 1.15f / width));
  rect->SetSizeDelta({width, lines * static_cast<float>(body->fontSize()) * engine::Text::kLineHeight});
}

void Instruction::SetStat(BaseTower* tower) {
  const ITowerInfo* info = TowerInfoHooks::info;
  const std::optional<TowerStats> s = info ? info->Stats(tower) : std::nullopt;
  // Without stats the rows are hidden, but the title and description stay up.
  if (!s) {
    Reset();
    return;
  }
  for (auto* row : {&stats, &damage, &range, &speed}) SetShown(*row, true);
  SetText(damageText, Range(s->minRangedDamage, s->maxRangedDamage));
  if (damageIcon) damageIcon->SetSpritePath(s->magicDamage ? "UI/Battle/stat_magic_damage" : "UI/Battle/stat_damage");
  // Test builds show the raw numbers, other builds the wording from DescriptionUtils.
  if (IsTest()) {
    SetText(rangeText, TwoPlaces(s->maxAttackRange));
    SetText(speedText, TwoPlaces(s->maxAttackSpeed));
  } else {
    SetText(rangeText, DescriptionUtils::GetRangeText(s->maxAttackRange));
    SetText(speedText, DescriptionUtils::GetAttackSpeedText(s->maxAttackSpeed));
  }
  // Set both ways, because the previous preview may have been a barracks with these rows on.
  for (auto* row : {&health, &armor, &resist}) SetShown(*row, s->isBarrack);
  if (!s->isBarrack) return;
  SetText(healthText, Whole(s->soldierHealth));
  SetText(armorText, Whole(s->soldierArmor));
  SetText(resistText, Whole(s->soldierResistance));
  // For a barracks the soldiers' damage replaces the ranged damage written above, so this must
  // come later.
  SetText(damageText, Range(s->minDamage, s->maxDamage));
}

void Instruction::AutoSetPosition(int buttonId) {
  TowerOption* menu = TowerOption::Instance;
  if (!menu || !myTransform) return;
  // Checked on each press, so the limits fit the screen even if the window was resized after
  // Start.
  ScaleToScreen();
  // HUD objects stand at screen pixels.
  auto* menuRect = menu->GetComponent<engine::RectTransform>();
  const engine::Vec2 centre = menuRect ? menuRect->worldCenter() : engine::Vec2{};
  const engine::Vec3 p = menuRect ? engine::Vec3{centre.x, centre.y, 0} : menu->transform().position();
  // Buttons 1 and 3 put the panel to the right of the menu, the others to the left.
  const bool right = buttonId == 1 || buttonId == 3;
  engine::Vec3 at = right ? p + distance : p - distance;
  // Past a limit the panel flips to the menu's other side. At width 1280 a menu at x 400 would put
  // a left panel at 83, below 202, so it goes to 717; a menu at 900 would put a right panel at
  // 1217, above 1078, so it goes to 583.
  if (at.x < leftLimit)
    at.x = p.x + distance.x;
  else if (at.x > rightLimit)
    at.x = p.x - distance.x;
  // Keeps the panel's own z, so moving it does not alter its depth.
  myTransform->transform().SetPosition({at.x, at.y, myTransform->transform().position().z});
}

Instruction& Instruction::Build(engine::Engine& e, engine::GameObject& hud) {
  engine::GameObject& holder = PopupWidgets::Place(e, "Instruction", hud, {0, 0}, {0, 0});
  auto& panelInfo = holder.AddComponent<Instruction>();
  // A framed column as tall as what it shows: title, description, then the stat rows two by two.
  engine::GameObject& panel = PopupWidgets::Place(e, "Panel", hud, {640, 360}, {300, 200});
  auto& background = panel.AddComponent<engine::Image>();
  background.SetSpritePath("UI/Battle/panel");
  background.SetType(engine::ImageType::Sliced);
  // Taps beside the menu still reach the battlefield.
  background.SetRaycastTarget(false);
  auto& column = panel.AddComponent<engine::VerticalLayoutGroup>();
  // The side paddings of 12 leave 300 - 24 = 276, the width used for the title, the body and the
  // stats.
  column.SetPadding({12, 12, 10, 14});
  column.SetSpacing(4);
  column.SetChildAlignment(engine::TextAnchor::UpperCenter);
  using Fit = engine::ContentSizeFitter::FitMode;
  panel.AddComponent<engine::ContentSizeFitter>().SetFit(Fit::Unconstrained, Fit::PreferredSize);
  panelInfo.myTransform = panel.GetComponent<engine::RectTransform>();
  panelInfo.title = &PopupWidgets::Label(e, "Title", panel, {0, 0}, {276, 32}, 22);
  panelInfo.title->SetFontStyle(engine::FontStyle::Bold);
  panelInfo.title->SetColor({1, 0.85f, 0.35f, 1});
  auto& text = PopupWidgets::Label(e, "Body", panel, {0, 0}, {276, 20}, 16);
  text.SetAlignment(engine::TextAnchor::UpperLeft);
  panelInfo.body = &text;
  // Starts with no height; the fitter below gives it the height of the rows that are shown.
  engine::GameObject& group = PopupWidgets::Part(e, "Stats", panel, {0, 0}, {276, 0});
  auto& grid = group.AddComponent<engine::GridLayoutGroup>();
  // Two cells of 138 fill the 276 width. A barracks shows six rows in three lines, other towers
  // three rows in two lines.
  grid.SetCellSize({138, 44});
  grid.SetConstraint(engine::GridConstraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  group.AddComponent<engine::ContentSizeFitter>().SetFit(Fit::Unconstrained, Fit::PreferredSize);
  panelInfo.stats = &group;
  // The row and value pointers aim at the component's own handles, which the loop below fills.
  const struct {
    const char* name;
    const char* caption;
    const char* icon;
    engine::Handle<engine::GameObject>* row;
    engine::Handle<engine::Text>* value;
  } rows[] = {
      {"Health", "gameplay/namehp", "UI/Battle/stat_health", &panelInfo.health, &panelInfo.healthText},
      {"Armor", "gameplay/namedef", "UI/Battle/stat_armor", &panelInfo.armor, &panelInfo.armorText},
      {"Resist", "gameplay/nameresistance", "UI/Battle/stat_magic_armor", &panelInfo.resist, &panelInfo.resistText},
      {"Damage", "gameplay/nameatk", "UI/Battle/stat_damage", &panelInfo.damage, &panelInfo.damageText},
      {"Speed", "gameplay/nameatk_speed", "UI/Battle/stat_attack_speed", &panelInfo.speed, &panelInfo.speedText},
      {"Range", "gameplay/range", "UI/Battle/stat_range", &panelInfo.range, &panelInfo.rangeText}};
  // In the grid's order, so the rows shown fill it from the top left without gaps.
  for (const auto& r : rows) {
    engine::GameObject& row = PopupWidgets::Part(e, r.name, group, {0, 0}, {138, 44});
    auto& icon = PopupWidgets::Part(e, "Icon", row, {-52, 0}, {26, 26}).AddComponent<engine::Image>();
    icon.SetSpritePath(r.icon);
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    // Only this icon is kept, because SetStat swaps its picture by damage type.
    if (r.row == &panelInfo.damage) panelInfo.damageIcon = &icon;
    auto& caption = PopupWidgets::Label(e, "Caption", row, {14, 10}, {104, 18}, 12);
    caption.SetAlignment(engine::TextAnchor::MiddleLeft);
    caption.SetColor({0.8f, 0.8f, 0.85f, 1});
    // Captions are looked up once, here; later previews change only the values.
    caption.SetText(LocalizeUtils::GetText(r.caption));
    auto& value = PopupWidgets::Label(e, "Value", row, {14, -9}, {104, 20}, 17);
    value.SetAlignment(engine::TextAnchor::MiddleLeft);
    value.SetFontStyle(engine::FontStyle::Bold);
    *r.value = &value;
    *r.row = &row;
  }
  // Hidden until the first press; the holder stays active so that its component can run Start and
  // subscribe.
  panel.SetActive(false);
  return panelInfo;
}

}  // namespace Gameplay
