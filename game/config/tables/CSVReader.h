// The reader of the game's configuration tables: semicolon-separated UTF-8
// text with a header line. Every single line feed and every single carriage
// return ends a line (so CR LF leaves an empty line, which is skipped); a line
// whose first cell is empty is skipped; each cell loses its leading and
// trailing double quotes and has "|" turned into ","; header names are taken
// exactly as written. A byte-order mark at the start is dropped first.
//
// Rows keep their asset name and line so a bad cell can be reported with the
// asset, line and column. Number cells are read strictly (engine/text/Parse.h)
// after trimming spaces and tabs: a present cell that is not a number throws
// TableError, which the loaders catch per loader.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/config/tables/TextAsset.h"

// A cell that a row parser could not read; the message names asset, line and column.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The distinct column names of a header, each with its cell position, built
// once per table and shared by its rows so a cell lookup never scans the row.
struct TableColumns {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> position;
};

// One data line of a table: column name -> cell text, in header order. Cells
// that the line lacks are absent, not empty.
class TableRow {
 public:
  TableRow() = default;
  TableRow(std::shared_ptr<const std::string> asset, int line) : asset_(std::move(asset)), line_(line) {}
  // A row of a read table: its cells are the first distinct header columns.
  TableRow(std::shared_ptr<const std::string> asset, int line, std::shared_ptr<const TableColumns> columns)
      : asset_(std::move(asset)), line_(line), columns_(std::move(columns)) {}

  bool Has(std::string_view column) const { return Find(column) != nullptr; }
  // The cell, or null when the row has no such column.
  const std::string* Find(std::string_view column) const;
  // The cell, or "" when absent.
  const std::string& Get(std::string_view column) const;
  // Stores a cell; a repeated column name overwrites the earlier cell in place.
  void Set(std::string column, std::string cell);

  // Strict numbers of a present cell (trimmed of spaces and tabs first);
  // nullopt when absent. A present cell that is not a number throws TableError.
  std::optional<std::int32_t> Int(std::string_view column) const;
  std::optional<std::int64_t> Int64(std::string_view column) const;
  std::optional<float> Float(std::string_view column) const;
  // Assigns the number of a present cell to `field`; an absent column leaves
  // it as it is. A present cell that is not a number throws TableError.
  template <class T>
  void ReadInt(std::string_view column, T& field) const {
    if (auto value = Int(column)) field = *value;
  }
  template <class T>
  void ReadFloat(std::string_view column, T& field) const {
    if (auto value = Float(column)) field = *value;
  }
  // Like Int/Float, but an absent column is an error too.
  std::int32_t RequireInt(std::string_view column) const;
  float RequireFloat(std::string_view column) const;
  // Parses a piece of a cell (a part of an "@" list) as an integer, reported
  // against this row's column when it is not one.
  std::int32_t ParseIntPiece(std::string_view column, std::string_view piece) const;
  float ParseFloatPiece(std::string_view column, std::string_view piece) const;

  // The cells in header order.
  const std::vector<std::pair<std::string, std::string>>& Cells() const { return cells_; }
  size_t size() const { return cells_.size(); }
  const std::string& asset() const;
  int line() const { return line_; }
  // "gem_shop row 4 column price" for messages.
  std::string Where(std::string_view column) const;

 private:
  friend class CSVReader;
  // The position of the column's cell in cells_: through the shared columns,
  // then by search among the cells set by hand.
  std::optional<size_t> IndexOf(std::string_view column) const;

  std::shared_ptr<const std::string> asset_;
  int line_ = 0;
  std::shared_ptr<const TableColumns> columns_;
  size_t indexed_ = 0;  // cells_[i] for i < indexed_ sits at its column's position
  std::vector<std::pair<std::string, std::string>> cells_;
};

using TableRows = std::vector<TableRow>;

// Splits text on a single-character separator, keeping empty pieces.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator);
// Splits text on a separator, dropping empty pieces.
std::vector<std::string_view> SplitDropEmpty(std::string_view text, char separator);
// Text without leading and trailing spaces, tabs and line ends.
std::string_view TrimSpace(std::string_view text);

class CSVReader {
 public:
  static constexpr std::string_view LINE_SPLIT_RE = "\n|\r";
  static constexpr char SPLIT_RE = ';';
  static constexpr char comma = '|';
  static constexpr char TRIM_CHARS = '"';

  // A missing asset logs "[ReadData] Read data null" and gives no rows.
  static TableRows Read(const TextAssetRef& asset);
  // `assetName` labels the rows for error messages.
  static TableRows Read(std::string_view text, std::string_view assetName);
  static TableRows Read(const std::optional<std::string>& text, std::string_view assetName);
};
