/*
 * Turns a tower's stat row and the research bought for it into the figures used in play. Each
 * ParseData first runs the one of its base class, so a row fills from the shared unit columns down
 * to those of its family. The totals then combine these plain fields with a bonus asked of the
 * research row at the given step count. They leave the fields untouched, so another research level
 * needs no new parse. Increases by a fraction go through Raised and price cuts through
 * ReducedCost, while armor and resistance are added to and training time is subtracted from.
 */
#include "game/config/units/TowerData.h"

namespace {

// value x (1 + fraction), in single precision.
float Raised(float value, float fraction) {
  // The research getters named percent return fractions: 20 damage with 0.1 gives 22, and 0 leaves
  // the value as it is.
  const float factor = 1.0f + fraction;
  return value * factor;
}

}  // namespace

int ReducedCost(int cost, float reduction) {
  // Single precision on purpose: 70 with 10 % off is 63, not 62.
  const float factor = 1.0f - reduction;
  // The product must be rounded to float before the cut. The factor for 10 % lies just under 0.9,
  // so 70 times it is about 62.999998, which rounds to 63; the same steps in double would end at
  // 62.
  const float reduced = static_cast<float>(cost) * factor;
  // Drops what is left of a coin: 75 with 10 % off is 67.5 and becomes 67.
  return static_cast<int>(reduced);
}

// Only the single-row form gets here. The inherited multi-row form reads the unit columns alone,
// so level and branch keep their values there.
void BaseTowerData::ParseData(const TableRow& row) {
  BaseUnitData::ParseData(row);
  row.ReadInt("level", level);
  row.ReadInt("branch", branch);
}

// ---- archer ----

float ArcherTowerData::GetTotalMaxRangeDamage(int, int levelUpgrade) {
  return Raised(maxRangedDamage, UpgradeData()->GetDamagePercent(levelUpgrade));
}
float ArcherTowerData::GetTotalMinRangeDamage(int, int levelUpgrade) {
  return Raised(minRangedDamage, UpgradeData()->GetDamagePercent(levelUpgrade));
}
float ArcherTowerData::GetTotalAttackRange(int, int levelUpgrade) {
  return Raised(attackRange, UpgradeData()->GetRangePercent(levelUpgrade));
}
// Not virtual and absent from the base classes, so a caller needs the row as its own tower type to
// get the reduced price.
int ArcherTowerData::GetTotalCost(int, int levelUpgrade) {
  return ReducedCost(cost, GetCostReducedPercent(levelUpgrade));
}
float ArcherTowerData::GetCostReducedPercent(int levelUpgrade) {
  return UpgradeData()->GetCostReducedPercent(levelUpgrade);
}

void ArcherTowerData::ParseData(const TableRow& row) {
  BaseTowerData::ParseData(row);
  row.ReadInt("cost", cost);
  row.ReadInt("sell_cost", sellCost);
}

// ---- barracks ----

float BarrackTowerData::GetTotalHealth(int, int levelUpgrade) {
  return Raised(health, UpgradeData()->GetHpPercent(levelUpgrade));
}
float BarrackTowerData::GetTotalArmor(int, int levelUpgrade) {
  // Added, not multiplied, so a soldier with armor 0 still gains the full bonus; Raised would
  // leave it at 0.
  return armor + UpgradeData()->GetArmorResistanceBonus(levelUpgrade);
}
float BarrackTowerData::GetTotalResistance(int, int levelUpgrade) {
  return resistance + UpgradeData()->GetArmorResistanceBonus(levelUpgrade);
}
float BarrackTowerData::GetTotalMaxDamage(int, int levelUpgrade) {
  return Raised(maxDamage, UpgradeData()->GetDamagePercent(levelUpgrade));
}
float BarrackTowerData::GetTotalMinDamage(int, int levelUpgrade) {
  return Raised(minDamage, UpgradeData()->GetDamagePercent(levelUpgrade));
}
float BarrackTowerData::GetTotalTimeTrainNewSoldier(int, int levelUpgrade) {
  // The research answers in seconds here, not as a fraction: 10 less 2 is 8, and 1 less 2 stops at
  // 0.
  const float time = timeTrainNewSoldier - UpgradeData()->GetTrainFaster(levelUpgrade);
  return time < 0.0f ? 0.0f : time;
}

void BarrackTowerData::ParseData(const TableRow& row) {
  BaseTowerData::ParseData(row);
  row.ReadFloat("time_train_soldier", timeTrainNewSoldier);
  row.ReadInt("cost", cost);
  row.ReadInt("sell_cost", sellCost);
  row.ReadFloat("rally_range", rallyRange);
}

// ---- mage ----

float MageTowerData::GetTotalAttackSpeed(int, int levelUpgrade) {
  // The field is the interval between attacks, so the bonus shortens it: 1.5 seconds with 0.2
  // becomes 1.2.
  const float factor = 1.0f - UpgradeData()->GetAttackSpeedPercent(levelUpgrade);
  return attackSpeed * factor;
}
float MageTowerData::GetTotalAttackRange(int, int levelUpgrade) {
  return Raised(attackRange, UpgradeData()->GetRangePercent(levelUpgrade));
}
float MageTowerData::GetTotalMaxRangeDamage(int, int levelUpgrade) {
  return Raised(maxRangedDamage, UpgradeData()->GetDamagePercent(levelUpgrade));
}
float MageTowerData::GetTotalMinRangeDamage(int, int levelUpgrade) {
  return Raised(minRangedDamage, UpgradeData()->GetDamagePercent(levelUpgrade));
}

void MageTowerData::ParseData(const TableRow& row) {
  BaseTowerData::ParseData(row);
  row.ReadInt("cost", cost);
  row.ReadInt("sell_cost", sellCost);
}

// ---- golem ----

float GolemTowerData::GetTotalMaxRangeDamage(int, int levelUpgrade) {
  return Raised(maxRangedDamage, UpgradeData()->GetDamagePercent(levelUpgrade));
}
float GolemTowerData::GetTotalMinRangeDamage(int, int levelUpgrade) {
  return Raised(minRangedDamage, UpgradeData()->GetDamagePercent(levelUpgrade));
}
float GolemTowerData::GetTotalAttackRange(int, int levelUpgrade) {
  return Raised(attackRange, UpgradeData()->GetRangePercent(levelUpgrade));
}
int GolemTowerData::GetTotalCost(int, int levelUpgrade) {
  return ReducedCost(cost, GetCostReducedPercent(levelUpgrade));
}
float GolemTowerData::GetCostReducedPercent(int levelUpgrade) {
  return UpgradeData()->GetCostReducedPercent(levelUpgrade);
}

void GolemTowerData::ParseData(const TableRow& row) {
  BaseTowerData::ParseData(row);
  row.ReadInt("cost", cost);
  row.ReadInt("sell_cost", sellCost);
  // The blast radius is kept apart from attackRange, and the range research in GetTotalAttackRange
  // does not widen it.
  row.ReadFloat("damage_range", explodeRange);
}

// ---- elf barracks ----

std::shared_ptr<LocalData::UpgradeArcherTowerData> ElfSentinelTowerData::UpgradeArcherData() {
  // Kept in a member of its own because the row's attached research slot holds the barracks
  // research. Creating it on demand lets the totals below call it without a null check.
  if (!upgradeData) upgradeData = std::make_shared<LocalData::UpgradeArcherTowerData>();
  return upgradeData;
}

float ElfSentinelTowerData::GetTotalMaxRangeDamage(int, int levelUpgrade) {
  // The inherited UpgradeData() would return the barracks research, so the bow has to ask for the
  // archer row by name. Health, armor and melee damage still come from the base class and expect
  // the barracks level.
  return Raised(maxRangedDamage, UpgradeArcherData()->GetDamagePercent(levelUpgrade));
}
float ElfSentinelTowerData::GetTotalMinRangeDamage(int, int levelUpgrade) {
  return Raised(minRangedDamage, UpgradeArcherData()->GetDamagePercent(levelUpgrade));
}
float ElfSentinelTowerData::GetTotalAttackRange(int, int levelUpgrade) {
  return Raised(attackRange, UpgradeArcherData()->GetRangePercent(levelUpgrade));
}
int ElfSentinelTowerData::GetTotalCost(int, int archerLevelUpgrade) {
  return ReducedCost(cost, GetCostReducedPercent(archerLevelUpgrade));
}
float ElfSentinelTowerData::GetCostReducedPercent(int archerLevelUpgrade) {
  return UpgradeArcherData()->GetCostReducedPercent(archerLevelUpgrade);
}

void ElfSentinelTowerData::ParseData(const TableRow& row) {
  BarrackTowerData::ParseData(row);
  row.ReadFloat("bow_attack_speed", rangedAttackSpeed);
}
