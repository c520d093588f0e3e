// The hero trial's battle watcher and gifts. Once the trial screen has been
// made it watches every battle (towers built by kind, enemies through the
// gate, power-ups used, the result and the battle's scaled duration); the
// end of a HERO_TRIAL battle asks it for the day's gifts: the first victory
// of the day pays the day's rewards (a special reward as its rune), doubled
// when the day's bonus condition was kept. It is the battle's
// ITrialHeroGifts (BattleProfile::trialGifts), registered by WorldMap::Install.
#pragma once

#include "game/battle/hooks/BattleProfile.h"
#include "game/config/meta/ModeData.h"
#include "game/foundation/Singleton.h"

class BaseEnemy;
class BaseTower;
namespace LocalData {
class TrialHeroData;
}

class TrialHeroConditionService final : public Singleton<TrialHeroConditionService>, public Gameplay::ITrialHeroGifts {
 public:
  float timePlayGame = 0;  // scaled seconds: the start's clock, then the battle's duration
  int numberBuildBarrack = 0;
  int numberBuildArcher = 0;
  int numberBuildMage = 0;
  int numberBuildGolem = 0;
  int enemyPassGate = 0;
  int numberItemUse = 0;
  bool isVictory = false;
  Gameplay::TrialGifts giftsReceived;

  // Listens for the battle start (never twice).
  void Init();
  // Stops listening (the application's end, tests).
  void Clear();

  Gameplay::TrialGifts GetGifts() override;
  void SetGiftsReceived(const Gameplay::TrialGifts& gifts) override { giftsReceived = gifts; }
  const Gameplay::TrialGifts& GetGiftsReceived() const override { return giftsReceived; }

  // Today not received yet, and the battle just played was won.
  bool CheckCanReceiveGift() const;
  // Today's row's condition; false without a row.
  bool CheckCompleteCondition() const;
  bool CheckCompleteCondition(TrialHeroConditionType kind, float value) const;
  // Today's row, or null.
  static std::shared_ptr<LocalData::TrialHeroData> TodayRow();

  void HandleStartGame();
  void HandleNewTowerBuilt(BaseTower* tower);
  void HandleEnemyPassGate(BaseEnemy* enemy);
  void HandleUseItem(int id, int quantity);
  void HandleFinishGame(bool victory);

 private:
  friend class Singleton<TrialHeroConditionService>;
  TrialHeroConditionService() = default;
  void RemoveBattleHandlers();
  static double GameClock();
  double start_ = 0;  // the battle start's clock, kept in double so long runs keep whole seconds
};
