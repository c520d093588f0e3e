/*
 * Reads the research upgrades of towers, heroes and items from table rows, and supplies their
 * numbers to descriptions and hero bonuses. The tower and hero types follow one pattern: ParseData
 * lets the base type read its part and then fills the bonus fields, and GetDescription hands those
 * fields to DescribeUpgradeStep. The hero type also works out bonuses from the hero's level and
 * the upgrade level, and the item type keeps a short list of star values instead.
 */
#include "game/config/ResearchData.h"

#include "game/config/UpgradeDescription.h"

namespace LocalData {

namespace {

// A cell without a value leaves the field as it was, so defaults survive, and so do numbers from
// an earlier parse of the same object.
void ReadFloat(const TableRow& row, std::string_view column, float& field) {
  if (auto value = row.Float(column)) field = *value;
}

}  // namespace

void UpgradeArcherTowerData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  ReadFloat(row, "a_damage_bonus", damagePercent);
  ReadFloat(row, "a_range_bonus", rangePercent);
  ReadFloat(row, "a_armor_ignore", armorIgnore);
  ReadFloat(row, "a_reduce_cost", costReducedPercent);
  ReadFloat(row, "a_poison_chance", poisonChance);
  ReadFloat(row, "a_poison_damage", poisonDamage);
  ReadFloat(row, "a_poison_time", poisonTime);
}

std::string UpgradeArcherTowerData::GetDescription(int index, const std::string& plainText) const {
  // Each inner list is the group of numbers belonging to one step, in the order ParseData reads
  // them. The last step has three: chance, damage and time of the poison.
  return DescribeUpgradeStep(
      index, plainText,
      {{damagePercent}, {rangePercent}, {armorIgnore}, {costReducedPercent}, {poisonChance, poisonDamage, poisonTime}});
}

void UpgradeBarrackTowerData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  ReadFloat(row, "b_hp_bonus", hpPercent);
  ReadFloat(row, "b_reduce_train_time", trainFaster);
  ReadFloat(row, "b_bonus_armor", armor);
  ReadFloat(row, "b_bonus_damage", damagePercent);
  ReadFloat(row, "b_vampire_rate", lifeSteal);
}

std::string UpgradeBarrackTowerData::GetDescription(int index, const std::string& plainText) const {
  return DescribeUpgradeStep(index, plainText, {{hpPercent}, {trainFaster}, {armor}, {damagePercent}, {lifeSteal}});
}

void UpgradeMageTowerData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  ReadFloat(row, "m_atk_spd_bonus", atkSpdPercent);
  ReadFloat(row, "m_range_bonus", rangePercent);
  ReadFloat(row, "m_resist_ignore", resistIgnore);
  ReadFloat(row, "m_damage_bonus", damagePercent);
  ReadFloat(row, "m_reduce_armor", armorReduce);
  if (auto value = row.Int("m_stack")) stack = *value;
}

std::string UpgradeMageTowerData::GetDescription(int index, const std::string& plainText) const {
  // The stack count is a whole number and is cast so that it can share a group with the armor
  // reduction.
  return DescribeUpgradeStep(
      index, plainText,
      {{atkSpdPercent}, {rangePercent}, {resistIgnore}, {damagePercent}, {armorReduce, static_cast<float>(stack)}});
}

void UpgradeGolemTowerData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  ReadFloat(row, "g_damage_bonus", damagePercent);
  ReadFloat(row, "g_range_bonus", rangePercent);
  ReadFloat(row, "g_reduce_cost", costReducedPercent);
  ReadFloat(row, "g_stun_chance", stunChance);
  ReadFloat(row, "g_stun_duration", stunDuration);
  ReadFloat(row, "g_magic_damage_bonus", magicDamagePercent);
}

std::string UpgradeGolemTowerData::GetDescription(int index, const std::string& plainText) const {
  // Stun chance and duration form one group, so six fields make five steps.
  return DescribeUpgradeStep(
      index, plainText,
      {{damagePercent}, {rangePercent}, {costReducedPercent}, {stunChance, stunDuration}, {magicDamagePercent}});
}

// The number given to FromStep is the step that carries the bonus, 1 to 5 across these getters,
// matching the order of the groups in GetDescription. Health and damage grow with the hero: level
// 10 with 5 per level passes 50. The other bonuses ignore the hero's level.
float UpgradeHeroData::GetHealthBonus(int levelHero, int upgradeLevel) const {
  return FromStep(upgradeLevel, 1, static_cast<float>(levelHero) * hpPerLevel);
}
float UpgradeHeroData::GetArmorResistanceBonus(int, int upgradeLevel) const { return FromStep(upgradeLevel, 2, armor); }
float UpgradeHeroData::GetLifeStealBonus(int, int upgradeLevel) const {
  // The table holds a percentage and callers get a fraction, 15 becoming 0.15; GetDescription
  // shows the table's own number.
  return FromStep(upgradeLevel, 3, lifeSteal / 100.0f);
}
float UpgradeHeroData::GetTimeReviveBonus(int, int upgradeLevel) const {
  return FromStep(upgradeLevel, 4, reviveFaster);
}
float UpgradeHeroData::GetDamageBonus(int levelHero, int upgradeLevel) const {
  return FromStep(upgradeLevel, 5, static_cast<float>(levelHero) * damagePerLevel);
}

void UpgradeHeroData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  ReadFloat(row, "h_hp_per_level", hpPerLevel);
  ReadFloat(row, "h_armor_bonus", armor);
  ReadFloat(row, "h_vampire_rate", lifeSteal);
  ReadFloat(row, "h_revive_faster", reviveFaster);
  ReadFloat(row, "h_damage_per_level", damagePerLevel);
}

std::string UpgradeHeroData::GetDescription(int index, const std::string& plainText) const {
  return DescribeUpgradeStep(index, plainText, {{hpPerLevel}, {armor}, {lifeSteal}, {reviveFaster}, {damagePerLevel}});
}

void UpgradeItemData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  // Parsing again must replace the stars, not add to them.
  list.clear();
  for (int i = 0; i < 5; ++i) {
    // Cells without a value are skipped, so an index counts the filled cells: with only level_0
    // and level_2 filled, index 1 is the star of level_2.
    if (auto star = row.Int("level_" + std::to_string(i))) list.push_back(std::make_shared<UpgradeData>(*star));
  }
}

// An index outside the list reads as star 0, so callers need no check of their own.
int UpgradeItemData::GetStarFromIndex(int index) const {
  auto entry = GetDataFromIndex(index);
  return entry ? entry->Star() : 0;
}

std::shared_ptr<UpgradeItemData::UpgradeData> UpgradeItemData::GetDataFromIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)];
}

}  // namespace LocalData
