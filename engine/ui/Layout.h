// Automatic layout: groups that place their active children (grid, row,
// column) and a fitter that sizes its object to its content. The UI system
// applies every enabled controller in the LateUpdate phase and before
// building the draw list: sizes first (deepest objects first), then
// positions (outermost first). SetLayoutNow() lays one group out at once.
//
// Placed children are anchored at the group's top-left corner; their
// anchored positions and (for the grid) sizes are overwritten by the group.
// Children without a RectTransform, and inactive ones, are skipped.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

// Anything the layout pass runs.
class LayoutController : public Component {
 public:
  // Size pass: children are already sized.
  virtual void ApplySize() {}
  // Position pass: this object is already sized and placed.
  virtual void ApplyPositions() {}

  void OnEnable() override;
  void OnDisable() override;

 protected:
  LayoutController() = default;
  LayoutController(const LayoutController&) = default;
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public LayoutController {
 public:
  const Padding& padding() const { return padding_; }
  void SetPadding(Padding p) { padding_ = p; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

  // The size the group needs for its current children.
  virtual Vec2 PreferredSize() = 0;
  void SetLayoutNow() { ApplyPositions(); }

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
  // Active children with a RectTransform, in sibling order (reused list).
  const std::vector<RectTransform*>& CollectChildren();
  // Places a child along an axis at `position` from the top-left inner edge.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position);
  // This object's rect, which children's anchors refer to.
  Rect OwnRect() const;
  // Whether the child already stands at `position` (top-left inner edge) with this size delta.
  static bool StandsPlaced(const RectTransform& child, const Rect& inside, Vec2 position, Vec2 sizeDelta);
  // Offset of content of `required` size (padding excluded) inside the group.
  float StartOffset(int axis, float required);

 private:
  Padding padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  // Runtime state: a copy starts without it.
  struct Run {
    std::vector<RectTransform*> children;
  };
  FreshOnCopy<Run> run_;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size in rows (start axis horizontal) or columns, from a start
// corner; the constraint fixes the column or row count, or fits as many as
// the width (height) allows.
class GridLayoutGroup final : public ComponentT<GridLayoutGroup, LayoutGroup> {
 public:
  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 s) { cellSize_ = s; }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 s) { spacing_ = s; }
  GridCorner startCorner() const { return startCorner_; }
  void SetStartCorner(GridCorner c) { startCorner_ = c; }
  GridAxis startAxis() const { return startAxis_; }
  void SetStartAxis(GridAxis a) { startAxis_ = a; }
  GridConstraint constraint() const { return constraint_; }
  void SetConstraint(GridConstraint c) { constraint_ = c; }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int n) { constraintCount_ = n > 0 ? n : 1; }

  Vec2 PreferredSize() override;
  void ApplyPositions() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  void CellCounts(int children, int& columns, int& rows);

  Vec2 cellSize_{100, 100};
  Vec2 spacing_{};
  GridCorner startCorner_ = GridCorner::UpperLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

// Children in a row (horizontal) or a column, each at its own size, with
// spacing between them, aligned on the other axis by childAlignment.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }

  Vec2 PreferredSize() override;
  void ApplyPositions() override;
  void VisitFields(FieldVisitor& visitor) override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}
  LinearLayoutGroup(const LinearLayoutGroup& other) = default;

 private:
  int axis_;
  float spacing_ = 0;
};

class HorizontalLayoutGroup final : public ComponentT<HorizontalLayoutGroup, LinearLayoutGroup> {
 public:
  HorizontalLayoutGroup() : ComponentT(0) {}
};

class VerticalLayoutGroup final : public ComponentT<VerticalLayoutGroup, LinearLayoutGroup> {
 public:
  VerticalLayoutGroup() : ComponentT(1) {}
};

// Sizes its object to the preferred size of the layout group (or the text)
// on the same object, on the axes asked for; anchors are kept.
class ContentSizeFitter final : public ComponentT<ContentSizeFitter, LayoutController> {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit() const { return horizontal_; }
  FitMode verticalFit() const { return vertical_; }
  void SetFit(FitMode horizontal, FitMode vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }

  void ApplySize() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
