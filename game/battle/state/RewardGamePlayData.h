// The result of a battle as the end sequence hands it to the profile update
// and the result popup, and the answers a battle popup can give.
#pragma once

#include <functional>
#include <vector>

namespace Gameplay {

enum class PopupCallbackType {
  Exit = 0,
  Quit = 1,
  Replay = 2,
  Continue = 3,
  Animation = 4,
  Play = 5,
  Error = 6,
  Feedback = 7,
  GoToMainMenu = 8,
  ReloadWorldMap = 9,
  RewardTrialHero = 10,
  None = 11,
};

// One hero's progress at the end of the battle.
struct HeroProgress {
  int id = 0;
  float Exp = 0;
  int Level = 0;
};

struct RewardGamePlayData {
  bool isVictory = false;
  int numberStar = 0;
  int mapId = 0;
  int gem = 0;  // the VIP bonus is applied in place when saved
  // The map's stored stars before this result raised them (-1: unknown); the
  // first-victory reports compare with these.
  int previousStar = -1;
  std::vector<HeroProgress> listHero;
  std::function<void(PopupCallbackType)> callback;
};

}  // namespace Gameplay
