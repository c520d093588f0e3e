/*
 * Computes sizes and positions for the children of grid, row and column groups, and fits an object
 * to its content. Enabled controllers register with the UI system, which calls ApplySize and
 * ApplyPositions. A group collects its active children, works out the room they need, turns
 * alignment and padding into a start offset and then moves only the children that don't stand
 * there yet. Positions are measured from the group's top-left corner with y growing downwards, and
 * are converted to anchored positions at the end.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr Vec2 kTopLeft{0, 1};

// Rounds n / per up: 7 over 3 gives 3. The small subtraction keeps an exact quotient from being
// rounded up by float error, so 6 over 3 stays 2. A `per` of zero or less returns n, which avoids
// the division.
int CeilCount(int n, int per) {
  return per > 0 ? static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(per) - 0.001f)) : n;
}

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void LayoutController::OnEnable() { engine().Service<UiSystem>().RegisterLayout(*this); }

void LayoutController::OnDisable() {
  // The service may already be gone here, hence FindService and the null test.
  if (auto* ui = engine().FindService<UiSystem>()) ui->UnregisterLayout(*this);
}

// --- LayoutGroup ------------------------------------------------------------------

const std::vector<RectTransform*>& LayoutGroup::CollectChildren() {
  // The list is shared by PreferredSize and ApplyPositions of this group, so a returned reference
  // holds new contents after the next call.
  run_.children.clear();
  GameObject& self = gameObject();
  for (size_t i = 0; i < self.childCount(); ++i) {
    GameObject& child = self.child(i);
    if (!child.activeSelf()) continue;
    if (auto* rect = child.GetComponent<RectTransform>()) run_.children.push_back(rect);
  }
  return run_.children;
}

// Sets the size before the position, because the position is computed from child.size() and the
// pivot. The other axis keeps its size delta.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  child.SetAnchors(kTopLeft, kTopLeft);
  Vec2 delta = child.sizeDelta();
  (axis == 0 ? delta.x : delta.y) = size;
  child.SetSizeDelta(delta);
  SetChildAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  child.SetAnchors(kTopLeft, kTopLeft);
  Vec2 size = child.size();
  Vec2 pivot = child.pivot();
  Vec2 anchored = child.anchoredPosition();
  if (axis == 0) {
    anchored.x = position + size.x * pivot.x;
  } else {
    // Anchored y grows upwards while `position` grows downwards, hence the signs. At position 20,
    // a child 50 high with pivot y 0.5 gets -20 - 25 = -45.
    anchored.y = -position - size.y * (1 - pivot.y);
  }
  child.SetAnchoredPosition(anchored);
}

Rect LayoutGroup::OwnRect() const {
  const RectTransform* rect = GetComponent<RectTransform>();
  return rect ? rect->rect() : Rect{};
}

// The pass runs every frame: a child already where SetChildAlongAxis would put it (both
// axes, top-left anchors, this size) is left alone, which spares the setters' syncs.
bool LayoutGroup::StandsPlaced(const RectTransform& child, const Rect& inside, Vec2 position, Vec2 sizeDelta) {
  // Must mirror the arithmetic of SetChildAlongAxis; if the two differed, children would be set
  // again on every pass or left in the wrong place. With both anchors on one point, the size delta
  // stands for the size.
  const Vec2 pivot = child.pivot();
  const Vec2 anchored{position.x + sizeDelta.x * pivot.x, -position.y - sizeDelta.y * (1 - pivot.y)};
  return child.StandsAt(inside, kTopLeft, kTopLeft, sizeDelta, anchored);
}

// Shares out the space left over after content and padding. With 300 available, 200 required and
// padding of 10 on each side, the surplus is 80, and an alignment of 0.5 starts the content at 10
// + 40 = 50. Content that is too large makes the surplus negative, so a centred group overhangs on
// both sides.
float LayoutGroup::StartOffset(int axis, float required) {
  RectTransform* rect = GetComponent<RectTransform>();
  float available = rect ? Axis(rect->size(), axis) : 0;
  float surplus = available - required - (axis == 0 ? padding_.horizontal() : padding_.vertical());
  float alignment = axis == 0 ? AnchorX(childAlignment_) : AnchorFromTop(childAlignment_);
  return (axis == 0 ? padding_.left : padding_.top) + surplus * alignment;
}

void LayoutGroup::VisitFields(FieldVisitor& v) {
  v.Field("paddingLeft", padding_.left);
  v.Field("paddingRight", padding_.right);
  v.Field("paddingTop", padding_.top);
  v.Field("paddingBottom", padding_.bottom);
  v.Field("childAlignment", childAlignment_);
}

// --- GridLayoutGroup --------------------------------------------------------------

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) {
  RectTransform* rect = GetComponent<RectTransform>();
  Vec2 size = rect ? rect->size() : Vec2{};
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      columns = constraintCount_;
      rows = CeilCount(n, columns);
      return;
    case GridConstraint::FixedRowCount:
      rows = constraintCount_;
      columns = CeilCount(n, rows);
      return;
    case GridConstraint::Flexible: {
      auto fit = [](float space, float cell, float gap) {
        // A cell and gap that add up to nothing would divide by zero, so a very large count stands
        // for no limit.
        if (cell + gap <= 0) return 1 << 20;
        // One gap is added to the space because the last cell has none after it: 320 wide with
        // cells of 100 and gaps of 10 fits 330 / 110 = 3. The small addition keeps float error
        // from losing the third, and at least one cell is always counted.
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
      };
      columns = fit(size.x - padding().horizontal(), cellSize_.x, spacing_.x);
      rows = fit(size.y - padding().vertical(), cellSize_.y, spacing_.y);
      return;
    }
  }
}

Vec2 GridLayoutGroup::PreferredSize() {
  int n = static_cast<int>(CollectChildren().size());
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);
  if (constraint_ == GridConstraint::Flexible) {
    // A square-ish width, and the rows that the columns fitting now need.
    rows = CeilCount(n, columns);
    columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  // Gaps stand only between cells: 3 cells of 100 with gaps of 10 take 320, and no cells take 0
  // rather than a negative gap.
  auto length = [](int cells, float cell, float gap) { return cells > 0 ? cell * cells + gap * (cells - 1) : 0.0f; };
  return {padding().horizontal() + length(columns, cellSize_.x, spacing_.x),
          padding().vertical() + length(rows, cellSize_.y, spacing_.y)};
}

void GridLayoutGroup::ApplyPositions() {
  const auto& children = CollectChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);
  const int corner = static_cast<int>(startCorner_);
  // Relies on the order of GridCorner: odd values are the right corners, and 2 and 3 the lower
  // ones.
  const bool fromRight = corner % 2 == 1;
  const bool fromBottom = corner / 2 == 1;
  // perMainAxis is how many cells fill a line before it wraps. The actual counts are what the
  // children really occupy, so three children in a grid with room for five are aligned as a block
  // of three columns.
  int perMainAxis, actualColumns, actualRows;
  if (startAxis_ == GridAxis::Horizontal) {
    perMainAxis = columns;
    actualColumns = std::clamp(columns, 1, n);
    actualRows = std::clamp(rows, 1, CeilCount(n, perMainAxis));
  } else {
    perMainAxis = rows;
    actualRows = std::clamp(rows, 1, n);
    actualColumns = std::clamp(columns, 1, CeilCount(n, perMainAxis));
  }
  Vec2 required{cellSize_.x * actualColumns + spacing_.x * (actualColumns - 1),
                cellSize_.y * actualRows + spacing_.y * (actualRows - 1)};
  Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  const Rect inside = OwnRect();
  for (int i = 0; i < n; ++i) {
    int x = startAxis_ == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis_ == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Mirrors within the occupied block: with 3 columns and a right corner, the first child moves
    // from column 0 to column 2.
    if (fromRight) x = actualColumns - 1 - x;
    if (fromBottom) y = actualRows - 1 - y;
    RectTransform& child = *children[static_cast<size_t>(i)];
    const Vec2 position{start.x + (cellSize_.x + spacing_.x) * x, start.y + (cellSize_.y + spacing_.y) * y};
    if (StandsPlaced(child, inside, position, cellSize_)) continue;
    SetChildAlongAxis(child, 0, position.x, cellSize_.x);
    SetChildAlongAxis(child, 1, position.y, cellSize_.y);
  }
}

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
  LayoutGroup::VisitFields(v);
  v.Field("cellSize", cellSize_);
  v.Field("spacing", spacing_);
  v.Field("startCorner", startCorner_);
  v.Field("startAxis", startAxis_);
  v.Field("constraint", constraint_);
  v.Field("constraintCount", constraintCount_);
  // CellCounts uses this as a line length and ApplyPositions divides by it, so a zero from data
  // must not remain.
  if (constraintCount_ < 1) constraintCount_ = 1;
}

// --- LinearLayoutGroup ------------------------------------------------------------

Vec2 LinearLayoutGroup::PreferredSize() {
  const auto& children = CollectChildren();
  float main = 0, cross = 0;
  for (RectTransform* child : children) {
    Vec2 s = child->size();
    main += Axis(s, axis_);
    // The group is as thick as its thickest child. Along the main axis sizes add up: 50 and 30
    // with spacing 10 need 90.
    cross = std::max(cross, Axis(s, 1 - axis_));
  }
  if (!children.empty()) main += spacing_ * static_cast<float>(children.size() - 1);
  Vec2 out = axis_ == 0 ? Vec2{main, cross} : Vec2{cross, main};
  return out + Vec2{padding().horizontal(), padding().vertical()};
}

void LinearLayoutGroup::ApplyPositions() {
  const auto& children = CollectChildren();
  // Also protects the unsigned size() - 1 below from wrapping round.
  if (children.empty()) return;
  float required = spacing_ * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children) required += Axis(child->size(), axis_);
  float position = StartOffset(axis_, required);
  const int cross = 1 - axis_;
  const Rect inside = OwnRect();
  for (RectTransform* child : children) {
    Vec2 s = child->size();
    // Each child is aligned across the axis by its own size, so children of different heights in a
    // centred row share a centre line.
    const float across = StartOffset(cross, Axis(s, cross));
    const Vec2 at = axis_ == 0 ? Vec2{position, across} : Vec2{across, position};
    if (!StandsPlaced(*child, inside, at, child->sizeDelta())) {
      SetChildAlongAxis(*child, axis_, position);
      SetChildAlongAxis(*child, cross, across);
    }
    // Advances even when the child was left alone, since the next one's place depends on it.
    position += Axis(s, axis_) + spacing_;
  }
}

void LinearLayoutGroup::VisitFields(FieldVisitor& v) {
  LayoutGroup::VisitFields(v);
  v.Field("spacing", spacing_);
}

// --- ContentSizeFitter ------------------------------------------------------------

void ContentSizeFitter::ApplySize() {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  Vec2 preferred;
  // A layout group takes precedence over a text on the same object; with neither, the size is left
  // as it is.
  if (auto* group = GetComponent<LayoutGroup>()) {
    preferred = group->PreferredSize();
  } else if (auto* text = GetComponent<Text>()) {
    preferred = {text->preferredWidth(), text->preferredHeight()};
  } else {
    return;
  }
  // An axis already at its preferred size isn't set again.
  if (horizontal_ == FitMode::PreferredSize && rect->size().x != preferred.x)
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
  if (vertical_ == FitMode::PreferredSize && rect->size().y != preferred.y)
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
  v.Field("horizontalFit", horizontal_);
  v.Field("verticalFit", vertical_);
}

}  // namespace engine
