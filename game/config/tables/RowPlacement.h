// The three ways the loaders turn table rows into records:
// - one record per row, in row order;
// - keyed by a column: the record sits at the position of its key; the first
//   row of a key makes and parses the record, later rows of that key are
//   merged into it, and positions no row names hold empty filler records;
// - grouped by a column in first-seen order: the first row of a key appends
//   a new parsed record, later rows of that key are merged into it.
// Grouping follows the key's value, never a record's own Id, so a record whose
// Id differs from its key (a reward's id, say) still collects all its rows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/config/tables/CSVReader.h"
#include "game/foundation/Log.h"

// Keys beyond this are data errors (a typo would otherwise allocate millions
// of filler records).
inline constexpr int kMaxKeyedPosition = 100000;

template <class T>
using RowStep = std::function<void(T& record, const TableRow& row)>;
// The key of a row, or nullopt to drop the row (the key function logs why).
using RowKey = std::function<std::optional<int>(const TableRow& row)>;

// A key read from an integer column, `fallback` when the row lacks it.
inline RowKey KeyColumn(std::string column, int fallback = 0) {
  return [column = std::move(column), fallback](const TableRow& row) -> std::optional<int> {
    return row.Int(column).value_or(fallback);
  };
}
// A key read from an integer column that every row must have.
inline RowKey RequiredKeyColumn(std::string column) {
  return [column = std::move(column)](const TableRow& row) -> std::optional<int> {
    if (auto key = row.Int(column)) return key;
    Log::Error("[ReadData] " + row.Where(column) + ": missing, row dropped");
    return std::nullopt;
  };
}

template <class T>
std::vector<std::shared_ptr<T>> PlaceOnePerRow(const TableRows& rows, const RowStep<T>& parse) {
  std::vector<std::shared_ptr<T>> records;
  records.reserve(rows.size());
  for (const TableRow& row : rows) {
    auto record = std::make_shared<T>();
    parse(*record, row);
    records.push_back(std::move(record));
  }
  return records;
}

template <class T>
std::vector<std::shared_ptr<T>> PlaceKeyed(const TableRows& rows, const RowKey& keyOf, const RowStep<T>& first,
                                           const RowStep<T>& next) {
  std::vector<std::shared_ptr<T>> records;
  std::vector<bool> started;
  for (const TableRow& row : rows) {
    const std::optional<int> key = keyOf(row);
    if (!key) continue;
    if (*key < 0 || *key > kMaxKeyedPosition) {
      Log::Error("[ReadData] " + row.asset() + " row " + std::to_string(row.line()) + ": key " +
                 std::to_string(*key) + " out of range, row dropped");
      continue;
    }
    const size_t at = static_cast<size_t>(*key);
    if (at < started.size() && started[at]) {
      next(*records[at], row);
      continue;
    }
    while (records.size() <= at) {
      records.push_back(std::make_shared<T>());
      started.push_back(false);
    }
    started[at] = true;
    first(*records[at], row);
  }
  return records;
}

template <class T>
std::vector<std::shared_ptr<T>> PlaceGrouped(const TableRows& rows, const RowKey& keyOf, const RowStep<T>& first,
                                             const RowStep<T>& next) {
  std::vector<std::shared_ptr<T>> records;
  std::map<int, size_t> positions;
  for (const TableRow& row : rows) {
    const std::optional<int> key = keyOf(row);
    if (!key) continue;
    if (auto found = positions.find(*key); found != positions.end()) {
      next(*records[found->second], row);
      continue;
    }
    positions.emplace(*key, records.size());
    records.push_back(std::make_shared<T>());
    first(*records.back(), row);
  }
  return records;
}

// The usual steps: ParseData on the first row of a record, AddData on the others.
template <class T>
RowStep<T> ParseStep() {
  return [](T& record, const TableRow& row) { record.ParseData(row); };
}
template <class T>
RowStep<T> AddStep() {
  return [](T& record, const TableRow& row) { record.AddData(row); };
}
