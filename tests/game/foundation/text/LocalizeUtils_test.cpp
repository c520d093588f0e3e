/*
 * Checks text lookup, formatting, caching, failure reports and the renaming of configuration rows
 * in LocalizeUtils. Tests write texts into the store per language and key, then call the static
 * helpers, whose cache and list of reported failures outlive a single test. The fixture therefore
 * resets both at either end and installs its own report log through ServiceHooks. Row tests
 * additionally hook in a fake table set and call RefreshLocalize, which writes display names into
 * it.
 */
#include "game/foundation/text/LocalizeUtils.h"

#include <map>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "game/foundation/ServiceHooks.h"

namespace {

struct ReportLog : IExceptionLogClient {
  void SendExceptionLog(const std::string& message) override { sent.push_back(message); }
  std::vector<std::string> sent;
};

// The cache and the reported failures are static, so they are reset before a test and again after
// it, for other fixtures in the same program.
class LocalizeUtilsTest : public FoundationFixture {
 protected:
  LocalizeUtilsTest() {
    LocalizeUtils::ClearCachedLocalize();
    LocalizeUtils::ResetReportedFailures();
    ServiceHooks::exceptionLog = &reports;
  }
  ~LocalizeUtilsTest() override {
    LocalizeUtils::ClearCachedLocalize();
    LocalizeUtils::ResetReportedFailures();
    // The hooks hold plain pointers to the member reports and, in some tests, to local rows; they
    // are dropped here before reports is destroyed.
    ServiceHooks::Clear();
  }
  engine::Localization& store() { return *LocalizeUtils::Store(); }
  ReportLog reports;
};

TEST_F(LocalizeUtilsTest, PlainTextsStayCachedUntilTheCacheIsCleared) {
  store().SetText("en", "popup/title_require", "Required");
  store().SetText("vi", "popup/title_require", "Yeu cau");
  EXPECT_EQ(LocalizeUtils::GetText("popup/title_require"), "Required");
  // Switching the language does not touch the cache: the English text is still returned until
  // ClearCachedLocalize runs.
  store().SetCurrentLanguage("vi");
  EXPECT_EQ(LocalizeUtils::GetText("popup/title_require"), "Required");
  LocalizeUtils::ClearCachedLocalize();
  EXPECT_EQ(LocalizeUtils::GetText("popup/title_require"), "Yeu cau");
  // A key without a text comes back as the text itself.
  EXPECT_EQ(LocalizeUtils::GetText("popup/missing"), "popup/missing");
}

TEST_F(LocalizeUtilsTest, FormattedTextsAreCachedPerDistinctArgumentList) {
  store().SetText("en", "k/two", "{0}-{1}");
  store().SetText("en", "k/pad", "[{0:00}]");
  store().SetText("en", "k/exact", "{0:F9}");
  struct Case {
    const char* name;
    const char* key;
    std::vector<engine::FormatArg> first, second;
    const char* firstText;
    const char* secondText;
  };
  // Each pair would collide under a careless cache key. Joining {1, 23} and {12, 3} without a
  // boundary gives "123" twice; 1 and "1" print alike but only the number obeys the 00 pattern;
  // and a text may itself contain the bytes \x1f and s1:. In the last pair 0.1f widened to double
  // is about 0.10000000149, yet as a float it prints 0.100000000 and as a double 0.100000001.
  const Case cases[] = {
      {"digits split differently", "k/two", {1, 23}, {12, 3}, "1-23", "12-3"},
      {"a number and its text", "k/pad", {1}, {"1"}, "[01]", "[1]"},
      {"a text holding the separator", "k/two", {"a\x1f" "s1:b", "c"}, {"a", "b\x1f" "s1:c"}, "a\x1f" "s1:b-c",
       "a-b\x1f" "s1:c"},
      {"a float and the double it holds", "k/exact", {0.1f}, {0.100000001490116}, "0.100000000", "0.100000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalizeUtils::ClearCachedLocalize();
    EXPECT_EQ(LocalizeUtils::GetFormattedText(c.key, c.first), c.firstText);
    EXPECT_EQ(LocalizeUtils::GetFormattedText(c.key, c.second), c.secondText);
    // Asking for the first list again shows that the second did not overwrite it, and the size of
    // 2 that this call added no entry.
    EXPECT_EQ(LocalizeUtils::GetFormattedText(c.key, c.first), c.firstText);
    EXPECT_EQ(LocalizeUtils::cachedLocalizeTexts.size(), 2u);
  }
}

TEST_F(LocalizeUtilsTest, AnEmptyArgumentListSharesThePlainEntry) {
  store().SetText("en", "popup/require_buy_gem", "Need {0} gems");
  EXPECT_EQ(LocalizeUtils::GetFormattedText("popup/require_buy_gem", {50}), "Need 50 gems");
  EXPECT_EQ(LocalizeUtils::GetText("popup/require_buy_gem"), "Need {0} gems");
  // Changing the store exposes which answers come from the cache. The empty list returns the old
  // plain text with its braces unformatted, and {50} still returns its own entry.
  store().SetText("en", "popup/require_buy_gem", "changed");
  EXPECT_EQ(LocalizeUtils::GetFormattedText("popup/require_buy_gem", {}), "Need {0} gems");
  EXPECT_EQ(LocalizeUtils::GetFormattedText("popup/require_buy_gem", {50}), "Need 50 gems");
}

TEST_F(LocalizeUtilsTest, ATextThatFailsToFormatIsReportedOncePerKeyAndLanguage) {
  // The text needs two arguments and the calls give one, so formatting fails and the raw text is
  // returned.
  store().SetText("en", "event/countdown", "Ends in {0} and {1}");
  store().SetText("vi", "event/countdown", "Con {0} va {1}");
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_EQ(LocalizeUtils::GetFormattedText("event/countdown", {frame}), "Ends in {0} and {1}");
  // Three failing calls log three error lines but send a single report, so a text redrawn every
  // frame cannot flood the report client.
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "Key: event/countdown, Language: en, Exception: "), 3);
  ASSERT_EQ(reports.sent.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test; the exception's
  // own wording is left unchecked.
  EXPECT_EQ(reports.sent[0].rfind("Key: event/countdown, Language: en, Exception: ", 0), 0u);

  // The same key in another language counts as a new failure, which raises the reports to two.
  store().SetCurrentLanguage("vi");
  EXPECT_EQ(LocalizeUtils::GetFormattedText("event/countdown", {1}), "Con {0} va {1}");
  EXPECT_EQ(reports.sent.size(), 2u);

  // Nothing was cached: a corrected text formats at once.
  store().SetText("vi", "event/countdown", "Con {0}");
  EXPECT_EQ(LocalizeUtils::GetFormattedText("event/countdown", {1}), "Con 1");
}

// No text is stored here, so a lookup yields its key and the built key can be compared directly.
// For example "2_" and 5 give tower/tower_name_2_5. Difficulties outside 0 to 2 fall back to
// normal, while rune values outside 0 to 10 give an empty string.
TEST_F(LocalizeUtilsTest, DisplayNameKeys) {
  struct Case {
    std::string got;
    const char* key;
  };
  const Case cases[] = {
      {LocalizeUtils::GetTowerName("2_", 5), "tower/tower_name_2_5"},
      {LocalizeUtils::GetHeroName(3), "hero/hero_name3"},
      {LocalizeUtils::GetPowerUpName(4), "shop/item_name4"},
      {LocalizeUtils::GetEnemyName(12), "enemy/enemy_name12"},
      {LocalizeUtils::GetRuneName(9), "rune/runename_9"},
      {LocalizeUtils::GetDifficultyText(0), "map/map_mode_normal"},
      {LocalizeUtils::GetDifficultyText(1), "map/map_mode_hard"},
      {LocalizeUtils::GetDifficultyText(2), "map/map_mode_challenge"},
      {LocalizeUtils::GetDifficultyText(3), "map/map_mode_normal"},
      {LocalizeUtils::GetDifficultyText(-1), "map/map_mode_normal"},
      {LocalizeUtils::GetRuneValueName(0), "gameplay/nameatk"},
      {LocalizeUtils::GetRuneValueName(7), "gameplay/name_lifesteal"},
      {LocalizeUtils::GetRuneValueName(10), "gameplay/skill_cooldown_name"},
      {LocalizeUtils::GetRuneValueName(11), ""},
      {LocalizeUtils::GetRuneValueName(-1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.key);
}

// The two row shapes cover GetItemName's inputs: FieldItem exposes data members, AccessorRow
// exposes functions of the same names.
struct FieldItem {
  int Id, Quantity, Type;
};
struct AccessorRow {
  int Id() const { return id; }
  int Quantity() const { return quantity; }
  int Type() const { return type; }
  // Aggregate order matters in the initialisers: {2, 5, 1} means id 2, quantity 5, type 1.
  int id, quantity, type;
};

TEST_F(LocalizeUtilsTest, ItemNamesByItemType) {
  store().SetText("en", "crystal", "Crystal");
  store().SetText("en", "quest/gem_name", "Gem");
  store().SetText("en", "shop/item_name2", "Meteor");
  store().SetText("en", "rune/runename_4", "Fury");
  // The type picks the name and the quantity is appended. Types 9 and 0 have one fixed name
  // whatever the id; types 1 and 12 use the id in the key, so id 2 reads shop/item_name2 and id 4
  // reads rune/runename_4.
  EXPECT_EQ(LocalizeUtils::GetItemName(FieldItem{0, 3, 9}), "Crystal x3");
  EXPECT_EQ(LocalizeUtils::GetItemName(FieldItem{0, 50, 0}), "Gem x50");
  EXPECT_EQ(LocalizeUtils::GetItemName(AccessorRow{2, 5, 1}), "Meteor x5");
  AccessorRow rune{4, 1, 12};
  EXPECT_EQ(LocalizeUtils::GetItemName(&rune), "Fury x1");
  // An unknown type leaves the name empty but keeps the quantity, whereas a null row gives a
  // wholly empty string.
  EXPECT_EQ(LocalizeUtils::GetItemName(FieldItem{7, 7, 7}), " x7");
  EXPECT_EQ(LocalizeUtils::GetItemName(static_cast<const AccessorRow*>(nullptr)), "");
}

struct FakeRows : ILocalizedRows {
  // Returns -1 for a table that is not configured, which keeps it apart from a table with zero
  // rows.
  int RowCount(LocalizedTable table) const override {
    auto it = counts.find(table);
    return it == counts.end() ? -1 : it->second;
  }
  // Entries appear only when written, so comparing the whole map with the expected one also
  // catches names written to a table that should stay untouched.
  void SetRowName(LocalizedTable table, int row, const std::string& name) override { names[table][row] = name; }
  std::map<LocalizedTable, int> counts;
  std::map<LocalizedTable, std::map<int, std::string>> names;
};

TEST_F(LocalizeUtilsTest, RefreshWritesNamesIntoTheConfigurationRows) {
  using T = LocalizedTable;
  struct Case {
    const char* name;
    std::map<T, int> counts;
    std::map<T, std::map<int, std::string>> names;
  };
  // Enemy names depend on the normal and hard tables having equal length. With 2 and 2 they are
  // written even though the challenge table has 1 row, which gets only its own row 0. With 2 and
  // 1, or with no hard table, none of the three is written, while the Mage table is still filled.
  const Case cases[] = {
      {"every table",
       {{T::Archer, 2}, {T::ElfBarrack, 1}, {T::EnemyNormal, 2}, {T::EnemyHard, 2}, {T::EnemyChallenge, 1},
        {T::Item, 1}, {T::RuneItem, 1}},
       {{T::Archer, {{0, "tower/tower_name_0_0"}, {1, "tower/tower_name_0_1"}}},
        {T::ElfBarrack, {{0, "tower/tower_name_4_0"}}},
        {T::EnemyNormal, {{0, "enemy/enemy_name0"}, {1, "enemy/enemy_name1"}}},
        {T::EnemyHard, {{0, "enemy/enemy_name0"}, {1, "enemy/enemy_name1"}}},
        {T::EnemyChallenge, {{0, "enemy/enemy_name0"}}},
        {T::Item, {{0, "shop/item_name0"}}},
        {T::RuneItem, {{0, "rune/runename_0"}}}}},
      {"enemy tables of different lengths are left alone",
       {{T::Mage, 1}, {T::EnemyNormal, 2}, {T::EnemyHard, 1}, {T::EnemyChallenge, 2}},
       {{T::Mage, {{0, "tower/tower_name_2_0"}}}}},
      {"no hard table, no enemy names", {{T::EnemyNormal, 1}, {T::EnemyChallenge, 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRows rows;
    rows.counts = c.counts;
    // The hook points at a local that lives for one iteration, so each case installs its own rows
    // before refreshing.
    ServiceHooks::localizedRows = &rows;
    LocalizeUtils::RefreshLocalize();
    EXPECT_EQ(rows.names, c.names);
  }
}

TEST_F(LocalizeUtilsTest, ALanguageChangeRenamesTheRows) {
  store().SetText("en", "tower/tower_name_0_2", "Archer III");
  store().SetText("de", "tower/tower_name_0_2", "Bogenschuetze III");
  FakeRows rows;
  rows.counts = {{LocalizedTable::Archer, 3}};
  ServiceHooks::localizedRows = &rows;
  LocalizeUtils::RefreshLocalize();
  EXPECT_EQ(rows.names[LocalizedTable::Archer][2], "Archer III");
  store().SetCurrentLanguage("de");
  // The cache outlives a language switch, so it is cleared before the refresh; the rows are
  // renamed only when RefreshLocalize writes them again.
  LocalizeUtils::ClearCachedLocalize();
  LocalizeUtils::RefreshLocalize();
  EXPECT_EQ(rows.names[LocalizedTable::Archer][2], "Bogenschuetze III");
}

}  // namespace
