// The permanent research of the four tower families and of the heroes (five
// steps each, bought in order with stars), and the star prices of every
// research category. A step's bonus applies once the bought count reaches it;
// percent columns are stored as read and divided by 100 where applied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/units/UnitData.h"

// The research categories, by their profile index.
enum class UpgradeType { Archer, Barrack, Mage, Golem, Hero };

namespace LocalData {

// Archer research: 1 damage, 2 range, 3 armour ignore, 4 cheaper towers and
// tower skills, 5 poison (chance, total damage, seconds).
class UpgradeArcherTowerData : public TowerUpgradeData {
 public:
  float damagePercent = 0, rangePercent = 0, armorIgnore = 0, costReducedPercent = 0, poisonChance = 0,
        poisonDamage = 0, poisonTime = 0;

  float GetDamagePercent(int steps) const { return FromStep(steps, 1, damagePercent / 100.0f); }
  float GetRangePercent(int steps) const { return FromStep(steps, 2, rangePercent / 100.0f); }
  float GetArmorIgnore(int steps) const { return FromStep(steps, 3, armorIgnore / 100.0f); }
  float GetCostReducedPercent(int steps) const { return FromStep(steps, 4, costReducedPercent / 100.0f); }

  void ParseData(const TableRow& row) override;
  std::string GetDescription(int index, const std::string& plainText) const override;
};

// Barracks research: 1 soldier health, 2 faster training (seconds), 3 armour
// and resistance (added), 4 melee damage, 5 life steal.
class UpgradeBarrackTowerData : public TowerUpgradeData {
 public:
  float hpPercent = 0, trainFaster = 0, armor = 0, damagePercent = 0, lifeSteal = 0;

  float GetHpPercent(int steps) const { return FromStep(steps, 1, hpPercent / 100.0f); }
  float GetTrainFaster(int steps) const { return FromStep(steps, 2, trainFaster); }
  float GetArmorResistanceBonus(int steps) const { return FromStep(steps, 3, armor); }
  float GetDamagePercent(int steps) const { return FromStep(steps, 4, damagePercent / 100.0f); }

  void ParseData(const TableRow& row) override;
  std::string GetDescription(int index, const std::string& plainText) const override;
};

// Mage research: 1 shorter attack interval, 2 range, 3 resistance ignore,
// 4 damage, 5 armour reduction per magic hit (per stack, up to `stack`).
class UpgradeMageTowerData : public TowerUpgradeData {
 public:
  float atkSpdPercent = 0, rangePercent = 0, resistIgnore = 0, damagePercent = 0, armorReduce = 0;
  int stack = 0;

  float GetAttackSpeedPercent(int steps) const { return FromStep(steps, 1, atkSpdPercent / 100.0f); }
  float GetRangePercent(int steps) const { return FromStep(steps, 2, rangePercent / 100.0f); }
  float GetResistanceIgnore(int steps) const { return FromStep(steps, 3, resistIgnore / 100.0f); }
  float GetDamagePercent(int steps) const { return FromStep(steps, 4, damagePercent / 100.0f); }

  void ParseData(const TableRow& row) override;
  std::string GetDescription(int index, const std::string& plainText) const override;
};

// Golem research: 1 damage, 2 range, 3 cheaper towers and tower skills,
// 4 stun (chance, seconds), 5 magic damage of the target's current health.
class UpgradeGolemTowerData : public TowerUpgradeData {
 public:
  float damagePercent = 0, rangePercent = 0, costReducedPercent = 0, stunChance = 0, stunDuration = 0,
        magicDamagePercent = 0;

  float GetDamagePercent(int steps) const { return FromStep(steps, 1, damagePercent / 100.0f); }
  float GetRangePercent(int steps) const { return FromStep(steps, 2, rangePercent / 100.0f); }
  float GetCostReducedPercent(int steps) const { return FromStep(steps, 3, costReducedPercent / 100.0f); }

  void ParseData(const TableRow& row) override;
  std::string GetDescription(int index, const std::string& plainText) const override;
};

// Hero research, shared by every hero: 1 health per hero level, 2 armour and
// resistance, 3 life steal, 4 faster revive (seconds), 5 damage per hero level.
class UpgradeHeroData : public TowerUpgradeData {
 public:
  float hpPerLevel = 0, armor = 0, lifeSteal = 0, reviveFaster = 0, damagePerLevel = 0;

  float GetHealthBonus(int levelHero, int upgradeLevel) const;
  float GetArmorResistanceBonus(int levelHero, int upgradeLevel) const;
  float GetLifeStealBonus(int levelHero, int upgradeLevel) const;
  float GetTimeReviveBonus(int levelHero, int upgradeLevel) const;
  float GetDamageBonus(int levelHero, int upgradeLevel) const;
  // The research gives none of these.
  float GetMoveSpeedBonus(int, int) const { return 0; }
  float GetAttackSpeedBonus(int, int) const { return 0; }
  float GetAttackRangeBonus(int, int) const { return 0; }
  float GetCritChanceBonus(int, int) const { return 0; }
  float GetCritDamageBonus(int, int) const { return 0; }
  float GetRegenRateBonus(int, int) const { return 0; }
  float GetMoveSpeedFastBonus(int, int) const { return 0; }

  void ParseData(const TableRow& row) override;
  std::string GetDescription(int index, const std::string& plainText) const override;
};

// The star prices of one research category: entry k prices step k + 1.
class UpgradeItemData : public BaseItemData {
 public:
  class UpgradeData : public BaseItemData {
   public:
    explicit UpgradeData(int star) : star_(star) {}
    int Star() const { return star_; }

   private:
    int star_;
  };

  std::vector<std::shared_ptr<UpgradeData>> list;

  // The base columns, then "level_0" to "level_4", each when present.
  void ParseData(const TableRow& row) override;
  int GetStarFromIndex(int index) const;
  std::shared_ptr<UpgradeData> GetDataFromIndex(int index) const;
};

}  // namespace LocalData
