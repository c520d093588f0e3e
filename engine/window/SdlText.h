// Text through SDL_ttf: lays a UTF-8 string (with its rich-text tags) out in
// a box, wrapping words at the box's width, aligned by its anchor, and draws
// it with its shadow or outline and gradient. Each word is a glyph run
// rendered once per font size and style into a texture that stays cached
// while it is used; a steady frame renders nothing and allocates nothing.
//
// The font is DejaVu Sans (Debian's fonts-dejavu-core) unless a setting names
// another font file; an unknown font is logged once and DejaVu is used.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Logger;

struct TextStyle {
  float size = 14;       // pixels
  float pixelScale = 1;  // pixels per canvas unit, for <size=N> tags
  Color color = Color::White();
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1;
  // Multiplied over the text: top to bottom (or left to right).
  bool gradient = false;
  bool gradientHorizontal = false;
  Color gradientStart = Color::White();
  Color gradientEnd = Color::White();
};

// A copy drawn under the text at an offset (a shadow; an outline is four).
struct TextEffect {
  Color color;
  float dx = 0, dy = 0;  // pixels, y down
};

class SdlText {
 public:
  // Runs not used for this many frames give their texture back.
  static constexpr int64_t kKeepFrames = 600;

  SdlText(SDL_Renderer* renderer, Logger& log, std::string_view fontFile = {});
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  bool hasFont() const { return !regularFile_.empty(); }
  // Whether the main font or a fallback draws this character.
  bool CanDraw(char32_t character);
  // Drops runs unused for kKeepFrames; call once a frame.
  void BeginFrame(int64_t frame);
  // Draws inside box (SDL pixels, top-left origin); nothing outside is clipped.
  void Draw(std::string_view text, const TextStyle& style, const SDL_FRect& box,
            std::span<const TextEffect> effects = {});
  // The laid-out size of a text without drawing it.
  Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth);
  // One word in the bold font, `size` pixels high, in its colour inside a dark
  // outline: a new texture the caller owns (null without a font), and its size.
  SDL_Texture* RenderWord(std::string_view word, int size, Color color, int& width, int& height);

  uint64_t texturesMade() const { return made_; }
  size_t cachedRuns() const { return runs_.size(); }

 private:
  struct GlyphRun {
    std::string text;
    int size = 0;
    uint8_t flags = 0;  // 1 bold, 2 italic
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastFrame = 0;
  };
  struct Piece {
    const GlyphRun* run;
    float x;
    int line;
    Color color;
  };
  // Font 0 is the main font; 1 and more are the fallbacks, in order.
  TTF_Font* Font(int size, bool bold, int font = 0);
  // The first font that draws every character of the word (the main one when none does).
  TTF_Font* FontFor(std::string_view word, int size, bool bold);
  const GlyphRun* Run(std::string_view word, int size, bool bold, bool italic);
  float SpaceWidth(int size, bool bold);
  // Fills pieces_ and lines_; returns the laid-out size.
  Vec2 Layout(std::string_view text, const TextStyle& style, float maxWidth);
  void DrawPieces(const TextStyle& style, float left, float top, float width, float height, Color tint,
                  bool colorsFromRuns, float dx, float dy);

  SDL_Renderer* renderer_;
  Logger& log_;
  std::string regularFile_;
  std::string boldFile_;
  std::vector<std::string> fallbackFiles_;     // scripts the main font lacks (Thai, Chinese, Japanese, Korean)
  std::unordered_map<int, TTF_Font*> fonts_;  // (size * 2 + bold) * 8 + font
  std::unordered_map<int, float> spaces_;
  std::unordered_map<uint64_t, GlyphRun> runs_;
  std::vector<RichTextRun> rich_;
  std::vector<Piece> pieces_;
  struct Line {
    float width = 0, height = 0;
  };
  std::vector<Line> lines_;
  std::string scratch_;
  int64_t frame_ = 0;
  uint64_t made_ = 0;
  bool ttfReady_ = false;
};

}  // namespace engine
