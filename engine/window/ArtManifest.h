// The art manifest: which image file (and animation frames) and which sound
// file stand behind a resource path that the data folder has no file for.
// data/art/manifest.json lists roots (folders of an installed art package,
// or "" for data/art itself) and entries by resource path; a file is looked up
// below data/art first, then below each root, and must stay inside it.
//
//   { "roots": { "pkg": "/usr/share/..." },
//     "pictures": { "Enemies/enemy_3": { "file": "pkg:units/orc.png",
//                   "frames": ["pkg:units/orc-move1.png", ...], "fps": 8,
//                   "size": [1, 1], "pivot": [0.5, 0.1], "border": [8, 8, 8, 8] },
//                   "effects/text/hit": { "word": "POW!", "color": [1, 0.8, 0.2], "size": [1, 0.5] } },
//     "sounds": { "Sounds/hit": "pkg:sounds/hit.ogg" } }
//
// A broken manifest, a row naming a missing file or an unsafe path gives one
// log line and no entry; the picture then draws as a placeholder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class Logger;

struct ArtPicture {
  std::filesystem::path file;                 // the first (or only) frame; empty for a word
  std::string word;                           // drawn in the window's font instead of a file
  Color color{1, 1, 1, 1};                    // the word's colour
  std::vector<std::filesystem::path> frames;  // animation frames, when more than one
  float fps = 8;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};
};

class ArtManifest {
 public:
  // Reads <dataRoot>/art/manifest.json when it exists (no manifest is no art).
  ArtManifest(const std::filesystem::path& dataRoot, Logger& log);
  // For tests: the manifest text as given.
  ArtManifest(const std::filesystem::path& dataRoot, std::string_view manifestJson, Logger& log);

  // Null when the manifest names nothing for the path, or its files are missing.
  const ArtPicture* FindPicture(std::string_view path) const;
  const std::filesystem::path* FindSound(std::string_view path) const;
  size_t pictureCount() const { return pictures_.size(); }
  size_t soundCount() const { return sounds_.size(); }

 private:
  void Read(std::string_view json);
  // The existing file a manifest reference names, or empty (logged).
  std::filesystem::path Locate(std::string_view reference, std::string_view entry);

  std::filesystem::path artRoot_;
  Logger& log_;
  std::unordered_map<std::string, std::filesystem::path> roots_;
  std::unordered_map<std::string, ArtPicture> pictures_;
  std::unordered_map<std::string, std::filesystem::path> sounds_;
};

// The last part of a resource path ("Enemies/enemy_3" gives "enemy_3").
std::string_view ShortName(std::string_view path);
// A stable colour for a placeholder, picked from the path.
Color PlaceholderTint(std::string_view path);

}  // namespace engine
