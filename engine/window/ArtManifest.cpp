/*
 * Loads the art manifest and maps asset paths to picture and sound files that exist on disk. Both
 * constructors end in Read, which takes the roots first and then resolves each row through Locate;
 * the Find methods afterwards only look up the finished maps. A row that resolves to nothing is
 * left out and counted for one summary warning, so a lookup for it returns null. PlaceholderTint
 * and ShortName need only the path and work without a manifest.
 */
#include "engine/window/ArtManifest.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine {

namespace {

bool SafeRelative(const std::filesystem::path& rel) {
  if (rel.empty() || rel.is_absolute() || rel.has_root_name()) return false;
  // Whole path parts are compared, so "a..b" passes, while "a/../b" is refused even though it
  // would stay inside the folder.
  for (const auto& part : rel)
    if (part == "..") return false;
  return true;
}

Vec2 ReadVec2(const Json& value, Vec2 fallback) {
  // All or nothing: one bad element returns the whole fallback, never a mix of the two.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return fallback;
  return {value[0].get<float>(), value[1].get<float>()};
}

// Three or four numbers from 0 to 1 (alpha 1 when left out).
Color ReadColor(const Json& value, Color fallback) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return fallback;
  // Starting from ones supplies the alpha for three-number rows: [1, 0.5, 2] gives 1, 0.5, 1
  // (clamped) and alpha 1.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return fallback;
    c[i] = std::clamp(value[i].get<float>(), 0.0f, 1.0f);
  }
  return {c[0], c[1], c[2], c[3]};
}

// Longer words are cut: a word picture is a short shout, not a text.
constexpr size_t kMaxWord = 32;

}  // namespace

std::string_view ShortName(std::string_view path) {
  // The result is a view into the argument and lives no longer than its storage. "ui/icons/star"
  // gives "star"; a trailing slash gives an empty view.
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Color PlaceholderTint(std::string_view path) {
  // This is 32-bit FNV-1a, so a path gets the same tint on every run. The cast to unsigned char
  // keeps bytes above 127 from hashing differently where char is signed.
  uint32_t h = 2166136261u;
  for (char c : path) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // A hue from the hash, in soft saturated colours that white text reads on.
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  // Hue to RGB by sextant. A hash remainder of 90 gives hue 1.5 and x 0.5, so case 1 sets r 0.275
  // and g 0.55; adding m yields (0.475, 0.75, 0.2). Channels thus stay between 0.2 and 0.75.
  const float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
  const float c = 0.55f, m = 0.2f;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c, g = c * x;
      break;
    case 1:
      r = c * x, g = c;
      break;
    case 2:
      g = c, b = c * x;
      break;
    case 3:
      g = c * x, b = c;
      break;
    case 4:
      r = c * x, b = c;
      break;
    default:
      r = c, b = c * x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

ArtManifest::ArtManifest(const std::filesystem::path& dataRoot, Logger& log) : artRoot_(dataRoot / "art"), log_(log) {
  const std::filesystem::path file = artRoot_ / "manifest.json";
  std::ifstream in(file, std::ios::binary);
  // A missing manifest is not an error: the maps stay empty and nothing is logged.
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  Read(text.str());
}

ArtManifest::ArtManifest(const std::filesystem::path& dataRoot, std::string_view manifestJson, Logger& log)
    : artRoot_(dataRoot / "art"), log_(log) {
  Read(manifestJson);
}

void ArtManifest::Read(std::string_view text) {
  std::string error;
  std::optional<Json> json = ParseJson(text, error);
  if (!json || !json->is_object()) {
    log_.Error("[Art] manifest is no JSON object" + (error.empty() ? std::string() : ": " + error));
    return;
  }
  // Must come before pictures and sounds, since Locate looks root names up in roots_.
  if (auto roots = json->find("roots"); roots != json->end() && roots->is_object())
    for (const auto& [name, dir] : roots->items())
      if (dir.is_string()) roots_[name] = dir.get<std::string>();
  size_t missing = 0;
  if (auto pictures = json->find("pictures"); pictures != json->end() && pictures->is_object()) {
    for (const auto& [path, row] : pictures->items()) {
      ArtPicture picture;
      const Json* frames = row.is_object() && row.contains("frames") ? &row["frames"] : nullptr;
      if (row.is_string()) picture.file = Locate(row.get<std::string>(), path);
      if (frames && frames->is_array()) {
        for (const Json& frame : *frames) {
          // Frames that are not strings or cannot be located are dropped, so three listed frames
          // with one missing play as two.
          if (!frame.is_string()) continue;
          std::filesystem::path located = Locate(frame.get<std::string>(), path);
          if (!located.empty()) picture.frames.push_back(std::move(located));
        }
      }
      if (row.is_object()) {
        if (row.contains("file") && row["file"].is_string())
          picture.file = Locate(row["file"].get<std::string>(), path);
        // An animated row without a usable file of its own shows its first located frame as the
        // still picture.
        if (picture.file.empty() && !picture.frames.empty()) picture.file = picture.frames.front();
        // The lower bound keeps the rate above zero, whatever the manifest says.
        if (row.contains("fps") && row["fps"].is_number()) picture.fps = std::max(0.1f, row["fps"].get<float>());
        if (row.contains("size")) picture.size = ReadVec2(row["size"], picture.size);
        if (row.contains("pivot")) picture.pivot = ReadVec2(row["pivot"], picture.pivot);
        if (row.contains("border") && row["border"].is_array() && row["border"].size() == 4)
          for (size_t i = 0; i < 4; ++i)
            if (row["border"][i].is_number()) picture.border[i] = row["border"][i].get<float>();
        if (picture.file.empty() && row.contains("word") && row["word"].is_string())
          picture.word = row["word"].get<std::string>().substr(0, kMaxWord);
        if (row.contains("color")) picture.color = ReadColor(row["color"], picture.color);
      }
      if (picture.file.empty() && picture.word.empty()) {
        ++missing;
        continue;
      }
      pictures_[path] = std::move(picture);
    }
  }
  if (auto sounds = json->find("sounds"); sounds != json->end() && sounds->is_object()) {
    for (const auto& [path, row] : sounds->items()) {
      std::filesystem::path file = row.is_string() ? Locate(row.get<std::string>(), path) : std::filesystem::path();
      if (file.empty()) {
        ++missing;
        continue;
      }
      sounds_[path] = std::move(file);
    }
  }
  if (missing > 0)
    log_.Warning("[Art] " + std::to_string(missing) +
                 " manifest rows name no file that exists; they draw as placeholders");
}

std::filesystem::path ArtManifest::Locate(std::string_view reference, std::string_view entry) {
  std::string_view root;
  std::string_view rel = reference;
  // Splits at the first colon: "pack:icons/a.png" gives root "pack" and the relative path
  // "icons/a.png". Without a colon only the art folder is searched.
  if (const size_t colon = reference.find(':'); colon != std::string_view::npos) {
    root = reference.substr(0, colon);
    rel = reference.substr(colon + 1);
  }
  const std::filesystem::path relative(rel);
  if (!SafeRelative(relative)) {
    log_.Warning("[Art] \"" + std::string(entry) + "\" names an unsafe path \"" + std::string(reference) + "\"");
    return {};
  }
  // With an error code, is_regular_file reports a failure as false instead of throwing, so an
  // unreadable path counts as missing.
  std::error_code ec;
  // An own file under data/art wins over the package's.
  if (std::filesystem::is_regular_file(artRoot_ / relative, ec)) return artRoot_ / relative;
  if (!root.empty()) {
    auto it = roots_.find(std::string(root));
    // An unknown root name ends in the same empty path as a missing file, which the caller counts
    // as missing.
    if (it != roots_.end() && std::filesystem::is_regular_file(it->second / relative, ec)) return it->second / relative;
  }
  return {};
}

const ArtPicture* ArtManifest::FindPicture(std::string_view path) const {
  // The returned pointer refers to the map's own entry, so it must not outlive the manifest.
  auto it = pictures_.find(std::string(path));
  return it == pictures_.end() ? nullptr : &it->second;
}

const std::filesystem::path* ArtManifest::FindSound(std::string_view path) const {
  auto it = sounds_.find(std::string(path));
  return it == sounds_.end() ? nullptr : &it->second;
}

}  // namespace engine
