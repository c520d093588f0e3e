/*
 * Fetches the event list and spreads it over the four records of the profile's events section.
 * GetAllEvent answers from the run flag or sends the request, HandleReply turns the reply into
 * records or a refusal, and UpdateAllEvent writes the section and saves it. The callback is called
 * once on each of the exits shown here, after the section has been updated if the list was
 * applied.
 */
#include "game/quests/events/EventService.h"

#include <array>

#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/GameClient.h"
#include "game/quests/events/EventReply.h"
#include "game/quests/manager/QuestManager.h"

namespace GameEvent {

void EventService::GetAllEvent(std::function<void(bool)> callback, bool isShowLoading) {
  if (isUpdateEvent_) {
    if (callback) callback(true);
    return;
  }
  if (!GlobalFunction::IsConnect() || !GameClient::Instance) {
    if (isShowLoading) PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/connect_internet"));
    if (callback) callback(false);
    return;
  }
  GameClient::Instance->eventClient().GetAllEvent(
      [this, isShowLoading, callback = std::move(callback)](const std::string& text, int status) {
        HandleReply(text, status, isShowLoading, callback);
      },
      isShowLoading);
}

void EventService::HandleReply(const std::string& text, int status, bool isShowLoading,
                               const std::function<void(bool)>& callback) {
  if (status != 200) {
    if (isShowLoading) PopUpUtils::ShowNotifyError(status);
    if (callback) callback(false);
    return;
  }
  // Set only past the status check, so a request that failed with another status can be sent again
  // by the next GetAllEvent.
  isUpdateEvent_ = true;
  IsNotifyOpenEventScene = true;
  EventReply reply = ReadEventReply(text);
  if (!reply.readable) {
    Log::Exception("[Event] Unreadable event list: " + reply.error);
    if (callback) callback(false);
    return;
  }
  UpdateAllEvent(reply.hasList ? &reply.events : nullptr);
  if (callback) callback(true);
}

void EventService::UpdateAllEvent(const std::vector<EventDataParse>* events) {
  Data::GameEventData* section = Data::Events();
  if (!section) {
    Log::Error("[Event] The events section is the stand-in: the event list is not applied");
    return;
  }
  if (!events) {
    section->CloseAllEvent();
    section->SaveData();
    return;
  }
  static constexpr std::array<const char*, 4> kDuplicate = {
      "[Event] Exists many event type TripleEvent", "[Event] Exists many event type Challenge Seven Day",
      "[Event] Exists many event type Online Event", "[Event] Exists many event Activity Gify"};
  // Holds pointers into the caller's list, which must stay unchanged until the last SetData below.
  std::array<const EventDataParse*, 4> kept{};
  for (const EventDataParse& event : *events) {
    // Keeps the cast below within the four slots: a kind of -1 or 4 is skipped without a log line.
    if (event.event_type < 0 || event.event_type > 3) continue;
    const auto kind = static_cast<size_t>(event.event_type);
    if (kept[kind]) Log::Error(kDuplicate[kind]);
    else kept[kind] = &event;
  }
  // A kind the list did not name is still null here, and that null closes its record.
  section->TripleEvent().SetData(kept[0]);
  section->ChallengeSevenEvent().SetData(kept[1]);
  section->OnlineEvent().SetData(kept[2]);
  section->ActivityGift().SetData(kept[3]);
  // Comes after the four SetData calls, since those may restart an event's quests and the manager
  // must work from the new records.
  if (QuestManager::Instance) QuestManager::Instance->UpdateEventQuestData();
  section->SaveData();
}

}  // namespace GameEvent
