/*
 * Serves rune pictures from a table held per engine and fills a slot the first time it is asked
 * for; with no engine, or outside the table, it loads the picture directly and stores nothing.
 */
#include "game/heroroom/runes/RuneIcons.h"

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/PathUtils.h"

namespace HeroRoom {

engine::SpriteRef RuneIcons::Icon(int kind, int star) {
  engine::Engine* e = GameEngine::TryGet();
  if (!e || kind < 0 || kind >= kKinds || star < 0 || star >= kStars)
    return PathUtils::LoadPicture(PathUtils::RuneIcon(kind, star), true);
  Entry& entry = e->Service<RuneIcons>().icons_[static_cast<size_t>(kind)][static_cast<size_t>(star)];
  if (!entry.looked) {
    entry.sprite = PathUtils::LoadPicture(PathUtils::RuneIcon(kind, star), true);
    entry.looked = true;
  }
  return entry.sprite;
}

}  // namespace HeroRoom
