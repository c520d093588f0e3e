// A quest: a counter with levels, made from one quest table row and bound to
// one saved progress record (QuestItem), into which it writes its count,
// level and claim mark. The kinds (kinds/QuestKinds.h) decide which game
// events move the counter; this class decides what a move does: reaching the
// level's target, advancing after a claim, looping, finishing for good.
//
// A quest never saves a section of its own progress; the claim and the end of
// a battle do. It owns its subscriptions: every handler it adds is listed, so
// cleaning, finishing or destroying it removes every one of them, and adding
// a handler first removes the same one, so none is held twice.
//
// A record bound before the profile was loaded again is never touched: the
// quest acts unbound and asks the manager to build the quests again.
// Bad rows never read out of range: a level without a count or a reward is
// logged once per quest, counts nothing and pays nothing, and a stored level
// past the row's last one is read as the last.
// Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/config/meta/ProfileItem.h"
#include "game/config/meta/QuestData.h"
#include "game/foundation/events/Delegate.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"

namespace Data {
class QuestItem;
}

namespace Quest {

using RewardList = std::vector<std::vector<Data::BaseItemRef>>;

class BaseQuest {
 public:
  BaseQuest() = default;
  virtual ~BaseQuest();
  BaseQuest(const BaseQuest&) = delete;
  BaseQuest& operator=(const BaseQuest&) = delete;

  int id = 0;
  std::string description;
  TARGET_TYPE targetType = TARGET_TYPE::ENEMY;
  QUEST_TYPE questType = QUEST_TYPE::NONE;
  int order = 0;
  bool isFinishAll = false;
  bool loop = false;
  std::function<void(BaseQuest&)> OnFinish;
  std::function<void(BaseQuest&)> OnIncrement;
  bool IsQuestAchievement = false;
  int level = 0;
  std::vector<int> counts;
  std::vector<int> victims;
  RewardList reward;

  int currentCount() const { return count_; }
  // The level step: writes the count, reports it, and at or above the
  // target advances a claimed level or reports an unclaimed one finished.
  void currentCount(int value);

  // The current level's target; 0 (logged once) without one.
  int Count() const;
  virtual bool IsComplete() const;
  bool IsReceived() const;
  bool IsCanReceive() const { return CanReceive(); }
  bool CanReceive() const { return IsComplete() && !IsReceived(); }
  // The current level's reward; empty (logged once) without one.
  const std::vector<Data::BaseItemRef>& gifts() const;
  // The bound record; null without one, and once the profile was loaded
  // again (its records are new objects then: the quests are built again).
  Data::QuestItem* GetData() const { return Record(); }
  // Runs once per stale record found; the manager builds the quests again.
  static inline std::function<void()> onStaleRecord;

  // Copies the row; the reward only while none was set beforehand.
  void SetLocalData(const LocalData::QuestItemData* row);
  void SetRewardData(RewardList rewards) { reward = std::move(rewards); }
  // Binds a record: its level, then its count through the level step.
  virtual void SetData(Data::QuestItem* record);
  // Writes the level and the count into the record.
  void UpdateData();
  virtual void Init() {}
  virtual void RefreshLocalize() {}
  virtual void OnQuestFinish();
  virtual void CompleteAllQuest();
  // Clears the callbacks and removes every handler.
  virtual void CleanEventQuest();
  void FindNewQuest();

  // The number of handlers the quest holds (tests, benchmarks).
  size_t HeldCount() const { return held_.size(); }

 protected:
  // Adds a handler after removing the same one; listed for cleaning.
  template <class Q, class... A>
  void Listen(EventManager::Event<A...>& event, void (Q::*method)(A...)) {
    Q* self = static_cast<Q*>(this);
    event.Remove(self, method);
    event.Add(self, method);
    Hold(&event, MethodId::Of(method), [&event, self, method] { event.Remove(self, method); });
  }
  template <class Q, class... A>
  void Listen(MulticastDelegate<A...>& event, void (Q::*method)(A...)) {
    Q* self = static_cast<Q*>(this);
    Delegate<A...> listener(self, method);
    event.Remove(listener);
    event.Add(listener);
    Hold(&event, MethodId::Of(method), [&event, listener] { event.Remove(listener); });
  }
  template <class Q>
  void Listen(EventID id, void (Q::*method)(engine::Component*, const std::any&)) {
    Q* self = static_cast<Q*>(this);
    EventDispatcher* bus = EventDispatcher::Instance;
    if (!bus) return;
    bus->RemoveListener(id, self, method);
    bus->RegisterListener(id, self, method);
    Hold(bus, MethodId::Of(method), [id, self, method] {
      if (EventDispatcher* live = EventDispatcher::Instance) live->RemoveListener(id, self, method);
    });
  }
  template <class Q, class... A>
  void Unlisten(EventManager::Event<A...>& event, void (Q::*method)(A...)) {
    event.Remove(static_cast<Q*>(this), method);
    Release(&event, MethodId::Of(method));
  }
  template <class Q>
  void Unlisten(EventID id, void (Q::*method)(engine::Component*, const std::any&)) {
    if (EventDispatcher* bus = EventDispatcher::Instance) bus->RemoveListener(id, static_cast<Q*>(this), method);
    Release(EventDispatcher::Instance, MethodId::Of(method));
  }
  void UnlistenAll();
  // The first victim, or `fallback` for a row without one.
  int FirstVictim(int fallback) const { return victims.empty() ? fallback : victims.front(); }

 private:
  struct Held {
    const void* event;
    MethodId method;
    std::function<void()> remove;
  };
  void Hold(const void* event, MethodId method, std::function<void()> remove);
  void Release(const void* event, MethodId method);
  Data::QuestItem* Record() const;
  bool LevelInRange() const { return level >= 0 && level < static_cast<int>(counts.size()); }
  void ReportBadRow(const char* what) const;

  int count_ = 0;
  Data::QuestItem* data_ = nullptr;
  int generation_ = 0;  // the profile's generation at the binding
  std::vector<Held> held_;
  mutable bool reportedBadRow_ = false;
};

using BaseQuestRef = std::shared_ptr<BaseQuest>;

}  // namespace Quest
