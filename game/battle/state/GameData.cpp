/*
 * Holds the state of one battle and stores its waves as the map reader delivers them. The
 * constructor sizes the per-enemy counters and registers the object as the reader's target; the
 * reader then sends limits, locks and spawn entries, which all end in SetData. Init comes after
 * that, since it starts lives and gold from the loaded totals. During play the setters bound their
 * values and fire the change events, while the wave queries read the stored table by wave and
 * gate.
 */
#include "game/battle/state/GameData.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "game/config/ConfigStatics.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"

namespace Gameplay {

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Number(float v) { return engine::ShortestText(v); }

}  // namespace

void EnemySpawnInfo::SetData(int no_, float time_, int id_, int gate_, float increase_, float moveSpeedIncrease_) {
  no = no_;
  time = time_;
  id = id_;
  gate = gate_;
  increase = increase_;
  moveSpeedIncrease = moveSpeedIncrease_;
}

std::string EnemySpawnInfo::ToString() const {
  return "no: " + std::to_string(no) + ", time: " + Number(time) + ", id: " + std::to_string(id) +
         ", gate: " + std::to_string(gate) + ",";
}

std::string EnemySpawnInfo::ToJson() const {
  return "{\"n\":" + std::to_string(no) + ",\"t\":" + Number(time) + ",\"i\":" + std::to_string(id) +
         ",\"g\":" + std::to_string(gate) + "}";
}

void EnemyWave::AddEnemy(const EnemySpawnInfo& entry) {
  // A linear search keeps the gates in order of first use: entries for gates 1, 0, 1 give gate 1
  // with two entries, then gate 0 with one.
  for (auto& [gate, list] : enemySpawns) {
    if (gate != entry.gate) continue;
    list.push_back(entry);
    return;
  }
  enemySpawns.push_back({entry.gate, {entry}});
}

std::vector<EnemySpawnInfo> EnemyWave::GetAllEnemiesOfWave() const {
  std::vector<EnemySpawnInfo> all;
  // The result is grouped by gate, so entries of different gates are not interleaved by number or
  // time.
  for (const auto& [gate, list] : enemySpawns) all.insert(all.end(), list.begin(), list.end());
  return all;
}

const std::vector<EnemySpawnInfo>* EnemyWave::GetEnemySpawns(int gate) const {
  for (const auto& [g, list] : enemySpawns)
    if (g == gate) return &list;
  return nullptr;
}

GameData::GameData() {
  // The counters must have their size before the reader can deliver, because SetData refuses ids
  // beyond listEnemy.
  ClearListEnemy();
  ReadMapData::Instance().SetTarget(this);
}

GameData::~GameData() {
  // The target is cleared only if it is still this object, so another target registered since then
  // stays in place.
  if (ReadMapData::HasInstance() && ReadMapData::Instance().Target() == this) ReadMapData::Instance().SetTarget(nullptr);
}

void GameData::SetCurrentHealth(int value) {
  // std::clamp needs low <= high; the inner max keeps that true for a negative TotalHealth. With a
  // total of 20, 25 becomes 20 and -3 becomes 0.
  currentHealth = std::clamp(value, 0, std::max(TotalHealth, 0));
  OnHealthChange.Invoke();
}

void GameData::SetGold(int value) {
  gold = std::max(value, 0);
  OnGoldChange.Invoke();
}

void GameData::SetCurrentWave(int value) {
  currentWave = value;
  OnWaveChange.Invoke();
}

void GameData::Init() {
  // Each setter fires at once, so a wave listener called here still sees the lives and gold from
  // before Init.
  SetCurrentWave(0);
  SetCurrentHealth(TotalHealth);
  SetGold(StartGold);
  gem = 0;
}

void GameData::ClearListEnemy() {
  listLock.clear();
  enemyWaves.clear();
  usedGate.clear();
  enemyID.clear();
  enemyNum.clear();
  // The table size comes from the config guide, which must be loaded by now. With a size of 0
  // every spawn entry would be refused.
  listEnemy.assign(static_cast<size_t>(std::max(Data::BaseData::Instance().configGuide.MaxNumberEnemy, 0)), 0);
}

void GameData::SetData(int wave, int no, float time, int id, int gate, float increase, float moveSpeedIncrement) {
  // The reader never skips a wave number; a stray one is refused rather than
  // leaving empty waves in between.
  if (wave < 0 || wave > static_cast<int>(enemyWaves.size())) {
    Log::Error("[GameData] wave " + std::to_string(wave) + " skips a wave number; entry dropped");
    return;
  }
  if (id < 0 || id >= static_cast<int>(listEnemy.size())) {
    Log::Error("[GameData] enemy id " + std::to_string(id) + " is not in the enemy table; entry dropped");
    return;
  }
  // Both checks are done before anything is stored, so a refused entry neither opens a wave nor
  // changes a count.
  const EnemySpawnInfo entry(no, time, id, gate, increase, moveSpeedIncrement);
  // A wave number equal to the current count opens the next wave. With two waves stored, 2 adds
  // the third, 1 extends the second and 3 was refused above.
  if (wave == static_cast<int>(enemyWaves.size())) enemyWaves.emplace_back();
  enemyWaves[static_cast<size_t>(wave)].AddEnemy(entry);
  if (wave >= TotalWave) TotalWave = wave + 1;
  ++listEnemy[static_cast<size_t>(id)];
}

const EnemyWave* GameData::GetEnemyWave(int wave) const {
  if (wave < 0 || wave >= static_cast<int>(enemyWaves.size())) return nullptr;
  // The pointer goes into enemyWaves, so it is valid only until a wave is added or the list is
  // cleared.
  return &enemyWaves[static_cast<size_t>(wave)];
}

std::vector<EnemySpawnInfo> GameData::GetListEnemyStartInfoByWave(int wave) const {
  const EnemyWave* w = GetEnemyWave(wave);
  return w ? w->GetAllEnemiesOfWave() : std::vector<EnemySpawnInfo>{};
}

const std::vector<EnemySpawnInfo>* GameData::GetListEnemyStartInfoByWave(int wave, int gate) const {
  const EnemyWave* w = GetEnemyWave(wave);
  return w ? w->GetEnemySpawns(gate) : nullptr;
}

std::vector<int> GameData::GetListEnemyMap() const {
  std::vector<int> ids;
  for (size_t id = 0; id < listEnemy.size(); ++id)
    if (listEnemy[id] > 0) ids.push_back(static_cast<int>(id));
  return ids;
}

void GameData::CreateWaveStatistic(int wave) {
  // Clearing comes before the lookup, so a wave that doesn't exist leaves an empty statistic
  // instead of the previous wave's.
  usedGate.clear();
  enemyID.clear();
  enemyNum.clear();
  const EnemyWave* w = GetEnemyWave(wave);
  if (!w) return;
  for (const auto& [gate, list] : w->enemySpawns) {
    for (const EnemySpawnInfo& e : list) {
      if (!Contains(usedGate, e.gate)) usedGate.push_back(e.gate);
      // enemyID and enemyNum are parallel lists that must grow together. Enemy ids 3, 5, 3 give
      // enemyID {3, 5} and enemyNum {2, 1}.
      auto it = std::find(enemyID.begin(), enemyID.end(), e.id);
      if (it != enemyID.end()) {
        ++enemyNum[static_cast<size_t>(it - enemyID.begin())];
      } else {
        enemyID.push_back(e.id);
        enemyNum.push_back(1);
      }
    }
  }
}

int GameData::GetIconTypeEnemy(int gate) const {
  const EnemyWave* w = GetEnemyWave(currentWave);
  if (!w) return 0;
  for (const auto& [g, list] : w->enemySpawns) {
    for (const EnemySpawnInfo& e : list) {
      if (e.gate != gate) continue;
      // The boss list is asked first, so an id found in both lists counts as a boss.
      if (Contains(ConfigStatics::listBossEnemyId, e.id)) return 2;
      if (Contains(ConfigStatics::listFlyEnemyId, e.id)) return 1;
    }
  }
  return 0;
}

bool GameData::CheckTowerLock(int id, int level, int branch) const {
  const TowerInfo key(id, level, branch);
  // All three parts go into the key, so a lock is looked up for one tower at one level and branch.
  return std::find(listLock.begin(), listLock.end(), key) != listLock.end();
}

std::vector<int> GameData::GatesInUse() const {
  std::vector<int> gates;
  for (const EnemyWave& w : enemyWaves)
    for (const auto& [gate, list] : w.enemySpawns)
      if (!Contains(gates, gate)) gates.push_back(gate);
  // Gates were collected in order of first use across the waves; sorting gives the ascending order
  // callers are promised.
  std::sort(gates.begin(), gates.end());
  return gates;
}

}  // namespace Gameplay
