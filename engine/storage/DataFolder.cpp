/*
 * Picks the data folder by trying each source in turn, reading the environment through a
 * replaceable lookup.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>

namespace engine {

std::optional<std::string> SystemEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::filesystem::path ResolveDataFolder(std::string_view appName, std::string_view configuredFolder,
                                        const EnvironmentLookup& environment) {
  if (!configuredFolder.empty()) return std::filesystem::path(configuredFolder);
  auto lookup = [&](const char* name) -> std::optional<std::string> {
    auto value = environment(name);
    // Repeated here because a caller's own lookup may return an empty text where SystemEnvironment
    // returns nullopt.
    if (value && value->empty()) return std::nullopt;
    return value;
  };
  if (auto home = lookup("TD_DATA_HOME")) return std::filesystem::path(*home);
  // A relative value such as "data" is passed over, and HOME=/home/u then gives
  // /home/u/.local/share/<app>.
  if (auto xdg = lookup("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg) / appName;
  }
  if (auto home = lookup("HOME")) return std::filesystem::path(*home) / ".local" / "share" / appName;
  return std::filesystem::path(appName);
}

}  // namespace engine
