// The window's fonts draw every character the game ships: each text of every
// language and each language's own name in the language table (Thai and the
// Chinese, Japanese and Korean names come from the fallback fonts).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/window/SdlText.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Code points of UTF-8 text; a malformed sequence fails the test.
std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0) && extra > 0) {
      ADD_FAILURE() << "cut UTF-8 in " << text;
      break;
    }
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += 1 + static_cast<size_t>(extra);
  }
  return out;
}

class FontsTest : public ::testing::Test {
 protected:
  FontsTest() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~FontsTest() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // Every character of `text` that no font draws, once each.
  std::u32string Undrawable(engine::SdlText& fonts, const std::string& text) {
    std::u32string missing;
    for (char32_t c : Decode(text))
      if (c >= 0x20 && !fonts.CanDraw(c) && missing.find(c) == std::u32string::npos) missing.push_back(c);
    return missing;
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  engine::Logger log_;
};

TEST_F(FontsTest, EveryShippedTextAndLanguageNameIsDrawable) {
  engine::SdlText fonts(renderer_, log_);
  ASSERT_TRUE(fonts.hasFont());
  const fs::path data = TD_DATA_DIR;
  std::vector<fs::path> files{data / "config" / "tables" / "language.csv"};
  for (const auto& entry : fs::recursive_directory_iterator(data / "texts"))
    if (entry.path().extension() == ".lang") files.push_back(entry.path());
  for (const fs::path& file : files) {
    const std::u32string missing = Undrawable(fonts, Read(file));
    EXPECT_TRUE(missing.empty()) << file << ": " << missing.size() << " characters, the first U+" << std::hex
                                 << static_cast<unsigned>(missing.empty() ? 0 : missing[0]);
  }
  for (const char* name : {"ไทย", "中文", "한국어", "日本語", "Русский", "Türkçe"})
    EXPECT_TRUE(Undrawable(fonts, name).empty()) << name;
}

}  // namespace
