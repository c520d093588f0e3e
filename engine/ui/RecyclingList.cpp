#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

float Sanitized(float size) { return std::isfinite(size) && size > 0 ? size : 0; }

}  // namespace

RecyclingList::RecyclingList(const RecyclingList& other)
    : ComponentT(other),
      direction_(other.direction_),
      spacing_(other.spacing_),
      paddingStart_(other.paddingStart_),
      paddingEnd_(other.paddingEnd_) {}

ScrollRect* RecyclingList::scroll() const { return GetComponent<ScrollRect>(); }

RectTransform* RecyclingList::content() const {
  ScrollRect* s = scroll();
  return s ? s->content() : nullptr;
}

IRecyclingListSource* RecyclingList::dataSource() const {
  if (sourceIsComponent_ && !sourceComponent_.Get()) return nullptr;
  return source_;
}

void RecyclingList::SetDataSource(IRecyclingListSource* source) {
  source_ = source;
  auto* component = dynamic_cast<Component*>(source);
  sourceComponent_ = component;
  sourceIsComponent_ = component != nullptr;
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
  return offsets_[static_cast<size_t>(dataIndex)];
}

float RecyclingList::scrollSize() const {
  float length = paddingStart_ + paddingEnd_;
  if (!sizes_.empty()) length = offsets_.back() + sizes_.back() + paddingEnd_;
  return std::max(0.0f, length - viewportLength());
}

float RecyclingList::scrollPosition() const {
  RectTransform* c = content();
  if (!c) return 0;
  Vec2 p = c->anchoredPosition();
  return direction_ == Direction::Vertical ? p.y : -p.x;
}

void RecyclingList::SetScrollPosition(float position) {
  RectTransform* c = content();
  if (!c) return;
  position = std::clamp(std::isfinite(position) ? position : 0.0f, 0.0f, scrollSize());
  Vec2 p = c->anchoredPosition();
  if (direction_ == Direction::Vertical) {
    p.y = position;
  } else {
    p.x = -position;
  }
  c->SetAnchoredPosition(p);
  if (ScrollRect* s = scroll()) s->StopMovement();
  RefreshVisible();
}

void RecyclingList::LayOutContent() {
  RectTransform* c = content();
  if (!c) return;
  float length = paddingStart_ + paddingEnd_;
  if (!sizes_.empty()) length = offsets_.back() + sizes_.back() + paddingEnd_;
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
  for (size_t i = 0; i < recycled_.size(); ++i) {
    RecyclingListCell* cell = recycled_[i].Get();
    if (!cell || cell->template_.Get() != &cellTemplate) continue;
    recycled_.erase(recycled_.begin() + static_cast<std::ptrdiff_t>(i));
    cell->gameObject().SetActive(true);
    return *cell;
  }
  RectTransform* c = content();
  GameObject& copy = engine().Instantiate(cellTemplate, c ? &c->gameObject() : &gameObject());
  copy.SetActive(true);
  auto* cell = copy.GetComponent<RecyclingListCell>();
  if (!cell) cell = &copy.AddComponent<RecyclingListCell>();
  if (!copy.GetComponent<RectTransform>()) copy.AddComponent<RectTransform>();
  cell->template_ = &cellTemplate;
  return *cell;
}

void RecyclingList::Recycle(RecyclingListCell& cell) {
  cell.dataIndex_ = -1;
  cell.cellIndex_ = -1;
  cell.gameObject().SetActive(false);
  recycled_.emplace_back(&cell);
}

void RecyclingList::Place(RecyclingListCell& cell, int dataIndex) {
  cell.dataIndex_ = dataIndex;
  cell.cellIndex_ = dataIndex;
  GameObject& object = cell.gameObject();
  if (RectTransform* c = content(); c && object.parent() != &c->gameObject())
    object.transform().SetParent(&c->transform(), false);
  object.SetActive(true);
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) rect = &object.AddComponent<RectTransform>();
  float offset = offsets_[static_cast<size_t>(dataIndex)];
  float size = sizes_[static_cast<size_t>(dataIndex)];
  if (direction_ == Direction::Vertical) {
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, size});
    rect->SetAnchoredPosition({0, -offset});
  } else {
    rect->SetAnchors({0, 0}, {0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({size, 0});
    rect->SetAnchoredPosition({offset, 0});
  }
  for (const auto& h : active_)
    if (h.Get() == &cell) return;
  active_.emplace_back(&cell);
}

void RecyclingList::RefreshVisible() {
  if (refreshing_) return;
  refreshing_ = true;
  const float position = scrollPosition();
  lastPosition_ = position;
  const float viewStart = position, viewEnd = position + viewportLength();
  const int n = numberOfCells();
  // The cells overlapping [viewStart, viewEnd).
  int first = 0;
  while (first < n && offsets_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] <= viewStart) ++first;
  int last = first - 1;
  while (last + 1 < n && offsets_[static_cast<size_t>(last + 1)] < viewEnd) ++last;

  for (size_t i = 0; i < active_.size();) {
    RecyclingListCell* cell = active_[i].Get();
    if (cell && cell->dataIndex_ >= first && cell->dataIndex_ <= last) {
      ++i;
      continue;
    }
    if (cell) Recycle(*cell);
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  IRecyclingListSource* source = dataSource();
  for (int index = first; source && index <= last; ++index) {
    if (GetCellViewAtDataIndex(index)) continue;
    GuardedCall(engine().log(), "RecyclingList", "cell view",
                [&] { Place(source->GetCellView(*this, index, index), index); });
  }
  startIndex_ = first <= last ? first : -1;
  endIndex_ = first <= last ? last : -1;
  refreshing_ = false;
}

RecyclingListCell* RecyclingList::GetCellViewAtDataIndex(int dataIndex) const {
  for (const auto& h : active_)
    if (RecyclingListCell* cell = h.Get(); cell && cell->dataIndex_ == dataIndex) return cell;
  return nullptr;
}

void RecyclingList::ReloadData(float scrollPositionFactor) {
  for (const auto& h : active_)
    if (RecyclingListCell* cell = h.Get()) Recycle(*cell);
  active_.clear();
  sizes_.clear();
  offsets_.clear();
  if (IRecyclingListSource* source = dataSource()) {
    const bool ok = GuardedCall(engine().log(), "RecyclingList", "data source", [&] {
      int count = std::max(0, source->GetNumberOfCells(*this));
      sizes_.reserve(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i) sizes_.push_back(Sanitized(source->GetCellViewSize(*this, i)));
    });
    if (!ok) sizes_.clear();
  }
  float offset = paddingStart_;
  for (float size : sizes_) {
    offsets_.push_back(offset);
    offset += size + spacing_;
  }
  LayOutContent();
  SetScrollPosition(scrollPositionFactor * scrollSize());
}

void RecyclingList::RefreshActiveCellViews() {
  for (const auto& h : active_) {
    RecyclingListCell* cell = h.Get();
    if (!cell) continue;
    GuardedCall(engine().log(), "RecyclingList", "cell refresh", [&] { cell->RefreshCellView(); });
  }
}

// --- jumps -----------------------------------------------------------------------------

void RecyclingList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, float tweenSeconds,
                                    std::function<void()> onComplete) {
  if (jumping_) FinishJump();
  float target = 0;
  if (numberOfCells() > 0) {
    int i = std::clamp(dataIndex, 0, numberOfCells() - 1);
    target = offsets_[static_cast<size_t>(i)] - scrollerOffset * viewportLength() +
             cellOffset * sizes_[static_cast<size_t>(i)];
  }
  target = std::clamp(target, 0.0f, scrollSize());
  jumping_ = true;
  jumpFrom_ = scrollPosition();
  jumpTo_ = target;
  jumpSeconds_ = tweenSeconds;
  jumpElapsed_ = 0;
  jumpComplete_ = std::move(onComplete);
  if (!(tweenSeconds > 0)) FinishJump();
}

void RecyclingList::FinishJump() {
  jumping_ = false;
  SetScrollPosition(jumpTo_);
  auto done = std::move(jumpComplete_);
  jumpComplete_ = {};
  if (!done) return;
  GuardedCall(engine().log(), "RecyclingList", "jump callback", done);
}

// --- life cycle ------------------------------------------------------------------------

void RecyclingList::OnEnable() {
  ScrollRect* s = scroll();
  if (!s) return;
  Handle<RecyclingList> self(this);
  scrollListener_ = s->onValueChanged().AddListener([self](Vec2) {
    RecyclingList* list = self.Get();
    if (list && list->scrollPosition() != list->lastPosition_) list->RefreshVisible();
  });
  listenedScroll_ = s;
}

void RecyclingList::OnDisable() {
  if (jumping_) FinishJump();
  if (ScrollRect* s = listenedScroll_.Get()) s->onValueChanged().RemoveListener(scrollListener_);
  listenedScroll_ = nullptr;
}

void RecyclingList::LateUpdate() {
  if (jumping_) {
    jumpElapsed_ += engine().time().unscaledDeltaTime();
    float t = std::min(1.0f, jumpElapsed_ / jumpSeconds_);
    if (t >= 1) {
      FinishJump();
      return;
    }
    float eased = 1 - (1 - t) * (1 - t);
    SetScrollPosition(jumpFrom_ + (jumpTo_ - jumpFrom_) * eased);
    return;
  }
  if (scrollPosition() != lastPosition_) RefreshVisible();
}

void RecyclingList::VisitFields(FieldVisitor& v) {
  int direction = static_cast<int>(direction_);
  v.Field("direction", direction);
  direction_ = direction == 1 ? Direction::Horizontal : Direction::Vertical;
  v.Field("spacing", spacing_);
  v.Field("paddingStart", paddingStart_);
  v.Field("paddingEnd", paddingEnd_);
}

}  // namespace engine
