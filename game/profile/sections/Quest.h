// Quest progress (stored key "quest"): one record per quest id with its
// count, step and whether its reward was received. The quest logic lives
// with the quests; the timed events keep QuestItem records too.
#pragma once

#include <map>

#include "game/profile/sections/IData.h"

namespace Data {

class QuestItem : public BaseItem {
 public:
  QuestItem() = default;
  QuestItem(int id, int type) {
    Id = id;
    Type = type;
  }
  int Count = 0;
  int Level = 0;
  int Receive = 0;

  bool IsReceived() const { return Receive > 0; }
  void SetReceived() { Receive = 1; }
  using BaseItem::InsertData;
  void InsertData(const BaseItem* data) override;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("c", Count);
    f.Field("l", Level);
    f.Field("r", Receive);
    BaseItem::JsonFields(f);
  }
};

class Quest : public SectionT<Quest> {
 public:
  Quest();
  std::map<int, QuestItem> list;
  std::map<int, QuestItem>& List() { return list; }

  // One empty record per quest id of the configuration.
  void InitData() override;
  // Every live quest id found among the stored keys takes its record over;
  // stored ids the configuration no longer has are dropped.
  void InsertData(const IChildrenData& data) override;
  QuestItem* GetQuest(int id);

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("li", list);
  }
};

}  // namespace Data
