// The result popup's rules, apart from its widgets: the star layout per
// difficulty, the gem counter's steps, the failed-play and first-victory
// reports (measured against the map's stars from before this result), and
// the video bonus, which pays at most once per popup.
#pragma once

#include <string>
#include <vector>

#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/state/StartGameData.h"

namespace Gameplay {

struct StarLayout {
  bool showFake = false;  // the backing of nightmare and hell results
  int shown = 0;          // slots 0 .. shown - 1 carry a star
  int starPicture = 0;    // 0 normal, 1 nightmare, 2 hell
  int backgroundPicture = 0;
};

class RewardPopupRules {
 public:
  static StarLayout LayOutStars(int stars, int maxNormal, int maxHard);
  // The counter's texts, 0.1 s apart: ten steps of a tenth, then the total.
  static std::vector<std::string> GemCountSteps(int gem);
  // A defeat that counts among the map's failed plays.
  static bool CountsAsFailedPlay(DifficultyType difficulty, int storedStars, int maxNormal);
  // A victory on a difficulty the map had not been won on before.
  static bool IsFirstVictory(const RewardGamePlayData& data, DifficultyType difficulty, int maxNormal, int maxHard);
  static bool IsTutorialComplete(const RewardGamePlayData& data);
};

// The rewarded-video bonus button: a press waits for the ad's answer and is
// not pressable meanwhile; a failed or skipped video makes it pressable
// again; a finished one pays once and the button goes.
class RewardVideoBonus {
 public:
  enum class Outcome { Grant, NoVideo, Skipped, Nothing };
  bool CanPress() const { return !waiting_ && !granted_; }
  // True when a video should be shown now.
  bool Press();
  // The ad's show result: 0 failed, 1 skipped, 2 finished, anything else unknown.
  Outcome Answer(int result);
  bool granted() const { return granted_; }

 private:
  bool waiting_ = false, granted_ = false;
};

}  // namespace Gameplay
