// The battle's view of the player's saved profile (BaseUser): gems, map
// stars and star currencies, hero experience and the section saves. The
// application registers one as BattleProfile::profile. Parts the profile does
// not own yet answer as noted: the hero-trial gifts (none), the automatic
// cloud backup and the tournament's replay check (logged; no replay).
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
  bool HasReceivedTrialGifts() const override { return false; }
  void ShowTrialGifts(std::function<void()> onClosed) override;
  void SaveSections() override;
  void AutoSaveToCloud(const std::string& description) override;
  void CheckPlayTournament(std::function<void(PopupCallbackType)> answer) override;
  void SpendTournamentEnergy() override {}
};

}  // namespace Gameplay
