/*
 * Feeds language files, as strings and from disk, to a store and checks what its lookups return.
 * Each test gets a fresh store whose logger passes every line to a sink in the fixture, so a test
 * can count errors and warnings as well as compare texts. Texts go in through the load calls or
 * SetText and come out through GetText for the current language or GetTextIn for a named one.
 * Because log lines pile up in the fixture, the counts in a test are running totals unless the
 * test clears them.
 */
#include "engine/text/Localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

class LocalizationTest : public testing::Test {
 protected:
  // The sink captures this and appends to lines_, which already exists when the constructor body
  // runs.
  LocalizationTest() {
    log_.AddSink([this](const LogLine& line) { lines_.push_back(line); });
  }

  size_t Count(LogLevel level) const {
    size_t count = 0;
    // The comparison yields a bool that adds 0 or 1 to the count.
    for (const LogLine& line : lines_) count += line.level == level;
    return count;
  }

  // The order of these members matters: store_ is initialised from log_, so log_ has to be
  // declared first. On destruction store_ goes first and log_ last.
  Logger log_;
  std::vector<LogLine> lines_;
  Localization store_{log_};
};

TEST_F(LocalizationTest, ReadsKeysTextsEscapesAndComments) {
  // The sample starts with a UTF-8 byte order mark directly before a comment, mixes CRLF and LF
  // endings, and leaves its last line without a newline. None of this may leak into keys or texts.
  const std::string file =
      "\xEF\xBB\xBF# shop texts\r\n"
      "popup/require_buy_gem=You need {0} more gems.\r\n"
      "\n"
      "  tower/tower_name_0_2 =  Archer  \n"
      "popup/two_lines=First\\nSecond\\tTabbed \\\\ done\n"
      "popup/equals=a=b=c\n"
      "popup/empty=\n"
      "   # indented comment\n"
      "hero/hero_name3=\xE5\xBC\x93\xE6\x89\x8B";
  ASSERT_TRUE(store_.LoadLanguage("en", file));
  EXPECT_EQ(store_.GetText("popup/require_buy_gem"), "You need {0} more gems.");
  // Spaces around the key are dropped, but those after the equals sign belong to the text,
  // including the trailing ones.
  EXPECT_EQ(store_.GetText("tower/tower_name_0_2"), "  Archer  ");
  // In the file these are two-character sequences, a backslash and a letter. Loading turns them
  // into a real newline and tab, and a doubled backslash into one.
  EXPECT_EQ(store_.GetText("popup/two_lines"), "First\nSecond\tTabbed \\ done");
  // Only the first equals sign separates key from text.
  EXPECT_EQ(store_.GetText("popup/equals"), "a=b=c");
  EXPECT_EQ(store_.GetText("popup/empty"), "");
  // HasText tells an empty text from a missing one: the key is present although its text has no
  // characters.
  EXPECT_TRUE(store_.HasText("popup/empty"));
  EXPECT_EQ(store_.GetText("hero/hero_name3"), "\xE5\xBC\x93\xE6\x89\x8B");
  EXPECT_EQ(Count(LogLevel::Error) + Count(LogLevel::Warning), 0u);
}

TEST_F(LocalizationTest, LanguagesAreSeparateAndTheCurrentOneAnswers) {
  ASSERT_TRUE(store_.LoadLanguage("en", "map/map_mode_normal=Normal\n"));
  ASSERT_TRUE(store_.LoadLanguage("vi", "map/map_mode_normal=Th\xC6\xB0\xE1\xBB\x9Dng\n"));
  EXPECT_EQ(store_.Languages(), (std::vector<std::string>{"en", "vi"}));
  // Loading "vi" afterwards does not change the current language; that takes SetCurrentLanguage.
  EXPECT_EQ(store_.CurrentLanguage(), "en");
  EXPECT_EQ(store_.GetText("map/map_mode_normal"), "Normal");
  store_.SetCurrentLanguage("vi");
  EXPECT_EQ(store_.CurrentLanguage(), "vi");
  EXPECT_EQ(store_.GetText("map/map_mode_normal"), "Th\xC6\xB0\xE1\xBB\x9Dng");
  EXPECT_EQ(store_.GetTextIn("en", "map/map_mode_normal"), "Normal");
}

TEST_F(LocalizationTest, MissingKeyReturnsTheKeyAndIsLoggedOncePerLanguage) {
  store_.SetText("en", "a/b", "text");
  EXPECT_EQ(store_.GetText("a/missing"), "a/missing");
  EXPECT_EQ(store_.GetText("a/missing"), "a/missing");
  // Two lookups of the same missing key give one warning, so a text asked for every frame does not
  // flood the log.
  EXPECT_EQ(Count(LogLevel::Warning), 1u);
  EXPECT_NE(lines_.back().text.find("a/missing"), std::string::npos);
  store_.SetCurrentLanguage("fr");  // nothing loaded for it
  EXPECT_EQ(store_.GetText("a/missing"), "a/missing");
  // The same key is reported again because the language changed, which brings the total from 1 to
  // 2.
  EXPECT_EQ(Count(LogLevel::Warning), 2u);
  // HasText looks at the current language "fr" alone and ignores that "en" holds this key.
  EXPECT_FALSE(store_.HasText("a/b"));
}

// Languages offered without a full text set show English, never raw keys.
TEST_F(LocalizationTest, AKeyMissingInTheCurrentLanguageFallsBackToEnglishLoggedOncePerKeyOrOncePerEmptyLanguage) {
  ASSERT_TRUE(store_.LoadLanguage("en", "map/normal=Normal\nmap/hard=Nightmare\n"));
  ASSERT_TRUE(store_.LoadLanguage("vi", "map/normal=Th\xC6\xB0\xE1\xBB\x9Dng\n"));
  store_.SetCurrentLanguage("vi");
  EXPECT_EQ(store_.GetText("map/normal"), "Th\xC6\xB0\xE1\xBB\x9Dng");
  EXPECT_EQ(store_.GetText("map/hard"), "Nightmare");
  EXPECT_EQ(store_.GetText("map/hard"), "Nightmare");
  EXPECT_EQ(Count(LogLevel::Warning), 1u);
  EXPECT_NE(lines_.back().text.find("'map/hard' in language 'vi'; the 'en' text is shown"), std::string::npos);
  store_.SetCurrentLanguage("ja");  // offered, nothing loaded
  EXPECT_EQ(store_.GetText("map/normal"), "Normal");
  EXPECT_EQ(store_.GetText("map/none"), "map/none");
  // A language without any text is one warning, not one per key; a key no language has is its own.
  EXPECT_EQ(Count(LogLevel::Warning), 3u);
  // The last line is about map/none, so the warning for the empty language is the one before it.
  EXPECT_NE(lines_[lines_.size() - 2].text.find("language 'ja' has no texts"), std::string::npos);
  // The single warning for "ja" already covers this fallback, so the total stays at 3.
  EXPECT_EQ(store_.GetText("map/hard"), "Nightmare");
  EXPECT_EQ(Count(LogLevel::Warning), 3u);
  EXPECT_FALSE(store_.HasText("map/normal"));  // the current language itself still lacks it
}

TEST_F(LocalizationTest, MalformedFileIsRejectedWholeAndKeepsEarlierTexts) {
  ASSERT_TRUE(store_.LoadLanguage("en", "a/one=One\na/two=Two\n"));
  struct Case { const char* content; const char* why; };
  // The first four cases begin with a valid change to a/one, which must not survive the bad line
  // after it. The UTF-8 cases are a lead byte with no continuation byte, an encoded surrogate, and
  // a two-byte form of a character that fits in one.
  const Case cases[] = {
      {"a/one=Changed\nno equals sign here\n", "line 2"},
      {"a/one=Changed\n=no key\n", "empty key"},
      {"a/one=Changed\na/bad=oops\\q\n", "escape"},
      {"a/one=Changed\na/bad=trailing\\\n", "escape"},
      {"a/one=Chang\xC3\n", "UTF-8"},
      {"a/one=\xED\xA0\x80 surrogate\n", "UTF-8"},
      {"a/one=\xC0\xAF overlong\n", "UTF-8"},
  };
  for (const Case& c : cases) {
    // Clearing here makes the error count below apply to one case instead of growing with the
    // loop.
    lines_.clear();
    EXPECT_FALSE(store_.LoadLanguage("en", c.content, "en.lang")) << c.content;
    // This has to be an ASSERT: the checks below call back(), which is undefined on an empty
    // vector.
    ASSERT_EQ(Count(LogLevel::Error), 1u) << c.content;
    EXPECT_NE(lines_.back().text.find(c.why), std::string::npos) << lines_.back().text;
    EXPECT_NE(lines_.back().text.find("en.lang"), std::string::npos);
    EXPECT_EQ(store_.GetText("a/one"), "One");
    EXPECT_EQ(store_.GetText("a/two"), "Two");
  }
  // A well-formed file is still refused when the language name is empty.
  EXPECT_FALSE(store_.LoadLanguage("", "a/x=y\n"));
}

TEST_F(LocalizationTest, LaterLoadsAddAndReplaceKeysAndRepeatsWarn) {
  ASSERT_TRUE(store_.LoadLanguage("en", "a/one=One\na/two=Two\n"));
  ASSERT_TRUE(store_.LoadLanguage("en", "a/two=Second\na/three=Three\na/three=Third\n"));
  EXPECT_EQ(store_.GetText("a/one"), "One");
  EXPECT_EQ(store_.GetText("a/two"), "Second");
  EXPECT_EQ(store_.GetText("a/three"), "Third");
  // The warning comes from a/three, which stands twice in one file, where the later line wins.
  // Replacing a/two from an earlier load is normal and stays silent.
  EXPECT_EQ(Count(LogLevel::Warning), 1u);
}

TEST_F(LocalizationTest, LoadsEveryLanguageFileOfAFolder) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("loc_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before LoadFolder reads it.
  auto write = [&](const char* name, const char* content) { std::ofstream(folder / name, std::ios::binary) << content; };
  write("en.lang", "k/x=English\n");
  write("vi.lang", "k/x=Vietnamese\n");
  write("de.lang", "broken line\n");
  write("notes.txt", "k/x=ignored\n");
  std::filesystem::create_directories(folder / "en");  // a language split over a sub-folder
  write("en/units.lang", "unit/y=Archer\n");
  // The 3 counts files that loaded: en.lang, vi.lang and en/units.lang. The broken de.lang and the
  // .txt file do not count.
  EXPECT_EQ(store_.LoadFolder(folder), 3);
  EXPECT_EQ(store_.GetTextIn("en", "unit/y"), "Archer");
  EXPECT_EQ(store_.GetTextIn("en", "k/x"), "English");
  // "de" is absent because its only file was rejected, and "en" appears once although two files
  // fed it.
  EXPECT_EQ(store_.Languages(), (std::vector<std::string>{"en", "vi"}));
  EXPECT_EQ(store_.GetTextIn("vi", "k/x"), "Vietnamese");
  // Checked before the absent paths are tried, so the one error belongs to de.lang.
  EXPECT_EQ(Count(LogLevel::Error), 1u);
  EXPECT_FALSE(store_.LoadLanguageFile("en", folder / "absent.lang"));
  EXPECT_EQ(store_.LoadFolder(folder / "absent"), 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
