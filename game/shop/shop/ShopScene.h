// The shop screen ("ShopScene"): five tabs, each a panel that lists the rows
// of one table as cells: gem packs, crystal packs, rune chests, power items
// and the sale bundles. Other screens open it on a tab through
// SceneUtils::GoToShop (0 gems, 1 crystals).
//
// A panel fills its cells once and afterwards only refreshes them; after a
// profile restore or a VIP change (`IsReload`, never cleared) every filling
// rebuilds them, so prices follow the VIP level. The sale-bundle tab hides
// for good, while the screen object lives, when none of its bundles is open.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SSController.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/foundation/widgets/ScrollWidgets.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

enum class ShopTabType { Gem = 0, Crystal = 1, Rune = 2, Item = 3, SaleBundle = 4, None = 5 };

// Base of every cell: keeps the row it shows.
class ShopItemUI : public engine::ComponentT<ShopItemUI> {
 public:
  virtual void SetData(const LocalData::BaseItemDataRef& row) { data = row; }
  virtual void ReloadData() {}
  const LocalData::BaseItemDataRef& GetData() const { return data; }

 protected:
  LocalData::BaseItemDataRef data;
};

// Base of every tab's panel: the cells under ContentGo, one per row, made by
// the cell maker (the panel's template).
class ContentShopTab : public engine::ComponentT<ContentShopTab> {
 public:
  using CellMaker = std::function<ShopItemUI*(engine::Engine&, engine::GameObject& parent)>;

  engine::Handle<engine::GameObject> ContentGo;
  engine::Handle<UI::BaseScrollView> scrollView;
  CellMaker cellTemplate;
  bool IsReload = false;
  bool isLoadComplete = false;
  std::vector<engine::Handle<ShopItemUI>> listItemUI;

  // Each time the panel becomes active: scrolls to the first cell once the frame's layout is done.
  void OnEnable() override;
  void Update() override;
  virtual void OnActivated();
  // Fills the cells (no list: nothing); once filled only reloads them, unless IsReload.
  virtual void SetData(const std::vector<LocalData::BaseItemDataRef>* rows);
  virtual void ReloadData();

 private:
  struct Pending {
    bool scroll = false;
  };
  engine::FreshOnCopy<Pending> pending_;
};

// A tab button: its click shrinks it briefly.
class ShopTab final : public engine::ComponentT<ShopTab, BaseButtonUI> {
 public:
  void PlayAnimationClick() override;
};

class ShopScene final : public engine::ComponentT<ShopScene, SSController>, public IShopScreen {
 public:
  static constexpr const char* kName = SceneNameConstants::SHOP.data();

  engine::Handle<ShopTabbarWidget> shopTabbar;
  std::vector<engine::Handle<ContentShopTab>> listContent;
  engine::Handle<engine::GameObject> saleBundleTab, saleBundleTabContent;
  int activeIndex = -1;
  int historyIndex = -1;
  bool isRefreshData = false;

  void Awake() override;
  void OnDestroy() override;
  // A boxed tab index of 0 or more chooses the tab; else the tab bar's current one.
  void OnSet(const std::any& data) override;
  // Selects activeIndex (0 when negative), which always fills its panel, and posts the badge.
  void OnShow() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnTabbarChanged(int index);
  void SelectTab(int index);
  // The free rune chest's badge.
  void UpdateBadge();
  void HideSaleBundleIfEmpty();
  // Every sale bundle in table order but those at list positions 2 to 5.
  static std::vector<LocalData::BaseItemDataRef> PrepareSaleBundleList();
  // The rows a tab lists; empty outside 0..4.
  static std::vector<LocalData::BaseItemDataRef> RowsOfTab(int index);

  void HandleOnRestoreData();
  void HandleOnNewVipChange();

  ShopTabbarWidget* ShopTabbar() override { return shopTabbar.Get(); }

  static void RegisterScene(engine::Engine& engine);

 private:
  void Subscribe();
  void Unsubscribe();
};
