// The tournament battle's scorer: counts the score of every kill (by the
// configuration's score per enemy kind) and of every wave called early (by
// the seconds left), the waves and the play time, and gathers the result
// record. One per battle, made by TournamentBattle (the battle's
// BattleHooks::tournament): each battle of the tournament mode gets a fresh
// one and the previous one's listeners are dropped.
//
// The battle start tells the server ("tournament/start") behind the
// loading overlay; the overlay is given back by the reply, at once when the
// client refuses to send (the fake user), or by its time-out. A refused start
// leaves the battle for home with the server's message.
// A kill of an enemy id outside the score table scores 0 and is not listed
// (logged once a battle). Counting allocates nothing once the battle is set up.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/social/tournament/records/TournamentRecords.h"

class BaseEnemy;
class BaseUnit;
class OverlayUse;
namespace engine {
class Text;
}

namespace Tournament {

class TournamentModeController {
 public:
  TournamentModeController();
  ~TournamentModeController();
  TournamentModeController(const TournamentModeController&) = delete;
  TournamentModeController& operator=(const TournamentModeController&) = delete;

  float Score() const { return score; }
  // Sets the score and shows it in the battle's score label.
  void SetScore(float value);
  int Wave() const { return wave; }
  int TimeNextWaveCalledEarly() const { return timeNextWaveCalledEarly; }
  float PlayTime() const { return playTime; }
  bool IsEndGame() const { return isEndGame; }
  const std::vector<int>& ListScore() const { return listScore; }
  const std::vector<int>& ListEnemyKill() const { return listEnemyKill; }

  void ListenerEvent(bool isActive);
  void RemoveEvent();
  void Clear() { RemoveEvent(); }
  void Init(bool isActive);
  void Update(float deltaTime);
  GamePlayData GetResultEndGameData() const;

  // The label the score shows in (the battle HUD's, found at Init when not set).
  engine::Handle<engine::Text> scoreLabel;

  void HandleKill(BaseEnemy* enemy, BaseUnit* killer);
  void HandleKillOfId(int enemyId);
  void HandleNextWave(int secondsLeft);
  void HandleFinish(bool isVictory);
  void HandleStart();

 private:
  void ShowScore();

  float score = 0;
  int timeNextWaveCalledEarly = 0;
  float playTime = 0;
  int wave = 0;
  float scoreCallWaveEarly = 0;
  std::vector<int> listHero;
  std::vector<int> listScore;
  std::vector<int> listEnemyKill;
  bool canUpdateData = false;
  bool isEndGame = false;
  bool listening_ = false;
  bool warnedUnknownEnemy_ = false;
  std::shared_ptr<OverlayUse> startOverlay_;
  // Whether this scorer still lives when the start reply arrives.
  std::shared_ptr<TournamentModeController*> alive_;
};

// The battle's tournament hook: a fresh scorer per tournament battle.
class TournamentBattle final : public Gameplay::ITournamentMode {
 public:
  void Init(bool isActive) override;
  void ListenerEvent(bool isActive) override;
  void Clear() override;
  void Update(float deltaTime) override;
  std::any GetResultEndGameData() const override;
  TournamentModeController* Current() const { return current_.get(); }

 private:
  std::unique_ptr<TournamentModeController> current_;
};

}  // namespace Tournament
