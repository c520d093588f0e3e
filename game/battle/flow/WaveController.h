// Runs the waves: starting a wave starts one spawning routine per gate of the
// wave, each bringing its gate's enemies in one by one after each entry's
// delay (scaled battle time). When the last gate of a wave is done the battle
// waits for the next wave (a countdown with the start buttons shown; the
// player may call it early) or, after the last wave, arms a watchdog that
// ends the battle in victory when enemies other than bosses are stuck.
#pragma once

#include <array>
#include <string>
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

  WaveController() { isGateOutOfEnemy.fill(true); }

  // The caller has raised CurrentWave to waveID + 1.
  void StartWave(int waveID);
  void Countdown() { --timeRemain; }
  bool IsOutOfEnemyAllGate() const;
  void ClearEnemyLog();
  static bool CheckRemainBoss(const std::vector<int>& counts);
  void ShowLogServer(const std::vector<int>& enemies, int mapId, int enemyActive);
  void CheckLog(BaseEnemy* enemy, BaseUnit* ally);
  // The tag of the gate spawners.
  const std::string& Tag();

  void OnDestroy() override;

 private:
  engine::Routine SpawnGate(int gate, std::vector<EnemySpawnInfo> entries);
  engine::Routine WaitNextWave();
  engine::Routine Watchdog();
  void OnGateDone();

  std::string tag_;
};

}  // namespace Gameplay
