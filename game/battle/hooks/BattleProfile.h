// The player's profile as the end of a battle changes it: gems, map stars and
// the star currencies, hero experience, the hero-trial gifts, saving and the
// automatic cloud backup. The profile subsystem implements it and registers
// it (BattleProfile::profile = &x); with none registered the end of a battle
// changes and saves nothing (logged) and still opens its popup.
#pragma once

#include <functional>
#include <string>

#include "game/battle/state/RewardGamePlayData.h"

namespace Gameplay {

class IBattleProfile {
 public:
  virtual ~IBattleProfile() = default;
  // The campaign gem reward with the player's VIP bonus.
  virtual float VipGemBonus(float gem) const = 0;
  virtual void AddGem(int gem) = 0;
  // The map's stars, or -1 when the profile has no such map.
  virtual int MapStar(int mapId) const = 0;
  virtual void SetMapStar(int mapId, int star) = 0;
  // Star and StarUpgrade, or NightmareStar and NightmareStarUpgrade, each by the amount.
  virtual void AddStar(int amount) = 0;
  virtual void AddNightmareStar(int amount) = 0;
  // The hero's experience and level; false when the profile has no such hero.
  virtual bool GetHero(int heroId, float& exp, int& level) const = 0;
  virtual void SetHero(int heroId, float exp, int level) = 0;
  // Gives the trial day's gifts, advances the trial day and remembers them; false when there are none.
  virtual bool GiveTrialGifts() = 0;
  virtual bool HasReceivedTrialGifts() const = 0;
  // Shows the received trial gifts; `onClosed` runs when the popup closes.
  virtual void ShowTrialGifts(std::function<void()> onClosed) = 0;
  // Saves Info, Money, AnalyticData, Quest and Guide, in this order.
  virtual void SaveSections() = 0;
  virtual void AutoSaveToCloud(const std::string& description) = 0;
  // The tournament's replay check: answers Play when energy is left (then spend it with SpendTournamentEnergy).
  virtual void CheckPlayTournament(std::function<void(PopupCallbackType)> answer) = 0;
  virtual void SpendTournamentEnergy() = 0;
};

struct BattleProfile {
  static inline IBattleProfile* profile = nullptr;
};

}  // namespace Gameplay
