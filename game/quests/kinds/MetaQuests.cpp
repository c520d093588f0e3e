// The kinds fed by the menus: runes, spending, the online event, and the
// encyclopedia tracker.
#include <memory>
#include <string>

#include "game/foundation/Log.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/runes/RuneData.h"
#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/Guide.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/kinds/QuestKinds.h"

namespace Quest {

namespace {
void SaveEvents() { BaseUser::Instance().EventData().SaveData(); }
}  // namespace

// Reads a rune from an event's payload in any of the four forms it may be posted. std::any_cast
// matches the exact type, so the const and non-const pointers need a line each. The result is
// borrowed: for a rune held by value it points into param and must not outlive it. Another type,
// or a null pointer inside, gives null.
const Data::RuneItem* RuneParam(const std::any& param) {
  if (auto* p = std::any_cast<Data::RuneItem*>(&param)) return *p;
  if (auto* p = std::any_cast<const Data::RuneItem*>(&param)) return *p;
  if (auto* p = std::any_cast<std::shared_ptr<Data::RuneItem>>(&param)) return p->get();
  if (auto* p = std::any_cast<Data::RuneItem>(&param)) return p;
  return nullptr;
}

// Returns -1 for a payload that isn't a rune list, which keeps it apart from an empty list's 0.
int RuneListSize(const std::any& param) {
  if (auto* p = std::any_cast<std::vector<Data::RuneItem>>(&param)) return static_cast<int>(p->size());
  if (auto* p = std::any_cast<std::vector<Data::RuneItem*>>(&param)) return static_cast<int>(p->size());
  if (auto* p = std::any_cast<std::vector<std::shared_ptr<Data::RuneItem>>>(&param)) return static_cast<int>(p->size());
  return -1;
}

// ---- EquipRuneQuest ----

void EquipRuneQuest::Init() {
  if (targetType != TARGET_TYPE::STARS) return;
  hasVictim_ = !victims.empty();
  // Without a star the quest can't tell which runes count. It never listens, and hasVictim_ also
  // holds back SetData and the description.
  if (!hasVictim_) {
    Log::Error("[Quest] Quest " + std::to_string(id) + " names no rune star");
    return;
  }
  starRune = victims.front();
  Listen(EventManager::OnRuneEquip, &EquipRuneQuest::HandleEquip);
}

void EquipRuneQuest::HandleEquip(int heroId, int, Data::RuneItem* rune) {
  if (!rune || rune->Star != starRune) return;
  // The event is only a trigger: the number worn is asked from the rune data for this hero and
  // star, so equipping the same rune again can't count twice.
  const int worn = BaseUser::Instance().Accessories().RuneData().GetMaxNumberRuneSetCurren(rune->Star, heroId);
  // The count only rises. With 4 reached, a hero now wearing 3 leaves it at 4.
  if (currentCount() >= worn) return;
  currentCount(worn);
  SaveEvents();
}

void EquipRuneQuest::SetData(Data::QuestItem* record) {
  BaseQuest::SetData(record);
  if (!hasVictim_ || !record || record->Receive > 0 || currentCount() >= Count()) return;
  // Looks over all heroes, so runes equipped before the quest was loaded count as well.
  const int worn = BaseUser::Instance().Accessories().RuneData().GetMaxNumberRunesAllSetAnyHero(starRune);
  if (currentCount() < worn) currentCount(worn);
}

void EquipRuneQuest::RefreshLocalize() {
  if (hasVictim_)
    description = LocalizeUtils::GetFormattedText("quest/equip_rune_star_any_hero", {Count(), starRune + 1});
}

// ---- SpentQuest ----

void SpentQuest::Init() {
  if (targetType == TARGET_TYPE::GEM) Listen(EventManager::OnSpentGem, &SpentQuest::HandleSpent);
  else if (targetType == TARGET_TYPE::CRYSTAL) Listen(EventManager::OnSpentCrystal, &SpentQuest::HandleSpent);
}

void SpentQuest::HandleSpent(int amount) {
  // Adds the amount and not the number of payments: spending 20 and then 30 gives 50.
  currentCount(currentCount() + amount);
  SaveEvents();
}

// ---- OnlineEventQuest ----

void OnlineEventQuest::Init() {
  if (Data::GameEventData* events = Data::Events()) events->SetOnlineEvent(id);
  Listen(EventID::NEXT_ONLINE_SECOND, &OnlineEventQuest::HandleSecond);
}

void OnlineEventQuest::HandleSecond(engine::Component*, const std::any&) {
  // One event is one step, so Count() is the number of NEXT_ONLINE_SECOND events needed.
  currentCount(currentCount() + 1);
  if (currentCount() >= Count()) {
    // Stops listening before posting, so reaching the target announces a single check-in.
    // OnlineCheckInCountQuest counts these posts.
    Unlisten(EventID::NEXT_ONLINE_SECOND, &OnlineEventQuest::HandleSecond);
    EventDispatcherExtension::PostEvent(EventDispatcher::Instance, EventID::ONLINE_CHECK_IN);
  }
  SaveEvents();
}

// ---- SummonQuest, EnhanceQuest, ComposeQuest ----

void SummonQuest::Init() {
  if (targetType == TARGET_TYPE::ANY_RUNE) Listen(EventID::SUMMON_RUNE, &SummonQuest::HandleSummon);
}

void SummonQuest::HandleSummon(engine::Component*, const std::any& param) {
  const int runes = RuneListSize(param);
  // Only payloads that aren't rune lists are dropped. A list of 10 runes adds 10, not 1.
  if (runes < 0) return;
  currentCount(currentCount() + runes);
  SaveEvents();
}

void SummonQuest::RefreshLocalize() {
  if (targetType == TARGET_TYPE::ANY_RUNE)
    description = LocalizeUtils::GetFormattedText("quest/summon_any_rune", {Count()});
}

void SummonQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

void EnhanceQuest::Init() {
  if (targetType != TARGET_TYPE::ANY_RUNE) return;
  // A row without a victim asks for level 0.
  levelRune = FirstVictim(0);
  Listen(EventID::RUNE_ENHANCE, &EnhanceQuest::HandleEnhance);
}

void EnhanceQuest::HandleEnhance(engine::Component*, const std::any& param) {
  const Data::RuneItem* rune = RuneParam(param);
  // The level must match exactly: a rune above levelRune doesn't count.
  if (!rune || rune->Level != levelRune) return;
  currentCount(currentCount() + 1);
  SaveEvents();
}

void EnhanceQuest::RefreshLocalize() {
  // The text names the level asked for, unlike the summon and compose texts, which show the count.
  if (targetType == TARGET_TYPE::ANY_RUNE)
    description = LocalizeUtils::GetFormattedText("quest/enhance_any_rune", {levelRune});
}

void EnhanceQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

void ComposeQuest::Init() {
  if (targetType == TARGET_TYPE::ANY_RUNE) Listen(EventID::COMPOSE_RUNE, &ComposeQuest::HandleCompose);
}

void ComposeQuest::HandleCompose(engine::Component*, const std::any& param) {
  // The rune only has to be readable; its star and level don't matter.
  if (RuneParam(param)) currentCount(currentCount() + 1);
}

void ComposeQuest::RefreshLocalize() {
  if (targetType == TARGET_TYPE::ANY_RUNE)
    description = LocalizeUtils::GetFormattedText("quest/compose_any_rune", {Count()});
}

void ComposeQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- OnlineCheckInCountQuest ----

void OnlineCheckInCountQuest::Init() { Listen(EventID::ONLINE_CHECK_IN, &OnlineCheckInCountQuest::HandleCheckIn); }

void OnlineCheckInCountQuest::HandleCheckIn(engine::Component*, const std::any&) {
  currentCount(currentCount() + 1);
  // Asks this class's own IsComplete, which also wants VIP. At 3 of 3 without VIP the quest keeps
  // listening, and a later check-in makes it 4.
  if (IsComplete()) Unlisten(EventID::ONLINE_CHECK_IN, &OnlineCheckInCountQuest::HandleCheckIn);
  SaveEvents();
}

// Completion can change without the count moving, since the VIP level is read afresh on each call.
bool OnlineCheckInCountQuest::IsComplete() const {
  return BaseQuest::IsComplete() && BaseUser::Instance().MoneyData().VipCurrent() >= 1;
}

// ---- NewEnemyQuest ----

namespace {
// Decides whether listening is still worthwhile. A null list counts as having nothing locked, so
// no listener is added for it.
bool AnyLocked(const std::vector<Data::UnitItem>* list) {
  if (!list) return false;
  for (const Data::UnitItem& item : *list)
    if (item.Unlock <= 0) return true;
  return false;
}
}  // namespace

void NewEnemyQuest::Init() {
  Data::Guide& guide = BaseUser::Instance().GuideData();
  // Both lists must be filled; with either one empty the tracker subscribes to nothing.
  if (guide.Enemies().empty() || guide.Towers().empty()) return;
  // Pointers to the profile's own lists, so the handlers write their unlocks straight into the
  // guide. The lists must outlive this quest.
  listEnemy = &guide.Enemies();
  listTower = &guide.Towers();
  if (AnyLocked(listEnemy)) Listen(EventManager::NewEnemySpawned, &NewEnemyQuest::HandleSpawned);
  Listen(EventManager::StartGame, &NewEnemyQuest::HandleStartGame);
}

void NewEnemyQuest::HandleStartGame() {
  // Both listeners are removed before the locked lists are looked at again. This avoids doubling a
  // subscription left from Init or the last battle, and a list fully unlocked since then gets
  // none.
  Unlisten(EventManager::NewEnemySpawned, &NewEnemyQuest::HandleSpawned);
  Unlisten(EventManager::NewTowerBuilt, &NewEnemyQuest::HandleBuilt);
  SubscribeLocked();
}

void NewEnemyQuest::SubscribeLocked() {
  if (AnyLocked(listEnemy)) Listen(EventManager::NewEnemySpawned, &NewEnemyQuest::HandleSpawned);
  if (AnyLocked(listTower)) Listen(EventManager::NewTowerBuilt, &NewEnemyQuest::HandleBuilt);
}

void NewEnemyQuest::HandleSpawned(BaseEnemy* enemy) {
  if (!enemy || !listEnemy) return;
  const int index = EnemyId(enemy);
  // The enemy's id serves as its index in the list, and ids outside it are ignored. Setting 1
  // again for a known enemy changes nothing, so the listener can stay until the next battle
  // starts.
  if (index >= 0 && index < static_cast<int>(listEnemy->size())) (*listEnemy)[static_cast<size_t>(index)].Unlock = 1;
}

void NewEnemyQuest::HandleBuilt(BaseTower* tower) {
  if (!tower || !listTower) return;
  // Same scheme for towers, with the tower's type number as the index.
  const int index = TowerTypeNumber(tower);
  if (index >= 0 && index < static_cast<int>(listTower->size())) (*listTower)[static_cast<size_t>(index)].Unlock = 1;
}

}  // namespace Quest
