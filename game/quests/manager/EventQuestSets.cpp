// The quest sets of the four timed events: built from their quest and gift
// tables, bound to the events section's records, and the queries of the
// event screens and the world map's badge.
#include "engine/core/Component.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/QuestData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/BaseUser.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/manager/QuestManager.h"

using Quest::BaseQuest;
using Quest::BaseQuestRef;

namespace {

Data::BaseData& Tables() { return Data::BaseData::Instance(); }

// Gift row i as the single reward of quest row i; empty (logged once per set) past the gift table's end.
class GiftRewards {
 public:
  // A null gift row still adds an empty reward, so row numbers stay in step with the quest table;
  // leaving it out would shift the rewards of the later quests. With no gift table at all,
  // rewards_ stays empty and For pays nothing for any index.
  GiftRewards(LocalDataType giftTable, std::string set) : set_(std::move(set)) {
    if (auto rows = Tables().GetAllLocalData<LocalData::GiftItemData>(giftTable)) {
      for (const auto& row : *rows) {
        Quest::RewardList reward;
        reward.push_back(row ? row->Gifts() : std::vector<Data::BaseItemRef>{});
        rewards_.push_back(std::move(reward));
      }
    }
  }
  Quest::RewardList For(size_t index) {
    if (index < rewards_.size()) return rewards_[index];
    if (!logged_) {
      // The flag lives in this object, which serves a single read of a set, so a later rebuild can
      // log the shortage again.
      logged_ = true;
      Log::Error("[Quest] The " + set_ + " gift table has no row " + std::to_string(index) +
                 ": its quests pay nothing");
    }
    return Quest::RewardList{std::vector<Data::BaseItemRef>{}};
  }

 private:
  std::string set_;
  std::vector<Quest::RewardList> rewards_;
  bool logged_ = false;
};

Data::GameEventData* Events() { return Data::Events(); }

}  // namespace

void QuestManager::ReadEventSet(QuestList& set, int questTable, int giftTable, bool init) {
  // Cleared before the table is looked up: when the quest table is missing, the set ends up empty
  // and its old quests have been cleaned.
  set.Clear();
  const auto questType = static_cast<LocalDataType>(questTable);
  auto rows = Tables().GetAllLocalData<LocalData::QuestItemData>(questType);
  if (!rows) return;
  GiftRewards gifts(static_cast<LocalDataType>(giftTable), ToString(questType));
  for (size_t i = 0; i < rows->size(); ++i) {
    const auto& row = (*rows)[i];
    if (!row) continue;
    BaseQuestRef quest;
    // Online rows aimed at quests become step counters whatever their quest type says; the other
    // rows go through the factory.
    if (questType == LocalDataType::ONLINE_EVENT_QUEST && row->TargetType() == Quest::TARGET_TYPE::QUEST)
      quest = std::make_shared<Quest::OnlineCheckInCountQuest>();
    else quest = CreateQuest(row->QuestType());
    if (!quest) continue;
    // The gift is picked by table row, not by the number of quests built so far. If row 1 has a
    // type the factory doesn't know, the quest of row 2 still gets gift row 2.
    quest->reward = gifts.For(i);
    quest->SetLocalData(row.get());
    if (init) quest->Init();
    set.Put(std::move(quest));
  }
}

void QuestManager::ReadQuestTripleEvent() {
  ReadEventSet(mapTripleEvent, static_cast<int>(LocalDataType::TRIPLE_EVENT_QUEST),
               static_cast<int>(LocalDataType::TRIPLE_EVENT_GIFT), true);
  UpdateTripleEventData();
}

void QuestManager::ReadQuestChallengeSevenEvent() {
  ReadEventSet(mapChallengeSeventEvent, static_cast<int>(LocalDataType::CHALLENGE_SEVEN_QUEST),
               static_cast<int>(LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT), true);
  UpdateChallengeSeventEventData();
}

void QuestManager::ReadQuestOnlineEvent() {
  // The steps start listening only when their day comes (UpdateOnlineEventData).
  ReadEventSet(mapOnlineEvent, static_cast<int>(LocalDataType::ONLINE_EVENT_QUEST),
               static_cast<int>(LocalDataType::ONLINE_EVENT_GIFT), false);
}

void QuestManager::ReadQuestActivityEvent() {
  mapActivityEvent.Clear();
  auto days = Tables().GetAllLocalData<LocalData::ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST);
  if (!days) return;
  GiftRewards gifts(LocalDataType::ACTIVITY_EVENT_GIFT, "activity");
  for (size_t day = 0; day < days->size(); ++day) {
    if (!(*days)[day]) continue;
    for (const auto& row : (*days)[day]->Quests()) {
      if (!row) continue;
      BaseQuestRef quest = CreateQuest(row->QuestType());
      if (!quest) continue;
      // The gift index is the day here, so each quest of day 2 carries gift row 2, unlike
      // ReadEventSet, where each quest row has its own.
      quest->reward = gifts.For(day);
      quest->SetLocalData(row.get());
      quest->Init();
      mapActivityEvent.Put(std::move(quest));
    }
  }
  UpdateActivityGiftEventData();
}

// Matches by the record's own Id, not by the map key. Records without a quest are passed over, and
// quests without a record get no SetData. The quests are handed the address of the map's element,
// which std::map keeps valid while other records come and go, but not once that record is erased.
void QuestManager::UpdateEventData(std::map<int, Data::QuestItem>* records, QuestList& set) {
  if (!records) return;
  for (auto& [key, record] : *records)
    if (BaseQuest* quest = set.Find(record.Id)) quest->SetData(&record);
}

void QuestManager::UpdateTripleEventData() {
  if (Data::GameEventData* events = Events()) UpdateEventData(&events->TripleEvent().Quest(), mapTripleEvent);
}

void QuestManager::UpdateChallengeSeventEventData() {
  if (Data::GameEventData* events = Events())
    UpdateEventData(&events->ChallengeSevenEvent().Quest(), mapChallengeSeventEvent);
}

void QuestManager::UpdateActivityGiftEventData() {
  if (Data::GameEventData* events = Events()) UpdateEventData(&events->ActivityGift().Quest(), mapActivityEvent);
}

void QuestManager::ResetNewDayOnlineCheckIn() {
  if (Data::GameEventData* events = Events()) events->ResetNewDayOnlineEvent();
}

void QuestManager::UpdateOnlineEventData() {
  Data::GameEventData* events = Events();
  if (!events) return;
  // Set only once the events section exists; from then on Init binds the online steps again after
  // each rebuild.
  onlineBound_ = true;
  Log::Info("[Quest] Read online event quest data");
  UpdateEventData(&events->OnlineEvent().Quest(), mapOnlineEvent);
  // Finds the furthest finished step, leaving out the quests that count steps. The next step must
  // have the following id: nothing finished gives -1 + 1 = 0, and steps 0 and 1 finished give step
  // 2.
  int highest = -1;
  for (const BaseQuestRef& q : mapOnlineEvent.All()) {
    if (q->targetType != Quest::TARGET_TYPE::QUEST && q->IsComplete() && q->id > highest) highest = q->id;
    // ReadQuestOnlineEvent builds the set without Init, so the step counters are started here,
    // ahead of today's step.
    if (dynamic_cast<Quest::OnlineCheckInCountQuest*>(q.get())) q->Init();
  }
  auto* next = dynamic_cast<Quest::OnlineEventQuest*>(mapOnlineEvent.Find(highest + 1));
  // Null when no step has the following id, as after the last one, or when that id belongs to
  // another kind; no step is started then.
  if (!next) return;
  const std::int64_t today = TimeManager::Instance().NowInDays();
  const std::int64_t checkIn = events->GetCheckInDayOnlineEvent();
  // An earlier check-in day means a new day, so the step starts again from zero. On the same day
  // it goes on only if the events section names it: if that still says step 1 while the next is
  // step 2, step 2 waits. A check-in day later than today starts nothing.
  if (checkIn < today) {
    next->currentCount(0);
  } else if (checkIn == today) {
    if (events->GetOnlineEventQuest() != next->id) return;
  } else {
    return;
  }
  next->Init();
  events->CheckInOnline();
}

void QuestManager::UpdateEventQuestData() {
  UpdateTripleEventData();
  UpdateChallengeSeventEventData();
  UpdateOnlineEventData();
  UpdateActivityGiftEventData();
}

int QuestManager::GetCountCanReceive(const std::vector<BaseQuest*>& quests) {
  int n = 0;
  for (const BaseQuest* q : quests)
    if (q && q->IsComplete() && !q->IsReceived()) ++n;
  return n;
}

// Keeps the order of the day's row and holds only quests found in the set. A day outside the table
// gives an empty list, which the three day checks below answer with false.
std::vector<BaseQuest*> QuestManager::GetActivityQuests(int day) const {
  std::vector<BaseQuest*> out;
  if (day < 0 || day >= Tables().GetNumberFromMap(LocalDataType::ACTIVITY_EVENT_QUEST)) return out;
  auto row = Tables().GetLocalData<LocalData::ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST, day);
  if (!row) return out;
  for (const auto& quest : row->Quests())
    if (quest)
      if (BaseQuest* q = mapActivityEvent.Find(quest->Id())) out.push_back(q);
  return out;
}

bool QuestManager::ActivityEventCheckComplete(int day) const {
  std::vector<BaseQuest*> quests = GetActivityQuests(day);
  size_t n = 0;
  for (const BaseQuest* q : quests) n += q->IsComplete() ? 1 : 0;
  // The n > 0 test keeps an empty day from passing as 0 >= 0.
  return n > 0 && n >= quests.size();
}

// All or nothing: with three finished quests of which one is already received, n is 2 and the
// answer is false.
bool QuestManager::ActivityEventCheckCanReceive(int day) const {
  std::vector<BaseQuest*> quests = GetActivityQuests(day);
  size_t n = 0;
  for (const BaseQuest* q : quests) n += q->IsComplete() && !q->IsReceived() ? 1 : 0;
  return n > 0 && n >= quests.size();
}

// One received quest is enough to mark the whole day as received.
bool QuestManager::ActivityEventCheckReceived(int day) const {
  for (const BaseQuest* q : GetActivityQuests(day))
    if (q->IsReceived()) return true;
  return false;
}

// Counts days, not quests: a day of three quests with two ready adds nothing, and with three ready
// it adds one.
int QuestManager::GetCountActivityEventCanReceive() const {
  Data::GameEventData* events = Events();
  const int days = Tables().GetNumberFromMap(LocalDataType::ACTIVITY_EVENT_QUEST);
  int counted = 0;
  for (int i = 0; i < days; ++i) {
    // The VIP day opens with the one before it.
    const int openTest = i == days - 1 ? days - 2 : i;
    // With eight days, i = 7 tests the opening of day 6 while the loop still reads row 7. Without
    // an events section the opening time isn't tested.
    if (events && !events->ActivityGift().CheckTimeOpenDay(openTest)) continue;
    auto row = Tables().GetLocalData<LocalData::ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST, i);
    if (!row) continue;
    size_t ready = 0;
    for (const auto& quest : row->Quests()) {
      BaseQuest* q = quest ? mapActivityEvent.Find(quest->Id()) : nullptr;
      if (q && q->IsComplete() && !q->IsReceived()) ++ready;
    }
    if (ready >= row->Quests().size()) ++counted;
  }
  return counted;
}
