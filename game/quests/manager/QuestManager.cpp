/*
 * Creates quests by type, keeps them by id and ties their place in a list to their event
 * listeners: a list calls CleanEventQuest on a quest before letting it go. Init rebuilds the
 * normal and event quests, and is also reached from a profile restore and from the delayed rebuild
 * after a stale record. A normal quest gets its table row, then Init, then its place in the list,
 * and last its saved record. Achievements are built apart from Init by ReadAchievementData; their
 * progress flows through the quest callbacks to the platform, with reported_ remembering what was
 * already sent.
 */
#include "game/quests/manager/QuestManager.h"

#include <algorithm>
#include <array>

#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/QuestData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Quest.h"
#include "game/quests/hooks/QuestHooks.h"

using Quest::BaseQuest;
using Quest::BaseQuestRef;
using Quest::QUEST_TYPE;

// ---- QuestList ----

void QuestList::Put(BaseQuestRef quest) {
  if (!quest) return;
  // The old quest is cleaned before its reference is dropped. The new one may already have run
  // Init, so without this both could react to the same event.
  for (BaseQuestRef& held : quests_) {
    if (held->id != quest->id) continue;
    held->CleanEventQuest();
    held = std::move(quest);
    return;
  }
  quests_.push_back(std::move(quest));
}

// The pointer is borrowed: it lasts only until the quest is replaced, removed or cleared, unless
// the caller's side holds its own reference.
BaseQuest* QuestList::Find(int id) const {
  for (const BaseQuestRef& q : quests_)
    if (q->id == id) return q.get();
  return nullptr;
}

void QuestList::Remove(int id) {
  // The clean-up can sit in the predicate because erase_if calls it once per quest.
  std::erase_if(quests_, [id](const BaseQuestRef& q) {
    if (q->id != id) return false;
    q->CleanEventQuest();
    return true;
  });
}

void QuestList::Clear() {
  for (const BaseQuestRef& q : quests_) q->CleanEventQuest();
  quests_.clear();
}

// ---- QuestManager ----

namespace {

std::string QuestTypeName(QUEST_TYPE type) {
  // Indexed by the enum's number, so a new type needs its name at the matching place. A number
  // outside the array is printed as digits.
  static constexpr std::array<const char*, 18> kNames = {
      "NONE", "KILL",  "KILL_BY", "BUILD",      "PLAY",  "COMPLETE", "USE",    "CAST",    "BUY",
      "COUNT", "SELL", "SURVIVAL", "EQUIP_RUNE", "SPENT", "ONLINE",   "SUMMON", "ENHANCE", "COMPOSE"};
  const int n = static_cast<int>(type);
  return n >= 0 && n < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(n)] : std::to_string(n);
}

Data::BaseData& Tables() { return Data::BaseData::Instance(); }

}  // namespace

QuestManager::~QuestManager() {
  // The comparison keeps an old manager from wiping the pointer to a newer one.
  if (Instance == this) Instance = nullptr;
}

void QuestManager::Awake() {
  Instance = this;
  // A profile read again (a claim the store refused) leaves the quests on old
  // records: built again at the next frame, never from inside a handler.
  engine::Handle<QuestManager> self(this);
  BaseQuest::onStaleRecord = [self] {
    // The handle guards against a manager destroyed in the meantime. Many quests may report a
    // stale record in one frame; the flag lets only the first schedule a rebuild.
    if (!self || self->rebuildPending_) return;
    self->rebuildPending_ = true;
    if (Invoke::InvokeCallbackUtils* invoke = Invoke::InvokeCallbackUtils::Instance)
      invoke->Invoke(self.Get(), &QuestManager::RebuildAfterReload, 0.01f);
  };
}

void QuestManager::RebuildAfterReload() {
  // Cleared before Init, so a stale record noticed during the rebuild can schedule another one.
  rebuildPending_ = false;
  Init();
}

void QuestManager::Start() { Subscribe(true); }

void QuestManager::OnDestroy() {
  Subscribe(false);
  // The callback is static and would outlive this component. Dropping it before the lists are
  // cleared means that nothing from here on can schedule a rebuild.
  BaseQuest::onStaleRecord = nullptr;
  for (QuestList* list : {&mapQuest, &mapAchievement, &mapTripleEvent, &mapChallengeSeventEvent, &mapOnlineEvent,
                          &mapActivityEvent})
    list->Clear();
  if (newEnemyQuest) newEnemyQuest->CleanEventQuest();
  newEnemyQuest.reset();
  if (Instance == this) Instance = nullptr;
}

// Removes first in both cases, so calling it twice with true still leaves one listener per event.
// This relies on delegates made from the same object and method comparing equal.
void QuestManager::Subscribe(bool on) {
  const Delegate<> language(this, &QuestManager::HandleLanguageChange);
  const Delegate<> restore(this, &QuestManager::HandleRestoreData);
  const Delegate<> newDay(this, &QuestManager::HandleNewDay);
  EventManager::OnLanguageChange.Remove(language);
  EventManager::OnRestoreData.Remove(restore);
  EventManager::OnNewDay.Remove(newDay);
  if (!on) return;
  EventManager::OnLanguageChange.Add(language);
  EventManager::OnRestoreData.Add(restore);
  EventManager::OnNewDay.Add(newDay);
}

// Returns a bare quest: the caller still has to give it its table row and run Init. NONE and
// unknown numbers fall to the default case, so callers must expect null.
BaseQuestRef QuestManager::CreateQuest(QUEST_TYPE type) {
  using namespace Quest;
  switch (type) {
    case QUEST_TYPE::KILL: return std::make_shared<KillQuest>();
    case QUEST_TYPE::KILL_BY: return std::make_shared<KillByQuest>();
    case QUEST_TYPE::BUILD: return std::make_shared<BuildQuest>();
    case QUEST_TYPE::PLAY: return std::make_shared<PlayQuest>();
    case QUEST_TYPE::COMPLETE: return std::make_shared<CompleteQuest>();
    case QUEST_TYPE::USE: return std::make_shared<UseQuest>();
    case QUEST_TYPE::CAST: return std::make_shared<CastQuest>();
    case QUEST_TYPE::BUY: return std::make_shared<BuyQuest>();
    case QUEST_TYPE::COUNT: return std::make_shared<CountQuest>();
    case QUEST_TYPE::SELL: return std::make_shared<SellQuest>();
    case QUEST_TYPE::SURVIVAL: return std::make_shared<SurvivalQuest>();
    case QUEST_TYPE::EQUIP_RUNE: return std::make_shared<EquipRuneQuest>();
    case QUEST_TYPE::SPENT: return std::make_shared<SpentQuest>();
    case QUEST_TYPE::ONLINE: return std::make_shared<OnlineEventQuest>();
    case QUEST_TYPE::SUMMON: return std::make_shared<SummonQuest>();
    case QUEST_TYPE::ENHANCE: return std::make_shared<EnhanceQuest>();
    case QUEST_TYPE::COMPOSE: return std::make_shared<ComposeQuest>();
    default: break;
  }
  Log::Error("[QuestType] questtype not found: " + QuestTypeName(type));
  return nullptr;
}

void QuestManager::Init() {
  ReadQuestData();
  ReadQuestTripleEvent();
  ReadQuestChallengeSevenEvent();
  ReadQuestOnlineEvent();
  ReadQuestActivityEvent();
  // A rebuild once the steps ran this session (a restore, a profile read again)
  // binds them at once: else the day's step would stop counting until the next
  // event fetch or new day.
  if (onlineBound_) UpdateOnlineEventData();
}

void QuestManager::ReadQuestData() {
  mapQuest.Clear();
  // The old enemy quest is cleaned here although its replacement comes only at the end; otherwise
  // both would listen.
  if (newEnemyQuest) newEnemyQuest->CleanEventQuest();
  if (auto rows = Tables().GetAllLocalData<LocalData::QuestItemData>(LocalDataType::QuestNormal)) {
    for (const auto& row : *rows) {
      if (!row) continue;
      BaseQuestRef quest = CreateQuest(row->QuestType());
      if (!quest) continue;
      quest->SetLocalData(row.get());
      quest->Init();
      mapQuest.Put(std::move(quest));
    }
  }
  Data::Quest& section = BaseUser::Instance().QuestData();
  Log::Info("[Quest] Update list quest");
  // The records are bound after the whole list is built, so a record finds its quest wherever the
  // row stands. Records whose quest is no longer in the table are passed over.
  for (auto& [id, record] : section.List())
    if (BaseQuest* quest = mapQuest.Find(record.Id)) quest->SetData(&record);
  if (Invoke::InvokeCallbackUtils* invoke = Invoke::InvokeCallbackUtils::Instance) {
    // Each rebuild comes through here, so the earlier timer is cancelled first; otherwise every
    // restore would add another repeating clean-up. The zero delay lets the first pass drop quests
    // that their saved record already shows as finished.
    invoke->CancelInvoke(this, &QuestManager::IEUpdateListQuest);
    invoke->InvokeRepeating(this, &QuestManager::IEUpdateListQuest, 0, kCleanUpSeconds);
  }
  newEnemyQuest = std::make_shared<Quest::NewEnemyQuest>();
  newEnemyQuest->Init();
}

void QuestManager::IEUpdateListQuest() {
  // Ids are gathered first because Remove erases from the very vector this loop walks, which would
  // invalidate its iterators.
  std::vector<int> finished;
  for (const BaseQuestRef& q : mapQuest.All())
    if (q->isFinishAll) finished.push_back(q->id);
  for (int id : finished) mapQuest.Remove(id);
}

std::vector<BaseQuest*> QuestManager::Raw(const QuestList& list) {
  std::vector<BaseQuest*> out;
  out.reserve(list.size());
  for (const BaseQuestRef& q : list.All()) out.push_back(q.get());
  return out;
}

// The filter is needed because a finished quest stays in the list until the next clean-up pass.
std::vector<BaseQuest*> QuestManager::GetQuests() const {
  std::vector<BaseQuest*> out;
  for (const BaseQuestRef& q : mapQuest.All())
    if (!q->isFinishAll) out.push_back(q.get());
  return out;
}

void QuestManager::HandleLanguageChange() {
  Log::Info("[Quest] Update localize quest");
  for (auto& [id, record] : BaseUser::Instance().QuestData().List())
    if (BaseQuest* quest = mapQuest.Find(record.Id)) quest->RefreshLocalize();
}

void QuestManager::HandleRestoreData() { Init(); }

void QuestManager::HandleNewDay() {
  UpdateChallengeSeventEventData();
  // The reset goes before the online update, which picks the day's step from the section's
  // check-in data.
  ResetNewDayOnlineCheckIn();
  UpdateOnlineEventData();
}

// ---- achievements ----

void QuestManager::ReadAchievementData() {
  Log::Info("[Achievement] Read achievement data");
  // Emptied before the early returns, so with no table or no platform hook the list stays empty
  // instead of keeping old quests.
  mapAchievement.Clear();
  reported_.clear();
  auto rows = Tables().GetAllLocalData<LocalData::QuestItemData>(LocalDataType::QuestAchievement);
  if (!rows || rows->empty()) return;
  Quest::IQuestAchievements* platform = Quest::QuestHooks::achievements;
  if (!platform) return;
  for (const auto& row : *rows) {
    if (!row) continue;
    BaseQuestRef quest = CreateQuest(row->QuestType());
    // In this table the description column holds the platform's achievement id, not a text to
    // show.
    const std::string& achievementId = row->Description();
    if (!quest || achievementId.empty()) continue;
    std::optional<Quest::AchievementState> state = platform->Find(achievementId);
    // Achievements the platform doesn't know or has already unlocked get no quest, so they never
    // listen.
    if (!state || state->unlock) continue;
    quest->SetLocalData(row.get());
    quest->description = achievementId;
    quest->IsQuestAchievement = true;
    // What the platform holds is not reported again.
    reported_[achievementId] = state->progress;
    quest->OnFinish = [this](BaseQuest& q) { CompleteAchievement(q); };
    quest->OnIncrement = [this](BaseQuest& q) { IncrementAchievement(q); };
    // Set after the callbacks and reported_ are in place, so progress already at the target can
    // unlock here. With 40 stored, the rise is 40 - 40 = 0 and nothing is sent twice.
    quest->currentCount(state->progress);
    if (quest->isFinishAll) {  // reached at once: unlocked while built
      mapAchievement.Put(std::move(quest));
      continue;
    }
    quest->Init();
    // Put takes over the reference, so the raw pointer is taken before the move; the list keeps
    // the quest alive for the check below.
    BaseQuest* built = quest.get();
    mapAchievement.Put(std::move(quest));
    if (auto* complete = dynamic_cast<Quest::CompleteQuest*>(built)) complete->CheckComplteQuest();
  }
}

void QuestManager::IncrementAchievement(BaseQuest& quest) {
  Quest::IQuestAchievements* platform = Quest::QuestHooks::achievements;
  if (!platform) return;
  // An id not seen yet starts at 0, so its whole count is the rise. With 3 reported and a count of
  // 5, 2 is sent and 5 is stored; a repeated call then finds 0 and stops.
  int& last = reported_[quest.description];
  const int rise = quest.currentCount() - last;
  if (rise <= 0) return;
  // Stored before the platform call, so a call that leads back here finds no rise left.
  last = quest.currentCount();
  platform->Increment(quest.description, rise);
}

void QuestManager::CompleteAchievement(BaseQuest& quest) {
  // A quest finished for good is not unlocked again. Otherwise the unlock goes out first, then any
  // rise not yet reported, and the quest is closed last, even when there is no platform.
  if (quest.isFinishAll) return;
  if (Quest::IQuestAchievements* platform = Quest::QuestHooks::achievements) platform->Unlock(quest.description);
  IncrementAchievement(quest);
  quest.CompleteAllQuest();
}
