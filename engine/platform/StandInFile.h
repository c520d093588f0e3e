// The files where the local stand-ins keep what a real service would hold on
// its side. A file that does not parse is logged, moved aside (".broken") and
// the stand-in starts fresh; writes go through a temporary file and a rename.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/json/Json.h"

namespace engine {

class Logger;

// The parsed object, or nothing when the file is absent or was set aside.
std::optional<Json> ReadStandInFile(const std::filesystem::path& path, Logger& log);
// False (logged) when the file could not be written.
bool WriteStandInFile(const std::filesystem::path& path, std::string_view text, Logger& log);
// Appends one line; false (logged) on failure.
bool AppendStandInLine(const std::filesystem::path& path, std::string_view line, Logger& log);

}  // namespace engine
