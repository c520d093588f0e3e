/*
 * Loads a table, picks the row at the position of the selected difficulty and tests the wanted
 * columns before handing it out, so callers can read those columns as numbers without catching
 * anything. A check that fails is logged under the caller's name and gives an empty optional.
 */
#include "game/projectiles/mapobjects/EnvironmentTable.h"

#include "game/battle/state/StartGameData.h"
#include "game/config/tables/TextAsset.h"
#include "game/foundation/Log.h"

namespace Environments {

std::optional<TableRow> PickDifficultyRow(const TableRows& rows, std::string_view path,
                                          std::initializer_list<std::string_view> columns, std::string_view who) {
  // A negative difficulty becomes a huge index here, so the single comparison below rejects it
  // too.
  const auto at = static_cast<size_t>(Gameplay::StartGameData::selectedDifficulty());
  if (at >= rows.size()) {
    Log::Error(std::string("[").append(who) + "] " + std::string(path) + " has no row for difficulty " + std::to_string(at) +
               "; it stays inert");
    return std::nullopt;
  }
  const TableRow& row = rows[at];
  try {
    // The values are thrown away: the call is made for its exception, before a caller has assigned
    // half its fields.
    for (std::string_view column : columns) (void)row.RequireFloat(column);
  } catch (const TableError& e) {
    Log::Error("[" + std::string(who) + "] " + e.what() + "; it stays inert");
    return std::nullopt;
  }
  return row;
}

std::optional<TableRow> ReadDifficultyRow(std::string_view path, std::initializer_list<std::string_view> columns,
                                          std::string_view who) {
  if (path.empty()) {
    Log::Error(std::string("[").append(who) + "] names no parameter table; it stays inert");
    return std::nullopt;
  }
  return PickDifficultyRow(CSVReader::Read(LoadTextAsset(path)), path, columns, who);
}

}  // namespace Environments
