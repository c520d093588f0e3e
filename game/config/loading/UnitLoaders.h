// The loaders of the unit, tower, hero, research, power-up and rune tables.
// Each names its asset fields as the manifest writes them. The research loader
// attaches research rows to the hero and tower rows, so it runs after them.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/config/loading/DataLoader.h"
#include "game/config/units/HeroData.h"
#include "game/config/units/HeroSkillData.h"
#include "game/config/units/PowerUpData.h"
#include "game/config/units/RuneRows.h"
#include "game/config/units/TowerData.h"

// The enemy tables of the four difficulties (EnemyNormal, EnemyHard,
// EnemyChallenge, EnemyTournament) and the enemy skill tables.
// Assets: enemy, enemyHard, enemyChallenge, enemyTournament, enemySkills
// (list; a file named enemy<id>_skill<number>.csv is skill <number> of enemy <id>).
// Row i is enemy i in all four tables: tables of different lengths are
// refused whole (logged) and the previous enemy tables stay.
class EnemyDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "EnemyDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
  // The position in enemySkills of the first asset with that name
  // ("enemy4_skill1", the file name without folder and extension), or -1.
  int GetEnemySkillIndex(std::string_view enemySkillName) const;

 private:
  std::vector<TextAssetRef> enemySkills_;
};

// The five tower families (Archer, Barrack, Mage, Golem, ElfBarrack) and their
// object templates (from ConfigHooks::towersAssets).
// Assets: archerTower, barrackTower, mageTower, golemTower, elfBarrackTower.
class TowerDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "TowerDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
  void ReadTowerData();
  void ReadTowerPrefab();
};

// The power-up item rows (Item, position = PowerType).
// Assets: powerUpItem (list in PowerType order).
//
// The stored rows are always the table values with the player's bought
// research applied (ConfigHooks::powerUpResearch): LoadData applies it, and
// AfterAllLoaded applies it again once the research tables are read.
// The upgrade step after a purchase calls ApplyResearch (or reloads this
// loader); never apply research steps on top of the stored rows.
class PowerUpDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "PowerUpDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
  void AfterAllLoaded() override { ApplyResearch(); }
  // Stores fresh copies of the table rows with the bought steps applied in
  // step order; applying again gives the same rows.
  void ApplyResearch();

 private:
  std::vector<LocalData::PowerUpItemDataRef> tableRows_;
};

// The hero rows (Hero, position = hero id), the experience packs
// (ShopExpHero) and the unlock prices (ShopUnlockHero).
// Assets: heroes (list of {heroBase, heroUpgrade, heroSkills}), heroExp, heroUnlock.
class HeroDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "HeroDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
  void ReadHeroLocalData();
  void ReadHeroRoomLocalData();
  static LocalData::ISkillDataRef GetSkillHero(HeroType heroType, int index) {
    return LocalData::GetSkillHero(heroType, index);
  }
};

// Research prices (TowerUpgradeStar, PowerUpUpgradeStar, PowerUpUnlockPrice),
// the tower and hero research (TowerUpgrade, attached to the hero and tower
// rows) and the power-up research steps (39 to 43).
// Assets: towerUpgradeStarRequire, towerUpgradeStats (list: archer, barracks,
// mage, golem, hero), powerUpUpgradeStarRequire, powerUpUpgradeUnlockPrice,
// powerUpUpgradeStats (list in PowerType order).
class UpgradeDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "UpgradeDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
  void ReadTowerUpgradeStarRequire();
  void ReadTowerUpgradeUnitData();
  void ReadPowerUpgradeStarRequire();
  void ReadPowerUpUpgradeUnlockPrice();
  void ReadPowerUpUpgradeStats();
};

// The rune kinds (RuneItem, position = kind) with the shared price and enhance
// rows, and the rune chests (RuneSummon).
// Assets: runeCompose, runeSummon, runeEnhance, runesData (list in RuneType order).
class RuneDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "RuneDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
  static LocalData::RuneItemDataRef InitRuneData(int runeType, const TableRow& row) {
    return LocalData::InitRuneData(runeType, row);
  }
};
