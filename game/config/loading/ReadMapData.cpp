/*
 * Parses a map's wave table in its basic or tournament form, checks it as a whole and only then
 * writes it into the battle state behind target_. The public entry points pick an asset and meet
 * in ReadWaveFile, which takes the settings from row 0, lets one of two parsers build a flat list
 * of spawn entries, and copies both to the target. A bad spawn row is logged and dropped, while a
 * bad settings cell, a gap in the waves or a passed limit rejects the file through an error text.
 * The parsers fill local data only, so the target stays cleared until the file is accepted.
 */
#include "game/config/loading/ReadMapData.h"

#include <exception>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/config/tables/BaseData.h"
#include "game/config/tables/CSVReader.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/Log.h"

namespace {

using Item = ReadMapData::TournamentWaveItem;

struct Settings {
  int gold = 0;
  int health = 0;
  int timeShowButtonNext = 0;
  int timeAutoNextWave = 0;
  int rate3Star = 0;  // the star rates and locked towers: basic form only
  int rate2Star = 0;
  std::vector<TowerInfo> locks;
};

// The spawn entries of a file in writing order, or why the file is rejected.
struct Waves {
  std::vector<Item> items;
  // When this is set, items holds only what was read before the failure, so test it first.
  std::string error;
};

void DropRow(const TableRow& row, std::string_view why) {
  Log::Error("[ReadMap] " + row.asset() + " row " + std::to_string(row.line()) + ": " + std::string(why) +
             ", row dropped");
}

// The spawn entry of a row, or nullopt (logged) when a cell is bad or a number
// is out of range for the enemy table or the map's gates.
std::optional<Item> ReadEntry(const TableRow& row, int gateCount, float increment, float moveIncrement) {
  // A TableError from any of these cells lands in the catch below, so a bad cell costs this row
  // and not the file.
  try {
    Item item(row.RequireInt("wave"), row.RequireInt("no"), row.RequireFloat("time"), row.RequireInt("enemy_id"),
              row.RequireInt("gate"), increment, moveIncrement);
    // A table size or gate count of 0 or less switches off the upper bound only: gateCount 3
    // accepts gates 0 to 2, gateCount 0 accepts gate 7 as well, and negative numbers are dropped
    // in both cases.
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

std::vector<TowerInfo> ReadLocks(const TableRow& row) {
  std::vector<TowerInfo> locks;
  for (std::string_view piece : SplitDropEmpty(row.Get("tower_lock"), '@')) {
    const std::vector<std::string_view> parts = SplitDropEmpty(piece, '_');
    // The try sits inside the loop, so one malformed piece is dropped and the rest are kept:
    // "2_1_0@5_3" gives the lock 2, 1, 0 and loses "5_3", which has two parts. Other bad settings
    // cells reject the whole file.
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

// Row 0's settings; the star rates and locked towers (tower_lock present,
// maybe empty) in the basic form only. Throws TableError for a missing or bad cell.
Settings ReadSettings(const TableRow& first, bool basicForm) {
  Settings settings;
  settings.gold = first.RequireInt("gold");
  settings.health = first.RequireInt("health");
  settings.timeShowButtonNext = first.RequireInt("time_show_button_next");
  settings.timeAutoNextWave = first.RequireInt("time_auto_next_wave");
  if (!basicForm) return settings;
  settings.rate3Star = first.RequireInt("rate_3_star");
  settings.rate2Star = first.RequireInt("rate_2_star");
  // A missing column is an error, while an empty cell means no locked towers; this test separates
  // the two before ReadLocks splits the text.
  if (!first.Has("tower_lock")) throw TableError(first.Where("tower_lock") + ": missing");
  settings.locks = ReadLocks(first);
  return settings;
}

// Needs the same basicForm as ReadSettings: in the tournament form the star rates were not read
// and must not reach the target as 0.
void WriteSettings(Gameplay::IMapDataTarget& target, const Settings& settings, bool basicForm) {
  target.SetStartGold(settings.gold);
  target.SetTotalHealth(settings.health);
  target.SetTimeShowButtonNextWave(settings.timeShowButtonNext);
  target.SetTimeAutoNextWave(settings.timeAutoNextWave);
  if (!basicForm) return;
  target.SetRate3Star(settings.rate3Star);
  target.SetRate2Star(settings.rate2Star);
  for (const TowerInfo& lock : settings.locks) target.AddLockTower(lock);
}

// The map at a position of a map list; null past the list.
const TextAssetRef* MapAt(const std::vector<TextAssetRef>& maps, int mapId) {
  // The negative test also guards the cast below, which would turn -1 into a huge index. The
  // returned pointer leads into the caller's list and lasts only while that list is unchanged.
  if (mapId < 0 || mapId >= static_cast<int>(maps.size())) return nullptr;
  return &maps[static_cast<size_t>(mapId)];
}

// Stored waves in the order they were first stored; storing again replaces
// the list but keeps its place.
class WaveTable {
 public:
  void Store(int wave, std::vector<Item> items) {
    // Counted before the move empties items; a replaced list is then taken off. With 12 entries
    // stored, replacing a list of 5 by one of 3 goes from 12 to 15 to 10.
    entries_ += items.size();
    if (auto at = index_.find(wave); at != index_.end()) {
      entries_ -= waves_[at->second].second.size();
      waves_[at->second].second = std::move(items);
      return;
    }
    index_.emplace(wave, waves_.size());
    waves_.emplace_back(wave, std::move(items));
  }
  // The pointer leads into waves_, so storing a new wave can invalidate it; copy the list before
  // the next Store.
  const std::vector<Item>* Find(int wave) const {
    auto at = index_.find(wave);
    return at == index_.end() ? nullptr : &waves_[at->second].second;
  }
  const std::vector<std::pair<int, std::vector<Item>>>& Waves() const { return waves_; }
  // The entries of every stored wave together.
  size_t Entries() const { return entries_; }

 private:
  std::vector<std::pair<int, std::vector<Item>>> waves_;
  // Wave number to position in waves_. Positions stay valid because waves are appended or replaced
  // in place, not removed.
  std::map<int, size_t> index_;
  size_t entries_ = 0;
};

// Why a file is beyond the limits at this row, or "" while it is within them.
std::string LimitError(const ReadMapData::Limits& limits, const std::string& name, const TableRow& row, int wave,
                       size_t waveEntries, size_t entries) {
  const std::string where = name + " row " + std::to_string(row.line()) + ": ";
  // Wave numbers start at 0, so the limit itself is already too high: with a limit of 100, wave 99
  // passes and wave 100 does not. The two counts below include the entry under test and may equal
  // their limits.
  if (wave >= limits.waves) {
    return where + "wave " + std::to_string(wave) + " is beyond the limit of " + std::to_string(limits.waves) +
           " waves";
  }
  if (waveEntries > limits.entriesPerWave) {
    return where + "wave " + std::to_string(wave) + " has more than " + std::to_string(limits.entriesPerWave) +
           " entries";
  }
  if (entries > limits.entries) return where + "more than " + std::to_string(limits.entries) + " entries in all";
  return {};
}

// Basic form: every row is a spawn entry; wave numbers start at 0 and never
// skip one.
Waves ReadBasicWaves(const TableRows& rows, int gateCount, const std::string& name,
                     const ReadMapData::Limits& limits) {
  Waves waves;
  // One past the highest wave seen, which is also the only new wave the next row may open. Rows
  // may return to an earlier wave: 0, 0, 1, 0 is accepted, but 0, 2 is rejected at its second row.
  size_t waveCount = 0;
  std::map<int, size_t> perWave;
  for (const TableRow& row : rows) {
    std::optional<Item> entry = ReadEntry(row, gateCount, 0, 0);
    // A dropped row opens no wave, so losing the only row of wave 1 turns a following wave 2 into
    // a gap.
    if (!entry) continue;
    if (static_cast<size_t>(entry->wave) > waveCount) {
      waves.error = name + " row " + std::to_string(row.line()) + ": wave " + std::to_string(entry->wave) +
                    " follows wave " + std::to_string(static_cast<int>(waveCount) - 1);
      return waves;
    }
    waves.error = LimitError(limits, name, row, entry->wave, ++perWave[entry->wave], waves.items.size() + 1);
    if (!waves.error.empty()) return waves;
    if (static_cast<size_t>(entry->wave) == waveCount) ++waveCount;
    waves.items.push_back(*entry);
  }
  if (waveCount == 0) waves.error = name + " has no wave";
  return waves;
}

// Tournament form: spawn rows and loop rows, with the increments carried
// down the file; the stored waves must run 0, 1, 2 ... and none be empty.
Waves ReadTournamentWaves(const TableRows& rows, int gateCount, const std::string& name,
                          const ReadMapData::Limits& limits) {
  WaveTable table;
  // The rows of currentWave collect here and enter the table when another wave begins, a loop row
  // needs them or the file ends.
  std::vector<Item> pending;
  int currentWave = 0;
  float increment = 0;
  float moveIncrement = 0;
  Waves waves;
  for (const TableRow& row : rows) {
    const std::string* loop = row.Find("loop");
    if (!loop) {
      // A table without a loop column loses all its rows here and ends up rejected as having no
      // wave.
      DropRow(row, "no loop cell");
      continue;
    }
    std::optional<int> loopWave;
    std::optional<int> rowWave;
    try {
      // Both values wait in temporaries until the loop and wave cells have parsed too, so a bad
      // cell leaves the carried increments as they were. A cell of 25 becomes 0.25.
      const float nextIncrement = row.Get("increment").empty() ? increment : *row.Float("increment") / 100.0f;
      const float nextMove = row.Get("move_increment").empty() ? moveIncrement : *row.Float("move_increment") / 100.0f;
      if (!TrimSpace(*loop).empty()) {
        loopWave = row.ParseIntPiece("loop", *loop);
        rowWave = row.RequireInt("wave");
      }
      // Taken over before ReadEntry checks the row, so a spawn row dropped there still passes its
      // increments on.
      increment = nextIncrement;
      moveIncrement = nextMove;
    } catch (const TableError& e) {
      DropRow(row, e.what());
      continue;
    }

    if (!loopWave) {
      std::optional<Item> entry = ReadEntry(row, gateCount, increment, moveIncrement);
      if (!entry) continue;
      if (entry->wave != currentWave) {
        // If the first spawn row names wave 1, this stores an empty wave 0, which the final check
        // rejects. The rows of one wave must stand together, since returning to it later replaces
        // the list stored before.
        table.Store(currentWave, pending);
        pending.clear();
        currentWave = entry->wave;
      }
      pending.push_back(*entry);
      waves.error = LimitError(limits, name, row, currentWave, pending.size(), table.Entries() + pending.size());
      if (!waves.error.empty()) return waves;
      continue;
    }

    if (*rowWave < 0) {
      DropRow(row, "loop of wave " + std::to_string(*rowWave) + " names a negative wave");
      continue;
    }
    // Only the wave number can be judged yet, hence the zero counts.
    waves.error = LimitError(limits, name, row, *rowWave, 0, 0);
    if (!waves.error.empty()) return waves;
    // The wave written just before may be the one this row repeats: store it first.
    if (*rowWave != currentWave) table.Store(currentWave, pending);
    // On a miss, pending and currentWave stay as they are, so later rows still extend the open
    // wave and storing it again replaces the same list.
    const std::vector<Item>* source = table.Find(*loopWave);
    if (!source) {
      DropRow(row, "loop of wave " + std::to_string(*rowWave) + " names wave " + std::to_string(*loopWave) +
                       ", which is not stored yet");
      continue;
    }
    // A copy, because Store may move the list that source points to, and the source wave must keep
    // its own values. With loop 0, wave 4 and increment 25, the entries of wave 0 come back as
    // wave 4 with increment 0.25, while no, time, id and gate are unchanged.
    std::vector<Item> copy = *source;
    for (Item& item : copy) {
      item.wave = *rowWave;
      item.increment = increment;
      item.moveSpeedIncrement = moveIncrement;
    }
    const size_t copied = copy.size();
    table.Store(*rowWave, std::move(copy));
    // Spawn rows already read for this same wave give way to the copy; rows of another wave were
    // stored above.
    pending.clear();
    currentWave = *rowWave + 1;  // below the wave limit, so no overflow
    waves.error = LimitError(limits, name, row, *rowWave, copied, table.Entries());
    if (!waves.error.empty()) return waves;
  }
  // After a closing loop row, pending is empty and currentWave is one the file does not have;
  // storing it would add an empty wave and reject the file.
  if (!pending.empty()) table.Store(currentWave, pending);

  const auto& stored = table.Waves();
  if (stored.empty()) {
    waves.error = name + " has no wave";
    return waves;
  }
  for (size_t i = 0; i < stored.size(); ++i) {
    // Order counts as well as presence: waves first stored as 0, 2, 1 are rejected at wave 2.
    if (stored[i].first != static_cast<int>(i)) {
      waves.error = name + ": wave " + std::to_string(stored[i].first) + " follows wave " +
                    std::to_string(static_cast<int>(i) - 1);
      return waves;
    }
    if (stored[i].second.empty()) {
      waves.error = name + ": wave " + std::to_string(i) + " is empty";
      return waves;
    }
  }
  for (const auto& [wave, items] : stored) waves.items.insert(waves.items.end(), items.begin(), items.end());
  return waves;
}

}  // namespace

bool ReadMapData::Reject(std::string reason) {
  lastError_ = std::move(reason);
  Log::Error("[ReadMap] " + lastError_);
  return false;
}

bool ReadMapData::StartReadMap(int mapId) {
  if (const TextAssetRef* map = MapAt(Data::BaseData::Instance().map_data, mapId)) return StartReadMap(*map);
  // This path does not reach ReadWaveFile, which otherwise does the clearing.
  if (target_) target_->ClearListEnemy();
  return Reject("no campaign map " + std::to_string(mapId));
}

bool ReadMapData::ReadMapTournament(int mapId) {
  if (const TextAssetRef* map = MapAt(Data::BaseData::Instance().tournament_map_data, mapId)) {
    return ReadMapTournament(*map);
  }
  if (target_) target_->ClearListEnemy();
  return Reject("no tournament map " + std::to_string(mapId));
}

bool ReadMapData::StartReadMap(const TextAssetRef& asset) { return ReadWaveFile(asset, false); }

bool ReadMapData::ReadMapTournament(const TextAssetRef& asset) { return ReadWaveFile(asset, true); }

bool ReadMapData::ReadWaveFile(const TextAssetRef& asset, bool tournament) {
  lastError_.clear();
  if (!target_) return Reject("no battle state to read the map into");
  target_->ClearListEnemy();
  const TableRows rows = CSVReader::Read(asset);
  const std::string name = asset ? asset->name : tournament ? "tournament map" : "map";
  if (rows.empty()) return Reject(name + " has no rows");

  Settings settings;
  try {
    // Row 0 is not taken out of rows; the wave parser reads it again as its first row.
    settings = ReadSettings(rows[0], !tournament);
  } catch (const TableError& e) {
    return Reject(std::string("settings row: ") + e.what());
  }
  const int gateCount = target_->GateCount();
  const Waves waves = tournament ? ReadTournamentWaves(rows, gateCount, name, limits_)
                                 : ReadBasicWaves(rows, gateCount, name, limits_);
  if (!waves.error.empty()) return Reject(waves.error);

  // From here on the file is accepted and the writes are not undone, so a new check belongs above
  // this line.
  WriteSettings(*target_, settings, !tournament);
  for (const Item& e : waves.items) {
    target_->AddEnemy(e.wave, e.no, e.time, e.id, e.gate, e.increment, e.moveSpeedIncrement);
  }
  // Raised last, when the target holds the settings and all entries.
  EventManager::OnReadMapDataDone();
  return true;
}
