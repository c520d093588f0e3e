/*
 * Loads the build configuration chosen by name and publishes the scene through a static Instance.
 * Waking sets Instance, picks the name, and passes the file's text to ReadConfiguration, which
 * replaces the values only after the whole text has been read. Each failure is logged and returns
 * false, leaving the earlier values in place.
 */
#include "game/foundation/platform/LockScene.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"

namespace {

// Configuration names are file-name parts: letters, digits, '-' and '_' only.
bool IsSafeName(std::string_view name) {
  // With dots and slashes excluded, the name cannot lead the path built from it out of the config
  // directory.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

LockScene::~LockScene() {
  // The test matters when a newer scene has already taken over Instance: the older one going away
  // must not clear it.
  if (Instance == this) Instance = nullptr;
}

void LockScene::Awake() {
  Instance = this;
  // The result is ignored, so after a failed load the scene is still published, with the values it
  // already had.
  LoadConfiguration(ConfigurationName());
}

void LockScene::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string LockScene::ConfigurationName() {
  const char* env = std::getenv("TD_BUILD_CONFIG");
  if (env && *env) return env;
  return Configuration;
}

bool LockScene::LoadConfiguration(std::string_view name) {
  if (!IsSafeName(name)) {
    Log::Error("[LockScene] Invalid build configuration name: " + std::string(name));
    return false;
  }
  engine::Engine* e = GameEngine::TryGet();
  if (!e) {
    Log::Error("[LockScene] No engine bound to read the build configuration from");
    return false;
  }
  std::string path = "config/lockscene-" + std::string(name) + ".json";
  std::optional<std::string> text = e->resources().LoadText(path);
  if (!text) {
    Log::Error("[LockScene] Build configuration not found: " + path);
    return false;
  }
  return ReadConfiguration(*text, path);
}

bool LockScene::ReadConfiguration(std::string_view jsonText, std::string_view sourceName) {
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(jsonText, error);
  // Sets the message for text that parses but is not an object, so the check below reports both
  // cases alike.
  if (json && !json->is_object()) error = "expected an object";
  if (!error.empty() || !json) {
    Log::Error("[LockScene] Cannot read " + std::string(sourceName) + ": " + error);
    return false;
  }
  // Reading goes into a copy, so a read that fails midway cannot leave this object half changed.
  BuildConfiguration values = *this;
  engine::JsonReader reader;
  if (!reader.Read(*json, values)) {
    Log::Error("[LockScene] Cannot read " + std::string(sourceName) + ": " + reader.error());
    return false;
  }
  // An out-of-range language is replaced, not refused, and the file's other values still apply.
  // Valid numbers run from 0 to kLanguageCount - 1.
  int language = static_cast<int>(values.DefaultLanguage);
  if (language < 0 || language >= Language::kLanguageCount) {
    Log::Error("[LockScene] " + std::string(sourceName) + ": unknown DefaultLanguage " + std::to_string(language) +
               ", using en");
    values.DefaultLanguage = Language::LanguageType::en;
  }
  static_cast<BuildConfiguration&>(*this) = values;
  return true;
}
