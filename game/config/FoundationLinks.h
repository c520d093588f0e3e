// The few foundation services the configuration code calls: localised texts,
// the rune star limit of the build, the shared random generator and the
// map-read event. Kept behind these functions so the tables build and test
// on their own; each forwards to its foundation service.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace ConfigLinks {

// The text of a localisation key in the current language.
std::string Text(std::string_view key);
// The text of a key with its "{0}", "{1}" placeholders filled.
std::string FormattedText(std::string_view key, std::initializer_list<engine::FormatArg> args);
// The build's top rune star (LockScene::LimitMaxStarRune).
int TopRuneStar();
// A uniform whole number in [0, count) from the game's shared generator.
int RandomIndex(int count);
// Tells the battle set-up that the map's wave file has been read.
void PostReadMapDataDone();

}  // namespace ConfigLinks
