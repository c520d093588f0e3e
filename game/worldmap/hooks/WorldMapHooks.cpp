/*
 * Decides whether the tournament is open, asking the registered gate first and the player's
 * profile only when there is none.
 */
#include "game/worldmap/hooks/WorldMapHooks.h"

#include "game/config/ConfigStatics.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"

namespace WorldMap {

bool WorldMapHooks::CheckOpenTournament() {
  if (tournament) return tournament->CheckOpenTournament();
  return BaseUser::Instance().InfoData().CheckUnlockMap(ConfigStatics::TOURNAMENT_REQUIRED_MAP);
}

}  // namespace WorldMap
