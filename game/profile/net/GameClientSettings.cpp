/*
 * Builds the client's settings in stages, with Load choosing the source text and Read turning it
 * into values. Read parses into a copy and commits it whole, then bounds the time-out and empties
 * malformed addresses, so those repairs work on committed values and don't make it return false.
 * The cipher's password and salt come from their own loader afterwards, whether or not the JSON
 * could be read.
 */
#include "game/profile/net/GameClientSettings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Resources.h"
#include "engine/json/Json.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/DataEncryption.h"

namespace {

bool IsHttpAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// A base address takes paths by plain concatenation, so it must end with "/".
void CheckAddress(std::string& url, const char* name, bool isBase) {
  // Empty means not configured, which is a normal state and is not logged.
  if (url.empty()) return;
  const bool controlChar = url.find_first_of(" \t\r\n") != std::string::npos;
  // A base lacking its final slash is emptied, not completed: one ending in "api" joined with
  // "user" would give "apiuser".
  if (!IsHttpAddress(url) || controlChar || (isBase && !url.ends_with("/"))) {
    Log::Error(std::string("[GameClient] Ignoring malformed address ") + name + ": \"" + url + "\"");
    url.clear();
  }
}

std::optional<std::string> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

bool GameClientSettings::Read(const std::string& jsonText, const std::string& sourceName) {
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(jsonText, error);
  if (json && !json->is_object()) error = "not a JSON object";
  // Reading goes into a copy, because the reader may fail after some members are already filled;
  // *this changes only once everything has been read.
  GameClientSettings read = *this;
  engine::JsonReader reader;
  if (json && error.empty()) reader.Read(*json, read);
  if (!json || !error.empty() || reader.failed()) {
    Log::Error("[GameClient] Can't read " + sourceName + ": " + (error.empty() ? reader.error() : error));
    return false;
  }
  *this = std::move(read);
  // NaN equals nothing, so it is caught here too. 200 becomes 120, 0 becomes 15, and 30 stays
  // without a log line.
  if (const float bounded = BoundTimeOut(TimeOut); !(bounded == TimeOut)) {
    Log::Error("[GameClient] TimeOut " + std::to_string(TimeOut) + " is outside 0 to " +
               std::to_string(static_cast<int>(kMaxTimeOut)) + " seconds; using " +
               std::to_string(static_cast<int>(bounded)));
    TimeOut = bounded;
  }
  CheckAddress(RegionServerUrl, "RegionServerUrl", false);
  CheckAddress(CheckVersionUrl, "CheckVersionUrl", false);
  CheckAddress(CheckVersionTestUrl, "CheckVersionTestUrl", false);
  CheckAddress(ServerUrl, "ServerUrl", true);
  CheckAddress(ServerTestUrl, "ServerTestUrl", true);
  CheckAddress(GiftCodeUrl, "GiftCodeUrl", true);
  CheckAddress(BackUpUrl, "BackUpUrl", true);
  CheckAddress(BackUpTestUrl, "BackUpTestUrl", true);
  return true;
}

float GameClientSettings::BoundTimeOut(float seconds) {
  // Written as a negated "greater than" because NaN fails every ordering test; "seconds <= 0"
  // would let it through.
  if (!(seconds > 0)) return kDefaultTimeOut;
  return std::min(seconds, kMaxTimeOut);
}

GameClientSettings GameClientSettings::Load(const engine::Resources& resources) {
  GameClientSettings settings;
  const char* override = std::getenv(kEnvironmentVariable);
  std::optional<std::string> text;
  std::string source = kDefaultPath;
  // A variable that is set but empty counts as unset. A named file that can't be opened does not
  // fall back to the default path: the settings keep their initial values.
  if (override && *override) {
    source = override;
    text = ReadFile(override);
  } else {
    text = resources.LoadText(kDefaultPath);
  }
  if (!text) Log::Error("[GameClient] No settings file " + source + ": no game server, playing offline");
  else settings.Read(*text, source);

  SecurityHelper::CipherSettings cipher = SecurityHelper::CipherSettings::Load(resources);
  settings.password = std::move(cipher.password);
  settings.saltKey = std::move(cipher.saltKey);
  return settings;
}
