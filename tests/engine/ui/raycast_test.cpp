/*
 * Checks which object lies under a screen point and in which order pictures are drawn. Both follow
 * the same order, canvases by their sorting order and objects within a canvas by their place in
 * the tree, but drawing runs from the bottom up and hits are listed from the top down. The setup
 * stacks a popup canvas with a full-screen blocker over a canvas with a button, and the tests
 * change one part and ask again. No frame is run in between, so queries must reflect the current
 * state.
 */
#include <functional>

#include "UiFixture.h"

using namespace uitest;
using engine::Canvas;
using engine::Image;

namespace {

// Two screens: a bottom canvas with a button picture at the centre and a
// popup canvas above it with a full-screen blocker and a small panel.
class RaycastTest : public UiTest {
 protected:
  RaycastTest() {
    bottom_ = &MakeCanvas("Bottom", 0);
    button_ = &MakeImage("Button", bottom_->gameObject(), {0, 0}, {200, 100});
    label_ = &MakeImage("Label", button_->gameObject(), {0, 0}, {100, 40});
    // With the label out of the way, the plain setup reports the button itself; the test that
    // lists all hits turns the label back on.
    label_->SetRaycastTarget(false);
    top_ = &MakeCanvas("Top", 10);
    blocker_ = &MakeBlocker("Blocker", top_->gameObject());
    // Created after the blocker on the same canvas, so it is drawn over it and wins at its own
    // spot, x 840..1040 and y 260..460.
    panel_ = &MakeImage("Panel", top_->gameObject(), {300, 0}, {200, 200});
  }
  // An empty string stands for no object, so the case table can state a miss as plain text.
  std::string NameAt(Vec2 p) {
    GameObject* o = ui().ObjectAt(p);
    return o ? o->name() : "";
  }

 public:  // the table of cases below changes them through the fixture
  Canvas* bottom_;
  Image* button_;
  Image* label_;
  Canvas* top_;
  Image* blocker_;
  Image* panel_;
  const Vec2 centre_{640, 360};
  const Vec2 onPanel_{940, 360};
};

}  // namespace

TEST_F(RaycastTest, TopCanvasBlockersCatchAndCanLetTouchesPass) {
  struct Case {
    const char* name;
    std::function<void(RaycastTest&)> change;
    std::string atCentre;
    std::string atPanel;
  };
  // The bottom canvas has nothing under the panel's point, so the cases that switch the whole top
  // canvas off expect no object there. Swapping the orders changes the result at the centre alone.
  const std::vector<Case> cases = {
      {"blocker on top catches", [](RaycastTest&) {}, "Blocker", "Panel"},
      {"blocker not a raycast target", [](RaycastTest& t) { t.blocker_->SetRaycastTarget(false); }, "Button", "Panel"},
      {"blocker disabled", [](RaycastTest& t) { t.blocker_->SetEnabled(false); }, "Button", "Panel"},
      {"blocker inactive", [](RaycastTest& t) { t.blocker_->gameObject().SetActive(false); }, "Button", "Panel"},
      {"top raycaster off", [](RaycastTest& t) { t.top_->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false); },
       "Button", ""},
      {"top canvas disabled", [](RaycastTest& t) { t.top_->SetEnabled(false); }, "Button", ""},
      {"top canvas inactive", [](RaycastTest& t) { t.top_->gameObject().SetActive(false); }, "Button", ""},
      {"orders swapped", [](RaycastTest& t) { t.bottom_->SetSortingOrder(20); }, "Button", "Panel"},
      {"transparent blocker still catches", [](RaycastTest& t) { t.blocker_->SetAlpha(0); }, "Blocker", "Panel"},
      {"button inactive", [](RaycastTest& t) {
         // The blocker has to let the touch pass first, or it would hide the missing button. The
         // label goes inactive with its parent, which leaves nothing at the centre.
         t.blocker_->SetRaycastTarget(false);
         t.button_->gameObject().SetActive(false);
       }, "", "Panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(*this);
    EXPECT_EQ(NameAt(centre_), c.atCentre);
    EXPECT_EQ(NameAt(onPanel_), c.atPanel);
    // Undo for the next case.
    blocker_->SetRaycastTarget(true);
    // What any case may have changed is put back here; a new case that alters something else needs
    // its own line.
    blocker_->SetEnabled(true);
    blocker_->SetAlpha(1);
    blocker_->gameObject().SetActive(true);
    button_->gameObject().SetActive(true);
    top_->SetEnabled(true);
    top_->gameObject().SetActive(true);
    top_->GetComponent<engine::GraphicRaycaster>()->SetEnabled(true);
    bottom_->SetSortingOrder(0);
  }
}

TEST_F(RaycastTest, ResultsListEverythingUnderThePointTopmostFirst) {
  // With the label catching too, three objects share the point: the higher canvas comes first,
  // then the child before its parent.
  label_->SetRaycastTarget(true);
  std::vector<engine::RaycastResult> hits;
  ui().Raycast(centre_, hits);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.gameObject->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Blocker", "Label", "Button"}));
  EXPECT_EQ(hits[0].sortingOrder, 10);
  EXPECT_EQ(hits[1].canvas.Get(), bottom_);

  // One canvas alone, as the battle camera asks its HUD.
  hits.clear();
  // Asking one raycaster ignores the other canvases, so the blocker above does not appear, and a
  // point that it alone covers counts as a miss.
  bottom_->GetComponent<engine::GraphicRaycaster>()->Raycast(centre_, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Label");
  EXPECT_FALSE(bottom_->GetComponent<engine::GraphicRaycaster>()->HitsAnything({10, 10}));
}

TEST_F(RaycastTest, InsideACanvasTheLastDrawnWins) {
  blocker_->gameObject().SetActive(false);
  // A spans x 240..440, B 290..490 and the child 315..365, so all three contain x 350.
  Image& a = MakeImage("A", top_->gameObject(), {-300, 0}, {200, 200});
  Image& b = MakeImage("B", top_->gameObject(), {-250, 0}, {200, 200});
  Image& child = MakeImage("ChildOfA", a.gameObject(), {0, 0}, {50, 50});
  const Vec2 overlap{350, 360};  // inside A, B and A's child
  EXPECT_EQ(NameAt(overlap), "B");
  // Sibling order counts for whole branches: while B came after A it covered A's child as well,
  // and once it comes first the child is on top again.
  b.transform().SetAsFirstSibling();  // now drawn before A
  EXPECT_EQ(NameAt(overlap), "ChildOfA");
  child.SetRaycastTarget(false);
  EXPECT_EQ(NameAt(overlap), "A");
}

TEST_F(RaycastTest, NestedCanvasesSortOnlyWhenTheyOverride) {
  blocker_->gameObject().SetActive(false);
  // The order of -5 has no effect until the canvas overrides sorting; until then it reports its
  // parent's order, 10.
  Canvas& nested = MakeCanvas("Nested", -5, &top_->gameObject());
  RectOf(nested.gameObject()).StretchToParent();
  MakeBlocker("NestedBlocker", nested.gameObject());
  // Not overriding: part of the top canvas, drawn after the panel.
  EXPECT_EQ(NameAt(onPanel_), "NestedBlocker");
  EXPECT_EQ(nested.renderOrder(), 10);
  nested.SetOverrideSorting(true);  // now below the bottom canvas
  EXPECT_EQ(nested.renderOrder(), -5);
  EXPECT_EQ(NameAt(onPanel_), "Panel");
  EXPECT_EQ(NameAt(centre_), "Button");
  // No other canvas has a target in this corner, so the blocker on the lowest canvas is reached
  // here.
  EXPECT_EQ(NameAt({10, 10}), "NestedBlocker");

  // The list runs from the lowest order to the highest: -5, 0, 10.
  auto units = ui().SortedCanvases();
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0], &nested);
  EXPECT_EQ(units[2], top_);
}

TEST_F(RaycastTest, EqualOrdersPutTheLatestEnabledOnTop) {
  // Both canvases now have order 0, and the top one wins because it was enabled later.
  top_->SetSortingOrder(0);
  EXPECT_EQ(NameAt(centre_), "Blocker");
  bottom_->SetEnabled(false);
  bottom_->SetEnabled(true);  // re-enabled: now the latest
  EXPECT_EQ(NameAt(centre_), "Button");
}

TEST_F(RaycastTest, MasksClipHitsAndDrawing) {
  blocker_->gameObject().SetActive(false);
  // The mask covers x 590..690 and y 310..410. The second picture is centred at y 560, outside it,
  // so its own rectangle contains the tested point but the mask rejects the hit.
  GameObject& viewport = engine::CreateUiObject(engine_, "Viewport", &bottom_->gameObject(), {100, 100});
  viewport.AddComponent<engine::RectMask>();
  Image& inside = MakeImage("Inside", viewport, {0, 0}, {40, 40});
  Image& outside = MakeImage("Outside", viewport, {0, 200}, {40, 40});  // scrolled out of view
  EXPECT_EQ(NameAt({640, 560}), "");
  EXPECT_EQ(NameAt({640, 360}), "Inside");

  // A picture that is fully masked stays in the draw list, marked as clipped and carrying the
  // mask's rectangle.
  auto items = ui().BuildDrawList();
  const engine::UiDrawItem* outsideItem = nullptr;
  for (const auto& item : items)
    if (item.graphic == &outside) outsideItem = &item;
  ASSERT_NE(outsideItem, nullptr);
  EXPECT_TRUE(outsideItem->clipped);
  ExpectRectNear(outsideItem->clip, {590, 310, 100, 100});
  (void)inside;
}

TEST_F(RaycastTest, DrawListRunsBottomCanvasFirstInSiblingOrder) {
  button_->SetColor({1, 0, 0, 0.5f});
  button_->SetTint({0.5f, 1, 1, 1});
  // The label is listed although it does not catch touches: being a raycast target has no effect
  // on drawing.
  auto items = ui().BuildDrawList();
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.graphic->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Button", "Label", "Blocker", "Panel"}));
  EXPECT_EQ(items[0].canvas, bottom_);
  // Colour and tint are multiplied channel by channel: red 1 x 0.5 = 0.5 and alpha 0.5 x 1 = 0.5.
  EXPECT_EQ(items[0].color, (engine::Color{0.5f, 0, 0, 0.5f}));
  ExpectRectNear(items[0].rect, {540, 310, 200, 100});
  EXPECT_FLOAT_EQ(items[0].pixelScale, 1);
  EXPECT_FALSE(items[0].clipped);
}

// The walk hands each object its parent's rect instead of looking it up: a stretched
// middle level and a corner-anchored leaf must still be hit where their parents now put them.
TEST_F(RaycastTest, HitsFollowAParentResizedBetweenWalks) {
  // The blocker on this canvas would otherwise catch the points tested below.
  top_->gameObject().SetActive(false);
  GameObject& frame = engine::CreateUiObject(engine_, "Frame", &button_->gameObject());
  RectOf(frame).StretchToParent();
  // The frame has no picture, so it catches nothing itself and just passes its rectangle, x
  // 560..720 and y 330..390, on to the corner.
  RectOf(frame).SetSizeDelta({-40, -40});  // 20 in from each edge of the 200 x 100 button
  GameObject& corner = engine::CreateUiObject(engine_, "Corner", &frame, {20, 20});
  RectOf(corner).SetAnchors({1, 1}, {1, 1});
  // With anchor and pivot both at the upper right, the square hangs inward from the frame's
  // corner.
  RectOf(corner).SetPivot({1, 1});
  corner.AddComponent<Image>();
  // The button spans x 540..740, y 310..410: the corner's square is x 700..720, y 370..390.
  EXPECT_EQ(NameAt({710, 380}), "Corner");
  // The frame now reaches x 820 and y 440, so the square moves to x 800..820, y 420..440 and the
  // old point falls through to the button.
  RectOf(button_->gameObject()).SetSizeDelta({400, 200});  // x 440..840, y 260..460
  EXPECT_EQ(NameAt({710, 380}), "Button");
  EXPECT_EQ(NameAt({810, 430}), "Corner");
}
