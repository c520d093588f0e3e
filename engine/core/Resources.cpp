/*
 * Turns relative asset paths into files below the data root and hands out shared picture and sound
 * records. Disk searches pass through Resolve and FindFile; text is then read afresh on each call,
 * while pictures and sounds go through LoadCached. That keeps one map per kind, which registered
 * assets share, so a registered asset is found before the disk is searched.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

Resources::Resources(std::filesystem::path root, Logger& log) : root_(std::move(root)), log_(log) {}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
  std::filesystem::path rel(path);
  // Joining an absolute path to root_ would discard root_, so it is refused before the join. On
  // Windows "C:a" is not absolute yet names a drive, hence the root-name test.
  if (path.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  // Whole components are compared: "a..b" passes, "a/../b" does not.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return root_ / rel;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<const char*> exts) const {
  auto base = Resolve(path);
  if (!base) return std::nullopt;
  std::error_code ec;
  if (std::filesystem::is_regular_file(*base, ec)) return base;
  for (const char* ext : exts) {
    std::filesystem::path candidate = *base;
    // The extension is appended, not swapped in: "wave.1" is tried as "wave.1.txt".
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto file = FindFile(path, {".txt", ".csv", ".json"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Resources::TextExists(std::string_view path) const { return FindFile(path, {".txt", ".csv", ".json"}).has_value(); }

void Resources::WarnOnce(std::string_view what, std::string_view path) {
  // The kind is part of the key, so a path missing both as a picture and as a sound is logged once
  // for each.
  std::string key = std::string(what) + ":" + std::string(path);
  if (warned_.insert(key).second) log_.Warning("[Resources] missing " + std::string(what) + " \"" + std::string(path) + "\"");
}

template <class Asset>
void Resources::ForgetMissing(Cache<Asset>& cache) {
  std::erase_if(cache, [](const auto& entry) { return entry.second == nullptr; });
}

void Resources::SetSpriteSource(SpriteSource source) {
  spriteSource_ = std::move(source);
  ForgetMissing(sprites_);
}

void Resources::SetClipSource(ClipSource source) {
  clipSource_ = std::move(source);
  ForgetMissing(clips_);
}

template <class Asset>
std::shared_ptr<const Asset> Resources::LoadCached(Cache<Asset>& cache, std::string_view folder, std::string_view path,
                                                   std::initializer_list<const char*> exts, std::string_view what,
                                                   const std::function<std::shared_ptr<const Asset>(std::string_view)>& source) {
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string key(path);
  auto file = FindFile(std::string(folder) + key, exts);
  // With the folder in front even an empty path resolves, so the bare path is checked before the
  // source is asked.
  if (!file && source && Resolve(path)) {
    if (auto asset = source(path)) return cache[key] = std::move(asset);
  }
  if (!file) {
    WarnOnce(what, path);
    cache[key] = nullptr;
    return nullptr;
  }
  auto asset = std::make_shared<Asset>();
  asset->path = key;
  asset->file = *file;
  cache[key] = asset;
  return asset;
}

SpriteRef Resources::LoadSprite(std::string_view path) {
  return LoadCached(sprites_, "pictures/", path, {".png"}, "picture", spriteSource_);
}

void Resources::RegisterSprite(Sprite sprite) {
  // Copied out before sprite is moved from. A second registration replaces the entry, while
  // handles given out earlier keep the old sprite.
  std::string key = sprite.path;
  sprites_[key] = std::make_shared<const Sprite>(std::move(sprite));
}

AudioClipRef Resources::LoadClip(std::string_view path) {
  return LoadCached(clips_, "sounds/", path, {".ogg", ".wav"}, "sound", clipSource_);
}

void Resources::RegisterClip(AudioClip clip) {
  std::string key = clip.path;
  clips_[key] = std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace engine
