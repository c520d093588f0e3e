// Every text key the shop's screens look up exists in every shipped
// language, and formats with the numbers a screen fills in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/text/Format.h"

namespace {

namespace fs = std::filesystem;
const fs::path kRoot = fs::path(TD_DATA_DIR) / "..";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// key -> text of every .lang file of one language folder.
std::map<std::string, std::string> Texts(const fs::path& folder) {
  std::map<std::string, std::string> texts;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() != ".lang") continue;
    std::istringstream lines(ReadFile(file.path()));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const size_t eq = line.find('=');
      if (eq != std::string::npos) texts[line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return texts;
}

// The lower-case "category/term" literals of the shop's sources, with the composed ones completed.
bool IsKey(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool lower = c >= 'a' && c <= 'z';
    if (i == slash ? c != '/' : !(lower || (i > slash && ((c >= '0' && c <= '9') || c == '_')))) return false;
  }
  return true;
}

std::set<std::string> ShopKeys() {
  std::set<std::string> keys;
  for (const auto& file : fs::recursive_directory_iterator(kRoot / "game" / "shop")) {
    if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
    const std::string source = ReadFile(file.path());
    for (size_t open = source.find('"'); open != std::string::npos;) {
      const size_t close = source.find('"', open + 1);
      if (close == std::string::npos) break;
      const std::string_view literal(source.data() + open + 1, close - open - 1);
      if (IsKey(literal)) keys.emplace(literal);
      open = source.find('"', close + 1);
    }
  }
  // Keys completed by a number: the video tiers, the power items, the crystal packs, the heroes.
  const std::pair<const char*, int> composed[] = {
      {"social/share_", 3},      {"shop/item_name", 5}, {"shop/item_details", 5},
      {"shop/crystal_name_", 4}, {"hero/hero_name", 10}};
  for (const auto& [prefix, count] : composed) {
    if (!keys.erase(prefix)) continue;
    const int first = std::string_view(prefix) == "social/share_" ? 1 : 0;
    for (int n = first; n < first + count; ++n) keys.insert(prefix + std::to_string(n));
  }
  return keys;
}

TEST(ShopTexts, EveryKeyIsInEveryShippedLanguageAndFormats) {
  const std::set<std::string> keys = ShopKeys();
  ASSERT_GT(keys.size(), 40u);
  // The screens fill a text with at most two numbers.
  const std::vector<engine::FormatArg> numbers = {10, 11};
  int languages = 0;
  for (const auto& folder : fs::directory_iterator(kRoot / "data" / "texts")) {
    if (!folder.is_directory()) continue;
    ++languages;
    const auto texts = Texts(folder.path());
    for (const std::string& key : keys) {
      const auto it = texts.find(key);
      ASSERT_NE(it, texts.end()) << key << " is missing in " << folder.path().filename();
      EXPECT_FALSE(it->second.empty()) << key;
      EXPECT_TRUE(engine::TryFormat(it->second, numbers).ok()) << key << ": " << it->second;
    }
  }
  EXPECT_GE(languages, 1);
}

}  // namespace
