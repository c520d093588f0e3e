/*
 * Checks three ways of turning table rows into records: by key as the position in the list,
 * grouped by key in first-seen order, and one record per row. Small tables are read and placed
 * into probe records that note which rows reached them. In the keyed and grouped forms the first
 * row of a key goes to the parse step and later rows of that key to the add step.
 */
#include "game/config/tables/RowPlacement.h"

#include "ConfigTestSupport.h"

namespace {

// A record that shows which rows built it: the key it was parsed from (-1 for
// a filler) and the order numbers of every row it took.
struct Probe {
  int parsedKey = -1;
  std::vector<int> rows;
  // Replaces the list instead of appending, so parsing a record a second time would lose its
  // earlier rows and fail the comparison.
  void ParseData(const TableRow& row) {
    parsedKey = *row.Int("key");
    rows = {*row.Int("n")};
  }
  void AddData(const TableRow& row) { rows.push_back(*row.Int("n")); }
};

struct PlacementCase {
  const char* name;
  const char* table;  // columns key;n
  bool grouped;
  std::vector<int> parsedKeys;
  std::vector<std::vector<int>> rows;
};

class RowPlacementTest : public ConfigTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RowPlacementTest, PlacesRowsByTheirKey) {
  const PlacementCase& c = GetParam();
  const TableRows rows = CSVReader::Read(std::string_view(c.table), "t");
  auto records = c.grouped ? PlaceGrouped<Probe>(rows, KeyColumn("key"), ParseStep<Probe>(), AddStep<Probe>())
                           : PlaceKeyed<Probe>(rows, KeyColumn("key"), ParseStep<Probe>(), AddStep<Probe>());
  std::vector<int> keys;
  std::vector<std::vector<int>> taken;
  for (const auto& r : records) {
    // Fillers are read like other records, so they must be default-built objects and not null.
    keys.push_back(r->parsedKey);
    taken.push_back(r->rows);
  }
  EXPECT_EQ(keys, c.parsedKeys);
  EXPECT_EQ(taken, c.rows);
}

// With keys 2, 0, 0 the first row creates fillers at positions 0 and 1. The next row has to be
// parsed into position 0 although a record already stands there, and the third is added to it,
// giving rows {2,3}, {} and {1}. Grouping the keys 4, 2, 4 gives two records and no fillers.
INSTANTIATE_TEST_SUITE_P(
    Placements, RowPlacementTest,
    ::testing::Values(
        PlacementCase{"KeyedInOrder", "key;n\n0;1\n1;2\n1;3", false, {0, 1}, {{1}, {2, 3}}},
        PlacementCase{"KeyedWithFillers", "key;n\n2;1", false, {-1, -1, 2}, {{}, {}, {1}}},
        PlacementCase{"KeyZeroAfterAHigherKeyIsParsed", "key;n\n2;1\n0;2\n0;3", false, {0, -1, 2}, {{2, 3}, {}, {1}}},
        PlacementCase{"KeyedRowsMergeByKeyNotByOrder", "key;n\n1;1\n0;2\n1;3", false, {0, 1}, {{2}, {1, 3}}},
        PlacementCase{"NegativeKeyDropped", "key;n\n-1;1\n0;2", false, {0}, {{2}}},
        PlacementCase{"GroupedInFirstSeenOrder", "key;n\n4;1\n2;2\n4;3", true, {4, 2}, {{1, 3}, {2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, OnePerRowKeepsRowOrder) {
  const TableRows rows = CSVReader::Read(std::string_view("key;n\n5;1\n0;2"), "t");
  // The key plays no part here: 5 and 0 stay at positions 0 and 1.
  auto records = PlaceOnePerRow<Probe>(rows, ParseStep<Probe>());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->parsedKey, 5);
  EXPECT_EQ(records[1]->parsedKey, 0);
}

TEST_F(ConfigTest, RequiredKeysDropRowsWithoutOne) {
  // The key column comes second because the reader skips a line whose first cell is empty. The
  // line "2" has a number but no key, and it is row 3 of the file.
  const TableRows rows = CSVReader::Read(std::string_view("n;key\n1;0\n2"), "vip.csv");
  auto records = PlaceKeyed<Probe>(rows, RequiredKeyColumn("key"), ParseStep<Probe>(), AddStep<Probe>());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->rows, std::vector<int>{1});
  EXPECT_TRUE(Logged("vip.csv row 3 column key: missing, row dropped", engine::LogLevel::Error));
}

}  // namespace
