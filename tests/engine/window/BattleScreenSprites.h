// The pictures the battle HUD and the battle's popups name, gathered from a
// battle of the game's own wiring played by taps through the states a player
// reaches (tower menus from building to skills, previews, the speed switch,
// aiming a skill and a power-up, the wave preview, new-enemy notices, the
// pause, new-enemy and result popups), plus the paths those widgets take per
// tower kind and level, hero, enemy kind and power-up.
#pragma once

#include <set>
#include <string>
#include <vector>

struct BattleScreenSprites {
  std::set<std::string> paths;
  // Pictures with no path drawn in plain white: boxes a player would see as placeholders.
  std::vector<std::string> whiteBoxes;
  // Steps of the walk that did not happen (a test of the walk itself).
  std::vector<std::string> missed;
};

BattleScreenSprites GatherBattleScreenSprites();
