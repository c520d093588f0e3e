// The item tab: packs of battle power items for gems (or the row's
// currency), and the one-time unlock of the land mine for crystals.
//
// A price is tested, asked for and charged in the currency the row names.
// The pack and its price (or the unlock and its crystals) are one claim,
// tested again inside it, so a kill or a double tap never gives them unpaid
// or twice.
#pragma once

#include "game/shop/shop/ShopCells.h"
#include "game/shop/shop/ShopScene.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The item tab's panel: a plain panel of PowerItemUI cells.
class ContentPower final : public engine::ComponentT<ContentPower, ContentShopTab> {};

class PowerItemUI final : public engine::ComponentT<PowerItemUI, ShopItemUI> {
 public:
  static constexpr int kLandMineId = 4;

  engine::Handle<engine::Text> lbName, lbDetails, lbQuantity, lbQuantityCurrent, lbPrice, unlockPrice;
  engine::Handle<engine::Image> img, imgSmallItem;
  engine::Handle<engine::Button> btnBuy, btnUnlock;
  int quantity = 0;
  int priceGem = 0;
  int unlockCrystal = 0;

  void SetData(const LocalData::BaseItemDataRef& row) override;
  // The name, the details and the owned count only.
  void ReloadData() override;
  void RefreshUnlockUI();
  void OnClickBtnBuy();
  void OnClickBtnUnlock();
  // The confirmed purchase; nothing for false or when the price is no longer there.
  void UpdateData(bool confirmed);
  void UnlockLandMine();

  // The row's price cut to a whole number, then the VIP reduction rounded half to even.
  static int PriceWithVip(float price);
  static ShopItemUI* Make(engine::Engine& e, engine::GameObject& parent);

 private:
  int ChargedType() const;
  void ShowOwned();
};
