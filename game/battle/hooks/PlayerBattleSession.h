// The battle screen's view of the player's saved profile (BaseUser): the
// tutorial, the quality setting, the power-up stock, the usage counters and
// failed plays of the analytics section, the sections saved on leaving and
// the video's gem gift. The application registers one as ScreenHooks::session.
#pragma once

#include "game/battle/hooks/ScreenHooks.h"

namespace Gameplay {

class PlayerBattleSession final : public IBattleSession {
 public:
  bool IsCompleteTutorial() const override;
  int QualityLevel() const override;
  void SetQualityLevel(int value) override;
  int ItemQuantity(int id) const override;
  void SpendItem(int id) override;
  void CountPowerItem(int powerType, int count) override;
  void CountTower(int towerType, int branch) override;
  std::vector<int> PowerUsage() const override;
  std::vector<std::array<int, 3>> TowerUsage() const override;
  void ClearUsage() override;
  int FailedPlays(int mapId) const override;
  void SetFailedPlays(int mapId, int count) override;
  void SaveOnLeave() override;
  void GrantGems(int gem) override;
};

}  // namespace Gameplay
