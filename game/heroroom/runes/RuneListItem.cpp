/*
 * Turns the rune bag into rows for a recycling list and carries taps to the rest of the screen. A
 * refill copies the bag, filters, sorts and cuts it into rows, then reloads the list near its old
 * scroll position. Taps take one of two paths: in single selection they go to OnClick and
 * OnClickItem, while in multiple selection the sell panel decides and its answer comes back
 * through HandleOnSelectSellRune. The last tapped rune and its index are kept, so that a refill
 * after a sale can select a neighbour.
 */
#include "game/heroroom/runes/RuneListItem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/units/RuneType.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/heroroom/runes/RuneCells.h"
#include "game/heroroom/runes/panels/RuneSellRunesContent.h"
#include "game/profile/BaseUser.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/runes/RuneSort.h"
#include "game/profile/runes/RuneUtils.h"

namespace HeroRoom {

namespace {

Data::RuneData& Bag() { return Data::BaseUser::Instance().Accessories().RuneData(); }

engine::Routine JumpToFirstRow(engine::Handle<RuneListItem> self) {
  co_await engine::WaitSeconds(RuneListItem::DELAY_JUMP_TO_FIRST_ITEM);
  if (!self) co_return;
  if (engine::RecyclingList* list = self->scroller.Get(); list && list->numberOfCells() > 0) list->JumpToDataIndex(0);
}

engine::Routine AtEndOfFrame(std::function<void()> action) {
  co_await engine::WaitEndOfFrame();
  // The action runs unguarded, so it has to test its own handles for objects destroyed during the
  // wait.
  action();
}

}  // namespace

bool RuneSortTypeData::CheckConditionSort(const Data::RuneItem* rune) const {
  // A null rune never matches, so the filter in SetData also drops empty references before
  // RuneSort compares them.
  if (!rune) return false;
  if (Star >= 0 && rune->Star != Star) return false;
  if (Level >= 0 && rune->Level != Level) return false;
  if (RuneType != ::RuneType::None && rune->Id != static_cast<int>(RuneType)) return false;
  return true;
}

void RuneListItem::Listen(bool on) {
  EventDispatcher* bus = EventDispatcher::Instance;
  if (!bus) return;
  using Listener = EventDispatcher::Listener;
  engine::Handle<RuneListItem> self(this);
  const Listener bag(this, MethodId::Named("RuneListItem.OnReloadBagRune"), [self](engine::Component*, const std::any&) {
    if (self) self->HandleOnReloadBagRune();
  });
  const Listener limit(this, MethodId::Named("RuneListItem.OnReloadLimitNumberRune"),
                       [self](engine::Component*, const std::any&) {
                         if (self) self->HandleOnReloadShowNumberRune();
                       });
  // Removal comes first even when switching on, so that repeated calls do not stack registrations.
  bus->RemoveListener(EventID::OnReloadBagRune, bag);
  bus->RemoveListener(EventID::OnReloadLimitNumberRune, limit);
  if (!on) return;
  bus->RegisterListener(EventID::OnReloadBagRune, bag);
  bus->RegisterListener(EventID::OnReloadLimitNumberRune, limit);
}

void RuneListItem::OnEnable() {
  HandleOnReloadShowNumberRune();
  StartCoroutine(JumpToFirstRow(engine::Handle<RuneListItem>(this)));
  Listen(true);
}

void RuneListItem::OnDisable() { Listen(false); }

void RuneListItem::HandleOnReloadBagRune() { ReloadData(); }

void RuneListItem::HandleOnReloadShowNumberRune() {
  if (engine::Text* count = numberItemLb.Get())
    count->SetText(std::to_string(Bag().NumberBagCurrent()) + "/" + std::to_string(Bag().LimitNumber()));
}

void RuneListItem::SetLimitNumberUI(int shown) {
  if (engine::Text* count = numberItemLb.Get())
    count->SetText(std::to_string(shown) + "/" + std::to_string(Bag().LimitNumber()));
}

void RuneListItem::ClearSelect() {
  runeSelect = nullptr;
  dataIndex = -1;
}

void RuneListItem::LoadData(std::function<void(const Data::RuneItemRef&)> onClick) {
  OnClick = std::move(onClick);
  ClearSelect();
  ReloadData();
}

void RuneListItem::ReloadData() { SetData(&Bag().GetRunes(), true); }

void RuneListItem::SetData(const std::vector<Data::RuneItemRef>* runes, bool isSort) {
  // The filter, sort and reversal work on this copy of the references; the bag's own order stays
  // as it is.
  std::vector<Data::RuneItemRef> copy = runes ? *runes : std::vector<Data::RuneItemRef>{};
  if (engine::Text* empty = emptyLb.Get()) empty->gameObject().SetActive(copy.empty());
  if (isSort) {
    // Walking from the back keeps the indexes still to be visited valid after an erase.
    for (size_t i = copy.size(); i-- > 0;)
      if (!sortType.CheckConditionSort(copy[i].get())) copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(i));
    std::stable_sort(copy.begin(), copy.end(), RuneSort{});
  }
  listData = std::move(copy);
  if (isReverse) std::reverse(listData.begin(), listData.end());
  listScrollerData.clear();
  // Ten runes become rows of 4, 4 and 2; the min stops the last row at the end of the data.
  for (size_t i = 0; i < listData.size(); i += splitsCount)
    listScrollerData.emplace_back(listData.begin() + static_cast<std::ptrdiff_t>(i),
                                  listData.begin() + static_cast<std::ptrdiff_t>(std::min(i + splitsCount, listData.size())));
  if (engine::RecyclingList* list = scroller.Get()) {
    // Keep the place the player scrolled to; a shorter list clamps it.
    const float size = list->scrollSize();
    // Before the first fill there is no earlier position, and a list of size 0 would divide by
    // zero, so both start at the top.
    const float factor = isSource_ && size > 0 ? list->scrollPosition() / size : 0.0f;
    list->SetDataSource(this);
    isSource_ = true;
    list->ReloadData(std::clamp(factor, 0.0f, 1.0f));
  }
  // The count is that of the vector passed in, before the filter removed anything.
  SetLimitNumberUI(runes ? static_cast<int>(runes->size()) : 0);
}

int RuneListItem::GetNumberOfCells(engine::RecyclingList&) { return static_cast<int>(listScrollerData.size()); }

float RuneListItem::GetCellViewSize(engine::RecyclingList&, int) { return kRowSize; }

engine::RecyclingListCell& RuneListItem::GetCellView(engine::RecyclingList& list, int row, int) {
  auto& view = static_cast<RuneRowItemUI&>(list.GetCellView(*cellView.Get()));
  static const std::vector<Data::RuneItemRef> kNone;
  // A row out of range draws as an empty one; kNone is static so the reference has something
  // lasting to bind to.
  const auto& runes = row >= 0 && row < static_cast<int>(listScrollerData.size()) ? listScrollerData[static_cast<size_t>(row)] : kNone;
  engine::Handle<RuneListItem> self(this);
  view.SetData(runes,
               [self](const Data::RuneItemRef& rune, int index) {
                 if (self) self->HandleOnClick(rune, index);
               },
               row, *this, isMultiSelect);
  // While selling, a row marks all the picked runes; otherwise it marks the single tapped one.
  if (isMultiSelect)
    view.SetActive(SellSelection());
  else
    view.SetActive(runeSelect);
  if (std::none_of(mapRuneUI.begin(), mapRuneUI.end(), [&](const auto& h) { return h.Get() == &view; }))
    mapRuneUI.emplace_back(&view);
  return view;
}

const std::vector<Data::RuneItemRef>* RuneListItem::SellSelection() const {
  const RuneSellRunesContent* sell = sellRuneContent.Get();
  return sell ? &sell->GetRunesSelect() : nullptr;
}

void RuneListItem::SetOnClickItem(const Data::RuneItemRef& rune) {
  // A click made by code forgets the last tap, so a later ReloadAndSelectData refills without
  // selecting anything. A null rune may be passed to say that nothing is chosen.
  ClearSelect();
  if (isMultiSelect) {
    if (RuneSellRunesContent* sell = sellRuneContent.Get()) {
      engine::Handle<RuneListItem> self(this);
      sell->OnClickItem(rune, [self](bool accepted, const Data::RuneItemRef& picked) {
        if (self) self->HandleOnSelectSellRune(accepted, picked);
      });
    }
    return;
  }
  OnClickItem.Invoke(rune);
}

// Unlike SetOnClickItem, this goes straight to the OnClickItem listeners even in multiple
// selection, past the sell panel.
void RuneListItem::SetOnClickFromHero(const Data::RuneItemRef& rune) {
  ClearSelect();
  OnClickItem.Invoke(rune);
}

void RuneListItem::HandleOnClick(const Data::RuneItemRef& rune, int index) {
  // The rune and index are stored before any callback runs, because a callback may lead to a
  // refill that reads them.
  runeSelect = rune;
  dataIndex = index;
  if (isMultiSelect) {
    if (RuneSellRunesContent* sell = sellRuneContent.Get()) {
      engine::Handle<RuneListItem> self(this);
      sell->OnClickItem(rune, [self](bool accepted, const Data::RuneItemRef& picked) {
        if (self) self->HandleOnSelectSellRune(accepted, picked);
      });
    }
    return;
  }
  if (OnClick) OnClick(rune);
  OnClickItem.Invoke(rune);
}

void RuneListItem::HandleOnSelectSellRune(bool accepted, const Data::RuneItemRef& rune) {
  // A refused pick leaves the selection unchanged, so the rows are not redrawn, but the listeners
  // still hear of the rune.
  if (accepted)
    for (auto& handle : mapRuneUI)
      if (RuneRowItemUI* row = handle.Get()) row->SetActive(SellSelection());
  OnClickItem.Invoke(rune);
}

void RuneListItem::SetCanMultiSelect(bool multi) {
  isMultiSelect = multi;
  // This switches the rows already made; rows drawn later get the mode through GetCellView.
  for (auto& handle : mapRuneUI)
    if (RuneRowItemUI* row = handle.Get()) row->SetMulti(multi);
}

void RuneListItem::ReloadItemData(const Data::RuneItemRef& rune) { OnReloadItem.Invoke(rune); }

RuneRowItemUI* RuneListItem::GetRowItem(const Data::RuneItemRef& rune) const {
  // A recycled row that is hidden may still hold runes from an earlier draw, hence the test that
  // it is active.
  for (const auto& handle : mapRuneUI)
    if (RuneRowItemUI* row = handle.Get(); row && row->gameObject().activeInHierarchy() && row->GetExistsChildRowIndex(rune))
      return row;
  return nullptr;
}

void RuneListItem::ReloadAndSelectData(std::function<void()> onComplete) {
  ReloadData();
  if (!runeSelect) {
    if (onComplete) onComplete();
    return;
  }
  engine::Handle<RuneListItem> self(this);
  StartCoroutine(AtEndOfFrame([self, onComplete = std::move(onComplete)] {
    if (!self) return;
    RuneListItem& list = *self;
    if (!list.listData.empty()) {
      // If index 6 was tapped and 5 runes remain, 5 is clamped to 4, and 4 / 4 jumps to row 1.
      // Index 0 stays at 0.
      list.dataIndex = std::clamp(list.dataIndex - 1, 0, static_cast<int>(list.listData.size()) - 1);
      if (engine::RecyclingList* scroll = list.scroller.Get())
        scroll->JumpToDataIndex(list.dataIndex / splitsCount, 0, 0, 0.1f, [self] {
          if (self) self->SelectAfterReload();
        });
    }
    if (onComplete) onComplete();
  }));
}

void RuneListItem::SelectAfterReload() {
  if (listData.empty()) return;
  // Clamped again, since another refill may have shortened the list while the jump ran.
  const int index = std::clamp(dataIndex, 0, static_cast<int>(listData.size()) - 1);
  const Data::RuneItemRef& rune = listData[static_cast<size_t>(index)];
  if (RuneRowItemUI* row = GetRowItem(rune)) {
    row->Select(rune);
    return;
  }
  Log::Warning("[Rune] Select null, dataIndex" + std::to_string(index) + "/nitem: " + std::to_string(rune->UId()));
  if (RuneRowItemUI* first = GetRowItem(listData.front())) first->Select(listData.front());
  if (engine::RecyclingList* list = scroller.Get()) list->SetScrollPosition(0);
}

void RuneListItem::OnClickReverseBtn() {
  isReverse = !isReverse;
  // A full refill is needed because the rows must be cut again from the reversed order.
  ReloadData();
  if (engine::GameObject* arrow = reverseTf.Get())
    arrow->transform().SetLocalRotation(isReverse ? 180.0f : 0.0f);
}

void RuneListItem::OnClickExpandBtn() {
  engine::Handle<RuneListItem> self(this);
  RuneUtils::ExpandRuneBag(
      [self](bool ok) {
        if (ok && self) self->SetLimitNumberUI(static_cast<int>(self->listData.size()));
      },
      false);
}

}  // namespace HeroRoom
