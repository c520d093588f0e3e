/*
 * Moves a quest's counter through its levels and mirrors the result into the bound progress
 * record. A new count goes through currentCount(int), which ends in OnQuestFinish for an unclaimed
 * level at its target or in FindNewQuest for a claimed one; FindNewQuest resets the count through
 * the same method. SetLocalData has to come before SetData, as the target list it copies is what
 * bounds the stored level.
 */
#include "game/quests/model/BaseQuest.h"

#include <algorithm>

#include "game/config/meta/BaseItemData.h"
#include "game/foundation/Log.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Quest.h"

namespace Quest {

BaseQuest::~BaseQuest() { UnlistenAll(); }

void BaseQuest::ReportBadRow(const char* what) const {
  if (reportedBadRow_) return;
  reportedBadRow_ = true;
  Log::Error("[Quest] Quest " + std::to_string(id) + " has no " + what + " for level " + std::to_string(level));
}

int BaseQuest::Count() const {
  if (!LevelInRange()) {
    ReportBadRow("count");
    return 0;
  }
  return counts[static_cast<size_t>(level)];
}

bool BaseQuest::IsComplete() const {
  if (!LevelInRange()) {
    ReportBadRow("count");
    return false;
  }
  return count_ >= counts[static_cast<size_t>(level)];
}

Data::QuestItem* BaseQuest::Record() const {
  if (!data_) return nullptr;
  if (generation_ == BaseUser::Generation()) return data_;
  Log::Warning("[Quest] Quest " + std::to_string(id) + " was bound to a profile loaded since; it is built again");
  // Cleared before the callback, so a rebuild that reads this quest again finds it unbound and
  // does not report a second time.
  const_cast<BaseQuest*>(this)->data_ = nullptr;
  if (onStaleRecord) onStaleRecord();
  return nullptr;
}

bool BaseQuest::IsReceived() const {
  const Data::QuestItem* record = Record();
  return record && record->Receive > 0;
}

const std::vector<Data::BaseItemRef>& BaseQuest::gifts() const {
  static const std::vector<Data::BaseItemRef> none;
  if (level < 0 || level >= static_cast<int>(reward.size())) {
    ReportBadRow("reward");
    return none;
  }
  return reward[static_cast<size_t>(level)];
}

void BaseQuest::currentCount(int value) {
  count_ = value;
  Data::QuestItem* record = Record();
  if (record) record->Count = value;
  if (OnIncrement) OnIncrement(*this);
  // A level without a target is never reached.
  if (!LevelInRange()) {
    ReportBadRow("count");
    return;
  }
  if (value < counts[static_cast<size_t>(level)]) return;
  // With counts {10, 25}, level 0 and a stored count of 10, a claimed record moves on to level 1
  // with count 0, while an unclaimed one only reports the finish.
  if (record && record->Receive > 0) FindNewQuest();
  else OnQuestFinish();
}

void BaseQuest::SetLocalData(const LocalData::QuestItemData* row) {
  if (!row) return;
  id = row->Id();
  description = row->Description();
  questType = row->QuestType();
  targetType = row->TargetType();
  counts = row->Counts();
  victims = row->Victims();
  if (reward.empty()) reward = row->GetRewardsConvertBaseItem();
  order = row->Order();
  loop = row->IsLoop();
  if (reward.size() < counts.size()) {
    Log::Error("[Quest] Quest " + std::to_string(id) + " has " + std::to_string(reward.size()) + " rewards for " +
               std::to_string(counts.size()) + " levels");
    // Marks the row as reported, so gifts() stays quiet when it later meets the missing level.
    reportedBadRow_ = true;
  }
}

void BaseQuest::SetData(Data::QuestItem* record) {
  data_ = record;
  generation_ = BaseUser::Generation();
  if (!record) return;
  level = record->Level;
  if (!counts.empty() && (level < 0 || level >= static_cast<int>(counts.size()))) {
    Log::Error("[Quest] Quest " + std::to_string(id) + " stored at level " + std::to_string(level) +
               " of " + std::to_string(counts.size()));
    // With three levels a stored 5 becomes 2; the corrected level goes back into the record too.
    level = std::clamp(level, 0, static_cast<int>(counts.size()) - 1);
    record->Level = level;
  }
  currentCount(record->Count);
  RefreshLocalize();
}

void BaseQuest::UpdateData() {
  Data::QuestItem* record = Record();
  if (!record) return;
  record->Level = level;
  record->Count = count_;
}

void BaseQuest::OnQuestFinish() {
  UpdateData();
  if (OnFinish) OnFinish(*this);
}

void BaseQuest::CompleteAllQuest() { isFinishAll = true; }

void BaseQuest::CleanEventQuest() {
  OnFinish = nullptr;
  OnIncrement = nullptr;
  UnlistenAll();
}

void BaseQuest::FindNewQuest() {
  if (level < static_cast<int>(counts.size()) - 1) {
    if (Data::QuestItem* record = Record()) record->Receive = 0;
    ++level;
    currentCount(0);
  } else if (loop) {
    // Cleared before currentCount(0): with a target of 0, a record still marked claimed would come
    // back here from inside that call, without end.
    if (Data::QuestItem* record = Record()) record->Receive = 0;
    currentCount(0);
  } else {
    CompleteAllQuest();
  }
  UpdateData();
}

void BaseQuest::Hold(const void* event, MethodId method, std::function<void()> remove) {
  for (const Held& h : held_)
    if (h.event == event && h.method == method) return;
  held_.push_back({event, method, std::move(remove)});
}

// Only forgets the entry; Unlisten has already taken the handler off the event.
void BaseQuest::Release(const void* event, MethodId method) {
  std::erase_if(held_, [&](const Held& h) { return h.event == event && h.method == method; });
}

void BaseQuest::UnlistenAll() {
  // The list is moved out first, so a remove call that changes held_ cannot disturb this loop.
  std::vector<Held> held = std::move(held_);
  held_.clear();
  for (Held& h : held) h.remove();
}

}  // namespace Quest
