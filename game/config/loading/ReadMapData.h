// Reads a map's wave file into the battle state while the battle sets up.
//
// Basic form (campaign, hero trial, challenge): row 0 carries the settings
// gold, health, time_show_button_next, time_auto_next_wave, rate_3_star,
// rate_2_star and tower_lock (locked towers "id_level_branch" joined by "@",
// may be empty) and is also the first spawn row; every row is one spawn entry
// wave, no, time, enemy_id, gate. Tournament form: row 0 carries the first
// four settings only; every row may carry increment and move_increment
// (percent, kept for the rows after it) and a loop cell: a loop row makes
// wave `wave` a copy of the earlier wave `loop`.
//
// The file is checked before anything reaches the battle state: a spawn row
// with a bad cell, an enemy id outside the enemy table or a gate outside the
// map is dropped with a log line; a file without its settings, with a gap in
// its wave numbers, with an empty wave or with no wave at all is rejected.
// A file beyond the reader's limits (waves, entries of one wave, entries in
// all; loop rows multiply entries) is rejected too, so a hostile file cannot
// exhaust memory. A rejected file leaves the battle state cleared, raises no
// event and returns false with the reason in LastError(); an accepted one is
// written (ClearListEnemy first) and raises OnReadMapDataDone.
#pragma once

#include <cstddef>
#include <string>

#include "game/config/tables/TextAsset.h"
#include "game/foundation/Singleton.h"

// One tower kind at one level and branch.
struct TowerInfo {
  TowerInfo() = default;
  TowerInfo(int towerId, int towerLevel, int towerBranch) : id(towerId), level(towerLevel), branch(towerBranch) {}
  int id = 0;
  int level = 0;
  int branch = 0;
  bool operator==(const TowerInfo&) const = default;
};

namespace Gameplay {

// What the wave reader writes into the battle state; the battle state
// implements it and registers itself with ReadMapData.
class IMapDataTarget {
 public:
  virtual ~IMapDataTarget() = default;
  // Empties the waves, the locked towers and the enemy counts.
  virtual void ClearListEnemy() = 0;
  virtual void SetStartGold(int gold) = 0;
  virtual void SetTotalHealth(int health) = 0;
  virtual void SetTimeShowButtonNextWave(int seconds) = 0;
  virtual void SetTimeAutoNextWave(int seconds) = 0;
  virtual void SetRate3Star(int rate) = 0;
  virtual void SetRate2Star(int rate) = 0;
  virtual void AddLockTower(const TowerInfo& tower) = 0;
  // One spawn entry; `wave` is never beyond the next new wave.
  virtual void AddEnemy(int wave, int number, float delay, int enemyId, int gate, float increment,
                        float moveSpeedIncrement) = 0;
  // The number of gates of the loaded map; 0 or less when not known yet.
  virtual int GateCount() const { return 0; }
};

}  // namespace Gameplay

class ReadMapData : public Singleton<ReadMapData> {
 public:
  // One spawn entry of the tournament form.
  struct TournamentWaveItem {
    TournamentWaveItem(int wave, int no, float time, int id, int gate, float increment, float moveSpeedIncrement)
        : wave(wave), no(no), time(time), id(id), gate(gate), increment(increment),
          moveSpeedIncrement(moveSpeedIncrement) {}
    int wave;
    int no;
    float time;
    int id;
    int gate;
    float increment;
    float moveSpeedIncrement;
  };

  // Bounds on what one file may make, far above any real map.
  struct Limits {
    int waves = 10'000;                // wave numbers run 0 .. waves - 1
    std::size_t entriesPerWave = 10'000;
    std::size_t entries = 200'000;     // all waves together, loop copies included
  };

  void SetLimits(const Limits& limits) { limits_ = limits; }
  const Limits& GetLimits() const { return limits_; }

  // The battle state the reader writes into.
  void SetTarget(Gameplay::IMapDataTarget* target) { target_ = target; }
  Gameplay::IMapDataTarget* Target() const { return target_; }

  // The campaign map text at that position of the store's campaign list.
  bool StartReadMap(int mapId);
  // A given text in the basic form (hero-trial and challenge maps).
  bool StartReadMap(const TextAssetRef& asset);
  // The tournament map text at that position of the store's tournament list.
  bool ReadMapTournament(int mapId);
  // The same on a given text in the tournament form.
  bool ReadMapTournament(const TextAssetRef& asset);

  // Why the last read was rejected; empty after a success.
  const std::string& LastError() const { return lastError_; }

 private:
  friend class Singleton<ReadMapData>;
  ReadMapData() = default;

  bool Reject(std::string reason);
  // Both forms: clears the battle state, checks the whole file, then writes it.
  bool ReadWaveFile(const TextAssetRef& asset, bool tournament);

  Gameplay::IMapDataTarget* target_ = nullptr;
  Limits limits_;
  std::string lastError_;
};
