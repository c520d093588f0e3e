// The game-wide event bus keyed by EventID. Every listener receives the sender
// component and one untyped parameter, and runs in its own exception guard: a
// failing listener is logged and the others of the post still run. A post
// walks the listeners as they stood when it began, so a listener that removes
// itself (or another) neither skips nor repeats anyone; listeners added during
// the post are first called by the next one.
//
// EventDispatcher is a component on an object kept across scene loads; it
// registers itself as Instance when it wakes.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/events/Delegate.h"

enum class EventID : int {
  OnChangeDifficulty,           // no parameter
  OnReloadBagRune,              // no parameter
  OnReloadLimitNumberRune,      // no parameter
  OnReloadNotifyTabEventScene,  // no parameter
  FINISH_CAMPAIGN,              // the battle's result record
  REWARD_VIDEO,                 // the rewarded-video kind
  RUNE_ENHANCE,                 // the enhanced rune
  HERO_LEVEL_UP,                // the hero's profile item
  TOURNAMENT_RESULT,            // the tournament result record
  NEXT_ONLINE_SECOND,           // no parameter
  ONLINE_CHECK_IN,              // no parameter
  SUMMON_RUNE,                  // the list of runes received
  COMPOSE_RUNE,                 // the composed rune
  ONWORLDMAP_ACTIVE,            // no parameter
};

// The member's name ("NEXT_ONLINE_SECOND"); the number as text outside the enumeration.
std::string EventIDName(EventID id);

class EventDispatcher : public engine::ComponentT<EventDispatcher> {
 public:
  using Listener = Delegate<engine::Component*, const std::any&>;

  static inline EventDispatcher* Instance = nullptr;

  EventDispatcher() = default;
  // A copy is a new, empty bus.
  EventDispatcher(const EventDispatcher& other) : engine::ComponentT<EventDispatcher>(other) {}
  ~EventDispatcher() override;

  // Registers itself and keeps its object across scene loads.
  void Awake() override;
  void OnDestroy() override;

  // Appends; a listener registered twice is called twice. A missing one is logged.
  void RegisterListener(EventID eventID, Listener listener);
  template <class T, class C, class R>
  void RegisterListener(EventID eventID, T* target, R (C::*method)(engine::Component*, const std::any&)) {
    RegisterListener(eventID, Listener(target, method));
  }
  // Removes the first equal listener; the id goes when its last listener does.
  void RemoveListener(EventID eventID, const Listener& listener);
  template <class T, class C, class R>
  void RemoveListener(EventID eventID, T* target, R (C::*method)(engine::Component*, const std::any&)) {
    RemoveListener(eventID, Listener(target, method));
  }

  // Calls every listener of the id with (sender, param). A missing or
  // destroyed sender, or an id without listeners, is logged and calls nobody.
  // A listener whose component was destroyed is not called: it is logged once
  // and dropped (the id goes with its last listener).
  void PostEvent(engine::Component* sender, EventID eventID, const std::any& param = {});

  // Drops the listeners whose target component has been destroyed.
  void RemoveRedundancies();
  void ClearAllListener();
  // The number of ids that have listeners (not the number of listeners).
  int ListenerCount() const { return static_cast<int>(listenerDictionary.size()); }

 private:
  using List = std::vector<Listener>;
  void DropDestroyed(EventID eventID);
  std::map<EventID, std::shared_ptr<const List>> listenerDictionary;
};

// Posting through the live dispatcher.
struct EventDispatcherExtension {
  static void PostEvent(engine::Component* sender, EventID eventID, const std::any& param);
  static void PostEvent(engine::Component* sender, EventID eventID);
};
