/*
 * Fills unit and enemy stats from table cells and answers queries about them. The base getters
 * return the parsed values and ignore both arguments. The two ParseData forms, one for a single
 * row and one for a whole table, share ParseUnitColumns, and enemies add their drops and rewards
 * on top. The skill values of an enemy are built on first request and kept for its current type.
 */
#include "game/config/UnitData.h"

namespace LocalData {

// This type has no numbers to fill in, so the text comes back unchanged.
std::string TowerUpgradeData::GetDescription(int /*index*/, const std::string& plainText) const { return plainText; }

}  // namespace LocalData

float BaseUnitData::GetTotalHealth(int, int) { return health; }
float BaseUnitData::GetTotalMoveSpeed(int, int) { return moveSpeed; }
float BaseUnitData::GetTotalAttackSpeed(int, int) { return attackSpeed; }
float BaseUnitData::GetTotalArmor(int, int) { return armor; }
float BaseUnitData::GetTotalResistance(int, int) { return resistance; }
float BaseUnitData::GetTotalMaxDamage(int, int) { return maxDamage; }
float BaseUnitData::GetTotalMinDamage(int, int) { return minDamage; }
float BaseUnitData::GetTotalMaxRangeDamage(int, int) { return maxRangedDamage; }
float BaseUnitData::GetTotalMinRangeDamage(int, int) { return minRangedDamage; }
float BaseUnitData::GetTotalAttackRange(int, int) { return attackRange; }
float BaseUnitData::GetTotalCritChance(int, int) { return critChance; }
float BaseUnitData::GetTotalCritDamage(int, int) { return critDamage; }
float BaseUnitData::GetTotalRegenRate(int, int) { return hpRegen; }

// A cell without a value leaves its field alone. The name of the regeneration column is a
// parameter because the two table forms name it differently.
void BaseUnitData::ParseUnitColumns(const TableRow& row, std::string_view regenColumn, bool skipEmptyTypes) {
  if (auto v = row.Int("id")) Id = *v;
  if (auto v = row.Float("health")) health = *v;
  if (auto v = row.Float("move_speed")) moveSpeed = *v;
  if (auto v = row.Float("attack_speed")) attackSpeed = *v;
  if (auto v = row.Float("attack_range")) attackRange = *v;
  if (auto v = row.Float("armor")) armor = *v;
  if (auto v = row.Float("resistance")) resistance = *v;
  if (auto v = row.Float("max_damage")) maxDamage = *v;
  if (auto v = row.Float("min_damage")) minDamage = *v;
  if (auto v = row.Float("max_ranged_damage")) maxRangedDamage = *v;
  if (auto v = row.Float("min_ranged_damage")) minRangedDamage = *v;
  if (auto v = row.Float("crit_chance")) critChance = *v;
  if (auto v = row.Float("crit_damage")) critDamage = *v;
  if (auto v = row.Float(regenColumn)) hpRegen = *v;
  for (auto [column, field] :
       {std::pair{"damage_type", &damageType}, std::pair{"ranged_damage_type", &rangedDamageType}}) {
    // With skipEmptyTypes, a blank or spaces-only type cell keeps the current type and never
    // reaches the number parser.
    if (skipEmptyTypes && TrimSpace(row.Get(column)).empty()) continue;
    if (auto v = row.Int(column)) *field = *v;
  }
}

void BaseUnitData::ParseData(const TableRow& row) { ParseUnitColumns(row, "regen_rate", false); }

void BaseUnitData::ParseData(const TableRows& rows) {
  // Checked first because front() on an empty table is undefined. Only the first row is read.
  if (rows.empty()) throw TableError("[ReadData] A unit table needs a data row");
  ParseUnitColumns(rows.front(), "regent_rate", true);
}

LocalData::TowerUpgradeDataRef BaseUnitData::UpgradeUnitData() {
  // Created on first use and then shared: later calls return the same object.
  if (!upgradeUnitData) upgradeUnitData = std::make_shared<LocalData::TowerUpgradeData>();
  return upgradeUnitData;
}

void BaseEnemyData::ParseData(const TableRow& row) {
  BaseUnitData::ParseData(row);
  if (auto v = row.Int("gold_drop")) goldDrop = *v;
  if (auto v = row.Int("life")) life = *v;
  if (auto v = row.Int("gem_drop")) gemDrop = *v;
  if (auto v = row.Int("chance_drop")) chanceDropGem = *v;
  if (auto v = row.Int("exp")) expGain = *v;
}

const std::vector<Skill::SkillData>& BaseEnemyData::GetSkills() {
  const int type = static_cast<int>(enemyDataType);
  // The cache is keyed by the enemy type alone, so only a change of enemyDataType leads to a
  // rebuild. hasCache is tested as well, because levelCached means nothing before the first build.
  if (hasCache && type == levelCached) return skillsCached;
  levelCached = type;
  hasCache = true;
  skillsCached.clear();
  // An enemy without skill tables gets an empty list, which is cached like any other.
  if (!skills) return skillsCached;
  for (const auto& table : *skills) {
    Skill::SkillData values;
    values.ParseData(table.get(), type);
    skillsCached.push_back(values);
  }
  // The caller gets a reference to the cache itself; its contents change at the next rebuild.
  return skillsCached;
}
