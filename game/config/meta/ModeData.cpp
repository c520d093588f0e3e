/*
 * Fills game mode records from table rows, in most cases running the base parse before the
 * record's own columns. Trials and challenges grow a list: ParseData takes the first entry from
 * the first row, and AddData appends one for each further row. The language lookup at the end
 * reads no table.
 */
#include "game/config/meta/ModeData.h"

#include "game/config/tables/CSVReader.h"

namespace LocalData {

void LanguageData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  if (const std::string* value = row.Find(DATA_CODE_KEY)) code = *value;
  if (const std::string* value = row.Find(DATA_LANGUAGE_KEY)) language = *value;
}

void PinealExplodeData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadFloat("damage", Damage);
  row.ReadFloat("stun_time", StunTime);
  row.ReadFloat("region", Region);
  row.ReadFloat("cooldown", Cooldown);
  row.ReadInt("damage_type", damageType);
}

void TrialHeroData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadInt("hero_id", heroId);
  // The number is the position in the enum, so 5 becomes WITHIN_MINUTE; reordering the enum would
  // change what existing tables mean.
  if (auto v = row.Int("condition_type")) conditionType = static_cast<TrialHeroConditionType>(*v);
  row.ReadInt("condition_value", conditionValue);
  row.ReadInt("map_id", mapId);
  row.ReadInt("map_data_id", mapDataId);
  // The first row holds both the trial and its first reward, so three rows give three rewards. Its
  // id, quantity and type therefore fill the record and that reward alike.
  AddData(row);
}

void TrialHeroData::AddData(const TableRow& row) {
  auto reward = std::make_shared<RewardItemData>();
  reward->ParseData(row);
  listRewards.push_back(std::move(reward));
}

void TrialHeroData::AddData(const BaseItemDataRef& item) {
  if (auto reward = std::dynamic_pointer_cast<RewardItemData>(item)) listRewards.push_back(std::move(reward));
}

ChallengeCondition::ChallengeCondition(const TableRow& row) {
  if (auto v = row.Int("condition_type")) conditionType = static_cast<ChallengeConditionType>(*v);
  row.ReadInt("condition_value", ConditionValue);
}

void ChallengeData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadInt("map_id", mapId);
  // Added even when the row lacks the condition columns; the entry then keeps its defaults,
  // BARRACK and 0.
  conditions.emplace_back(row);
}

void ChallengeData::AddData(const TableRow& row) { conditions.emplace_back(row); }

}  // namespace LocalData

namespace ResourcesMine {

CrystalMineData::CrystalMineData(const TableRow& row)
    : level(row.RequireInt("level")),
      storage(row.RequireInt("storage")),
      productionRate(row.RequireInt("production_rate")),
      gemCost(row.RequireInt("gem_cost")),
      time(row.RequireInt("time")) {}

}  // namespace ResourcesMine

// Compares whole codes exactly: "en" gives "us", while "EN" or "en-US" gives an empty string.
std::string CountryConstants::CountryOf(std::string_view languageCode) {
  for (const auto& [language, country] : LanguageCountryCodes) {
    if (language == languageCode) return country;
  }
  return {};
}
