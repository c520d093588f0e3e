/*
 * Connects the quest manager and the timed events to hooks that the profile, the start-up chain
 * and the world map call. The adapters hold no state of their own: each call looks up the manager,
 * the event service or the profile's event section anew, and gives a harmless answer if the
 * manager or section is absent. Install sets the hooks and creates the manager; Uninstall clears
 * the hooks and then destroys the manager's object.
 */
#include "game/quests/Quests.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/startup/StartupHooks.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/events/EventService.h"
#include "game/quests/events/pages/EventScene.h"
#include "game/quests/manager/QuestManager.h"
#include "game/quests/screen/QuestScene.h"

namespace {

// The start-up services registered before, with the quest step answered by the manager.
class QuestStartup final : public ForwardingStartupServices {
 public:
  // Replaces the quest step instead of passing it on to the wrapped services. Without a manager
  // the step does nothing.
  void InitQuests() override {
    if (QuestManager::Instance) QuestManager::Instance->Init();
  }
};

// The world map's quest badge, event button and badge, and the events' fetch.
class WorldMapQuests final : public WorldMap::IQuestBadges {
 public:
  bool HasQuestToReceive() const override {
    if (!QuestManager::Instance) return false;
    for (const Quest::BaseQuest* quest : QuestManager::Instance->GetQuests())
      if (quest->CanReceive()) return true;
    return false;
  }
  // An event whose record cannot be reached counts as closed.
  bool IsOpenEvent(WorldMap::TimedEventKind kind) const override {
    const Data::BaseEventItemData* record = Record(kind);
    return record && record->IsOpenEvent();
  }
  int CountEventCanReceive(WorldMap::TimedEventKind kind) const override {
    const QuestManager* m = QuestManager::Instance;
    if (!m) return 0;
    // No default case, so a compiler can point out a kind added later; until it is handled here it
    // counts 0.
    switch (kind) {
      case WorldMap::TimedEventKind::Triple: return m->GetCountTripleEventCanReceive();
      case WorldMap::TimedEventKind::ChallengeSeven: return m->GetCountChallengeSeventEventCanReceive();
      case WorldMap::TimedEventKind::Online: return m->GetCountOnlineEventCanReceive();
      case WorldMap::TimedEventKind::Activity: return m->GetCountActivityEventCanReceive();
    }
    return 0;
  }
  bool IsNotifyOpenEventScene() const override { return GameEvent::EventService::Instance().IsNotifyOpenEventScene; }
  bool IsUpdateEvent() const override { return GameEvent::EventService::Instance().IsUpdateEvent(); }
  void SetUpdateEvent(bool fetched) override { GameEvent::EventService::Instance().SetUpdateEvent(fetched); }
  void GetAllEvent(std::function<void(bool)> callback, bool showLoading) override {
    GameEvent::EventService::Instance().GetAllEvent(std::move(callback), showLoading);
  }

 private:
  // Points into the live profile section, so use the result at once and do not keep it. It is null
  // while the profile holds no section of the quests' own type.
  static const Data::BaseEventItemData* Record(WorldMap::TimedEventKind kind) {
    Data::GameEventData* events = Data::Events();
    if (!events) return nullptr;
    switch (kind) {
      case WorldMap::TimedEventKind::Triple: return &events->TripleEvent();
      case WorldMap::TimedEventKind::ChallengeSeven: return &events->ChallengeSevenEvent();
      case WorldMap::TimedEventKind::Online: return &events->OnlineEvent();
      case WorldMap::TimedEventKind::Activity: return &events->ActivityGift();
    }
    return nullptr;
  }
};

// Like the two functions below, creates its object on first use and returns the same one
// afterwards. Uninstall depends on that stable address to tell its own hooks from others.
WorldMapQuests& Badges() {
  static WorldMapQuests badges;
  return badges;
}

QuestStartup& Startup() {
  static QuestStartup startup;
  return startup;
}

const Data::GameEventDataFactory& Factory() {
  static const Data::GameEventDataFactory factory;
  return factory;
}

// A handle and not a plain pointer, since the engine may destroy the object before Uninstall asks
// for it.
engine::Handle<engine::GameObject>& ManagerObject() {
  static engine::Handle<engine::GameObject> object;
  return object;
}

}  // namespace

namespace Quests {

void Install(engine::Engine& engine) {
  // Must be in place before the profile builds its sections; otherwise Data::Events() finds no
  // section of the expected type.
  ProfileHooks::events = &Factory();
  // An existing manager is kept and its object is not recorded here, so Uninstall destroys only a
  // holder that Install made.
  if (!QuestManager::Instance) {
    engine::GameObject& holder = engine.CreateObject("QuestManager");
    // Scene changes would otherwise take the manager with them.
    engine.scenes().DontDestroyOnLoad(holder);
    holder.AddComponent<QuestManager>();
    ManagerObject() = &holder;
  }
  Startup().Install();
  WorldMap::WorldMapHooks::quests = &Badges();
  QuestScene::RegisterScene(engine);
  GameEvent::Control::EventScene::RegisterScene(engine);
}

void Uninstall() {
  // Each hook is cleared only if it still points to the object from here; a replacement set later
  // survives.
  if (ProfileHooks::events == &Factory()) ProfileHooks::events = nullptr;
  if (WorldMap::WorldMapHooks::quests == &Badges()) WorldMap::WorldMapHooks::quests = nullptr;
  Startup().Uninstall();
  // Comes after the hooks are detached, so they no longer lead to the manager when it goes.
  if (engine::GameObject* holder = ManagerObject().Get()) holder->engine().DestroyImmediate(*holder);
  ManagerObject() = {};
}

}  // namespace Quests
