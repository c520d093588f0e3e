/*
 * Turns a campaign or tournament table into the gold, health, timers and enemy spawns of a battle.
 * The overloads taking an id look the asset up and pass it to the overloads that parse. Those
 * clear the target's enemies first, then collect everything in local variables, and write to the
 * target only when the whole table has been accepted. A bad spawn row is logged and dropped, while
 * bad settings or a gap in the wave numbers reject the map through Reject, which keeps the reason
 * in lastError_. The map-read event is raised last, and only on success.
 */
#include "game/config/ReadMapData.h"

#include <exception>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/config/BaseData.h"
#include "game/config/CSVReader.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Log.h"

namespace {

using Item = ReadMapData::TournamentWaveItem;

// Holds the settings until the waves are checked too, so a rejected map leaves the target's
// earlier settings alone. The tournament reader does not fill the star rates and the locks.
struct Settings {
  int gold = 0;
  int health = 0;
  int timeShowButtonNext = 0;
  int timeAutoNextWave = 0;
  int rate3Star = 0;
  int rate2Star = 0;
  std::vector<TowerInfo> locks;
};

void DropRow(const TableRow& row, std::string_view why) {
  Log::Error("[ReadMap] " + row.asset() + " row " + std::to_string(row.line()) + ": " + std::string(why) +
             ", row dropped");
}

// The spawn entry of a row, or nullopt (logged) when a cell is bad or a number
// is out of range for the enemy table or the map's gates.
std::optional<Item> ReadEntry(const TableRow& row, int gateCount, float increment, float moveIncrement) {
  try {
    Item item(row.RequireInt("wave"), row.RequireInt("no"), row.RequireFloat("time"), row.RequireInt("enemy_id"),
              row.RequireInt("gate"), increment, moveIncrement);
    const int enemies = Data::BaseData::Instance().configGuide.MaxNumberEnemy;
    if (item.wave < 0) {
      DropRow(row, "wave " + std::to_string(item.wave) + " is negative");
    } else if (item.id < 0 || (enemies > 0 && item.id >= enemies)) {
      DropRow(row, "enemy id " + std::to_string(item.id) + " is outside the enemy table");
    } else if (item.gate < 0 || (gateCount > 0 && item.gate >= gateCount)) {
      DropRow(row, "gate " + std::to_string(item.gate) + " is not a gate of the map");
    } else {
      return item;
    }
  } catch (const TableError& e) {
    DropRow(row, e.what());
  }
  return std::nullopt;
}

// Reads locked towers written as id_level_branch and joined by '@': "3_2_0@5_1_1" gives two locks,
// (3, 2, 0) and (5, 1, 1). The try block sits inside the loop, so a bad piece costs that one lock
// and not the map.
std::vector<TowerInfo> ReadLocks(const TableRow& row) {
  std::vector<TowerInfo> locks;
  for (std::string_view piece : SplitDropEmpty(row.Get("tower_lock"), '@')) {
    const std::vector<std::string_view> parts = SplitDropEmpty(piece, '_');
    try {
      if (parts.size() != 3) throw TableError(row.Where("tower_lock") + ": \"" + std::string(piece) + "\" is not id_level_branch");
      locks.emplace_back(row.ParseIntPiece("tower_lock", parts[0]), row.ParseIntPiece("tower_lock", parts[1]),
                         row.ParseIntPiece("tower_lock", parts[2]));
    } catch (const TableError& e) {
      Log::Error(std::string("[ReadMap] ") + e.what() + ", locked tower dropped");
    }
  }
  return locks;
}

// Stored waves in the order they were first stored; storing again replaces
// the list but keeps its place.
class WaveTable {
 public:
  void Store(int wave, std::vector<Item> items) {
    if (auto at = index_.find(wave); at != index_.end()) {
      waves_[at->second].second = std::move(items);
      return;
    }
    // The index keeps positions, not pointers, because the vector moves its elements when it
    // grows. The size is taken before the append, so it is the place of the new wave.
    index_.emplace(wave, waves_.size());
    waves_.emplace_back(wave, std::move(items));
  }
  // Null for a wave that was not stored. The pointer holds only until the next Store, which may
  // move or replace the list.
  const std::vector<Item>* Find(int wave) const {
    auto at = index_.find(wave);
    return at == index_.end() ? nullptr : &waves_[at->second].second;
  }
  const std::vector<std::pair<int, std::vector<Item>>>& Waves() const { return waves_; }

 private:
  std::vector<std::pair<int, std::vector<Item>>> waves_;
  std::map<int, size_t> index_;
};

}  // namespace

bool ReadMapData::Reject(std::string reason) {
  lastError_ = std::move(reason);
  Log::Error("[ReadMap] " + lastError_);
  return false;
}

bool ReadMapData::StartReadMap(int mapId) {
  const auto& maps = Data::BaseData::Instance().map_data;
  if (mapId < 0 || mapId >= static_cast<int>(maps.size())) {
    // The enemies of the previous map must not stay behind when the id is bad; the asset overload,
    // which normally clears them, is not reached here.
    if (target_) target_->ClearListEnemy();
    return Reject("no campaign map " + std::to_string(mapId));
  }
  return StartReadMap(maps[static_cast<size_t>(mapId)]);
}

bool ReadMapData::ReadMapTournament(int mapId) {
  const auto& maps = Data::BaseData::Instance().tournament_map_data;
  if (mapId < 0 || mapId >= static_cast<int>(maps.size())) {
    if (target_) target_->ClearListEnemy();
    return Reject("no tournament map " + std::to_string(mapId));
  }
  return ReadMapTournament(maps[static_cast<size_t>(mapId)]);
}

bool ReadMapData::StartReadMap(const TextAssetRef& asset) {
  lastError_.clear();
  if (!target_) return Reject("no battle state to read the map into");
  target_->ClearListEnemy();
  const TableRows rows = CSVReader::Read(asset);
  const std::string name = asset ? asset->name : "map";
  if (rows.empty()) return Reject(name + " has no rows");

  Settings settings;
  try {
    const TableRow& first = rows[0];
    settings.gold = first.RequireInt("gold");
    settings.health = first.RequireInt("health");
    settings.timeShowButtonNext = first.RequireInt("time_show_button_next");
    settings.timeAutoNextWave = first.RequireInt("time_auto_next_wave");
    settings.rate3Star = first.RequireInt("rate_3_star");
    settings.rate2Star = first.RequireInt("rate_2_star");
    if (!first.Has("tower_lock")) throw TableError(first.Where("tower_lock") + ": missing");
    settings.locks = ReadLocks(first);
  } catch (const TableError& e) {
    return Reject(std::string("settings row: ") + e.what());
  }

  std::vector<Item> entries;
  size_t waveCount = 0;
  // Starts again at the first row: it carries the settings and is also a spawn row.
  for (const TableRow& row : rows) {
    std::optional<Item> entry = ReadEntry(row, target_->GateCount(), 0, 0);
    if (!entry) continue;
    // waveCount is one more than the highest wave so far, so a row may repeat a known wave or open
    // the next one. Waves 0, 0, 1 bring it to 2; a row of wave 3 is then refused, as wave 2 would
    // have no enemies. Dropped rows do not count, so losing the only row of a wave also rejects
    // the map when a later wave follows.
    if (static_cast<size_t>(entry->wave) > waveCount) {
      return Reject(name + " row " + std::to_string(row.line()) + ": wave " + std::to_string(entry->wave) +
                    " follows wave " + std::to_string(static_cast<int>(waveCount) - 1));
    }
    if (static_cast<size_t>(entry->wave) == waveCount) ++waveCount;
    entries.push_back(*entry);
  }
  if (waveCount == 0) return Reject(name + " has no wave");

  target_->SetStartGold(settings.gold);
  target_->SetTotalHealth(settings.health);
  target_->SetTimeShowButtonNextWave(settings.timeShowButtonNext);
  target_->SetTimeAutoNextWave(settings.timeAutoNextWave);
  target_->SetRate3Star(settings.rate3Star);
  target_->SetRate2Star(settings.rate2Star);
  for (const TowerInfo& lock : settings.locks) target_->AddLockTower(lock);
  for (const Item& e : entries) target_->AddEnemy(e.wave, e.no, e.time, e.id, e.gate, 0, 0);
  // Raised after the last AddEnemy, so that a handler finds the complete wave list.
  EventManager::OnReadMapDataDone();
  return true;
}

bool ReadMapData::ReadMapTournament(const TextAssetRef& asset) {
  lastError_.clear();
  if (!target_) return Reject("no battle state to read the map into");
  target_->ClearListEnemy();
  const TableRows rows = CSVReader::Read(asset);
  const std::string name = asset ? asset->name : "tournament map";
  if (rows.empty()) return Reject(name + " has no rows");

  Settings settings;
  try {
    const TableRow& first = rows[0];
    settings.gold = first.RequireInt("gold");
    settings.health = first.RequireInt("health");
    settings.timeShowButtonNext = first.RequireInt("time_show_button_next");
    settings.timeAutoNextWave = first.RequireInt("time_auto_next_wave");
  } catch (const TableError& e) {
    return Reject(std::string("settings row: ") + e.what());
  }

  WaveTable table;
  std::vector<Item> pending;
  int currentWave = 0;
  float increment = 0;
  float moveIncrement = 0;
  for (const TableRow& row : rows) {
    const std::string* loop = row.Find("loop");
    if (!loop) {
      DropRow(row, "no loop cell");
      continue;
    }
    std::optional<int> loopWave;
    std::optional<int> rowWave;
    try {
      // The increments run on from row to row: an empty cell keeps the value in force, and a
      // filled one is a percentage, 20 becoming 0.2. Both go to temporaries first, so a cell that
      // fails to parse changes neither.
      const float nextIncrement = row.Get("increment").empty() ? increment : *row.Float("increment") / 100.0f;
      const float nextMove = row.Get("move_increment").empty() ? moveIncrement : *row.Float("move_increment") / 100.0f;
      if (!TrimSpace(*loop).empty()) {
        loopWave = row.ParseIntPiece("loop", *loop);
        rowWave = row.RequireInt("wave");
      }
      increment = nextIncrement;
      moveIncrement = nextMove;
    } catch (const TableError& e) {
      DropRow(row, e.what());
      continue;
    }

    if (!loopWave) {
      std::optional<Item> entry = ReadEntry(row, target_->GateCount(), increment, moveIncrement);
      if (!entry) continue;
      // A new wave number closes the wave being collected, even when that wave is empty. A table
      // that starts at wave 1 thus stores an empty wave 0, which the check at the end rejects.
      if (entry->wave != currentWave) {
        table.Store(currentWave, pending);
        pending.clear();
        currentWave = entry->wave;
      }
      pending.push_back(*entry);
      continue;
    }

    // Only stored waves can be repeated; the one still in pending is not among them.
    const std::vector<Item>* source = table.Find(*loopWave);
    if (*rowWave < 0 || !source) {
      DropRow(row, "loop of wave " + std::to_string(*rowWave) + " names wave " + std::to_string(*loopWave) +
                       ", which is not stored yet");
      continue;
    }
    // A copy is needed: the source must keep its own numbers, and the Store calls below may move
    // the list it points to.
    std::vector<Item> copy = *source;
    for (Item& item : copy) {
      item.wave = *rowWave;
      item.increment = increment;
      item.moveSpeedIncrement = moveIncrement;
    }
    // With wave 0 stored and wave 1 pending, a row of wave 2 looping wave 0 stores wave 1, then
    // the copy as wave 2, and expects wave 3 next. If the row names the pending wave itself, the
    // copy takes the place of the pending entries.
    if (*rowWave != currentWave) table.Store(currentWave, pending);
    table.Store(*rowWave, std::move(copy));
    pending.clear();
    currentWave = *rowWave + 1;
  }
  // After a closing loop row, currentWave is one past the last wave and has no entries; storing it
  // would get the map rejected as having an empty wave.
  if (!pending.empty()) table.Store(currentWave, pending);

  const auto& waves = table.Waves();
  if (waves.empty()) return Reject(name + " has no wave");
  for (size_t i = 0; i < waves.size(); ++i) {
    // Waves stand in the order they were first stored, so number and position must agree: 0, 1, 3
    // fails at position 2.
    if (waves[i].first != static_cast<int>(i)) {
      return Reject(name + ": wave " + std::to_string(waves[i].first) + " follows wave " +
                    std::to_string(static_cast<int>(i) - 1));
    }
    if (waves[i].second.empty()) return Reject(name + ": wave " + std::to_string(i) + " is empty");
  }

  target_->SetStartGold(settings.gold);
  target_->SetTotalHealth(settings.health);
  target_->SetTimeShowButtonNextWave(settings.timeShowButtonNext);
  target_->SetTimeAutoNextWave(settings.timeAutoNextWave);
  for (const auto& [wave, items] : waves) {
    for (const Item& e : items) target_->AddEnemy(e.wave, e.no, e.time, e.id, e.gate, e.increment, e.moveSpeedIncrement);
  }
  EventManager::OnReadMapDataDone();
  return true;
}
