// The tower rows of the five families. A family table has five rows, one per
// level and branch at position branch + level (0..2 levels 0..2, 3 level 3
// first branch, 4 level 3 second branch); the elf barracks use row 0.
//
// Totals apply the family's research at the number of steps the player bought
// (levelUpgrade); barracks rows describe each soldier. The elf barracks use
// the barracks research for the soldiers and the archer research (with the
// archer research level) for the bow and the price.
#pragma once

#include <memory>

#include "game/config/units/ResearchData.h"

class BaseTowerData : public BaseUnitData {
 public:
  int level = 0;   // 0 to 3
  int branch = 0;  // 0 or 1; level 3 only

  using BaseUnitData::ParseData;
  // The unit columns, then "level" and "branch".
  void ParseData(const TableRow& row) override;
};

// The family's research row: the attached one when it is of the family's
// class, else an empty one (no bonus). Looked up on every call, so a research
// row attached after a first use is seen.
template <class Research>
class FamilyResearch {
 public:
  std::shared_ptr<Research> Get(BaseUnitData& row) {
    if (auto typed = std::dynamic_pointer_cast<Research>(row.UpgradeUnitData())) return typed;
    if (!empty_) empty_ = std::make_shared<Research>();
    return empty_;
  }

 private:
  std::shared_ptr<Research> empty_;
};

// Price after a reduction fraction, cut toward zero; single precision.
int ReducedCost(int cost, float reduction);

class ArcherTowerData : public BaseTowerData {
 public:
  int cost = 0;
  int sellCost = 0;

  std::shared_ptr<LocalData::UpgradeArcherTowerData> UpgradeData() { return research_.Get(*this); }

  float GetTotalMaxRangeDamage(int levelUnit, int levelUpgrade) override;
  float GetTotalMinRangeDamage(int levelUnit, int levelUpgrade) override;
  float GetTotalAttackRange(int levelUnit, int levelUpgrade) override;
  int GetTotalCost(int levelUnit, int levelUpgrade);
  int GetTotalSellCost(int, int) const { return sellCost; }
  float GetCostReducedPercent(int levelUpgrade);

  using BaseTowerData::ParseData;
  void ParseData(const TableRow& row) override;

 private:
  FamilyResearch<LocalData::UpgradeArcherTowerData> research_;
};

class BarrackTowerData : public BaseTowerData {
 public:
  float timeTrainNewSoldier = 0;
  int cost = 0;
  int sellCost = 0;
  float rallyRange = 0;

  std::shared_ptr<LocalData::UpgradeBarrackTowerData> UpgradeData() { return research_.Get(*this); }

  float GetTotalHealth(int levelUnit, int levelUpgrade) override;
  float GetTotalArmor(int levelUnit, int levelUpgrade) override;
  float GetTotalResistance(int levelUnit, int levelUpgrade) override;
  float GetTotalMaxDamage(int levelUnit, int levelUpgrade) override;
  float GetTotalMinDamage(int levelUnit, int levelUpgrade) override;
  // Training time less the research's seconds from step 2; never below 0.
  float GetTotalTimeTrainNewSoldier(int levelUnit, int levelUpgrade);

  using BaseTowerData::ParseData;
  void ParseData(const TableRow& row) override;

 private:
  FamilyResearch<LocalData::UpgradeBarrackTowerData> research_;
};

class MageTowerData : public BaseTowerData {
 public:
  int cost = 0;
  int sellCost = 0;

  std::shared_ptr<LocalData::UpgradeMageTowerData> UpgradeData() { return research_.Get(*this); }

  float GetTotalAttackSpeed(int levelUnit, int levelUpgrade) override;
  float GetTotalAttackRange(int levelUnit, int levelUpgrade) override;
  float GetTotalMaxRangeDamage(int levelUnit, int levelUpgrade) override;
  float GetTotalMinRangeDamage(int levelUnit, int levelUpgrade) override;

  using BaseTowerData::ParseData;
  void ParseData(const TableRow& row) override;

 private:
  FamilyResearch<LocalData::UpgradeMageTowerData> research_;
};

class GolemTowerData : public BaseTowerData {
 public:
  int cost = 0;
  int sellCost = 0;
  float explodeRange = 0;

  std::shared_ptr<LocalData::UpgradeGolemTowerData> UpgradeData() { return research_.Get(*this); }

  float GetTotalMaxRangeDamage(int levelUnit, int levelUpgrade) override;
  float GetTotalMinRangeDamage(int levelUnit, int levelUpgrade) override;
  float GetTotalAttackRange(int levelUnit, int levelUpgrade) override;
  int GetTotalCost(int levelUnit, int levelUpgrade);
  float GetCostReducedPercent(int levelUpgrade);

  using BaseTowerData::ParseData;
  void ParseData(const TableRow& row) override;

 private:
  FamilyResearch<LocalData::UpgradeGolemTowerData> research_;
};

// A barracks whose soldiers also shoot; the bow uses the archer research.
class ElfSentinelTowerData : public BarrackTowerData {
 public:
  float RangedAttackSpeed() const { return rangedAttackSpeed; }

  // The archer research of the bow; an empty one until attached.
  std::shared_ptr<LocalData::UpgradeArcherTowerData> UpgradeArcherData();
  void SetUpgradeArcherData(std::shared_ptr<LocalData::UpgradeArcherTowerData> data) { upgradeData = std::move(data); }
  // The barracks research is the row's attached research.
  void SetUpgradeBarrackData(std::shared_ptr<LocalData::UpgradeBarrackTowerData> data) {
    SetUpgradeUnitData(std::move(data));
  }

  // levelUpgrade is the archer research level here.
  float GetTotalMaxRangeDamage(int levelUnit, int levelUpgrade) override;
  float GetTotalMinRangeDamage(int levelUnit, int levelUpgrade) override;
  float GetTotalAttackRange(int levelUnit, int levelUpgrade) override;
  // Cost with the archer research's reduction (from its step 4).
  int GetTotalCost(int levelUnit, int archerLevelUpgrade);
  float GetCostReducedPercent(int archerLevelUpgrade);

  using BarrackTowerData::ParseData;
  // The barracks columns, then "bow_attack_speed".
  void ParseData(const TableRow& row) override;

 private:
  float rangedAttackSpeed = 0;
  std::shared_ptr<LocalData::UpgradeArcherTowerData> upgradeData;
};
