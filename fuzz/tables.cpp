// The table reader: any text gives rows whose every cell reads back by name,
// as text, as numbers (strict) and as "@" lists, without a fault.
#include "FuzzInput.h"
#include "game/config/tables/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TableRows rows = CSVReader::Read(fuzz::Text(data, size), "fuzz.csv");
  for (const TableRow& row : rows) {
    for (const auto& [column, cell] : row.Cells()) {
      fuzz::Require(row.Find(column) != nullptr, "a cell of the row is found by its column");
      try {
        (void)row.Int(column);
      } catch (const TableError&) {
      }
      try {
        (void)row.Int64(column);
      } catch (const TableError&) {
      }
      try {
        (void)row.Float(column);
      } catch (const TableError&) {
      }
      for (std::string_view piece : SplitDropEmpty(cell, '@')) {
        try {
          (void)row.ParseIntPiece(column, piece);
        } catch (const TableError&) {
        }
      }
    }
  }
  return 0;
}
