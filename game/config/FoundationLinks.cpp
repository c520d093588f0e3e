/*
 * Gives the configuration code plain functions over the random generator, the text formatter, the
 * build's rune limit and the map-read event, with fallbacks for a text that does not format and
 * for a lock scene that does not exist.
 */
#include "game/config/FoundationLinks.h"

#include "engine/math/Random.h"
#include "game/config/RuneType.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/LockScene.h"

namespace ConfigLinks {

std::string Text(std::string_view key) { return std::string(key); }

std::string FormattedText(std::string_view key, std::initializer_list<engine::FormatArg> args) {
  const std::string pattern = Text(key);
  // A pattern that cannot be filled comes back as it is, placeholders included.
  return engine::Format(pattern, args).value_or(pattern);
}

int TopRuneStar() { return LockScene::Instance ? LockScene::Instance->LimitMaxStarRune : BuildConfiguration{}.LimitMaxStarRune; }

int RandomIndex(int count) {
  // Static, so that calls continue one sequence.
  static engine::Random random;
  return random.Range(0, count);
}

void PostReadMapDataDone() { EventManager::OnReadMapDataDone(); }

}  // namespace ConfigLinks

int RandomRuneKind() { return ConfigLinks::RandomIndex(kRuneKindCount); }
