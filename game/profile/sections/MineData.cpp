/*
 * Works out the mine's crystals on demand instead of ticking: the time since lastCollect times the
 * hourly rate of the level's row, plus currentStorage, capped at the row's storage. Collecting or
 * finishing an upgrade therefore restarts lastCollect. Loading, shortening an upgrade and direct
 * calls all finish upgrades through CheckUpgradeDone. The amounts depend on the CrystalMine table
 * being loaded.
 */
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
#include "game/profile/sections/StoredNumbers.h"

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
  // An end before the clock's start means no upgrade; a negative bank holds nothing.
  finishUpgrade = std::max<int64_t>(stored->finishUpgrade, 0);
  currentStorage = NotNegative(stored->currentStorage);
  // Has to follow the assignments above, since finishing an upgrade banks crystals using the
  // level, collection time and storage just loaded.
  CheckUpgradeDone();
  SaveDataIfChanged();
}

std::shared_ptr<ResourcesMine::CrystalMineData> MineData::GetDataByLevel() const {
  const int rows = RowCount();
  if (rows <= 0) return nullptr;
  // Level 1 reads row 0; with 10 rows, level 12 reads row 9.
  const int index = std::clamp(level - 1, 0, rows - 1);
  return BaseData::Instance().GetLocalData<ResourcesMine::CrystalMineData>(LocalDataType::CrystalMine, index);
}

// With no table the row count is 0, so this is true and CheckUpgradeDone does not raise the level.
bool MineData::IsMaxLevel() const { return level >= RowCount(); }
bool MineData::IsUpgrading() const { return Now() < finishUpgrade; }
// Turns negative once the end has passed, or when no upgrade runs.
int64_t MineData::GetRemainingUpgradeTime() const { return SaturatedAdd(finishUpgrade, -Now()); }

double MineData::Produced(const ResourcesMine::CrystalMineData& row) const {
  const int64_t now = Now();
  // A collection time ahead of the clock yields nothing instead of a negative amount.
  if (row.productionRate <= 0 || lastCollect >= now) return 0;
  // A collection far in the past: the distance of two int64 fits in uint64,
  // and the product saturates (the amount is capped at the storage anyway).
  const uint64_t distance = static_cast<uint64_t>(now) - static_cast<uint64_t>(lastCollect);
  const int64_t elapsed = static_cast<int64_t>(std::min<uint64_t>(distance, std::numeric_limits<int64_t>::max()));
  int64_t produced = 0;
  if (__builtin_mul_overflow(elapsed, static_cast<int64_t>(row.productionRate), &produced))
    produced = std::numeric_limits<int64_t>::max();
  // The rate is per hour: 120 crystals an hour over 1800 seconds gives 216000 / 3600 = 60.
  return static_cast<float>(produced) / 3600.0;
}

int MineData::GetCrystalToCollect() const {
  auto row = GetDataByLevel();
  if (!row) return currentStorage;
  // The fraction is dropped from the production before the bank is added: 10.9 produced plus 5
  // banked gives 15. Capping as a double comes before the cast, because a long absence can exceed
  // the int range.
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
  // With storage 100, 40 present and a rate of 120, the missing 60 take 1800 seconds.
  return static_cast<int64_t>((row->storage - raw) / (row->productionRate / 3600.0));
}

bool MineData::IsMineStorageFull() const {
  auto row = GetDataByLevel();
  return row && GetCrystalToCollect() >= row->storage;
}

// Read the amount before calling this, as it is gone afterwards.
void MineData::CollectCrystal() {
  currentStorage = 0;
  lastCollect = Now();
  SaveData();
}

// The level stays the same until CheckUpgradeDone finds the end passed.
void MineData::Upgrade(const ResourcesMine::CrystalMineData& row) {
  finishUpgrade = Now() + row.time;
  SaveData();
}

void MineData::DecreaseUpgradeTime() {
  if (finishUpgrade <= 0) return;  // no upgrade running
  // Never down to 0, which would mean no upgrade: a past end finishes it.
  finishUpgrade = std::max<int64_t>(finishUpgrade - kDecreaseUpgradeSeconds, 1);
  CheckUpgradeDone();
  SaveDataIfChanged();
}

bool MineData::CheckUpgradeDone() {
  if (!TimeManager::Instance().IsSyncedTimeWithServer || IsUpgrading() || finishUpgrade <= 0) return false;
  // The order matters: crystals are banked at the old level's rate and cap, before lastCollect
  // moves and the level rises. Saving is left to the caller.
  currentStorage = GetCrystalToCollect();
  lastCollect = Now();
  finishUpgrade = 0;
  if (!IsMaxLevel()) ++level;
  return true;
}

void MineData::SetLevel(int value) {
  if (value <= 0) return;
  // Without a table the upper bound is 1.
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
