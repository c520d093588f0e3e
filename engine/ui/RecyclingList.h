// A long scrolling list that only instantiates the cells in view. The owner
// (a screen) is the data source: it tells how many cells there are and how
// long each is, and makes the view of a cell on request, usually by taking a
// reusable cell with GetCellView(template) and filling it. Cells that scroll
// out of view are deactivated and kept for reuse; they come back, from the
// same template, for cells scrolling into view.
//
// The list sits on a ScrollRect (same object) and lays its content out
// itself: cells stacked from the top (vertical) or the left (horizontal),
// with padding and spacing. The scroll position is the distance scrolled
// from the start, 0 .. scrollSize().
//
// Traps: the data source is not owned. When it is a component, a destroyed
// source counts as none; otherwise it must outlive the list or be cleared
// with SetDataSource(nullptr) (screens do this on hide).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class RecyclingList;
class RectTransform;
class ScrollRect;

// The view of one cell. Game cells derive from it (ComponentT<MyCell,
// RecyclingListCell>); a template without one gets a plain one.
class RecyclingListCell : public ComponentT<RecyclingListCell> {
 public:
  RecyclingListCell() = default;
  RecyclingListCell(const RecyclingListCell&) = default;

  // The data index the cell shows, -1 while recycled.
  int dataIndex() const { return run_.dataIndex; }
  int cellIndex() const { return run_.cellIndex; }
  // Called by RefreshActiveCellViews to redraw from the current data.
  virtual void RefreshCellView() {}

 private:
  friend class RecyclingList;
  // Runtime state: a copy starts without it.
  struct Run {
    int dataIndex = -1;
    int cellIndex = -1;
    Handle<GameObject> cellTemplate;
  };
  FreshOnCopy<Run> run_;
};

class IRecyclingListSource {
 public:
  virtual int GetNumberOfCells(RecyclingList& list) = 0;
  // Length of the cell along the scroll axis, in canvas units.
  virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
  // The filled view for the cell, usually list.GetCellView(template).
  virtual RecyclingListCell& GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;

 protected:
  ~IRecyclingListSource() = default;
};

class RecyclingList final : public ComponentT<RecyclingList> {
 public:
  enum class Direction { Vertical, Horizontal };

  RecyclingList() = default;
  RecyclingList(const RecyclingList&) = default;

  Direction direction() const { return direction_; }
  void SetDirection(Direction d) { direction_ = d; }
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  float paddingStart() const { return paddingStart_; }
  float paddingEnd() const { return paddingEnd_; }
  void SetPadding(float start, float end) {
    paddingStart_ = start;
    paddingEnd_ = end;
  }

  IRecyclingListSource* dataSource() const;
  // Only sets the source; call ReloadData to show its cells.
  void SetDataSource(IRecyclingListSource* source);

  // Recycles every cell, asks the source for the count and sizes again, and
  // scrolls to `scrollPositionFactor` (0 start .. 1 end) of the scrollable length.
  void ReloadData(float scrollPositionFactor = 0);
  // A reusable cell made from this template (which must be alive), active
  // under the content; a new instance when none is free.
  RecyclingListCell& GetCellView(const GameObject& cellTemplate);
  // Calls RefreshCellView on every cell in view.
  void RefreshActiveCellViews();

  // Scrolls so that cell `dataIndex` starts `scrollerOffset` (share of the
  // viewport) from the viewport's start, moved by `cellOffset` (share of the
  // cell); clamped to the scrollable range. With tweenSeconds > 0 it moves
  // there over that many unscaled seconds (ease out). onComplete runs when
  // it arrives (at once without a tween). A new jump completes a running one.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, float tweenSeconds = 0,
                       std::function<void()> onComplete = {});
  bool isJumping() const { return run_.jumping; }

  float scrollPosition() const;
  void SetScrollPosition(float position);
  // The scrollable length: content length minus viewport length, at least 0.
  float scrollSize() const;
  float viewportLength() const;
  int numberOfCells() const { return static_cast<int>(run_.sizes.size()); }
  // Where cell i starts along the scroll axis, from the content's start.
  float CellOffset(int dataIndex) const;

  // The cell in view showing dataIndex, or null.
  RecyclingListCell* GetCellViewAtDataIndex(int dataIndex) const;
  size_t activeCellCount() const { return run_.active.size(); }
  size_t recycledCellCount() const { return run_.recycled.size(); }
  // First and last data index in view (-1 when empty).
  int startDataIndex() const { return run_.startIndex; }
  int endDataIndex() const { return run_.endIndex; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  ScrollRect* scroll() const;
  RectTransform* content() const;
  void LayOutContent();
  void RefreshVisible();
  void Recycle(RecyclingListCell& cell);
  void Place(RecyclingListCell& cell, int dataIndex);
  void FinishJump();

  Direction direction_ = Direction::Vertical;
  float spacing_ = 0;
  float paddingStart_ = 0;
  float paddingEnd_ = 0;

  // Runtime state: a copy starts without it.
  struct Run {
    IRecyclingListSource* source = nullptr;
    Handle<Component> sourceComponent;
    bool sourceIsComponent = false;
    std::vector<float> sizes;
    std::vector<float> offsets;
    std::vector<Handle<RecyclingListCell>> active;
    std::vector<Handle<RecyclingListCell>> recycled;
    int startIndex = -1;
    int endIndex = -1;
    float lastPosition = -1;
    bool refreshing = false;
    int scrollListener = 0;
    Handle<ScrollRect> listenedScroll;
    bool jumping = false;
    float jumpFrom = 0;
    float jumpTo = 0;
    float jumpSeconds = 0;
    float jumpElapsed = 0;
    std::function<void()> jumpComplete;
  };
  FreshOnCopy<Run> run_;

};

}  // namespace engine
