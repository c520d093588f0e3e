// The rune rows: one row per rune kind (table RuneItem, position = kind) with
// its per-star values and set bonus, the price row per star (compose, unequip,
// sell) and the enhance row per level, both shared by every kind, and the
// rune-chest rows (table RuneSummon: 0 single opening, 1 multiple opening).
//
// A worn rune's value is list[star] x (1 + upgradeChance)^level. A kind row
// adds it to the hero's rune layer (flat, or as a fraction of the Base layer)
// and adds its set bonus to the rune-set layer.
#pragma once

#include <memory>
#include <vector>

#include "game/config/ConfigHooks.h"
#include "game/config/units/HeroStatsCache.h"
#include "game/config/units/RuneType.h"
#include "game/config/meta/ShopData.h"

class BaseHeroData;

enum class RuneValueType {
  ATTACK_DAMAGE,
  DEFENSE,
  RESISTANCE,
  HP,
  ATTACK_SPEED,
  CRIT_RATE,
  CRIT_DAMAGE,
  LIFE_STEAL,
  HP_REGEN,
  RESPAWN_TIME,
  SKILL_COOLDOWN,
  NONE,
};

// One bonus value for display: isRatio values are fractions shown as percentages.
struct RuneValueItem {
  RuneValueItem(float value, bool isRatio, RuneValueType type) : value(value), isRatio(isRatio), type(type) {}
  float value;
  bool isRatio;
  RuneValueType type;
};

namespace LocalData {

// The prices of one star.
class RunePrice : public BaseItemData {
 public:
  RunePrice() = default;
  explicit RunePrice(const TableRow& row) { RunePrice::ParseData(row); }

  std::shared_ptr<RewardItemData> compose, unequip, sell;  // null when the cell is absent or empty

  int ComposePrice() const { return compose ? compose->Quantity() : 0; }
  int UnequipPrice() const { return unequip ? unequip->Quantity() : 0; }
  int SellPrice() const { return sell ? sell->Quantity() : 0; }
  int SellRequireItem() const { return sell ? sell->Type() : 0; }

  // The base columns, then "compose", "unequip", "sell" (id@quantity@type).
  void ParseData(const TableRow& row) override;
};

// One enhance step: position n raises a rune from level n - 1 to n.
class RuneEnhanceItemData : public BaseItemData {
 public:
  RuneEnhanceItemData() = default;
  explicit RuneEnhanceItemData(const TableRow& row) { RuneEnhanceItemData::ParseData(row); }

  int level = 0;
  float chance = 0;                // success chance in percent
  std::vector<int> gemsPrice;      // per star
  std::vector<int> crystalsPrice;  // per star

  int GetEnhanceGemPrice(int star) const;
  int GetEnhanceCrystalPrice(int star) const;
  // The base columns, "level", "chance", "gem_price" and "crystal_price" (joined by "@").
  void ParseData(const TableRow& row) override;
};

// Every kind row holds the same two lists.
using RunePriceList = std::vector<std::shared_ptr<RunePrice>>;
using RuneEnhanceList = std::vector<std::shared_ptr<RuneEnhanceItemData>>;

class RuneItemData : public BaseItemData {
 public:
  float upgradeChance = 0;  // growth per level, a fraction
  float numberBonus = 0;    // runes of the kind worn for one set bonus
  int is_ratio = 0;
  int is_apply_base = 0;

  bool IsRatio() const { return is_ratio > 0; }
  bool IsApplyBase() const { return is_apply_base > 0; }
  float NumberBonus() const { return numberBonus; }
  ::RuneType RuneType() const { return static_cast<::RuneType>(Id()); }

  // The base columns, the name, "is_ratio", "is_apply_base",
  // "upgrade_chance" (/ 100), "number_bonus", then the kind's own columns.
  void ParseData(const TableRow& row) override;

  float GetValueFromLevel(float valueStar, int level) const;
  virtual std::vector<RuneValueItem> GetBonus(int star, int level) const = 0;
  virtual std::vector<RuneValueItem> GetBonusSet() const = 0;
  // Adds one worn rune to the hero's rune layer; baseStats is the Base layer.
  virtual void Equip(const BaseHeroData& hero, const BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats,
                     const WornRune& rune) const = 0;
  // Adds one set bonus to a fresh layer.
  virtual void AddSetBonus(const BaseHeroData& hero, const BaseHeroCacheData& baseStats,
                           BaseHeroCacheData& runeStats) const = 0;

  std::shared_ptr<RunePrice> GetRuneCompose(int star) const;
  std::shared_ptr<RuneEnhanceItemData> GetRuneEnhance(int level) const;
  // The compose price as an amount to spend (negative quantity); null without a
  // price row or compose cell (the top star cannot be composed).
  std::shared_ptr<RewardItemData> GetComposeSpentItem(int star) const;
  // The unequip price as an amount to spend; null without a price row or unequip item.
  std::shared_ptr<RewardItemData> GetUnEquipRequireItem(int star) const;
  // Id 0, the sell quantity + level, the sell item's type; null without a price row.
  std::shared_ptr<RewardItemData> GetSellReward(int star, int level) const;
  // Gems (type Gem) then crystals (type Crystal) of enhance step `level` for
  // the star, positive; null without that step.
  std::vector<std::shared_ptr<RewardItemData>> GetEnhanceSpentItem(int star, int level) const;
  float GetChanceRate(int level) const;
  void SetRuneCompose(std::shared_ptr<const RunePriceList> list) { price = std::move(list); }
  void SetRuneEnhance(std::shared_ptr<const RuneEnhanceList> list) { enhance = std::move(list); }

  // The set bonuses a list of worn runes earns: for each kind in order of
  // first appearance, its row once per full group of NumberBonus runes.
  static std::vector<std::shared_ptr<const RuneItemData>> GetRunesBonus(const std::vector<WornRune>& runes);

 protected:
  // Reads list[star] for star 0 .. LimitMaxStarRune from prefix + star
  // columns; a missing column is skipped.
  static std::vector<float> ReadStarValues(const TableRow& row, std::string_view prefix);
  // The kind's own columns.
  virtual void ParseKind(const TableRow& row) = 0;
  // list[star] at the level; 0 for a star the list lacks.
  float ValueOf(const std::vector<float>& list, int star, int level) const;
  // The general rule for a stat X of a worn rune's value v.
  void AddByRule(HeroStat stat, float v, const BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats) const;

 private:
  std::shared_ptr<const RunePriceList> price;
  std::shared_ptr<const RuneEnhanceList> enhance;
};
using RuneItemDataRef = std::shared_ptr<RuneItemData>;

// The kinds share one shape: a value list per raised stat and a set bonus.
template <::RuneType Kind>
class RuneKindItemData : public RuneItemData {
 public:
  std::vector<float> values;   // per star (health regeneration for Immortality)
  std::vector<float> values2;  // Immortality: respawn time per star
  float bonusChance = 0;       // the set bonus (Immortality: health regeneration)
  float bonusChance2 = 0;      // Immortality: respawn-time set bonus, not divided

  std::vector<RuneValueItem> GetBonus(int star, int level) const override;
  std::vector<RuneValueItem> GetBonusSet() const override;
  void Equip(const BaseHeroData& hero, const BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats,
             const WornRune& rune) const override;
  void AddSetBonus(const BaseHeroData& hero, const BaseHeroCacheData& baseStats,
                   BaseHeroCacheData& runeStats) const override;

 protected:
  void ParseKind(const TableRow& row) override;
};

using RunePowerItemData = RuneKindItemData<::RuneType::Power>;
using RuneGuardItemData = RuneKindItemData<::RuneType::Guard>;
using RuneEndureItemData = RuneKindItemData<::RuneType::Endure>;
using RuneVitalityItemData = RuneKindItemData<::RuneType::Vitality>;
using RuneViolentItemData = RuneKindItemData<::RuneType::Violent>;
using RuneFatalItemData = RuneKindItemData<::RuneType::Fatal>;
using RuneRageItemData = RuneKindItemData<::RuneType::Rage>;
using RuneLifeItemData = RuneKindItemData<::RuneType::Life>;
using RuneImmotalityItemData = RuneKindItemData<::RuneType::Immortality>;
using RuneCooldownItemData = RuneKindItemData<::RuneType::Cooldown>;

// A rune-chest row (a shop row; Quantity = runes per opening).
class RuneSummomItemData : public ShopItemData {
 public:
  RuneSummomItemData() = default;
  explicit RuneSummomItemData(const TableRow& row) { RuneSummomItemData::ParseData(row); }

  std::vector<float> rates;  // percent per star; the last entry is the top star
  std::shared_ptr<RewardItemData> expand, expand_number, item_change;
  int expand_increment = 0;
  std::shared_ptr<RewardItemData> item_unlock_set_3, item_unlock_set_4, item_unlock_set_5;

  const std::vector<float>& Rates() const { return rates; }
  std::shared_ptr<RewardItemData> ExpandSpent();
  std::shared_ptr<RewardItemData> ExpandReward();
  // The price of one opening, positive.
  std::shared_ptr<RewardItemData> SummonSpent() const;
  // Copies a caller may change; an empty item for an empty cell.
  std::shared_ptr<RewardItemData> ItemChange() const { return Copy(item_change); }
  std::shared_ptr<RewardItemData> ItemUnlockSet3() const { return Copy(item_unlock_set_3); }
  std::shared_ptr<RewardItemData> ItemUnlockSet4() const { return Copy(item_unlock_set_4); }
  std::shared_ptr<RewardItemData> ItemUnlockSet5() const { return Copy(item_unlock_set_5); }
  // The next bag expansion's price (negative) for a bag of limitCurrent; null
  // when the expansion item or its size is missing or not positive.
  std::shared_ptr<RewardItemData> GetExpandSpentItem(int limitCurrent);

  // The shop columns, then "rate", "expand", "expand_number", "item_chance",
  // "expand_increment", "item_unlock_set_3" to "item_unlock_set_5".
  void ParseData(const TableRow& row) override;

 private:
  static std::shared_ptr<RewardItemData> Copy(const std::shared_ptr<RewardItemData>& item);
};

// The row object of a kind (0 to 9) parsed from the row; null for another number.
RuneItemDataRef InitRuneData(int runeType, const TableRow& row);

}  // namespace LocalData
