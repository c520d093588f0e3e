// The end of a battle in the player's profile: SetData writes the result
// (gems with the VIP bonus, map stars and star currencies, the hero-trial
// gifts), saves the changed sections and asks for an automatic backup;
// SaveDataEndGame carries out the player's answer on the result popup.
// Gems are never taken: a negative gem count in a record adds nothing.
#pragma once

#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/state/StartGameData.h"

namespace Gameplay {

class GamePlayUtils {
 public:
  static void SetData(RewardGamePlayData* data);
  static void SaveDataEndGame(PopupCallbackType type, const RewardGamePlayData* data);
  static bool CheckCanAutoSave(GameMode modeGame) {
    return modeGame == GameMode::CAMPAIGN || modeGame == GameMode::HERO_TRIAL;
  }

 private:
  static void Replay();
};

}  // namespace Gameplay
