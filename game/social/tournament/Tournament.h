// The tournament wired into the game, once for the application and its tests.
// Install, after the start-up services and the server hooks are registered:
// - the battle's scorer (BattleHooks::tournament) and the replay's energy
//   gate (BattleProfile::tournament);
// - the profile's VIP and energy requests (ProfileHooks::tournament) and the
//   server client's season (NetHooks::tournament);
// - the start-up chain's player record and rank (a wrapper of the start-up
//   services) and the world map's gate and reward flag (WorldMapHooks::tournament);
// - the screens "TournamentScene", "TournamentResultScene",
//   "TournamentRewardsScene", "TournamentSetNameScene" and "TournamentRules".
// Uninstall undoes it.
#pragma once

namespace engine {
class Engine;
}

namespace Tournament {

void Install(engine::Engine& engine);
void Uninstall();

}  // namespace Tournament
