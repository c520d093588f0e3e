/*
 * Turns table text into rows that answer lookups by column name. Read cuts the text into numbered
 * lines, takes the first as the header and builds a row from each later line that has a first
 * cell, with all rows sharing one column index and one asset name. Lookups and number readers go
 * through IndexOf, and a cell that fails to parse ends in a TableError placed by Where. Views into
 * the source text are used only while reading; rows own copies of their cells.
 */
#include "game/config/tables/CSVReader.h"

#include <algorithm>

#include "engine/text/Parse.h"
#include "game/foundation/Log.h"

namespace {

// Get and asset return references, so the absent case needs a string that outlives the call.
const std::string kEmpty;

// Strips every quote at both ends, then restores commas: "1|2" in quotes becomes 1,2. A space
// outside a quote stops the stripping, so that quote stays.
std::string Unquoted(std::string_view cell) {
  while (!cell.empty() && cell.front() == CSVReader::TRIM_CHARS) cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == CSVReader::TRIM_CHARS) cell.remove_suffix(1);
  std::string out(cell);
  std::replace(out.begin(), out.end(), CSVReader::comma, ',');
  return out;
}

struct Line {
  std::string_view text;
  int number;  // 1-based line in the file, CR LF counted once
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 1;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') continue;
    lines.push_back({text.substr(start, i - start), number});
    // The CR of a CR LF pair does not advance the number; its LF does. In "a\r\nb" the line a and
    // the empty line after it are both 1, and b is 2.
    if (c == '\n' || i + 1 >= text.size() || text[i + 1] != '\n') ++number;
    start = i + 1;
  }
  // The text after the last line end is added even when empty, so the result has at least one
  // line.
  lines.push_back({text.substr(start), number});
  return lines;
}

// Being noreturn lets the parsers end on this call without a return value. A message reads:
// [ReadData] gem_shop row 4 column price: "abc" is not an integer.
[[noreturn]] void ThrowBadNumber(const TableRow& row, std::string_view column, std::string_view cell,
                                 std::string_view kind) {
  throw TableError("[ReadData] " + row.Where(column) + ": \"" + std::string(cell) + "\" is not " +
                   std::string(kind));
}

}  // namespace

// Gives one piece more than there are separators: "a;;b;" yields a, empty, b, empty, and empty
// text yields one empty piece. The pieces point into the text, which must outlive them.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<std::string_view> SplitDropEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> parts = SplitKeepEmpty(text, separator);
  std::erase_if(parts, [](std::string_view p) { return p.empty(); });
  return parts;
}

std::string_view TrimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

std::optional<size_t> TableRow::IndexOf(std::string_view column) const {
  if (columns_) {
    const auto at = columns_->position.find(column);
    if (at != columns_->position.end() && at->second < indexed_) return at->second;
  }
  for (size_t i = indexed_; i < cells_.size(); ++i) {
    if (cells_[i].first == column) return i;
  }
  return std::nullopt;
}

// The pointer refers into cells_, so a Set that appends a cell can invalidate it.
const std::string* TableRow::Find(std::string_view column) const {
  const std::optional<size_t> at = IndexOf(column);
  return at ? &cells_[*at].second : nullptr;
}

const std::string& TableRow::Get(std::string_view column) const {
  const std::string* cell = Find(column);
  return cell ? *cell : kEmpty;
}

void TableRow::Set(std::string column, std::string cell) {
  if (const std::optional<size_t> at = IndexOf(column)) {
    cells_[*at].second = std::move(cell);
    return;
  }
  cells_.emplace_back(std::move(column), std::move(cell));
}

const std::string& TableRow::asset() const { return asset_ ? *asset_ : kEmpty; }

std::string TableRow::Where(std::string_view column) const {
  // The row number is the line in the file, header included, so the first line after the header is
  // row 2.
  return (asset_ ? *asset_ : std::string("table")) + " row " + std::to_string(line_) + " column " +
         std::string(column);
}

std::int32_t TableRow::ParseIntPiece(std::string_view column, std::string_view piece) const {
  // Only the parse sees the trimmed text; the error message quotes the piece as it was.
  if (auto value = engine::ParseInt(TrimSpace(piece))) return *value;
  ThrowBadNumber(*this, column, piece, "an integer");
}

float TableRow::ParseFloatPiece(std::string_view column, std::string_view piece) const {
  if (auto value = engine::ParseFloat(TrimSpace(piece))) return *value;
  ThrowBadNumber(*this, column, piece, "a number");
}

std::optional<std::int32_t> TableRow::Int(std::string_view column) const {
  const std::string* cell = Find(column);
  if (!cell) return std::nullopt;
  return ParseIntPiece(column, *cell);
}

std::optional<std::int64_t> TableRow::Int64(std::string_view column) const {
  const std::string* cell = Find(column);
  if (!cell) return std::nullopt;
  if (auto value = engine::ParseInt64(TrimSpace(*cell))) return *value;
  ThrowBadNumber(*this, column, *cell, "an integer");
}

std::optional<float> TableRow::Float(std::string_view column) const {
  const std::string* cell = Find(column);
  if (!cell) return std::nullopt;
  return ParseFloatPiece(column, *cell);
}

std::int32_t TableRow::RequireInt(std::string_view column) const {
  // Int itself throws for a malformed cell, so the throw below is reached only when the column is
  // absent.
  if (auto value = Int(column)) return *value;
  throw TableError("[ReadData] " + Where(column) + ": missing");
}

float TableRow::RequireFloat(std::string_view column) const {
  if (auto value = Float(column)) return *value;
  throw TableError("[ReadData] " + Where(column) + ": missing");
}

TableRows CSVReader::Read(const TextAssetRef& asset) {
  if (!asset) {
    Log::Error("[ReadData] Read data null");
    return {};
  }
  return Read(std::string_view(asset->text), asset->name);
}

TableRows CSVReader::Read(const std::optional<std::string>& text, std::string_view assetName) {
  if (!text) {
    Log::Error("[ReadData] Read data null");
    return {};
  }
  // The explicit view selects the overload that does the reading; a plain std::string would
  // convert to either parameter type and make the call ambiguous.
  return Read(std::string_view(*text), assetName);
}

TableRows CSVReader::Read(std::string_view text, std::string_view assetName) {
  TableRows rows;
  const std::vector<Line> lines = SplitLines(StripByteOrderMark(text));
  if (lines.size() < 2) return rows;
  const std::vector<std::string_view> header = SplitKeepEmpty(lines[0].text, SPLIT_RE);
  // A repeated name shares the position of its first appearance, so the cells
  // of a line are always the first distinct columns.
  auto columns = std::make_shared<TableColumns>();
  std::vector<size_t> positions;
  positions.reserve(header.size());
  for (std::string_view name : header) {
    // The size is taken before the insertion, so a new name gets the next free position and a
    // repeated one keeps its old one: id;gem;gem;price gives 0, 1, 1, 2.
    positions.push_back(columns->position.try_emplace(std::string(name), columns->position.size()).first->second);
  }
  auto asset = std::make_shared<const std::string>(assetName);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> cells = SplitKeepEmpty(lines[i].text, SPLIT_RE);
    // The raw text is tested, before unquoting, so a first cell holding just a pair of quotes
    // keeps its row.
    if (cells.empty() || cells[0].empty()) continue;
    TableRow row(asset, lines[i].number, columns);
    for (size_t j = 0; j < header.size() && j < cells.size(); ++j) {
      if (positions[j] < row.cells_.size()) {
        row.cells_[positions[j]].second = Unquoted(cells[j]);
      } else {
        row.cells_.emplace_back(std::string(header[j]), Unquoted(cells[j]));
      }
    }
    // Marks where header cells end; cells that Set appends later lie beyond it and are found by
    // scanning.
    row.indexed_ = row.cells_.size();
    rows.push_back(std::move(row));
  }
  return rows;
}
