// The timed-event service: asks the game server once per run for the current
// events ("event/get"), keeps the first event of each kind in the events
// section, opens or closes each by its window, restarts an event's progress
// when the server names another id, and rebinds the event quests.
// A reply is read and checked whole first (EventReply.h); an unreadable 200
// changes nothing in the profile and is not asked again in this run.
// Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "game/config/meta/ItemType.h"
#include "game/foundation/Singleton.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/events/pages/GiftCodeSearch.h"

namespace GameEvent {

class EventService : public Singleton<EventService> {
 public:
  // The callback receives whether the events are available.
  void GetAllEvent(std::function<void(bool)> callback, bool isShowLoading);
  // Applies a reply's list (none: every event closes) and saves the section.
  void UpdateAllEvent(const std::vector<EventDataParse>* events);
  // The reply of "event/get".
  void HandleReply(const std::string& text, int status, bool isShowLoading, const std::function<void(bool)>& callback);

  bool IsUpdateEvent() const { return isUpdateEvent_; }
  void SetUpdateEvent(bool value) { isUpdateEvent_ = value; }
  bool IsNotifyOpenEventScene = false;
  void SetNotifyOpenEventScene(bool value) { IsNotifyOpenEventScene = value; }

  // The triple event's gift-code search (built with the event pages): asks
  // the gift-code server for the codes the player redeemed and answers
  // whether the goal's gift may be given, with the status. A status other
  // than 200 shows its notice once and answers false; a 200 that cannot be
  // read shows "social/error" once and answers false with
  // kUnreadableSearchReply, so neither pays nor marks the goal.
  static constexpr int kUnreadableSearchReply = -1;
  void CheckReceivedTripleEvent(TripleEventType type, int gameId, const std::string& loginId,
                                std::function<void(bool, int)> callback);
  // Whether a searched code, trimmed, is in the goal's shipped list.
  static bool CheckExistsGiftCode(TripleEventType type, const std::vector<GiftCodeDataParse>& codes);

  // Forgets the run's state (tests; a fresh run).
  void ResetRun() {
    isUpdateEvent_ = false;
    IsNotifyOpenEventScene = false;
  }

 private:
  bool isUpdateEvent_ = false;
};

}  // namespace GameEvent
