/*
 * Holds the plain behaviour that tower, hero and enemy rows build on: reading the stat columns,
 * answering totals with the bare fields, and handing out the attached research row. Both ParseData
 * forms of the base go through ParseUnitColumns and differ in the regeneration column and in how
 * they treat empty damage types. Enemy rows add their rewards and turn their shared skill tables
 * into one cached list of values for their difficulty.
 */
#include "game/config/units/UnitData.h"

namespace LocalData {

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

void BaseUnitData::ParseUnitColumns(const TableRow& row, std::string_view regenColumn, bool skipEmptyTypes) {
  row.ReadInt("id", Id);
  row.ReadFloat("health", health);
  row.ReadFloat("move_speed", moveSpeed);
  row.ReadFloat("attack_speed", attackSpeed);
  row.ReadFloat("attack_range", attackRange);
  row.ReadFloat("armor", armor);
  row.ReadFloat("resistance", resistance);
  row.ReadFloat("max_damage", maxDamage);
  row.ReadFloat("min_damage", minDamage);
  row.ReadFloat("max_ranged_damage", maxRangedDamage);
  row.ReadFloat("min_ranged_damage", minRangedDamage);
  row.ReadFloat("crit_chance", critChance);
  row.ReadFloat("crit_damage", critDamage);
  row.ReadFloat(regenColumn, hpRegen);
  // Each pair ties a column name to the address of its field, so the empty-cell rule is written
  // once for both.
  for (auto [column, field] :
       {std::pair{"damage_type", &damageType}, std::pair{"ranged_damage_type", &rangedDamageType}}) {
    // A skipped cell leaves the field as it was, 0 on a fresh row.
    if (skipEmptyTypes && TrimSpace(row.Get(column)).empty()) continue;
    row.ReadInt(column, *field);
  }
}

void BaseUnitData::ParseData(const TableRow& row) { ParseUnitColumns(row, "regen_rate", false); }

void BaseUnitData::ParseData(const TableRows& rows) {
  // Must come before front(), which is undefined on an empty table.
  if (rows.empty()) throw TableError("[ReadData] A unit table needs a data row");
  // Calls the column reader directly, not the virtual single-row form, so columns added by derived
  // rows are not read here.
  ParseUnitColumns(rows.front(), "regent_rate", true);
}

LocalData::TowerUpgradeDataRef BaseUnitData::UpgradeUnitData() {
  // The placeholder is of the base class, so the typed lookup of a tower family fails its cast on
  // it and uses its own empty row.
  if (!upgradeUnitData) upgradeUnitData = std::make_shared<LocalData::TowerUpgradeData>();
  return upgradeUnitData;
}

void BaseEnemyData::ParseData(const TableRow& row) {
  BaseUnitData::ParseData(row);
  row.ReadInt("gold_drop", goldDrop);
  row.ReadInt("life", life);
  row.ReadInt("gem_drop", gemDrop);
  row.ReadInt("chance_drop", chanceDropGem);
  row.ReadInt("exp", expGain);
}

const std::vector<Skill::SkillData>& BaseEnemyData::GetSkills() {
  // The enum value doubles as the 0-based level row: NORMAL reads entry 0, the values of skill
  // level 1.
  const int type = static_cast<int>(enemyDataType);
  // The flag is needed because levelCached starts at 0, which equals NORMAL; without it a first
  // call would return the unfilled list.
  if (hasCache && type == levelCached) return skillsCached;
  levelCached = type;
  hasCache = true;
  skillsCached.clear();
  // The empty result counts as cached too, so the tables have to be set before the first call.
  if (!skills) return skillsCached;
  for (const auto& table : *skills) {
    Skill::SkillData values;
    values.ParseData(table.get(), type);
    // Added even when ParseData copied nothing, so entry i of the list still belongs to table i.
    skillsCached.push_back(values);
  }
  return skillsCached;
}
