// Assets by path below the data root: text assets, pictures and sounds.
// Paths are relative and use "/"; a path that climbs out of the root ("..")
// or is absolute is refused. A missing picture or sound gives a null handle
// (logged once), never a crash.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Vector.h"

namespace engine {

class Logger;

struct Sprite {
  std::string path;
  std::filesystem::path file;  // empty for generated pictures
  Vec2 size{1, 1};             // world units at scale 1
  Vec2 pivot{0.5f, 0.5f};
  Color tint = Color::White();  // placeholder colour when there is no file
  // A picture drawn from a word in the window's bold font, when there is no file.
  std::string word{};
  Color wordColor = Color::White();
  // Nine-slice insets in picture pixels: left, bottom, right, top (0 = none).
  float border[4] = {0, 0, 0, 0};
};
using SpriteRef = std::shared_ptr<const Sprite>;

struct AudioClip {
  std::string path;
  std::filesystem::path file;
  float length = 0;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class Resources {
 public:
  Resources(std::filesystem::path root, Logger& log);

  const std::filesystem::path& root() const { return root_; }

  // The text of path, trying the path as given and then with ".txt", ".csv"
  // and ".json". nullopt when missing (an empty file is an empty text).
  std::optional<std::string> LoadText(std::string_view path) const;
  bool TextExists(std::string_view path) const;

  // pictures/<path>.png, or a registered picture.
  SpriteRef LoadSprite(std::string_view path);
  void RegisterSprite(Sprite sprite);
  // sounds/<path>.ogg or .wav, or a registered clip.
  AudioClipRef LoadClip(std::string_view path);
  void RegisterClip(AudioClip clip);

  // Asked for a picture or sound that the data folder lacks (the window's art
  // manifest and placeholders); its answer is cached like a file's. Without a
  // source, or when it answers null, the asset is missing.
  using SpriteSource = std::function<SpriteRef(std::string_view path)>;
  using ClipSource = std::function<AudioClipRef(std::string_view path)>;
  // A new source gets asked again for what earlier lookups found missing.
  void SetSpriteSource(SpriteSource source);
  void SetClipSource(ClipSource source);

  // The file a relative path names, or nullopt when the path is unsafe.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;

 private:
  std::optional<std::filesystem::path> FindFile(std::string_view path, std::initializer_list<const char*> exts) const;
  void WarnOnce(std::string_view what, std::string_view path);
  // The cached asset of path, else a new one for the first of
  // <folder>/<path><ext> that exists; null (warned once as `what`) when none.
  // Keyed by path, looked up by string_view without building a string.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class Asset>
  using Cache = std::unordered_map<std::string, std::shared_ptr<const Asset>, PathHash, std::equal_to<>>;
  template <class Asset>
  static void ForgetMissing(Cache<Asset>& cache);
  // Misses are cached too (as null), so a missing asset asked for every frame
  // searches the disk once.
  template <class Asset>
  std::shared_ptr<const Asset> LoadCached(Cache<Asset>& cache,
                                          std::string_view folder, std::string_view path,
                                          std::initializer_list<const char*> exts, std::string_view what,
                                          const std::function<std::shared_ptr<const Asset>(std::string_view)>& source);

  std::filesystem::path root_;
  Logger& log_;
  Cache<Sprite> sprites_;
  Cache<AudioClip> clips_;
  std::unordered_set<std::string> warned_;
  SpriteSource spriteSource_;
  ClipSource clipSource_;
};

}  // namespace engine
