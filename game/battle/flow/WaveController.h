// Runs the waves: starting a wave starts one spawning routine per gate of the
// wave, each bringing its gate's enemies in one by one after each entry's
// delay (scaled battle time). When the last gate of a wave is done the battle
// waits for the next wave (a countdown with the start buttons shown; the
// player may call it early) or, after the last wave, arms a watchdog that
// ends the battle in victory when enemies other than bosses are stuck.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class BaseEnemy;
class BaseUnit;

namespace Gameplay {

class EnemySpawnInfo;

class WaveController : public engine::ComponentT<WaveController> {
 public:
  static constexpr float END_GAME_TIME_OUT = 240;
  static constexpr int kMaxGates = 50;
  static constexpr const char* kWaitTag = "wait";

  int timeRemain = 0;
  std::vector<int> mapCheckEnemy;  // enemies in the battle per enemy id
  std::array<bool, kMaxGates> isGateOutOfEnemy{};

  WaveController() {
    isGateOutOfEnemy.fill(true);
    logLine_.reserve(kLogLineCapacity);
  }

  // The caller has raised CurrentWave to waveID + 1.
  void StartWave(int waveID);
  void Countdown() { --timeRemain; }
  bool IsOutOfEnemyAllGate() const;
  void ClearEnemyLog();
  // Makes the shared waits of every spawn delay and of the countdown before
  // the first wave, so starting a wave allocates nothing.
  void PrepareWaits();
  static bool CheckRemainBoss(const std::vector<int>& counts);
  void ShowLogServer(const std::vector<int>& enemies, int mapId, int enemyActive);
  void CheckLog(BaseEnemy* enemy, BaseUnit* ally);
  // The tag of the gate spawners.
  const std::string& Tag();

  void OnDestroy() override;

 private:
  static constexpr size_t kLogLineCapacity = 64;
  // The gate's entries are read from the battle state at each spawn, so a
  // wave start copies nothing and a dropped state ends the spawner.
  engine::Routine SpawnGate(int gate, int wave);
  // The wave lines come in the middle of a battle: written into one reserved buffer.
  void LogWave(std::string_view text, int number);
  engine::Routine WaitNextWave();
  engine::Routine Watchdog();
  void OnGateDone();

  std::string tag_;
  std::string logLine_;
};

}  // namespace Gameplay
