/*
 * Turns the registered canvases into a draw list and into hit results, and drives layouts and
 * immediate-mode labels once per frame. Drawing and hit testing share one path: SortedCanvases
 * picks the units, Walk goes through each unit syncing rects and narrowing the clip, and a visitor
 * either appends a draw item or tests the point. Because both use the same traversal, what is hit
 * matches what is drawn. The sorted canvases, draw list, scratch hits and labels live in member
 * buffers that later calls overwrite, so spans handed out are short-lived.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Passed by reference through the whole recursion. Walk restores the clip and parent after an
// object's children, but depth only grows, so it numbers the graphics across the unit. The clip
// has meaning only while clipped is true.
struct UiSystem::WalkState {
  bool clipped = false;
  Rect clip;
  int depth = 0;
  // The rect of the object above, as its visit synced it ({} when it has none).
  Rect parent;
};

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  engine_.SubscribePhase(FramePhase::Input, *this);
  engine_.SubscribePhase(FramePhase::LateUpdate, *this);
}

UiSystem::~UiSystem() {
  // Uses engine_, so the engine must outlive this system.
  engine_.UnsubscribePhase(FramePhase::Input, *this);
  engine_.UnsubscribePhase(FramePhase::LateUpdate, *this);
}

Vec2 UiSystem::screenSize() const {
  const Application& app = engine_.app();
  return {static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

void UiSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) {
    // Only the count is reset; the label entries and their string storage stay for reuse by
    // DrawLabel.
    labelCount_ = 0;
  } else if (phase == FramePhase::LateUpdate) {
    // Layouts go first, so that OnGui sees rects already placed for this frame.
    UpdateLayouts();
    RunImmediatePass();
  }
}

// --- registration -----------------------------------------------------------------

void UiSystem::RegisterCanvas(Canvas& canvas) {
  // A fresh number is taken on each registration, so a canvas that is enabled again moves above
  // others with the same sorting order.
  canvas.enableSequence_ = nextSequence_++;
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::RegisterLayout(LayoutController& layout) {
  if (std::find(layouts_.begin(), layouts_.end(), &layout) == layouts_.end()) layouts_.push_back(&layout);
}

void UiSystem::UnregisterLayout(LayoutController& layout) {
  std::erase(layouts_, &layout);
  std::erase(layoutOrder_, &layout);
}

void UiSystem::RegisterImmediateGui(IImmediateGui& gui) {
  if (std::find(guis_.begin(), guis_.end(), &gui) == guis_.end()) guis_.push_back(&gui);
}

void UiSystem::UnregisterImmediateGui(IImmediateGui& gui) {
  // During the pass the slot is only nulled, because erasing would shift the indexes. With A, B, C
  // registered and A removing itself at index 0, an erase would move B to 0 and the loop would go
  // on with C, skipping B. RunImmediatePass sweeps out the nulls at the end.
  for (auto& g : guis_)
    if (g == &gui) g = nullptr;
  if (!inGuiPass_) std::erase(guis_, nullptr);
}

// --- order and walks ----------------------------------------------------------------

std::span<Canvas* const> UiSystem::SortedCanvases() {
  sorted_.clear();
  for (Canvas* c : canvases_)
    if (c->headsDrawingUnit()) sorted_.push_back(c);
  std::sort(sorted_.begin(), sorted_.end(), [](Canvas* a, Canvas* b) {
    // Sequence numbers are unique, so the result is fully determined although std::sort is not
    // stable. Order 0 with sequences 5 and 2, plus order 1 with sequence 1, sorts to 2, 5, 1.
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->enableSequence() < b->enableSequence();
  });
  return sorted_;
}

// Visits an object before its children, which puts parents beneath them. An early return drops the
// whole subtree, whereas a missing or disabled graphic only skips the visit and the children are
// still walked.
template <class Visit>
void UiSystem::Walk(GameObject& object, const GameObject& unitRoot, WalkState& state, Visit& visit) {
  if (!object.activeInHierarchy()) return;
  // The unit's own root is exempt: a nested canvas that overrides sorting would otherwise be
  // rejected by the very test that makes it a separate unit.
  if (&object != &unitRoot) {
    // A disabled canvas hides what it holds; a sorting one draws on its own.
    if (Canvas* nested = object.GetComponent<Canvas>(); nested && (!nested->enabled() || nested->overrideSorting()))
      return;
  }
  RectTransform* rect = object.GetComponent<RectTransform>();
  Rect local{};
  if (rect) {
    if (&object == &unitRoot) {
      rect->Sync();
      local = rect->rect();
    } else {
      // Below the unit's canvas no root canvas drives a rect, and the parent was synced just now.
      local = rect->SyncIn(state.parent);
    }
    if (Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->isActiveAndEnabled()) {
      // The visitor sees the count of graphics visited before this one, so the first has depth 0
      // and disabled graphics use up no number.
      visit(*graphic, *rect, local, state);
      ++state.depth;
    }
  }
  // The mask is applied after the object's own visit, so it clips the descendants but not the
  // graphic on the same object. Nested masks intersect: x from 0 to 100 with x from 50 to 150
  // leaves 50 to 100.
  const bool wasClipped = state.clipped;
  const Rect oldClip = state.clip;
  const Rect oldParent = state.parent;
  if (rect) {
    if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
      Rect r = rect->WorldRectOf(local);
      state.clip = state.clipped ? IntersectRects(state.clip, r) : r;
      state.clipped = true;
    }
  }
  // An object without a RectTransform passes on an empty rect here, not the one from further up.
  state.parent = local;
  for (size_t i = 0; i < object.childCount(); ++i) Walk(object.child(i), unitRoot, state, visit);
  state.clipped = wasClipped;
  state.clip = oldClip;
  state.parent = oldParent;
}

void UiSystem::RaycastUnit(Canvas& unit, Vec2 point, std::vector<RaycastResult>& results) {
  // Walk does not test whether its root canvas is enabled, so this has to be done here for callers
  // that pass a unit directly.
  if (!unit.isActiveAndEnabled()) return;
  if (auto* rect = unit.GetComponent<RectTransform>()) rect->SyncChain();
  const size_t first = results.size();
  const int order = unit.sortingOrder();
  auto visit = [&](Graphic& graphic, RectTransform& rect, const Rect& local, const WalkState& state) {
    // Returning from the visitor rejects this graphic only; its children are still tested.
    if (!graphic.raycastTarget()) return;
    if (state.clipped && !state.clip.Contains(point)) return;
    if (!rect.ContainsScreenPointIn(local, point)) return;
    RaycastResult hit;
    hit.gameObject = &graphic.gameObject();
    hit.graphic = &graphic;
    hit.canvas = &unit;
    hit.sortingOrder = order;
    hit.depth = state.depth;
    hit.screenPosition = point;
    results.push_back(hit);
  };
  WalkState state;
  Walk(unit.gameObject(), unit.gameObject(), state, visit);
  // Walk yields bottom to top, so only this unit's hits are reversed. With a already present and
  // b, c added in drawing order, the result is a, c, b; reversing everything would disturb the
  // units above.
  std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

void UiSystem::Raycast(Vec2 point, std::vector<RaycastResult>& results) {
  results.clear();
  auto units = SortedCanvases();
  // Units are sorted bottom first, so counting down puts the topmost unit's hits at the front.
  for (size_t i = units.size(); i-- > 0;) {
    Canvas& unit = *units[i];
    // This check is made here and not in RaycastUnit, so UnitHitsAnything can report hits on a
    // canvas without a raycaster.
    auto* raycaster = unit.GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
    RaycastUnit(unit, point, results);
  }
}

GameObject* UiSystem::ObjectAt(Vec2 point) {
  Raycast(point, scratchHits_);
  return scratchHits_.empty() ? nullptr : scratchHits_.front().gameObject.Get();
}

bool UiSystem::UnitHitsAnything(Canvas& unit, Vec2 point) {
  scratchHits_.clear();
  RaycastUnit(unit, point, scratchHits_);
  return !scratchHits_.empty();
}

std::span<const UiDrawItem> UiSystem::BuildDrawList() {
  UpdateLayouts();
  drawList_.clear();
  for (Canvas* unit : SortedCanvases()) {
    if (auto* rect = unit->GetComponent<RectTransform>()) rect->SyncChain();
    auto visit = [&](Graphic& graphic, RectTransform& rect, const Rect& local, const WalkState& state) {
      UiDrawItem item;
      item.graphic = &graphic;
      item.canvas = unit;
      item.rect = rect.WorldRectOf(local);
      item.clipped = state.clipped;
      item.clip = state.clip;
      item.color = graphic.drawColor();
      item.pixelScale = graphic.transform().lossyScale().y;
      // The remainder lies between -180 and 180: 350 degrees becomes -10, and a full turn becomes
      // 0 and takes the unturned path.
      if (const float turn = std::remainder(graphic.transform().rotation(), 360.0f); turn != 0) {
        // The bounds share the turned rectangle's centre; its size is the local one scaled.
        const Vec2 centre = RectCenter(item.rect);
        const Vec3 scale = graphic.transform().lossyScale();
        // Absolute values keep a mirrored widget's size positive: 100 by 50 at scale (-2, 2) gives
        // 200 by 100.
        const float w = local.width * std::abs(scale.x), h = local.height * std::abs(scale.y);
        item.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        item.rotation = turn;
      }
      drawList_.push_back(item);
    };
    WalkState state;
    Walk(unit->gameObject(), unit->gameObject(), state, visit);
  }
  return drawList_;
}

// --- layout ---------------------------------------------------------------------------

void UiSystem::UpdateLayouts() {
  if (layouts_.empty()) return;
  // Sorting a copy leaves layouts_ in registration order.
  layoutOrder_.assign(layouts_.begin(), layouts_.end());
  auto depthOf = [](LayoutController* c) {
    int depth = 0;
    for (const GameObject* o = c->gameObject().parent(); o; o = o->parent()) ++depth;
    return depth;
  };
  // Insertion sort by depth keeps registration order among equals.
  for (size_t i = 1; i < layoutOrder_.size(); ++i) {
    LayoutController* item = layoutOrder_[i];
    int depth = depthOf(item);
    size_t j = i;
    while (j > 0 && depthOf(layoutOrder_[j - 1]) > depth) {
      layoutOrder_[j] = layoutOrder_[j - 1];
      --j;
    }
    layoutOrder_[j] = item;
  }
  // Sizes run deepest first, so a container that depends on its children finds them already sized.
  // Positions then run from the top down, inside parents that are already placed.
  for (size_t i = layoutOrder_.size(); i-- > 0;)
    if (layoutOrder_[i]->isActiveAndEnabled()) layoutOrder_[i]->ApplySize();
  for (LayoutController* c : layoutOrder_)
    if (c->isActiveAndEnabled()) c->ApplyPositions();
}

// --- immediate mode -------------------------------------------------------------------

void UiSystem::DrawLabel(const Rect& rect, std::string_view text, const LabelStyle& style) {
  // Entries past labelCount_ are leftovers from earlier frames; one is reused before the vector
  // grows.
  if (labelCount_ == labels_.size()) labels_.emplace_back();
  ImmediateLabel& label = labels_[labelCount_++];
  label.rect = rect;
  label.text.assign(text);
  label.style = style;
}

void UiSystem::RunImmediatePass() {
  inGuiPass_ = true;
  for (size_t i = 0; i < guis_.size(); ++i) {
    if (!guis_[i]) continue;
    // Indexing anew on each turn tolerates growth of guis_: one registered during the pass is
    // appended and still runs in it.
    GuardedCall(engine_.log(), "UI", "immediate-mode pass", [&] { guis_[i]->OnGui(*this); });
  }
  inGuiPass_ = false;
  std::erase(guis_, nullptr);
}

}  // namespace engine
