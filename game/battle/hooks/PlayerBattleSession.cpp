/*
 * Serves the battle screen from the BaseUser singleton, turning its plain integer ids into checked
 * list entries and enum values. Spending a power-up writes the stock to the profile at once, while
 * the usage counters and failed plays only change the analytics section until SaveOnLeave saves
 * it. The counters are filled by the Count methods, read back as plain tables by PowerUsage and
 * TowerUsage, and dropped by ClearUsage, so they must be read before they are cleared.
 */
#include "game/battle/hooks/PlayerBattleSession.h"

#include <algorithm>

#include "game/config/meta/BaseItemData.h"
#include "game/config/units/PowerUpData.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/Log.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Guide.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Quest.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/sections/TowerType.h"
#include "game/profile/sections/TutorialData.h"

namespace Gameplay {

namespace {

Data::BaseUser& User() { return Data::BaseUser::Instance(); }

// Power-ups are matched by their Id, not by position, and the first match wins. The pointer leads
// into the profile's own list, so SpendItem changes the stock through it.
Data::PowerItem* FindItem(int id) {
  for (Data::PowerItem& item : User().InfoData().Items)
    if (item.Id == id) return &item;
  return nullptr;
}

// These limits guard the casts from int to enum and also set the length of the usage tables.
constexpr int kPowerTypes = 5;
constexpr int kTowerTypes = 5;

}  // namespace

bool PlayerBattleSession::IsCompleteTutorial() const { return User().TutorialData().IsCompleteTutorial(); }

int PlayerBattleSession::QualityLevel() const { return User().SettingData().QualityLevel(); }

void PlayerBattleSession::SetQualityLevel(int value) { User().SettingData().SetQualityLevel(value); }

// An unknown id and a negative stored quantity both read as 0.
int PlayerBattleSession::ItemQuantity(int id) const {
  const Data::PowerItem* item = FindItem(id);
  return item ? std::max(0, item->Quantity) : 0;
}

void PlayerBattleSession::SpendItem(int id) {
  Data::PowerItem* item = FindItem(id);
  // The check keeps the stock from going below zero: with 1 left, the first call saves 0 and a
  // second only logs.
  if (!item || item->Quantity <= 0) {
    Log::Warning("[GamePlay] no power-up " + std::to_string(id) + " in stock to spend");
    return;
  }
  --item->Quantity;
  User().InfoData().SaveData();
}

void PlayerBattleSession::CountPowerItem(int powerType, int count) {
  if (powerType < 0 || powerType >= kPowerTypes) return;
  User().AnalyticData().SetSession(count, 0, static_cast<PowerType>(powerType));
}

void PlayerBattleSession::CountTower(int towerType, int branch) {
  if (towerType < 0 || towerType >= kTowerTypes) return;
  User().AnalyticData().SetSession(1, 0, static_cast<TowerType>(towerType), branch);
}

// A type without a counter keeps its 0, so the result has five entries whatever was used.
std::vector<int> PlayerBattleSession::PowerUsage() const {
  std::vector<int> counts(kPowerTypes, 0);
  for (int i = 0; i < kPowerTypes; ++i)
    if (const auto* counter = User().AnalyticData().GetSession(static_cast<PowerType>(i)))
      counts[static_cast<size_t>(i)] = counter->number();
  return counts;
}

// Each row holds the total, then up to two branch counts. A counter with number 4 and others {3}
// gives {4, 3, 0}; branches past the second are left out.
std::vector<std::array<int, 3>> PlayerBattleSession::TowerUsage() const {
  std::vector<std::array<int, 3>> counts(kTowerTypes, {0, 0, 0});
  for (int i = 0; i < kTowerTypes; ++i) {
    const auto* counter = User().AnalyticData().GetSession(static_cast<TowerType>(i));
    if (!counter) continue;
    auto& row = counts[static_cast<size_t>(i)];
    row[0] = counter->number();
    for (size_t b = 0; b < 2 && b < counter->others().size(); ++b) row[b + 1] = counter->others()[b];
  }
  return counts;
}

void PlayerBattleSession::ClearUsage() {
  User().AnalyticData().ClearSessionPowerItem();
  User().AnalyticData().ClearSessionTower();
}

int PlayerBattleSession::FailedPlays(int mapId) const {
  const auto& fails = User().AnalyticData().NumberPlayMapFails();
  return mapId >= 0 && mapId < static_cast<int>(fails.size()) ? fails[static_cast<size_t>(mapId)] : 0;
}

void PlayerBattleSession::SetFailedPlays(int mapId, int count) {
  // A negative id would become a huge index once cast to size_t.
  if (mapId < 0) return;
  auto& fails = User().AnalyticData().NumberPlayMapFails();
  // The list grows on demand and the gap is filled with zeros: with 2 entries, setting map 5 makes
  // 6, and maps 2 to 4 read as no failed plays.
  if (mapId >= static_cast<int>(fails.size())) fails.resize(static_cast<size_t>(mapId) + 1, 0);
  fails[static_cast<size_t>(mapId)] = count;
}

void PlayerBattleSession::SaveOnLeave() {
  Data::BaseUser& user = User();
  user.AnalyticData().SaveData();
  user.GuideData().SaveData();
  user.InfoData().SaveData();
  user.QuestData().SaveData();
}

void PlayerBattleSession::GrantGems(int gem) {
  // A gift of zero or less is dropped, so this call cannot take gems away.
  if (gem <= 0) return;
  LocalData::RewardItemData gift(0, gem, static_cast<int>(ItemKind::Gem));
  RewardUtils::AddData(&gift, true);
}

}  // namespace Gameplay
