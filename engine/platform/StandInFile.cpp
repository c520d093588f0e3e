#include "engine/platform/StandInFile.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::optional<Json> ReadStandInFile(const std::filesystem::path& path, Logger& log) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<Json> json = ParseJson(text.str(), error);
  if (json && json->is_object()) return json;
  if (error.empty()) error = "expected an object";
  std::filesystem::path aside = path;
  aside += ".broken";
  std::filesystem::rename(path, aside, ec);
  log.Error("[Platform] " + path.filename().string() + " does not parse (" + error + "); kept as " +
            aside.filename().string() + ", starting fresh");
  return std::nullopt;
}

bool WriteStandInFile(const std::filesystem::path& path, std::string_view text, Logger& log) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      log.Error("[Platform] Cannot write " + temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    log.Error("[Platform] Cannot replace " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool AppendStandInLine(const std::filesystem::path& path, std::string_view line, Logger& log) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << line << '\n';
  if (out) return true;
  log.Error("[Platform] Cannot append to " + path.string());
  return false;
}

}  // namespace engine
