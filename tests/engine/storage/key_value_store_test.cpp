/*
 * Holds the memory store and the SQLite store to one contract by running every TEST_P once per
 * StoreMaker. SetUp has the maker build a new store over a new temporary folder, so no test sees
 * another's data. The contract tests go through the KeyValueStore interface alone, which keeps
 * them valid for both stores. A last plain test covers how the memory store answers Save.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

// The shared contract, run against both stores.
struct StoreMaker {
  // Becomes part of the generated test name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& folder, Logger& log)> make;
};

class KeyValueStoreContract : public testing::TestWithParam<StoreMaker> {
 protected:
  void SetUp() override { store_ = GetParam().make(folder_.path(), log_); }

  // Members are destroyed in reverse order, so store_ must stay last: it then closes while the
  // logger and the folder it was given still exist.
  TempFolder folder_;
  Logger log_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreContract, TextsAndNumbersRoundTripWhateverTheirBytes) {
  // The length is passed because a std::string built from the bare literal would stop at the NUL
  // and hold just "a".
  const std::string withNul("a\0b", 3);
  const std::pair<std::string, std::string> texts[] = {
      {"setting", R"({"l":1,"m":true})"},
      {"empty", ""},
      {"", "empty key"},
      {"h\xC3\xA9ros/\xE5\xBC\x93", "\xF0\x9F\x8F\xB9 \xD0\xBB\xD1\x83\xD0\xBA"},
      {"k'); DROP TABLE entries;--", "v' OR '1'='1"},
      {"percent%_and\\back\"quote", "?1 ?2 :name @x $y"},
      {withNul, withNul + withNul},
      {"long", std::string(200000, 'x')},
  };
  // All texts are written before the first is read, so a write that disturbed another key would
  // show.
  for (const auto& [key, value] : texts) ASSERT_TRUE(store_->SetString(key, value)) << key;
  for (const auto& [key, value] : texts) {
    EXPECT_TRUE(store_->Has(key)) << key;
    // The fallback differs from every stored value, the empty one included, so a lost entry cannot
    // pass as a stored one.
    EXPECT_EQ(store_->GetString(key, "default"), value) << key;
  }
  const std::pair<const char*, int> numbers[] = {{"zero", 0}, {"vip", 7}, {"min", INT_MIN}, {"max", INT_MAX}, {"neg", -1}};
  for (const auto& [key, value] : numbers) ASSERT_TRUE(store_->SetInt(key, value));
  for (const auto& [key, value] : numbers) EXPECT_EQ(store_->GetInt(key, 99), value) << key;
}

TEST_P(KeyValueStoreContract, MissingKeysGiveTheDefault) {
  EXPECT_FALSE(store_->Has("absent"));
  EXPECT_EQ(store_->GetString("absent"), "");
  EXPECT_EQ(store_->GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(store_->GetInt("absent"), 0);
  EXPECT_EQ(store_->GetInt("absent", -3), -3);
}

// A key holds one value of one type. A write of the other type replaces it, and a read of the
// wrong type gives the caller's default instead of converting: "12" read as a number gives -1, not
// 12.
TEST_P(KeyValueStoreContract, LastTypeWrittenWinsAndTheOtherTypeReadsAsDefault) {
  ASSERT_TRUE(store_->SetString("language_local", "12"));
  EXPECT_EQ(store_->GetInt("language_local", -1), -1);  // a text is never read as a number
  ASSERT_TRUE(store_->SetInt("language_local", 3));
  EXPECT_EQ(store_->GetInt("language_local", -1), 3);
  EXPECT_EQ(store_->GetString("language_local", "none"), "none");
  ASSERT_TRUE(store_->SetString("language_local", "vi"));
  EXPECT_EQ(store_->GetString("language_local"), "vi");
  EXPECT_EQ(store_->GetInt("language_local", -1), -1);
}

TEST_P(KeyValueStoreContract, DeleteRemovesOneKeyAndDeleteAllEveryKey) {
  ASSERT_TRUE(store_->SetString("money", "{}"));
  ASSERT_TRUE(store_->SetString("quest", "{}"));
  ASSERT_TRUE(store_->SetInt("time_backup", 5));
  EXPECT_TRUE(store_->Delete("money"));
  EXPECT_TRUE(store_->Delete("money"));  // deleting a missing key is fine
  EXPECT_FALSE(store_->Has("money"));
  EXPECT_TRUE(store_->Has("quest"));
  EXPECT_TRUE(store_->DeleteAll());
  EXPECT_FALSE(store_->Has("quest"));
  EXPECT_FALSE(store_->Has("time_backup"));
  // DeleteAll empties the store but leaves it usable, and a deleted key can be written again.
  ASSERT_TRUE(store_->SetString("quest", "again"));
  EXPECT_EQ(store_->GetString("quest"), "again");
}

TEST_P(KeyValueStoreContract, OverwritingReplacesTheValue) {
  ASSERT_TRUE(store_->SetString("info", "first"));
  ASSERT_TRUE(store_->SetString("info", "second"));
  EXPECT_EQ(store_->GetString("info"), "second");
  ASSERT_TRUE(store_->SetInt("count", 1));
  ASSERT_TRUE(store_->SetInt("count", 2));
  EXPECT_EQ(store_->GetInt("count"), 2);
}

TEST_P(KeyValueStoreContract, BatchAppliesEveryWriteInOrder) {
  ASSERT_TRUE(store_->SetString("gone", "x"));
  ASSERT_TRUE(store_->SetString("kept", "old"));
  // The writes take effect in sequence: money becomes 5 and then 6, and count goes from the number
  // 7 to a text, so reading it as a number gives the default. Removing a key that does not exist
  // does not fail the batch, and kept, which the batch does not name, holds its old value.
  const KeyValueWrite batch[] = {
      KeyValueWrite::String("money", R"({"g":5})"), KeyValueWrite::Int("count", 7), KeyValueWrite::Remove("gone"),
      KeyValueWrite::String("money", R"({"g":6})"),  // a key written twice keeps the later write
      KeyValueWrite::Remove("never there"),          KeyValueWrite::String("count", "text now"),
  };
  ASSERT_TRUE(store_->WriteBatch(batch));
  EXPECT_EQ(store_->GetString("money"), R"({"g":6})");
  EXPECT_EQ(store_->GetString("count"), "text now");
  EXPECT_EQ(store_->GetInt("count", -1), -1);
  EXPECT_FALSE(store_->Has("gone"));
  EXPECT_EQ(store_->GetString("kept"), "old");
  // An empty batch counts as success.
  EXPECT_TRUE(store_->WriteBatch({}));
  // The store takes single writes as before.
  ASSERT_TRUE(store_->SetInt("after", 1));
  EXPECT_EQ(store_->GetInt("after"), 1);
}

// Each maker listed here gets a run of the whole contract, so a further store joins by adding one
// entry. The last argument names the runs after the makers.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    testing::Values(StoreMaker{"Memory", [](const std::filesystem::path&, Logger&) -> std::unique_ptr<KeyValueStore> {
                                 return std::make_unique<MemoryKeyValueStore>();
                               }},
                    StoreMaker{"Sqlite", [](const std::filesystem::path& folder, Logger& log) -> std::unique_ptr<KeyValueStore> {
                                 return std::make_unique<SqliteKeyValueStore>(folder / "prefs.sqlite", log);
                               }}),
    [](const testing::TestParamInfo<StoreMaker>& info) { return std::string(info.param.name); });

// Save returns false because the values live only as long as the object, yet they stay readable
// after the call.
TEST(MemoryKeyValueStoreTest, SaveReportsThatNothingIsKept) {
  MemoryKeyValueStore store;
  store.SetInt("a", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(store.GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
