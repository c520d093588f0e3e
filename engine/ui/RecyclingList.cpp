/*
 * Keeps views only for cells that overlap the viewport and moves them between an active and a
 * recycled list as the content scrolls. ReloadData caches the source's sizes and the offsets
 * derived from them; these parallel arrays drive the later geometry, so scrolling asks the source
 * only for views. SetScrollPosition moves the content and calls RefreshVisible, which recycles
 * what left the range before it places what entered. Scrolling done elsewhere is noticed by
 * comparing scrollPosition() with lastPosition, both in the ScrollRect listener and in LateUpdate,
 * which also steps a running jump.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// NaN, infinite and negative sizes become 0. A single NaN would otherwise spread into the offset
// of each later cell and upset the scans in RefreshVisible.
float Sanitized(float size) { return std::isfinite(size) && size > 0 ? size : 0; }

}  // namespace

ScrollRect* RecyclingList::scroll() const { return GetComponent<ScrollRect>(); }

RectTransform* RecyclingList::content() const {
  ScrollRect* s = scroll();
  return s ? s->content() : nullptr;
}

IRecyclingListSource* RecyclingList::dataSource() const {
  // The handle is checked before the raw pointer is given out, since a destroyed component leaves
  // that pointer dangling.
  if (run_.sourceIsComponent && !run_.sourceComponent.Get()) return nullptr;
  return run_.source;
}

void RecyclingList::SetDataSource(IRecyclingListSource* source) {
  run_.source = source;
  auto* component = dynamic_cast<Component*>(source);
  run_.sourceComponent = component;
  // A null handle alone could mean a plain source or a destroyed component; this flag tells them
  // apart. A null source clears all three members.
  run_.sourceIsComponent = component != nullptr;
}

// --- geometry ---------------------------------------------------------------------

float RecyclingList::viewportLength() const {
  ScrollRect* s = scroll();
  RectTransform* view = s ? s->viewport() : nullptr;
  if (!view) return 0;
  Vec2 size = view->size();
  return direction_ == Direction::Vertical ? size.y : size.x;
}

float RecyclingList::CellOffset(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= numberOfCells()) return 0;
  return run_.offsets[static_cast<size_t>(dataIndex)];
}

float RecyclingList::scrollSize() const {
  float length = paddingStart_ + paddingEnd_;
  // Offsets already contain the start padding, and no spacing follows the last cell. Example:
  // paddings of 10, two cells of 50 and spacing 5 give offsets 10 and 65 and a length of 65 + 50 +
  // 10 = 125; a viewport of 100 leaves 25 to scroll.
  if (!run_.sizes.empty()) length = run_.offsets.back() + run_.sizes.back() + paddingEnd_;
  return std::max(0.0f, length - viewportLength());
}

float RecyclingList::scrollPosition() const {
  RectTransform* c = content();
  if (!c) return 0;
  Vec2 p = c->anchoredPosition();
  // With y up, vertical content moves up to show later cells, so its y grows with the position;
  // horizontal content moves left, so its x shrinks and the sign is flipped.
  return direction_ == Direction::Vertical ? p.y : -p.x;
}

void RecyclingList::SetScrollPosition(float position) {
  RectTransform* c = content();
  if (!c) return;
  // A non-finite position is replaced before the clamp, because NaN would pass through it.
  position = std::clamp(std::isfinite(position) ? position : 0.0f, 0.0f, scrollSize());
  Vec2 p = c->anchoredPosition();
  if (direction_ == Direction::Vertical) {
    p.y = position;
  } else {
    p.x = -position;
  }
  c->SetAnchoredPosition(p);
  // Leftover velocity would carry the content away from the position just set.
  if (ScrollRect* s = scroll()) s->StopMovement();
  RefreshVisible();
}

// Pins the content to its starting edge with anchors and pivot, so that an anchored position of 0
// on the scroll axis is scroll position 0. The other axis is stretched to the parent, and the
// offset along the scroll axis is kept.
void RecyclingList::LayOutContent() {
  RectTransform* c = content();
  if (!c) return;
  float length = paddingStart_ + paddingEnd_;
  if (!run_.sizes.empty()) length = run_.offsets.back() + run_.sizes.back() + paddingEnd_;
  Vec2 position = c->anchoredPosition();
  if (direction_ == Direction::Vertical) {
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, length});
    c->SetAnchoredPosition({0, position.y});
  } else {
    c->SetAnchors({0, 0}, {0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({length, 0});
    c->SetAnchoredPosition({position.x, 0});
  }
}

// --- cells -----------------------------------------------------------------------------

RecyclingListCell& RecyclingList::GetCellView(const GameObject& cellTemplate) {
  for (size_t i = 0; i < run_.recycled.size(); ++i) {
    RecyclingListCell* cell = run_.recycled[i].Get();
    // Only a cell made from the same template is reused, since another template may have a
    // different structure.
    if (!cell || cell->run_.cellTemplate.Get() != &cellTemplate) continue;
    run_.recycled.erase(run_.recycled.begin() + static_cast<std::ptrdiff_t>(i));
    cell->gameObject().SetActive(true);
    return *cell;
  }
  RectTransform* c = content();
  GameObject& copy = engine().Instantiate(cellTemplate, c ? &c->gameObject() : &gameObject());
  copy.SetActive(true);
  auto* cell = copy.GetComponent<RecyclingListCell>();
  if (!cell) cell = &copy.AddComponent<RecyclingListCell>();
  if (!copy.GetComponent<RectTransform>()) copy.AddComponent<RectTransform>();
  // The stored template lets a later call find this cell again after it is recycled. Until Place
  // adds it to the active list, the cell is in neither list.
  cell->run_.cellTemplate = &cellTemplate;
  return *cell;
}

// Does not touch the active list: the caller must remove the entry, as RefreshVisible does by
// erasing and ReloadData by clearing.
void RecyclingList::Recycle(RecyclingListCell& cell) {
  cell.run_.dataIndex = -1;
  cell.run_.cellIndex = -1;
  cell.gameObject().SetActive(false);
  run_.recycled.emplace_back(&cell);
}

// The index must lie within the cached arrays, as it is not checked here. Parent, layout and
// active state are set again each time, because the source is free to return a view that did not
// come from GetCellView.
void RecyclingList::Place(RecyclingListCell& cell, int dataIndex) {
  cell.run_.dataIndex = dataIndex;
  cell.run_.cellIndex = dataIndex;
  GameObject& object = cell.gameObject();
  if (RectTransform* c = content(); c && object.parent() != &c->gameObject())
    object.transform().SetParent(&c->transform(), false);
  object.SetActive(true);
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) rect = &object.AddComponent<RectTransform>();
  float offset = run_.offsets[static_cast<size_t>(dataIndex)];
  float size = run_.sizes[static_cast<size_t>(dataIndex)];
  if (direction_ == Direction::Vertical) {
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, size});
    // Later cells sit further down, and y points up, hence the minus.
    rect->SetAnchoredPosition({0, -offset});
  } else {
    rect->SetAnchors({0, 0}, {0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({size, 0});
    rect->SetAnchoredPosition({offset, 0});
  }
  // The source may hand back a view that is already active; it must not be listed twice.
  for (const auto& h : run_.active)
    if (h.Get() == &cell) return;
  run_.active.emplace_back(&cell);
}

void RecyclingList::RefreshVisible() {
  // Source callbacks run inside this method and may scroll the list; a nested pass would change
  // the active list under the loops below.
  if (run_.refreshing) return;
  run_.refreshing = true;
  const float position = scrollPosition();
  run_.lastPosition = position;
  const float viewStart = position, viewEnd = position + viewportLength();
  const int n = numberOfCells();
  // The cells overlapping [viewStart, viewEnd).
  int first = 0;
  while (first < n && run_.offsets[static_cast<size_t>(first)] + run_.sizes[static_cast<size_t>(first)] <= viewStart) ++first;
  // Example: three cells of 50 without spacing, position 50 and viewport 100. Cell 0 ends exactly
  // at 50 and is skipped, so first is 1; cell 2 starts at 100, before 150, so last is 2. When
  // nothing overlaps, last stays at first - 1.
  int last = first - 1;
  while (last + 1 < n && run_.offsets[static_cast<size_t>(last + 1)] < viewEnd) ++last;

  // Leaving cells are recycled before new ones are requested, so that GetCellView can reuse them
  // in the same pass.
  for (size_t i = 0; i < run_.active.size();) {
    RecyclingListCell* cell = run_.active[i].Get();
    if (cell && cell->run_.dataIndex >= first && cell->run_.dataIndex <= last) {
      ++i;
      continue;
    }
    if (cell) Recycle(*cell);
    run_.active.erase(run_.active.begin() + static_cast<std::ptrdiff_t>(i));
  }
  IRecyclingListSource* source = dataSource();
  for (int index = first; source && index <= last; ++index) {
    if (GetCellViewAtDataIndex(index)) continue;
    GuardedCall(engine().log(), "RecyclingList", "cell view",
                [&] { Place(source->GetCellView(*this, index, index), index); });
  }
  run_.startIndex = first <= last ? first : -1;
  run_.endIndex = first <= last ? last : -1;
  run_.refreshing = false;
}

RecyclingListCell* RecyclingList::GetCellViewAtDataIndex(int dataIndex) const {
  for (const auto& h : run_.active)
    if (RecyclingListCell* cell = h.Get(); cell && cell->run_.dataIndex == dataIndex) return cell;
  return nullptr;
}

void RecyclingList::ReloadData(float scrollPositionFactor) {
  // Even cells that stay in view are recycled, so each is requested and filled again from the new
  // data.
  for (const auto& h : run_.active)
    if (RecyclingListCell* cell = h.Get()) Recycle(*cell);
  run_.active.clear();
  run_.sizes.clear();
  run_.offsets.clear();
  if (IRecyclingListSource* source = dataSource()) {
    const bool ok = GuardedCall(engine().log(), "RecyclingList", "data source", [&] {
      int count = std::max(0, source->GetNumberOfCells(*this));
      run_.sizes.reserve(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i) run_.sizes.push_back(Sanitized(source->GetCellViewSize(*this, i)));
    });
    // A failure partway may leave only some of the sizes, so the list falls back to empty rather
    // than showing a partial count.
    if (!ok) run_.sizes.clear();
  }
  float offset = paddingStart_;
  for (float size : run_.sizes) {
    run_.offsets.push_back(offset);
    offset += size + spacing_;
  }
  LayOutContent();
  // Runs last because it needs the new sizes for the range and the new layout for the position; it
  // also brings in the cells.
  SetScrollPosition(scrollPositionFactor * scrollSize());
}

void RecyclingList::RefreshActiveCellViews() {
  for (const auto& h : run_.active) {
    RecyclingListCell* cell = h.Get();
    if (!cell) continue;
    GuardedCall(engine().log(), "RecyclingList", "cell refresh", [&] { cell->RefreshCellView(); });
  }
}

// --- jumps -----------------------------------------------------------------------------

void RecyclingList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, float tweenSeconds,
                                    std::function<void()> onComplete) {
  // Completing the old jump first runs its callback before its state is overwritten below.
  if (run_.jumping) FinishJump();
  float target = 0;
  if (numberOfCells() > 0) {
    int i = std::clamp(dataIndex, 0, numberOfCells() - 1);
    // Example: a cell at offset 500 of size 100 in a viewport of 400, with both offsets 0.5, gives
    // 500 - 200 + 50 = 350, which centres the cell.
    target = run_.offsets[static_cast<size_t>(i)] - scrollerOffset * viewportLength() +
             cellOffset * run_.sizes[static_cast<size_t>(i)];
  }
  target = std::clamp(target, 0.0f, scrollSize());
  run_.jumping = true;
  run_.jumpFrom = scrollPosition();
  run_.jumpTo = target;
  run_.jumpSeconds = tweenSeconds;
  run_.jumpElapsed = 0;
  run_.jumpComplete = std::move(onComplete);
  // Written as a negation so that NaN also finishes at once; LateUpdate can then divide by
  // jumpSeconds.
  if (!(tweenSeconds > 0)) FinishJump();
}

void RecyclingList::FinishJump() {
  run_.jumping = false;
  SetScrollPosition(run_.jumpTo);
  // The callback is moved out and the jump marked as over before the call, so the callback can
  // start another jump without having it wiped afterwards.
  auto done = std::move(run_.jumpComplete);
  run_.jumpComplete = {};
  if (!done) return;
  GuardedCall(engine().log(), "RecyclingList", "jump callback", done);
}

// --- life cycle ------------------------------------------------------------------------

void RecyclingList::OnEnable() {
  ScrollRect* s = scroll();
  if (!s) return;
  // The listener holds a handle instead of this, so it does nothing once the list is destroyed.
  Handle<RecyclingList> self(this);
  run_.scrollListener = s->onValueChanged().AddListener([self](Vec2) {
    RecyclingList* list = self.Get();
    if (list && list->scrollPosition() != list->run_.lastPosition) list->RefreshVisible();
  });
  run_.listenedScroll = s;
}

void RecyclingList::OnDisable() {
  // A running jump is completed, callback included, rather than left pending while the list is
  // disabled.
  if (run_.jumping) FinishJump();
  if (ScrollRect* s = run_.listenedScroll.Get()) s->onValueChanged().RemoveListener(run_.scrollListener);
  run_.listenedScroll = nullptr;
}

void RecyclingList::LateUpdate() {
  if (run_.jumping) {
    run_.jumpElapsed += engine().time().unscaledDeltaTime();
    float t = std::min(1.0f, run_.jumpElapsed / run_.jumpSeconds);
    if (t >= 1) {
      FinishJump();
      return;
    }
    // Quadratic ease out: halfway through the time, 1 - 0.5 * 0.5 = 0.75 of the distance is
    // covered.
    float eased = 1 - (1 - t) * (1 - t);
    SetScrollPosition(run_.jumpFrom + (run_.jumpTo - run_.jumpFrom) * eased);
    return;
  }
  if (scrollPosition() != run_.lastPosition) RefreshVisible();
}

void RecyclingList::VisitFields(FieldVisitor& v) {
  int direction = static_cast<int>(direction_);
  v.Field("direction", direction);
  // Any stored number other than 1 reads as vertical.
  direction_ = direction == 1 ? Direction::Horizontal : Direction::Vertical;
  v.Field("spacing", spacing_);
  v.Field("paddingStart", paddingStart_);
  v.Field("paddingEnd", paddingEnd_);
}

}  // namespace engine
