// The world map's part of the game, installed once by the application: the
// screens "WorldMap", "SelectHeroScene", "TrialHeroScene" and the battle's
// "ChallengeRuleScene", the settings panel "WorldMapSettingScene" with the
// test builds' "SettingPopupScene", the language and country choices, the
// encyclopedia "EncyclopediaScene", and the hero trial's gifts as the battle's
// BattleProfile::trialGifts. What the world map asks of later parts goes
// through hooks/WorldMapHooks.h, which the application fills.
#pragma once

namespace engine {
class Engine;
}

namespace WorldMap {

void Install(engine::Engine& engine);
// Undoes Install's registrations (the scenes stay registered with the engine).
void Uninstall();

}  // namespace WorldMap
