/*
 * Feeds a recycling list with hero ids from the profile and frames the selected one. SetData has
 * to run first, because it fills the ids and hooks up the list. A tap on a cell and a SelectHero
 * call both end in HandleOnSelect, which tells the owner and then reframes the cells drawn so far.
 */
#include "game/heroroom/runes/RuneListHero.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/config/ConfigStatics.h"
#include "game/heroroom/heroes/HeroItemUI.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"

namespace HeroRoom {

namespace {

engine::Routine IESelectHero(engine::Handle<RuneListHero> self, int id) {
  // The selection lands after the rest of this frame's work, and the list may be gone by then, so
  // the handle is tested after the wait.
  co_await engine::WaitEndOfFrame();
  if (self) self->HandleOnSelect(id);
}

}  // namespace

void RuneListHero::SetData(std::function<void(int)> onClick) {
  OnClick = std::move(onClick);
  listHero.clear();
  for (const Data::HeroItem& hero : Data::BaseUser::Instance().InfoData().Heroes) listHero.push_back(hero.Id);
  for (int skipped : ConfigStatics::HERO_ID_SKIP) listHero.erase(std::remove(listHero.begin(), listHero.end(), skipped), listHero.end());
  if (engine::RecyclingList* list = scroller.Get()) {
    if (!isSource_) list->SetDataSource(this);
    isSource_ = true;
    list->ReloadData(0);
  }
}

int RuneListHero::GetNumberOfCells(engine::RecyclingList&) { return static_cast<int>(listHero.size()); }

float RuneListHero::GetCellViewSize(engine::RecyclingList&, int) { return kRowSize; }

engine::RecyclingListCell& RuneListHero::GetCellView(engine::RecyclingList& list, int dataIndex, int) {
  auto& cell = static_cast<HeroItemUI&>(list.GetCellView(*cellView.Get()));
  const int id = dataIndex >= 0 && dataIndex < static_cast<int>(listHero.size()) ? listHero[static_cast<size_t>(dataIndex)] : -1;
  engine::Handle<RuneListHero> self(this);
  cell.SetData(Data::BaseUser::Instance().InfoData().GetHeroItem(id),
               [self](int chosen) {
                 if (self) self->HandleOnSelect(chosen);
               },
               heroId);
  // Cells are recycled, so one that was drawn before must not be added a second time.
  if (std::none_of(mapHeroUI.begin(), mapHeroUI.end(), [&](const auto& h) { return h.Get() == &cell; }))
    mapHeroUI.emplace_back(&cell);
  UpdateActiveSelect();
  return cell;
}

void RuneListHero::HandleOnSelect(int id) {
  // The owner is told before heroId changes, so a callee that reads heroId still sees the previous
  // hero.
  if (OnClick) OnClick(id);
  heroId = id;
  UpdateActiveSelect();
}

void RuneListHero::UpdateActiveSelect() {
  for (auto& handle : mapHeroUI)
    if (HeroItemUI* cell = handle.Get(); cell && cell->gameObject().activeSelf()) cell->UpdateSelectRune(heroId);
}

void RuneListHero::SelectHero(int id) { StartCoroutine(IESelectHero(engine::Handle<RuneListHero>(this), id)); }

int RuneListHero::FindDataIndex(int id) const {
  const auto it = std::find(listHero.begin(), listHero.end(), id);
  // An id that is not in the list counts as the first row.
  return it == listHero.end() ? 0 : static_cast<int>(it - listHero.begin());
}

void RuneListHero::ScrollToDataIndex(int offset, float duration) {
  engine::RecyclingList* list = scroller.Get();
  if (!list || listHero.empty()) return;
  // With 10 heroes, the selected one at 8 and an offset of 5, 13 is clamped to 9. The empty check
  // above keeps the upper bound from falling below 0.
  const int target = std::clamp(FindDataIndex(heroId) + offset, 0, static_cast<int>(listHero.size()) - 1);
  list->JumpToDataIndex(target, 0, 0, duration);
}

}  // namespace HeroRoom
