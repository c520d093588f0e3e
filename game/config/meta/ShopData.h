// Shop offers, sale bundles with their show conditions, VIP levels and
// bonuses, invest days and rewarded-video gifts.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/config/meta/BaseItemData.h"

// What the sale-bundle conditions ask of the player; the profile registers
// its answers at start-up (the checks read the player's own records).
class IPlayerProgress {
 public:
  virtual ~IPlayerProgress() = default;
  virtual bool CheckUnlockMap(int mapId) const = 0;
  virtual bool CheckUnlockHero(int heroId) const = 0;
  virtual int CurrentVipLevel() const = 0;
};

namespace Vip {
enum class VipBuffType {
  ReduceUpgradeHero,
  BonusTournamentEnergyNewDay,
  BonusCampaignGem,
  BonusDailyGiftGem,
  BonusDailyGiftCrystal,
  ReduceTimeReviveHero,
  RedurePriceBuyPowerItem,
  BonusGemBuyShop,
  BonusCrystalBuyShop,
  ReducePricebuyRuneShop,
  None,
};
}  // namespace Vip
using Vip::VipBuffType;

enum class SaleBundleConditionType { PassMap, HeroOwner, RequireVip, None };

enum class RewardVideoType { CampaignBonus, TournamentEnergy, WorldMapReward0, WorldMapReward1, WorldMapReward2, None };

namespace LocalData {

// One shop offer.
class ShopItemData : public BaseItemData {
 public:
  ShopItemData() = default;
  explicit ShopItemData(const TableRow& row) { ShopItemData::ParseData(row); }

  const std::string CHAMPION_VALUE = "1";
  const std::string CHAMPION_KEY = "champion";

  float price = 0;
  float price_previous = 0;
  std::string productID;  // store product id; empty for offers without one
  int quantity_previous = 0;
  float vipPoint = 0;
  int unlockPrice = 0;
  bool isChampion = false;

  int ItemBuyType() const { return itemBuyType; }
  bool IsConsumable() const { return consumable > 0; }

  // The base columns, "price", "price_previous", "product_id" (trimmed),
  // "consumable", "quantity_previous", "spent_type", "vip_point" and
  // "unlock_price" (each only when not empty) and "champion" (exactly "1").
  void ParseData(const TableRow& row) override;
  virtual std::shared_ptr<RewardItemData> GetGift() const;

  int itemBuyType = 0;  // the ItemType of the currency the price is paid in
  int consumable = 0;
};
using ShopItemDataRef = std::shared_ptr<ShopItemData>;

// A gem pack.
class ShopGemItemData : public ShopItemData {
 public:
  ShopGemItemData() = default;
  explicit ShopGemItemData(const TableRow& row) : ShopItemData(row) {}
  // No column fills the bonus: it stays null.
  const std::shared_ptr<RewardItemData>& ItemBonus() const { return item_bonus; }
  std::shared_ptr<RewardItemData> item_bonus;
};

// A hero unlock offer.
class ShopUnlockHeroItemData : public ShopItemData {
 public:
  ShopUnlockHeroItemData() = default;
  explicit ShopUnlockHeroItemData(const TableRow& row) { ShopUnlockHeroItemData::ParseData(row); }
  float purchase_price = 0;
  float PurchasePrice() const { return purchase_price; }
  // The ShopItemData columns and "purchase_price".
  void ParseData(const TableRow& row) override;
};

// One condition for showing a bundle; Quantity is its argument.
class SaleBundleConditionData : public BaseItemData {
 public:
  SaleBundleConditionType conditionType = SaleBundleConditionType::PassMap;
  // The base columns and "condition_type".
  void ParseData(const TableRow& row) override;
  bool IsPassCondition() const;

  static void SetPlayerProgress(const IPlayerProgress* progress) { progress_ = progress; }

 private:
  static inline const IPlayerProgress* progress_ = nullptr;
};
using SaleBundleConditionDataRef = std::shared_ptr<SaleBundleConditionData>;

// A sale bundle: its contents and its show conditions.
class SaleBundleItemData : public ShopItemData {
 public:
  SaleBundleItemData() = default;
  explicit SaleBundleItemData(const TableRow& row) : ShopItemData(row) {}

  std::vector<ShopItemDataRef> itemList;
  std::vector<SaleBundleConditionDataRef> saleConditions;

  int NumberItem() const { return static_cast<int>(itemList.size()); }
  void SetSaleBundleId(int id) { SetId(id); }
  // Appends the item when it is a ShopItemData.
  void AddData(const BaseItemDataRef& item) override;
  void AddCondition(SaleBundleConditionDataRef condition) { saleConditions.push_back(std::move(condition)); }
  void ClearData() { itemList.clear(); }
  // price and price_previous become the sums over the contents.
  void UpdatePrice();
  ShopItemDataRef GetItem(int index) const;
  // The contents of item type Hero.
  std::vector<ShopItemDataRef> GetHeros() const;
  // Positions of the contents of that type; empty when there is none.
  std::vector<int> FindIndexByType(::ItemType type) const;
};
using SaleBundleItemDataRef = std::shared_ptr<SaleBundleItemData>;

// One VIP bonus.
class VipBuffItemData : public BaseItemData {
 public:
  int isRatio = 0;
  int isReduce = 0;
  int buffType = static_cast<int>(VipBuffType::None);
  float value = 0;

  bool IsRatio() const { return isRatio > 0; }
  bool IsReduce() const { return isReduce > 0; }
  VipBuffType BuffType() const { return static_cast<VipBuffType>(buffType); }
  float ValuePercent() const { return value; }
  float Value() const { return IsRatio() ? value / 100.0f : value; }
  // The base columns, "is_ratio", "buff_type", "value", "is_redure".
  void ParseData(const TableRow& row) override;
};

// One VIP level, at the position of its id.
class VipItemData : public BaseItemData {
 public:
  std::shared_ptr<ShopItemData> priceItem;
  std::vector<int> buffsId;

  // The VIP points that reach the level; a level without a price row can
  // never be reached, so it asks for more points than anyone can hold.
  float VipPoint() const { return priceItem ? priceItem->price : std::numeric_limits<float>::max(); }
  bool HasPrice() const { return priceItem != nullptr; }
  const std::vector<int>& BuffsId() const { return buffsId; }
  void SetPriceItem(std::shared_ptr<ShopItemData> row) { priceItem = std::move(row); }
  // The VipBuffItem rows at each non-negative id of buffsId, in list order.
  std::vector<std::shared_ptr<VipBuffItemData>> GetBuffsItem() const;

  // The base columns; buffsId becomes the row's "item_buff_id".
  void ParseData(const TableRow& row) override;
  // Appends the row's "item_buff_id".
  void AddData(const TableRow& row) override;
};

// The gifts of one invest day.
class InvestItemData : public BaseItemData {
 public:
  std::vector<std::shared_ptr<RewardItemData>> gifts;
  const std::vector<std::shared_ptr<RewardItemData>>& Gifts() const { return gifts; }
  const std::vector<std::shared_ptr<RewardItemData>>& GetGifts() const { return gifts; }
  // The base columns; the gift list becomes the one gift of id, quantity, type.
  void ParseData(const TableRow& row) override;
  // The row's id, quantity and type replace the record's; then their gift is appended.
  void AddData(const TableRow& row) override;
};

// One rewarded-video gift.
class RewardVideoData : public RewardItemData {
 public:
  RewardVideoData() = default;
  explicit RewardVideoData(const TableRow& row) { RewardVideoData::ParseData(row); }

  RewardVideoType rewardId = RewardVideoType::CampaignBonus;
  std::vector<std::shared_ptr<RewardItemData>> gifts;
  int requireNumber = 0;

  const std::vector<std::shared_ptr<RewardItemData>>& Gifts() const { return gifts; }
  const std::vector<std::shared_ptr<RewardItemData>>& GetGifts() const { return gifts; }
  int RequireNumber() const { return requireNumber; }

  // The base columns; rewardId = Id; the gifts become the "gift" cell's one
  // gift; "require_number".
  void ParseData(const TableRow& row) override;
  // Appends the row's "gift"; "require_number" overwrites when present.
  void AddData(const TableRow& row) override;
};

}  // namespace LocalData
