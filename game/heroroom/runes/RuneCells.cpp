/*
 * Builds on the plain rune cell for three uses: a compose cell that can show a stand-by rune in
 * grey, a sell slot that reports taps directly, and a bag row that fills several cells. The row
 * passes its cells' taps to one callback and subscribes to its list's two events, one for
 * selection and one for redrawing a rune. Ticks are worked out from the selected rune, or in
 * multi-selection from a list of picks owned elsewhere, and a row drops its subscriptions when it
 * is destroyed.
 */
#include "game/heroroom/runes/RuneCells.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/BuildLimits.h"
#include "game/foundation/PathUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/runes/RuneIcons.h"
#include "game/heroroom/runes/RuneListItem.h"

namespace HeroRoom {

namespace {

constexpr engine::Color kNormal = engine::Color::White();
constexpr engine::Color kGreyed{0.35f, 0.35f, 0.38f, 0.55f};

// The same measure as in the plain cell: with a top star of 4, star 0 fills 1/5 = 0.2 and star 4
// fills the strip.
float StarFill(const Data::RuneItem& rune) {
  const int top = std::max(BuildLimits().LimitMaxStarRune, 0);
  return std::clamp(static_cast<float>(rune.Star + 1) / static_cast<float>(top + 1), 0.0f, 1.0f);
}

// Accepts null so that callers can pass a handle's result without a check.
void Tint(engine::Image* image, engine::Color color) {
  if (image) image->SetColor(color);
}

}  // namespace

// ---- compose cell ----

void RuneComposeItemUI::SetData(const Data::RuneItemRef& rune,
                                std::function<void(const Data::RuneItemRef&, int)> callback, int index) {
  // The base call stores the values and, with no rune, also hides the worn badge. It hides the
  // icon and empties the stars too, so the lines below must come after it to bring the stand-by
  // rune back.
  RuneItemUI::SetData(rune, std::move(callback), index);
  engine::Image* icon = img.Get();
  engine::Image* stars = imgStar.Get();
  if (icon) icon->gameObject().SetActive(true);
  // The stand-by rune is for display only: data stays null, so a tap reports no rune. SetTempData
  // does not redraw, so it has to be called before SetData to be seen.
  const Data::RuneItemRef& shown = rune ? rune : tempData;
  grey_ = !rune;
  if (engine::GameObject* check = checkGo.Get()) check->SetActive(rune != nullptr);
  Tint(icon, rune ? kNormal : kGreyed);
  Tint(stars, rune ? Widgets::kGold : engine::Color{0.5f, 0.5f, 0.5f, 0.6f});
  engine::Text* level = enhanceLb.Get();
  // With neither rune the icon object stays active but its image is disabled; the filled path
  // enables image and text again.
  if (!shown) {
    if (level) {
      level->SetEnabled(false);
      if (engine::GameObject* parent = level->gameObject().parent()) parent->SetActive(false);
    }
    if (icon) icon->SetEnabled(false);
    if (stars) stars->SetFillAmount(0);
    return;
  }
  if (stars) stars->SetFillAmount(StarFill(*shown));
  if (icon) {
    icon->SetSprite(RuneIcons::Icon(shown->Id, shown->Star));
    icon->SetEnabled(true);
  }
  if (level) {
    std::string text(1, '+');
    text += std::to_string(shown->Level);
    level->SetText(text);
    level->SetEnabled(true);
    if (engine::GameObject* parent = level->gameObject().parent()) parent->SetActive(shown->Level > 0);
  }
}

RuneComposeItemUI& RuneComposeItemUI::Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at,
                                            engine::Vec2 size) {
  return BuildAs<RuneComposeItemUI>(e, parent, at, size);
}

// ---- sell slot ----

void RuneSellItemUI::OnClickBtn() { Report(); }

// The slot can be emptied from inside its own tap, since Report calls a copy of the callback and
// not the OnClick cleared here. The index is left as it was.
void RuneSellItemUI::ResetData() {
  OnClick = nullptr;
  data = nullptr;
  if (engine::Image* stars = imgStar.Get()) stars->SetFillAmount(0);
  if (engine::Image* icon = img.Get()) {
    // Unlike SetData with no rune, which hides the icon, the empty slot keeps a visible
    // background.
    icon->SetSprite(PathUtils::LoadPicture(PathUtils::RuneBg(0), true));
    icon->gameObject().SetActive(true);
  }
  if (engine::Text* level = enhanceLb.Get())
    if (engine::GameObject* parent = level->gameObject().parent()) parent->SetActive(false);
  if (engine::GameObject* worn = runeEquipGo.Get()) worn->SetActive(false);
}

RuneSellItemUI& RuneSellItemUI::Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at,
                                      engine::Vec2 size) {
  return BuildAs<RuneSellItemUI>(e, parent, at, size);
}

// ---- bag row ----

void RuneRowItemUI::SetData(const std::vector<Data::RuneItemRef>& runes,
                            std::function<void(const Data::RuneItemRef&, int)> callback, int rowIndex,
                            RuneListItem& list, bool multi) {
  OnClick = std::move(callback);
  isMultiSelect = multi;
  owner = &list;
  engine::Handle<RuneRowItemUI> self(this);
  // Cells call back through the row, so they use whatever OnClick the row holds at the time of the
  // tap.
  auto onCell = [self](const Data::RuneItemRef& rune, int index) {
    if (self && self->OnClick) self->OnClick(rune, index);
  };
  const int count = static_cast<int>(ListUI.size());
  for (int i = 0; i < count; ++i) {
    RuneItemUI* cell = ListUI[static_cast<size_t>(i)].Get();
    if (!cell) continue;
    if (i < static_cast<int>(runes.size())) {
      cell->SetMultiSelect(multi);
      // The index counts through the whole list: with 4 cells per row, cell 1 of row 2 gets 1 + 2
      // * 4 = 9.
      cell->SetData(runes[static_cast<size_t>(i)], onCell, i + rowIndex * count);
      cell->gameObject().SetActive(true);
    } else {
      // Emptied as well as hidden, so a reused row does not keep a rune of its former content that
      // a later search or tick could match.
      cell->SetData(nullptr, nullptr, -1);
      cell->gameObject().SetActive(false);
    }
  }
  // SetData runs again whenever the row is reused, so the flag keeps it from subscribing twice; a
  // second subscription would run each handler twice per event.
  if (!isListenDelegate) {
    isListenDelegate = true;
    list.OnClickItem.Remove(this, &RuneRowItemUI::HandleOnClickItem);
    list.OnClickItem.Add(this, &RuneRowItemUI::HandleOnClickItem);
    list.OnReloadItem.Remove(this, &RuneRowItemUI::HandleOnReloadItem);
    list.OnReloadItem.Add(this, &RuneRowItemUI::HandleOnReloadItem);
  }
}

void RuneRowItemUI::HandleOnClickItem(Data::RuneItemRef rune) {
  // In multi-selection the tapped rune is ignored and the ticks are redrawn from the picks, so the
  // picks must be up to date before the list broadcasts. Without a picks list the ticks stay as
  // they are.
  if (isMultiSelect) {
    if (runesSelect) HandleActiveMultiItem(*runesSelect);
    return;
  }
  for (auto& handle : ListUI) {
    RuneItemUI* cell = handle.Get();
    if (!cell) continue;
    cell->SetMultiSelect(false);
    // A null rune clears every tick, and the first test keeps empty cells from matching it.
    cell->SetActiveCheck(rune && cell->data == rune);
    cell->UpdateEquip();
  }
}

// Puts the cells in multi mode first, because SetActiveCheck chooses the tick by that mode. An
// empty pick list clears all ticks.
void RuneRowItemUI::HandleActiveMultiItem(const std::vector<Data::RuneItemRef>& list) {
  for (auto& handle : ListUI) {
    RuneItemUI* cell = handle.Get();
    if (!cell) continue;
    cell->SetMultiSelect(true);
    cell->SetActiveCheck(cell->data && std::find(list.begin(), list.end(), cell->data) != list.end());
    cell->UpdateEquip();
  }
}

RuneItemUI* RuneRowItemUI::CellOf(const Data::RuneItemRef& rune) const {
  if (!rune) return nullptr;
  for (const auto& handle : ListUI)
    if (RuneItemUI* cell = handle.Get(); cell && cell->gameObject().activeSelf() && cell->data == rune) return cell;
  return nullptr;
}

void RuneRowItemUI::ReloadItem(const Data::RuneItemRef& rune) {
  RuneItemUI* cached = runeCache.Get();
  // The remembered cell counts only while it still shows this rune, as reuse of the row may have
  // given it another. If no cell shows the rune, the memory is cleared and nothing is drawn.
  if (!cached || cached->data != rune) {
    cached = CellOf(rune);
    runeCache = cached;
  }
  // Refills the cell with its own values, which picks up a changed star, level or worn state and
  // leaves the ticks alone.
  if (cached) cached->SetData(cached->data, cached->OnClick, cached->dataIndex);
}

void RuneRowItemUI::Select(const Data::RuneItemRef& rune) {
  if (RuneItemUI* cell = CellOf(rune)) cell->OnClickBtn();
}

Data::RuneItemRef RuneRowItemUI::GetExistsChildRowIndex(const Data::RuneItemRef& rune) const {
  return CellOf(rune) ? rune : nullptr;
}

void RuneRowItemUI::SetMulti(bool multi) {
  isMultiSelect = multi;
  for (auto& handle : ListUI)
    if (RuneItemUI* cell = handle.Get()) cell->SetMultiSelect(multi);
}

// The picks are dropped first, so a row still in multi mode redraws nothing here; call
// SetMulti(false) before this to move the single tick.
void RuneRowItemUI::SetActive(const Data::RuneItemRef& rune) {
  runesSelect = nullptr;
  HandleOnClickItem(rune);
}

// Only the pointer is kept: the vector must outlive its use here, and later broadcasts read its
// content as it is then. Null forgets the picks without clearing the ticks.
void RuneRowItemUI::SetActive(const std::vector<Data::RuneItemRef>* list) {
  runesSelect = list;
  if (list) HandleActiveMultiItem(*list);
}

// Does nothing when the list is gone or the row never subscribed, so repeated calls do no harm.
void RuneRowItemUI::Unsubscribe() {
  RuneListItem* list = owner.Get();
  if (!list || !isListenDelegate) return;
  list->OnClickItem.Remove(this, &RuneRowItemUI::HandleOnClickItem);
  list->OnReloadItem.Remove(this, &RuneRowItemUI::HandleOnReloadItem);
  isListenDelegate = false;
}

// The list's events were given this row's own pointer, so it must be taken out before the row goes
// away.
void RuneRowItemUI::OnDestroy() { Unsubscribe(); }

void RuneRowItemUI::VisitFields(engine::FieldVisitor& visitor) { visitor.Field("ListUI", ListUI); }

}  // namespace HeroRoom
