// Challenge battles are scored against the map's Hell rules. The usage record
// holds what a rule is tested against; CheckConditionService counts it during
// the battle from the battle events. The heart entry is the lives left (the
// shipped rules read "at least n lives left"), not the enemies through the gate.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/state/StartGameData.h"
#include "game/config/meta/ModeData.h"
#include "game/foundation/Singleton.h"

class BaseEnemy;
class BaseTower;
class BaseUnit;
namespace LocalData {
class ChallengeCondition;
class ChallengeData;
}  // namespace LocalData

namespace Gameplay {

// What a battle used, in the order the constructor takes it.
struct MapDataUse {
  MapDataUse() = default;
  MapDataUse(int barrack, int archer, int golem, int mage, int powerUp, int heroUse, int heart)
      : Barrack(barrack), Archer(archer), Golem(golem), Mage(mage), PowerUp(powerUp), HeroUse(heroUse), Heart(heart) {}
  int Barrack = 0;
  int Archer = 0;
  int Golem = 0;
  int Mage = 0;
  int PowerUp = 0;
  int HeroUse = 0;
  int Heart = 0;
};

// Whether the usage keeps one rule: "at most value" for the counts, "at least
// value" for hearts, nothing of the three other kinds for the ONLY_ rules;
// unknown kinds always pass.
bool IsPass(const LocalData::ChallengeCondition& condition, const MapDataUse& use);

// One line of the challenge-rules popup ("ChallengeRuleScene" takes a list of them).
struct ChallengeRuleItem {
  std::string text;
  bool isPass = false;
  ChallengeConditionType type = ChallengeConditionType::NONE;
};

// The first challenge row of the map, or null.
std::shared_ptr<LocalData::ChallengeData> FindChallengeData(int mapId);

class CheckConditionService : public Singleton<CheckConditionService> {
 public:
  int Barrack = 0;
  int Archer = 0;
  int Golem = 0;
  int Mage = 0;
  int PowerUp = 0;
  int HeroUse = 0;
  int Heart = 0;  // enemies through the gate (kept for the record; rules read lives left)
  int Victory = 0;

  // CHALLENGE listens for the battle start; the other modes drop the counters' handlers.
  void Init(GameMode gameMode);
  void ListentEvent();
  void ResetEvent();
  void HandleStartGame();
  void HandleNewTowerBuilt(BaseTower* tower);
  void HandleEnemyPassGate(BaseEnemy* enemy);
  void HandleUseItem(int id, int quantity);
  void HandleNewHeroSpawned(BaseUnit* unit);
  void HandleFinishGame(bool isVictory);

  // The usage record now; the heart entry is the battle's lives left.
  bool GetConditionData(MapDataUse& out) const;

 private:
  friend class Singleton<CheckConditionService>;
  CheckConditionService() = default;
};

}  // namespace Gameplay
