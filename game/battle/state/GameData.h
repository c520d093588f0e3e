// The state of the battle being played: the map's waves, lives, gold, gems,
// star thresholds, locked towers, spawn counts per enemy kind and the small
// statistic of the coming wave that the start buttons and the preview read.
// The wave reader fills it (it is the reader's target while it lives); the
// battle controller drops it at the end of every battle, so each battle starts
// from a fresh object. The three change events are static and outlive it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/config/loading/ReadMapData.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/events/Delegate.h"

namespace Gameplay {

// One spawn entry of a wave.
class EnemySpawnInfo {
 public:
  EnemySpawnInfo() = default;
  EnemySpawnInfo(int no, float time, int id, int gate, float increase = 0, float moveSpeedIncrease = 0) {
    SetData(no, time, id, gate, increase, moveSpeedIncrease);
  }
  void SetData(int no, float time, int id, int gate, float increase, float moveSpeedIncrease);

  int no = 0;
  float time = 0;  // seconds after the gate's previous spawn in the wave
  int id = 0;
  int gate = 0;
  float increase = 0;           // health, damage, armor and resistance x (1 + increase)
  float moveSpeedIncrease = 0;  // move speed x (1 + moveSpeedIncrease)

  // "no: 1, time: 2.5, id: 3, gate: 0,"
  std::string ToString() const;
  // {"n":..,"t":..,"i":..,"g":..}; the increases are not written.
  std::string ToJson() const;
};

// One wave: per gate its ordered entries, gates in order of first use.
class EnemyWave {
 public:
  using GateEntries = std::pair<int, std::vector<EnemySpawnInfo>>;

  void AddEnemy(const EnemySpawnInfo& entry);
  std::vector<EnemySpawnInfo> GetAllEnemiesOfWave() const;
  // The gate's entries, or null when the wave does not use it.
  const std::vector<EnemySpawnInfo>* GetEnemySpawns(int gate) const;

  std::vector<GateEntries> enemySpawns;
};

using GameDataEvent = MulticastDelegate<>;

class GameData : public Singleton<GameData>, public IMapDataTarget {
 public:
  ~GameData() override;

  std::vector<TowerInfo> listLock;
  int rate2Star = 0;
  int rate3Star = 0;
  std::vector<EnemyWave> enemyWaves;
  std::vector<int> usedGate;
  std::vector<int> enemyID;
  std::vector<int> enemyNum;
  std::vector<int> listEnemy;  // spawn entries per enemy id in the whole map

  static inline GameDataEvent OnGoldChange;
  static inline GameDataEvent OnHealthChange;
  static inline GameDataEvent OnWaveChange;

  int CurrentHealth() const { return currentHealth; }
  void SetCurrentHealth(int value);  // clamped to [0, TotalHealth]; always fires
  int Gold() const { return gold; }
  void SetGold(int value);  // at least 0; always fires
  int CurrentWave() const { return currentWave; }
  void SetCurrentWave(int value);

  int TotalHealth = 0;
  int StartGold = 0;
  int TotalWave = 0;
  int gem = 0;
  int TimeShowButtonNextWave = 0;
  int TimeAutoNextWave = 0;

  // Start of the battle: wave 0, full lives, start gold (events in that order), no gems.
  void Init();

  void AddEnemy(int wave, int no, float time, int id, int gate) { SetData(wave, no, time, id, gate, 0, 0); }
  void AddEnemy(int wave, int no, float time, int id, int gate, float increment) {
    SetData(wave, no, time, id, gate, increment, 0);
  }
  void SetData(int wave, int no, float time, int id, int gate, float increase, float moveSpeedIncrement);

  const EnemyWave* GetEnemyWave(int wave) const;
  // Every entry of the wave, gate by gate; empty when the wave does not exist.
  std::vector<EnemySpawnInfo> GetListEnemyStartInfoByWave(int wave) const;
  const std::vector<EnemySpawnInfo>* GetListEnemyStartInfoByWave(int wave, int gate) const;
  // Enemy ids with at least one entry in the map, ascending.
  std::vector<int> GetListEnemyMap() const;
  void CreateWaveStatistic(int wave);
  // 2 boss, 1 flyer, 0 otherwise: the first boss-or-flyer entry of the gate in the coming wave.
  int GetIconTypeEnemy(int gate) const;
  bool CheckTowerLock(int id, int level, int branch) const;

  // Every gate number any wave uses, ascending.
  std::vector<int> GatesInUse() const;

  // IMapDataTarget
  void ClearListEnemy() override;
  void SetStartGold(int value) override { StartGold = value; }
  void SetTotalHealth(int value) override { TotalHealth = value; }
  void SetTimeShowButtonNextWave(int value) override { TimeShowButtonNextWave = value; }
  void SetTimeAutoNextWave(int value) override { TimeAutoNextWave = value; }
  void SetRate3Star(int value) override { rate3Star = value; }
  void SetRate2Star(int value) override { rate2Star = value; }
  void AddLockTower(const TowerInfo& tower) override { listLock.push_back(tower); }
  void AddEnemy(int wave, int no, float delay, int enemyId, int gate, float increment,
                float moveSpeedIncrement) override {
    SetData(wave, no, delay, enemyId, gate, increment, moveSpeedIncrement);
  }

 private:
  friend class Singleton<GameData>;
  GameData();

  int currentHealth = 0;
  int gold = 0;
  int currentWave = 0;
};

}  // namespace Gameplay
