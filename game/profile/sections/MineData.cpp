#include "game/profile/sections/MineData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/config/meta/ModeData.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/sections/SectionJson.h"

namespace Data {

namespace {

constexpr int64_t kDecreaseUpgradeSeconds = 7200;

int64_t Now() { return TimeManager::Instance().NowInSeconds(); }

int RowCount() {
  const BaseData& store = BaseData::Instance();
  return store.HasLocalData(LocalDataType::CrystalMine) ? store.GetNumberFromMap(LocalDataType::CrystalMine) : 0;
}

}  // namespace

MineData::MineData() : SectionT(std::string(PlayerPrefsConstants::CRYSTAL_MINE)) {}

void MineData::InsertData(const IChildrenData& data) {
  const MineData* stored = As<MineData>(data);
  if (!stored) return;
  level = stored->level;
  if (level < 1) {
    // Level 0 or below would read the last, richest row.
    Log::Warning("[Mine] Stored level " + std::to_string(level) + " raised to 1");
    level = 1;
  }
  lastCollect = stored->lastCollect;
  finishUpgrade = stored->finishUpgrade;
  currentStorage = stored->currentStorage;
  CheckUpgradeDone();
  SaveDataIfChanged();
}

std::shared_ptr<ResourcesMine::CrystalMineData> MineData::GetDataByLevel() const {
  const int rows = RowCount();
  if (rows <= 0) return nullptr;
  const int index = std::clamp(level - 1, 0, rows - 1);
  return BaseData::Instance().GetLocalData<ResourcesMine::CrystalMineData>(LocalDataType::CrystalMine, index);
}

bool MineData::IsMaxLevel() const { return level >= RowCount(); }
bool MineData::IsUpgrading() const { return Now() < finishUpgrade; }
int64_t MineData::GetRemainingUpgradeTime() const { return finishUpgrade - Now(); }

double MineData::Produced(const ResourcesMine::CrystalMineData& row) const {
  const int64_t now = Now();
  const int64_t elapsed = lastCollect < now ? now - lastCollect : 0;
  if (row.productionRate <= 0) return 0;
  return static_cast<float>(elapsed * static_cast<int64_t>(row.productionRate)) / 3600.0;
}

int MineData::GetCrystalToCollect() const {
  auto row = GetDataByLevel();
  if (!row) return currentStorage;
  const double amount = std::trunc(Produced(*row)) + currentStorage;
  return static_cast<int>(std::min(amount, static_cast<double>(row->storage)));
}

float MineData::GetRawCrystalToCollect() const {
  auto row = GetDataByLevel();
  if (!row) return static_cast<float>(currentStorage);
  return static_cast<float>(std::min(Produced(*row) + currentStorage, static_cast<double>(row->storage)));
}

int64_t MineData::GetSecondsToFullMineStorage() const {
  auto row = GetDataByLevel();
  if (!row) return 0;
  const double raw = GetRawCrystalToCollect();
  if (raw >= row->storage) return 0;
  // A mine that produces nothing never fills.
  if (row->productionRate <= 0) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>((row->storage - raw) / (row->productionRate / 3600.0));
}

bool MineData::IsMineStorageFull() const {
  auto row = GetDataByLevel();
  return row && GetCrystalToCollect() >= row->storage;
}

void MineData::CollectCrystal() {
  currentStorage = 0;
  lastCollect = Now();
  SaveData();
}

void MineData::Upgrade(const ResourcesMine::CrystalMineData& row) {
  finishUpgrade = Now() + row.time;
  SaveData();
}

void MineData::DecreaseUpgradeTime() {
  finishUpgrade -= kDecreaseUpgradeSeconds;
  CheckUpgradeDone();
  SaveDataIfChanged();
}

bool MineData::CheckUpgradeDone() {
  if (!TimeManager::Instance().IsSyncedTimeWithServer || IsUpgrading() || finishUpgrade <= 0) return false;
  currentStorage = GetCrystalToCollect();
  lastCollect = Now();
  finishUpgrade = 0;
  if (!IsMaxLevel()) ++level;
  return true;
}

void MineData::SetLevel(int value) {
  if (value <= 0) return;
  level = std::min(value, std::max(RowCount(), 1));
  SaveData();
}

void MineData::SetStorage(int value) {
  if (value < 0) return;
  currentStorage = value;
  SaveData();
}

template class SectionT<MineData>;

}  // namespace Data
