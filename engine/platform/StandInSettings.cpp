#include "engine/platform/StandInSettings.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine {

StandInSettings StandInSettings::FromText(std::string_view text, std::string_view sourceName, Logger& log) {
  std::string error;
  std::optional<StandInSettings> settings = FromJsonText<StandInSettings>(text, error);
  if (settings) return *settings;
  log.Error("[Platform] Cannot read " + std::string(sourceName) + ": " + error + "; using the default answers");
  return {};
}

StandInSettings StandInSettings::FromFile(const std::string& path, Logger& log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.Warning("[Platform] No stand-in settings at " + path + "; using the default answers");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return FromText(text.str(), path, log);
}

int AnswerWord(std::string_view word, std::initializer_list<std::string_view> words, int fallback, Logger& log) {
  int index = 0;
  for (std::string_view candidate : words) {
    if (candidate == word) return index;
    ++index;
  }
  log.Error("[Platform] Unknown answer \"" + std::string(word) + "\"");
  return fallback;
}

}  // namespace engine
