/*
 * Shows one pack of battle power items as a shop cell and carries out its purchase, or the unlock
 * of the land mine. SetData stores the quantity and the reduced price, and those stored figures
 * then serve the labels, the balance tests and the charge. A tap on the buy button goes through
 * OnClickBtnBuy to ShopService, whose answer comes back to UpdateData; the unlock button leads
 * straight to UnlockLandMine. Both paths end in a ProfileClaim that tests the balance again before
 * it grants and charges, and the sound, the message and the fresh labels follow only when that
 * test passed.
 */
#include "game/shop/shop/PowerItemUI.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Rounding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ShopData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/shop/ShopService.h"

namespace {

namespace PW = Gameplay::PopupWidgets;

// Null for an empty reference as well as for a row of another type, so callers test this one
// pointer for both cases.
const LocalData::ShopItemData* Row(const LocalData::BaseItemDataRef& data) {
  return dynamic_cast<const LocalData::ShopItemData*>(data.get());
}

void Show(engine::Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void Set(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void Purchased(const std::string& line) {
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::PURCHASE);
  if (HudTextManager::Instance) HudTextManager::Instance->ShowGiftText(line);
}

}  // namespace

int PowerItemUI::PriceWithVip(float price) {
  const float whole = std::trunc(price);
  return static_cast<int>(engine::RoundHalfToEven(ProfileHooks::VipBonus(whole, VipBuffType::RedurePriceBuyPowerItem)));
}

// Gems are the fallback when the cell holds no shop row; the buying methods return before they
// would use it.
int PowerItemUI::ChargedType() const {
  const LocalData::ShopItemData* row = Row(data);
  return row ? row->ItemBuyType() : static_cast<int>(ItemType::Gem);
}

// ReloadData and RefreshUnlockUI take the row from the data member, not from this parameter, so
// the base call has to come before them.
void PowerItemUI::SetData(const LocalData::BaseItemDataRef& row) {
  ShopItemUI::SetData(row);
  const LocalData::ShopItemData* item = Row(row);
  if (!item) return;
  quantity = item->Quantity();
  // The label, the tests and the charge all use this stored figure, so the player pays what the
  // cell shows. ReloadData does not compute it again: a new VIP level reaches the price only
  // through another SetData.
  priceGem = PriceWithVip(item->price);
  ReloadData();
  Set(lbQuantity.Get(), ShopCells::Times(quantity));
  Set(lbPrice.Get(), std::to_string(priceGem));
  const engine::SpriteRef sprite = Data::BaseData::Instance().GetImage(ImageType::PowerItem, item->Id());
  // Without a sprite for the id, both images keep the picture they have, which in a new cell is
  // the unknown-item one from Make.
  for (engine::Image* picture : {img.Get(), imgSmallItem.Get()})
    if (picture && sprite) picture->SetSprite(sprite);
  RefreshUnlockUI();
}

void PowerItemUI::ReloadData() {
  const LocalData::ShopItemData* item = Row(data);
  if (!item) return;
  const std::string id = std::to_string(item->Id());
  Set(lbName.Get(), LocalizeUtils::GetText("shop/item_name" + id));
  Set(lbDetails.Get(), LocalizeUtils::GetText("shop/item_details" + id));
  ShowOwned();
}

// The profile may have no entry for the item, which shows as "0".
void PowerItemUI::ShowOwned() {
  const LocalData::ShopItemData* item = Row(data);
  if (!item) return;
  const Data::PowerItem* owned = BaseUser::Instance().InfoData().GetItem(item->Id());
  Set(lbQuantityCurrent.Get(), owned ? std::to_string(owned->Quantity) : std::string("0"));
}

// Exactly one of the two buttons is shown, as they share one place in the cell. Locked needs a
// Power row with id 4 and the profile flag still unset; a cell without a row shows the buy button.
void PowerItemUI::RefreshUnlockUI() {
  const LocalData::ShopItemData* item = Row(data);
  const bool locked = item && item->GetItemType() == ItemType::Power && item->Id() == kLandMineId &&
                      !BaseUser::Instance().InfoData().isUnlockLandMine;
  if (locked) {
    Set(unlockPrice.Get(), std::to_string(item->unlockPrice));
    // OnClickBtnUnlock and UnlockLandMine charge this copy, so it must be set before the unlock
    // button can be tapped.
    unlockCrystal = item->unlockPrice;
  }
  Show(btnUnlock.Get(), locked);
  Show(btnBuy.Get(), !locked);
}

void PowerItemUI::OnClickBtnBuy() {
  const LocalData::ShopItemData* item = Row(data);
  if (!item) return;
  const LocalData::BaseItemData price(0, priceGem, ChargedType());
  if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true)) return;
  // The answer may come after the panel has destroyed and rebuilt its cells; the handle is then
  // empty and the answer is dropped.
  engine::Handle<PowerItemUI> self(this);
  ShopService::Instance().BuyPower(item->Id(), static_cast<float>(priceGem), [self](bool confirmed) {
    if (self) self->UpdateData(confirmed);
  });
}

void PowerItemUI::UpdateData(bool confirmed) {
  const LocalData::ShopItemData* item = Row(data);
  if (!confirmed || !item) return;
  const Data::BaseItem price(0, priceGem, ChargedType());
  bool bought = false;
  ProfileClaim::Run("power item " + std::to_string(item->Id()), [&](ProfileClaim&) {
    if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(price)) return;
    ShopCells::Apply(Data::BaseItem(item->Id(), quantity, item->Type()));
    // The amount is negative whatever the sign of priceGem: 50 is applied as -50. It stands in the
    // same claim as the grant above, so the two must not be split.
    ShopCells::Apply(Data::BaseItem(0, -std::abs(priceGem), ChargedType()));
    bought = true;
  });
  // The early return above leaves only the lambda, so the flag carries the result out here. The
  // row pointer belongs to what data refers to, hence the second test before it is used again.
  if (!bought || !data) return;
  ShowOwned();
  EventManager::OnBuyItem(item->Id(), item->Quantity());
  const engine::Text* name = lbName.Get();
  Purchased((name ? name->text() : std::string()) + " " + ShopCells::Times(quantity));
}

void PowerItemUI::OnClickBtnUnlock() {
  const LocalData::BaseItemData price(0, unlockCrystal, static_cast<int>(ItemType::Crystal));
  if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true)) return;
  UnlockLandMine();
}

void PowerItemUI::UnlockLandMine() {
  // Copied once, so the test and the charge inside the claim work with the same number.
  const int crystals = unlockCrystal;
  bool unlocked = false;
  ProfileClaim::Run("land mine unlock", [&](ProfileClaim& claim) {
    BaseUser& user = BaseUser::Instance();
    Data::Info& info = user.InfoData();
    // A second call finds the flag set and leaves without charging, which keeps the unlock a
    // single purchase.
    if (info.isUnlockLandMine ||
        !user.MoneyData().CheckCanBuyItem(Data::BaseItem(0, crystals, static_cast<int>(ItemType::Crystal))))
      return;
    info.UnlockLandMine();
    // The flag lives in Info and does not pass through ShopCells::Apply, so this section is
    // written to the claim by hand, next to the crystals it costs.
    claim.Write(info);
    ShopCells::Apply(Data::BaseItem(0, -std::abs(crystals), static_cast<int>(ItemType::Crystal)));
    unlocked = true;
  });
  if (!unlocked) return;
  RefreshUnlockUI();
  Purchased(LocalizeUtils::GetText("worldmap/unlock") + " " + LocalizeUtils::GetText("default/success"));
}

ShopItemUI* PowerItemUI::Make(engine::Engine& e, engine::GameObject& parent) {
  engine::GameObject& object = PW::Part(e, "PowerCell", parent, {0, 0}, ShopCells::kCellSize);
  auto& cell = object.AddComponent<PowerItemUI>();
  engine::Handle<PowerItemUI> self(&cell);
  engine::GameObject& body = PW::Panel(e, "Body", object, {0, 0}, ShopCells::kCellSize, ShopWidgets::kCell);
  // Positions count from the cell's centre. With a height of 440, top is 220: the header's centre
  // at 190 puts its upper edge on the cell's edge, and the buttons at -180 end 10 above the
  // bottom.
  const float top = ShopCells::kCellSize.y / 2;
  const float width = ShopCells::kCellSize.x;
  engine::GameObject& header = PW::Panel(e, "Header", body, {0, top - 30}, {width, 60}, {0.32f, 0.2f, 0.45f, 1});
  cell.lbName = &PW::Label(e, std::string("Name"), header, {0, 0}, {width - 12, 54}, 24);
  cell.img = &ShopWidgets::Picture(e, "Picture", body, {0, 100}, {120, 120}, "SpentsIcons/power_item_unknown");
  cell.lbQuantity = &PW::Label(e, std::string("Quantity"), body, {60, 60}, {80, 40}, 30);
  cell.lbQuantity->SetColor(ShopWidgets::kGold);
  cell.imgSmallItem = &ShopWidgets::Picture(e, "SmallPicture", body, {-70, 30}, {36, 36}, "SpentsIcons/power_item_unknown");
  cell.lbQuantityCurrent = &PW::Label(e, std::string("Owned"), body, {-20, 30}, {60, 36}, 24);
  engine::Text& details = PW::Label(e, std::string("Details"), body, {0, -60}, {width - 24, 110}, 18);
  cell.lbDetails = &details;
  cell.btnBuy = &ShopWidgets::Button(e, "ButtonBuy", body, {0, 40 - top}, {180, 60}, std::string(), ShopWidgets::kGreen,
                                     [self] {
                                       if (self) self->OnClickBtnBuy();
                                     });
  ShopWidgets::Picture(e, "GemIcon", cell.btnBuy->gameObject(), {-60, 0}, {34, 34}, "ShopIcons/gem");
  // The button was made with an empty text, and that text object becomes the price label which
  // SetData fills.
  cell.lbPrice = cell.btnBuy->gameObject().GetComponentInChildren<engine::Text>(true);
  cell.btnUnlock = &ShopWidgets::Button(e, "ButtonUnlock", body, {0, 40 - top}, {180, 60}, std::string(),
                                        ShopWidgets::kBlue, [self] {
                                          if (self) self->OnClickBtnUnlock();
                                        });
  ShopWidgets::Picture(e, "CrystalIcon", cell.btnUnlock->gameObject(), {-60, 0}, {34, 34}, "ShopIcons/crystal");
  cell.unlockPrice = cell.btnUnlock->gameObject().GetComponentInChildren<engine::Text>(true);
  // It lies exactly over the buy button, so it stays hidden until RefreshUnlockUI finds the land
  // mine locked.
  cell.btnUnlock->gameObject().SetActive(false);
  return &cell;
}
