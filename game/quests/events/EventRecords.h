// The timed-events section (stored key "game_event_data", member "2" of the
// cloud save) in its real form: the four events the server runs (triple
// event, seven-day challenge, online event, activity gifts), each with its
// open window and the saved progress of its quests, and the rate-the-app
// state. The form is the one the stand-in carried: a text it stored loads
// whole.
//
// Loading copies the stored quests by position onto the live maps, whose
// sizes come from the event quest tables: a table that shrank drops the
// entries past its end, one that grew keeps fresh entries, a missing key
// is skipped.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/profile/ProfileHooks.h"
#include "game/quests/events/EventDataParse.h"
#include "game/profile/sections/EventData.h"
#include "game/profile/sections/Quest.h"


namespace Data {

using QuestRecords = std::map<int, QuestItem>;

// One event's saved state.
class BaseEventItemData : public IChildrenData {
 public:
  std::int64_t TimeStar = 0;
  std::int64_t TimeEnd = 0;
  bool isOpenEvent = false;
  QuestRecords quest;
  std::string Id;
  int eventType = 0;

  QuestRecords& Quest() { return quest; }
  int EventType() const { return eventType; }
  QuestItem* GetQuest(int id);

  // Now within [TimeStar, TimeEnd].
  bool CheckIsOpen() const;
  // -1 for the triple event (no end on the client), 0 for none, else the seconds to the end.
  std::int64_t TimeRemain() const;
  bool IsOpenEvent() const { return isOpenEvent && (TimeRemain() > 0 || TimeRemain() == -1); }
  void SetIsOpen(bool open) { isOpenEvent = open; }

  using IChildrenData::InsertData;
  // Copies a loaded record of the same kind (see the file comment).
  virtual void InsertFrom(const BaseEventItemData& loaded);
  // Times and open flag cleared, quests emptied; the id and kind stay.
  void InitData() override;
  // Applies a server record, or none (closed, progress kept).
  virtual void SetData(const GameEvent::EventDataParse* record);
  virtual void ResetEvent(const GameEvent::EventDataParse& record);

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", TimeStar);
    f.Field("1", TimeEnd);
    f.Field("2", isOpenEvent);
    f.Field("3", quest);
    f.Field("4", Id);
    f.Field("5", eventType);
  }

 protected:
  // One fresh record per quest id 0 to n - 1.
  void ResetQuestMap(int n);
};

class TripleEventData final : public BaseEventItemData {
 public:
  // Only the quests start over; times and open flag stay.
  void InitData() override;
};

class ChallengeSevenDayData final : public BaseEventItemData {
 public:
  void InitData() override;
  // Fresh quests for the day.
  void ResetQuest();
  void RefreshNewDay() { ResetQuest(); }
};

class OnlineEventData final : public BaseEventItemData {
 public:
  std::int64_t checkInDay = 0;
  int questId = 0;
  std::string eventId;

  void InitData() override;
  void ResetQuest();
  void RefreshNewDay() { ResetQuest(); }
  void InsertFrom(const BaseEventItemData& loaded) override;
  // A record of another server id first restarts the steps.
  void SetData(const GameEvent::EventDataParse* record) override;

  template <class Fields>
  void JsonFields(Fields& f) {
    BaseEventItemData::JsonFields(f);
    f.Field("6", checkInDay);
    f.Field("7", questId);
    f.Field("8", eventId);
  }
};

class ActivityGifts final : public BaseEventItemData {
 public:
  static constexpr std::int64_t TIME_SEASON = 86400;
  std::int64_t TimeCheckInEvent = 0;

  void InitData() override;
  void InsertFrom(const BaseEventItemData& loaded) override;
  void RefreshData() override { CheckInEvent(); }
  void ResetEvent(const GameEvent::EventDataParse& record) override;
  // The first time in the event after its start.
  void CheckInEvent();
  // Day n opens n days after the check-in; every day is open without one.
  bool CheckTimeOpenDay(int dayIndex) const;
  int GetDayIndexCurrent() const;
  void SetTimeCheckInEvent(std::int64_t time) { TimeCheckInEvent = time; }

  template <class Fields>
  void JsonFields(Fields& f) {
    BaseEventItemData::JsonFields(f);
    f.Field("7", TimeCheckInEvent);
  }
};

class GameEventData final : public SectionT<GameEventData, EventData> {
 public:
  TripleEventData tripleEvent;
  ChallengeSevenDayData challengeEvent;
  int ratingCount = 0;
  std::int64_t timeCanRating = 0;
  OnlineEventData _onlineEventData;
  ActivityGifts activityGiftData;

  TripleEventData& TripleEvent() { return tripleEvent; }
  ChallengeSevenDayData& ChallengeSevenEvent() { return challengeEvent; }
  OnlineEventData& OnlineEvent() { return _onlineEventData; }
  ActivityGifts& ActivityGift() { return activityGiftData; }

  void CloseAllEvent();
  bool IsCanRate() const;
  void SetTimeCanRating(std::int64_t seconds);
  void SetRate();
  void InitRating() { ratingCount = 0, timeCanRating = 0; }

  void SetOnlineEvent(int questId) { _onlineEventData.questId = questId; }
  int GetOnlineEventQuest() const { return _onlineEventData.questId; }
  const std::string& GetOnlineEventId() const { return _onlineEventData.eventId; }
  void SetOnlineEventId(std::string id) { _onlineEventData.eventId = std::move(id); }
  std::int64_t GetCheckInDayOnlineEvent() const { return _onlineEventData.checkInDay; }
  // Today as the check-in day, saved.
  void CheckInOnline();
  // Yesterday as the check-in day, saved.
  void ResetNewDayOnlineEvent();

  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  void RefreshData() override { activityGiftData.RefreshData(); }
  void ResetSevenDayQuest() override { challengeEvent.ResetQuest(); }
  std::string ToJsonText() const override;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", tripleEvent);
    f.Field("1", challengeEvent);
    f.Field("2", ratingCount);
    f.Field("3", timeCanRating);
    f.Field("4", _onlineEventData);
    f.Field("5", activityGiftData);
    f.Field("IsCanRate", isCanRateWritten_);
  }

 private:
  // Written for the server's readers; never read back.
  mutable bool isCanRateWritten_ = false;
};

// The profile's events section in its real form; null while the stand-in is loaded.
GameEventData* Events();

// Makes the real section for the profile (ProfileHooks::events).
class GameEventDataFactory final : public IEventDataFactory {
 public:
  std::unique_ptr<EventData> MakeEventData() const override { return std::make_unique<GameEventData>(); }
};

}  // namespace Data
