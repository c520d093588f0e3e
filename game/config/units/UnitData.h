// The stat row of every fighting unit (enemy, tower, hero), the base of the
// research rows attached to it, and the enemy row of one difficulty table.
//
// Units: attack_speed is the interval between two attacks in seconds (lower is
// faster); crit_chance and crit_damage are percents (hero rows keep fractions).
// A total takes the unit's level (unused) and the research steps bought for
// its family; here it is the plain field, tower and hero rows override it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/meta/BaseItemData.h"
#include "game/config/tables/CSVReader.h"
#include "game/config/units/SkillTables.h"

namespace LocalData {

// Base of every research row: the research of one tower family or of the heroes.
class TowerUpgradeData : public BaseItemData {
 public:
  // The description of step `index` (0-based) with its values put in; the
  // text unchanged here.
  virtual std::string GetDescription(int index, const std::string& plainText) const;

 protected:
  // The value of step `step` (counted from 1) once `steps` bought steps reach it; 0 before.
  static float FromStep(int steps, int step, float value) { return steps >= step ? value : 0.0f; }
};
// A research row is shared by every unit row of its family (and the elf
// barracks share the archer and barracks ones), so rows hold it by shared pointer.
using TowerUpgradeDataRef = std::shared_ptr<TowerUpgradeData>;

}  // namespace LocalData

class BaseUnitData : public LocalData::RowObject {
 public:
  int Id = 0;
  std::string MyName;
  float health = 0;
  float moveSpeed = 0;
  float attackSpeed = 0;
  float attackRange = 0;
  float armor = 0;
  float resistance = 0;
  float maxDamage = 0;
  float minDamage = 0;
  float maxRangedDamage = 0;
  float minRangedDamage = 0;
  float critChance = 0;
  float critDamage = 0;
  float hpRegen = 0;

  int DamageType() const { return damageType; }
  int DamageRangeType() const { return rangedDamageType; }

  virtual float GetTotalHealth(int levelUnit, int levelUpgrade);
  virtual float GetTotalMoveSpeed(int levelUnit, int levelUpgrade);
  virtual float GetTotalAttackSpeed(int levelUnit, int levelUpgrade);
  virtual float GetTotalArmor(int levelUnit, int levelUpgrade);
  virtual float GetTotalResistance(int levelUnit, int levelUpgrade);
  virtual float GetTotalMaxDamage(int levelUnit, int levelUpgrade);
  virtual float GetTotalMinDamage(int levelUnit, int levelUpgrade);
  virtual float GetTotalMaxRangeDamage(int levelUnit, int levelUpgrade);
  virtual float GetTotalMinRangeDamage(int levelUnit, int levelUpgrade);
  virtual float GetTotalAttackRange(int levelUnit, int levelUpgrade);
  virtual float GetTotalCritChance(int levelUnit, int levelUpgrade);
  virtual float GetTotalCritDamage(int levelUnit, int levelUpgrade);
  virtual float GetTotalRegenRate(int levelUnit, int levelUpgrade);

  // Single-row form: every unit column the row has ("id", "damage_type" and
  // "ranged_damage_type" as integers, regeneration from "regen_rate").
  virtual void ParseData(const TableRow& row);
  // Multi-row form: row 0 only, regeneration from "regent_rate", empty
  // damage-type cells skipped. A table without rows throws TableError.
  virtual void ParseData(const TableRows& rows);

  // The attached research row; an empty one is attached on first use when none is.
  LocalData::TowerUpgradeDataRef UpgradeUnitData();
  void SetUpgradeUnitData(LocalData::TowerUpgradeDataRef data) { upgradeUnitData = std::move(data); }

 protected:
  void ParseUnitColumns(const TableRow& row, std::string_view regenColumn, bool skipEmptyTypes);

  int damageType = 0;
  int rangedDamageType = 0;
  LocalData::TowerUpgradeDataRef upgradeUnitData;
};
using BaseUnitDataRef = std::shared_ptr<BaseUnitData>;

// Which level row of the enemy skill tables an enemy table uses: 0 normal,
// 1 nightmare, 2 hell (the table named "challenge"); tournament rows use 2.
enum class EnemyDataType { NORMAL, NIGHMARE, CHALLENGE, TOURNAMENT };

// One enemy's skill tables, shared by its rows of all four difficulty tables.
using EnemySkillTables = std::vector<LocalData::SkillAllLevelDataRef>;
using EnemySkillTablesRef = std::shared_ptr<const EnemySkillTables>;

class BaseEnemyData : public BaseUnitData {
 public:
  explicit BaseEnemyData(EnemyDataType type = EnemyDataType::NORMAL) : enemyDataType(type) {}

  int goldDrop = 0;
  int expGain = 0;
  int life = 0;
  int gemDrop = 0;
  int chanceDropGem = 0;

  int GoldDrop() const { return goldDrop; }
  int ExpGain() const { return expGain; }
  int Life() const { return life; }
  int GemDrop() const { return gemDrop; }
  int ChanceDropGem() const { return chanceDropGem; }
  EnemyDataType GetEnemyDataType() const { return enemyDataType; }

  using BaseUnitData::ParseData;
  // The unit columns, then "gold_drop", "life", "gem_drop", "chance_drop", "exp".
  void ParseData(const TableRow& row) override;

  // One value set per skill table, at this row's level row; built once and
  // cached (the returned list is the cache; callers only read it).
  const std::vector<Skill::SkillData>& GetSkills();
  void SetSkills(EnemySkillTablesRef tables) { skills = std::move(tables); }
  const EnemySkillTablesRef& Skills() const { return skills; }

 private:
  EnemySkillTablesRef skills;
  std::vector<Skill::SkillData> skillsCached;
  bool hasCache = false;
  int levelCached = 0;
  EnemyDataType enemyDataType;
};
using BaseEnemyDataRef = std::shared_ptr<BaseEnemyData>;
