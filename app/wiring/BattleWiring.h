// The battle's parts wired together, once for the game and its tests: the
// units and towers answer the battle's questions, the towers shoot through
// the bullet pool and place auras through the aura pool, and every build of
// "GamePlay" gets a bullet, tower and aura pool beside the units' enemy and
// effect pools. With the start-up's table store, the tower skill objects
// read their tables with the others, and the start-up chain's upgrade step
// (StartupHooks ReadUpgradeData, ApplyUpgrade) reaches the permanent-upgrade
// manager; the other start-up services stay those registered before.
// Install() before the boot scene loads; Uninstall() at exit.
#pragma once

class DataStorage;
namespace engine {
class Engine;
}

struct BattleWiring {
  static void Install(engine::Engine& engine, DataStorage* startupTables = nullptr);
  static void Uninstall();
};
