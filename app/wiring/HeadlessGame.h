// The game started as the app starts it, without a window, a menu or a boot
// scene: the tables and profile reset, the English texts, the module and
// delayed-call managers, the build limits on a root kept across scene loads,
// the profile's services, the battle scene and its wiring, and the start-up
// tables read. For the scripted playthroughs and the battle benchmarks.
#pragma once

#include <functional>

class MainMenuController;
namespace engine {
class Engine;
}

struct HeadlessGame {
  // `beforeLoad` runs once the tables and profile are reset, before anything
  // is read (to give the profile a state the tables then see). Returns the
  // menu controller whose store holds the start-up tables.
  static MainMenuController& Boot(engine::Engine& e, const std::function<void()>& beforeLoad = {});
  // Undoes Boot: an empty scene in place of the battle, the wiring and the
  // profile's services taken out, the managers and tables reset.
  static void Shutdown(engine::Engine& e);
};
