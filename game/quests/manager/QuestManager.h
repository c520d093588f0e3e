// The quest hub: builds the quests from the quest tables, binds them to the
// saved progress and keeps them in six lists (normal quests, platform
// achievements, and the quests of the four timed events), each in table row
// order; a later row of an id replaces the earlier quest in its place, after
// cleaning it. It rebuilds on a language change's texts, on a profile
// restore and binds the day's event quests on a new day. The online steps are
// first bound by the event fetch (or a new day); a rebuild after that binds
// them again at once.
//
// A component on a kept object; Instance is set when it wakes. Every Init
// cleans the quests it throws away, so only the newest listen. A repeating
// 60-second clean-up drops the normal quests finished for good.
//
// A profile read again from the store (a refused claim) makes its records
// anew: the quests notice, stop touching the old ones, and are built again at
// the next frame.
// Achievement quests start from the platform's progress and report only the
// rise since the last report, so the platform never counts a step twice.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/quests/kinds/QuestKinds.h"
#include "game/quests/model/BaseQuest.h"

namespace Data {
class QuestItem;
}

// Quests in table row order, by id.
class QuestList {
 public:
  // Stores the quest under its id; a quest already there is cleaned and replaced in its place.
  void Put(Quest::BaseQuestRef quest);
  Quest::BaseQuest* Find(int id) const;
  void Remove(int id);
  // Cleans every quest, then forgets them.
  void Clear();
  const std::vector<Quest::BaseQuestRef>& All() const { return quests_; }
  size_t size() const { return quests_.size(); }
  bool empty() const { return quests_.empty(); }

 private:
  std::vector<Quest::BaseQuestRef> quests_;
};

class QuestManager : public engine::ComponentT<QuestManager> {
 public:
  static inline QuestManager* Instance = nullptr;
  static constexpr float kCleanUpSeconds = 60;

  QuestList mapQuest;
  QuestList mapAchievement;
  QuestList mapTripleEvent;
  QuestList mapChallengeSeventEvent;
  QuestList mapOnlineEvent;
  QuestList mapActivityEvent;
  std::shared_ptr<Quest::NewEnemyQuest> newEnemyQuest;

  QuestManager() = default;
  QuestManager(const QuestManager&) : QuestManager() {}
  ~QuestManager() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The factory: the kind of a quest type, or null (logged) for none.
  static Quest::BaseQuestRef CreateQuest(Quest::QUEST_TYPE type);

  // Builds the normal list and the four event sets.
  void Init();
  // The normal quests not finished for good.
  std::vector<Quest::BaseQuest*> GetQuests() const;
  // Builds the achievement quests from the platform's list.
  void ReadAchievementData();
  void CompleteAchievement(Quest::BaseQuest& quest);
  void IncrementAchievement(Quest::BaseQuest& quest);

  // ---- the event quest sets ----
  void ReadQuestTripleEvent();
  void ReadQuestChallengeSevenEvent();
  void ReadQuestOnlineEvent();
  void ReadQuestActivityEvent();
  static void UpdateEventData(std::map<int, Data::QuestItem>* records, QuestList& set);
  void UpdateTripleEventData();
  void UpdateChallengeSeventEventData();
  void UpdateActivityGiftEventData();
  // Binds the online steps and starts the one that runs today.
  void UpdateOnlineEventData();
  void ResetNewDayOnlineCheckIn();
  void UpdateEventQuestData();
  std::vector<Quest::BaseQuest*> GetTripleEventQuests() const { return Raw(mapTripleEvent); }
  std::vector<Quest::BaseQuest*> GetChallengeSeventEventQuests() const { return Raw(mapChallengeSeventEvent); }
  std::vector<Quest::BaseQuest*> GetOnlineEventQuests() const { return Raw(mapOnlineEvent); }
  static int GetCountCanReceive(const std::vector<Quest::BaseQuest*>& quests);
  int GetCountTripleEventCanReceive() const { return GetCountCanReceive(GetTripleEventQuests()); }
  int GetCountChallengeSeventEventCanReceive() const { return GetCountCanReceive(GetChallengeSeventEventQuests()); }
  int GetCountOnlineEventCanReceive() const { return GetCountCanReceive(GetOnlineEventQuests()); }
  std::vector<Quest::BaseQuest*> GetActivityQuests(int day) const;
  bool ActivityEventCheckComplete(int day) const;
  bool ActivityEventCheckCanReceive(int day) const;
  bool ActivityEventCheckReceived(int day) const;
  int GetCountActivityEventCanReceive() const;

  // The clean-up timer's step.
  void IEUpdateListQuest();

 private:
  static std::vector<Quest::BaseQuest*> Raw(const QuestList& list);
  void ReadQuestData();
  void HandleLanguageChange();
  void HandleRestoreData();
  void HandleNewDay();
  void Subscribe(bool on);
  // Reads a quest table into a set, each quest given its gift row as reward when asked.
  void ReadEventSet(QuestList& set, int questTable, int giftTable, bool init);
  void RebuildAfterReload();
  bool rebuildPending_ = false;
  bool onlineBound_ = false;  // the online steps were bound this session
  // Achievement id -> the progress last handed to the platform.
  std::map<std::string, int> reported_;
};
