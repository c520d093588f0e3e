// The offer popups the world map opens with a sale-bundle row:
// "ShopSalebundleScene" (the beginner, expert and champion offers),
// "ShopSalebundleNotHeroScene" (an offer without heroes) and
// "ShopSalebundleMultiHeroScene" (several heroes, each pictured). Each shows
// the contents, the price before and the store's price, and for a champion
// offer its countdown; the buy button buys the bundle through the store
// (StoreService) and the popup closes once it is granted.
// WorldMapChampionPackageButtonUI: the countdown on the world map's champion
// button.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "game/config/meta/ShopData.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine
class RewardItemUI;

class ShopSalebundleScene final : public engine::ComponentT<ShopSalebundleScene, SSController> {
 public:
  enum class Kind { Bundle, NotHero, MultiHero };
  static constexpr const char* kName = SceneNameConstants::SHOP_SALE_BUNDLE.data();
  static constexpr const char* kNotHeroName = SceneNameConstants::SHOP_SALE_BUNDLE_NOT_HERO.data();
  static constexpr const char* kMultiHeroName = SceneNameConstants::SHOP_SALE_BUNDLE_MULTI_HERO.data();
  static constexpr int kTiles = 6;

  Kind kind = Kind::Bundle;
  bool bought = false;  // closes once it is on top again
  std::shared_ptr<LocalData::SaleBundleItemData> row;
  engine::Handle<engine::Text> titleLb, priceLb, pricePreviousLb, timeLb;
  std::vector<engine::Handle<RewardItemUI>> itemsUI;
  std::vector<engine::Handle<engine::GameObject>> heroes;

  void OnSet(const std::any& data) override;
  void OnShow() override { Refresh(); }
  void Refresh();
  void OnClickBuy();
  void Update() override;

  static void RegisterScene(engine::Engine& engine);

 private:
  const char* SceneName() const;
  struct Shown {
    std::int64_t lastSeconds = -1;
  };
  engine::FreshOnCopy<Shown> shown_;
};

class WorldMapChampionPackageButtonUI final : public engine::ComponentT<WorldMapChampionPackageButtonUI> {
 public:
  engine::Handle<engine::Text> timeRemain;
  std::int64_t endSeconds = 0;

  void SetEnd(std::int64_t seconds);
  void Update() override;
  static WorldMapChampionPackageButtonUI& On(engine::GameObject& button);

 private:
  struct Shown {
    std::int64_t lastSeconds = -1;
  };
  engine::FreshOnCopy<Shown> shown_;
};
