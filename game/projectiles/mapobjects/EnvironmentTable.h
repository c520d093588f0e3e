// The parameter tables of the map objects that read one: a header row and one
// row per difficulty (row position = the selected difficulty). A missing row,
// a missing column or a cell that is not a number is logged and gives no row,
// so the object stays inert rather than fighting with made-up numbers.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/config/tables/CSVReader.h"

namespace Environments {

// The row of `path` (below the data root) for the selected difficulty, with
// every one of `columns` present and numeric; `who` names the object in the log.
std::optional<TableRow> ReadDifficultyRow(std::string_view path, std::initializer_list<std::string_view> columns,
                                          std::string_view who);
// The same over a table already read (tests).
std::optional<TableRow> PickDifficultyRow(const TableRows& rows, std::string_view path,
                                          std::initializer_list<std::string_view> columns, std::string_view who);

}  // namespace Environments
