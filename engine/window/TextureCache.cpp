/*
 * Finds or makes the textures for a sprite, loading pictures with SDL_image and leaving word
 * pictures to SdlText. Get tries the map keyed by path first, then the one keyed by file, and adds
 * an entry on a miss. The entry stays even when nothing loads, so a failed picture is not tried
 * again at each draw.
 */
#include "engine/window/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/window/SdlText.h"
#include "engine/window/ArtManifest.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer, const ArtManifest* art, Logger& log)
    : renderer_(renderer), art_(art), log_(log) {}

// The textures belong to the renderer given at construction, so the cache must be destroyed before
// it.
TextureCache::~TextureCache() {
  for (auto* map : {&pictures_, &animated_})
    for (auto& [key, picture] : *map)
      for (SDL_Texture* t : picture.frames) SDL_DestroyTexture(t);
}

const PictureTextures* TextureCache::Get(const Sprite& sprite) {
  // Without a text drawer nothing is stored, so a word picture can still be made after SetWords.
  if (sprite.file.empty() && (sprite.word.empty() || !words_)) return nullptr;
  if (auto it = animated_.find(std::string_view(sprite.path)); it != animated_.end()) return &it->second;
  if (sprite.file.empty()) {
    // References into an unordered_map survive rehashing, so pointers handed out earlier stay
    // valid as entries are added.
    PictureTextures& picture = animated_[sprite.path];
    if (SDL_Texture* t = words_->RenderWord(sprite.word, kWordPixels, sprite.wordColor, picture.width, picture.height)) {
      picture.frames.push_back(t);
      ++made_;
    }
    return &picture;
  }
  const std::string& file = sprite.file.native();
  if (auto it = pictures_.find(std::string_view(file)); it != pictures_.end()) return &it->second;
  const ArtPicture* art = art_ ? art_->FindPicture(sprite.path) : nullptr;
  if (art && art->file == sprite.file && art->frames.size() > 1) {
    PictureTextures& picture = animated_[sprite.path];
    picture.fps = art->fps;
    for (const auto& frame : art->frames) {
      int w = 0, h = 0;
      if (SDL_Texture* t = Load(frame, w, h)) {
        // The size comes from the first frame that loads; an unreadable frame is left out and the
        // rest are kept.
        if (picture.frames.empty()) picture.width = w, picture.height = h;
        picture.frames.push_back(t);
      }
    }
    return &picture;
  }
  PictureTextures& picture = pictures_[file];
  if (SDL_Texture* t = Load(sprite.file, picture.width, picture.height)) picture.frames.push_back(t);
  return &picture;
}

SDL_Texture* TextureCache::Load(const std::filesystem::path& file, int& width, int& height) {
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    log_.Warning("[Window] unreadable picture \"" + file.string() + "\": " + IMG_GetError());
    return nullptr;
  }
  if (surface->w > kMaxSide || surface->h > kMaxSide || surface->w <= 0 || surface->h <= 0) {
    log_.Warning("[Window] picture \"" + file.string() + "\" is " + std::to_string(surface->w) + "x" +
                 std::to_string(surface->h) + ", over the limit; drawn as a placeholder");
    SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // Read before the surface is freed; the texture has its own copy of the pixels.
  width = surface->w;
  height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    log_.Warning("[Window] no texture for \"" + file.string() + "\": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++made_;
  return texture;
}

}  // namespace engine
