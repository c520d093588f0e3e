/*
 * Reads the research rows of the towers, the heroes and the item stars, and hands their numbers
 * out again. In the tower and hero classes ParseData stores the figures as the columns give them,
 * and GetDescription passes those same figures to DescribeUpgradeStep, grouped by research step.
 * The hero class also works out bonuses from them, while the item class keeps a list that is read
 * by index.
 */
#include "game/config/units/ResearchData.h"

#include "game/config/units/UpgradeDescription.h"

namespace LocalData {

void UpgradeArcherTowerData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadFloat("a_damage_bonus", damagePercent);
  row.ReadFloat("a_range_bonus", rangePercent);
  row.ReadFloat("a_armor_ignore", armorIgnore);
  row.ReadFloat("a_reduce_cost", costReducedPercent);
  row.ReadFloat("a_poison_chance", poisonChance);
  row.ReadFloat("a_poison_damage", poisonDamage);
  row.ReadFloat("a_poison_time", poisonTime);
}

std::string UpgradeArcherTowerData::GetDescription(int index, const std::string& plainText) const {
  // The groups keep the order in which ParseData reads the columns, and the three poison figures
  // share the last one because they belong to a single step. A new column has to join the group of
  // its step, or the later groups move.
  return DescribeUpgradeStep(
      index, plainText,
      {{damagePercent}, {rangePercent}, {armorIgnore}, {costReducedPercent}, {poisonChance, poisonDamage, poisonTime}});
}

void UpgradeBarrackTowerData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadFloat("b_hp_bonus", hpPercent);
  row.ReadFloat("b_reduce_train_time", trainFaster);
  row.ReadFloat("b_bonus_armor", armor);
  row.ReadFloat("b_bonus_damage", damagePercent);
  row.ReadFloat("b_vampire_rate", lifeSteal);
}

std::string UpgradeBarrackTowerData::GetDescription(int index, const std::string& plainText) const {
  return DescribeUpgradeStep(index, plainText, {{hpPercent}, {trainFaster}, {armor}, {damagePercent}, {lifeSteal}});
}

void UpgradeMageTowerData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadFloat("m_atk_spd_bonus", atkSpdPercent);
  row.ReadFloat("m_range_bonus", rangePercent);
  row.ReadFloat("m_resist_ignore", resistIgnore);
  row.ReadFloat("m_damage_bonus", damagePercent);
  row.ReadFloat("m_reduce_armor", armorReduce);
  row.ReadInt("m_stack", stack);
}

std::string UpgradeMageTowerData::GetDescription(int index, const std::string& plainText) const {
  // The groups hold floats, and C++ does not allow an int variable to narrow to float inside
  // braces, so stack needs the cast.
  return DescribeUpgradeStep(
      index, plainText,
      {{atkSpdPercent}, {rangePercent}, {resistIgnore}, {damagePercent}, {armorReduce, static_cast<float>(stack)}});
}

void UpgradeGolemTowerData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadFloat("g_damage_bonus", damagePercent);
  row.ReadFloat("g_range_bonus", rangePercent);
  row.ReadFloat("g_reduce_cost", costReducedPercent);
  row.ReadFloat("g_stun_chance", stunChance);
  row.ReadFloat("g_stun_duration", stunDuration);
  row.ReadFloat("g_magic_damage_bonus", magicDamagePercent);
}

std::string UpgradeGolemTowerData::GetDescription(int index, const std::string& plainText) const {
  return DescribeUpgradeStep(
      index, plainText,
      {{damagePercent}, {rangePercent}, {costReducedPercent}, {stunChance, stunDuration}, {magicDamagePercent}});
}

// Scales with the hero: level 10 at 20 per level passes 200 to FromStep. The step numbers 1 to 5
// in these getters follow the order of the groups in GetDescription, so the two have to change
// together.
float UpgradeHeroData::GetHealthBonus(int levelHero, int upgradeLevel) const {
  return FromStep(upgradeLevel, 1, static_cast<float>(levelHero) * hpPerLevel);
}
// The hero's level is ignored here, as in the life steal and revive getters: the figure is the
// same at level 1 and level 30.
float UpgradeHeroData::GetArmorResistanceBonus(int, int upgradeLevel) const { return FromStep(upgradeLevel, 2, armor); }
float UpgradeHeroData::GetLifeStealBonus(int, int upgradeLevel) const {
  // Divided only on the way out, so the field stays in percent for the description: a cell of 5 is
  // described as 5 and passed on as 0.05.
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
  row.ReadFloat("h_hp_per_level", hpPerLevel);
  row.ReadFloat("h_armor_bonus", armor);
  row.ReadFloat("h_vampire_rate", lifeSteal);
  row.ReadFloat("h_revive_faster", reviveFaster);
  row.ReadFloat("h_damage_per_level", damagePerLevel);
}

std::string UpgradeHeroData::GetDescription(int index, const std::string& plainText) const {
  return DescribeUpgradeStep(index, plainText, {{hpPerLevel}, {armor}, {lifeSteal}, {reviveFaster}, {damagePerLevel}});
}

void UpgradeItemData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  // The loop appends, so without this a second parse of the same object would leave the old
  // entries in front.
  list.clear();
  for (int i = 0; i < 5; ++i) {
    // A column that gives no value adds no entry, so positions count the columns found: with only
    // level_1 absent, level_2 sits at index 1.
    if (auto star = row.Int("level_" + std::to_string(i))) list.push_back(std::make_shared<UpgradeData>(*star));
  }
}

int UpgradeItemData::GetStarFromIndex(int index) const {
  auto entry = GetDataFromIndex(index);
  // The 0 for an index outside the list looks the same as a star of 0; GetDataFromIndex tells them
  // apart by returning null.
  return entry ? entry->Star() : 0;
}

std::shared_ptr<UpgradeItemData::UpgradeData> UpgradeItemData::GetDataFromIndex(int index) const {
  // The negative test is needed because the size_t cast below would turn -1 into a huge position.
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  // The caller shares the entry with the list, so it stays valid after a new parse but still holds
  // the old figure.
  return list[static_cast<size_t>(index)];
}

}  // namespace LocalData
