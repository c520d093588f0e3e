// The localisation store: texts by key ("category/term") for each loaded
// language, and the current language code. A lookup never fails: a key missing
// in a language gives the fallback language's text (English unless set), else
// the key itself; either is logged once per key and language.
//
// Text file format (one file per language, UTF-8, named "<code>.lang"):
//   # comment lines and blank lines are skipped
//   popup/require_buy_gem=You need {0} more gems.
//   tower/tower_name_0_2=Archer Tower  II
//   popup/two_lines=First line\nSecond line
// - The key is everything before the first '=', trimmed of spaces and tabs; it
//   must not be empty.
// - The text is everything after that '=', kept exactly (leading and trailing
//   spaces included). Escapes: "\n" line break, "\t" tab, "\\" backslash; any
//   other backslash sequence is an error.
// - A byte-order mark at the start is skipped; lines may end in "\r\n".
// - A key repeated within one file keeps its last text (logged as a warning).
// A file with any malformed line or invalid UTF-8 is rejected whole: an error
// names the file and line, and the texts loaded before stay as they were.
// Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Logger;

class Localization {
 public:
  explicit Localization(Logger& log, std::string currentLanguage = "en");

  // Adds the texts in `content` to language `code`, replacing keys already
  // there. Returns false (logged, nothing changed) when the content is
  // malformed or the code is empty. `sourceName` only labels log lines.
  bool LoadLanguage(std::string_view code, std::string_view content, std::string_view sourceName = {});
  bool LoadLanguageFile(std::string_view code, const std::filesystem::path& file);

  // Loads every "<code>.lang" file directly in `folder`, and every ".lang"
  // file inside a sub-folder named "<code>", in name order (so one language
  // can be split over several files). Returns how many files loaded.
  int LoadFolder(const std::filesystem::path& folder);

  // Sets one text (for tests and run-time overrides).
  void SetText(std::string_view code, std::string_view key, std::string_view text);

  // Any code may be set; a language with no texts answers every key with itself.
  void SetCurrentLanguage(std::string_view code) { current_ = code; }
  const std::string& CurrentLanguage() const { return current_; }
  // The language whose text stands in for a key missing elsewhere.
  void SetFallbackLanguage(std::string_view code) { fallback_ = code; }
  const std::string& FallbackLanguage() const { return fallback_; }

  // The codes with at least one loaded text, in code order.
  std::vector<std::string> Languages() const;
  bool HasText(std::string_view key) const { return HasTextIn(current_, key); }
  bool HasTextIn(std::string_view code, std::string_view key) const;

  // The text of `key` in the current language (or in language `code`), else
  // in the fallback language, else `key` itself.
  std::string GetText(std::string_view key) { return GetTextIn(current_, key); }
  std::string GetTextIn(std::string_view code, std::string_view key);

  // Calls f(key, text) for every text of language `code`, in key order.
  template <class F>
  void ForEachText(std::string_view code, F&& f) const {
    const auto language = languages_.find(code);
    if (language == languages_.end()) return;
    for (const auto& [key, text] : language->second) f(key, text);
  }

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;

  const std::string* FindText(std::string_view code, std::string_view key) const;

  Logger& log_;
  std::string current_;
  std::string fallback_ = "en";
  std::map<std::string, Texts, std::less<>> languages_;
  std::set<std::pair<std::string, std::string>, std::less<>> reportedMissing_;
};

}  // namespace engine
