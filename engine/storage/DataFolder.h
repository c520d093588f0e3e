// Where the game keeps its files on this machine (the saved profile store).
// Order of choice: a configured folder, else $TD_DATA_HOME, else
// $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads one environment variable; an unset or empty variable is std::nullopt.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> SystemEnvironment(const char* name);

// The data folder. `configuredFolder` and TD_DATA_HOME name the folder itself;
// XDG_DATA_HOME (used only when absolute, as the XDG rules say) and HOME get
// `appName` appended. With none of them set, `appName` relative to the working
// directory. Nothing is created here: SqliteKeyValueStore creates what it needs.
std::filesystem::path ResolveDataFolder(std::string_view appName, std::string_view configuredFolder = {},
                                        const EnvironmentLookup& environment = SystemEnvironment);

}  // namespace engine
