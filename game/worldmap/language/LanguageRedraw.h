// Redraws the texts of every loaded screen after the language changed: a
// label whose text is the old language's text of a key (or the fallback's,
// for keys the old language lacks) gets that key's text in the new one.
// Texts built from formats are left to their screens, which refill them.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Localization;
}  // namespace engine

namespace LanguageRedraw {

// Returns how many labels changed.
int Retranslate(engine::GameObject& root, engine::Localization& store, std::string_view fromCode);

}  // namespace LanguageRedraw
