/*
 * Runs the shop screen: five tabs, each with a scrolling panel of cells, the currency bar and the
 * close button. OnShow selects a tab on the bar, the bar's message arrives in HandleMessage, and
 * OnTabbarChanged either fills that tab's panel from the config tables or merely reloads its
 * texts. The panels build their cells from a template and keep them between visits, until a
 * restored profile or a new VIP level marks them for another filling. The tab number ties
 * everything together: the panels, the tab widgets, the name keys and RowsOfTab must keep the same
 * order. The sale-bundle tab is taken away once no bundle in it is open.
 */
#include "game/shop/shop/ShopScene.h"
#include "game/shop/chests/ContentRune.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ShopData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/ShopData.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/shop/PowerItemUI.h"
#include "game/shop/shop/ShopCells.h"

namespace {

namespace PW = Gameplay::PopupWidgets;
using LocalData::BaseItemDataRef;

// Sale-bundle list positions left out of the tab (the champion offers, shown by their own popup).
constexpr int kFirstHiddenBundle = 2;
// Both ends are included and positions count from 0, so four rows are left out.
constexpr int kLastHiddenBundle = 5;

// A table that is not loaded gives an empty list, so a tab shows no cells instead of failing.
std::vector<BaseItemDataRef> AllRows(LocalDataType type) {
  const Data::BaseData& store = Data::BaseData::Instance();
  if (!store.HasLocalData(type)) return {};
  auto rows = store.GetAllLocalData<LocalData::BaseItemData>(type);
  return rows ? std::move(*rows) : std::vector<BaseItemDataRef>{};
}

}  // namespace

// ---- the panel ----

void ContentShopTab::OnEnable() { OnActivated(); }

// Only notes the wish; Update scrolls on a later frame, which lets cells that are filled after the
// panel is switched on be in place first.
void ContentShopTab::OnActivated() { pending_.scroll = true; }

void ContentShopTab::Update() {
  if (!pending_.scroll) return;
  // Cleared before scrolling, so the view moves once per activation and the player can scroll
  // freely afterwards.
  pending_.scroll = false;
  if (UI::BaseScrollView* view = scrollView.Get()) view->Scroll(0);
}

// The first call fills the panel. Later calls only refresh the cells' texts and ignore the new
// rows, unless IsReload is set, in which case the rows are handed out again.
void ContentShopTab::SetData(const std::vector<BaseItemDataRef>* rows) {
  if (!rows) return;
  if (!IsReload) {
    if (isLoadComplete) {
      ReloadData();
      return;
    }
    isLoadComplete = true;
  }
  engine::GameObject* content = ContentGo.Get();
  if (!content) return;
  // Cells are reused while the number of rows stays the same: six cells take six new rows in
  // place, but with five rows all six are destroyed and five are made. Both counts are compared,
  // since the content's children and the list of handles can differ.
  if (content->childCount() != rows->size() || listItemUI.size() != rows->size()) {
    for (size_t i = 0; i < content->childCount(); ++i) {
      content->child(i).SetActive(false);  // out of the layout now; gone at the end of the frame
      engine().Destroy(content->child(i));
    }
    listItemUI.clear();
    // A panel without a template stays empty.
    for (size_t i = 0; i < rows->size() && cellTemplate; ++i) {
      ShopItemUI* cell = cellTemplate(engine(), *content);
      if (!cell) continue;
      cell->gameObject().SetName(cell->gameObject().name() + std::to_string(i));  // "PowerCell4"
      cell->gameObject().SetActive(true);
      listItemUI.emplace_back(cell);
    }
  }
  // Cells and rows match by position. The double bound covers a list shorter than the rows, and
  // the handle test covers a cell destroyed elsewhere.
  for (size_t i = 0; i < listItemUI.size() && i < rows->size(); ++i)
    if (ShopItemUI* cell = listItemUI[i].Get()) cell->SetData((*rows)[i]);
}

void ContentShopTab::ReloadData() {
  for (auto& cell : listItemUI)
    if (cell) cell->ReloadData();
}

void ShopTab::PlayAnimationClick() {
  engine::Handle<engine::GameObject> object(&gameObject());
  // Read before the punch starts and put back at its end, so the tab finishes at the scale it had.
  // The handle above guards the callback against a tab that is destroyed within the 0.2 seconds.
  const engine::Vec3 restore = localScale;
  engine()
      .Service<engine::TweenManager>()
      .PunchScale(gameObject(), {-0.1f, -0.1f, -0.1f}, 0.2f, 10, 1)
      .OnComplete([object, restore] {
        if (object) object->transform().SetLocalScale(restore);
      });
}

// ---- the screen ----

void ShopScene::Awake() { Subscribe(); }

// The events hold this object's address, so it has to be removed before the scene goes away.
void ShopScene::OnDestroy() { Unsubscribe(); }

void ShopScene::Subscribe() {
  EventManager::OnRestoreData.Add(this, &ShopScene::HandleOnRestoreData);
  EventManager::OnNewVipChange.Add(this, &ShopScene::HandleOnNewVipChange);
}

void ShopScene::Unsubscribe() {
  EventManager::OnRestoreData.Remove(this, &ShopScene::HandleOnRestoreData);
  EventManager::OnNewVipChange.Remove(this, &ShopScene::HandleOnNewVipChange);
}

void ShopScene::OnSet(const std::any& data) {
  // The pointer form of any_cast gives null for empty data or another type and does not throw.
  // Without an index of 0 or more, the tab the bar already has selected is kept.
  const int* index = std::any_cast<int>(&data);
  if (index && *index >= 0)
    activeIndex = *index;
  else if (ShopTabbarWidget* bar = shopTabbar.Get())
    activeIndex = bar->activeIndex;
  HideSaleBundleIfEmpty();
}

void ShopScene::OnShow() {
  if (isRefreshData) {
    isRefreshData = false;
    // Removed first and added again, so that each handler is registered once and runs once per
    // event.
    Unsubscribe();
    Subscribe();
  }
  // No tab has the index -1, so the next OnTabbarChanged counts as a change and goes through
  // SetData, not just ReloadData.
  historyIndex = -1;
  // After a restore activeIndex may be -1, which opens the first tab.
  if (ShopTabbarWidget* bar = shopTabbar.Get()) bar->SetSelected(std::max(activeIndex, 0));
  UpdateBadge();
}

bool ShopScene::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kTabbarChanged("OnTabbarChanged");
  // Other messages go on to the base class; only the tab bar's is handled and reported as such.
  if (id != kTabbarChanged) return ComponentT::HandleMessage(id, arg);
  OnTabbarChanged(arg.Int());
  return true;
}

void ShopScene::OnTabbarChanged(int index) {
  activeIndex = index;
  // An index outside the list gives no panel, and the calls below are then skipped.
  ContentShopTab* panel =
      index >= 0 && index < static_cast<int>(listContent.size()) ? listContent[static_cast<size_t>(index)].Get() : nullptr;
  // Tapping the open tab again refreshes its texts without reading the tables.
  if (index == historyIndex) {
    if (panel) panel->ReloadData();
  } else {
    historyIndex = index;
    if (panel) {
      // The panel gets a pointer to this local list for the length of the call; it must not keep
      // it, and SetData passes on only the single rows.
      const std::vector<BaseItemDataRef> rows = RowsOfTab(index);
      panel->SetData(&rows);
    }
  }
  HideSaleBundleIfEmpty();
}

void ShopScene::SelectTab(int index) {
  if (ShopTabbarWidget* bar = shopTabbar.Get()) bar->SetSelected(index);
}

void ShopScene::UpdateBadge() {
  // The count is 1 or 0, which is enough to switch the red dot on the rune tab.
  NotificationCenter::PostNotificationBadge(BadgeType::ReceiveKeyOpenRune,
                                            BaseUser::Instance().ShopData().CheckCanFreeOpenRune() ? 1 : 0);
}

// Runs both before and after a panel is filled, as the set of bundles to test depends on the
// filling. It only ever hides: a tab already switched off ends it at once.
void ShopScene::HideSaleBundleIfEmpty() {
  engine::GameObject* tab = saleBundleTab.Get();
  if (!tab || !tab->activeSelf()) return;
  const Data::ShopData& shop = BaseUser::Instance().ShopData();
  const ContentShopTab* panel = listContent.size() > 4 ? listContent[4].Get() : nullptr;
  const std::vector<BaseItemDataRef> list = PrepareSaleBundleList();
  // Only the bundles the panel has a cell for; before its first filling, every listed one.
  const size_t tested = panel && panel->isLoadComplete ? std::min(list.size(), panel->listItemUI.size()) : list.size();
  // One open bundle is enough to keep the tab. With four listed and three cells, three are tested;
  // with an empty list nothing is tested and the tab goes.
  for (size_t i = 0; i < tested; ++i)
    if (shop.CheckOpenSalebundle(dynamic_cast<const LocalData::SaleBundleItemData*>(list[i].get()))) return;
  tab->SetActive(false);
  // The panel is switched off with its tab, or its cells would stay on the screen without a tab
  // that leads to them.
  if (engine::GameObject* content = saleBundleTabContent.Get()) content->SetActive(false);
  // The tab bar colours (and shows) only the tabs it lists.
  if (ShopTabbarWidget* bar = shopTabbar.Get())
    std::erase_if(bar->tabs, [tab](const auto& t) { return t && &t->gameObject() == tab; });
}

std::vector<BaseItemDataRef> ShopScene::PrepareSaleBundleList() {
  std::vector<BaseItemDataRef> all = AllRows(LocalDataType::ShopSaleBundle);
  std::vector<BaseItemDataRef> list;
  // With eight rows, those at 0, 1, 6 and 7 remain. The test is on the position in the table, not
  // on the id, so inserting a row changes which ones are hidden.
  for (size_t i = 0; i < all.size(); ++i)
    if (static_cast<int>(i) < kFirstHiddenBundle || static_cast<int>(i) > kLastHiddenBundle) list.push_back(all[i]);
  return list;
}

// An index that names no tab gives an empty list.
std::vector<BaseItemDataRef> ShopScene::RowsOfTab(int index) {
  switch (static_cast<ShopTabType>(index)) {
    case ShopTabType::Gem: return AllRows(LocalDataType::ShopGem);
    case ShopTabType::Crystal: return AllRows(LocalDataType::ShopCrystal);
    case ShopTabType::Rune: return AllRows(LocalDataType::RuneSummon);
    case ShopTabType::Item: return AllRows(LocalDataType::ShopItem);
    case ShopTabType::SaleBundle: return PrepareSaleBundleList();
    default: return {};
  }
}

void ShopScene::HandleOnRestoreData() {
  // The work waits for the next OnShow. The -1 makes it start at the first tab unless OnSet names
  // one, and the marks on the panels make their cells take rows again.
  isRefreshData = true;
  activeIndex = -1;
  historyIndex = -1;
  for (auto& panel : listContent)
    if (panel) panel->IsReload = true;
}

void ShopScene::HandleOnNewVipChange() {
  isRefreshData = true;
  for (auto& panel : listContent)
    if (panel) panel->IsReload = true;
  // Unlike a restore, this keeps the current tab and refreshes at once. The full filling is needed
  // because the cells compute VIP amounts and prices in SetData, not in ReloadData.
  OnShow();
}

// ---- building ----

namespace {

// Indexed by the tab number, so the order must follow the panels added in RegisterScene.
constexpr const char* kTabKeys[] = {"shop/tab_gem", "shop/tab_crystal", "shop/tab_rune", "shop/tab_item",
                                    "shop/tab_salebundle"};
constexpr engine::Vec2 kViewSize{1220, 500};

// A horizontal scroll list of cells under the panel; returns the content object.
engine::GameObject& CellList(engine::Engine& e, engine::GameObject& panel, ContentShopTab& tab) {
  engine::GameObject& viewport = PW::Panel(e, "Viewport", panel, {0, 0}, kViewSize, {0, 0, 0, 0.25f});
  viewport.AddComponent<engine::RectMask>();
  engine::GameObject& content = engine::CreateUiObject(e, "Content", &viewport, {kViewSize.x, kViewSize.y - 10});
  auto* rect = content.GetComponent<engine::RectTransform>();
  // Anchored and pivoted at the left middle, so the row grows to the right from the viewport's
  // left edge as cells are added.
  rect->SetAnchors({0, 0.5f}, {0, 0.5f});
  rect->SetPivot({0, 0.5f});
  auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
  row.SetSpacing(ShopCells::kSpacing);
  row.SetPadding({ShopCells::kPadding, ShopCells::kPadding, 0, 0});
  row.SetChildAlignment(engine::TextAnchor::MiddleLeft);
  // The width follows the cells: six take 2 * 20 + 6 * 222 + 5 * 14 = 1442 and scroll in the 1220
  // wide view, while five take 1206 and fit.
  content.AddComponent<engine::ContentSizeFitter>().SetFit(engine::ContentSizeFitter::FitMode::PreferredSize,
                                                          engine::ContentSizeFitter::FitMode::Unconstrained);
  auto& scroll = viewport.AddComponent<engine::ScrollRect>();
  scroll.SetViewport(viewport.GetComponent<engine::RectTransform>());
  scroll.SetContent(rect);
  scroll.SetVertical(false);
  scroll.SetMovementType(engine::ScrollMovement::Clamped);
  auto& view = viewport.AddComponent<UI::BaseScrollView>();
  view.scrollType = UI::ScrollType::HORIZONTAL;
  // SetData fills ContentGo and Update moves scrollView; a panel without these two links shows
  // nothing and never scrolls back.
  tab.scrollView = &view;
  tab.ContentGo = &content;
  return content;
}

// Panel has to derive from ContentShopTab, as the template and the two links are its members. The
// object is left switched off, so a panel is not visible before its tab is chosen.
template <class Panel>
Panel& AddPanel(engine::Engine& e, engine::GameObject& root, int index, ContentShopTab::CellMaker maker) {
  engine::GameObject& object = PW::Part(e, std::string("Content") + std::to_string(index), root, {0, -50}, kViewSize);
  auto& panel = object.AddComponent<Panel>();
  panel.cellTemplate = std::move(maker);
  CellList(e, object, panel);
  object.SetActive(false);
  return panel;
}

}  // namespace

void ShopScene::RegisterScene(engine::Engine& engine) {
  // A second call leaves the first registration in place.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 30, "Backgrounds/world_map", 0.55f);
    auto& scene = root.AddComponent<ShopScene>();

    engine::GameObject& header = PW::Panel(e, "Header", root, {0, 310}, {1280, 100}, ShopWidgets::kPanel);
    PW::Label(e, "Title", header, {-520, 0}, {220, 70}, LocalizeUtils::GetText("worldmap/btn_shop"), 40)
        .SetColor(ShopWidgets::kGold);
    ShopCells::CurrencyBar(e, header, {180, 0});

    // The order here is the tab number used by OnTabbarChanged and RowsOfTab, and position 4 is
    // also fixed in HideSaleBundleIfEmpty.
    scene.listContent.emplace_back(&AddPanel<ContentShopTab>(e, root, 0, ShopCells::MakeGemCell));
    scene.listContent.emplace_back(&AddPanel<ContentShopTab>(e, root, 1, ShopCells::MakeCrystalCell));
    scene.listContent.emplace_back(&ContentRune::Build(e, root, kViewSize));
    scene.listContent.emplace_back(&AddPanel<ContentPower>(e, root, 3, PowerItemUI::Make));
    scene.listContent.emplace_back(&AddPanel<ContentShopTab>(e, root, 4, ShopCells::MakeSaleBundleCell));

    engine::GameObject& bar = PW::Part(e, "Tabbar", root, {0, 220}, {1200, 70});
    auto& tabbar = bar.AddComponent<ShopTabbarWidget>();
    tabbar.colorActive = {0.85f, 0.55f, 0.15f, 1};
    tabbar.colorInactive = {0.25f, 0.27f, 0.36f, 1};
    // The root carries ShopScene, so this is what brings the bar's message to HandleMessage.
    tabbar.OnTabClickedListeners.emplace_back(&root);
    for (int t = 0; t < 5; ++t) {
      // Tab centres run from -480 to 480 in steps of 240; at a width of 224 this leaves 16 between
      // neighbours and keeps the row within the bar's 1200.
      engine::GameObject& tab = PW::Panel(e, ("Tab" + std::to_string(t)).c_str(), bar, {-480.0f + 240.0f * t, 0},
                                          {224, 64}, tabbar.colorInactive);
      tab.AddComponent<engine::Button>();
      auto& widget = tab.AddComponent<ShopTabbarTabWidget>();
      widget.index = t;
      widget.contentContainer = &scene.listContent[static_cast<size_t>(t)]->gameObject();
      tab.AddComponent<ShopTab>();
      PW::Label(e, "Name", tab, {0, 0}, {216, 56}, LocalizeUtils::GetText(kTabKeys[t]), 28);
      if (t == static_cast<int>(ShopTabType::Rune)) ShopCells::Badge(e, tab, BadgeType::ReceiveKeyOpenRune);
    }
    scene.shopTabbar = &tabbar;
    // The tabs are the bar's only direct children, so child 4 is the fifth tab; another child
    // placed before them would shift it.
    scene.saleBundleTab = &bar.child(4);
    scene.saleBundleTabContent = &scene.listContent[4]->gameObject();
    AddCloseButton(e, root, {530, 310});  // in the header, inside the screen, clear of the crystals
  });
}
