// The quests wired into the game, once for the application and its tests.
// Install, after the store is bound and before the profile loads:
// - registers the real events section's factory (ProfileHooks::events);
// - makes the kept quest manager, and answers the start-up chain's quest
//   step with the manager's Init (wrapping the services registered before);
// - answers the world map's quest badge, event button and badge and the
//   events' fetch (WorldMapHooks::quests);
// - registers "QuestScene" and "EventScene", which the world map opens by name.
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
