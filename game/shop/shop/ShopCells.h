// The shop's cells other than the power items and the rune chests: gem packs
// and sale bundles (sold through the platform's store, StoreService) and
// crystal packs paid in gems; and the screen's pieces: the currency bar and a
// tab's badge.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/shop/shop/ShopScene.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace Data {
class BaseItem;
}

namespace ShopCells {

inline constexpr engine::Vec2 kCellSize{222, 440};
inline constexpr float kSpacing = 14;
inline constexpr int kPadding = 20;

// What a cell shows, built in code: header name, picture, amount, details, price button.
struct CellParts {
  engine::Text* name = nullptr;
  engine::Image* picture = nullptr;
  engine::Text* quantity = nullptr;
  engine::Text* details = nullptr;
  engine::Text* price = nullptr;
  engine::Button* buy = nullptr;
};
// The cell's body with its parts; the button's click goes to the cell's OnClickBuy.
CellParts BuildCell(engine::Engine& e, engine::GameObject& cell, ShopItemUI& ui);

ShopItemUI* MakeGemCell(engine::Engine& e, engine::GameObject& parent);
ShopItemUI* MakeCrystalCell(engine::Engine& e, engine::GameObject& parent);
ShopItemUI* MakeSaleBundleCell(engine::Engine& e, engine::GameObject& parent);

// The player's gems and crystals, refreshed every frame without allocating.
void CurrencyBar(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at);
// A red dot shown while the badge's count is above 0.
void Badge(engine::Engine& e, engine::GameObject& parent, BadgeType type);

// A grant or a negative price through RewardUtils, saved (inside a claim: with it).
void Apply(const Data::BaseItem& item);

// A pack's size: "x5".
std::string Times(int count);

// The price as the store would show it: "$0.99".
std::string PriceText(float price);

}  // namespace ShopCells

// A cell whose price button does something.
class ShopBuyCell : public engine::ComponentT<ShopBuyCell, ShopItemUI> {
 public:
  ShopCells::CellParts parts;
  virtual void OnClickBuy() {}
};

// A gem pack: the gems with their bonus over the base rate, the store price.
class GemItemUI final : public engine::ComponentT<GemItemUI, ShopBuyCell> {
 public:
  void SetData(const LocalData::BaseItemDataRef& row) override;
  void OnClickBuy() override;
};

// A sale bundle: its contents and the store price.
class SaleBundleItemUI final : public engine::ComponentT<SaleBundleItemUI, ShopBuyCell> {
 public:
  void SetData(const LocalData::BaseItemDataRef& row) override;
  void OnClickBuy() override;
};

// A crystal pack for gems. Its price is tested in gems (short: the gem tab's
// question), the purchase asked, then tested again and booked (crystals with
// the VIP bonus, gems spent) in one claim.
class CrystalItemUI final : public engine::ComponentT<CrystalItemUI, ShopBuyCell> {
 public:
  int crystals = 0;
  int priceGem = 0;

  void SetData(const LocalData::BaseItemDataRef& row) override;
  void OnClickBuy() override;
  // The claim; false when nothing was bought (the gems no longer there, or the store refused).
  bool Buy();
};

