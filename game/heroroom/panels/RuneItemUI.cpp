/*
 * Draws one rune in a cell and passes taps on to whoever filled it. SetData stores the rune,
 * callback and index and redraws the icon, stars, level and worn badge; the selection ticks are
 * separate and change only through SetActiveCheck and SetMultiSelect. A tap runs the base button's
 * click and then Report, which hands back what SetData stored. Build puts together the frame, the
 * component and the parts, and variants use the same steps through BuildAs.
 */
#include "game/heroroom/panels/RuneItemUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/BuildLimits.h"
#include "game/foundation/PathUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/runes/RuneIcons.h"

namespace HeroRoom {

namespace PW = Gameplay::PopupWidgets;

void RuneItemUI::OnClickBtn() {
  BaseButtonUI::OnClickBtn();
  Report();
}

void RuneItemUI::Report() {
  // Copies: the callback may redraw this very cell (a sell slot empties itself).
  const auto callback = OnClick;
  const Data::RuneItemRef rune = data;
  if (callback) callback(rune, dataIndex);
}

void RuneItemUI::SetData(const Data::RuneItemRef& rune, std::function<void(const Data::RuneItemRef&, int)> callback,
                         int index) {
  // Index, callback and rune are stored before the empty check, so an empty cell still has a
  // working callback and reports a null rune.
  dataIndex = index;
  OnClick = std::move(callback);
  data = rune;
  engine::Image* icon = img.Get();
  if (!rune) {
    if (icon) icon->gameObject().SetActive(false);
    if (engine::Image* stars = imgStar.Get()) stars->SetFillAmount(0);
    // An empty cell (a free slot) keeps nothing of the rune it showed before.
    if (engine::Text* level = enhanceLb.Get())
      if (engine::GameObject* parent = level->gameObject().parent()) parent->SetActive(false);
    if (engine::GameObject* worn = runeEquipGo.Get()) worn->SetActive(false);
    return;
  }
  // The icon is activated again because an earlier call with no rune may have hidden it.
  if (icon) {
    icon->SetSprite(RuneIcons::Icon(rune->Id, rune->Star));
    icon->gameObject().SetActive(true);
  }
  // A negative limit counts as 0, which keeps the divisor below at 1 or more. With a top star of
  // 5, a rune of star 2 fills 3/6 = 0.5, star 0 still shows 1/6, and a star above the top is held
  // at 1.
  const int top = std::max(BuildLimits().LimitMaxStarRune, 0);
  if (engine::Image* stars = imgStar.Get())
    stars->SetFillAmount(std::clamp(static_cast<float>(rune->Star + 1) / static_cast<float>(top + 1), 0.0f, 1.0f));
  if (engine::Text* level = enhanceLb.Get()) {
    std::string text(1, '+');
    text += std::to_string(rune->Level);
    level->SetText(text);
    // The text sits on a small plate, its parent, so the plate is what gets shown or hidden; at
    // level 0 neither is seen.
    if (engine::GameObject* parent = level->gameObject().parent()) parent->SetActive(rune->Level > 0);
  }
  if (engine::GameObject* worn = runeEquipGo.Get()) worn->SetActive(rune->HasEquip());
}

// The mode decides which of the two ticks follows the flag, and the other is forced off, so a cell
// that changes mode does not keep both. Without checkGo neither tick is touched.
void RuneItemUI::SetActiveCheck(bool on) {
  engine::GameObject* check = checkGo.Get();
  if (!check) return;
  engine::GameObject* multi = multiSelectGo.Get();
  if (isMulti) {
    check->SetActive(false);
    if (multi) multi->SetActive(on);
  } else {
    if (multi) multi->SetActive(false);
    check->SetActive(on);
  }
}

// Leaving the mode hides the multi tick at once. Entering it shows nothing until SetActiveCheck is
// called, and the single tick stays as it was until then.
void RuneItemUI::SetMultiSelect(bool on) {
  isMulti = on;
  if (!on)
    if (engine::GameObject* multi = multiSelectGo.Get()) multi->SetActive(false);
}

// Used after a selection change, when a rune may have been taken off without a full redraw. An
// empty cell is left alone.
void RuneItemUI::UpdateEquip() {
  if (engine::GameObject* worn = runeEquipGo.Get())
    if (data && !data->HasEquip()) worn->SetActive(false);
}

// The rune and the callback are not among the visited fields; a cell gets them from SetData.
void RuneItemUI::VisitFields(engine::FieldVisitor& visitor) {
  BaseButtonUI::VisitFields(visitor);
  visitor.Field("img", img);
  visitor.Field("imgStar", imgStar);
  visitor.Field("enhanceLb", enhanceLb);
  visitor.Field("checkGo", checkGo);
  visitor.Field("multiSelectGo", multiSelectGo);
  visitor.Field("runeEquipGo", runeEquipGo);
  visitor.Field("dataIndex", dataIndex);
  visitor.Field("isMulti", isMulti);
}

// Kept apart from AddParts so that BuildAs can put the variant's component on the cell between the
// two steps.
engine::GameObject& RuneItemUI::Frame(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at,
                                      engine::Vec2 size) {
  engine::GameObject& cell = PW::Panel(e, "RuneCell", parent, at, size, Widgets::kCell);
  cell.AddComponent<engine::Button>();
  return cell;
}

RuneItemUI& RuneItemUI::Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size) {
  return BuildAs<RuneItemUI>(e, parent, at, size);
}

// Places follow from the cell's size. In a 100 by 100 cell the icon is 70 by 70, the star bar is
// 88 wide at y -40 and the level plate is at (32, 36).
void RuneItemUI::AddParts(engine::Engine& e, RuneItemUI& ui, engine::Vec2 size) {
  engine::GameObject& cell = ui.gameObject();
  ui.img = &Widgets::Picture(e, "Icon", cell, {0, 8}, size * 0.7f, PathUtils::GuideUnknown());
  ui.imgStar = &Widgets::Bar(e, "Stars", cell, {0, -size.y / 2 + 10}, {size.x - 12, 12}, Widgets::kGold);
  engine::GameObject& level = PW::Panel(e, "Level", cell, {size.x / 2 - 18, size.y / 2 - 14}, {34, 24}, {0, 0, 0, 0.6f});
  ui.enhanceLb = &PW::Label(e, std::string("LevelText"), level, {0, 0}, {34, 24}, 18);
  level.SetActive(false);
  // Single and multi ticks share this corner, which works because SetActiveCheck lights one of
  // them at most. Like the level plate and worn badge, they start hidden until the cell is filled
  // or ticked.
  engine::GameObject& check = PW::Panel(e, "Check", cell, {-size.x / 2 + 12, size.y / 2 - 12}, {18, 18}, Widgets::kGreen);
  check.SetActive(false);
  ui.checkGo = &check;
  engine::GameObject& multi = PW::Panel(e, "Multi", cell, {-size.x / 2 + 12, size.y / 2 - 12}, {18, 18}, Widgets::kBlue);
  multi.SetActive(false);
  ui.multiSelectGo = &multi;
  engine::GameObject& worn = PW::Panel(e, "Worn", cell, {size.x / 2 - 12, -size.y / 2 + 26}, {16, 16}, Widgets::kRed);
  worn.SetActive(false);
  ui.runeEquipGo = &worn;
}

}  // namespace HeroRoom
