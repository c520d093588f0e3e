/*
 * Fixes the table dialect the reader accepts and the way its rows answer afterwards. The case
 * table feeds short texts through the reader and compares complete rows, while the separate tests
 * cover wide tables, file line numbers, number parsing and missing input. Cells are split at
 * semicolons under a header line. A row keeps just the cells its line had, so an absent cell and
 * an empty one are different things throughout.
 */
#include "game/config/tables/CSVReader.h"

#include <map>

#include "ConfigTestSupport.h"

namespace {

using RowMap = std::map<std::string, std::string>;

// Copying the cells into maps lets whole rows be compared at once, whatever order the cells are
// kept in. A cell the line did not have shows up as a missing key.
std::vector<RowMap> ReadMaps(std::string_view text) {
  std::vector<RowMap> maps;
  for (const TableRow& row : CSVReader::Read(text, "t")) maps.emplace_back(row.Cells().begin(), row.Cells().end());
  return maps;
}

struct DialectCase {
  const char* name;
  std::string text;
  std::vector<RowMap> rows;
};

class CSVReaderTest : public ConfigTest, public ::testing::WithParamInterface<DialectCase> {};

TEST_P(CSVReaderTest, ReadsTheDialectIntoExactRows) {
  EXPECT_EQ(ReadMaps(GetParam().text), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Dialect, CSVReaderTest,
    ::testing::Values(
        DialectCase{"LineFeeds", "id;name\n1;a\n2;b", {{{"id", "1"}, {"name", "a"}}, {{"id", "2"}, {"name", "b"}}}},
        DialectCase{"CarriageReturnLineFeeds", "id;name\r\n1;a\r\n2;b\r\n",
                    {{{"id", "1"}, {"name", "a"}}, {{"id", "2"}, {"name", "b"}}}},
        DialectCase{"LoneCarriageReturns", "id\r1\r2", {{{"id", "1"}}, {{"id", "2"}}}},
        DialectCase{"HeaderWithoutLineBreak", "id;name", {}},
        DialectCase{"HeaderWithOneLineBreak", "id;name\n", {}},
        DialectCase{"QuotesAndPipe", "id;v\n1;\"\"1|2\"\"", {{{"id", "1"}, {"v", "1,2"}}}},
        DialectCase{"SpacesOutsideQuotesKeepBoth", "id;v\n1; \"x\" ", {{{"id", "1"}, {"v", " \"x\" "}}}},
        DialectCase{"CellsBeyondHeaderIgnored", "a;b\n1;2;3", {{{"a", "1"}, {"b", "2"}}}},
        DialectCase{"MissingCellIsAbsent", "a;b\n1", {{{"a", "1"}}}},
        DialectCase{"EmptyFirstCellSkipsRow", "a;b\n;2\n3;4", {{{"a", "3"}, {"b", "4"}}}},
        DialectCase{"QuoteOnlyFirstCellIsRead", "a;b\n\"\";2", {{{"a", ""}, {"b", "2"}}}},
        DialectCase{"QuotedHeaderKeepsQuotes", "\"id\";v\n1;2", {{{"\"id\"", "1"}, {"v", "2"}}}},
        DialectCase{"RepeatedHeaderLaterWins", "a;a\n1;2", {{{"a", "2"}}}},
        DialectCase{"RepeatedHeaderInAShortLine", "a;b;a;c\n1;2\n3;4;5\n6;7;8;9",
                    {{{"a", "1"}, {"b", "2"}}, {{"a", "5"}, {"b", "4"}}, {{"a", "8"}, {"b", "7"}, {"c", "9"}}}},
        DialectCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFid;v\n7;x", {{{"id", "7"}, {"v", "x"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cell of a wide table is found by name, cells set later included.
TEST_F(ConfigTest, EveryColumnOfAWideTableIsFoundByName) {
  constexpr int kColumns = 5000;
  std::string header, line;
  for (int c = 0; c < kColumns; ++c) {
    header += (c ? ";c" : "c") + std::to_string(c);
    // The value is three times the column number, so a lookup that lands on a neighbouring column
    // gives a visibly wrong result.
    line += (c ? ";" : "") + std::to_string(c * 3);
  }
  // The last line repeats just the first cell, which makes a row with one cell under 5000 headers.
  const std::string text = header + "\n" + line + "\n" + line.substr(0, line.find(';'));
  TableRows rows = CSVReader::Read(std::string_view(text), "wide");
  ASSERT_EQ(rows.size(), 2u);
  for (int c = 0; c < kColumns; ++c) ASSERT_EQ(rows[0].Int("c" + std::to_string(c)), c * 3) << c;
  EXPECT_FALSE(rows[1].Has("c1"));
  // The three calls cover different paths: a header column the short line did not reach, a name
  // outside the header, and a cell that already has a value. Two cells are added to the existing
  // one, hence the size of 3.
  rows[1].Set("c1", "x");
  rows[1].Set("extra", "y");
  rows[1].Set("c0", "z");
  EXPECT_EQ(rows[1].Get("c1"), "x");
  EXPECT_EQ(rows[1].Get("extra"), "y");
  EXPECT_EQ(rows[1].Get("c0"), "z");
  EXPECT_EQ(rows[1].size(), 3u);
}

TEST_F(ConfigTest, RowsRememberTheirFileLineWithCarriageReturnLineFeedsCountedOnce) {
  const TableRows rows = CSVReader::Read(std::string_view("id\r\n1\r\n\r\n2"), "shop.csv");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].line(), 2);
  EXPECT_EQ(rows[1].line(), 4);
  EXPECT_EQ(rows[1].asset(), "shop.csv");
}

TEST_F(ConfigTest, NumberCellsAreStrictAndNameTheirPlace) {
  const TableRows rows = CSVReader::Read(std::string_view("id;price;bad;empty\n1; 2.5 ;12abc;"), "shop.csv");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Int("id"), 1);
  // Spaces around a number are accepted, but letters after the digits are not, as the next check
  // shows.
  EXPECT_FLOAT_EQ(*rows[0].Float("price"), 2.5f);
  EXPECT_EQ(rows[0].Int("absent"), std::nullopt);
  try {
    (void)rows[0].Int("bad");
    FAIL() << "no error";
  } catch (const TableError& e) {
    // The row in the message is the line in the file, with the header as row 1.
    EXPECT_STREQ(e.what(), "[ReadData] shop.csv row 2 column bad: \"12abc\" is not an integer");
  }
  // An empty cell is an error for a number, whereas an absent column gives an empty optional
  // unless the value is required.
  EXPECT_THROW((void)rows[0].Float("empty"), TableError);
  EXPECT_THROW((void)rows[0].RequireInt("absent"), TableError);
}

TEST_F(ConfigTest, MissingAssetOrTextLogsAndGivesNoRows) {
  EXPECT_TRUE(CSVReader::Read(TextAssetRef()).empty());
  EXPECT_TRUE(CSVReader::Read(std::optional<std::string>(), "x").empty());
  EXPECT_TRUE(Logged("[ReadData] Read data null", engine::LogLevel::Error));
  // Clears the errors of the two calls above, so the last check sees just what the empty asset
  // logs. Empty text is valid input with no rows and is not reported as missing.
  ClearLog();
  EXPECT_TRUE(CSVReader::Read(MakeTextAsset("empty.csv", "")).empty());
  EXPECT_FALSE(Logged("Read data null"));
}

TEST_F(ConfigTest, TextAssetsComeFromTheDataRootWithoutByteOrderMark) {
  TextAssetRef asset = LoadTextAsset("tables/bom.csv");
  ASSERT_NE(asset, nullptr);
  // Had the mark been kept, its three bytes would come before "id" and this comparison would fail.
  EXPECT_EQ(asset->text.substr(0, 2), "id");
  EXPECT_EQ(LoadTextAsset("tables/none.csv"), nullptr);
  EXPECT_TRUE(Logged("Missing asset tables/none.csv", engine::LogLevel::Error));
}

}  // namespace
