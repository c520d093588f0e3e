// Every shipped language against the English texts, read from data/texts at
// test time (so keys added later are held to the same rule): each English
// key exists, with the same placeholders and, for the tutorial dialogs, the
// same lines and speakers; no language carries a key English lacks, and
// every file reads whole in the game's own loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedDataFixture.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"

namespace {

namespace fs = std::filesystem;
using shipped::kDataRoot;
using shipped::ReadFile;
using Texts = std::map<std::string, std::string>;

// Every key of a language folder, its .lang files together.
Texts ReadLanguage(const fs::path& folder) {
  Texts texts;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() != ".lang") continue;
    std::istringstream lines(ReadFile(file.path()));
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == '#') continue;
      const size_t eq = line.find('=');
      if (eq != std::string::npos) texts[line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return texts;
}

// Every "{n}" of the text.
std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    size_t end = open + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end > open + 1 && end < text.size() && text[end] == '}') found.insert(text.substr(open, end - open + 1));
  }
  return found;
}

// A dialog's lines ("@"-separated), each reduced to its speaker and side ("0_1_").
std::vector<std::string> DialogShape(const std::string& text) {
  std::vector<std::string> shape;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line, '@');) {
    const size_t first = line.find('_');
    const size_t second = first == std::string::npos ? first : line.find('_', first + 1);
    shape.push_back(second == std::string::npos ? "?" : line.substr(0, second + 1));
  }
  return shape;
}

std::vector<std::string> ShippedLanguages() {
  std::vector<std::string> codes;
  for (const auto& entry : fs::directory_iterator(kDataRoot / "texts"))
    if (entry.is_directory() && entry.path().filename() != "en") codes.push_back(entry.path().filename().string());
  return codes;
}

TEST(ShippedTexts, GermanAndRussianShip) {
  const auto codes = ShippedLanguages();
  for (const char* code : {"de", "ru"}) EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
}

TEST(ShippedTexts, EveryLanguageHasEveryEnglishKeyWithItsPlaceholdersAndDialogLines) {
  const Texts english = ReadLanguage(kDataRoot / "texts" / "en");
  ASSERT_GT(english.size(), 500u);
  for (const std::string& code : ShippedLanguages()) {
    SCOPED_TRACE(code);
    const Texts texts = ReadLanguage(kDataRoot / "texts" / code);
    for (const auto& [key, source] : english) {
      const auto found = texts.find(key);
      if (found == texts.end()) {
        ADD_FAILURE() << "missing " << key;
        continue;
      }
      EXPECT_FALSE(found->second.empty()) << key;
      EXPECT_EQ(Placeholders(found->second), Placeholders(source)) << key;
      if (key.starts_with("tutorial/dialog_")) {
        EXPECT_EQ(DialogShape(found->second), DialogShape(source)) << key;
      }
    }
    for (const auto& [key, text] : texts) EXPECT_TRUE(english.contains(key)) << "not in English: " << key;
  }
}

TEST(ShippedTexts, EveryFileReadsWholeInTheGamesLoader) {
  engine::Logger log;
  for (const auto& folder : fs::directory_iterator(kDataRoot / "texts")) {
    if (!folder.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      engine::Localization store(log);
      EXPECT_TRUE(store.LoadLanguageFile(folder.path().filename().string(), file.path())) << file.path();
    }
  }
}

}  // namespace
