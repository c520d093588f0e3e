// The battle's view of the player's saved profile (BaseUser): gems, map
// stars and star currencies, hero experience, the hero-trial gifts and trial
// day, the section saves, the automatic cloud backup and the tutorial's end.
// The application registers one as BattleProfile::profile. The day's trial
// gifts and the tournament's energy belong to later parts and come through
// BattleProfile::trialGifts and BattleProfile::tournament; without them a
// trial gives no gifts and a tournament replay goes home (logged).
#pragma once

#include "game/battle/hooks/BattleProfile.h"

namespace Gameplay {

class PlayerBattleProfile final : public IBattleProfile {
 public:
  float VipGemBonus(float gem) const override;
  void AddGem(int gem) override;
  int MapStar(int mapId) const override;
  void SetMapStar(int mapId, int star) override;
  void AddStar(int amount) override;
  void AddNightmareStar(int amount) override;
  bool GetHero(int heroId, float& exp, int& level) const override;
  void SetHero(int heroId, float exp, int level) override;
  bool GiveTrialGifts() override;
  bool HasReceivedTrialGifts() const override;
  void ShowTrialGifts(std::function<void()> onClosed) override;
  void SaveSections() override;
  void AutoSaveToCloud(const std::string& description) override;
  void CheckPlayTournament(std::function<void(PopupCallbackType)> answer) override;
  void SpendTournamentEnergy() override;
  bool IsCompleteTutorial() const override;
};

}  // namespace Gameplay
