/*
 * Turns UTF-8 text into cached textures, one per word, and draws them as tinted quads. Layout
 * splits the text into styled runs and then words, takes the texture of a word from Run and places
 * it in pieces_ and lines_; Draw lays out first and then hands both to DrawPieces. Those two lists
 * are shared scratch, so the next Layout or Measure replaces them. BeginFrame must be called with
 * the frame number, as it stamps runs in use and drops old ones. RenderWord stands apart: it bakes
 * colour and outline into a texture it does not cache.
 */
#include "engine/window/SdlText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Searched in this order. The trailing slashes matter, since the file name is appended directly.
constexpr const char* kDejaVuDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                       "/usr/local/share/fonts/dejavu/"};

// Returns an empty string when no directory has the file; passing an error_code keeps a failed
// lookup from throwing.
std::string FindDejaVu(const char* file) {
  std::error_code ec;
  for (const char* dir : kDejaVuDirs)
    if (std::filesystem::is_regular_file(std::string(dir) + file, ec)) return std::string(dir) + file;
  return {};
}

// Fallback fonts for the scripts DejaVu Sans lacks: Thai (fonts-tlwg-loma-ttf), Chinese and
// Japanese (fonts-droid-fallback) and Korean (fonts-nanum).
constexpr const char* kFallbackFonts[] = {"/usr/share/fonts/truetype/tlwg/Loma.ttf",
                                          "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                          "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"};

// The next code point of UTF-8 text (an invalid byte stands for itself).
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  // The lead byte gives the number of continuation bytes, and the mask below keeps its payload
  // bits. For E0 B8 81, extra is 2 and the result is U+0E01.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  // A sequence cut off by the end of the text falls back to a single byte, so nothing is read past
  // the end.
  if (i + static_cast<size_t>(extra) >= text.size()) extra = 0;
  char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) code = (code << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
  // Moves on by at least one byte even on invalid input, so loops over a word end.
  i += 1 + static_cast<size_t>(extra);
  return code;
}

// Mixes size and style in after the bytes, so one word in two sizes gets separate keys. Different
// runs can still share a key, which is why Run compares the stored fields as well.
uint64_t HashRun(std::string_view text, int size, uint8_t flags) {
  uint64_t h = 1469598103934665603ull;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  h = (h ^ static_cast<uint64_t>(size)) * 1099511628211ull;
  return (h ^ flags) * 1099511628211ull;
}

// Clamps before scaling, as a float beyond the byte range would not convert; adding 0.5 rounds to
// nearest, so 0.5 becomes 128.
SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, Logger& log, std::string_view fontFile) : renderer_(renderer), log_(log) {
  // TTF_Init is skipped when the library is already running.
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttfReady_) {
    log_.Error(std::string("[Window] no text: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  std::error_code ec;
  if (!fontFile.empty()) {
    if (std::filesystem::is_regular_file(std::filesystem::path(fontFile), ec)) {
      // One file for both weights makes boldFile_ equal regularFile_, which Font and Run take as
      // the sign to synthesise bold.
      regularFile_ = boldFile_ = std::string(fontFile);
    } else {
      log_.Warning("[Window] unknown font \"" + std::string(fontFile) + "\"; using DejaVu Sans");
    }
  }
  if (regularFile_.empty()) {
    regularFile_ = FindDejaVu("DejaVuSans.ttf");
    boldFile_ = FindDejaVu("DejaVuSans-Bold.ttf");
    if (boldFile_.empty()) boldFile_ = regularFile_;
  }
  if (regularFile_.empty()) log_.Error("[Window] no font found (install fonts-dejavu-core); texts are not drawn");
  for (const char* file : kFallbackFonts)
    if (std::filesystem::is_regular_file(file, ec)) fallbackFiles_.emplace_back(file);
  scratch_.reserve(256);
}

// Must run while the renderer still exists: SDL frees a renderer's textures along with it, and
// destroying them afterwards would touch freed memory.
SdlText::~SdlText() {
  for (auto& [key, run] : runs_) SDL_DestroyTexture(run.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

// Sweeps once in 120 frames rather than on each call, so an unused run can outlive kKeepFrames by
// up to one sweep interval.
void SdlText::BeginFrame(int64_t frame) {
  frame_ = frame;
  if (frame % 120 != 0) return;
  for (auto it = runs_.begin(); it != runs_.end();) {
    if (frame - it->second.lastFrame > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = runs_.erase(it);
    } else {
      ++it;
    }
  }
}

// Font 0 is the main face; 1 and up index fallbackFiles_ shifted by one.
TTF_Font* SdlText::Font(int size, bool bold, int font) {
  size = std::clamp(size, 4, 256);
  // Packs size, weight and face into one key: size 20, bold, face 2 gives (40 + 1) * 8 + 2 = 330.
  // The face must stay below 8 or keys would overlap.
  const int key = (size * 2 + (bold ? 1 : 0)) * 8 + font;
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& file = font > 0 ? fallbackFiles_[static_cast<size_t>(font - 1)] : bold ? boldFile_ : regularFile_;
  TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
  if (!opened && !file.empty()) log_.Warning("[Window] font \"" + file + "\" did not open: " + TTF_GetError());
  // Fallbacks have no bold face of their own.
  if (opened && bold && (font > 0 || boldFile_ == regularFile_)) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
  // A failed open is stored as null too, so it is logged once and not tried again on later calls.
  fonts_[key] = opened;
  return opened;
}

// Picks one font for the whole word; faces are not mixed within it. Pure ASCII goes to the main
// font without glyph lookups, and a word that no font covers completely also stays with the main
// font.
TTF_Font* SdlText::FontFor(std::string_view word, int size, bool bold) {
  TTF_Font* main = Font(size, bold);
  const auto drawsAll = [&](TTF_Font* font) {
    for (size_t i = 0; i < word.size();)
      if (!TTF_GlyphIsProvided32(font, NextCodePoint(word, i))) return false;
    return true;
  };
  bool ascii = true;
  for (char c : word) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!main || ascii || drawsAll(main)) return main;
  for (int font = 1; font <= static_cast<int>(fallbackFiles_.size()); ++font)
    if (TTF_Font* fallback = Font(size, bold, font); fallback && drawsAll(fallback)) return fallback;
  return main;
}

// Size 16 merely gets a face to query; the fonts opened for it remain cached.
bool SdlText::CanDraw(char32_t character) {
  for (int font = 0; font <= static_cast<int>(fallbackFiles_.size()); ++font)
    if (TTF_Font* f = Font(16, false, font); f && TTF_GlyphIsProvided32(f, character)) return true;
  return false;
}

// The caller owns the returned texture and must destroy it. On null, width and height may be left
// unset.
SDL_Texture* SdlText::RenderWord(std::string_view word, int size, Color color, int& width, int& height) {
  TTF_Font* font = FontFor(word, size, true);
  if (!font || word.empty()) return nullptr;
  scratch_.assign(word);
  // Grows with the text but stays at least one pixel: size 36 gives 3, size 8 gives 1.
  const int outline = std::max(1, size / 12);
  auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  const SDL_Color fill{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  const SDL_Color dark{25, 15, 10, fill.a};
  TTF_SetFontOutline(font, outline);
  SDL_Surface* back = TTF_RenderUTF8_Blended(font, scratch_.c_str(), dark);
  // The font object is shared through the cache, so the outline must go back to 0 or later words
  // from Run would be rendered hollow and larger.
  TTF_SetFontOutline(font, 0);
  SDL_Surface* front = TTF_RenderUTF8_Blended(font, scratch_.c_str(), fill);
  SDL_Texture* texture = nullptr;
  if (back && front) {
    // The outlined surface extends past the glyphs by the outline width on each side; this offset
    // centres the fill in it.
    SDL_Rect at{outline, outline, front->w, front->h};
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(front, nullptr, back, &at);
    texture = SDL_CreateTextureFromSurface(renderer_, back);
    width = back->w;
    height = back->h;
  }
  if (back) SDL_FreeSurface(back);
  if (front) SDL_FreeSurface(front);
  if (!texture) {
    log_.Warning("[Window] the word \"" + scratch_ + "\" did not render: " + TTF_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

float SdlText::SpaceWidth(int size, bool bold) {
  // Clamps as Font does, so sizes that end up on the same face share one entry.
  const int key = std::clamp(size, 4, 256) * 2 + (bold ? 1 : 0);
  if (auto it = spaces_.find(key); it != spaces_.end()) return it->second;
  int w = 0;
  if (TTF_Font* font = Font(size, bold)) TTF_SizeUTF8(font, " ", &w, nullptr);
  return spaces_[key] = static_cast<float>(w);
}

const SdlText::GlyphRun* SdlText::Run(std::string_view word, int size, bool bold, bool italic) {
  const uint8_t flags = static_cast<uint8_t>((bold ? 1 : 0) | (italic ? 2 : 0));
  const uint64_t key = HashRun(word, size, flags);
  if (auto it = runs_.find(key); it != runs_.end()) {
    GlyphRun& run = it->second;
    // The key is only a hash, so a hit counts only when text, size and style match as well.
    if (run.text == word && run.size == size && run.flags == flags) {
      run.lastFrame = frame_;
      return &run;
    }
    SDL_DestroyTexture(run.texture);  // a hash collision: the newer word takes the slot
    runs_.erase(it);
  }
  TTF_Font* font = FontFor(word, size, bold);
  if (!font) return nullptr;
  scratch_.assign(word);
  const bool fallback = font != Font(size, bold);
  // Repeats the rule Font uses for synthetic bold; the two must agree, because this style is also
  // what the shared font is left with.
  const int baseStyle = bold && (fallback || boldFile_ == regularFile_) ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  TTF_SetFontStyle(font, baseStyle | (italic ? TTF_STYLE_ITALIC : 0));
  // Rendered in white, so vertex colours can tint it and one texture serves every colour, shadow
  // and gradient.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_SetFontStyle(font, baseStyle);
  GlyphRun& run = runs_[key];
  run.text.assign(word);
  run.size = size;
  run.flags = flags;
  run.lastFrame = frame_;
  // The entry stays without a texture, so a word that fails to render is not rendered again on
  // each frame while it is in use; Layout skips it.
  if (!surface) return &run;
  run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  run.width = surface->w;
  run.height = surface->h;
  SDL_FreeSurface(surface);
  if (run.texture) {
    SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    ++made_;
  }
  return &run;
}

Vec2 SdlText::Layout(std::string_view text, const TextStyle& style, float maxWidth) {
  pieces_.clear();
  lines_.clear();
  // There is at least one line from here on, so lines_.back() is valid throughout.
  lines_.push_back({});
  if (!hasFont() || text.empty()) return {0, 0};
  rich_.clear();
  const int baseSize = static_cast<int>(std::lround(style.size));
  if (style.richText) {
    // Tags give sizes in canvas units; the base size is already in pixels.
    ParseRichText(text, style.color, baseSize, style.fontStyle, rich_);
  } else {
    const bool bold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
    const bool italic = style.fontStyle == FontStyle::Italic || style.fontStyle == FontStyle::BoldAndItalic;
    rich_.push_back({text, style.color, baseSize, bold, italic});
  }
  float x = 0;
  const float baseSkip = Font(baseSize, false) ? static_cast<float>(TTF_FontLineSkip(Font(baseSize, false))) : 0;
  auto newLine = [&] {
    if (lines_.back().height == 0) lines_.back().height = baseSkip;
    lines_.push_back({});
    x = 0;
  };
  for (const RichTextRun& run : rich_) {
    // A tag size of 20 at pixelScale 1.5 becomes 30 pixels.
    const int size = run.size == baseSize
                         ? baseSize
                         : static_cast<int>(std::lround(static_cast<float>(run.size) * style.pixelScale));
    TTF_Font* font = Font(size, run.bold);
    if (!font) continue;
    const float skip = static_cast<float>(TTF_FontLineSkip(font));
    std::string_view rest = run.text;
    while (!rest.empty()) {
      if (rest.front() == '\n') {
        newLine();
        rest.remove_prefix(1);
        continue;
      }
      if (rest.front() == ' ') {
        x += SpaceWidth(size, run.bold);
        rest.remove_prefix(1);
        continue;
      }
      // A missing separator yields npos, the largest value, so min picks the nearer one, and with
      // neither the word is the whole rest.
      const size_t end = std::min(rest.find(' '), rest.find('\n'));
      const std::string_view word = rest.substr(0, end);
      rest.remove_prefix(word.size());
      const GlyphRun* glyphs = Run(word, size, run.bold, run.italic);
      if (!glyphs || !glyphs->texture) continue;
      const float w = static_cast<float>(glyphs->width);
      // A word at the start of a line stays there however wide it is. The half pixel absorbs
      // rounding, such as a width of 100 in a box of 99.6. Spaces before a wrapped word vanish, as
      // newLine resets x.
      if (style.wrap && x > 0 && x + w > maxWidth + 0.5f) newLine();
      pieces_.push_back({glyphs, x, static_cast<int>(lines_.size()) - 1, run.color});
      x += w;
      // Set only after a word, so trailing spaces do not shift centred or right-aligned lines.
      lines_.back().width = x;
      lines_.back().height = std::max(lines_.back().height, skip);
    }
  }
  if (lines_.back().height == 0) lines_.back().height = baseSkip;
  Vec2 size{0, 0};
  for (size_t i = 0; i < lines_.size(); ++i) {
    size.x = std::max(size.x, lines_[i].width);
    // Spacing applies between lines, not after the last: three lines of 20 at 1.5 give 30 + 30 +
    // 20 = 80.
    size.y += lines_[i].height * (i + 1 < lines_.size() ? style.lineSpacing : 1.0f);
  }
  return size;
}

Vec2 SdlText::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
  return Layout(text, style, maxWidth);
}

void SdlText::Draw(std::string_view text, const TextStyle& style, const SDL_FRect& box,
                   std::span<const TextEffect> effects) {
  const Vec2 size = Layout(text, style, box.w);
  if (pieces_.empty()) return;
  const float top = box.y + (box.h - size.y) * AnchorFromTop(style.alignment);
  // Effects go first so the text itself covers them.
  for (const TextEffect& effect : effects)
    DrawPieces(style, box.x, top, box.w, size.y, effect.color, false, effect.dx, effect.dy);
  DrawPieces(style, box.x, top, box.w, size.y, Color::White(), true, 0, 0);
}

void SdlText::DrawPieces(const TextStyle& style, float left, float top, float width, float height, Color tint,
                         bool colorsFromRuns, float dx, float dy) {
  const float anchorX = AnchorX(style.alignment);
  // Line tops, from the first line down.
  float lineTop = top;
  int line = 0;
  for (const Piece& piece : pieces_) {
    // Pieces are stored in line order, so one forward walk finds the tops; the loop also steps
    // over empty lines, which have no pieces.
    while (line < piece.line) {
      lineTop += lines_[static_cast<size_t>(line)].height * style.lineSpacing;
      ++line;
    }
    const Line& l = lines_[static_cast<size_t>(piece.line)];
    const float x0 = left + (width - l.width) * anchorX + piece.x + dx;
    // Runs of a line sit on one baseline: smaller runs drop to its bottom.
    const float y0 = lineTop + (l.height - static_cast<float>(piece.run->height)) + dy;
    const float w = static_cast<float>(piece.run->width), h = static_cast<float>(piece.run->height);
    // An effect replaces the run's colour but keeps its alpha, so faded text has an equally faded
    // shadow.
    Color base = colorsFromRuns ? piece.color : Color{tint.r, tint.g, tint.b, tint.a * piece.color.a};
    Color corner[4] = {base, base, base, base};  // top-left, top-right, bottom-right, bottom-left
    if (style.gradient && colorsFromRuns) {
      auto at = [&](float px, float py) {
        // The gradient spans the box width or the height of the whole text block, not the single
        // word, so it runs on smoothly from word to word. An extent of zero uses the start colour
        // instead of dividing by it.
        float t =
            style.gradientHorizontal ? (width > 0 ? (px - left) / width : 0) : (height > 0 ? (py - top) / height : 0);
        return Multiply(base, Color::Lerp(style.gradientStart, style.gradientEnd, std::clamp(t, 0.0f, 1.0f)));
      };
      corner[0] = at(x0, y0), corner[1] = at(x0 + w, y0), corner[2] = at(x0 + w, y0 + h), corner[3] = at(x0, y0 + h);
    }
    const SDL_Vertex v[4] = {{{x0, y0}, ToSdl(corner[0]), {0, 0}},
                             {{x0 + w, y0}, ToSdl(corner[1]), {1, 0}},
                             {{x0 + w, y0 + h}, ToSdl(corner[2]), {1, 1}},
                             {{x0, y0 + h}, ToSdl(corner[3]), {0, 1}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, piece.run->texture, v, 4, kQuad, 6);
  }
}

}  // namespace engine
