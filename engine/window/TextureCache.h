// Textures of pictures by file, made once on first use and kept. A picture
// that cannot be read, or decodes larger than kMaxSide on a side, is logged
// once and marked failed: the drawer shows a placeholder for it instead.
// A picture the art manifest gives frames loads them all and is kept by its
// resource path (the frames an animator sets one by one are still pictures).
// A word picture (no file, a word) is drawn once in the text drawer's font and
// kept by its resource path too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ArtManifest;
class Logger;
class SdlText;
struct Sprite;

struct PictureTextures {
  std::vector<SDL_Texture*> frames;  // empty when failed
  float fps = 8;
  int width = 0, height = 0;  // of the first frame, in pixels
  bool failed() const { return frames.empty(); }
};

class TextureCache {
 public:
  static constexpr int kMaxSide = 4096;

  TextureCache(SDL_Renderer* renderer, const ArtManifest* art, Logger& log);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null for a generated picture (no file, no word): draw its placeholder.
  const PictureTextures* Get(const Sprite& sprite);
  // Where word pictures get their letters; without it they draw as placeholders.
  void SetWords(SdlText* words) { words_ = words; }
  // Word pictures are this many pixels high, then scaled like any picture.
  static constexpr int kWordPixels = 48;
  size_t size() const { return pictures_.size() + animated_.size(); }
  // Textures made since start (a steady frame makes none).
  uint64_t texturesMade() const { return made_; }

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  SDL_Texture* Load(const std::filesystem::path& file, int& width, int& height);

  SDL_Renderer* renderer_;
  const ArtManifest* art_;
  Logger& log_;
  SdlText* words_ = nullptr;
  std::unordered_map<std::string, PictureTextures, StringHash, std::equal_to<>> pictures_;  // by file
  std::unordered_map<std::string, PictureTextures, StringHash, std::equal_to<>> animated_;  // by path
  uint64_t made_ = 0;
};

}  // namespace engine
