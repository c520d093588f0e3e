// The quests wired into the game, once for the application and its tests.
// Install, after the store is bound and before the profile loads:
// - registers the real events section's factory (ProfileHooks::events);
// - makes the kept quest manager and the one-second timer that feeds the
//   online event, and answers the start-up chain's quest step with the
//   manager's Init (wrapping the services registered before);
// - registers "QuestScene", which the world map opens by name.
// Uninstall undoes it. The app bridges the achievements (QuestHooks) and the
// social hub's reload of them.
#pragma once

namespace engine {
class Engine;
}

namespace Quests {

void Install(engine::Engine& engine);
void Uninstall();

}  // namespace Quests
