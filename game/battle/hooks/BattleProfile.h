// The player's profile as the end of a battle changes it: gems, map stars and
// the star currencies, hero experience, the hero-trial gifts, saving and the
// automatic cloud backup. The profile subsystem implements it and registers
// it (BattleProfile::profile = &x); with none registered the end of a battle
// changes and saves nothing (logged) and still opens its popup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/state/RewardGamePlayData.h"

namespace Data {
class BaseItem;
}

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
  // Until the tutorial is done its pointer decides where a battlefield tap lands.
  virtual bool IsCompleteTutorial() const { return true; }
};

// Profile items: a rune gift is a rune record of its own, not a table row.
using TrialGifts = std::vector<std::shared_ptr<Data::BaseItem>>;

// The hero-trial day's rewards (the world map's trial service).
class ITrialHeroGifts {
 public:
  virtual ~ITrialHeroGifts() = default;
  // Today's rewards, doubled when the day's condition was met; empty when they cannot be received.
  virtual TrialGifts GetGifts() = 0;
  virtual void SetGiftsReceived(const TrialGifts& gifts) = 0;
  virtual const TrialGifts& GetGiftsReceived() const = 0;
};

// The tournament's play check and energy (the tournament service).
class ITournamentPlay {
 public:
  virtual ~ITournamentPlay() = default;
  // Answers Play while energy is left; otherwise offers energy and answers the player's choice.
  virtual void CheckPlayTournament(std::function<void(PopupCallbackType)> answer, bool openHeroSelection) = 0;
  virtual void SpendEnergy(int amount) = 0;
};

struct BattleProfile {
  static inline IBattleProfile* profile = nullptr;
  // None: a hero trial gives no gifts (logged).
  static inline ITrialHeroGifts* trialGifts = nullptr;
  // None: a tournament replay goes back to the world map (logged).
  static inline ITournamentPlay* tournament = nullptr;
};

}  // namespace Gameplay
