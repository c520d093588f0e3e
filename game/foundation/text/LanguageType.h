// The game's languages, stored as integers in declaration order (the order is
// part of the saved profile). A member's name is the language code handed to
// the localisation store and part of the flag picture paths.
#pragma once

#include <string_view>

namespace Language {

enum class LanguageType : int { en, vi, pt, th, zh, ko, ja, de, it, es, fr, id, ru, nl, tr };

inline constexpr int kLanguageCount = 15;

// The member's name ("en", "vi", ...); empty for a value outside the enumeration.
std::string_view LanguageCode(LanguageType language);

}  // namespace Language
