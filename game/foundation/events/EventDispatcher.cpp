/*
 * Keeps a list of listeners per EventID and calls them when an event is posted. Lists are never
 * changed in place: registering, removing and cleaning up build a new list and swap it in, so a
 * running post can keep walking its old one. An id stays in the map only while it has listeners,
 * and the lookups rely on that to tell whether anyone is subscribed. The extension functions
 * forward to the dispatcher that Awake published as Instance.
 */
#include "game/foundation/events/EventDispatcher.h"

#include <array>
#include <exception>

#include "engine/core/Engine.h"
#include "game/foundation/text/EnumNames.h"
#include "game/foundation/Log.h"

std::string EventIDName(EventID id) {
  // Indexed by the enum value, so the order must match EventID: FINISH_CAMPAIGN is 4 and finds the
  // fifth name. A new event needs its name at the same position and a larger array size.
  static constexpr std::array<std::string_view, 14> kNames = {
      "OnChangeDifficulty", "OnReloadBagRune",    "OnReloadLimitNumberRune", "OnReloadNotifyTabEventScene",
      "FINISH_CAMPAIGN",    "REWARD_VIDEO",       "RUNE_ENHANCE",            "HERO_LEVEL_UP",
      "TOURNAMENT_RESULT",  "NEXT_ONLINE_SECOND", "ONLINE_CHECK_IN",         "SUMMON_RUNE",
      "COMPOSE_RUNE",       "ONWORLDMAP_ACTIVE"};
  return NameOrNumber(kNames, static_cast<int>(id));
}

EventDispatcher::~EventDispatcher() {
  if (Instance == this) Instance = nullptr;
}

void EventDispatcher::Awake() {
  Instance = this;
  engine().scenes().DontDestroyOnLoad(gameObject());
}

void EventDispatcher::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EventDispatcher::RegisterListener(EventID eventID, Listener listener) {
  if (!listener) {
    Log::Error("AddListener, event " + EventIDName(eventID) + ", callback = null !!");
    return;
  }
  auto& slot = listenerDictionary[eventID];
  // Copying costs time in proportion to the list, but leaves a post that holds the old list
  // undisturbed.
  auto next = slot ? std::make_shared<List>(*slot) : std::make_shared<List>();
  next->push_back(std::move(listener));
  slot = std::move(next);
}

void EventDispatcher::RemoveListener(EventID eventID, const Listener& listener) {
  if (!listener) {
    Log::Error("RemoveListener, event " + EventIDName(eventID) + ", callback = null !!");
    return;
  }
  auto it = listenerDictionary.find(eventID);
  if (it == listenerDictionary.end()) {
    Log::Warning("RemoveListener, event : " + EventIDName(eventID) + ", no listener found");
    return;
  }
  const List& list = *it->second;
  // The search runs from the front, so of two equal listeners the earlier goes, whereas
  // MulticastDelegate::Remove takes the later.
  for (size_t i = 0; i < list.size(); ++i) {
    if (!(list[i] == listener)) continue;
    // Erasing the entry, not storing an empty list, keeps ListenerCount and the "no listener"
    // warnings right.
    if (list.size() == 1) {
      listenerDictionary.erase(it);
      return;
    }
    auto next = std::make_shared<List>(list);
    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
    it->second = std::move(next);
    return;
  }
}

void EventDispatcher::PostEvent(engine::Component* sender, EventID eventID, const std::any& param) {
  if (!sender || !sender->IsAlive()) {
    Log::Error("PostEvent, event " + EventIDName(eventID) + ", sender = null !!");
    return;
  }
  auto it = listenerDictionary.find(eventID);
  if (it == listenerDictionary.end()) {
    Log::Warning("PostEvent, event : " + EventIDName(eventID) + ", no listener for this event");
    return;
  }
  // Shared ownership keeps this list alive even if a listener removes the last entry or clears the
  // map. The iterator may be invalid after that and is not used again.
  std::shared_ptr<const List> snapshot = it->second;
  bool dead = false;
  for (const Listener& listener : *snapshot) {
    if (listener.IsTargetDestroyed()) {
      dead = true;
      continue;
    }
    try {
      listener(sender, param);
    } catch (const std::exception& e) {
      Log::Warning("Error when PostEvent : " + EventIDName(eventID) + ", message : " + e.what());
      Log::Exception(e);
    } catch (...) {
      Log::Warning("Error when PostEvent : " + EventIDName(eventID) + ", message : unknown exception");
      Log::Exception("unknown exception");
    }
  }
  // Cleaning up waits until the loop is over and looks the id up again, because the listeners may
  // have changed its list or removed it.
  if (dead) DropDestroyed(eventID);
}

void EventDispatcher::DropDestroyed(EventID eventID) {
  auto it = listenerDictionary.find(eventID);
  if (it == listenerDictionary.end()) return;
  auto next = std::make_shared<List>();
  for (const Listener& listener : *it->second) {
    if (listener.IsTargetDestroyed())
      Log::Warning("PostEvent, event : " + EventIDName(eventID) +
                   ", a listener whose component was destroyed was never removed; it is dropped");
    else
      next->push_back(listener);
  }
  if (next->empty())
    listenerDictionary.erase(it);
  else
    it->second = std::move(next);
}

void EventDispatcher::RemoveRedundancies() {
  for (auto it = listenerDictionary.begin(); it != listenerDictionary.end();) {
    auto next = std::make_shared<List>(*it->second);
    // Walking from the back means an erase shifts only entries already checked. With dead
    // listeners at 1 and 3, 3 goes first and 1 keeps its place.
    for (size_t i = next->size(); i-- > 0;) {
      const Listener& l = (*next)[i];
      if (!l || l.IsTargetDestroyed()) next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (next->empty()) {
      it = listenerDictionary.erase(it);
      continue;
    }
    it->second = std::move(next);
    ++it;
  }
}

void EventDispatcher::ClearAllListener() { listenerDictionary.clear(); }

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID, const std::any& param) {
  if (!EventDispatcher::Instance) {
    Log::Error("PostEvent, event " + EventIDName(eventID) + ", no event dispatcher");
    return;
  }
  EventDispatcher::Instance->PostEvent(sender, eventID, param);
}

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID) {
  // Listeners receive an empty std::any, so one that expects a value has to check before casting.
  PostEvent(sender, eventID, std::any());
}
