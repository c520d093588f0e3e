/*
 * Turns table rows into rune kinds, star prices, enhance steps and chest entries, and works out
 * what worn runes add to a hero's stats. A shape chosen at compile time for each kind drives its
 * parsing, display values, equipping and set bonus, so the kinds share one template body.
 * InitRuneData picks the class for a kind number and lets it parse its row; the price and enhance
 * lists arrive separately through setters, and until then the price lookups find nothing. Worn
 * runes then take two paths: Equip adds a single rune's value, while GetRunesBonus counts the
 * runes and returns the rows whose AddSetBonus is due.
 */
#include "game/config/units/RuneRows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/config/tables/BaseData.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/tables/CSVReader.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace LocalData {

namespace {

// An absent column and a blank cell both give null, so later code can tell "no such item" from an
// item with a quantity.
std::shared_ptr<RewardItemData> ReadItem(const TableRow& row, std::string_view column) {
  const std::string* cell = row.Find(column);
  if (!cell || TrimSpace(*cell).empty()) return nullptr;
  return BaseItemData::ParseFromStringValue(*cell);
}

// The position in the result is the star: a cell "100@200" prices star 0 at 100 and star 1 at 200.
// Without the column the list is empty.
std::vector<int> ReadInts(const TableRow& row, std::string_view column) {
  std::vector<int> values;
  if (const std::string* cell = row.Find(column)) {
    for (std::string_view piece : SplitDropEmpty(*cell, '@')) values.push_back(row.ParseIntPiece(column, piece));
  }
  return values;
}

// Bounds-checked lookup shared by the price and enhance lists. The list pointer itself is null
// until its setter has run, which reads the same as an index out of range.
template <class T>
std::shared_ptr<T> At(const std::shared_ptr<const std::vector<std::shared_ptr<T>>>& list, int index) {
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(index)];
}

// A star outside the list costs 0 and is not reported as an error.
int IntAt(const std::vector<int>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : 0;
}

// How a kind equips and what its set bonus adds.
enum class EquipRule { General, AlwaysAdd, SummedBase };

// Everything that differs between kinds apart from the second value of Immortality. The stats
// array has a fixed size so that a shape can be a compile-time constant; slots from statCount on
// are only filler and must not be read, so loops stop at statCount.
struct KindShape {
  std::string_view prefix;  // value columns: prefix + star
  bool percent;             // value columns are percents (/ 100)
  RuneValueType valueType;
  std::array<HeroStat, 4> stats;
  int statCount;
  EquipRule rule;
  bool setOnBase;  // set bonus = base x bonus; else the bonus itself
};

// Evaluated at compile time for each instantiated kind. Cooldown has no case of its own and takes
// the default branch, so a new kind without a case would silently behave as Cooldown.
constexpr KindShape Shape(::RuneType kind) {
  using H = HeroStat;
  switch (kind) {
    case ::RuneType::Power:
      // One rune value raises four stats, each by its own base when the row is a ratio on the
      // base: 0.1 on a base minimum of 50 and maximum of 70 adds 5 and 7.
      return {"damage_",
              false,
              RuneValueType::ATTACK_DAMAGE,
              {H::MinDamage, H::MaxDamage, H::MinRangedDamage, H::MaxRangedDamage},
              4,
              EquipRule::General,
              true};
    case ::RuneType::Guard:
      return {"armor_", false, RuneValueType::DEFENSE, {H::Armor}, 1, EquipRule::General, true};
    case ::RuneType::Endure:
      return {"resistance_", false, RuneValueType::RESISTANCE, {H::Resistance}, 1, EquipRule::General, true};
    case ::RuneType::Vitality:
      return {"health_", false, RuneValueType::HP, {H::Health}, 1, EquipRule::General, true};
    case ::RuneType::Violent:
      return {"attack_speed_", true, RuneValueType::ATTACK_SPEED, {H::AttackSpeed}, 1, EquipRule::AlwaysAdd, false};
    case ::RuneType::Fatal:
      return {"crit_chance_", true, RuneValueType::CRIT_RATE, {H::CritChance}, 1, EquipRule::SummedBase, false};
    case ::RuneType::Rage:
      return {"crit_damage_", true, RuneValueType::CRIT_DAMAGE, {H::CritDamage}, 1, EquipRule::General, true};
    case ::RuneType::Life:
      return {"life_steal_", true, RuneValueType::LIFE_STEAL, {H::LifeSteal}, 1, EquipRule::SummedBase, false};
    case ::RuneType::Immortality:
      return {"hp_regent_", false, RuneValueType::HP_REGEN, {H::HpRegen}, 1, EquipRule::General, true};
    default:
      return {"cooldown_",          true, RuneValueType::SKILL_COOLDOWN, {H::CooldownReductionPercent}, 1,
              EquipRule::AlwaysAdd, false};
  }
}

}  // namespace

// ---- price and enhance rows ----

void RunePrice::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  compose = ReadItem(row, "compose");
  unequip = ReadItem(row, "unequip");
  sell = ReadItem(row, "sell");
}

void RuneEnhanceItemData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadInt("level", level);
  row.ReadFloat("chance", chance);
  gemsPrice = ReadInts(row, "gem_price");
  crystalsPrice = ReadInts(row, "crystal_price");
}

int RuneEnhanceItemData::GetEnhanceGemPrice(int star) const { return IntAt(gemsPrice, star); }
int RuneEnhanceItemData::GetEnhanceCrystalPrice(int star) const { return IntAt(crystalsPrice, star); }

// ---- kind rows ----

void RuneItemData::ParseData(const TableRow& row) {
  // The base columns come first because the name lookup on the next line uses Id().
  BaseItemData::ParseData(row);
  MyName = LocalizeUtils::GetRuneName(Id());
  row.ReadInt("is_ratio", is_ratio);
  row.ReadInt("is_apply_base", is_apply_base);
  // A cell of 10 becomes 0.1. Without the column the growth stays 0 and a rune is worth the same
  // at every level.
  if (auto v = row.Float("upgrade_chance")) upgradeChance = *v / 100.0f;
  row.ReadFloat("number_bonus", numberBonus);
  ParseKind(row);
}

// Growth compounds per level: a star value of 100 with growth 0.1 is 100 at level 0, 110 at level
// 1 and 121 at level 2.
float RuneItemData::GetValueFromLevel(float valueStar, int level) const {
  return valueStar * std::pow(1.0f + upgradeChance, static_cast<float>(level));
}

float RuneItemData::ValueOf(const std::vector<float>& list, int star, int level) const {
  if (star < 0 || star >= static_cast<int>(list.size())) return 0.0f;
  return GetValueFromLevel(list[static_cast<size_t>(star)], level);
}

// The star limit is inclusive, so a limit of 6 looks for seven columns. Values are appended, so a
// gap would move later stars down one position; list[star] matches its star only when the columns
// run on from 0 without a gap.
std::vector<float> RuneItemData::ReadStarValues(const TableRow& row, std::string_view prefix) {
  std::vector<float> values;
  for (int star = 0; star <= BuildLimits().LimitMaxStarRune; ++star) {
    if (auto v = row.Float(std::string(prefix) + std::to_string(star))) values.push_back(*v);
  }
  return values;
}

void RuneItemData::AddByRule(HeroStat stat, float v, const BaseHeroCacheData& baseStats,
                             BaseHeroCacheData& runeStats) const {
  const bool onBase = IsRatio() && IsApplyBase();
  runeStats.Add(stat, onBase ? v * baseStats.Get(stat) : v);
}

std::shared_ptr<RunePrice> RuneItemData::GetRuneCompose(int star) const { return At(price, star); }
std::shared_ptr<RuneEnhanceItemData> RuneItemData::GetRuneEnhance(int level) const { return At(enhance, level); }

// Builds a new item, so a caller may change the result without altering the price row shared by
// every kind. A compose quantity of 5 comes back as -5.
std::shared_ptr<RewardItemData> RuneItemData::GetComposeSpentItem(int star) const {
  auto row = GetRuneCompose(star);
  if (!row || !row->compose) return nullptr;  // callers read "no price" as "cannot compose"
  return std::make_shared<RewardItemData>(row->compose->Id(), -row->compose->Quantity(), row->compose->Type());
}

std::shared_ptr<RewardItemData> RuneItemData::GetUnEquipRequireItem(int star) const {
  auto row = GetRuneCompose(star);
  if (!row || !row->unequip) return nullptr;
  return std::make_shared<RewardItemData>(row->unequip->Id(), -row->unequip->Quantity(), row->unequip->Type());
}

// The rune's level is added to the price: a sell quantity of 10 at level 3 gives 13. With a price
// row but no sell item, the reward is the level alone, with type 0.
std::shared_ptr<RewardItemData> RuneItemData::GetSellReward(int star, int level) const {
  auto row = GetRuneCompose(star);
  if (!row) return nullptr;
  if (!row->sell) return std::make_shared<RewardItemData>(0, level, 0);
  return std::make_shared<RewardItemData>(0, row->sell->Quantity() + level, row->sell->Type());
}

// These amounts are positive, unlike the compose and unequip prices, so the two must not be fed to
// the same spending code without minding the sign. A star beyond a price list still yields both
// items, with quantity 0; the result is empty only when the step is missing.
std::vector<std::shared_ptr<RewardItemData>> RuneItemData::GetEnhanceSpentItem(int star, int level) const {
  auto step = GetRuneEnhance(level);
  if (!step) return {};
  return {std::make_shared<RewardItemData>(0, step->GetEnhanceGemPrice(star), ::ItemType::Gem),
          std::make_shared<RewardItemData>(0, step->GetEnhanceCrystalPrice(star), ::ItemType::Crystal)};
}

// The chance is in percent as read, not a fraction. A level without a step, such as one past the
// end of the list, has chance 0.
float RuneItemData::GetChanceRate(int level) const {
  auto step = GetRuneEnhance(level);
  return step ? step->chance : 0.0f;
}

// Counts are kept in a vector and not a map, because the order of first appearance decides the
// order of the result.
std::vector<std::shared_ptr<const RuneItemData>> RuneItemData::GetRunesBonus(const std::vector<WornRune>& runes) {
  std::vector<std::pair<int, int>> counts;  // kind, count, in order of first appearance
  for (const WornRune& rune : runes) {
    auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == rune.Id; });
    if (found == counts.end())
      counts.emplace_back(rune.Id, 1);
    else
      ++found->second;
  }
  std::vector<std::shared_ptr<const RuneItemData>> bonuses;
  for (const auto& [kind, count] : counts) {
    auto row = Data::BaseData::Instance().GetLocalData<RuneItemData>(LocalDataType::RuneItem, kind);
    // A group size of 0 or less means the kind has no set bonus; the test also keeps the division
    // below from dividing by zero.
    if (!row || row->NumberBonus() <= 0.0f) continue;
    // Only full groups count: five runes with a group size of 2 give 2.5, cut to 2, so the row is
    // listed twice and the fifth rune earns nothing.
    const int sets = static_cast<int>(std::trunc(static_cast<float>(count) / row->NumberBonus()));
    for (int i = 0; i < sets; ++i) bonuses.push_back(row);
  }
  return bonuses;
}

// ---- the kinds ----

template <::RuneType Kind>
void RuneKindItemData<Kind>::ParseKind(const TableRow& row) {
  constexpr KindShape shape = Shape(Kind);
  values = ReadStarValues(row, shape.prefix);
  // Percents are divided once, here, so the code after parsing works with fractions: a cell of 15
  // is kept as 0.15. The other kinds keep their cells as read.
  if (shape.percent) {
    for (float& v : values) v /= 100.0f;
  }
  // Immortality reads a second value per star and takes its set bonuses from columns of its own
  // instead of "bonus_chance".
  if constexpr (Kind == ::RuneType::Immortality) {
    values2 = ReadStarValues(row, "time_respawn_");
    if (auto v = row.Float("hp_regent_bonus_chance")) bonusChance = *v / 100.0f;
    row.ReadFloat("respawn_time_bonus_change", bonusChance2);
  } else {
    if (auto v = row.Float("bonus_chance")) bonusChance = *v / 100.0f;
  }
}

// Gives the value at the star and level, before any hero's stats are applied. Immortality returns
// two entries, health regeneration first and respawn time second.
template <::RuneType Kind>
std::vector<RuneValueItem> RuneKindItemData<Kind>::GetBonus(int star, int level) const {
  constexpr KindShape shape = Shape(Kind);
  std::vector<RuneValueItem> bonus{RuneValueItem(ValueOf(values, star, level), IsRatio(), shape.valueType)};
  if constexpr (Kind == ::RuneType::Immortality) {
    bonus.emplace_back(ValueOf(values2, star, level), IsRatio(), RuneValueType::RESPAWN_TIME);
  }
  return bonus;
}

// The main bonus is marked as a ratio whatever the row's is_ratio says, because parsing has
// already divided it by 100. The respawn-time bonus is a plain amount and is marked so.
template <::RuneType Kind>
std::vector<RuneValueItem> RuneKindItemData<Kind>::GetBonusSet() const {
  std::vector<RuneValueItem> bonus{RuneValueItem(bonusChance, true, Shape(Kind).valueType)};
  if constexpr (Kind == ::RuneType::Immortality) bonus.emplace_back(bonusChance2, false, RuneValueType::RESPAWN_TIME);
  return bonus;
}

// The rule is part of the compile-time shape, so each kind contains only its own branch. A star
// the row lacks gives a value of 0 and the rune adds nothing.
template <::RuneType Kind>
void RuneKindItemData<Kind>::Equip(const BaseHeroData& /*hero*/, const BaseHeroCacheData& baseStats,
                                   BaseHeroCacheData& runeStats, const WornRune& rune) const {
  constexpr KindShape shape = Shape(Kind);
  const float v = ValueOf(values, rune.Star, rune.Level);
  for (int i = 0; i < shape.statCount; ++i) {
    const HeroStat stat = shape.stats[static_cast<size_t>(i)];
    // The row's ratio flags are ignored here: an attack-speed value of 0.15 is added as 0.15
    // whatever the base is.
    if constexpr (shape.rule == EquipRule::AlwaysAdd) {
      runeStats.Add(stat, v);
    } else if constexpr (shape.rule == EquipRule::SummedBase) {
      // The fraction is taken of the base plus what the rune layer already holds, so runes
      // compound. With a base of 0.2 and two runes of 0.5, the first adds 0.1 and the second 0.5 x
      // 0.3 = 0.15. The runes must therefore be equipped one after another into the same layer.
      const bool onBase = IsRatio() && IsApplyBase();
      runeStats.Add(stat, onBase ? v * (runeStats.Get(stat) + baseStats.Get(stat)) : v);
    } else {
      AddByRule(stat, v, baseStats, runeStats);
    }
  }
  // A fractional respawn value applied to the base counts on the Base respawn
  // time, like every other stat of the general rule.
  if constexpr (Kind == ::RuneType::Immortality) {
    AddByRule(HeroStat::RespawnTime, ValueOf(values2, rune.Star, rune.Level), baseStats, runeStats);
  }
}

template <::RuneType Kind>
void RuneKindItemData<Kind>::AddSetBonus(const BaseHeroData& /*hero*/, const BaseHeroCacheData& baseStats,
                                         BaseHeroCacheData& runeStats) const {
  constexpr KindShape shape = Shape(Kind);
  for (int i = 0; i < shape.statCount; ++i) {
    const HeroStat stat = shape.stats[static_cast<size_t>(i)];
    // A bonus of 0.1 on a base health of 200 adds 20, while for attack speed 0.1 itself is added.
    // Only the Base layer is multiplied, so the values of worn runes do not enlarge the set bonus.
    runeStats.Add(stat, shape.setOnBase ? baseStats.Get(stat) * bonusChance : bonusChance);
  }
  if constexpr (Kind == ::RuneType::Immortality) runeStats.Add(HeroStat::RespawnTime, bonusChance2);
}

// The template bodies live in this source file, so each kind must be instantiated here or its use
// elsewhere fails to link. A new kind needs a line here, a case in Shape and a case in
// InitRuneData.
template class RuneKindItemData<::RuneType::Power>;
template class RuneKindItemData<::RuneType::Guard>;
template class RuneKindItemData<::RuneType::Endure>;
template class RuneKindItemData<::RuneType::Vitality>;
template class RuneKindItemData<::RuneType::Violent>;
template class RuneKindItemData<::RuneType::Fatal>;
template class RuneKindItemData<::RuneType::Rage>;
template class RuneKindItemData<::RuneType::Life>;
template class RuneKindItemData<::RuneType::Immortality>;
template class RuneKindItemData<::RuneType::Cooldown>;

RuneItemDataRef InitRuneData(int runeType, const TableRow& row) {
  RuneItemDataRef data;
  switch (static_cast<::RuneType>(runeType)) {
    case ::RuneType::Power:
      data = std::make_shared<RunePowerItemData>();
      break;
    case ::RuneType::Guard:
      data = std::make_shared<RuneGuardItemData>();
      break;
    case ::RuneType::Endure:
      data = std::make_shared<RuneEndureItemData>();
      break;
    case ::RuneType::Vitality:
      data = std::make_shared<RuneVitalityItemData>();
      break;
    case ::RuneType::Violent:
      data = std::make_shared<RuneViolentItemData>();
      break;
    case ::RuneType::Fatal:
      data = std::make_shared<RuneFatalItemData>();
      break;
    case ::RuneType::Rage:
      data = std::make_shared<RuneRageItemData>();
      break;
    case ::RuneType::Life:
      data = std::make_shared<RuneLifeItemData>();
      break;
    case ::RuneType::Immortality:
      data = std::make_shared<RuneImmotalityItemData>();
      break;
    case ::RuneType::Cooldown:
      data = std::make_shared<RuneCooldownItemData>();
      break;
    default:
      return nullptr;
  }
  // Parsing runs only on the finished object, because ParseData calls the virtual ParseKind, which
  // a base-class constructor could not reach.
  data->ParseData(row);
  return data;
}

// ---- chests ----

void RuneSummomItemData::ParseData(const TableRow& row) {
  ShopItemData::ParseData(row);
  // The old rates are cleared only when the column exists, so parsing again replaces them instead
  // of appending.
  if (const std::string* cell = row.Find("rate")) {
    rates.clear();
    for (std::string_view piece : SplitDropEmpty(*cell, '@')) rates.push_back(row.ParseFloatPiece("rate", piece));
  }
  expand = ReadItem(row, "expand");
  expand_number = ReadItem(row, "expand_number");
  item_change = ReadItem(row, "item_chance");
  row.ReadInt("expand_increment", expand_increment);
  item_unlock_set_3 = ReadItem(row, "item_unlock_set_3");
  item_unlock_set_4 = ReadItem(row, "item_unlock_set_4");
  item_unlock_set_5 = ReadItem(row, "item_unlock_set_5");
}

// Creates an empty item on first use and keeps it in the row, which is why this is not const. The
// caller gets the row's own object, not a copy, so changing it changes the row.
std::shared_ptr<RewardItemData> RuneSummomItemData::ExpandSpent() {
  if (!expand) expand = std::make_shared<RewardItemData>();
  return expand;
}

std::shared_ptr<RewardItemData> RuneSummomItemData::ExpandReward() {
  if (!expand_number) expand_number = std::make_shared<RewardItemData>();
  return expand_number;
}

// The price is cut to a whole number, so 9.9 becomes 9.
std::shared_ptr<RewardItemData> RuneSummomItemData::SummonSpent() const {
  return std::make_shared<RewardItemData>(Id(), static_cast<int>(price), ItemBuyType());
}

std::shared_ptr<RewardItemData> RuneSummomItemData::Copy(const std::shared_ptr<RewardItemData>& item) {
  if (!item) return std::make_shared<RewardItemData>();
  return std::make_shared<RewardItemData>(item->Id(), item->Quantity(), item->Type());
}

// The price grows with each expansion already bought. With a price of 50, 5 slots per expansion,
// an increment of 10, an initial bag of 100 and a bag of 115, three were bought and the result is
// -50 - 30 = -80. Calling ExpandSpent first also ensures that expand is not null in the last line.
std::shared_ptr<RewardItemData> RuneSummomItemData::GetExpandSpentItem(int limitCurrent) {
  const int a = ExpandSpent()->Quantity();
  const int b = ExpandReward()->Quantity();
  if (a <= 0 || b <= 0) return nullptr;
  // A bag below the initial size counts as no expansion bought; without the clamp the price would
  // drop below its starting amount.
  const int c = std::max(limitCurrent - BuildLimits().InitialInventory, 0);
  const int bought = static_cast<int>(std::trunc(static_cast<float>(c) / static_cast<float>(b)));
  return std::make_shared<RewardItemData>(expand->Id(), -a - bought * expand_increment, expand->Type());
}

}  // namespace LocalData
