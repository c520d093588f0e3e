/*
 * Keeps the profile's record of the four timed events: their time window, open flag and quest
 * progress. A server record arrives through SetData, where a new id wipes the progress and a known
 * id only refreshes the window. Saved data arrives through InsertFrom, which merges it into quest
 * maps sized by the config tables. GameEventData holds the four records with the rating state, and
 * its small setters save at once.
 */
#include "game/quests/events/EventRecords.h"

#include "engine/json/Json.h"
#include "game/config/meta/ItemType.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/SectionJson.h"
#include "game/quests/manager/QuestManager.h"

namespace GameEvent {

std::string EventDataParse::ToString() const { return engine::ToJsonText(*this); }

}  // namespace GameEvent

namespace Data {

namespace {
std::int64_t Now() { return TimeManager::Instance().NowInSeconds(); }
const ConfigQuest& Counts() { return BaseData::Instance().configQuest; }
}  // namespace

// Null for an unknown id. The pointer is invalid once the map is cleared, so do not hold it across
// InitData or a new event.
QuestItem* BaseEventItemData::GetQuest(int id) {
  auto it = quest.find(id);
  return it == quest.end() ? nullptr : &it->second;
}

// Both ends belong to the window: 100 to 200 is open at 100 and at 200. `isOpenEvent` is only a
// snapshot of this, taken when a record is set.
bool BaseEventItemData::CheckIsOpen() const {
  const std::int64_t now = Now();
  return TimeStar <= now && now <= TimeEnd;
}

// The triple event gives -1 and NONE gives 0 whatever their times say. For the other kinds the
// result turns negative once TimeEnd has passed.
std::int64_t BaseEventItemData::TimeRemain() const {
  if (eventType == static_cast<int>(GameEvent::EventType::TRIPLE_EVENT)) return -1;
  if (eventType == static_cast<int>(GameEvent::EventType::NONE)) return 0;
  return TimeEnd - Now();
}

void BaseEventItemData::InsertFrom(const BaseEventItemData& loaded) {
  // By position: the k-th live id takes the loaded entry stored under k.
  const size_t n = std::min(quest.size(), loaded.quest.size());
  // The limit is fixed before the loop because emplace can enlarge `quest`. With 7 live quests and
  // 10 loaded ones, keys 0 to 6 are read and 7 to 9 are dropped; a missing key is skipped.
  for (size_t k = 0; k < n; ++k) {
    auto found = loaded.quest.find(static_cast<int>(k));
    if (found == loaded.quest.end()) continue;
    const QuestItem& entry = found->second;
    auto live = quest.find(entry.Id);
    if (live == quest.end()) {
      // An id the tables no longer give is kept only within the live size.
      live = quest.emplace(entry.Id, QuestItem(entry.Id, static_cast<int>(ItemType::Quest))).first;
    }
    live->second.InsertData(&entry);
  }
  // Taken as it was saved, not worked out from the clock; the next server record brings it up to
  // date.
  isOpenEvent = loaded.isOpenEvent;
  TimeStar = loaded.TimeStar;
  TimeEnd = loaded.TimeEnd;
  Id = loaded.Id;
  eventType = loaded.eventType;
}

// Id and eventType stay as they are; ResetEvent writes them.
void BaseEventItemData::InitData() {
  TimeStar = 0;
  TimeEnd = 0;
  isOpenEvent = false;
  quest.clear();
}

// Ids run from 0 to n - 1, each with a fresh quest; an n of 0 leaves the map empty.
void BaseEventItemData::ResetQuestMap(int n) {
  quest.clear();
  for (int id = 0; id < n; ++id) quest.emplace(id, QuestItem(id, static_cast<int>(ItemType::Quest)));
}

// A missing record closes the event but keeps its id, times and progress, so the same event can
// come back later without loss.
void BaseEventItemData::SetData(const GameEvent::EventDataParse* record) {
  if (!record) {
    isOpenEvent = false;
    return;
  }
  if (record->id != Id) {
    Log::Info("[Event] reset event type: " + std::to_string(record->event_type));
    // Has to come before ResetEvent, as it can zero the times that ResetEvent fills in.
    InitData();
    ResetEvent(*record);
    return;
  }
  TimeStar = record->event_start;
  TimeEnd = record->event_end;
  eventType = record->event_type;
  isOpenEvent = CheckIsOpen();
}

void BaseEventItemData::ResetEvent(const GameEvent::EventDataParse& record) {
  Id = record.id;
  TimeStar = record.event_start;
  TimeEnd = record.event_end;
  eventType = record.event_type;
  isOpenEvent = CheckIsOpen();
}

// Rebuilds only the quests; the window and the open flag keep their values until a record or a
// save overwrites them.
void TripleEventData::InitData() { ResetQuestMap(Counts().MaxNumberTripleEventQuest); }

void ChallengeSevenDayData::InitData() {
  BaseEventItemData::InitData();
  ResetQuest();
}

void ChallengeSevenDayData::ResetQuest() { ResetQuestMap(Counts().MaxNumberChallengeSevenQuest); }

void OnlineEventData::InitData() {
  BaseEventItemData::InitData();
  ResetQuest();
}

void OnlineEventData::ResetQuest() { ResetQuestMap(Counts().maxNumberOnlineQuest); }

void OnlineEventData::InsertFrom(const BaseEventItemData& loaded) {
  BaseEventItemData::InsertFrom(loaded);
  // The parameter is the base type, so the online fields are copied only if the loaded record
  // really is an online one.
  if (const auto* online = dynamic_cast<const OnlineEventData*>(&loaded)) {
    checkInDay = online->checkInDay;
    questId = online->questId;
    eventId = online->eventId;
  }
}

// Compares with its own `eventId` to reset what the base class does not know: the step counts,
// `questId` and the check-in day. The base then does its own comparison with `Id`.
void OnlineEventData::SetData(const GameEvent::EventDataParse* record) {
  if (record && record->id != eventId) {
    if (QuestManager::Instance) {
      for (const auto& step : QuestManager::Instance->GetOnlineEventQuests()) step->currentCount(0);
    }
    questId = 0;
    if (GameEventData* events = Events()) events->ResetNewDayOnlineEvent();
    else checkInDay = TimeManager::Instance().NowInDays() - 1;
    eventId = record->id;
  }
  BaseEventItemData::SetData(record);
}

void ActivityGifts::InitData() {
  BaseEventItemData::InitData();
  ResetQuestMap(Counts().MaxNumberActivityGiftQuest);
  TimeCheckInEvent = 0;
}

void ActivityGifts::InsertFrom(const BaseEventItemData& loaded) {
  BaseEventItemData::InsertFrom(loaded);
  if (const auto* gifts = dynamic_cast<const ActivityGifts*>(&loaded)) TimeCheckInEvent = gifts->TimeCheckInEvent;
}

// The base goes first because CheckInEvent needs the new TimeStar.
void ActivityGifts::ResetEvent(const GameEvent::EventDataParse& record) {
  BaseEventItemData::ResetEvent(record);
  TimeCheckInEvent = 0;
  CheckInEvent();
}

void ActivityGifts::CheckInEvent() {
  const std::int64_t now = Now();
  // 0 means not checked in yet. The first call after the start fixes the time and later calls
  // leave it, so gift days count from the player's first visit and not from the event's start.
  if (TimeCheckInEvent == 0 && now > TimeStar) TimeCheckInEvent = now;
}

// Day 0 opens with the check-in and day 2 opens two TIME_SEASON later. The result means something
// only after CheckInEvent has set the time. The cast keeps the product in 64 bits.
bool ActivityGifts::CheckTimeOpenDay(int dayIndex) const {
  return Now() >= TimeCheckInEvent + static_cast<std::int64_t>(dayIndex) * TIME_SEASON;
}

int ActivityGifts::GetDayIndexCurrent() const {
  // Truncates, so 2.5 seasons after the check-in is still day 2. Subtracting before the cast to
  // float keeps the number small enough to stay precise.
  return static_cast<int>(static_cast<float>(Now() - TimeCheckInEvent) / static_cast<float>(TIME_SEASON));
}

void GameEventData::CloseAllEvent() {
  tripleEvent.isOpenEvent = false;
  challengeEvent.isOpenEvent = false;
  _onlineEventData.isOpenEvent = false;
  activityGiftData.isOpenEvent = false;
}

// Allowed only while no rating has been counted, and from `timeCanRating` on; its initial 0 sets
// no wait.
bool GameEventData::IsCanRate() const { return ratingCount <= 0 && Now() >= timeCanRating; }

void GameEventData::SetTimeCanRating(std::int64_t seconds) {
  timeCanRating = seconds;
  SaveData();
}

void GameEventData::SetRate() {
  ++ratingCount;
  SaveData();
}

void GameEventData::CheckInOnline() {
  _onlineEventData.checkInDay = TimeManager::Instance().NowInDays();
  SaveData();
}

void GameEventData::ResetNewDayOnlineEvent() {
  // Yesterday's day number, so today's check-in is still to come: on day 20000 it stores 19999,
  // and CheckInOnline then writes 20000.
  _onlineEventData.checkInDay = TimeManager::Instance().NowInDays() - 1;
  SaveData();
}

void GameEventData::InitData() {
  tripleEvent.InitData();
  challengeEvent.InitData();
  _onlineEventData.InitData();
  activityGiftData.InitData();
  ratingCount = 0;
  timeCanRating = 0;
}

void GameEventData::InsertData(const IChildrenData& data) {
  const GameEventData* stored = As<GameEventData>(data);
  // Data of another section type is ignored and the current values stay.
  if (!stored) return;
  tripleEvent.InsertFrom(stored->tripleEvent);
  challengeEvent.InsertFrom(stored->challengeEvent);
  _onlineEventData.InsertFrom(stored->_onlineEventData);
  activityGiftData.InsertFrom(stored->activityGiftData);
  ratingCount = stored->ratingCount;
  timeCanRating = stored->timeCanRating;
}

std::string GameEventData::ToJsonText() const {
  // Depends on the clock, so it is refreshed right before the section is written.
  isCanRateWritten_ = IsCanRate();
  return SectionT::ToJsonText();
}

// Null if the profile's event section is of another type, so callers have to check.
GameEventData* Events() { return dynamic_cast<GameEventData*>(&BaseUser::Instance().EventData()); }

template class SectionT<GameEventData, EventData>;

}  // namespace Data
