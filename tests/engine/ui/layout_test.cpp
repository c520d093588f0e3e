/*
 * Checks where grids, rows, columns and size fitters put five cells inside a fixed panel.
 * Positions are compared as offsets from the panel's top-left corner with y pointing down, while
 * the engine's own rectangles have y pointing up. Some tests ask a group to lay out at once,
 * others let the frame's pass do it, which also covers the skipping of inactive children and the
 * repair of cells that were moved. Cells are created in index order, and the layouts place them in
 * that order.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace uitest;
using engine::ContentSizeFitter;
using engine::GridAxis;
using engine::GridConstraint;
using engine::GridCorner;
using engine::GridLayoutGroup;
using engine::TextAnchor;

namespace {

// A 400 x 300 panel at the screen centre (x 440..840, y 210..510) with five cells.
class LayoutTest : public UiTest {
 protected:
  LayoutTest() {
    canvas_ = &MakeCanvas("Screen");
    panel_ = &engine::CreateUiObject(engine_, "Panel", &canvas_->gameObject(), {400, 300});
    // No size is given here, so the cells start at the default 100 x 100, which the row test
    // relies on.
    for (int i = 0; i < 5; ++i) cells_.push_back(&engine::CreateUiObject(engine_, "Cell" + std::to_string(i), panel_));
  }
  // Top-left corner of a cell relative to the panel's top-left, y down.
  Vec2 CellCorner(int i) {
    // The panel's left edge 440 and top edge 510 are built in, so this holds while that corner
    // stays put. A 100 x 50 cell at x 450, y 440 gives 450 - 440 = 10 and 510 - (440 + 50) = 20.
    Rect r = RectOf(*cells_[static_cast<size_t>(i)]).worldRect();
    return {r.x - 440, 510 - (r.y + r.height)};
  }

  engine::Canvas* canvas_;
  GameObject* panel_;
  std::vector<GameObject*> cells_;
};

}  // namespace

TEST_F(LayoutTest, GridPlacesCellsByCornerAxisAndConstraint) {
  struct Case {
    const char* name;
    GridConstraint constraint;
    int count;
    GridCorner corner;
    GridAxis axis;
    TextAnchor alignment;
    std::vector<Vec2> corners;
  };
  // Cells 100 x 50 with spacing 10 x 5 and padding left 10, top 20.
  const std::vector<Case> cases = {
      {"three columns", GridConstraint::FixedColumnCount, 3, GridCorner::UpperLeft, GridAxis::Horizontal,
       TextAnchor::UpperLeft, {{10, 20}, {120, 20}, {230, 20}, {10, 75}, {120, 75}}},
      {"flexible fits three across", GridConstraint::Flexible, 1, GridCorner::UpperLeft, GridAxis::Horizontal,
       TextAnchor::UpperLeft, {{10, 20}, {120, 20}, {230, 20}, {10, 75}, {120, 75}}},
      {"two rows, filled by column", GridConstraint::FixedRowCount, 2, GridCorner::UpperLeft, GridAxis::Vertical,
       TextAnchor::UpperLeft, {{10, 20}, {10, 75}, {120, 20}, {120, 75}, {230, 20}}},
      {"from the upper right", GridConstraint::FixedColumnCount, 3, GridCorner::UpperRight, GridAxis::Horizontal,
       TextAnchor::UpperLeft, {{230, 20}, {120, 20}, {10, 20}, {230, 75}, {120, 75}}},
      {"centred block", GridConstraint::FixedColumnCount, 2, GridCorner::UpperLeft, GridAxis::Horizontal,
       TextAnchor::MiddleCenter, {{100, 80}, {210, 80}, {100, 135}, {210, 135}, {100, 190}}},
  };
  auto& grid = panel_->AddComponent<GridLayoutGroup>();
  grid.SetCellSize({100, 50});
  grid.SetSpacing({10, 5});
  grid.SetPadding({10, 0, 20, 0});
  // One grid serves all the cases, so each case sets all five options and nothing is left over
  // from the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.SetConstraint(c.constraint);
    grid.SetConstraintCount(c.count);
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    grid.SetChildAlignment(c.alignment);
    grid.SetLayoutNow();
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(CellCorner(i).x, c.corners[static_cast<size_t>(i)].x, 1e-3f);
      EXPECT_NEAR(CellCorner(i).y, c.corners[static_cast<size_t>(i)].y, 1e-3f);
      // The grid imposes its cell size on children that were 100 x 100 before.
      EXPECT_EQ(RectOf(*cells_[static_cast<size_t>(i)]).size(), (Vec2{100, 50}));
    }
  }
}

TEST_F(LayoutTest, TheFramePassLaysOutAndSkipsInactiveChildren) {
  auto& grid = panel_->AddComponent<GridLayoutGroup>();
  grid.SetConstraint(GridConstraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  grid.SetCellSize({100, 50});
  // An inactive child leaves no gap: cells 1 and 2 fill the first row, and cell 3 starts the
  // second.
  cells_[0]->SetActive(false);
  Frame();
  EXPECT_NEAR(CellCorner(1).x, 0, 1e-3f);
  EXPECT_NEAR(CellCorner(2).x, 100, 1e-3f);
  EXPECT_NEAR(CellCorner(3).y, 50, 1e-3f);

  // A fitter on the same object grows it to the grid's preferred size.
  auto& fitter = panel_->AddComponent<ContentSizeFitter>();
  // The width is left at 400 even though the grid would prefer 200; just the height follows the
  // grid, 2 x 50 = 100.
  fitter.SetFit(ContentSizeFitter::FitMode::Unconstrained, ContentSizeFitter::FitMode::PreferredSize);
  Frame();
  EXPECT_EQ(RectOf(*panel_).size(), (Vec2{400, 100}));  // two rows of the four active cells
  EXPECT_EQ(grid.PreferredSize(), (Vec2{200, 100}));
}

TEST_F(LayoutTest, RowsAndColumnsStackChildrenAtTheirOwnSizes) {
  // An odd size in the middle shows that each child advances the row by its own width: 100 + 10 =
  // 110, then 110 + 50 + 10 = 170. In the column its height of 20 takes the next cell from 105 to
  // 125.
  RectOf(*cells_[1]).SetSizeDelta({50, 20});
  auto& row = panel_->AddComponent<engine::HorizontalLayoutGroup>();
  row.SetSpacing(10);
  row.SetChildAlignment(TextAnchor::MiddleLeft);
  row.SetLayoutNow();
  EXPECT_NEAR(CellCorner(0).x, 0, 1e-3f);
  EXPECT_NEAR(CellCorner(1).x, 110, 1e-3f);
  EXPECT_NEAR(CellCorner(2).x, 170, 1e-3f);
  EXPECT_NEAR(CellCorner(1).y, 140, 1e-3f);  // centred on the 300 height
  EXPECT_EQ(row.PreferredSize(), (Vec2{4 * 100 + 50 + 4 * 10, 100}));

  // The row is switched off first so that two groups do not place the same children.
  row.SetEnabled(false);
  auto& column = panel_->AddComponent<engine::VerticalLayoutGroup>();
  column.SetPadding({0, 0, 5, 0});
  column.SetLayoutNow();
  EXPECT_NEAR(CellCorner(0).y, 5, 1e-3f);
  EXPECT_NEAR(CellCorner(1).y, 105, 1e-3f);
  EXPECT_NEAR(CellCorner(2).y, 125, 1e-3f);
}

TEST_F(LayoutTest, AFitterSizesATextToItsEstimate) {
  auto& text = cells_[0]->AddComponent<engine::Text>();
  text.SetFontSize(20);
  // The tags do not count towards the width, so the estimate covers the eight visible characters
  // of "Gold x12".
  text.SetText("<b>Gold</b> x12");
  cells_[0]->AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::FitMode::PreferredSize,
                                                       ContentSizeFitter::FitMode::PreferredSize);
  Frame();
  EXPECT_FLOAT_EQ(RectOf(*cells_[0]).size().x, 8 * 20 * engine::Text::kGlyphWidth);
  EXPECT_FLOAT_EQ(RectOf(*cells_[0]).size().y, 20 * engine::Text::kLineHeight);
}

// The pass leaves alone a cell that stands where it put it, so everything else that moves a
// cell must still be undone by the next pass.
TEST_F(LayoutTest, TheFramePassPutsBackWhatChangedSinceTheLastOne) {
  auto& grid = panel_->AddComponent<GridLayoutGroup>();
  grid.SetConstraint(GridConstraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  grid.SetCellSize({100, 50});
  grid.SetChildAlignment(TextAnchor::MiddleCenter);
  Frame();
  // The two columns are 200 wide together and start at 100, so cell 1, in the second column,
  // stands at 200.
  const Vec2 placed = CellCorner(1);
  EXPECT_NEAR(placed.x, 200, 1e-3f);  // two 100-wide columns centred on 400
  struct Case {
    const char* name;
    std::function<void(engine::RectTransform&)> change;
  };
  // Each change goes through a different setter, so the pass has to notice a moved transform as
  // well as a new size, anchor or offset.
  const std::vector<Case> cases = {
      {"moved through its transform", [](engine::RectTransform& r) { r.transform().SetPosition({5, 5, 0}); }},
      {"resized", [](engine::RectTransform& r) { r.SetSizeDelta({30, 30}); }},
      {"re-anchored", [](engine::RectTransform& r) { r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}); }},
      {"offset", [](engine::RectTransform& r) { r.SetAnchoredPosition({-70, 20}); }},
  };
  // The changes hit the same cell one after another; the frame restores it each time, so each case
  // starts from the placed position.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(RectOf(*cells_[1]));
    Frame();
    EXPECT_NEAR(CellCorner(1).x, placed.x, 1e-3f);
    EXPECT_NEAR(CellCorner(1).y, placed.y, 1e-3f);
    EXPECT_EQ(RectOf(*cells_[1]).size(), (Vec2{100, 50}));
  }
  // The panel grows from its centre: the cells keep their offsets from its top-left corner,
  // yet their transforms must follow that corner (read raw, as effects flying to a cell do).
  grid.SetChildAlignment(TextAnchor::UpperLeft);
  // This frame settles the upper-left offsets first, so the resize that follows moves the corner
  // and leaves the offsets as they were.
  Frame();
  RectOf(*panel_).SetSizeDelta({600, 300});
  Frame();
  // At 600 wide the panel's left edge is 640 - 300 = 340, and the cell centres lie 50 and 150 to
  // the right of it.
  EXPECT_NEAR(cells_[0]->transform().position().x, 340 + 50, 1e-3f);
  EXPECT_NEAR(cells_[1]->transform().position().x, 340 + 150, 1e-3f);
}
