// The battle's controller, one per "GamePlay" scene. It sets the battle up one
// step per frame behind the loading bar (events, map layout, wave table,
// heroes, enemies, power-ups, camera), drives the battle loop every frame,
// keeps gold, lives, gems and the enemy count from the battle events, starts
// waves from the start buttons with the early-call bonus, and ends the battle
// exactly once with stars, the saved profile and the result popup.
//
// Victory and defeat are decided together at the end of the frame (in
// LateUpdate), and the first of the frame's ends counts: a victory counts from
// the moment the field was last found empty, provided it is still empty then,
// so an enemy that dies leaving another behind (a rider's orc, a spider's
// eggs) does not end the battle, and a defeat at a gate passage after the last
// kill does not take the victory away. Summoners that announce an enemy before
// it enters hold the victory with HoldVictory until ReleaseVictory. A direct
// UpdateUI (watchdog, battle screen, tutorial, test panel) first decides an
// end the frame already had.
//
// A battle whose layout or wave table cannot be played does not start: the
// reason is logged, the overlay hidden, "social/error" shown and the player
// sent back to the world map.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/battle/state/RewardGamePlayData.h"

class BaseEnemy;
class BaseTower;
class BaseUnit;
namespace Skill {
class BaseSkill;
}
namespace Map {
class StartWaveButton;
class MapController;
}  // namespace Map

namespace Gameplay {

class UIManager;
class WaveController;

class GameController : public engine::ComponentT<GameController> {
 public:
  static constexpr float END_GAME_TIME_OUT = 240;
  static inline GameController* Instance = nullptr;

  std::vector<BaseTower*> basicTower;  // level-0 templates by kind, null where missing
  engine::Handle<WaveController> waveController;
  engine::Handle<UIManager> managerUI;
  int activeEnemy = 0;
  bool lastEnemy = false;
  int goldBonusPerSec = 3;
  std::vector<HeroProgress> heroesPrevious;
  float limitWidth = 0, limitHeight = 0;
  bool playOnStart = false;  // the scene starts the battle as it wakes
  // Why the battle did not start; empty while it runs.
  std::string refusedReason;

  bool IsEndGame() const { return isEndGame_; }
  bool IsSetUp() const { return setUp_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void PlayGame();
  void ResetDelegate();

  // Set-up handlers.
  void OnFinishReadingMapData();
  void HandleNewHeroSpawned(BaseUnit* unit);
  void HandleFinishLoadHeroData();

  // Battle handlers.
  void HandleNewEnemySpawned(BaseEnemy* enemy);
  void HandleEnemyPassGate(BaseEnemy* enemy);
  void HandleUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit* ally);
  void HandleNewTowerBuilt(BaseTower* tower);
  void HandleSellTower(BaseTower* tower);
  void HandleUpgradeSkill(Skill::BaseSkill* skill, int level);
  void HandleWhenButtonPressed(Map::StartWaveButton* button);
  void HandleWhenStartButtonConfirmed(Map::StartWaveButton* button);
  void HandleWhenStartButtonUnconfirmed(Map::StartWaveButton* button);

  // The last wave has spawned everything.
  void SetLastEnemy();
  // An enemy is on its way that the battle has not counted yet.
  void HoldVictory() { ++announced_; }
  void ReleaseVictory() {
    if (announced_ > 0) --announced_;
    NoteVictory();
  }

  // Ends the battle once.
  void UpdateUI(bool isVictory);
  int GetStars(bool isVictory) const;
  int GetChallengeStar(bool isVictory) const;
  static std::vector<HeroProgress> GetHeroMaxLevelUpInGame(const std::vector<HeroProgress>& listHero,
                                                           const std::vector<HeroProgress>& previous);
  void SaveHeroData(const RewardGamePlayData& data);
  // The record the end sequence made; null before the end.
  const RewardGamePlayData* Result() const { return result_.get(); }

 private:
  engine::Routine IPlayGame();
  engine::Routine IEEndGame(bool isVictory);
  engine::Routine IEShowRewardScene();
  void SubscribeBattleEvents();
  void SetHeroPrevious();
  bool ReadData();
  bool ReadDataMap();
  void RefuseBattle(const std::string& reason);
  bool VictoryHolds() const { return !isEndGame_ && lastEnemy && activeEnemy <= 0 && announced_ <= 0; }
  // Marks the moment of an end; DecideEnd ends the battle with the first.
  void NoteVictory();
  void NoteDefeat();
  void DecideEnd();
  void EndOnce(bool isVictory);

  bool isEndGame_ = false;
  bool setUp_ = false;
  int announced_ = 0;
  uint64_t endMoments_ = 0;               // counts the moments noted, so they can be ordered
  uint64_t victoryAt_ = 0, defeatAt_ = 0;  // 0: none since the last decision
  std::shared_ptr<RewardGamePlayData> result_;
};

}  // namespace Gameplay
