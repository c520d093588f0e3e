/*
 * Reads shop offers, bundles, VIP levels, invest days and video gifts from table rows. Each
 * ParseData runs its base class first, because gifts and reward ids are derived from the id,
 * quantity and type read there. Records spread over several rows start with ParseData and grow
 * through AddData. A bundle instead collects finished offers, and its prices follow its contents
 * only when UpdatePrice is called.
 */
#include "game/config/meta/ShopData.h"

#include "game/config/tables/BaseData.h"
#include "game/config/tables/CSVReader.h"
#include "game/foundation/Log.h"

namespace LocalData {

void ShopItemData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadFloat("price", price);
  row.ReadFloat("price_previous", price_previous);
  if (const std::string* id = row.Find("product_id")) productID = std::string(TrimSpace(*id));
  row.ReadInt("consumable", consumable);
  row.ReadInt("quantity_previous", quantity_previous);
  row.ReadInt("spent_type", itemBuyType);
  // The emptiness test guards the dereference of the optional, and a blank cell keeps the current
  // value.
  if (!row.Get("vip_point").empty()) vipPoint = *row.Float("vip_point");
  if (!row.Get("unlock_price").empty()) unlockPrice = *row.Int("unlock_price");
  // The cell is not trimmed, so " 1" counts as false. A missing column keeps the current flag.
  if (const std::string* champion = row.Find(CHAMPION_KEY)) isChampion = *champion == CHAMPION_VALUE;
}

std::shared_ptr<RewardItemData> ShopItemData::GetGift() const {
  return std::make_shared<RewardItemData>(Id(), Quantity(), Type());
}

void ShopUnlockHeroItemData::ParseData(const TableRow& row) {
  ShopItemData::ParseData(row);
  row.ReadFloat("purchase_price", purchase_price);
}

void SaleBundleConditionData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  // The number is cast without a range check; one outside the enum reaches the default branch of
  // IsPassCondition and never passes.
  if (auto value = row.Int("condition_type")) conditionType = static_cast<SaleBundleConditionType>(*value);
}

// Quantity is a map id, a hero id or a minimum VIP level, depending on the type: RequireVip with
// quantity 3 passes at level 3 and fails at 2. The progress object is shared by all conditions and
// not owned, so it must outlive their use.
bool SaleBundleConditionData::IsPassCondition() const {
  if (!progress_) {
    Log::Error("[SaleBundle] No player progress to test a condition against");
    return false;
  }
  switch (conditionType) {
    case SaleBundleConditionType::PassMap:
      return progress_->CheckUnlockMap(Quantity());
    case SaleBundleConditionType::HeroOwner:
      return progress_->CheckUnlockHero(Quantity());
    case SaleBundleConditionType::RequireVip:
      return progress_->CurrentVipLevel() >= Quantity();
    default:
      return false;
  }
}

// A failed cast is dropped, so no null enters the list here; the loops below dereference entries
// without checking.
void SaleBundleItemData::AddData(const BaseItemDataRef& item) {
  if (auto content = std::dynamic_pointer_cast<ShopItemData>(item)) itemList.push_back(std::move(content));
}

// Call again after the contents change. Items priced 1.5 and 2.5 give 4; an empty bundle gives 0,
// replacing any price read from its own row.
void SaleBundleItemData::UpdatePrice() {
  price = 0;
  price_previous = 0;
  for (const auto& item : itemList) {
    price += item->price;
    price_previous += item->price_previous;
  }
}

ShopItemDataRef SaleBundleItemData::GetItem(int index) const {
  if (index < 0 || index >= NumberItem()) return nullptr;
  return itemList[static_cast<size_t>(index)];
}

std::vector<ShopItemDataRef> SaleBundleItemData::GetHeros() const {
  std::vector<ShopItemDataRef> heroes;
  for (const auto& item : itemList) {
    if (item->GetItemType() == ItemType::Hero) heroes.push_back(item);
  }
  return heroes;
}

// The positions suit GetItem, but only until itemList changes.
std::vector<int> SaleBundleItemData::FindIndexByType(::ItemType type) const {
  std::vector<int> positions;
  for (size_t i = 0; i < itemList.size(); ++i) {
    if (itemList[i]->GetItemType() == type) positions.push_back(static_cast<int>(i));
  }
  return positions;
}

void VipBuffItemData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadInt("is_ratio", isRatio);
  row.ReadInt("buff_type", buffType);
  row.ReadFloat("value", value);
  row.ReadInt("is_redure", isReduce);
}

// Negative ids and ids without a row are skipped, so the result can be shorter than buffsId and
// its indexes need not match.
std::vector<std::shared_ptr<VipBuffItemData>> VipItemData::GetBuffsItem() const {
  std::vector<std::shared_ptr<VipBuffItemData>> buffs;
  for (int id : buffsId) {
    if (id < 0) continue;
    if (auto buff = Data::BaseData::Instance().GetLocalData<VipBuffItemData>(LocalDataType::VipBuffItem, id)) {
      buffs.push_back(std::move(buff));
    }
  }
  return buffs;
}

void VipItemData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  buffsId.clear();
  // Clearing first makes a parse start afresh: ParseData with buff 4, then AddData with buff 7,
  // gives {4, 7}.
  AddData(row);
}

void VipItemData::AddData(const TableRow& row) {
  if (auto id = row.Int("item_buff_id")) buffsId.push_back(*id);
}

void InvestItemData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  gifts = {std::make_shared<RewardItemData>(Id(), Quantity(), Type())};
}

void InvestItemData::AddData(const TableRow& row) {
  // Calls the base parse, not this class's own, which would replace the gifts gathered so far.
  BaseItemData::ParseData(row);
  gifts.push_back(std::make_shared<RewardItemData>(Id(), Quantity(), Type()));
}

void RewardVideoData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  // Must follow the base parse, which sets Id; id 1 becomes TournamentEnergy.
  rewardId = static_cast<RewardVideoType>(Id());
  gifts.clear();
  AddData(row);
}

void RewardVideoData::AddData(const TableRow& row) {
  if (const std::string* gift = row.Find("gift")) gifts.push_back(ParseFromStringValue(*gift));
  // Gifts accumulate over rows, but this number is overwritten, so the last row that has the
  // column wins.
  row.ReadInt("require_number", requireNumber);
}

}  // namespace LocalData
