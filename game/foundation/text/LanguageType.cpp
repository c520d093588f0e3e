/*
 * Looks up a language's code by its position, so the table must keep the enumeration's order: vi
 * is 1 and gives "vi".
 */
#include "game/foundation/text/LanguageType.h"

#include <array>

namespace Language {

std::string_view LanguageCode(LanguageType language) {
  static constexpr std::array<std::string_view, kLanguageCount> kCodes = {
      "en", "vi", "pt", "th", "zh", "ko", "ja", "de", "it", "es", "fr", "id", "ru", "nl", "tr"};
  int index = static_cast<int>(language);
  if (index < 0 || index >= kLanguageCount) return {};
  return kCodes[static_cast<size_t>(index)];
}

}  // namespace Language
