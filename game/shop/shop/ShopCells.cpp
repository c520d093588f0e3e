/*
 * Builds and fills the shop's cells for gem packs, sale bundles and crystal packs, and supplies
 * small pieces that the other shop code shares: amounts as text, the currency bar, the badge and
 * the booking of an item. The Make functions create a cell and its parts, SetData later writes a
 * row into those parts, and the price button calls the cell's OnClickBuy. Gem packs and bundles
 * are then handed to StoreService, while a crystal pack is paid in gems by a ProfileClaim in Buy.
 * The crystal cell keeps its computed amount and price between SetData and Buy.
 */
#include "game/shop/shop/ShopCells.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ShopData.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/RuneRows.h"
#include "game/foundation/Log.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Money.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/daily/RollupScene.h"
#include "game/shop/hooks/ShopHooks.h"
#include "game/shop/store/StorePriceText.h"
#include "game/shop/store/StoreService.h"

namespace PW = Gameplay::PopupWidgets;
using LocalData::BaseItemDataRef;

namespace ShopCells {

// The component must already be on the cell, because the button keeps a handle to it. The returned
// pointers belong to the objects made here; the caller stores them in the cell's parts, which
// SetData writes to.
CellParts BuildCell(engine::Engine& e, engine::GameObject& cell, ShopItemUI& ui) {
  CellParts parts;
  engine::GameObject& body = PW::Panel(e, "Body", cell, {0, 0}, kCellSize, ShopWidgets::kCell);
  const float top = kCellSize.y / 2;
  engine::GameObject& header = PW::Panel(e, "Header", body, {0, top - 30}, {kCellSize.x, 60}, {0.32f, 0.2f, 0.45f, 1});
  parts.name = &PW::Label(e, std::string("Name"), header, {0, 0}, {kCellSize.x - 12, 54}, 24);
  parts.picture = &ShopWidgets::Picture(e, "Picture", body, {0, 90}, {140, 140}, "ShopIcons/gem");
  parts.quantity = &PW::Label(e, std::string("Quantity"), body, {0, -10}, {kCellSize.x - 12, 44}, 34);
  parts.quantity->SetColor(ShopWidgets::kGold);
  parts.details = &PW::Label(e, std::string("Details"), body, {0, -88}, {kCellSize.x - 20, 100}, 18);
  engine::Handle<ShopItemUI> self(&ui);
  parts.buy = &ShopWidgets::Button(e, "ButtonBuy", body, {0, 40 - top}, {180, 60}, std::string(), ShopWidgets::kGreen,
                                   [self] {
                                     // OnClickBuy is declared by ShopBuyCell, not by ShopItemUI,
                                     // hence the cast. It gives null both for a destroyed cell and
                                     // for another cell type, and the tap then does nothing.
                                     if (auto* buyer = dynamic_cast<ShopBuyCell*>(self.Get())) buyer->OnClickBuy();
                                   },
                                   &parts.price);
  return parts;
}

namespace {

// Cell has to derive from ShopItemUI and have a parts member. The component is added before
// BuildCell, which needs it for the button's handle.
template <class Cell>
ShopItemUI* Make(engine::Engine& e, engine::GameObject& parent, const char* name) {
  engine::GameObject& object = PW::Part(e, name, parent, {0, 0}, kCellSize);
  auto& cell = object.AddComponent<Cell>();
  cell.parts = BuildCell(e, object, cell);
  return &cell;
}

// Being in the unnamed namespace inside ShopCells, it is reached as ShopCells::Set further down,
// but from this source file only.
void Set(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

ShopItemUI* MakeGemCell(engine::Engine& e, engine::GameObject& parent) { return Make<GemItemUI>(e, parent, "GemCell"); }
ShopItemUI* MakeCrystalCell(engine::Engine& e, engine::GameObject& parent) {
  return Make<CrystalItemUI>(e, parent, "CrystalCell");
}
ShopItemUI* MakeSaleBundleCell(engine::Engine& e, engine::GameObject& parent) {
  return Make<SaleBundleItemUI>(e, parent, "SaleBundleCell");
}

void Apply(const Data::BaseItem& item) { RewardUtils::AddData(&item, false, true); }

std::string Times(int count) {
  std::string text = "x";
  text += std::to_string(count);
  return text;
}

// Two decimals hide the float's inexact value, so 0.99f reads "$0.99". snprintf cuts a longer text
// at 31 characters instead of running over the buffer.
std::string PriceText(float price) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(price));
  return text;
}

namespace {

// The two balances, set only when they change.
class CurrencyLabels final : public engine::ComponentT<CurrencyLabels> {
 public:
  engine::Handle<engine::Text> gems, crystals;
  void Update() override {
    // Balances are fractional and shown rounded down: 12.7 gems read 12, so the bar does not
    // promise a gem that is not yet whole.
    const Data::Money& money = BaseUser::Instance().MoneyData();
    ShopWidgets::TextBuffer text;
    ShopWidgets::SetText(gems.Get(), (text << static_cast<std::int64_t>(std::floor(money.Gem()))).view());
    // One buffer serves both labels; without the clear, the crystals would be appended to the
    // digits of the gems.
    text.Clear();
    ShopWidgets::SetText(crystals.Get(), (text << static_cast<std::int64_t>(std::floor(money.Crystal()))).view());
  }
};

}  // namespace

void CurrencyBar(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at) {
  engine::GameObject& bar = PW::Part(e, "Currency", parent, at, {480, 70});
  auto& labels = bar.AddComponent<CurrencyLabels>();
  // The two backs are 220 wide with centres at -110 and 130, so they cover -220 to 0 and 20 to 240
  // and leave a gap of 20 between gems and crystals.
  PW::Panel(e, "GemBack", bar, {-110, 0}, {220, 56}, {0, 0, 0, 0.4f});
  ShopWidgets::Picture(e, "GemIcon", bar, {-190, 0}, {48, 48}, "ShopIcons/gem");
  labels.gems = &PW::Label(e, std::string("Gems"), bar, {-95, 0}, {150, 50}, 28);
  PW::Panel(e, "CrystalBack", bar, {130, 0}, {220, 56}, {0, 0, 0, 0.4f});
  ShopWidgets::Picture(e, "CrystalIcon", bar, {50, 0}, {48, 48}, "ShopIcons/crystal");
  labels.crystals = &PW::Label(e, std::string("Crystals"), bar, {145, 0}, {150, 50}, 28);
}

void Badge(engine::Engine& e, engine::GameObject& parent, BadgeType type) {
  engine::GameObject& holder = PW::Part(e, "Badge", parent, {100, 22}, {24, 24});
  engine::Image& dot = ShopWidgets::Picture(e, "Dot", holder, {0, 0}, {24, 24}, "WorldMap/dot");
  dot.SetColor({0.9f, 0.12f, 0.1f, 1});
  // The component sits on the holder and not on the dot, so hiding the dot does not switch off the
  // object that carries the badge. The dot starts hidden until a count arrives.
  auto& badge = holder.AddComponent<BadgeUI>();
  badge.Type = type;
  badge.Go = &dot.gameObject();
  dot.gameObject().SetActive(false);
}

}  // namespace ShopCells

// ---- gem packs and sale bundles ----

namespace {

// A row sold through the store; the refresh of the shop follows the grant.
void BuyFromStore(const BaseItemDataRef& row) {
  const auto* sold = dynamic_cast<const LocalData::ShopItemData*>(row.get());
  if (!sold) return;
  // The callback captures nothing from the cell, so it does no harm if the shop was closed before
  // the store answers. A refused or cancelled purchase stays silent.
  StoreService::Instance().Buy(*sold, [](bool granted) {
    if (granted && SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::PURCHASE);
  });
}

}  // namespace

void GemItemUI::SetData(const BaseItemDataRef& row) {
  ShopItemUI::SetData(row);
  const auto* pack = dynamic_cast<const LocalData::ShopItemData*>(row.get());
  if (!pack) return;
  // The amount shown includes the VIP bonus, while the percentage below compares the row's own two
  // quantities.
  const int gems = RollupItemUI::GetValueBonusFromVip(pack->Quantity(), VipBuffType::BonusGemBuyShop);
  ShopCells::Set(parts.name, LocalizeUtils::GetText("shop/gem_name"));
  ShopCells::Set(parts.quantity, std::to_string(gems));
  // Whole percent, cut down: 600 gems against a previous 500 give 100 * 100 / 500 = 20. A previous
  // quantity of 0 would divide by zero, so it counts as no bonus, and the details stay empty for a
  // bonus of 0 or less.
  const int bonus = pack->quantity_previous > 0 ? (pack->Quantity() - pack->quantity_previous) * 100 / pack->quantity_previous : 0;
  ShopCells::Set(parts.details, bonus > 0 ? LocalizeUtils::GetFormattedText("shop/bonus_name", {bonus}) : std::string());
  StorePriceText::Show(parts.price, *pack);
  // Ids outside 0 to 5 take the nearest picture: a pack with id 7 shows gem_5.
  if (parts.picture) parts.picture->SetSpritePath("Shop/gem_" + std::to_string(std::clamp(pack->Id(), 0, 5)));
}

void GemItemUI::OnClickBuy() { BuyFromStore(data); }

namespace {

// One line of a bundle's contents: heroes and rune keys by name, the rest as the reward lines.
std::string ContentLine(const LocalData::BaseItemData& item) {
  switch (item.GetItemType()) {
    // A hero's line carries no count, unlike the rune keys below.
    case ItemType::Hero: return LocalizeUtils::GetText("hero/hero_name" + std::to_string(item.Id()));
    case ItemType::RuneKeyOpen:
      return LocalizeUtils::GetText("shop/rune_key_name") + " " + ShopCells::Times(item.Quantity());
    default: return LocalizeUtils::GetItemName(item.Id(), item.Quantity(), item.Type());
  }
}

}  // namespace

void SaleBundleItemUI::SetData(const BaseItemDataRef& row) {
  ShopItemUI::SetData(row);
  const auto* bundle = dynamic_cast<const LocalData::SaleBundleItemData*>(row.get());
  if (!bundle) return;
  ShopCells::Set(parts.name, LocalizeUtils::GetText("shop/salebundle_name"));
  // A bundle has no single amount, so the quantity label is emptied and the details label carries
  // the list.
  ShopCells::Set(parts.quantity, std::string());
  std::string contents;
  for (const auto& item : bundle->itemList) {
    if (!item) continue;
    // The break goes in front of every line but the first, so skipped empty entries leave neither
    // blank lines nor a trailing one.
    if (!contents.empty()) contents += "\n";
    contents += ContentLine(*item);
  }
  ShopCells::Set(parts.details, contents);
  // BuildCell makes this label with size 18; the contents of a bundle are set larger.
  if (parts.details) parts.details->SetFontSize(22);
  StorePriceText::Show(parts.price, *bundle);
  if (parts.picture) parts.picture->SetSpritePath("ShopIcons/daily_chest");
}

void SaleBundleItemUI::OnClickBuy() { BuyFromStore(data); }

// ---- crystal packs ----

void CrystalItemUI::SetData(const BaseItemDataRef& row) {
  ShopItemUI::SetData(row);
  const auto* pack = dynamic_cast<const LocalData::ShopItemData*>(row.get());
  if (!pack) return;
  // Buy grants and charges these two members, so the deal matches the labels until the next
  // SetData. The price loses its fraction here: 99.9 becomes 99.
  crystals = RollupItemUI::GetValueBonusFromVip(pack->Quantity(), VipBuffType::BonusCrystalBuyShop);
  priceGem = static_cast<int>(pack->price);
  ShopCells::Set(parts.name, LocalizeUtils::GetText("shop/crystal_name_" + std::to_string(pack->Id())));
  ShopCells::Set(parts.quantity, std::to_string(crystals));
  // Here the VIP bonus counts towards the percentage: a pack raised to 1200 crystals against a
  // previous 1000 shows 20.
  const int bonus = pack->quantity_previous > 0 ? (crystals - pack->quantity_previous) * 100 / pack->quantity_previous : 0;
  ShopCells::Set(parts.details, bonus > 0 ? LocalizeUtils::GetFormattedText("shop/bonus_name", {bonus}) : std::string());
  ShopCells::Set(parts.price, std::to_string(priceGem) + " " + LocalizeUtils::GetText("gem"));
  if (parts.picture) {
    engine::SpriteRef sprite = Data::BaseData::Instance().GetImage(ImageType::ShopCrystalItem, pack->Id());
    // A pack without its own picture in the tables gets the common large crystal.
    if (sprite)
      parts.picture->SetSprite(sprite);
    else
      parts.picture->SetSpritePath("SpentsIcons/crystal_large");
  }
}

void CrystalItemUI::OnClickBuy() {
  // priceGem is 0 until SetData has read a pack, so an unfilled cell sells nothing. A negative
  // price must not get through either, since Buy would turn it into a gain of gems.
  if (!data || priceGem <= 0) return;
  const LocalData::BaseItemData price(0, priceGem, static_cast<int>(ItemType::Gem));
  if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true)) return;
  // The popup can outlive the cell; a "yes" that comes after the cell is gone is ignored.
  engine::Handle<CrystalItemUI> self(this);
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy"), [self](bool yes) {
    if (yes && self) self->Buy();
  });
}

bool CrystalItemUI::Buy() {
  // Local copies keep the test, the grant, the charge and the message on the same figures, even if
  // the cell is filled again meanwhile.
  const int gems = priceGem;
  const int amount = crystals;
  bool bought = false;
  const bool stored = ProfileClaim::Run("crystal pack", [&](ProfileClaim&) {
    // Tested again at the answer: a second question of a double tap pays once.
    if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(Data::BaseItem(0, gems, static_cast<int>(ItemType::Gem))))
      return;
    ShopCells::Apply(Data::BaseItem(0, amount, static_cast<int>(ItemType::Crystal)));
    ShopCells::Apply(Data::BaseItem(0, -gems, static_cast<int>(ItemType::Gem)));
    bought = true;
  });
  // Two separate outcomes: bought is false when the gems were short inside the claim, stored is
  // false when the claim itself failed. The hook, the sound and the message wait for both.
  if (!stored || !bought) return false;
  Shop::ShopHooks::UseGem(static_cast<float>(gems));
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::PURCHASE);
  if (HudTextManager::Instance)
    HudTextManager::Instance->ShowGiftText(LocalizeUtils::GetItemName(0, amount, static_cast<int>(ItemType::Crystal)));
  return true;
}

