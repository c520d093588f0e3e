// The hero room library's start-up: the profile's hero rules and the screens
// "HeroScene", "UpgradeScene", "HeroLevelUpScene" and "RuneScene". Install
// before the profile loads (the rune bag is ordered on load); Uninstall
// clears the rules.
#pragma once

namespace engine {
class Engine;
}

namespace HeroRoom {

void Install(engine::Engine& engine);
void Uninstall();

}  // namespace HeroRoom
