/*
 * Fills per-language key/text maps from ".lang" files and answers text lookups from them.
 * LoadFolder gathers and sorts the files, LoadLanguageFile reads each one's bytes, and
 * LoadLanguage checks and parses them into a temporary map that is merged into languages_ after
 * the last line has passed. Lookups go through FindText; GetTextIn adds the fallback language and
 * uses reportedMissing_ to hold back repeated warnings.
 */
#include "engine/text/Localization.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kExtension = ".lang";
// Far above any real language file; guards against reading a wrong, huge file.
constexpr std::uintmax_t kMaxFileBytes = 32u * 1024u * 1024u;

// Decodes every multi-byte sequence to its code point, because the byte pattern alone does not
// reveal an overlong form. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, which passes the two-byte
// minimum of 0x80; C0 80 gives 0 and fails it.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      // A continuation byte with no lead before it, or a lead of 0xF8 and above.
      return false;
    }
    // A sequence cut off by the end of the text fails here, which keeps text[i + k] below within
    // bounds.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kMinimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Returns nullopt for an unknown escape, so the caller can reject the file. The result is never
// longer than `raw`, so the one reserve is enough.
std::optional<std::string> Unescape(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      text.push_back(raw[i]);
      continue;
    }
    // Steps onto the character after the backslash; a backslash at the very end has none and is an
    // error.
    if (++i >= raw.size()) return std::nullopt;
    switch (raw[i]) {
      case 'n': text.push_back('\n'); break;
      case 't': text.push_back('\t'); break;
      case '\\': text.push_back('\\'); break;
      default: return std::nullopt;
    }
  }
  return text;
}

}  // namespace

Localization::Localization(Logger& log, std::string currentLanguage)
    : log_(log), current_(std::move(currentLanguage)) {}

bool Localization::LoadLanguage(std::string_view code, std::string_view content, std::string_view sourceName) {
  const std::string source = sourceName.empty() ? "texts of '" + std::string(code) + "'" : std::string(sourceName);
  auto reject = [&](size_t line, std::string_view why) {
    std::ostringstream message;
    message << "[Localization] " << source;
    if (line > 0) message << " line " << line;
    message << ": " << why << "; file ignored";
    log_.Error(message.str());
    return false;
  };
  if (code.empty()) return reject(0, "empty language code");
  if (!IsValidUtf8(content)) return reject(0, "not valid UTF-8");
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) content.remove_prefix(kByteOrderMark.size());

  // Parse everything first so a bad line leaves the language untouched.
  Texts parsed;
  size_t lineNumber = 0;
  while (!content.empty()) {
    ++lineNumber;
    const size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    // Without a final '\n' `end` is npos: substr has then taken the whole rest, and all of it is
    // removed here, which ends the loop.
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (TrimBlanks(line).empty() || TrimBlanks(line).front() == '#') continue;

    // Splitting at the first '=' lets the text itself contain more: "a=b=c" gives key "a" and text
    // "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return reject(lineNumber, "no '=' between key and text");
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) return reject(lineNumber, "empty key");
    std::optional<std::string> text = Unescape(line.substr(equals + 1));
    if (!text) return reject(lineNumber, "unknown escape (only \\n, \\t and \\\\ are allowed)");
    auto [it, inserted] = parsed.insert_or_assign(std::string(key), std::move(*text));
    if (!inserted) log_.Warning("[Localization] " + source + " line " + std::to_string(lineNumber) + ": key '" + it->first + "' repeated; the last text wins");
  }

  // Creates the language even when the content held nothing but comments. Languages() leaves such
  // an empty entry out and GetTextIn treats it as having no texts.
  Texts& texts = languages_[std::string(code)];
  for (auto& [key, text] : parsed) texts.insert_or_assign(key, std::move(text));
  return true;
}

bool Localization::LoadLanguageFile(std::string_view code, const std::filesystem::path& file) {
  std::error_code error;
  // The size is asked for before reading, so an oversized file is never pulled into memory. A
  // missing file sets `error` here instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxFileBytes) {
    log_.Error("[Localization] cannot read " + file.string() + (error ? ": " + error.message() : ": file too large"));
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves the stream failed without end-of-file, which is the
  // state tested here.
  if (!in && !in.eof()) {
    log_.Error("[Localization] cannot read " + file.string());
    return false;
  }
  return LoadLanguage(code, content, file.string());
}

int Localization::LoadFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // (language code, file), sorted so the load order never depends on the file system.
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  // Goes one level deep: a file directly in the folder takes its code from its own name, a file in
  // a sub-folder from the sub-folder's name. A listing error inside a sub-folder ends that
  // sub-folder's listing alone.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == kExtension && it->is_regular_file()) {
      files.emplace_back(it->path().stem().string(), it->path());
    } else if (it->is_directory()) {
      std::error_code inner;
      for (std::filesystem::directory_iterator sub(it->path(), inner), subEnd; !inner && sub != subEnd;
           sub.increment(inner)) {
        if (sub->path().extension() == kExtension && sub->is_regular_file())
          files.emplace_back(it->path().filename().string(), sub->path());
      }
    }
  }
  // An error part way through the outer listing loads nothing, even if some files were already
  // collected.
  if (error) {
    log_.Error("[Localization] cannot list " + folder.string() + ": " + error.message());
    return 0;
  }
  // Sorts by code, then by path, and the later file wins for a key both contain. With "en.lang"
  // and "en/extra.lang" the path element "en" sorts before "en.lang", so the texts of "en.lang"
  // are applied last.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  // A rejected file is not counted and does not stop the ones after it.
  for (const auto& [code, file] : files) loaded += LoadLanguageFile(code, file) ? 1 : 0;
  return loaded;
}

// Stores the text as given: escapes are not processed here, unlike in loaded content. An unknown
// language is created.
void Localization::SetText(std::string_view code, std::string_view key, std::string_view text) {
  languages_[std::string(code)].insert_or_assign(std::string(key), std::string(text));
}

std::vector<std::string> Localization::Languages() const {
  std::vector<std::string> codes;
  for (const auto& [code, texts] : languages_) {
    if (!texts.empty()) codes.push_back(code);
  }
  return codes;
}

// Looks in the given language alone; the fallback is not consulted.
bool Localization::HasTextIn(std::string_view code, std::string_view key) const {
  const auto language = languages_.find(code);
  return language != languages_.end() && language->second.find(key) != language->second.end();
}

// The pointer leads into the map. It stays valid when other keys are added, but the text behind it
// changes when the same key is set again.
const std::string* Localization::FindText(std::string_view code, std::string_view key) const {
  const auto language = languages_.find(code);
  if (language == languages_.end()) return nullptr;
  const auto text = language->second.find(key);
  return text == language->second.end() ? nullptr : &text->second;
}

std::string Localization::GetTextIn(std::string_view code, std::string_view key) {
  if (const std::string* text = FindText(code, key)) return *text;
  // When the language asked for is the fallback itself, a second lookup would miss in the same
  // way.
  const std::string* fallback = code == fallback_ ? nullptr : FindText(fallback_, key);
  // A language without any text, shown in the fallback's words, is reported
  // once, not once per key; a key no language has is reported by itself.
  const auto language = languages_.find(code);
  const bool noTexts = fallback && (language == languages_.end() || language->second.empty());
  // emplace reports true the first time a pair is seen. If "fr" has no texts and the fallback
  // knows two keys, the first lookup stores ("fr", "") and warns; the second finds that pair and
  // stays silent.
  if (reportedMissing_.emplace(std::string(code), noTexts ? std::string() : std::string(key)).second) {
    if (noTexts) {
      log_.Warning("[Localization] language '" + std::string(code) + "' has no texts; the '" + fallback_ +
                   "' texts are shown");
    } else {
      log_.Warning("[Localization] no text for '" + std::string(key) + "' in language '" + std::string(code) + "'" +
                   (fallback ? "; the '" + fallback_ + "' text is shown" : std::string()));
    }
  }
  return fallback ? *fallback : std::string(key);
}

}  // namespace engine
