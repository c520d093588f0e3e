/*
 * Tracks which enemies and towers are unlocked, in two lists where an entry's position is its id.
 * InitData builds them from the configuration, InsertData lays the stored entries over them, and
 * RefreshData adds the unlocks that follow from map progress. The info section must therefore be
 * loaded before RefreshData runs.
 */
#include "game/profile/sections/Guide.h"

#include <algorithm>

#include "game/config/ConfigStatics.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/SectionJson.h"

namespace Data {

namespace {

// A count of 0 gives an empty list, which has no first entry to unlock.
std::vector<UnitItem> Locked(int count, ItemType type) {
  std::vector<UnitItem> list;
  for (int i = 0; i < count; ++i) list.emplace_back(i, 0, static_cast<int>(type));
  if (!list.empty()) list[0].Unlock = 1;
  return list;
}

bool IsUnlocked(const std::vector<UnitItem>& list, int id) {
  return id >= 0 && id < static_cast<int>(list.size()) && list[static_cast<size_t>(id)].Unlock > 0;
}

// The configuration decides the length: with 40 live and 35 stored entries, the last 5 keep their
// defaults, and surplus stored entries are dropped.
void TakeOver(std::vector<UnitItem>& live, const std::vector<UnitItem>& stored) {
  const size_t n = std::min(live.size(), stored.size());
  for (size_t i = 0; i < n; ++i) {
    live[i].InsertData(&stored[i]);
    live[i].Id = static_cast<int>(i);  // an entry's id is its place
  }
}

}  // namespace

Guide::Guide() : SectionT(std::string(PlayerPrefsConstants::GUIDE)) {}

bool Guide::CheckUnlockTower(int id) const { return IsUnlocked(towers, id); }
bool Guide::CheckUnlockEnemy(int id) const { return IsUnlocked(enemies, id); }

void Guide::CheckUnlockEnemy() {
  const auto& perMap = ConfigStatics::ENEMY_IN_MAP;
  const int current = BaseUser::Instance().InfoData().GetMapIdCurrent();
  // The current map is included: with current 2, maps 0, 1 and 2 are used. A negative current
  // unlocks nothing, and enemy ids outside the list are skipped.
  for (int map = 0; map <= current && map < static_cast<int>(perMap.size()); ++map) {
    for (int enemy : perMap[static_cast<size_t>(map)]) {
      if (enemy >= 0 && enemy < static_cast<int>(enemies.size())) enemies[static_cast<size_t>(enemy)].Unlock = 1;
    }
  }
}

void Guide::UnlockAllEnemy() {
  for (UnitItem& entry : enemies) entry.Unlock = 1;
}
void Guide::UnlockAllTower() {
  for (UnitItem& entry : towers) entry.Unlock = 1;
}

void Guide::InitData() {
  const ConfigGuide& config = BaseData::Instance().configGuide;
  enemies = Locked(std::max(config.MaxNumberEnemy, 0), ItemType::Enemy);
  towers = Locked(std::max(config.MaxNumberTower, 0), ItemType::Tower);
}

void Guide::InsertData(const IChildrenData& data) {
  const Guide* stored = As<Guide>(data);
  if (!stored) return;
  TakeOver(enemies, stored->enemies);
  TakeOver(towers, stored->towers);
}

void Guide::RefreshData() {
  // Taking the maximum repairs a stored 0 without lowering a higher value.
  if (!enemies.empty()) enemies[0].Unlock = std::max(enemies[0].Unlock, 1);
  if (!towers.empty()) towers[0].Unlock = std::max(towers[0].Unlock, 1);
  CheckUnlockEnemy();
  SaveDataIfChanged();
}

// Leaves both lists empty, so every id reads as locked until InitData builds them again.
void Guide::ClearData() {
  IData::ClearData();
  enemies.clear();
  towers.clear();
}

template class SectionT<Guide>;

}  // namespace Data
