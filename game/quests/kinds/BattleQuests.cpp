// The kinds fed by battles and the shop's purchases.
#include <string>

#include "game/battle/state/StartGameData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/sections/Quest.h"
#include "game/quests/events/EventRecords.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/quests/kinds/QuestKinds.h"
#include "game/quests/manager/QuestManager.h"

namespace Quest {

namespace {

// Map quests ignore CompleteMap in these two modes, whatever map id comes with it.
bool IsModeWithoutMaps() {
  const Gameplay::GameMode mode = Gameplay::StartGameData::selectedMode();
  return mode == Gameplay::GameMode::HERO_TRIAL || mode == Gameplay::GameMode::TOURNAMENT;
}

}  // namespace

// ---- KillQuest ----

void KillQuest::Init() {
  if (targetType != TARGET_TYPE::ENEMY) return;
  // Without a victim in the row, enemyID becomes -1, which HandleKill reads as "any enemy".
  enemyID = FirstVictim(-1);
  Listen(EventManager::StartGame, &KillQuest::HandleStartGame);
  Listen(EventManager::FinishGame, &KillQuest::HandleFinishGame);
}

void KillQuest::HandleStartGame() {
  // Kills are tallied per battle and credited at FinishGame. A battle left without that event adds
  // nothing, as the next start clears its tally.
  tempCount = 0;
  Listen(EventManager::UnitKillAnEnemy, &KillQuest::HandleKill);
}

void KillQuest::HandleKill(BaseEnemy* enemy, BaseUnit*) {
  if (enemyID == -1 || EnemyId(enemy) == enemyID) ++tempCount;
}

void KillQuest::HandleFinishGame(bool) {
  Unlisten(EventManager::UnitKillAnEnemy, &KillQuest::HandleKill);
  // Copied and cleared before crediting, so a second FinishGame without a new start adds 0. With a
  // count of 10 and 7 kills, the setter gets 17.
  const int credited = tempCount;
  tempCount = 0;
  currentCount(currentCount() + credited);
}

void KillQuest::RefreshLocalize() {
  if (enemyID < 0) {
    description = LocalizeUtils::GetFormattedText("quest/kill_enemy", {Count()});
  } else {
    description = LocalizeUtils::GetFormattedText(
        "quest/kill_enemy_", {LocalizeUtils::GetText("enemy/enemy_name" + std::to_string(enemyID)), Count()});
  }
}

void KillQuest::SetData(Data::QuestItem* record) { BaseQuest::SetData(record); }

void KillQuest::CompleteAllQuest() {
  // The base's part runs first, then the quest's listeners go, so later battle events can't move
  // the count. The other kinds here end the same way.
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- KillByQuest ----

void KillByQuest::Init() {
  if (targetType != TARGET_TYPE::TOWER) return;
  // Holds a tower family as KillerFamily numbers them: 0 archer, 1 soldier, 2 mage, 3 golem.
  value = FirstVictim(-1);
  Listen(EventManager::UnitKillAnEnemy, &KillByQuest::HandleKill);
}

void KillByQuest::HandleKill(BaseEnemy*, BaseUnit* killer) {
  const int family = KillerFamily(killer);
  // The test for family >= 0 matters when the row has no victim: value is then -1, and an unknown
  // killer's -1 would otherwise match it. Unlike KillQuest, kills count at once, not at the
  // battle's end.
  if (family >= 0 && family == value) currentCount(currentCount() + 1);
}

void KillByQuest::RefreshLocalize() {
  // The order must follow KillerFamily's numbers, since value indexes this table directly.
  static constexpr const char* kNames[] = {"quest/archer_name", "quest/barrack_name", "quest/mage_name",
                                           "quest/golem_name"};
  // Outside the table the description stays as it was.
  if (value < 0 || value > 3) return;
  description = LocalizeUtils::GetFormattedText("quest/kill_enemy_with_",
                                                {Count(), LocalizeUtils::GetText(kNames[value])});
}

void KillByQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- BuildQuest ----

void BuildQuest::Init() {
  if (targetType != TARGET_TYPE::TOWER) return;
  Listen(EventManager::StartGame, &BuildQuest::HandleStartGame);
  Listen(EventManager::FinishGame, &BuildQuest::HandleFinishGame);
}

void BuildQuest::HandleStartGame() {
  // Builds are heard only between start and finish, and count begins at 0 in each battle.
  Listen(EventManager::NewTowerBuilt, &BuildQuest::HandleBuilt);
  count = 0;
}

void BuildQuest::HandleBuilt(BaseTower*) {
  // The row's order picks the way of counting. From 100 up, each build adds to the running total
  // at once; below 100 it goes to the battle's own tally, which replaces the total at the end.
  // After battles with 9 and 4 builds, the first way gives 13 and the second 4.
  if (order >= 100) currentCount(currentCount() + 1);
  else ++count;
}

void BuildQuest::HandleFinishGame(bool) {
  Unlisten(EventManager::NewTowerBuilt, &BuildQuest::HandleBuilt);
  // Rows counting every build keep what they counted; the others show the last game's builds.
  if (order < 100) currentCount(count);
}

void BuildQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- PlayQuest ----

void PlayQuest::Init() {
  // One kind serves two sources: finished battles for PLAY rows and tournament results for
  // TOURNAMENT rows.
  if (targetType == TARGET_TYPE::PLAY) Listen(EventManager::FinishGame, &PlayQuest::HandleFinishGame);
  else if (targetType == TARGET_TYPE::TOURNAMENT) Listen(EventID::TOURNAMENT_RESULT, &PlayQuest::HandleTournament);
}

// The event's flag is ignored, so a finished game counts whatever it says.
void PlayQuest::HandleFinishGame(bool) { currentCount(currentCount() + 1); }

void PlayQuest::HandleTournament(engine::Component*, const std::any&) {
  currentCount(currentCount() + 1);
  BaseUser::Instance().EventData().SaveData();
}

void PlayQuest::RefreshLocalize() {
  if (targetType == TARGET_TYPE::PLAY) description = LocalizeUtils::GetFormattedText("quest/play_game", {Count()});
  else if (targetType == TARGET_TYPE::TOURNAMENT)
    description = LocalizeUtils::GetFormattedText("quest/play_tournament", {Count()});
}

void PlayQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- CompleteQuest ----

int CompleteQuest::StarsPerDifficulty() {
  // Stars up to this number belong to the normal difficulty, those above it to nightmare. The
  // fallback of 3 also keeps the remainders taken with it from dividing by zero.
  const int n = Data::BaseData::Instance().configMap.MaxNumberStarNormal;
  return n > 0 ? n : 3;
}

void CompleteQuest::Init() {
  // The map targets wait for a finished map, while the activity target recounts its days whenever
  // the world map becomes active.
  switch (targetType) {
    case TARGET_TYPE::MAP:
    case TARGET_TYPE::MAP_NIGHTMARE:
    case TARGET_TYPE::MAP_CAMPAIGN_ANY:
      value = FirstVictim(-1);
      Listen(EventManager::CompleteMap, &CompleteQuest::HandleCompleteMap);
      break;
    case TARGET_TYPE::EVENT_ACTIVITY_QUEST:
      Listen(EventID::ONWORLDMAP_ACTIVE, &CompleteQuest::HandleWorldMapActive);
      break;
    default:
      break;
  }
}

void CompleteQuest::HandleCompleteMap(int mapId, int stars) {
  if (IsModeWithoutMaps()) return;
  const int n = StarsPerDifficulty();
  if (targetType == TARGET_TYPE::MAP_CAMPAIGN_ANY) {
    // A negative value accepts any map. The event data is saved even when the map didn't match.
    if (value < 0 || mapId == value) currentCount(currentCount() + 1);
    BaseUser::Instance().EventData().SaveData();
    return;
  }
  if (mapId != value) return;
  const bool nightmare = targetType == TARGET_TYPE::MAP_NIGHTMARE;
  if (IsQuestAchievement) {
    // For achievements a single star of the right difficulty is enough, and the count jumps to its
    // target. With n = 3, a normal map needs 1 star and nightmare needs 4.
    if (nightmare ? stars > n : stars >= 1) currentCount(Count());
    return;
  }
  if (nightmare && stars <= n) return;
  // Ordinary quests want all the stars of a difficulty, so the number must divide evenly by n.
  // With n = 3, a MAP row counts 3 and 6 stars, a nightmare row only 6, and 4 or 5 count for
  // neither.
  if (stars % n != 0) return;
  currentCount(currentCount() + 1);
}

void CompleteQuest::HandleWorldMapActive(engine::Component*, const std::any&) {
  QuestManager* manager = QuestManager::Instance;
  if (!manager) return;
  const int days = Data::BaseData::Instance().GetNumberFromMap(LocalDataType::ACTIVITY_EVENT_QUEST);
  int complete = 0;
  // Goes through all days but the last, which has no check of its own: it counts as done once the
  // others are. With 7 days, days 0 to 5 are asked; 5 complete give 5, but 6 complete give 7.
  for (int day = 0; day <= days - 2; ++day)
    if (manager->ActivityEventCheckComplete(day)) ++complete;
  // The count is set, not added to, so returning to the world map repeatedly doesn't inflate it.
  currentCount(complete + (complete >= days - 1 ? 1 : 0));
}

void CompleteQuest::SetData(Data::QuestItem* record) {
  BaseQuest::SetData(record);
  // Below here the quest catches up from the saved map stars, for a map finished before this
  // record was loaded. Claimed or already full quests are left alone.
  if (!record || record->Receive > 0 || currentCount() >= Count()) return;
  if (targetType != TARGET_TYPE::MAP && targetType != TARGET_TYPE::MAP_NIGHTMARE) return;
  const Data::MapItem* map = BaseUser::Instance().InfoData().GetMap(value);
  // An entry with another id, or without stars, proves nothing about this map.
  if (!map || map->Star <= 0 || map->Id != value) return;
  const int n = StarsPerDifficulty();
  if (targetType == TARGET_TYPE::MAP_NIGHTMARE && map->Star <= n) return;
  if (map->Star % n != 0) return;
  // Saved stars tell that the map was completed, not how often, so the whole target is credited: a
  // row asking for 3 goes straight to 3.
  currentCount(Count());
}

void CompleteQuest::CheckComplteQuest() {
  // The achievements' catch-up, with the looser rule of HandleCompleteMap: there is no remainder
  // test, so with n = 3 a map saved with 2 stars completes a MAP achievement here, though it fails
  // the test in SetData.
  if (!IsQuestAchievement || currentCount() >= Count()) return;
  if (targetType != TARGET_TYPE::MAP && targetType != TARGET_TYPE::MAP_NIGHTMARE) return;
  const Data::MapItem* map = BaseUser::Instance().InfoData().GetMap(value);
  if (!map || map->Star <= 0 || map->Id != value) return;
  if (targetType == TARGET_TYPE::MAP_NIGHTMARE && map->Star <= StarsPerDifficulty()) return;
  currentCount(Count());
}

void CompleteQuest::RefreshLocalize() {
  const int n = StarsPerDifficulty();
  switch (targetType) {
    case TARGET_TYPE::MAP:
      // Map ids start at 0 and players see them from 1, so value 4 reads as map 5.
      description = LocalizeUtils::GetFormattedText("quest/complete_map", {value + 1, n});
      break;
    case TARGET_TYPE::MAP_NIGHTMARE:
      description = LocalizeUtils::GetFormattedText("quest/complete_map_nirghtmare", {value + 1, n});
      break;
    case TARGET_TYPE::MAP_CAMPAIGN_ANY:
      description = LocalizeUtils::GetFormattedText("quest/complete_campaign_any_map", {Count()});
      break;
    case TARGET_TYPE::EVENT_ACTIVITY_QUEST:
      description = LocalizeUtils::GetText("quest/complete_day_to_day");
      break;
    default:
      break;
  }
}

void CompleteQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- UseQuest ----

void UseQuest::Init() {
  if (targetType != TARGET_TYPE::ITEM) return;
  // A fallback of -1 stands for any item, both in HandleUse and in the text.
  value = FirstVictim(-1);
  Listen(EventManager::UseItem, &UseQuest::HandleUse);
}

void UseQuest::HandleUse(int itemId, int) {
  // Each event adds one; its second argument plays no part.
  if (value < 0 || itemId == value) currentCount(currentCount() + 1);
}

void UseQuest::RefreshLocalize() {
  if (targetType != TARGET_TYPE::ITEM) return;
  if (value < 0) {
    description = LocalizeUtils::GetFormattedText("quest/use_power_item", {Count()});
  } else {
    description = LocalizeUtils::GetFormattedText(
        "quest/use_power_item_", {LocalizeUtils::GetText("shop/item_name" + std::to_string(value)), Count()});
  }
}

void UseQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- CastQuest ----

void CastQuest::Init() {
  if (targetType == TARGET_TYPE::HERO) Listen(EventManager::HeroSkill, &CastQuest::HandleSkill);
}

// The argument is ignored, so the count isn't tied to a particular hero or skill.
void CastQuest::HandleSkill(int) { currentCount(currentCount() + 1); }

void CastQuest::RefreshLocalize() {
  if (targetType == TARGET_TYPE::HERO)
    description = LocalizeUtils::GetFormattedText("quest/case_ulti_hero", {Count()});
}

void CastQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- BuyQuest ----

void BuyQuest::Init() {
  // Both purchase events carry two ints, so one handler serves them; the target decides which
  // event reaches it.
  if (targetType == TARGET_TYPE::ITEM) Listen(EventManager::BuyItem, &BuyQuest::HandleBuy);
  else if (targetType == TARGET_TYPE::HERO) Listen(EventManager::BuyHero, &BuyQuest::HandleBuy);
}

void BuyQuest::HandleBuy(int, int) { currentCount(currentCount() + 1); }

void BuyQuest::SetData(Data::QuestItem* record) {
  BaseQuest::SetData(record);
  // Only hero rows go on: their count can be rebuilt from the profile, while item purchases are
  // known only from their events.
  if (!record || record->Receive > 0 || currentCount() >= Count() || targetType != TARGET_TYPE::HERO) return;
  std::vector<Data::HeroItem*> heroes = BaseUser::Instance().InfoData().GetListHero();
  int owned = 0;
  // Starts at 1, so the first hero in the list is never counted. With heroes 0, 1 and 3 unlocked
  // the count becomes 2, replacing the number read from the record.
  for (size_t i = 1; i < heroes.size(); ++i)
    if (heroes[i] && heroes[i]->Unlock > 0) ++owned;
  currentCount(owned);
}

void BuyQuest::RefreshLocalize() {
  if (targetType == TARGET_TYPE::ITEM) description = LocalizeUtils::GetFormattedText("quest/buy_power_item", {Count()});
  else if (targetType == TARGET_TYPE::HERO) description = LocalizeUtils::GetFormattedText("quest/buy_hero", {Count()});
}

void BuyQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- CountQuest ----

void CountQuest::Init() {
  // The target decides what the count means: the profile's star total, a yes or no for the last
  // battle, or the present VIP state.
  switch (targetType) {
    case TARGET_TYPE::STARS:
      Listen(EventManager::CompleteMap, &CountQuest::HandleStars);
      break;
    case TARGET_TYPE::WAVE:
      Listen(EventManager::StartGame, &CountQuest::HandleStartGame);
      Listen(EventManager::FinishGame, &CountQuest::HandleFinishGame);
      break;
    case TARGET_TYPE::VIP:
      Listen(EventID::ONWORLDMAP_ACTIVE, &CountQuest::HandleVip);
      break;
    default:
      break;
  }
}

// Takes the total from the profile and not from the event, so finishing the same map again doesn't
// add its stars twice.
void CountQuest::HandleStars(int, int) { currentCount(BaseUser::Instance().MoneyData().Star()); }

void CountQuest::HandleStartGame() {
  Listen(EventManager::IsNextWaveCalledEarly, &CountQuest::HandleWave);
  // Starts true and can only fall during the battle, so a battle without any wave call also ends
  // with 1.
  check = true;
}

void CountQuest::HandleWave(int secondsLeft) {
  // One call with no seconds left settles the battle: after 5, 0 and 8 the flag is false, because
  // the 8 is no longer looked at.
  if (check) check = secondsLeft > 0;
}

void CountQuest::HandleFinishGame(bool) { currentCount(check ? 1 : 0); }

void CountQuest::HandleVip(engine::Component*, const std::any&) {
  // Sets either the full target or 0, so a quest loses its progress when the world map opens after
  // VIP has run out.
  currentCount(BaseUser::Instance().MoneyData().VipCurrent() > 0 ? Count() : 0);
}

void CountQuest::RefreshLocalize() {
  if (targetType == TARGET_TYPE::VIP) description = LocalizeUtils::GetText("quest/quest_require_vip");
}

void CountQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- SellQuest ----

void SellQuest::Init() {
  if (targetType != TARGET_TYPE::TOWER) return;
  Listen(EventManager::SellTower, &SellQuest::HandleSell);
  Listen(EventManager::StartGame, &SellQuest::HandleStartGame);
}

void SellQuest::HandleStartGame() {
  // Leaving a battle drops the sale listeners: subscribe again for this one.
  Listen(EventManager::SellTower, &SellQuest::HandleSell);
  // The count restarts with each battle. For a row of order 100 or more, 2 sales in one battle and
  // 1 in the next leave 1, not 3.
  currentCount(0);
}

void SellQuest::HandleSell(BaseTower*) {
  if (order >= 100) currentCount(currentCount() + 1);
}

void SellQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

// ---- SurvivalQuest ----

namespace {
// Whether this battle's end moved the shared counter already: every survival
// quest clears it at the start, the first to see the end moves it.
bool survivalMoved = false;
}  // namespace

void SurvivalQuest::Init() {
  if (targetType != TARGET_TYPE::HERO) return;
  // A new quest picks up the streak kept in the analytics data instead of starting at 0.
  currentCount(BaseUser::Instance().AnalyticData().PassMapHeroNotDeads);
  Listen(EventManager::KillAnHero, &SurvivalQuest::HandleHeroDied);
  Listen(EventManager::StartGame, &SurvivalQuest::HandleStartGame);
  Listen(EventManager::FinishGame, &SurvivalQuest::HandleFinishGame);
}

void SurvivalQuest::HandleStartGame() {
  // Leaving a battle drops the hero-death listeners: subscribe again for this one.
  Listen(EventManager::KillAnHero, &SurvivalQuest::HandleHeroDied);
  // A battle begun without heroes can't count as survived; it ends the streak just as a death
  // does.
  check = !Gameplay::StartGameData::selectedHeroes().empty();
  survivalMoved = false;
}

void SurvivalQuest::HandleHeroDied(BaseUnit*) { check = false; }

void SurvivalQuest::HandleFinishGame(bool) {
  // The count is a streak: from 4, a battle without a hero's death leads to 5 and one with a death
  // to 0.
  if (check) currentCount(currentCount() + 1);
  else currentCount(0);
  Data::AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
  // Each survival quest gets the same FinishGame, and without this test two of them would raise a
  // shared streak of 4 to 6. Each quest's own count still moves above.
  if (!survivalMoved) {
    survivalMoved = true;
    analytics.PassMapHeroNotDeads = check ? analytics.PassMapHeroNotDeads + 1 : 0;
    analytics.SaveData();
  }
}

void SurvivalQuest::CompleteAllQuest() {
  BaseQuest::CompleteAllQuest();
  UnlistenAll();
}

}  // namespace Quest
