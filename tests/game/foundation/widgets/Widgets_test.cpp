/*
 * Runs the shared widgets in a live engine and checks what a player would see: taps, scroll
 * positions, tab colours, reused tiles, folding, badges and rising texts. The fixture supplies one
 * canvas, and tests build their objects beneath it, set the widget's fields, then act and step
 * time with Frames. Time moves at a fixed 1/60 s per frame, so frame counts stand for exact
 * durations. Several widgets are built on an inactive object, because activation is when they read
 * their fields.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/widgets/ScrollWidgets.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class CountingButton : public engine::ComponentT<CountingButton, BaseButtonUI> {
 public:
  int clicks = 0;
  // Counts first, then lets the base do its work; the base call is what raises the blocker, so
  // without it a second tap would count too.
  void OnClickBtn() override {
    ++clicks;
    BaseButtonUI::OnClickBtn();
  }
};

class WidgetTest : public FoundationFixture {
 protected:
  WidgetTest() {
    engine().Service<engine::EventSystem>();
    canvas_ = &engine::CreateCanvas(engine(), "Screen").gameObject();
  }
  engine::InputSystem& input() { return engine().Service<engine::InputSystem>(); }
  // Six frames are 0.1 s, and 30 are 0.5 s.
  void Frames(int n) { engine().RunFrames(n, kFrame); }
  // A null parent means the fixture's canvas, so objects land on screen unless told otherwise.
  engine::GameObject& Ui(const char* name, engine::GameObject* parent = nullptr, engine::Vec2 size = {100, 100}) {
    return engine::CreateUiObject(engine(), name, parent ? parent : canvas_, size);
  }
  engine::GameObject* canvas_;
};

// ---- buttons and the blocker ----

TEST_F(WidgetTest, SecondTapWithinATenthOfASecondLandsOnTheBlocker) {
  BlockDoubleClickLoading::Create(engine());
  engine::GameObject& object = Ui("Button");
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::Button>();
  auto& button = object.AddComponent<CountingButton>();
  const engine::Vec2 centre = object.GetComponent<engine::RectTransform>()->worldCenter();
  input().Tap(centre);
  Frames(2);
  EXPECT_EQ(button.clicks, 1);
  EXPECT_TRUE(BlockDoubleClickLoading::Instance()->IsBlocking());
  // Two frames, about 0.033 s, have passed since the first tap, so this one falls inside the 0.1 s
  // block and the count stays at 1.
  input().Tap(centre);
  Frames(2);
  EXPECT_EQ(button.clicks, 1);
  // Ten frames, about 0.17 s, have now run since the first tap, enough for the block to end.
  Frames(6);
  EXPECT_FALSE(BlockDoubleClickLoading::Instance()->IsBlocking());
  input().Tap(centre);
  Frames(2);
  EXPECT_EQ(button.clicks, 2);
}

TEST_F(WidgetTest, ButtonWithoutAnimationStillBlocksAndOneWithItPunchesBack) {
  BlockDoubleClickLoading::Create(engine());
  engine::GameObject& object = Ui("Button");
  // A scale other than 1 shows that the punch returns to the object's own scale and not to a fixed
  // value.
  object.transform().SetLocalScale(2);
  auto& button = object.AddComponent<BaseButtonUI>();
  button.IsAnimation = false;
  button.OnClickBtn();
  EXPECT_TRUE(BlockDoubleClickLoading::Instance()->IsBlocking());
  EXPECT_EQ(object.transform().localScale(), (engine::Vec3{2, 2, 2}));
  button.IsAnimation = true;
  // After 3 frames the punch is under way; after 18 in total, 0.3 s, it must have ended exactly
  // where it began.
  button.OnClickBtn();
  Frames(3);
  EXPECT_NE(object.transform().localScale(), (engine::Vec3{2, 2, 2}));
  Frames(15);
  EXPECT_EQ(object.transform().localScale(), (engine::Vec3{2, 2, 2})) << "the scale at creation comes back";
}

TEST_F(WidgetTest, OverlappingBlocksEndWithTheLatest) {
  auto& blocker = BlockDoubleClickLoading::Create(engine());
  // The long block ends at 0.5 s, which is frame 30. At frame 12 the 0.1 s block is over but this
  // one still holds, and at frame 32 neither does.
  blocker.ShowLoading(0.5f);
  blocker.ShowLoading(0.1f);
  Frames(12);  // 0.2 s
  EXPECT_TRUE(blocker.IsBlocking()) << "the short block must not cut the long one";
  Frames(20);
  EXPECT_FALSE(blocker.IsBlocking());
  // With game time stopped, a block counted in scaled time would never end; 8 frames of real time,
  // 0.13 s, are enough to end this one.
  engine().time().SetTimeScale(0);
  blocker.ShowLoading(0.1f);
  Frames(8);
  EXPECT_FALSE(blocker.IsBlocking()) << "blocks run on real time";
}

// ---- scroll views ----

struct ScrollParts {
  engine::ScrollRect* scroll;
  engine::GameObject* content;
};

// Builds a 200 by 200 view over content that is 200 long per page, so four pages give 800. Zero
// pages leave an empty content, which the list test fills with its own tiles.
ScrollParts MakeScroll(WidgetTest& t, engine::GameObject& parent, int pages, bool horizontal) {
  engine::GameObject& view = engine::CreateUiObject(t.engine(), "View", &parent, {200, 200});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetHorizontal(horizontal);
  scroll.SetVertical(!horizontal);
  const float length = 200.0f * pages;
  engine::GameObject& content = engine::CreateUiObject(
      t.engine(), "Content", &view, horizontal ? engine::Vec2{length, 200} : engine::Vec2{200, length});
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  for (int i = 0; i < pages; ++i) {
    engine::GameObject& page = engine::CreateUiObject(t.engine(), "Page", &content, {200, 200});
    // Pages are laid out along x at 0, 200, 400 and 600, whichever way the view scrolls.
    page.transform().SetLocalPosition({200.0f * i, 0, 0});
  }
  return {&scroll, &content};
}

TEST_F(WidgetTest, PagedViewSnapsByFlickDirectionAndStaysOnItsPages) {
  ScrollParts parts = MakeScroll(*this, *canvas_, 4, true);
  engine::GameObject& view = parts.scroll->gameObject();
  engine::GameObject& next = Ui("Next");
  auto& nextButton = next.AddComponent<engine::Button>();
  auto& snap = view.AddComponent<UI::SnapScrollView>();
  snap.scrollType = UI::ScrollType::HORIZONTAL;
  snap._nextOffsetButton = &nextButton;
  // Called once the pages and settings are in place; _contentPos then has one entry per page.
  snap.ReloadContents();
  ASSERT_EQ(snap._contentPos.size(), 4u);
  EXPECT_EQ(snap.SnapOffset({100, 50}, {100, 50}), 0) << "no movement, no offset";
  // Only x decides the direction: from 100 to 40 is leftward and means one page on, although y
  // also moved by 30.
  EXPECT_EQ(snap.SnapOffset({100, 50}, {40, 80}), 1) << "leftward";
  EXPECT_EQ(snap.SnapOffset({100, 50}, {160, 0}), -1) << "rightward";

  // From page 0 an offset of 3 reaches the last page, whose content position is -3 * 200 = -600. A
  // duration of 0 applies it at once, so no frames are run, and the next button is switched off.
  snap.ShowItemOffset(3, 0);
  EXPECT_EQ(snap._index, 3);
  EXPECT_EQ(parts.content->transform().localPosition().x, -600);
  EXPECT_FALSE(nextButton.interactable());
  snap.InitDragContents({300, 100});
  // The drag from 300 to 200 asks for page 4, which does not exist, so the index stays at 3.
  snap.EndDragContent({200, 100});
  EXPECT_EQ(snap._index, 3) << "a flick forward on the last page keeps it";
  snap.InitDragContents({300, 100});
  snap.EndDragContent({300, 100});
  EXPECT_EQ(snap._index, 3);
  snap.Scroll(7, 0);
  EXPECT_EQ(parts.content->transform().localPosition().x, -600) << "past the last page nothing moves";
}

TEST_F(WidgetTest, BaseViewScrollsToIndexOverChildCount) {
  ScrollParts parts = MakeScroll(*this, *canvas_, 4, false);
  auto& view = parts.scroll->gameObject().AddComponent<UI::BaseScrollView>();
  view.scrollType = UI::ScrollType::VERTICAL;
  // Starting halfway makes sure the final 1 is the result of a scroll and not the starting value.
  parts.scroll->SetVerticalNormalizedPosition(0.5f);
  // By the ratio in the test's name, index 7 over 4 children is 1.75, beyond the normalised range,
  // and the view ends at 1. The 20 frames, 0.33 s, leave ample time for the 0.1 s movement.
  view.Scroll(7, 0.1f);
  Frames(20);
  EXPECT_NEAR(parts.scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

// ---- tabs ----

class TabListener : public engine::ComponentT<TabListener> {
 public:
  std::vector<int> received;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override {
    // Messages with another id go on to the base, so only tab changes are recorded and reported as
    // handled.
    if (id != engine::MessageId("OnTabbarChanged")) return Component::HandleMessage(id, arg);
    received.push_back(arg.Int());
    return true;
  }
};

TEST_F(WidgetTest, TabBarTellsListenersOfChangesAndHidesListedTabs) {
  engine::GameObject& bar = Ui("Tabbar");
  // The bar stays inactive until its colours, first index, hidden list and listeners are set;
  // activating it earlier would start it with the defaults.
  bar.SetActive(false);
  std::vector<engine::GameObject*> tabObjects;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& tab = Ui("Tab", &bar);
    tab.AddComponent<engine::Image>();
    tab.AddComponent<ShopTabbarTabWidget>().index = i;
    tabObjects.push_back(&tab);
  }
  engine::GameObject& listener = engine().CreateObject("Listener");
  auto& heard = listener.AddComponent<TabListener>();
  auto& tabbar = bar.AddComponent<ShopTabbarWidget>();
  tabbar.colorActive = {1, 0, 0, 1};
  tabbar.colorInactive = {0, 0, 1, 1};
  tabbar.initialIndex = 0;
  // Tab 2 is hidden, so of the three tabs two remain in tabs. The hidden one is deactivated and
  // keeps its white image.
  tabbar.listIndexTabHide = {2};
  tabbar.OnTabClickedListeners.emplace_back(&listener);
  bar.SetActive(true);

  EXPECT_EQ(tabbar.tabs.size(), 2u);
  EXPECT_FALSE(tabObjects[2]->activeSelf());
  EXPECT_EQ(tabObjects[2]->GetComponent<engine::Image>()->color(), engine::Color::White()) << "never coloured";
  EXPECT_EQ(tabObjects[0]->GetComponent<engine::Image>()->color(), tabbar.colorActive);
  // Clicks and direct selection differ: a click on the active tab is silent, while SetSelected
  // sends its index even when that tab is already active.
  tabbar.OnTabClicked(*tabObjects[0]);
  EXPECT_TRUE(heard.received.empty()) << "the active tab again says nothing";
  tabbar.OnTabClicked(*tabObjects[1]);
  EXPECT_EQ(heard.received, std::vector<int>{1});
  EXPECT_EQ(tabObjects[1]->GetComponent<engine::Image>()->color(), tabbar.colorActive);
  tabbar.SetSelected(1);
  EXPECT_EQ(heard.received, (std::vector<int>{1, 1})) << "selecting tells even without a change";
  tabbar.SetSelected(2);
  EXPECT_EQ(heard.received.size(), 2u) << "a hidden tab is not selected";
}

// ---- lists ----

class CountingTile : public engine::ComponentT<CountingTile, Content::BaseDataUI> {
 public:
  void SetData(const std::any& data, int index) override {
    BaseDataUI::SetData(data, index);
    // The value form of any_cast throws if an entry is not an int, so a wrong entry fails the test
    // loudly.
    value = std::any_cast<int>(data);
  }
  int value = -1;
};

TEST_F(WidgetTest, SimpleListReusesTilesAndRemakesThemWhenTooFew) {
  ScrollParts parts = MakeScroll(*this, *canvas_, 0, false);
  auto& view = parts.scroll->gameObject().AddComponent<UI::BaseScrollView>();
  // The template hangs under the canvas and not under the scroll content, so it does not add to
  // the child count checked at the end.
  engine::GameObject& tileTemplate = Ui("Tile");
  auto& prefab = tileTemplate.AddComponent<CountingTile>();
  tileTemplate.SetActive(false);
  auto& list = canvas_->AddComponent<Content::BaseContentUI>();
  list.ScrollView = &view;
  list.ItemPrefab = &prefab;
  // Entry i holds i * 10, so a tile's value tells which entry it shows: tile 2 must read 20.
  auto entries = [](int n) {
    std::vector<std::any> out;
    for (int i = 0; i < n; ++i) out.emplace_back(i * 10);
    return out;
  };
  list.SetData(entries(5));
  ASSERT_EQ(list.listItemUI.size(), 5u);
  // Kept so that the surplus tile can be checked after the list shrinks to three: it is
  // deactivated but stays in listItemUI for reuse.
  auto* fifth = list.listItemUI[4].Get();
  list.SetData(entries(3));
  EXPECT_EQ(list.listItemUI.size(), 5u);
  EXPECT_FALSE(fifth->gameObject().activeSelf());
  EXPECT_EQ(static_cast<CountingTile*>(list.listItemUI[2].Get())->value, 20);
  // Six entries exceed the five tiles, so the list is built anew. The child count is read after a
  // frame, once the old tiles have left; otherwise they could still be counted beside the new
  // ones.
  list.SetData(entries(6));
  Frames(1);
  EXPECT_EQ(list.listItemUI.size(), 6u);
  EXPECT_EQ(parts.content->childCount(), 6u) << "the old tiles are gone";
  EXPECT_EQ(static_cast<CountingTile*>(list.listItemUI[5].Get())->dataIndex, 5);
}

// ---- folding menu ----

TEST_F(WidgetTest, FoldingMenuTurnsItsButtonOncePerFold) {
  engine::GameObject& menu = Ui("Menu");
  auto& grid = menu.AddComponent<engine::GridLayoutGroup>();
  engine::GameObject& extra = Ui("Extra", &menu);
  engine::GameObject& arrow = Ui("Arrow");
  auto& accordion = menu.AddComponent<UI::DropdownAccordion>();
  accordion.bottomMenu = &grid;
  accordion.expandedMenu.emplace_back(&extra);
  accordion.expandButton = &arrow.AddComponent<engine::Image>();
  // The spacing runs from 20 when open to 0 when folded. A lifeTime of 0.2 s is 12 frames, so the
  // 30 frames after each click let the movement finish.
  accordion.startValue = 20;
  accordion.endValue = 0;
  accordion.lifeTime = 0.2f;
  Frames(1);
  accordion.OnClickExpandBottomMenu();
  Frames(30);
  EXPECT_EQ(accordion.progress, UI::EaseProgress::MINIMIZED);
  EXPECT_FALSE(extra.activeSelf());
  EXPECT_FLOAT_EQ(grid.spacing().x, 0);
  EXPECT_FLOAT_EQ(arrow.transform().localRotation(), 180);
  accordion.OnClickExpandBottomMenu();
  Frames(30);
  EXPECT_EQ(accordion.progress, UI::EaseProgress::MAXIMIZED);
  EXPECT_TRUE(extra.activeSelf());
  // Taken modulo 360 because a second half turn may leave the arrow at 360 as well as at 0.
  EXPECT_FLOAT_EQ(std::fmod(arrow.transform().localRotation(), 360.0f), 0);
}

// ---- badges and floating texts ----

TEST_F(WidgetTest, BadgeFollowsTheCountOfItsKind) {
  engine::GameObject& badge = Ui("Badge");
  engine::GameObject& dot = Ui("Dot", &badge);
  // Go and Type are set while the badge is inactive, so that it listens for the Quest kind from
  // the moment it is activated.
  badge.SetActive(false);
  auto& ui = badge.AddComponent<BadgeUI>();
  ui.Go = &dot;
  ui.Type = BadgeType::Quest;
  badge.SetActive(true);
  NotificationCenter::PostNotificationBadge(BadgeType::Quest, 0);
  EXPECT_FALSE(dot.activeSelf());
  // The dot must stay dark for a count of another kind, even a positive one; only the Quest count
  // lights it.
  NotificationCenter::PostNotificationBadge(BadgeType::Shop, 3);
  EXPECT_FALSE(dot.activeSelf()) << "another kind";
  NotificationCenter::PostNotificationBadge(BadgeType::Quest, 3);
  EXPECT_TRUE(dot.activeSelf());
}

// A badge whose kind was never set observed "UpdateBadgeNone" and lit up.
TEST_F(WidgetTest, ABadgeWhoseKindWasNeverSetNeverLights) {
  engine::GameObject& badge = Ui("Badge");
  engine::GameObject& dot = Ui("Dot", &badge);
  dot.SetActive(false);
  badge.SetActive(false);
  badge.AddComponent<BadgeUI>().Go = &dot;
  badge.SetActive(true);
  // None is tried as well, so a badge without a kind must ignore even a post for that very kind.
  for (BadgeType type : {BadgeType::None, BadgeType::Quest, BadgeType::HeroSkill}) {
    NotificationCenter::PostNotificationBadge(type, 3);
    EXPECT_FALSE(dot.activeSelf()) << BadgeTypeName(type);
  }
}

TEST_F(WidgetTest, RewardLinesRiseInTurnAndReturnToThePool) {
  // The prefab sits under its own root outside the canvas, so the later search of the canvas finds
  // the pooled texts but not the prefab.
  engine::GameObject& prefabs = engine().CreateObject("Prefabs");
  engine::GameObject& prefabObject = Ui("HudText", &prefabs);
  prefabObject.SetActive(false);
  auto& prefab = prefabObject.AddComponent<HudTextItemUI>();
  prefab.lbText = &Ui("Text", &prefabObject).AddComponent<engine::Text>();
  engine::GameObject& managerObject = Ui("Hud");
  managerObject.SetActive(false);
  auto& manager = managerObject.AddComponent<HudTextManager>();
  manager.canvas = canvas_->GetComponent<engine::Canvas>();
  manager.hudTextPrefab = &prefab;
  // Activation fills the pool with one text, which needs canvas and prefab to be set already.
  managerObject.SetActive(true);
  ASSERT_EQ(manager.list.size(), 1u);

  const engine::Vec3 start{300, 200, 0};
  // Three lines need three texts. The pool held one, so two more are made, and list, which holds
  // the free texts, is empty while they rise.
  manager.ShowGiftText(std::vector<std::string>{"a", "b", "c"}, start);
  EXPECT_TRUE(manager.list.empty()) << "two more texts were made";
  Frames(80);  // 1.33 s: the first line has moved fully
  std::vector<HudTextItemUI*> items;
  // The true argument includes inactive objects; without it the first line, already back in the
  // pool, would be missed.
  canvas_->GetComponentsInChildren<HudTextItemUI>(items, true);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_NEAR(items[0]->transform().position().y, start.y + 180, 0.5f);
  EXPECT_FALSE(items[0]->gameObject().activeSelf()) << "back in the pool 1.1 s after it started";
  // 100 frames, 1.67 s, have now passed. The third line ends 20 lower than the first, at 160
  // against 180, which keeps the lines apart, and the three texts are free again.
  Frames(20);
  EXPECT_NEAR(items[2]->transform().position().y, start.y + 160, 0.5f);
  EXPECT_EQ(manager.list.size(), 3u);
}

}  // namespace
