/*
 * Builds the live quest map from the configuration's quest count, then merges a stored copy into
 * it. InitData has to run before InsertData, because the merge walks only ids already in the map
 * and takes nothing over into an empty one. GetQuest returns pointers into that map, which
 * InitData's clear invalidates.
 */
#include "game/profile/sections/Quest.h"

#include <algorithm>

#include "game/config/meta/ItemType.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/profile/sections/SectionJson.h"
#include "game/profile/sections/StoredNumbers.h"

namespace Data {

void QuestItem::InsertData(const BaseItem* data) {
  BaseItem::InsertData(data);
  if (auto* quest = dynamic_cast<const QuestItem*>(data)) {
    Count = NotNegative(quest->Count);
    Level = NotNegative(quest->Level);
    Receive = quest->Receive;
  }
}

Quest::Quest() : SectionT(std::string(PlayerPrefsConstants::QUEST)) {}

void Quest::InitData() {
  list.clear();
  const int quests = std::max(BaseData::Instance().configQuest.MaxNumberQuest, 0);
  for (int id = 0; id < quests; ++id) list.emplace(id, QuestItem(id, static_cast<int>(ItemType::Quest)));
}

void Quest::InsertData(const IChildrenData& data) {
  const Quest* stored = As<Quest>(data);
  if (!stored) return;
  // Stored keys are looked up, not assumed to run 0 to n - 1: a hand-edited
  // or partly written section must not stop the load.
  for (auto& [id, live] : list) {
    auto found = stored->list.find(id);
    if (found == stored->list.end()) continue;
    live.InsertData(&found->second);
    // The map key wins over whatever id the stored record carried, so the record under key 3 ends
    // with Id 3.
    live.Id = id;
  }
}

QuestItem* Quest::GetQuest(int id) {
  auto it = list.find(id);
  return it == list.end() ? nullptr : &it->second;
}

template class SectionT<Quest>;

}  // namespace Data
