/*
 * Drives a recycling list with a fake data source and checks which rows exist, where they sit and
 * how many objects were made for them. The list asks the source for row count, row size and a
 * cell; the source calls back into the list for a cell built from its template or taken from the
 * recycled ones, then marks it with the row it shows. Tests adjust the source or the list first
 * and then call ReloadData(), after which scrolling and jumping change the visible range. Counting
 * children of the content object tells reuse apart from creation.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace uitest;
using engine::RecyclingList;
using engine::RecyclingListCell;

namespace {

// A game-side cell: remembers what it shows.
class RowCell : public engine::ComponentT<RowCell, RecyclingListCell> {
 public:
  void RefreshCellView() override { ++refreshes; }
  int shown = -1;
  int refreshes = 0;
};

// The screen that owns the list: `count` rows of `size` units.
class RowScreen : public engine::ComponentT<RowScreen>, public engine::IRecyclingListSource {
 public:
  int GetNumberOfCells(RecyclingList&) override { return count; }
  float GetCellViewSize(RecyclingList&, int) override { return size; }
  RecyclingListCell& GetCellView(RecyclingList& list, int dataIndex, int) override {
    // The cast holds because the template registered in the fixture puts a RowCell on its root.
    // cellTemplate must be set before the list first asks for a cell, since it is dereferenced
    // here.
    auto& cell = static_cast<RowCell&>(list.GetCellView(*cellTemplate));
    // A reused cell still carries the row it showed before, so this has to be written on every
    // request and not just for new cells.
    cell.shown = dataIndex;
    ++requests;
    return cell;
  }
  int count = 100;
  float size = 50;
  GameObject* cellTemplate = nullptr;
  int requests = 0;
};

// A 300 x 300 list at the screen centre: six 50-unit rows fit.
class RecyclingTest : public UiTest {
 protected:
  RecyclingTest() {
    canvas_ = &MakeCanvas("Screen");
    engine::Image& view = MakeImage("List", canvas_->gameObject(), {0, 0}, {300, 300});
    view.gameObject().AddComponent<engine::RectMask>();
    scroll_ = &view.gameObject().AddComponent<engine::ScrollRect>();
    scroll_->SetHorizontal(false);
    // Without inertia, and with clamped movement, the position after a drag equals the finger's
    // travel and can be compared exactly.
    scroll_->SetInertia(false);
    scroll_->SetMovementType(engine::ScrollMovement::Clamped);
    content_ = &engine::CreateUiObject(engine_, "Content", &view.gameObject());
    scroll_->SetContent(&RectOf(*content_));
    list_ = &view.gameObject().AddComponent<RecyclingList>();

    // The recipe must be registered before Load() asks for it by name below.
    engine_.templates().Register("UI/row", [](engine::Engine& e, GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<engine::Image>();
      root.AddComponent<RowCell>();
      engine::CreateUiObject(e, "Label", &root).AddComponent<engine::Text>();
    });
    screen_ = &canvas_->gameObject().AddComponent<RowScreen>();
    screen_->cellTemplate = engine_.templates().Load("UI/row");
    list_->SetDataSource(screen_);
  }
  // Counts inactive children too, so recycled cells waiting for reuse are included.
  int Instances() const { return static_cast<int>(content_->childCount()); }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (size_t i = 0; i < content_->childCount(); ++i) {
      GameObject& c = content_->child(i);
      if (c.activeSelf()) out.push_back(c.GetComponent<RowCell>()->dataIndex());
    }
    // A reused cell keeps its place among the children, so child order says nothing about row
    // order.
    std::sort(out.begin(), out.end());
    return out;
  }

  engine::Canvas* canvas_;
  engine::ScrollRect* scroll_;
  GameObject* content_;
  RecyclingList* list_;
  RowScreen* screen_;
};

// Both ends are included: Range(0, 5) has six entries.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

}  // namespace

TEST_F(RecyclingTest, OnlyCellsInViewAreMadeAndScrolledCellsAreReused) {
  list_->ReloadData();
  EXPECT_EQ(Shown(), Range(0, 5));
  EXPECT_EQ(Instances(), 6);
  EXPECT_FLOAT_EQ(list_->scrollSize(), 100 * 50 - 300);
  // Row 2 sits 100..150 below the viewport's top (y 510).
  GameObject& row2 = list_->GetCellViewAtDataIndex(2)->gameObject();
  ExpectRectNear(RectOf(row2).worldRect(), {490, 360, 300, 50});
  EXPECT_EQ(row2.GetComponent<RowCell>()->shown, 2);

  struct Step {
    float position;
    std::vector<int> shown;
    int instances;
  };
  // The steps build on each other, so the instance count stays at 7 once reached. At 525 the
  // viewport covers 525..825, which cuts row 10 (500..550) and row 16 (800..850) and needs seven
  // cells. At 500 it ends exactly at 800, and row 16, which merely touches that edge, is not made.
  const Step steps[] = {
      {500, Range(10, 15), 6},  // all six reused
      {525, Range(10, 16), 7},  // half rows at both ends: one more instance
      {4700, Range(94, 99), 7},
      {9999, Range(94, 99), 7},  // clamped to the end
      {0, Range(0, 5), 7},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.position);
    list_->SetScrollPosition(s.position);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(Instances(), s.instances);
    EXPECT_EQ(list_->startDataIndex(), s.shown.front());
    EXPECT_EQ(list_->endDataIndex(), s.shown.back());
  }
  // Seven instances with six rows on show leave one in reserve.
  EXPECT_EQ(list_->recycledCellCount(), 1u);
}

TEST_F(RecyclingTest, DraggingTheListBringsNewRowsIn) {
  list_->ReloadData();
  input().Drag({640, 300}, {640, 420}, 4);  // 120 up
  Frames(6);
  EXPECT_NEAR(list_->scrollPosition(), 120, 1e-3f);
  // The viewport covers 120..420: row 2 (100..150) and row 8 (400..450) are both partly visible.
  EXPECT_EQ(Shown(), Range(2, 8));
  EXPECT_LE(Instances(), 7);
}

TEST_F(RecyclingTest, JumpsLandOnTheRowAndCallBack) {
  list_->ReloadData();
  int done = 0;
  list_->JumpToDataIndex(40, 0, 0, 0, [&] { ++done; });
  // With a duration of 0 the callback runs inside the call, before any frame.
  EXPECT_EQ(done, 1);  // at once
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 2000);
  EXPECT_EQ(Shown(), Range(40, 45));

  list_->JumpToDataIndex(10, 0.5f, 0.5f);  // row 10's middle at the viewport's middle
  // Row 10 starts at 500; going back half a viewport (150) and forward half a row (25) gives 375,
  // where the timed jump below starts.
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 500 - 150 + 25);

  // Row 99 starts at 4950, but the list cannot scroll beyond 4700, so the jump ends there.
  list_->JumpToDataIndex(99, 0, 0, 0.5f, [&] { ++done; });  // clamped, over half a second
  EXPECT_TRUE(list_->isJumping());
  Frames(10);
  float midway = list_->scrollPosition();
  EXPECT_GT(midway, 375);
  EXPECT_LT(midway, 4700);
  EXPECT_EQ(done, 1);
  Frames(30);
  EXPECT_FALSE(list_->isJumping());
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 4700);
  EXPECT_EQ(done, 2);

  // Adding 10 instead of 1 identifies this callback in the total: 2 + 10 = 12.
  list_->JumpToDataIndex(0, 0, 0, 1, [&] { done += 10; });
  list_->JumpToDataIndex(5);  // interrupts: the first jump completes at its target
  EXPECT_EQ(done, 12);
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 250);
}

TEST_F(RecyclingTest, ReloadingFollowsTheSourceAndSurvivesItsLoss) {
  list_->SetSpacing(10);
  list_->SetPadding(20, 5);
  list_->ReloadData();
  EXPECT_FLOAT_EQ(list_->CellOffset(3), 20 + 3 * 60);
  // 100 rows have 99 gaps between them, and the viewport's 300 is taken off: 5715.
  EXPECT_FLOAT_EQ(list_->scrollSize(), 20 + 100 * 50 + 99 * 10 + 5 - 300);

  list_->SetScrollPosition(1000);
  // Three rows need 20 + 150 + 20 + 5 = 195 units, less than the viewport, so the scroll size
  // stops at 0 instead of going negative and the old position of 1000 must be pulled back.
  screen_->count = 3;
  list_->ReloadData();
  EXPECT_EQ(Shown(), Range(0, 2));
  EXPECT_FLOAT_EQ(list_->scrollSize(), 0);
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 0);

  list_->RefreshActiveCellViews();
  // Exactly 1 also shows that the reloads before it did not go through RefreshCellView().
  EXPECT_EQ(list_->GetCellViewAtDataIndex(1)->gameObject().GetComponent<RowCell>()->refreshes, 1);

  engine_.Destroy(*screen_);
  // The list is checked for having dropped its source after a frame has run; reloading then must
  // empty it without calling the destroyed screen.
  Frame();
  EXPECT_EQ(list_->dataSource(), nullptr);
  list_->ReloadData();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(list_->numberOfCells(), 0);
}

TEST_F(RecyclingTest, HorizontalListsRunLeftToRight) {
  scroll_->SetHorizontal(true);
  scroll_->SetVertical(false);
  list_->SetDirection(RecyclingList::Direction::Horizontal);
  screen_->size = 80;
  list_->ReloadData();
  EXPECT_EQ(Shown(), Range(0, 3));  // 300 / 80: three and a bit
  // The list's left edge is x 490, so cell 1 starts at 490 + 80 = 570, and it fills the full
  // height of 300.
  ExpectRectNear(RectOf(list_->GetCellViewAtDataIndex(1)->gameObject()).worldRect(), {570, 210, 80, 300});
  list_->JumpToDataIndex(10);
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 800);
  // The viewport covers 800..1100, and cell 13 (1040..1120) is cut by its right end.
  EXPECT_EQ(Shown(), Range(10, 13));
}
