/*
 * Drives a battle's waves as a loop of routines. StartWave marks the wave's gates as busy and runs
 * a SpawnGate for each; every spawner that finishes frees its gate and calls OnGateDone, which
 * goes on only when no gate is busy. From there WaitNextWave raises the current wave and calls
 * StartWave again, or, after the last wave, Watchdog takes over. The routines share
 * isGateOutOfEnemy and the wave number in GameData, and they look up the battle singletons again
 * after a wait because these may be gone by then.
 */
#include "game/battle/flow/WaveController.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Engine.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/map/MapController.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/ConfigStatics.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/WaitUtils.h"

namespace Gameplay {

namespace {
constexpr int kBannerEffect = 94;

// Null when the battle state is gone, so a spawner can ask at any moment. The pointer leads into
// that state and must not be kept across a wait.
const std::vector<EnemySpawnInfo>* GateEntries(int wave, int gate) {
  return GameData::HasInstance() ? GameData::Instance().GetListEnemyStartInfoByWave(wave, gate) : nullptr;
}
}  // namespace

void WaveController::LogWave(std::string_view text, int number) {
  if (!Log::IsTest) return;
  // Sixteen characters hold any 32-bit int, whose longest form is 11 with the sign, so to_chars
  // cannot run out of room.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  logLine_.assign(text);
  logLine_.append(digits, end);
  Log::Info(logLine_);
}

const std::string& WaveController::Tag() {
  if (tag_.empty()) tag_ = std::to_string(GetInstanceID());
  return tag_;
}

void WaveController::OnDestroy() {
  // The spawners and the wait run on tags and would outlive this component.
  engine().routines().KillRoutines(Tag());
  // The wait for the next wave runs under its own fixed tag, so killing the spawners' tag does not
  // reach it.
  engine().routines().KillRoutines(kWaitTag);
  if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) scheduler->CancelInvoke(this);
}

// Gates the wave does not use stay true from StartWave's fill, so they never hold the wave back.
bool WaveController::IsOutOfEnemyAllGate() const {
  return std::all_of(isGateOutOfEnemy.begin(), isGateOutOfEnemy.end(), [](bool out) { return out; });
}

void WaveController::ClearEnemyLog() {
  // The index is the enemy id. A negative configured size is raised to 0, as it would turn into a
  // huge size_t.
  mapCheckEnemy.assign(static_cast<size_t>(std::max(Data::BaseData::Instance().configGuide.MaxNumberEnemy, 0)), 0);
}

void WaveController::PrepareWaits() {
  const GameData& data = GameData::Instance();
  Wait::WaitUtils::Wait(static_cast<float>(data.TimeAutoNextWave));
  Wait::WaitUtils::Wait(END_GAME_TIME_OUT);
  for (const EnemyWave& wave : data.enemyWaves)
    for (const auto& [gate, entries] : wave.enemySpawns)
      for (const EnemySpawnInfo& entry : entries) Wait::WaitUtils::Wait(entry.time);
}

bool WaveController::CheckRemainBoss(const std::vector<int>& counts) {
  // Boss ids outside the table are skipped, so an empty table means no boss remains.
  for (int boss : ConfigStatics::listBossEnemyId)
    if (boss >= 0 && boss < static_cast<int>(counts.size()) && counts[static_cast<size_t>(boss)] > 0) return true;
  return false;
}

void WaveController::ShowLogServer(const std::vector<int>& enemies, int mapId, int enemyActive) {
  std::string text = "map:" + std::to_string(mapId) + "____enemyCurrent: " + std::to_string(enemyActive) + "____enemies:";
  // Only ids with a positive count are listed: map 3 with 12 active enemies, two of them of id 5,
  // gives "map:3____enemyCurrent: 12____enemies:_5:2".
  for (size_t id = 0; id < enemies.size(); ++id)
    if (enemies[id] > 0) text.append("_").append(std::to_string(id)).append(":").append(std::to_string(enemies[id]));
  if (ServiceHooks::exceptionLog) ServiceHooks::exceptionLog->SendExceptionLog(text);
  else Log::Info(text);
}

void WaveController::CheckLog(BaseEnemy* enemy, BaseUnit* ally) {
  const IBattleEnemy* e = BattleHooks::Enemy(enemy);
  std::string text = "Enemy: " + (e ? std::to_string(e->Id()) : std::string("null")) +
                     "\nShooter: " + (ally ? std::string("unit") : std::string("null"));
  Log::Info(text);
  // Cross-checks two tallies of living enemies: the sum of the per-id counts against the
  // controller's activeEnemy. A negative count is reported by itself and left out of the sum.
  int sum = 0;
  for (int count : mapCheckEnemy) {
    if (count < 0) Log::Error(text);
    else sum += count;
  }
  if (GameController::Instance && sum != GameController::Instance->activeEnemy) Log::Error(text);
}

void WaveController::StartWave(int waveID) {
  LogWave("Start new wave: ", waveID);
  // Stops the ticking that WaitNextWave began; it repeats until cancelled and would go on lowering
  // timeRemain during the wave.
  Invoke::InvokeCallbackUtils::EnsureInstance().CancelInvoke(this, &WaveController::Countdown);
  GameController* controller = GameController::Instance;
  if (controller) controller->lastEnemy = false;
  // A wave started by its countdown must not leave the buttons up for a confirm out of turn.
  if (auto* buttons = StartButtonManager::Instance) buttons->HideAllBtn();
  EventManager::OnNewWaveStarted(waveID);
  const GameData& data = GameData::Instance();
  const EnemyWave* wave = data.GetEnemyWave(waveID);
  // Every gate starts as done, then the loop marks the ones it spawns from as busy. Gate numbers
  // outside 0..kMaxGates - 1 are passed over, since they would index beyond the array.
  isGateOutOfEnemy.fill(true);
  if (!wave) return;
  for (const auto& [gate, entries] : wave->enemySpawns) {
    if (gate < 0 || gate >= kMaxGates) continue;
    isGateOutOfEnemy[static_cast<size_t>(gate)] = false;
    engine().routines().Run(SpawnGate(gate, waveID), Tag());
    // CurrentWave is already waveID + 1 here, so with 10 waves the banner belongs to waveID 9.
    if (data.CurrentWave() == data.TotalWave && BattleHooks::effects) {
      const auto* camera = CameraController::Instance;
      const engine::Vec3 at = camera ? camera->transform().position() : engine::Vec3{};
      BattleHooks::effects->ShowEffect(kBannerEffect, {at.x, at.y, 0}, 2);
    }
  }
}

engine::Routine WaveController::SpawnGate(int gate, int wave) {
  for (size_t i = 0;; ++i) {
    const std::vector<EnemySpawnInfo>* entries = GateEntries(wave, gate);
    if (!entries || i >= entries->size()) break;
    // Delays add up, as each one starts after the previous entry is handled: entries with times 2
    // and 3 spawn 2 and 5 seconds after the start.
    co_await Wait::WaitUtils::Wait((*entries)[i].time);
    entries = GateEntries(wave, gate);
    if (!entries || i >= entries->size()) co_return;  // the battle state went while waiting
    // A copy, so the entry stays valid whatever the pool and the event listeners do to the list.
    const EnemySpawnInfo entry = (*entries)[i];
    IEnemyPool* pool = BattleHooks::enemyPool;
    BaseEnemy* enemy = pool ? pool->GetEnemy(entry.id, entry) : nullptr;
    IBattleEnemy* view = BattleHooks::Enemy(enemy);
    Map::MapController* map = Map::MapController::Instance;
    if (!view || !map || map->path.empty()) {
      Log::Warning("[Wave] no enemy " + std::to_string(entry.id) + " from the pool; spawn skipped");
      // The gate moves on to its next entry, so a missing enemy cannot keep the wave from
      // finishing.
      continue;
    }
    view->Init(map->GetWayPoint(entry.gate));
    view->SetGate(entry.gate);
    EventManager::OnNewEnemySpawned(enemy);
  }
  // Without a battle state the gate is not reported as done, because OnGateDone needs GameData.
  if (!GameData::HasInstance()) co_return;
  isGateOutOfEnemy[static_cast<size_t>(gate)] = true;
  OnGateDone();
}

void WaveController::OnGateDone() {
  // With three gates, the first two spawners to finish return here and the third carries on.
  if (!IsOutOfEnemyAllGate()) return;
  const GameData& data = GameData::Instance();
  LogWave("Wait new wave: ", data.CurrentWave());
  if (data.CurrentWave() < data.TotalWave) {
    engine().routines().Run(WaitNextWave(), kWaitTag);
    return;
  }
  if (GameController* controller = GameController::Instance) controller->SetLastEnemy();
  StartCoroutine(Watchdog());
}

engine::Routine WaveController::WaitNextWave() {
  GameData& data = GameData::Instance();
  data.CreateWaveStatistic(data.CurrentWave());
  const int t = data.TimeAutoNextWave;
  timeRemain = t;
  Invoke::InvokeCallbackUtils::EnsureInstance().InvokeRepeating(this, &WaveController::Countdown, 1, 1);
  if (auto* map = Map::MapController::Instance) map->ShowStartWaveButton(static_cast<float>(t));
  co_await Wait::WaitUtils::Wait(static_cast<float>(t));
  // The wave to start is the count before the raise: CurrentWave 3 becomes 4 and StartWave(3)
  // runs. The raise comes first because StartWave compares CurrentWave with TotalWave.
  const int w = data.CurrentWave();
  data.SetCurrentWave(w + 1);
  StartWave(w);
  EventManager::OnIsNextWaveCalledEarly(0);
}

engine::Routine WaveController::Watchdog() {
  for (;;) {
    GameController* controller = GameController::Instance;
    if (!controller || controller->IsEndGame()) co_return;
    co_await Wait::WaitUtils::Wait(END_GAME_TIME_OUT);
    controller = GameController::Instance;
    if (!controller || controller->IsEndGame()) co_return;
    // A living boss earns the battle another full timeout instead of an end.
    if (CheckRemainBoss(mapCheckEnemy)) continue;
    // The loop then goes round and leaves at its first check once the controller reports the end
    // of the game.
    controller->UpdateUI(true);
    ShowLogServer(mapCheckEnemy, StartGameData::selectedMapId(), controller->activeEnemy);
  }
}

}  // namespace Gameplay
